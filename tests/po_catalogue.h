// A GNU gettext PO catalogue as the tests read it: its entries, with their extracted comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace po_catalogue {

struct Entry {
    std::vector<std::string> comments;  // the "#." lines, without the mark
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;  // a guess msgfmt leaves out of the compiled catalogue
    int line = 0;        // where the entry's msgid stands in the file

    bool hasComment(const std::string& c) const;
};

// The entries of the file; the header (the empty msgid) and obsolete entries (#~) left out.
std::vector<Entry> read(const std::string& path);

// The catalogues the build compiled in: those of po/, and of the folder of further ones it was
// given (ZARN2_MORE_CATALOGUES, make pseudo's).
std::vector<std::string> catalogues();
// The catalogue of the language `code` among them (po/CODE.po unless the further folder has it).
std::string catalogueOf(std::string_view code);

}  // namespace po_catalogue
