/*
 * Builds the text of a web page's per-language files in memory: a JSON manifest, and an index page
 * with a link for each given language. Both take their wording from the catalogues through
 * lang::lineIn, then escape it for where it lands, as JSON or as HTML, before it is put in place.
 * The manifest is a template filled by name, while the links are handed to marked_text together
 * with the marker they belong to. Nothing here reads or writes a file or keeps state between
 * calls.
 */
#include "web/page_texts.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "frontends/common/marked_text.h"
#include "lang/catalogue.h"

namespace web {

namespace {

// Marks a Czech text of these files for the extraction of the catalogues' lines.
constexpr std::string_view pageText(std::string_view czech) {
    return czech;
}

std::string str(std::string_view s) {
    return std::string(s);
}

// `s` as a JSON string's contents.
std::string json(std::string_view s) {
    std::string out;
    for (const char c : s) {
        // A quote or backslash would end or alter the JSON string, so each gets a backslash before
        // it.
        if (c == '"' || c == '\\') {
            (out += '\\') += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape takes six characters and a terminating null, so eight bytes are enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// `s` as HTML text or an attribute's value.
std::string html(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// The text `czech` of the language `code`, as JSON.
std::string in(std::string_view code, std::string_view czech) {
    // The lookup comes first because the catalogue is keyed by the plain Czech text, not its
    // escaped form.
    return json(lang::lineIn(code, czech));
}

// The manifest, each @NAME@ to be filled in.
constexpr std::string_view kManifest = R"({
  "id": "zarn2",
  "name": "ZARN 2",
  "short_name": "ZARN 2",
  "description": "@DESCRIPTION@",
  "lang": "@LANG@",
  "start_url": "./@QUERY@",
  "scope": "./",
  "display": "fullscreen",
  "background_color": "#000000",
  "theme_color": "#000000",
  "categories": ["games", "entertainment"],
  "icons": [
    { "src": "192x192.png", "sizes": "192x192", "type": "image/png" },
    { "src": "512x512.png", "sizes": "512x512", "type": "image/png" },
    { "src": "512x512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable" }
  ],
  "screenshots": [
    { "src": "shots/cell@SUFFIX@.png", "sizes": "720x400", "type": "image/png", "form_factor": "wide",
      "label": "@CELL@" },
    { "src": "shots/tunnel.png", "sizes": "320x200", "type": "image/png", "form_factor": "wide",
      "label": "@TUNNEL@" }
  ]
}
)";

// `text` with each @NAME@ of `values` replaced, in one pass (a value is not read again).
std::string filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('@', at);
        // With no opening @ the search for a closing one is skipped, so one test below covers both
        // cases and copies the rest as it is.
        const std::size_t close = open == std::string_view::npos ? open : text.find('@', open + 1);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto* value = std::find_if(values.begin(), values.end(),
                                         [&](const auto& v) { return v.first == name; });
        // An unknown name loses nothing: only its first @ is copied and the scan resumes right
        // after it, so its second @ may open a real name. With LANG as "en", "a@b@LANG@" gives
        // "a@ben".
        if (value == values.end()) {
            out += '@';
            at = open + 1;
        } else {
            out += value->second;
            at = close + 1;
        }
    }
    return out;
}

}  // namespace

// Czech has no suffix and no query; a code such as "en" gives manifest-en.webmanifest, the start
// address "./?lang=en" and the picture shots/cell-en.png. Values must be escaped here, since
// filled inserts them as they are.
PageFile manifest(std::string_view code) {
    const bool czech = code == lang::kCzech;
    const std::string suffix = czech ? "" : "-" + str(code);
    return {"manifest" + suffix + ".webmanifest",
            filled(kManifest,
                   {{"DESCRIPTION", in(code, pageText("Textova adventura pro emulovane PC s VGA"))},
                    {"LANG", json(code)},
                    {"QUERY", czech ? "" : "?lang=" + json(code)},
                    {"SUFFIX", json(suffix)},
                    {"CELL", in(code, pageText("Vezenska cela: mistnost a jeji klavesy"))},
                    {"TUNNEL", in(code, pageText("Modry tunel, kterym padas do jine reality"))}})};
}

bool hasLanguagesMarker(std::string_view index) {
    // The marker must fill its line exactly and end in a newline; the first test covers a marker
    // at the very start, which has no newline before it.
    return index.starts_with(str(kLanguagesMarker) + "\n") ||
           index.find("\n" + str(kLanguagesMarker) + "\n") != std::string_view::npos;
}

std::string indexWithLinks(std::string_view index, const std::vector<std::string_view>& codes) {
    std::string links;
    for (const std::string_view code : codes) {
        const std::string c = html(code);
        links += "    <a " +
                 str(code == codes.front() ? "id=\"language\"" : "class=\"other-language\"") +
                 " href=\"?lang=" + c + "\" lang=\"" + c + "\">" +
                 html(lang::lineIn(code, lang::kLanguageName)) + "</a>\n";
    }
    // The test looks for the same prefix that each link above starts with, indentation included,
    // so the two must be changed together.
    return frontends::marked_text::withMade(
        index, {{kLanguagesMarker, links}},
        [](std::string_view line) { return line.starts_with("    <a "); });
}

}  // namespace web
