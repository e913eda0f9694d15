// The web page's files whose texts are the catalogues': each language's manifest and the links of
// index.html, as make docs writes them into web/.
#include "web/page_texts.h"

#include <gtest/gtest.h>

#include <string>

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
    const std::string index = testing_support::fileText(kWeb + "index.html");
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
