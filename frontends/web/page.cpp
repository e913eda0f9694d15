// What the page's script calls: play a game, type into it, hide the tab, count the pictures.
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/language_choice.h"
#include "frontends/common/layout.h"
#include "frontends/common/live_game.h"
#include "frontends/common/printable.h"
#include "frontends/common/run_game.h"
#include "frontends/keylog/log_link.h"
#include "frontends/web/ask_page.h"
#include "frontends/web/browser_saves.h"
#include "frontends/web/page_io.h"
#include "lang/catalogue.h"

namespace {

frontends::web::PageClock pageClock;

// The page as a stage for the one game runner: its keys and canvas on a clock that stops while
// the tab is hidden.
class PageStage : public frontends::Stage {
  public:
    explicit PageStage(frontends::PersonStart start)
        : person_{
              page, page, withBrowserSaves(std::move(start)), [] { return pageClock.now(); }, {}} {}
    pc::Host& host() override { return person_.host(); }
    frontends::keylog::Session* session() override { return &person_.session(); }
    frontends::web::PageIo page{pageClock};
    bool over = false;  // the game has ended

  private:
    // Saves go to the browser's storage.
    static frontends::PersonStart withBrowserSaves(frontends::PersonStart start) {
        start.saves = std::make_shared<frontends::web::BrowserSaves>();
        return start;
    }

    // The page keeps the player's choice of language itself, in the browser's storage.
    frontends::LiveGame person_;
};

// The game being played, or the one that ended (until the next starts).
std::unique_ptr<PageStage> stage;
std::string report;
std::string playTime;

// clang-format off
// Whether the address's game is to be watched at its pace (&watch).
EM_JS(int, linkedWatch, (), {
    return Module.linked && Module.linked.watch ? 1 : 0;
});
// clang-format on

// A text the page left for the program, Module[object][field] (the address's game that
// web/link.js read, a log the player picked in web/menu.js), empty where there is none.
std::string fromPage(const char* object, const char* field) {
    return frontends::web::askPage("leftText", object, field).value_or("");
}

// How the game starts: from the address's game where it carries one that loads, read and proved
// as a save is (its refusal told in one line, and the game starts as usual), else afresh.
frontends::PersonStart startOfAddress(std::string& refused) {
    const std::string log = fromPage("linked", "log");
    refused = fromPage("linked", "error");
    if (log.empty() || !refused.empty()) return {};
    frontends::keylog::LoadedLog loaded =
        frontends::keylog::parseLog(log, lang::message("odkaz v adrese"), true);
    refused = loaded.error.empty() ? frontends::keylog::proveLoads(loaded) : loaded.error;
    if (!refused.empty()) return {};
    return {.log = std::make_shared<const frontends::keylog::ReplayPlan>(std::move(loaded.plan)),
            .paced = linkedWatch() != 0,
            .where = lang::message("odkaz v adrese"),
            .endLine = loaded.endLine};
}

}  // namespace

extern "C" {

// Plays one whole game on a freshly powered-on PC and returns its exit status. The page calls it
// asynchronously: the game yields to the browser whenever the machine waits. `seeded`: Randomize
// takes `seed` instead of the clock (the page's ?seed=N, as zarn2 --seed N). The game the
// address carries (Module.linked, web/link.js) is played first. `fastForward`, `replaySpeed`:
// the page's ?fast-forward=N and ?replay-speed=N, as the options of those names (0: none given).
EMSCRIPTEN_KEEPALIVE int zarn_play(int seeded, unsigned seed, int fastForward, int replaySpeed) {
    std::string refused;
    frontends::PersonStart start = startOfAddress(refused);
    if (fastForward >= 2 && fastForward <= frontends::RealTimeClock::kMostSpeed)
        start.fastForward = fastForward;
    if (start.paced && replaySpeed >= 1 && replaySpeed <= frontends::RealTimeClock::kMostSpeed)
        start.replaySpeed = replaySpeed;
    stage = std::make_unique<PageStage>(std::move(start));
    if (!refused.empty())
        stage->page.tell(lang::message("odkaz nelze prehrat") + ": " +
                         frontends::printable(refused, true));
    const frontends::GameEnd end = frontends::playGame(
        *stage, seeded != 0 ? std::optional<std::uint32_t>(seed) : std::nullopt);
    report = end.report;
    playTime = frontends::playTimeNotice(end);
    stage->over = true;
    return end.status;
}

// The language of the game's lines, by its code (the page's ?lang=, as zarn2 --lang): 1 when the
// program has it, else 0 and the language stays as it was. During a game, the game goes on in it
// on the screen it is at (its log replayed in the language).
EMSCRIPTEN_KEEPALIVE int zarn_language(const char* code) {
    if (!frontends::isLanguage(code)) return 0;
    if (stage && !stage->over) {
        stage->session()->switchLanguage(code);
        stage->page.wake();
    } else {
        lang::choose(code);
    }
    return 1;
}

// The program's languages, their codes separated by blanks ("cs en"), for the page's switch.
EMSCRIPTEN_KEEPALIVE const char* zarn_languages() {
    static std::string all;
    all.clear();
    for (const std::string_view code : lang::codes())
        all += (all.empty() ? "" : " ") + std::string(code);
    return all.c_str();
}

// One of the page's own texts in the language `code`, by its Czech.
EMSCRIPTEN_KEEPALIVE const char* zarn_text(const char* code, const char* czech) {
    static std::string shown;
    shown = lang::lineIn(code, czech);
    return shown.c_str();
}

// The run time's error report of the last game, empty when it ended normally.
EMSCRIPTEN_KEEPALIVE const char* zarn_report() {
    return report.c_str();
}

// The limits of a link's log (keylog/log_link.h), for the page's script to hold it to as it
// reads the address: the characters after #log= (0), the bytes decompressed (1).
EMSCRIPTEN_KEEPALIVE unsigned zarn_link_limit(int decompressed) {
    return static_cast<unsigned>(decompressed != 0 ? frontends::keylog::kMaxLinkLogBytes
                                                   : frontends::keylog::kMaxLinkChars);
}

// The play time of the last game, when it ended as a game ends (won, or quit); else empty.
EMSCRIPTEN_KEEPALIVE const char* zarn_play_time() {
    return playTime.c_str();
}

// A key with a character code (Enter 13, Esc 27, Backspace 8, letters...).
EMSCRIPTEN_KEEPALIVE void zarn_key(int character) {
    if (stage) stage->page.pushKey(static_cast<std::uint8_t>(character));
}

// A key without one (arrows, PgUp, F1...): the game reads 0 and then `scanCode`.
EMSCRIPTEN_KEEPALIVE void zarn_extended_key(int scanCode) {
    if (stage) stage->page.pushExtendedKey(static_cast<std::uint8_t>(scanCode));
}

EMSCRIPTEN_KEEPALIVE void zarn_break() {
    if (stage) stage->page.pushBreak();
}

// Ctrl and `letter`: saving (S), loading the quick save (O), undoing (U, Z).
EMSCRIPTEN_KEEPALIVE void zarn_chord(int letter) {
    if (stage) stage->page.pushChord(static_cast<char>(letter));
}

// The key log the player picked or dropped on the page (Module.picked): loaded as a save is.
EMSCRIPTEN_KEEPALIVE void zarn_load_log() {
    std::string text = fromPage("picked", "log");
    std::string name = fromPage("picked", "name");
    if (stage && !stage->over) {
        stage->session()->loadLog(std::move(text), std::move(name));
        stage->page.wake();
    }
}

// The fast-forward key (Tab, a long press on the picture) went down (1) or up (0).
EMSCRIPTEN_KEEPALIVE void zarn_fast_forward(int down) {
    if (stage) stage->page.pushFastForward(down != 0);
}

// The repeat key: the whole screen told again in the live text.
EMSCRIPTEN_KEEPALIVE void zarn_retell() {
    if (stage) stage->page.pushRetell();
}

// The tab hidden (or shown again): its clock stands still meanwhile, and the game is kept as the
// autosave, since a tab hidden may be closed without a word.
EMSCRIPTEN_KEEPALIVE void zarn_set_hidden(int hidden) {
    pageClock.setHidden(hidden != 0);
    if (hidden && stage && !stage->over) stage->session()->keepAutosave();
}

// The page's clock in milliseconds, which the game's time follows.
EMSCRIPTEN_KEEPALIVE double zarn_clock_ms() {
    return static_cast<double>(pageClock.now()) / pc::kMilli;
}

// How often the picture has changed in this game: the animation rate the page achieves.
EMSCRIPTEN_KEEPALIVE int zarn_changed_frames() {
    return stage ? stage->page.changedFrames() : 0;
}

// Where a picture of that size goes in an area of that many device pixels, as the window places
// it: x, y, width and height of the 4:3 box, then the width and height of the sharp whole-number
// scale that one smoothed step takes to the box.
EMSCRIPTEN_KEEPALIVE const int* zarn_layout(int pictureWidth, int pictureHeight, int areaWidth,
                                            int areaHeight) {
    static int placed[6];
    const frontends::Layout l =
        frontends::layOut(pictureWidth, pictureHeight, areaWidth, areaHeight);
    const int values[6] = {l.target.x, l.target.y,    l.target.w,
                           l.target.h, l.scaledWidth, l.scaledHeight};
    std::copy(std::begin(values), std::end(values), placed);
    return placed;
}

}  // extern "C"
