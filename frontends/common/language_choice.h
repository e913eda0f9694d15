// Which language a game is played in, and the player's choice of it kept for the next game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/options.h"

namespace frontends {

// The player's last choice, kept in $XDG_CONFIG_HOME/zarn2/language (by default
// ~/.config/zarn2/language), when it names a language this zarn2 has.
std::optional<std::string> rememberedLanguage();
// Keeps `code` as the player's choice for the games to come; an error line, empty on success.
std::string rememberLanguage(std::string_view code);

// The language a game is played in: --lang; else a log replayed at its pace (--replay) plays in
// the language it was recorded in; else the headless player plays Czech, and a person's
// front-end the language last chosen in the menu, else the locale's where there is an edition
// for it, else Czech. A save resumed (--resume) plays on in the player's language.
std::string languageToPlay(const Options& o);

}  // namespace frontends
