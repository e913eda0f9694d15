// A game as a link to the web page: its key log compressed (raw deflate) and written in URL-safe
// base64 after "#log=", which the page reads back as a save. The fragment never reaches the
// server that hosts the page: the game goes from one player to another in the address alone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace frontends::keylog {

// The longest log a link carries, once decompressed: a whole game played slowly is a few dozen
// kilobytes, so a bigger one is no game of ours, and the page refuses it before it can fill the
// memory (a decompression bomb).
inline constexpr std::size_t kMaxLinkLogBytes = 1u << 20;
// The longest log after "#log=": what a browser's address keeps and a message carries.
inline constexpr std::size_t kMaxLinkChars = 64u << 10;
// What starts the log in the link.
inline constexpr std::string_view kLinkLog = "#log=";

// Where the page is hosted when no --site says: the address `make serve` serves it at, on the
// player's own machine (the project publishes no page of its own); a build for a page hosted
// elsewhere sets ZARN2_SITE_URL.
std::string defaultSite();

// Why `site` cannot start a link (it must be an http or https address without a fragment, in
// printable ASCII); empty when it can.
std::string badSite(std::string_view site);

struct Link {
    std::string text;   // the link, empty on an error
    std::string error;  // why there is none: the log makes a link too long
};

// The link that plays `log` (a key log's text, kept byte for byte) on the page at `site`.
Link linkOf(std::string_view log, std::string_view site);

// The menu's Share in a front-end of this machine: the link that plays `log` on the page at the
// default site, handed to `copy` where the front-end has a clipboard (it says whether the link is
// on it now). Returns what the player is told: the link (said as copied where it is), or why
// there is none.
std::string sharedLink(std::string_view log,
                       const std::function<bool(const std::string& link)>& copy = {});

// `bytes` in standard base64, padded (as a terminal's clipboard takes it, OSC 52).
std::string base64(std::string_view bytes);

struct LinkedLog {
    std::string log;    // the key log's text
    std::string error;  // why the link carries none
};

// The key log of a link (the whole address, or what follows "#log="), within the limits above.
LinkedLog logOfLink(std::string_view link);

}  // namespace frontends::keylog
