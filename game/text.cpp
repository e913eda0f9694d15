#include "game/text.h"

#include "game/globals.h"
#include "lang/catalogue.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/program.h"

namespace zarn {

namespace {
constexpr std::size_t kMaxLine = 255;  // a marked-up line is a string[255]

void printHeading(std::string_view s) {
    pc::TextColor(14);
    pc::WriteLn(s.substr(0, kMaxLine));
    pc::TextColor(7);
}

void printMarkedUp(std::string_view s) {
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

}  // namespace

std::string_view preloz(std::string_view radek) {
    return lang::line(radek);
}

Composed dosad(std::string_view vzor, std::string_view hodnota) {
    std::string text(preloz(vzor));
    const std::size_t at = text.find('%');  // the one %s
    if (at != std::string::npos) text.replace(at, 2, preloz(hodnota));
    return {text};
}

void slovoNaStred(int x, int y, std::string_view slovo) {
    const std::string_view shown = preloz(slovo);
    const int widthCs = static_cast<int>(slovo.size());
    const int width = static_cast<int>(shown.size());
    pc::GotoXY(x + (widthCs - width) / 2, y);
    pc::Write(stdout, shown);
}

void cursor(std::uint8_t b) {
    if (b != 0)
        pc::SetCursorShape(6, 7);
    else
        pc::SetCursorShape(0x20, 0x20);
}

void pisz(std::string_view s) {
    printHeading(preloz(s));
}

void pisz(const Composed& s) {
    printHeading(s.text);
}

void pis(std::string_view s) {
    printMarkedUp(preloz(s));
}

void pis(const Composed& s) {
    printMarkedUp(s.text);
}

void pisr(std::string_view s) {
    pis(s);
    waitKey();
}

void pisr(const Composed& s) {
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
