// Where a person's saves are kept: files in the data folder, or the browser's storage.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frontends/common/menu.h"
#include "frontends/keylog/replay.h"
#include "lang/catalogue.h"
#include "render/picture.h"

namespace frontends::keylog {

// More than any game played by a person can need: a bigger log is not one of ours.
inline constexpr std::size_t kMaxLogBytes = 16u << 20;

struct LoadedLog {
    ReplayPlan plan;
    std::string error;        // "WHERE: line N: what is wrong", empty when the log is good
    std::string where;        // the file's name, for the errors
    std::size_t endLine = 0;  // the line of its {end}, 0 when it has none
};

// Reads a key log's text, from `where` (a file's name, for the errors). A save must be closed
// by {end}: one without it was cut short.
LoadedLog parseLog(const std::string& text, const std::string& where, bool mustBeClosed);

// Replays a log that was read well to its end (verifyReplay): "" when it comes back to the state
// it promises, or "WHERE: line N: what is wrong", N the line of its {end} and its check.
std::string proveLoads(const LoadedLog& log);
// What proveLoads says of `log` when its replay ended in `why` (empty: it loads).
std::string whyNotLoaded(const LoadedLog& log, const std::string& why);
// The same of a log read from `where` whose {end} is on line `endLine` (0: it has none).
std::string whyNotLoaded(const std::string& where, std::size_t endLine, const std::string& why);

// What a slot says of itself besides its log, kept beside it.
struct SlotInfo {
    std::string name;
    int level = 0;
    std::string place;
    render::Picture picture;  // its thumbnail (thumbnail.h), where the store keeps one
};

// A slot of a store: where it is kept, and what the menu shows of it.
struct SavedSlot {
    std::string where;
    menu::Slot shown;
};

class SaveStore {
  public:
    virtual ~SaveStore() = default;
    // Keeps `text` as the quick save, whole or not at all, and as a numbered save that later
    // ones leave alone (the quick save is kept even when that fails). Returns where it went, for
    // the player; on failure sets `error`.
    virtual std::string save(const std::string& text, std::string& error) = 0;
    // The quick save, read back.
    virtual LoadedLog loadQuick() = 0;

    // Whether the store keeps a thumbnail with each slot (SlotInfo::picture), and the menu's
    // list names it (menu::Slot::picture).
    virtual bool keepsPictures() const { return false; }
    // Named slots, where a store keeps them (a store without them lists none). The slots, the
    // autosave among them, newest first.
    virtual std::vector<SavedSlot> slots() { return {}; }
    virtual LoadedLog load(const SavedSlot& s) {
        return {{}, s.where + ": not a slot of this store", s.where, 0};
    }
    // What a save just made at `where` says of itself.
    virtual void describe(const std::string& /*where*/, const SlotInfo& /*info*/) {}
    // Each returns an error line, empty on success.
    virtual std::string saveOver(const SavedSlot& s, const std::string& /*text*/,
                                 const SlotInfo& /*info*/) {
        return s.where + ": not a slot of this store";
    }
    virtual std::string rename(const SavedSlot& s, const std::string& /*name*/) {
        return s.where + ": not a slot of this store";
    }
    virtual std::string remove(const SavedSlot& s) {
        return s.where + ": not a slot of this store";
    }
    // The log of the game last left, whole or not at all; and whether there is one.
    virtual std::string autosave(const std::string& /*text*/, const SlotInfo& /*info*/) {
        return {};
    }
    virtual bool hasAutosave() { return false; }
    // What a start that finds the last game says: the ways it comes back from here.
    virtual std::string lastGameIsKept() const {
        return lang::message("minula hra je ulozena: vrati ji F1 a Nahrat, nebo zarn2 --continue");
    }
};

}  // namespace frontends::keylog
