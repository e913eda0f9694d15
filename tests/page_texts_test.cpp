// The web page's files whose texts are the catalogues': each language's manifest and the links of
// index.html, as make docs writes them into web/.
#include "web/page_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lang/catalogue.h"
#include "tests/file_text.h"

namespace {

const std::string kWeb = std::string(ZARN2_SOURCE_DIR) + "/web/";

}  // namespace

// A catalogue changed, or a new one without its manifest, and web/ says so.
TEST(PageTexts, TheManifestsAndTheLanguageLinksOfWebAreTheCataloguesOwn) {
    for (const std::string_view code : lang::codes()) {
        const web::PageFile m = web::manifest(code);
        EXPECT_EQ(testing_support::fileText(kWeb + m.name), m.text)
            << "web/" << m.name << " is out of date (make docs writes them)";
    }
    // A manifest whose catalogue has gone would still be shipped and offered.
    const std::vector<std::string_view> codes = lang::codes();
    for (const auto& entry : std::filesystem::directory_iterator(kWeb)) {
        const std::string name = entry.path().filename().string();
        const std::string_view prefix = "manifest-", suffix = ".webmanifest";
        if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
        const std::string code =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        EXPECT_NE(std::ranges::find(codes, code), codes.end())
            << "web/" << name << " has no catalogue po/" << code << ".po: remove it";
    }
    const std::string index = testing_support::fileText(kWeb + "index.html");
    EXPECT_TRUE(web::hasLanguagesMarker(index))
        << "web/index.html has lost its line " << web::kLanguagesMarker;
    EXPECT_EQ(web::indexWithLinks(index, lang::translations()), index)
        << "web/index.html: its language links are out of date (make docs writes them)";
}

// One link for each language, named in itself (a code without a catalogue: in Czech), the first
// the page's switch; the links there before go, and the rest of the page stays.
TEST(PageTexts, EachLanguageHasALinkNamedInItselfInPlaceOfTheOldOnes) {
    const std::string marker(web::kLanguagesMarker);
    const std::string before =
        "<div>\n" + marker +
        "\n    <a id=\"language\" href=\"?lang=xx\" lang=\"xx\">Old</a>\n"
        "    <a class=\"other-language\" href=\"?lang=yy\" lang=\"yy\">Y</a>\n"
        "    <button id=\"fullscreen\"></button>\n</div>\n";
    const std::string after = web::indexWithLinks(before, {"en", "zz"});
    EXPECT_EQ(after, "<div>\n" + marker +
                         "\n    <a id=\"language\" href=\"?lang=en\" lang=\"en\">English</a>\n"
                         "    <a class=\"other-language\" href=\"?lang=zz\" lang=\"zz\">Cesky</a>\n"
                         "    <button id=\"fullscreen\"></button>\n</div>\n");
    EXPECT_EQ(web::indexWithLinks(after, {"en", "zz"}), after);
}
