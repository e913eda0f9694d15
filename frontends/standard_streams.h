// Standard input, output and error, whatever the parent left open.
#pragma once

namespace frontends {

// Opens /dev/null for reading on each of descriptors 0, 1 and 2 that is closed, so that no file
// the program opens later (its signal pipe, a transcript, the display's connection) takes a
// standard descriptor's number. A closed standard input then reads as the end of input, and a
// write to a closed output fails as it did (EBADF), rather than vanishing unseen.
// Call it first, before anything opens a file.
void openClosedStandardStreams();

}  // namespace frontends
