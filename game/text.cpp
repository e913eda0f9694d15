#include "game/text.h"

#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/program.h"

namespace zarn {

namespace {
constexpr std::size_t kMaxLine = 255;  // a marked-up line is a string[255]
}

void cursor(std::uint8_t b) {
    if (b != 0)
        pc::SetCursorShape(6, 7);
    else
        pc::SetCursorShape(0x20, 0x20);
}

void pisz(std::string_view s) {
    pc::TextColor(14);
    pc::WriteLn(s.substr(0, kMaxLine));
    pc::TextColor(7);
}

void pis(std::string_view s) {
    bool inv = false;
    for (char c : s.substr(0, kMaxLine)) {
        if (c == '\\') {
            inv = true;
            continue;
        }
        if (inv) {
            pc::TextBackground(15);
            pc::TextColor(0);
        } else {
            pc::TextBackground(0);
            pc::TextColor(7);
        }
        pc::Write(c);
        inv = false;
    }
    pc::TextBackground(0);
    pc::TextColor(7);
    pc::WriteLn();
}

void pisr(std::string_view s) {
    pis(s);
    waitKey();
}

void pisrc(std::string_view s) {
    pc::ClrScr();
    pisr(s);
}

void opusteni_hry() {
    pc::ClrScr();
    pisz("OPUSTENI HRY");
    pis("Opravdu si prejes opustit tuto *sqelou* hru?");
    pis("\\ano");
    pis("\\ne");
    const char c = readFoldedKey();
    pc::ClrScr();
    if (c == 'A') pc::Halt(0);
}

void menuHeading(std::string_view heading) {
    pc::ClrScr();
    pisz(heading);
}

char menuKey() {
    pis("");
    return readFoldedKey();
}

char readFoldedKey() {
    return pc::UpCase(pc::ReadKey());
}

void waitKey() {
    pc::ReadKey();
}

}  // namespace zarn
