#include "pc/dos_file.h"

#include "pc/costs.h"
#include "pc/io_check.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "pc/teletype.h"

namespace pc {

namespace {
constexpr int kFileNotFound = 2;
constexpr int kFileNotAssigned = 102;
constexpr int kFileNotOpenForOutput = 105;
}  // namespace

void Assign(TextFile& f, std::string_view name) {
    // This PC has no disk: the standard output is the only file there is.
    if (!name.empty()) RunError(kFileNotFound);
    f.assigned = true;
    f.open = false;
}

void Rewrite(TextFile& f) {
    if (!f.assigned) RunError(kFileNotAssigned);
    f.open = true;
    ioCheck(machine());
}

void Write(TextFile& f, std::string_view s) {
    Machine& m = machine();
    if (!f.open) RunError(kFileNotOpenForOutput);
    checkBreak(m);
    charge(m, cost::kDosWrite);
    // DOS passes the standard output through the BIOS teletype, which keeps the cell's colour.
    for (char c : s) teletype(m, static_cast<std::uint8_t>(c), 0x07, true);
    ioCheck(m);
}

void WriteLn(TextFile& f, std::string_view s) {
    Write(f, s);
    Write(f, "\r\n");
}

void Close(TextFile& f) {
    if (!f.open) RunError(kFileNotOpenForOutput);
    f.open = false;
    ioCheck(machine());
}

}  // namespace pc
