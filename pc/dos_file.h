// A text file of the run time bound to the DOS standard output: what is written there appears at
// the BIOS cursor, in mode 13h drawn into the picture by the BIOS teletype. Every operation is
// I/O checked: a failure ends the program with the run time's error report.
#pragma once

#include <string_view>

namespace pc {

struct TextFile {
    bool assigned = false;
    bool open = false;
};

// Binds the file to a name; the empty name is the standard output.
void Assign(TextFile& f, std::string_view name);
void Rewrite(TextFile& f);
void Write(TextFile& f, std::string_view s);
void WriteLn(TextFile& f, std::string_view s = {});
void Close(TextFile& f);

}  // namespace pc
