// Saves and records on disk: the folder they live in, writing a file whole or not at all, and
// reading a log back with a clear word on what is wrong with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/keylog/save_store.h"

namespace frontends::keylog {

// $XDG_DATA_HOME/zarn2, by default ~/.local/share/zarn2 (made when missing). Empty, with
// `error` set, when there is no home to put it in or it cannot be made.
std::string saveFolder(std::string& error);

// The quick slot, which loading takes, and the numbered saves kept beside it: one for each
// language (quick.zlog in Czech, quick-en.zlog in English), so that a game in one language never
// overwrites the other's.
inline constexpr const char* kQuickSlot = "quick.zlog";
std::string quickSlot(std::string_view language);
// The game last left (quit, ended, closed, hung up), which --continue plays on from.
inline constexpr const char* kAutosave = "autosave.zlog";

// The autosave's path in the data folder; empty, with `error` set, when there is no folder.
std::string autosavePath(std::string& error);

// Writes `text` to `path` whole or not at all: a temporary file beside it, then a rename, so a
// full disk leaves the previous file intact. Returns an error line, empty on success.
std::string writeWhole(const std::string& path, const std::string& text);

// The saves as files in a folder: the quick slot replaced, and a new numbered file (save-0001.zlog,
// then one more than the highest there, past 9999 too). What saves cut short by a kill left there
// is cleaned away when the folder is first used. Without a folder (no home), saving and loading
// say why.
class SaveFolder : public SaveStore {
  public:
    // A slot's thumbnail as a file's bytes (render::encodePng, where the program has the PNG
    // library).
    using PictureEncoder = std::vector<std::uint8_t> (*)(const render::Picture&);

    // In `folder`, by default the data folder (saveFolder()), found and made when it is first
    // needed. With `pictures`, each slot keeps its thumbnail beside it (save-0001.png).
    explicit SaveFolder(std::string folder = {}, PictureEncoder pictures = nullptr)
        : folder_(std::move(folder)), pictures_(pictures) {}

    std::string save(const std::string& text, std::string& error) override;
    LoadedLog loadQuick() override;
    // The slots: the numbered saves and the autosave, each with a file of its own beside it
    // (save-0001.info) for its name, level and place, and with pictures its thumbnail
    // (save-0001.png). In save_slots.cpp.
    std::vector<SavedSlot> slots() override;
    LoadedLog load(const SavedSlot& s) override;
    void describe(const std::string& where, const SlotInfo& info) override;
    std::string saveOver(const SavedSlot& s, const std::string& text,
                         const SlotInfo& info) override;
    std::string rename(const SavedSlot& s, const std::string& name) override;
    std::string remove(const SavedSlot& s) override;
    std::string autosave(const std::string& text, const SlotInfo& info) override;
    bool hasAutosave() override;
    bool keepsPictures() const override { return pictures_ != nullptr; }

  private:
    // The slot's thumbnail at `log`'s side, written whole, or the one there removed when `info`
    // has none (a picture of another moment would mislead).
    std::string writePicture(const std::string& log, const SlotInfo& info);

    // The folder, empty with `error` set when there is none.
    const std::string& folder(std::string& error);

    std::string folder_;
    PictureEncoder pictures_;
    bool cleaned_ = false;  // of what saves cut short left there
};

// Emulated play time as the slots show it: "0:12:34".
std::string playTime(pc::Nanos t);
// When a slot was made, as the slots show it in local time: "24.12. 22:14".
std::string madeAt(std::time_t t);

// A key log's file as it is (no bigger than a log can be); empty, with `error` set, when it
// cannot be read.
std::string readLogText(const std::string& path, std::string& error);

// Reads a key log for replaying. A save must be closed by {end}: one without it was cut short.
LoadedLog readLog(const std::string& path, bool mustBeClosed);

}  // namespace frontends::keylog
