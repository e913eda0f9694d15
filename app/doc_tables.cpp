// The documents' tables of front-ends, options and exit statuses made from the code's tables
// (front_ends.h), so that no table is copied by hand:
//   doc_tables man IN OUT    the man page as the build makes it: each marker line of IN becomes
//                            its section
//   doc_tables manual FILE   the player's manual (docs/manual.md) with its tables written anew
//                            in place (make docs), as it is read in the repository
//   doc_tables page DIR      the web page's files made from the catalogues, written anew in DIR
//                            (web/, make docs): each language's manifest, index.html's links
//   doc_tables desktop IN OUT  the menu entry as the build makes it: IN with an action for each
//                            language of the catalogues
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "frontends/desktop_entry.h"
#include "frontends/front_ends.h"
#include "lang/catalogue.h"
#include "web/page_texts.h"

namespace {

bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return static_cast<bool>(in);
}

bool writeWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// `text` into `path` where it holds anything else; false after saying why it could not.
bool update(const std::string& path, const std::string& text) {
    std::string was;
    if (readWhole(path, was) && was == text) return true;
    if (writeWhole(path, text)) return true;
    std::cerr << "doc_tables: cannot write " << path << "\n";
    return false;
}

int pageFiles(const std::string& dir) {
    bool written = true;
    for (const std::string_view code : lang::codes()) {
        const web::PageFile m = web::manifest(code);
        written = update(dir + "/" + m.name, m.text) && written;
    }
    const std::string index = dir + "/index.html";
    std::string text;
    if (!readWhole(index, text)) {
        std::cerr << "doc_tables: cannot read " << index << "\n";
        return 1;
    }
    if (!web::hasLanguagesMarker(text)) {
        std::cerr << "doc_tables: " << index << " has no language marker\n";
        return 1;
    }
    written = update(index, web::indexWithLinks(text, lang::translations())) && written;
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "page" && argc == 3) return pageFiles(argv[2]);
    const bool madeAtBuild = mode == "man" || mode == "desktop";
    if (!((madeAtBuild && argc == 4) || (mode == "manual" && argc == 3))) {
        std::cerr << "usage: doc_tables man IN OUT | doc_tables manual FILE | doc_tables page DIR "
                     "| doc_tables desktop IN OUT\n";
        return 2;
    }
    const std::string in = argv[2];
    const std::string out = madeAtBuild ? argv[3] : argv[2];
    std::string text;
    if (!readWhole(in, text)) {
        std::cerr << "doc_tables: cannot read " << in << "\n";
        return 1;
    }
    const std::string made = mode == "man" ? frontends::manPageWithSections(text)
                             : mode == "desktop"
                                 ? frontends::desktopEntryWithLanguages(text, lang::translations())
                                 : frontends::manualWithTables(text);
    if (made != text || madeAtBuild) {
        if (!writeWhole(out, made)) {
            std::cerr << "doc_tables: cannot write " << out << "\n";
            return 1;
        }
    }
    return 0;
}
