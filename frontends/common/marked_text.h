// Documents with parts made from the code (the manual's tables, the man page's sections, the page's
// language links), found by their marker lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frontends::marked_text {

// A marker line of a document, and what the code makes at it.
struct MadeAt {
    std::string_view marker;
    std::string made;
};

// `document` with what is made at each of its marker lines. With `old`, the document is its own
// output (it is read where it is kept, as the manual is in the repository): each marker stays, and
// the lines right after it that `old` takes for what was made there before are replaced. Without,
// each marker line is replaced (a source such as the man page's).
std::string withMade(std::string_view document, const std::vector<MadeAt>& made,
                     bool (*old)(std::string_view line) = nullptr);

}  // namespace frontends::marked_text
