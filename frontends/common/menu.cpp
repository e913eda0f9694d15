/*
 * Holds the menu as a page, a highlighted row and the slot in question, and turns keys into
 * actions for the caller to carry out. The rows are not stored: items() builds them afresh from
 * the page, and both view() and press() go through it, so the row drawn is the row a key picks. A
 * chosen row either opens a page or returns its action. After a rename or a delete the caller
 * hands the new list to setSlots(), as the menu does not edit its slots itself.
 */
#include "frontends/common/menu.h"

#include "lang/catalogue.h"

namespace frontends::menu {

namespace {

std::string tr(std::string_view czech) {
    return std::string(lang::line(czech));
}

bool is(std::span<const std::uint8_t> key, std::uint8_t c) {
    return key.size() == 1 && key[0] == c;
}

// The leading 0 tells a scan code from a character: 72 alone is 'H', 0 and then 72 is the up
// arrow.
bool isScan(std::span<const std::uint8_t> key, std::uint8_t scan) {
    return key.size() == 2 && key[0] == 0 && key[1] == scan;
}

}  // namespace

Menu::Menu(Offers offers, std::vector<Slot> slots, Page first)
    : offers_(offers), slots_(std::move(slots)), page_(first) {}

void Menu::setSlots(std::vector<Slot> slots) {
    slots_ = std::move(slots);
    // Deleting the slot at the end of the list can leave slot_ past the end; the load page does
    // not need it.
    if (slot_ >= slots_.size()) show(Page::Load);
}

std::string Menu::describe(const Slot& s) {
    std::string line = s.autosave ? tr("minula hra") : s.name.empty() ? s.place : s.name;
    if (s.level > 0) line += ", " + tr("uroven") + " " + std::to_string(s.level);
    // Only a named slot gets its place here; an unnamed one, unless it is the autosave, has it in
    // front already.
    if (!s.name.empty() && !s.place.empty()) line += ", " + s.place;
    return line + ", " + s.played;
}

std::vector<Menu::Item> Menu::items() const {
    std::vector<Item> all;
    auto slotItems = [&](bool withAutosave, Do what, std::optional<Page> opens) {
        // The action carries the index into slots_, not the row: on the save page, with no
        // autosave, slot 0 stands in row 1 under the new save.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].autosave && !withAutosave) continue;
            all.push_back({{describe(slots_[i]), slots_[i].made, true, slots_[i].picture},
                           {what, i, {}},
                           opens});
        }
    };
    switch (page_) {
        case Page::Main:
            // What is not on offer stays in the list, disabled, so that each row keeps its number.
            all = {
                {{tr("Pokracovat"), "F1"}, {Do::Close}, {}},
                {{tr("Ulozit"), "Ctrl+S", offers_.saves}, {}, Page::Save},
                {{tr("Nahrat"), "Ctrl+O", offers_.saves}, {}, Page::Load},
                {{tr("Vzit zpet"), "Ctrl+U", offers_.undo}, {Do::Undo}, {}},
                {{tr("Znovu"), "Ctrl+Y", offers_.redo}, {Do::Redo}, {}},
                {{tr("Zacit uroven znovu"), "Ctrl+E", offers_.restart}, {Do::Restart}, {}},
                {{tr("Jazyk: cestina"), "Ctrl+L"}, {Do::Language}, {}},
                {{tr("Cela obrazovka"), "F11", offers_.fullscreen}, {Do::Fullscreen}, {}},
                {{tr("Klavesy"), "Ctrl+K"}, {}, Page::Keys},
                {{tr("Konec"), "Ctrl+Q"}, {Do::Quit}, {}},
                {{tr("Sdilet"), ""}, {Do::Share}, {}},
            };
            break;
        case Page::Save:
            all.push_back({{tr("Nova pozice"), ""}, {Do::Save}, {}});
            slotItems(false, Do::SaveOver, {});
            break;
        case Page::Load:
            // The Load here is not returned, since the row also opens a page; it tells choose()
            // which slot that page is about, and view() whose thumbnail to show.
            slotItems(true, Do::Load, Page::Slot);
            // The placeholder keeps the list from being empty, which press() needs for its modulo
            // by the count.
            if (all.empty()) all.push_back({{tr("Zatim zadna ulozena hra"), "", false}, {}, {}});
            break;
        case Page::Slot:
            all = {
                {{tr("Nahrat"), ""}, {Do::Load, slot_, {}}, {}},
                {{tr("Prejmenovat"), ""}, {}, Page::Rename},
                {{tr("Smazat"), ""}, {}, Page::Delete},
                {{tr("Zpet"), "Esc"}, {}, Page::Load},
            };
            break;
        case Page::Delete:
            all = {
                {{tr("Ano, smazat"), ""}, {Do::Delete, slot_, {}}, {}},
                {{tr("Ne"), "Esc"}, {}, Page::Slot},
            };
            break;
        case Page::Rename:
            // This row has neither action nor page: press() sends the keys to typeName() before it
            // looks at any rows.
            all = {{{name_ + "_", ""}, {}, {}}};
            break;
        case Page::Keys:
            for (const std::string& line :
                 {tr("F1: tato nabidka"), tr("Ctrl+S: ulozit (i do rychle pozice)"),
                  tr("Ctrl+O: nahrat rychlou pozici"), tr("Ctrl+U: vzit zpet posledni volbu"),
                  tr("Ctrl+Y: znovu, co bylo vzato zpet"), tr("Ctrl+E: zacit uroven znovu"),
                  tr("Ctrl+R: obrazovka znovu slovy"), tr("Ctrl+L: druhy jazyk"),
                  tr("Ctrl+Q: konec (hra se ulozi)"), tr("F11, Alt+Enter: cela obrazovka"),
                  tr("Ctrl+F5: snimek obrazovky"), tr("Tab drzeny: rychle vpred"),
                  tr("Zvyraznene pismeno: co nabizi obrazovka")})
                all.push_back({{line, ""}, {}, Page::Main});
            break;
    }
    return all;
}

View Menu::view() const {
    View v;
    v.lines.reserve(12);
    for (const Item& i : items()) v.lines.push_back(i.line);
    v.selected = selected_;
    switch (page_) {
        case Page::Main:
            v.title = tr("ZARN 2: nabidka");
            break;
        case Page::Save:
            v.title = tr("Ulozit: nova pozice, nebo prepsat starou");
            break;
        case Page::Load:
            v.title = tr("Nahrat: ulozene hry, nejnovejsi nahore");
            break;
        case Page::Slot:
        case Page::Delete:
            v.title = slot_ < slots_.size() ? describe(slots_[slot_]) : std::string();
            if (page_ == Page::Delete) v.title = tr("Smazat?") + " " + v.title;
            break;
        case Page::Rename:
            v.title = tr("Nove jmeno pozice");
            break;
        case Page::Keys:
            v.title = tr("Klavesy");
            break;
    }
    v.help = page_ == Page::Rename ? tr("Enter: hotovo, Esc: zpet")
                                   : tr("Sipky a Enter, nebo cislo radku; Esc: zpet");
    const std::vector<Item> all = items();
    // Pages about one slot show that slot; on the lists it is the highlighted row's, and a row
    // such as the new save has none.
    if (page_ == Page::Slot || page_ == Page::Delete || page_ == Page::Rename)
        v.slot = slot_;
    else if (selected_ < static_cast<int>(all.size()) && page_ != Page::Main &&
             (all[selected_].action.what == Do::Load || all[selected_].action.what == Do::SaveOver))
        v.slot = all[selected_].action.slot;
    if (v.slot && *v.slot < slots_.size()) v.picture = slots_[*v.slot].picture;
    v.aboutSlots = page_ != Page::Main && page_ != Page::Keys;
    v.typing = page_ == Page::Rename;
    return v;
}

void Menu::show(Page p, int selected) {
    page_ = p;
    selected_ = selected;
    // Typing starts from the present name, so Enter pressed at once returns it unchanged.
    if (p == Page::Rename) name_ = slot_ < slots_.size() ? slots_[slot_].name : std::string();
}

Action Menu::back() {
    switch (page_) {
        case Page::Main:
            open_ = false;
            return {Do::Close};
        case Page::Slot:
            // The load page lists every slot in order, so the slot's index is also its row.
            show(Page::Load, static_cast<int>(slot_));
            return {};
        case Page::Rename:
        case Page::Delete:
            show(Page::Slot);
            return {};
        default:
            show(Page::Main);
            return {};
    }
}

Action Menu::choose(const Item& item) {
    if (!item.line.enabled) return {};
    if (item.action.what == Do::Load && item.opens) slot_ = item.action.slot;
    if (item.opens) {
        show(*item.opens);
        return {};
    }
    Action a = item.action;
    // The menu stays open on the list; the returned index still refers to the slots as they were
    // before setSlots().
    if (a.what == Do::Delete) {
        show(Page::Load);
        return a;
    }
    if (a.what != Do::Nothing) open_ = false;
    return a;
}

Action Menu::typeName(std::span<const std::uint8_t> key) {
    if (is(key, kEnter)) {
        Action a{Do::Rename, slot_, name_};
        show(Page::Slot);
        return a;
    }
    if (is(key, kEsc)) return back();
    if (is(key, kBackspace)) {
        if (!name_.empty()) name_.pop_back();
    } else if (key.size() == 1 && key[0] >= 32 && key[0] < 127 && name_.size() < kMaxName) {
        name_ += static_cast<char>(key[0]);
    }
    return {};
}

Action Menu::press(std::span<const std::uint8_t> key) {
    if (!open_) return {};
    // Comes first so that digits and the space are typed into the name instead of choosing a row;
    // F1 does nothing there.
    if (page_ == Page::Rename) return typeName(key);
    if (isScan(key, kScanF1)) {
        open_ = false;
        return {Do::Close};
    }
    if (is(key, kEsc)) return back();
    const std::vector<Item> all = items();
    const int count = static_cast<int>(all.size());
    if (isScan(key, kScanUp)) {
        // Adding count - 1 steps back without going negative: from row 0 of 11, (0 + 10) % 11 =
        // 10, the last row.
        selected_ = (selected_ + count - 1) % count;
    } else if (isScan(key, kScanDown)) {
        selected_ = (selected_ + 1) % count;
    } else if (is(key, kEnter) || is(key, ' ')) {
        return choose(all[static_cast<std::size_t>(selected_)]);
    } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
        const int n = key[0] - '1';
        if (n < count) {
            // The highlight moves even when the row is disabled and choose() does nothing.
            selected_ = n;
            return choose(all[static_cast<std::size_t>(n)]);
        }
    } else if (is(key, '0') && count >= 10) {
        selected_ = 9;
        return choose(all[9]);
    }
    return {};
}

}  // namespace frontends::menu
