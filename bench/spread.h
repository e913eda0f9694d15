// Several measurements of one figure as a benchmark prints them: min / median / max.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Spread {
    double min = -1, median = -1, max = -1;  // -1: nothing measured
};

inline Spread spread(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// "min/median/max" with that many decimals, "-" when nothing was measured.
inline std::string show(const Spread& s, int decimals) {
    if (s.min < 0) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f/%.*f/%.*f", decimals, s.min, decimals, s.median,
                  decimals, s.max);
    return text;
}

}  // namespace bench
