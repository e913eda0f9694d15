// The page's saves in the browser's storage: the quick save, and the same slots as native play
// (newest first, each with its log, name, level, place and thumbnail, the autosave among them),
// each save also offered as a download. The storage itself is the page's (web/saves.js).
#pragma once

#include <string>
#include <vector>

#include "frontends/keylog/save_store.h"

namespace frontends::web {

class BrowserSaves : public keylog::SaveStore {
  public:
    std::string save(const std::string& text, std::string& error) override;
    keylog::LoadedLog loadQuick() override;

    bool keepsPictures() const override { return true; }
    std::vector<keylog::SavedSlot> slots() override;
    keylog::LoadedLog load(const keylog::SavedSlot& s) override;
    void describe(const std::string& where, const keylog::SlotInfo& info) override;
    std::string saveOver(const keylog::SavedSlot& s, const std::string& text,
                         const keylog::SlotInfo& info) override;
    std::string rename(const keylog::SavedSlot& s, const std::string& name) override;
    std::string remove(const keylog::SavedSlot& s) override;
    std::string autosave(const std::string& text, const keylog::SlotInfo& info) override;
    bool hasAutosave() override;
    std::string lastGameIsKept() const override;  // the page has no command line

  private:
    std::string made_;  // the storage key of the slot the last save made, empty: none
};

}  // namespace frontends::web
