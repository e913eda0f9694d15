// A number on the command line, in the environment or in a key log: the whole text, decimal
// digits only, nothing negative.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace frontends {

template <typename T>
std::optional<T> wholeNumber(std::string_view text) {
    T out{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || p != end || text.empty() || out < 0) return std::nullopt;
    return out;
}

}  // namespace frontends
