// The player's menu: what it offers, what each item does and what it says, one model for every
// front-end. A front-end only draws its View (over the picture, as numbered lines, as HTML) and
// hands it keys; what an item does to the game is an Action the session carries out. The menu
// itself never touches the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace frontends::menu {

// A save as the menu lists it, newest first.
struct Slot {
    std::string name;    // the player's name for it; empty: none given
    std::string made;    // when it was made, "24.12. 22:14"
    int level = 0;       // the level being played; 0: the titles or between levels
    std::string place;   // the screen's heading or first line
    std::string played;  // emulated play time, "0:12:34"
    bool autosave = false;
    std::string picture{};  // where its thumbnail is kept (a file, the page's storage); empty: none
};

// What there is to offer at the moment the menu opens.
struct Offers {
    bool saves = true;        // saving and loading (there is a store for saves)
    bool undo = false;        // a choice can be taken back
    bool redo = false;        // an undone choice can be played again
    bool restart = false;     // a level is being played
    bool fullscreen = false;  // the front-end can show the game on the whole screen
};

struct Line {
    std::string text;
    std::string chord;  // what does the same without the menu ("Ctrl+S"); empty: nothing
    bool enabled = true;
    std::string picture{};  // a slot's line: the slot's thumbnail (Slot::picture)
};

struct View {
    std::string title;
    std::vector<Line> lines;
    int selected = 0;
    std::string help;                 // the line under them: which keys do what
    std::optional<std::size_t> slot;  // the slot of the highlighted line, or the page's
    std::string picture;              // ...and its thumbnail (Slot::picture)
    bool aboutSlots = false;          // a page of the slots: where a thumbnail is shown
    bool typing = false;              // its one line is a name being typed (Enter ends it)
};

enum class Do {
    Nothing,   // the menu stays as it is (or shows another page)
    Close,     // back to the game
    Save,      // into a new slot
    SaveOver,  // over `slot`
    Load,      // `slot`
    Undo,
    Redo,
    Restart,   // the level being played, from its first screen
    Language,  // the other language
    Fullscreen,
    Quit,
    Share,   // the game so far as the page's link
    Rename,  // `slot` to `name`
    Delete,  // `slot`
};

struct Action {
    Action(Do w = Do::Nothing, std::size_t s = 0, std::string n = {})
        : what(w), slot(s), name(std::move(n)) {}
    Do what;
    std::size_t slot;
    std::string name;
    bool operator==(const Action&) const = default;
};

// The DOS bytes of the keys the menu knows.
inline constexpr std::uint8_t kEnter = 13, kEsc = 27, kBackspace = 8;
inline constexpr std::uint8_t kScanUp = 72, kScanDown = 80, kScanF1 = 59;

class Menu {
  public:
    // Where it opens: the main page, or the list of keys.
    enum class Page { Main, Save, Load, Slot, Rename, Delete, Keys };

    Menu(Offers offers, std::vector<Slot> slots, Page first = Page::Main);

    View view() const;
    // A key (a character, or 0 and a scan code): moves, opens a page, or asks for an Action.
    // An action that ends the menu (all but Nothing, Rename and Delete) closes it.
    Action press(std::span<const std::uint8_t> key);
    bool isOpen() const { return open_; }
    // The slots as they are after a rename or a delete.
    void setSlots(std::vector<Slot> slots);

    // A slot's line: its name or place, level and play time.
    static std::string describe(const Slot& s);
    // The longest name a slot takes.
    static constexpr std::size_t kMaxName = 40;

  private:
    struct Item {
        Line line;
        Action action;
        std::optional<Page> opens;
    };
    std::vector<Item> items() const;
    Action choose(const Item& item);
    void show(Page p, int selected = 0);
    Action back();
    Action typeName(std::span<const std::uint8_t> key);

    Offers offers_;
    std::vector<Slot> slots_;
    Page page_;
    int selected_ = 0;
    std::size_t slot_ = 0;  // the slot the Slot, Rename and Delete pages are about
    std::string name_;      // the name being typed
    bool open_ = true;
};

}  // namespace frontends::menu
