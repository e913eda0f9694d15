#include "tests/fuzz/key_walk.h"

#include <algorithm>
#include <string_view>

#include "game/globals.h"
#include "lang/catalogue.h"
#include "levels/level3.h"
#include "levels/watch.h"
#include "pc/crt.h"
#include "pc/machine.h"

namespace fuzz {

namespace {

using frontends::ScriptKey;

constexpr std::uint8_t kHighlight = 0x70;
// How often the walk takes a key that killed before.
constexpr double kDaring = 0.002;

ScriptKey byteKey(std::uint8_t b) {
    return {{b}, false, -1};
}

const std::vector<ScriptKey>& extendedKeys() {
    static const std::vector<ScriptKey> keys =
        frontends::parseKeys(
            "{Up}{Down}{Left}{Right}{PgUp}{PgDn}{Home}{End}{Ins}{Del}"
            "{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}")
            .keys;
    return keys;
}

template <typename Bytes>
std::uint64_t hashOf(Bytes begin, Bytes end) {
    std::uint64_t h = 14695981039346656037ull;
    for (auto it = begin; it != end; ++it) h = (h ^ *it) * 1099511628211ull;
    return h;
}

std::uint64_t screenHash(const pc::Machine& m) {
    return hashOf(m.textMemory.begin(), m.textMemory.end());
}

std::uint64_t rowHash(const pc::Machine& m, int row) {
    const auto begin = m.textMemory.begin() + 2 * pc::kTextColumns * row;
    return hashOf(begin, begin + 2 * pc::kTextColumns);
}

std::uint64_t pairKey(std::uint64_t screen, std::uint8_t key) {
    return screen ^ (0x9E3779B97F4A7C15ull * (key + 1ull));
}

bool screenShows(const pc::Machine& m, std::string_view text) {
    std::string chars(pc::kTextCells, ' ');
    for (int i = 0; i < pc::kTextCells; ++i) chars[i] = static_cast<char>(m.textChar(i));
    return chars.find(text) != std::string::npos;
}

// As the game folds every key it compares.
std::uint8_t fold(std::uint8_t c) {
    return static_cast<std::uint8_t>(pc::UpCase(static_cast<char>(c)));
}

// The keys the screen highlights, folded, each once.
std::vector<std::uint8_t> highlighted(const pc::Machine& m) {
    std::vector<std::uint8_t> keys;
    for (int i = 0; i < pc::kTextCells; ++i) {
        const std::uint8_t c = fold(m.textChar(i));
        if (m.textAttribute(i) == kHighlight && c > ' ' && c < 0x7F &&
            std::find(keys.begin(), keys.end(), c) == keys.end())
            keys.push_back(c);
    }
    return keys;
}

}  // namespace

ScriptKey KeyWalk::next(const pc::Machine& m) {
    learnFromDeath();
    ScriptKey k;
    if (!plan_.empty()) {
        k = plan_.front();
        plan_.erase(plan_.begin());
        return k;
    }
    k = m.mode == pc::kModeGraphics ? anyKey() : onTextScreen(m);
    // Now and then a key comes late, so that what animates while the game waits gets to run.
    if (chance(0.04)) k.waitMs = chance(0.8) ? below(3000) : below(30000);
    return k;
}

// A death marks the last few choices that led to it, so the walks of the run learn to go round.
// The blamed choices are those made under the heading the death was told under (the action and
// the key waits of its answer), and the key that led there when that screen offered no choice
// (a deadly object without a menu).
void KeyWalk::learnFromDeath() {
    if (zarn::mrtvy && !wasDead_ && !recent_.empty()) {
        std::size_t first = recent_.size() - 1;
        while (first > 0 && recent_[first - 1].heading == recent_.back().heading) --first;
        if (first > 0 && !recent_[first].offered) --first;
        for (std::size_t i = first; i < recent_.size(); ++i)
            ++memory_.blamed[pairKey(recent_[i].screen, recent_[i].key)];
    }
    wasDead_ = zarn::mrtvy;
}

// What a choice is remembered by: the whole screen, except among the robbers. There a robber's
// heading says enough: whether a question or an offer kills depends on the robber, not on the
// lines around it, of which there are hundreds of combinations. Only the search kills with
// nothing in hand and is the way on with something, which no menu of theirs shows.
std::uint64_t KeyWalk::screenKey(const pc::Machine& m) {
    const zarn::stav_tlupy* band = zarn::Watched<zarn::stav_tlupy>::current;
    if (!band) return screenHash(m);
    const bool holds = band->chyba_matrix || band->kniha || band->houby || band->zkontr_vtip ||
                       band->reset_ || band->cmagie;
    return rowHash(m, 0) ^ (holds ? 0xC2B2AE3D27D4EB4Full : 0);
}

ScriptKey KeyWalk::anyKey() {
    if (chance(0.2)) return extendedKeys()[below(static_cast<int>(extendedKeys().size()))];
    return byteKey(static_cast<std::uint8_t>(1 + below(255)));
}

ScriptKey KeyWalk::onTextScreen(const pc::Machine& m) {
    const std::uint64_t screen = screenKey(m);
    // The prompt and the quit screen in the language the game speaks.
    if (!passwordTyped_ &&
        screenShows(m, lang::line("Pokud ses dostal ve hre dal, zadej prislusne heslo."))) {
        planPassword();
        return next(m);
    }
    // On the quit screen mostly stay: a quit ends the game long before its deep states.
    if (screenShows(m, lang::line("OPUSTENI HRY")))
        return chance(0.005) ? byteKey(chance(0.5) ? 'a' : 'A') : byteKey(chance(0.5) ? 'n' : 27);
    ScriptKey k;
    if (chance(0.00003)) {
        return {{}, true, -1};
    } else if (chance(0.02)) {
        k = byteKey(chance(0.5) ? 27 : 'q');
    } else if (chance(0.1)) {
        k = anyKey();
    }
    // An extended key acts as its scan code, once its 0 has been ignored.
    auto acts = [&] { return pairKey(screen, fold(k.bytes.back())); };
    if (k.bytes.empty() || (memory_.deadly(acts()) && !chance(kDaring)))
        k = byteKey(highlightedKey(m, screen));
    ++memory_.tried[acts()];
    recent_.push_back({screen, fold(k.bytes.back()), rowHash(m, 0), !highlighted(m).empty()});
    return k;
}

// A highlighted key of the screen, untried ones first and deadly ones last; a letter at random
// when nothing is highlighted (a key wait).
std::uint8_t KeyWalk::highlightedKey(const pc::Machine& m, std::uint64_t screen) {
    const std::vector<std::uint8_t> keys = highlighted(m);
    if (keys.empty()) return static_cast<std::uint8_t>('a' + below(26));
    // Deadly keys only now and then (every death has been seen once already), so that the walk
    // lives long enough to get deep; untried keys before the ones tried often.
    const bool daring = chance(kDaring);
    std::vector<double> weights;
    for (std::uint8_t c : keys) {
        const std::uint64_t pair = pairKey(screen, c);
        const auto tried = memory_.tried.find(pair);
        const int times = tried == memory_.tried.end() ? 0 : std::min(tried->second, 8);
        weights.push_back(memory_.deadly(pair) && !daring ? 0.0 : 1.0 / (1 + times));
    }
    if (std::all_of(weights.begin(), weights.end(), [](double w) { return w == 0; }))
        weights.assign(weights.size(), 1.0);
    const std::uint8_t c = keys[std::discrete_distribution<>(weights.begin(), weights.end())(rng_)];
    return c >= 'A' && c <= 'Z' && chance(0.5) ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
}

// The start of play: the level asked for, or each level about as often, and now and then a line
// that matches nothing.
void KeyWalk::planPassword() {
    constexpr const char* kStartOf[] = {"", "{Enter}", "kolotoc{Enter}", "lopata{Enter}"};
    passwordTyped_ = true;
    int level = startLevel_;
    if (level == 0) {
        const int pick = below(20);
        level = pick < 7 ? 1 : pick < 13 ? 2 : pick < 19 ? 3 : 0;
    }
    if (level != 0) {
        plan_ = frontends::parseKeys(kStartOf[level]).keys;
    } else {
        for (int n = 1 + below(14); n > 0; --n)
            plan_.push_back(byteKey(static_cast<std::uint8_t>(' ' + below(95))));
        plan_.push_back(byteKey('\r'));
    }
}

}  // namespace fuzz
