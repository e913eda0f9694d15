// --dump: the machine's memory and palette at every key read, as raw files.
#pragma once

#include <string>

#include "frontends/common/output_file.h"

namespace pc {
struct Machine;
}

namespace frontends {

// Writes DIR/NNNN.a000 (65,536 bytes), DIR/NNNN.dac (768 bytes, r g b of entries 0-255, 0-63
// each) and DIR/NNNN.b800 (4,000 bytes of text memory), each whole or not at all (see
// replaceFile). Returns the first file that failed, and stops there.
FileFailure writeDump(const pc::Machine& m, const std::string& dir, int read);

}  // namespace frontends
