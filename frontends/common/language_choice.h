// Which language a game is played in, and the player's choice of it kept for the next game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frontends {

// The player's last choice, kept in $XDG_CONFIG_HOME/zarn2/language (by default
// ~/.config/zarn2/language), when it names a language this zarn2 has.
std::optional<std::string> rememberedLanguage();
// Whether this zarn2 has the language `code`.
bool isLanguage(std::string_view code);
// Keeps `code` as the player's choice for the games to come; an error line, empty on success.
std::string rememberLanguage(std::string_view code);

}  // namespace frontends
