// The console unit: the 80x25 colour text console, the keyboard and the busy delay.
// Columns and rows count from 1, as the game counts them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Fills the screen with blanks in the current attribute; cursor to the top left.
void ClrScr();
// Moves the cursor; a position outside 80x25 is ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();
// Replaces the foreground (low four bits) of the current attribute; keeps the background.
void TextColor(int colour);
// Replaces bits 4-6 of the current attribute with the low three bits of `colour`.
void TextBackground(int colour);
// Writes at the cursor in the current attribute, wrapping at column 80 and scrolling at the
// bottom; CR, LF, BS and BEL act as control characters. Each write is I/O checked.
void Write(char c);
void Write(std::string_view s);
void Write(long value);  // decimal, no padding
// A line end: CR LF.
void WriteLn();
void WriteLn(std::string_view s);
// The program's own text, shown in the chosen language. Between BeginText and EndText the console
// writes the form of `original` (the line as the program prints it, without markup) in that
// language. When it is a translation, its characters cost no time of their own and EndText spends
// what `original`'s characters cost, so that every language plays the same moments and draws the
// same pictures. In every language the rows written are marked as the program's text, and
// `original` is added to the screen's check of it (Machine::programTextRows, programTextCheck).
void BeginText(std::string_view original, bool translated);
void EndText();
// Waits `ms` milliseconds of emulated time; keys typed meanwhile stay queued.
void Delay(int ms);
// Blocks until a key is there and returns its character; a key without one comes as 0 and then
// its scan code on the next call. Ctrl-Break ends the program here.
char ReadKey();
// Whether a key is waiting. Never blocks.
bool KeyPressed();
// The line input of ReadLn: echoes at the cursor, Backspace edits, Enter ends (and moves the
// cursor to the next line). Returns at most `maxLength` characters; the rest are dropped.
std::string ReadLn(std::size_t maxLength = 127);

// The console's own folding: a to z become A to Z, every other character stays.
char UpCase(char c);

}  // namespace pc
