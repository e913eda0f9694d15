// The screen as rows of text, as the headless player's transcript writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/screen_text.h"
#include "pc/machine.h"

namespace testing_support {

// The rows of `screen` (as frontends::screenRows gives it), from the top down to the last one
// that is not empty.
inline std::vector<std::string> rowsOf(std::string_view screen) {
    std::vector<std::string> rows;
    std::size_t begin = 0;
    for (std::size_t end; (end = screen.find('\n', begin)) != std::string_view::npos;
         begin = end + 1)
        rows.emplace_back(screen.substr(begin, end - begin));
    if (begin < screen.size()) rows.emplace_back(screen.substr(begin));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// Row `r` (from 1) of the screen of `m`; empty below the last row with text.
inline std::string row(const pc::Machine& m, int r) {
    const std::vector<std::string> rows = rowsOf(frontends::screenRows(m));
    return r >= 1 && r <= static_cast<int>(rows.size()) ? rows[r - 1] : std::string();
}

}  // namespace testing_support
