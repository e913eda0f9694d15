/*
 * Copies a document line by line and puts generated text in at the marker lines, which must match
 * a marker exactly.
 */
#include "frontends/common/marked_text.h"

#include <algorithm>

namespace frontends::marked_text {

std::string withMade(std::string_view document, const std::vector<MadeAt>& made,
                     bool (*old)(std::string_view line)) {
    std::string out;
    bool afterMarker = false;  // skipping what was made at the last marker before
    while (!document.empty()) {
        const std::size_t end = document.find('\n');
        const std::string_view line = document.substr(0, end);
        document.remove_prefix(end == std::string_view::npos ? document.size() : end + 1);
        // The first line `old` refuses ends the skipping and is then handled like any other, so it
        // may itself be a marker.
        if (afterMarker && old(line)) continue;
        afterMarker = false;
        const auto at = std::find_if(made.begin(), made.end(),
                                     [&](const MadeAt& m) { return m.marker == line; });
        // A last line that had no newline gets one here.
        if (at == made.end() || old) (out += line) += '\n';
        if (at == made.end()) continue;
        out += at->made;
        afterMarker = old != nullptr;
    }
    return out;
}

}  // namespace frontends::marked_text
