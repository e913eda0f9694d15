#include "game/text.h"

#include <array>
#include <optional>

#include "game/globals.h"
#include "lang/catalogue.h"
#include "pc/bios.h"
#include "pc/crt.h"
#include "pc/program.h"

namespace zarn {

namespace {
constexpr std::size_t kMaxLine = 255;  // a marked-up line is a string[255]

// What a marked-up line shows: its characters without the markup. Kept in place, not on the
// heap: every line of every menu passes through here, in a replay too.
class Unmarked {
  public:
    explicit Unmarked(std::string_view s) {
        for (char c : s.substr(0, kMaxLine))
            if (c != '\\') shown_[size_++] = c;
    }
    std::string_view view() const { return {shown_.data(), size_}; }

  private:
    std::array<char, kMaxLine> shown_;
    std::size_t size_ = 0;
};

// The program's line `czech` written as `shown`, its form in the chosen language, by `write`.
// (A Halt that ends the program in the middle leaves the machine as it ends it.)
template <typename Write>
void writeProgramText(std::string_view shown, std::string_view czech, Write write) {
    pc::BeginText(czech, shown != czech);
    write();
    pc::EndText();
}

void printHeading(std::string_view s, std::string_view czech) {
    pc::TextColor(14);
    s = s.substr(0, kMaxLine);
    writeProgramText(s, czech.substr(0, kMaxLine), [s] { pc::Write(s); });
    pc::WriteLn();
    pc::TextColor(7);
}

void printMarkedUp(std::string_view s, std::string_view czech) {
    const Unmarked shown(s);
    // Untranslated (Czech, or a line the catalogue lacks), the two are the same line.
    const std::optional<Unmarked> original =
        czech == s ? std::nullopt : std::optional<Unmarked>(czech);
    writeProgramText(shown.view(), original ? original->view() : shown.view(), [s] {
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
    });
    pc::TextBackground(0);
    pc::TextColor(7);
    pc::WriteLn();
}

}  // namespace

std::string_view preloz(std::string_view radek) {
    return lang::line(radek);
}

namespace {
std::string substituted(std::string_view vzor, std::string_view hodnota) {
    std::string text(vzor);
    const std::size_t at = text.find('%');  // the one %s
    if (at != std::string::npos) text.replace(at, 2, hodnota);
    return text;
}
}  // namespace

Composed dosad(std::string_view vzor, std::string_view hodnota) {
    return {substituted(preloz(vzor), preloz(hodnota)), substituted(vzor, hodnota)};
}

Composed vUvozovkach(std::string_view radek) {
    return {'"' + std::string(preloz(radek)) + '"', '"' + std::string(radek) + '"'};
}

void vypis(std::string_view radek) {
    const std::string_view shown = preloz(radek);
    writeProgramText(shown, radek, [shown] { pc::Write(shown); });
}

void vypisLn(std::string_view radek) {
    vypis(radek);
    pc::WriteLn();
}

void vypis(pc::TextFile& f, std::string_view radek) {
    const std::string_view shown = preloz(radek);
    writeProgramText(shown, radek, [&f, shown] { pc::Write(f, shown); });
}

void slovoNaStred(int x, int y, std::string_view slovo) {
    const int widthCs = static_cast<int>(slovo.size());
    const int width = static_cast<int>(preloz(slovo).size());
    pc::GotoXY(x + (widthCs - width) / 2, y);
    vypis(stdout, slovo);
}

void cursor(std::uint8_t b) {
    if (b != 0)
        pc::SetCursorShape(6, 7);
    else
        pc::SetCursorShape(0x20, 0x20);
}

void pisz(std::string_view s) {
    printHeading(preloz(s), s);
}

void pisz(const Composed& s) {
    printHeading(s.text, s.czech);
}

void pis(std::string_view s) {
    printMarkedUp(preloz(s), s);
}

void pis(const Composed& s) {
    printMarkedUp(s.text, s.czech);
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
