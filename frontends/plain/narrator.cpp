#include "frontends/plain/narrator.h"

#include <algorithm>

#include "lang/catalogue.h"
#include "pc/cp437.h"
#include "pc/machine.h"

namespace frontends::plain {

namespace {

constexpr std::uint8_t kHighlight = 0x70;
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

// A highlighted character is a key; a highlighted phrase is only stressed.
void collectKeys(const std::string& row, std::vector<std::string>& keys) {
    for (std::size_t open = row.find('['); open != std::string::npos;
         open = row.find('[', open + 1)) {
        if (open + 2 >= row.size() || row[open + 2] != ']') continue;
        const std::string key = row.substr(open + 1, 1);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
}

// Text is mostly letters; a screen strewn with characters of every kind (the rain, a field of
// symbols) is not, however much of it is still empty. Frames and blocks do not count either way.
bool symbolScreen(const pc::Machine& m) {
    int shown = 0, letters = 0;
    for (int i = 0; i < pc::kTextCells; ++i) {
        const std::uint8_t c = m.textChar(i);
        if (c == 0 || c == ' ' || drawing(c)) continue;
        ++shown;
        letters += letter(c) ? 1 : 0;
    }
    return shown >= Narrator::kSymbolCells && 2 * letters < shown;
}

// A text row as a line: highlighted runs in brackets, other glyphs as ASCII look-alikes.
std::string rowText(const pc::Machine& m, int row) {
    std::string s;
    bool inRun = false;
    for (int column = 0; column < pc::kTextColumns; ++column) {
        const int cell = row * pc::kTextColumns + column;
        const std::uint8_t c = m.textChar(cell);
        const bool highlighted = m.textAttribute(cell) == kHighlight;
        if (highlighted != inRun) s += highlighted ? '[' : ']';
        inRun = highlighted;
        if (c == 0 || drawing(c))
            s += ' ';
        else
            s += printable(c) ? static_cast<char>(c) : pc::cp437ToAscii(c);
    }
    if (inRun) s += ']';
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

std::string pictureWords(const pc::Machine& m) {
    std::string words;
    for (int r = 0; r < pc::kTextRows; ++r) {
        std::string row;
        for (int c = 0; c < pc::kGraphicsColumns; ++c) {
            const std::uint8_t code = m.graphicsText[r * pc::kGraphicsColumns + c];
            row += printable(code) ? static_cast<char>(code) : ' ';
        }
        trimEnd(row);
        const std::size_t start = row.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (!words.empty()) words += ' ';
        words += row.substr(start);
    }
    return words;
}

}  // namespace

std::string Narrator::look(const pc::Machine& m, Moment moment) {
    if (m.mode != mode_) {
        mode_ = m.mode;
        pictureTold_ = false;
        words_.clear();
        wordsTold_.clear();
        wordsChangedAt_ = m.now;
        textChangedAt_ = m.now;
    }
    std::string said =
        m.mode == pc::kModeGraphics ? lookAtPicture(m, moment) : lookAtSymbols(m, moment);
    if (m.mode != pc::kModeGraphics && !symbolsSeen_) said += lookAtText(m, moment);
    if (moment == Moment::Read) cued_ = false;
    if (!m.lineInput) lineCued_ = false;
    return said;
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
    // Words added to words already told are told alone.
    std::string added = words_;
    if (pictureTold_ && words_.compare(0, wordsTold_.size(), wordsTold_) == 0) {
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
    return std::string(lang::line("[obrazek]")) + (added.empty() ? "" : " " + added) + " " +
           std::string(lang::line("(klavesa)")) + "\n";
}

std::string Narrator::lookAtSymbols(const pc::Machine& m, Moment moment) {
    if (!symbolScreen(m)) {
        symbolsSeen_ = symbolsTold_ = false;
        return {};
    }
    const std::string chars = screenSnapshot(m);
    if (symbolsTold_) return {};
    if (!symbolsSeen_) {
        symbolsSeen_ = true;
        symbolSnapshot_ = chars;
        // Whether the symbols move shows at the next look; a key wait will not move them.
        if (moment != Moment::Wait && moment != Moment::Read) return {};
    }
    symbolsTold_ = true;
    cued_ = true;
    const std::string_view what =
        chars != symbolSnapshot_ ? lang::line("[dest znaku]") : lang::line("[pole symbolu]");
    return std::string(what) + " " + std::string(lang::line("(klavesa)")) + "\n";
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
    std::vector<std::string> saidKeys;
    std::size_t next = 0;
    for (const std::string& row : rows) {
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
        collectKeys(row, saidKeys);
    }
    if (!cued_) {
        // The cue of an unchanged screen stays; lines without keys added below a screen are an
        // answer, whose key wait takes any key; any other screen offers its keys.
        const bool unchanged = said.empty() && rows == lastRows_ && !cue_.empty();
        if (m.lineInput)
            cue_ = lang::line("(heslo, Enter)");
        else if (!said.empty() && saidKeys.empty() && grew)
            cue_ = lang::line("(klavesa)");
        else if (!unchanged)
            cue_ = keysCue(rows);
        said += cue_ + '\n';
        cued_ = true;
        lineCued_ = m.lineInput;
    }
    lastRows_ = rows;
    if (hasHeading) byHeading_[rows[0]] = rows;
    return said;
}

std::string Narrator::keysCue(const std::vector<std::string>& rows) {
    std::vector<std::string> keys;
    for (const std::string& row : rows) collectKeys(row, keys);
    if (keys.empty()) return std::string(lang::line("(klavesa)"));
    std::string s(lang::line("(klavesy: "));
    for (std::size_t i = 0; i < keys.size(); ++i) s += (i ? ", " : "") + keys[i];
    return s + ")";
}

}  // namespace frontends::plain
