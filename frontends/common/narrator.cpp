#include "frontends/common/narrator.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>

#include "frontends/common/pictures.h"
#include "frontends/common/screen_text.h"
#include "lang/catalogue.h"
#include "lang/decoration.h"
#include "pc/machine.h"
#include "render/cp437.h"

namespace frontends {

namespace {

constexpr std::uint8_t kHeading = 0x0E;

bool printable(std::uint8_t c) {
    return c >= 32 && c < 127;
}
bool letter(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Frames and blocks draw; read aloud they are noise.
bool drawing(std::uint8_t c) {
    return c >= 176 && c <= 223;
}

void trimEnd(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Text is mostly letters; a screen strewn with characters of every kind (the rain) or with a few
// kinds of symbol (the field of hearts) is not, however much of it is still empty. Frames and
// blocks do not count either way. What the symbols are is seen at once, moving or not: the rain
// draws any of the 256 characters, the field only a few.
Narrator::Symbols symbolsOn(const pc::Machine& m) {
    int shown = 0, letters = 0;
    std::bitset<256> kinds;
    for (int i = 0; i < pc::kTextCells; ++i) {
        const std::uint8_t c = m.textChar(i);
        if (c == 0 || c == ' ' || drawing(c)) continue;
        ++shown;
        letters += letter(c) ? 1 : 0;
        kinds.set(c);
    }
    if (shown < Narrator::kSymbolCells || 2 * letters >= shown) return Narrator::Symbols::None;
    return kinds.count() <= Narrator::kFieldKinds ? Narrator::Symbols::Field
                                                  : Narrator::Symbols::Rain;
}

// Whether a cell of text row `row` is highlighted, four cells a word at a time: most rows light
// nothing up, and the recorder asks at every key read, a replay's too. In each cell's 16 bits
// the attribute XORed with the highlight's is 0 where it is lit; a lane of 0 borrows into its top
// bit when one is taken from every lane, and no lane of 1 to 255 does.
bool rowLit(const pc::Machine& m, int row) {
    constexpr bool kLittle = std::endian::native == std::endian::little;
    constexpr int kAttributeShift = kLittle ? 8 : 0;
    constexpr std::uint64_t kAttributes = 0x00FF00FF00FF00FFULL << kAttributeShift;
    constexpr std::uint64_t kLit = 0x0101010101010101ULL * kHighlightAttribute & kAttributes;
    const std::uint8_t* cells = m.textMemory.data() + 2 * pc::kTextColumns * row;
    for (std::size_t at = 0; at < 2 * pc::kTextColumns; at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, cells + at, sizeof word);
        const std::uint64_t lanes = ((word ^ kLit) & kAttributes) >> kAttributeShift;
        if (((lanes - 0x0001000100010001ULL) & ~lanes & 0x8000800080008000ULL) != 0) return true;
    }
    return false;
}

bool highlighted(const pc::Machine& m, int row, int column) {
    return column >= 0 && column < pc::kTextColumns &&
           m.textAttribute(row * pc::kTextColumns + column) == kHighlightAttribute;
}

// A cell's character as a line tells it: frames and blocks as blanks, other glyphs as ASCII
// look-alikes.
char toldCharacter(std::uint8_t c) {
    if (c == 0 || drawing(c)) return ' ';
    return printable(c) ? static_cast<char>(c) : render::cp437ToAscii(c);
}

// A text row as a line: highlighted runs in brackets.
std::string rowText(const pc::Machine& m, int row) {
    std::string s;
    bool inRun = false;
    for (int column = 0; column < pc::kTextColumns; ++column) {
        const bool lit = highlighted(m, row, column);
        if (lit != inRun) s += lit ? '[' : ']';
        inRun = lit;
        s += toldCharacter(m.textChar(row * pc::kTextColumns + column));
    }
    if (inRun) s += ']';
    trimEnd(s);
    return s;
}

// A text row's characters as they read, without the highlights.
std::string plainRow(const pc::Machine& m, int row) {
    std::string s;
    s.reserve(pc::kTextColumns);
    for (int column = 0; column < pc::kTextColumns; ++column)
        s += toldCharacter(m.textChar(row * pc::kTextColumns + column));
    trimEnd(s);
    return s;
}

std::vector<std::string> textRows(const pc::Machine& m) {
    std::vector<std::string> rows;
    for (int r = 0; r < pc::kTextRows; ++r) rows.push_back(rowText(m, r));
    return rows;
}

std::vector<std::string> nonEmpty(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        if (!r.empty()) out.push_back(r);
    return out;
}

// Whether `now` is `before` with lines added below it, perhaps scrolled up.
bool continues(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    const auto b = nonEmpty(before), n = nonEmpty(now);
    for (std::size_t s = 0; s <= b.size(); ++s) {
        const std::size_t kept = b.size() - s;
        if (kept <= n.size() &&
            std::equal(b.begin() + static_cast<std::ptrdiff_t>(s), b.end(), n.begin()))
            return true;
    }
    return false;
}

std::string screenSnapshot(const pc::Machine& m) {
    return std::string(m.textMemory.begin(), m.textMemory.end());
}

// The words written over a picture, in reading order, one blank between each two.
std::string pictureWords(const pc::Machine& m) {
    std::string words;
    bool blank = false;
    for (int i = 0; i < pc::kGraphicsColumns * pc::kTextRows; ++i) {
        const std::uint8_t code = m.graphicsText[static_cast<std::size_t>(i)];
        if (!printable(code) || code == ' ' || i % pc::kGraphicsColumns == 0) blank = true;
        if (!printable(code) || code == ' ') continue;
        if (blank && !words.empty()) words += ' ';
        words += static_cast<char>(code);
        blank = false;
    }
    return words;
}

}  // namespace

std::vector<ScreenKey> screenKeys(const pc::Machine& m) {
    std::vector<ScreenKey> keys;
    if (m.mode == pc::kModeGraphics) return keys;
    for (int row = 0; row < pc::kTextRows; ++row) {
        if (!rowLit(m, row)) continue;
        const std::size_t first = keys.size();
        for (int column = 0; column < pc::kTextColumns; ++column)
            if (highlighted(m, row, column) && !highlighted(m, row, column - 1) &&
                !highlighted(m, row, column + 1))
                keys.push_back(
                    {toldCharacter(m.textChar(row * pc::kTextColumns + column)), row, column});
        // A line lit up for show offers nothing. Asked only of a row with keys: the recorder
        // asks at every key read, a replay's too.
        if (keys.size() > first && lang::isDecoration(plainRow(m, row))) keys.resize(first);
    }
    return keys;
}

namespace {

char toldAt(const pc::Machine& m, int row, int column) {
    return toldCharacter(m.textChar(row * pc::kTextColumns + column));
}

}  // namespace

WordSpan wordSpanOf(const pc::Machine& m, int row, int column) {
    const auto inWord = [&](int c) {
        return c >= 0 && c < pc::kTextColumns &&
               std::isalnum(static_cast<unsigned char>(toldAt(m, row, c)));
    };
    WordSpan w{column, column + 1};
    while (inWord(w.from - 1)) --w.from;
    while (inWord(w.to)) ++w.to;
    return w;
}

std::string wordOf(const pc::Machine& m, int row, int column) {
    const WordSpan w = wordSpanOf(m, row, column);
    std::string word;
    for (int c = w.from; c < w.to; ++c) word += toldAt(m, row, c);
    return word;
}

std::string Narrator::look(const pc::Machine& m, Moment moment) {
    if (m.mode != mode_) {
        mode_ = m.mode;
        pictureTold_ = false;
        words_.clear();
        wordsTold_.clear();
        wordsChangedAt_ = m.now;
        textChangedAt_ = m.now;
    }
    std::string said = m.mode == pc::kModeGraphics ? lookAtPicture(m, moment) : lookAtSymbols(m);
    if (m.mode != pc::kModeGraphics && symbols_ == Symbols::None) said += lookAtText(m, moment);
    if (moment == Moment::Read) cued_ = false;
    if (!m.lineInput) lineCued_ = false;
    // What comes after an echo starts on a line of its own.
    if (!said.empty() && echoOpen_) {
        said.insert(said.begin(), '\n');
        echoOpen_ = false;
    }
    return said + echo(m);
}

std::string Narrator::echo(const pc::Machine& m) {
    if (!m.lineInput || !lineCued_ || m.mode == pc::kModeGraphics) {
        lineStart_ = -1;
        echoed_.clear();
        return {};
    }
    // The line runs from where the cursor stood at its cue to where it stands now.
    const int cursor = m.cursor.row * pc::kTextColumns + m.cursor.column;
    if (lineStart_ < 0) lineStart_ = cursor;
    std::string typed;
    for (int cell = lineStart_; cell < cursor && cell < pc::kTextCells; ++cell)
        typed += toldCharacter(m.textChar(cell));
    std::size_t kept = 0;
    while (kept < typed.size() && kept < echoed_.size() && typed[kept] == echoed_[kept]) ++kept;
    // A character rubbed out is rubbed out as a terminal's echo does it.
    std::string said;
    for (std::size_t i = kept; i < echoed_.size(); ++i) said += "\b \b";
    said += typed.substr(kept);
    echoed_ = typed;
    if (!said.empty()) echoOpen_ = true;
    return said;
}

std::string Narrator::retell(const pc::Machine& m) {
    std::string said;
    if (std::exchange(echoOpen_, false)) said += '\n';
    if (m.mode == pc::kModeGraphics) return said + pictureLine(tellPicture(m, pictureWords(m)));
    if (symbols_ != Symbols::None) return said + symbolsLine();
    for (const std::string& row : textRows(m))
        if (!row.empty()) said += row + '\n';
    if (offer_.kind != Offer::Kind::Nothing) said += cueText(offer_) + '\n';
    return said;
}

std::string Narrator::pictureLine(const std::string& what) {
    return std::string(lang::line("[obrazek]")) + (what.empty() ? "" : " " + what) + " " +
           std::string(lang::line("(klavesa)")) + "\n";
}

std::string Narrator::symbolsLine() const {
    const std::string_view what =
        symbols_ == Symbols::Rain ? lang::line("[dest znaku]") : lang::line("[pole symbolu]");
    return std::string(what) + " " + std::string(lang::line("(klavesa)")) + "\n";
}

std::string Narrator::lookAtPicture(const pc::Machine& m, Moment moment) {
    const std::string words = pictureWords(m);
    if (words != words_) {
        words_ = words;
        wordsChangedAt_ = m.now;
    }
    const bool settled =
        m.now - wordsChangedAt_ >= kSettle || moment == Moment::Wait || moment == Moment::Read;
    if (!settled || (pictureTold_ && words_ == wordsTold_)) return {};
    // Words added to words already told are told alone; other words make another picture.
    const bool addition = pictureTold_ && words_.compare(0, wordsTold_.size(), wordsTold_) == 0;
    std::string added;
    if (addition) {
        added = words_.substr(wordsTold_.size());
        const std::size_t start = added.find_first_not_of(' ');
        added = start == std::string::npos ? "" : added.substr(start);
        if (added.empty()) {
            wordsTold_ = words_;
            return {};
        }
    }
    pictureTold_ = true;
    wordsTold_ = words_;
    cued_ = true;
    offer_ = {Offer::Kind::AnyKey, {}, {}};
    return pictureLine(addition ? added : tellPicture(m, words_));
}

std::string Narrator::lookAtSymbols(const pc::Machine& m) {
    const Symbols now = symbolsOn(m);
    if (now == Symbols::None) symbols_ = Symbols::None;
    if (symbols_ != Symbols::None || now == Symbols::None) return {};
    symbols_ = now;
    cued_ = true;
    offer_ = {Offer::Kind::AnyKey, {}, {}};
    return symbolsLine();
}

std::string Narrator::lookAtText(const pc::Machine& m, Moment moment) {
    const std::string snapshot = screenSnapshot(m);
    if (snapshot != textSnapshot_) {
        textSnapshot_ = snapshot;
        textChangedAt_ = m.now;
    }
    const bool settledPoll = moment == Moment::Poll && m.now - textChangedAt_ >= kSettle;
    if (moment == Moment::Frame || (moment == Moment::Poll && !settledPoll)) return {};
    // While a line is typed its echo is not news; the line is told once it is there.
    if (m.lineInput && lineCued_) return {};
    const std::vector<std::string> rows = textRows(m);
    const bool hasHeading = !rows[0].empty() && m.textAttribute(0) == kHeading;
    const bool grew = continues(lastRows_, rows);
    const std::vector<std::string>* before = nullptr;
    if (hasHeading && byHeading_.count(rows[0]))
        before = &byHeading_[rows[0]];
    else if (grew)
        before = &lastRows_;
    // Lines of the screen before, in their order, are not told again.
    std::string said;
    std::vector<bool> rowSaid(rows.size(), false);
    std::size_t next = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        if (row.empty()) continue;
        if (before) {
            const auto found =
                std::find(before->begin() + static_cast<std::ptrdiff_t>(next), before->end(), row);
            if (found != before->end()) {
                next = static_cast<std::size_t>(found - before->begin()) + 1;
                continue;
            }
        }
        said += row + '\n';
        rowSaid[r] = true;
    }
    if (!cued_) {
        // The cue of an unchanged screen stays; lines without keys added below a screen are an
        // answer, whose key wait takes any key; any other screen offers its keys.
        const std::vector<ScreenKey> keys = screenKeys(m);
        const bool saidKeys = std::any_of(keys.begin(), keys.end(), [&](const ScreenKey& k) {
            return rowSaid[static_cast<std::size_t>(k.row)];
        });
        const bool unchanged =
            said.empty() && rows == lastRows_ && textOffer_.kind != Offer::Kind::Nothing;
        if (m.lineInput)
            textOffer_ = {Offer::Kind::Line, {}, {}};
        else if (!said.empty() && !saidKeys && grew)
            textOffer_ = {Offer::Kind::AnyKey, {}, {}};
        else if (!unchanged)
            textOffer_ = keysOffer(m, keys);
        offer_ = textOffer_;
        said += cueText(offer_) + '\n';
        cued_ = true;
        lineCued_ = m.lineInput;
    }
    lastRows_ = rows;
    if (hasHeading) byHeading_[rows[0]] = rows;
    return said;
}

Offer Narrator::keysOffer(const pc::Machine& m, const std::vector<ScreenKey>& keys) {
    Offer offer{Offer::Kind::Keys, {}, {}};
    for (const ScreenKey& k : keys) {
        if (offer.keys.find(k.key) != std::string::npos) continue;
        offer.keys += k.key;
        offer.words.push_back(wordOf(m, k.row, k.column));
    }
    if (offer.keys.empty()) offer.kind = Offer::Kind::AnyKey;
    return offer;
}

std::string Narrator::cueText(const Offer& offer) {
    switch (offer.kind) {
        case Offer::Kind::Line:
            return std::string(lang::line("(heslo, Enter)"));
        case Offer::Kind::Keys: {
            // Each key with the word it stands in, unless it stands alone.
            std::string s(lang::line("(klavesy: "));
            for (std::size_t i = 0; i < offer.keys.size(); ++i) {
                const std::string& word = offer.words[i];
                s += (i ? ", " : "") + std::string(1, offer.keys[i]) +
                     (word.size() > 1 ? " " + word : "");
            }
            return s + ")";
        }
        default:
            return std::string(lang::line("(klavesa)"));
    }
}

}  // namespace frontends
