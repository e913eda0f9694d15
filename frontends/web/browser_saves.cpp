/*
 * Keeps a player's saves in the browser by asking the page's scripts through askPage, which take
 * and give text. Each slot is known by the key the page gives it, which SavedSlot carries as
 * `where` and hands back to load, overwrite, rename or delete it. An answer is none, "!" and a
 * reason, or the result, and errorOf sorts these before a result is used. A manual save leaves its
 * new key in `made_`, where a later describe finds it. Pictures go to the page separately, as raw
 * bytes.
 */
#include "frontends/web/browser_saves.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

#include "frontends/keylog/save_files.h"
#include "frontends/web/ask_page.h"
#include "lang/catalogue.h"

namespace frontends::web {

namespace {

// clang-format off
// The thumbnail of the slot kept at `key`: `width` x `height` pixels of 3 bytes from `rgb`.
EM_JS(void, keepPicture, (const char* key, const void* rgb, int width, int height), {
    Module.keepPicture(UTF8ToString(key), HEAPU8.subarray(rgb, rgb + width * height * 3), width,
                       height);
});
// clang-format on

static_assert(sizeof(render::Rgb) == 3, "a picture's pixels are handed to the page as bytes");

// The page answers "!" and why when the storage refused.
bool refused(const std::string& said) {
    return !said.empty() && said[0] == '!';
}

// An empty string means success, so a caller that gets one may dereference the same answer.
// "!full" gives "full"; no answer at all counts as a failure too.
std::string errorOf(const std::optional<std::string>& said) {
    if (!said) return lang::message("prohlizec zadne pozice neuchova");
    return refused(*said) ? said->substr(1) : std::string();
}

// The fields of a slot the page lists are separated by tabs, so they hold none.
std::string oneField(std::string s) {
    // Line breaks go as well as tabs, because the slot list is split into lines before it is split
    // into fields. Each becomes one space, so the length stays.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return s;
}

// The level and the place, as the page's slots keep them.
std::string fieldsOf(const keylog::SlotInfo& info) {
    // Both travel in one argument, since askPage takes only two texts: level 3 and place "A\tB"
    // become "3\tA B".
    return std::to_string(info.level) + "\t" + oneField(info.place);
}

void keepPictureOf(const std::string& key, const keylog::SlotInfo& info) {
    const render::Picture& p = info.picture;
    // Binary pixels may hold zero bytes, which would end a text argument, so they bypass askPage.
    // The page gets a view of the program's memory, valid only while the picture lives. Without
    // pixels nothing is sent.
    if (!p.pixels.empty()) keepPicture(key.c_str(), p.pixels.data(), p.width, p.height);
}

void describeSlot(const std::string& key, const keylog::SlotInfo& info) {
    askPage("describeSlot", key, fieldsOf(info));
    keepPictureOf(key, info);
}

}  // namespace

std::string BrowserSaves::save(const std::string& text, std::string& error) {
    // Forgotten first, so that after a failed save describe cannot label the slot of an earlier
    // one.
    made_.clear();
    const std::optional<std::string> download = askPage("keepSave", text);
    if (const std::string why = errorOf(download); !why.empty()) {
        error = lang::message("nelze ulozit: %s", {why});
        return {};
    }
    const std::string where = lang::message("v prohlizeci a jako %s", {*download});
    const std::optional<std::string> slot = askPage("newSlot", text);
    // The download has already succeeded here, so a refused slot is told in the returned text and
    // `error` stays untouched. `made_` stays empty, and describe then does nothing.
    if (const std::string why = errorOf(slot); !why.empty())
        return lang::message("%s (cislovana pozice vedle ni neni: %s)", {where, why});
    made_ = *slot;
    return where;
}

keylog::LoadedLog BrowserSaves::loadQuick() {
    const std::optional<std::string> text = askPage("quickSave");
    if (!text) return {{}, lang::message("v tomto prohlizeci zatim neni rychla pozice"), "", 0};
    return keylog::parseLog(*text, lang::message("rychla pozice v prohlizeci"), true);
}

std::vector<keylog::SavedSlot> BrowserSaves::slots() {
    std::vector<keylog::SavedSlot> all;
    std::istringstream list(askPage("slotList").value_or(""));
    for (std::string line; std::getline(list, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string one; std::getline(fields, one, '\t');) f.push_back(one);
        // getline yields no field after a final tab, and a short line yields fewer fields; padding
        // with empty strings keeps f[0] to f[6] valid.
        f.resize(7);  // key, made, level, place, name, thumbnail, whether it is the autosave
        // The whole log is fetched and parsed for each slot, both to leave out those that do not
        // load and to work out the play time from its plan.
        const std::optional<std::string> text = askPage("slotText", f[0]);
        if (!text) continue;
        const keylog::LoadedLog log = keylog::parseLog(*text, f[0], true);
        if (!log.error.empty()) continue;  // not a save that loads: not offered as one
        // The page counts in milliseconds, time_t in seconds: 1700000000500 becomes 1700000000.
        const auto made = static_cast<std::time_t>(std::atoll(f[1].c_str()) / 1000);
        all.push_back({f[0],
                       {f[4], keylog::madeAt(made), std::atoi(f[2].c_str()), f[3],
                        keylog::playTime(log.plan.until), f[6] == "1", f[5]}});
    }
    return all;
}

keylog::LoadedLog BrowserSaves::load(const keylog::SavedSlot& s) {
    const std::optional<std::string> text = askPage("slotText", s.where);
    // The slot may have gone since the list was made, so its absence is an error to report.
    if (!text) return {{}, lang::message("pozice uz v prohlizeci neni"), s.where, 0};
    return keylog::parseLog(*text, s.where, true);
}

void BrowserSaves::describe(const std::string& /*where*/, const keylog::SlotInfo& info) {
    if (!made_.empty()) describeSlot(made_, info);
}

std::string BrowserSaves::saveOver(const keylog::SavedSlot& s, const std::string& text,
                                   const keylog::SlotInfo& info) {
    // The text goes first: when it is refused, the slot's description and picture are left alone.
    if (const std::string why = errorOf(askPage("saveOver", s.where, text)); !why.empty())
        return lang::message("nelze ulozit: %s", {why});
    describeSlot(s.where, info);
    return {};
}

std::string BrowserSaves::rename(const keylog::SavedSlot& s, const std::string& name) {
    // The name is cleaned as the place is, since a tab in it would shift the fields behind it when
    // slots reads the list.
    const std::string why = errorOf(askPage("renameSlot", s.where, oneField(name)));
    return why.empty() ? why : lang::message("nelze zapsat %s: %s", {s.where, why});
}

std::string BrowserSaves::remove(const keylog::SavedSlot& s) {
    const std::string why = errorOf(askPage("deleteSlot", s.where));
    return why.empty() ? why : lang::message("nelze smazat %s: %s", {s.where, why});
}

std::string BrowserSaves::autosave(const std::string& text, const keylog::SlotInfo& info) {
    const std::optional<std::string> key = askPage("keepAutosave", text, fieldsOf(info));
    if (const std::string why = errorOf(key); !why.empty())
        return lang::message("nelze ulozit: %s", {why});
    // On success the answer is the autosave's key, needed to file the picture; level and place
    // already went with the text.
    keepPictureOf(*key, info);
    return {};
}

bool BrowserSaves::hasAutosave() {
    // Only whether an answer came counts, so even an empty one means there is an autosave.
    return askPage("hasAutosave").has_value();
}

std::string BrowserSaves::lastGameIsKept() const {
    return lang::message("minula hra je ulozena: vrati ji F1 a Nahrat");
}

}  // namespace frontends::web
