// The game's lines whose highlighted letters are decoration, not keys: a crashed window's
// message lit up whole, the story's "Tak moc", the help's examples of what a key looks like. The
// screen that shows one reacts to other keys (or to any), so plain mode and the touch panel do not
// offer its letters; and a translation may highlight what it likes in it.
#pragma once

#include <string_view>

namespace lang {

// Whether `shown`, a row of the screen as its characters read (no markup, blanks at the end
// left out), is one of those lines in the chosen language.
bool isDecoration(std::string_view shown);

}  // namespace lang
