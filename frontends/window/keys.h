// The window's keyboard: SDL's key and text events as the keys a DOS program reads.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace frontends {

struct PcKey {
    std::vector<std::uint8_t> bytes;  // what ReadKey returns: a character, or 0 and a scan code
    bool ctrlBreak = false;
};

// Ctrl+C and Ctrl+Break (Ctrl+Pause): the PC's Ctrl-Break.
bool isCtrlBreak(const SDL_Keysym& k);

// Letters and other characters come as the layout types them (SDL_TEXTINPUT); keys without a
// character, and the digits of the number row, by key position (SDL_KEYDOWN). A press that gives
// both a key event and text is delivered once.
class KeyTranslator {
  public:
    // What the event types on the PC's keyboard; empty bytes and no break: nothing.
    PcKey translate(const SDL_Event& e);
    // The window lost the keyboard: what was half-way through a press is forgotten.
    void reset() { textAlreadyDelivered_ = false; }

  private:
    PcKey keyDown(const SDL_Keysym& k);
    PcKey text(const char* utf8);

    // The last key press was delivered by position (a digit), so its text is not delivered again.
    bool textAlreadyDelivered_ = false;
};

}  // namespace frontends
