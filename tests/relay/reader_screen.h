// The far end of the relay: a terminal just capable enough for what the terminal front-end sends
// (cursor moves, clears, colours ignored, UTF-8 text, no autowrap), which answers the device
// attributes question as a terminal does once it has shown everything before it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace relay {

class ReaderScreen {
  public:
    ReaderScreen(int columns, int rows);

    // Takes output as it arrives; returns the answers the terminal sends back (to device
    // attributes questions, when `answers` is on).
    std::string feed(std::string_view bytes);
    void setAnswers(bool on) { answers_ = on; }

    // The screen as text, a line a row; a cell of any glyph beyond ASCII shows as '#'.
    std::string text() const;
    bool shows(std::string_view s) const { return text().find(s) != std::string::npos; }
    // Device attributes questions seen so far.
    int questions() const { return questions_; }

  private:
    void control(char final, std::string_view params, std::string& answers);
    void put(char c);

    int columns_;
    int rows_;
    std::vector<char> cells_;
    int column_ = 0;
    int row_ = 0;
    std::string pending_;  // an escape sequence, or a UTF-8 character, not complete yet
    bool answers_ = true;
    int questions_ = 0;
};

}  // namespace relay
