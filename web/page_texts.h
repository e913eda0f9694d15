// The page's files whose texts are the catalogues' (po/): each language's manifest, and the links
// of index.html to the languages, there before the program has loaded. `make docs` writes them
// into web/ (doc_tables page web), and a test says when one is out of date.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// A file of the page, by its name in web/, and what it holds.
struct PageFile {
    std::string name;
    std::string text;
};

// The manifest of the language `code` (Czech's is manifest.webmanifest, any other's
// manifest-CODE.webmanifest): the app's description and its screenshots' labels in that language.
PageFile manifest(std::string_view code);

// index.html (`index`) with the links after its languages' marker written anew: one for each
// language of `codes` (every one but Czech), named by what its catalogue makes of "Cesky". The
// first is the page's switch (#language) once the program runs; the others go then.
std::string indexWithLinks(std::string_view index, const std::vector<std::string_view>& codes);

// The line in index.html that the language links follow.
inline constexpr std::string_view kLanguagesMarker =
    "    <!-- Each language but Czech in itself (make docs writes these from po/). -->";

// Whether `index` has the marker as a line of its own: without it, there is nowhere to write the
// links, and indexWithLinks returns `index` as it was.
bool hasLanguagesMarker(std::string_view index);

}  // namespace web
