// Text from outside (a file's name, a line quoted from a file or the command line) made safe to
// show on a terminal: no byte of it can start an escape sequence or change the terminal's state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frontends {

// `text` with every control byte (C0, DEL), every byte that is not part of a well-formed UTF-8
// character and every C1 control (U+0080-U+009F, which an 8-bit terminal takes for escapes) shown
// as \xNN; `asciiOnly`: every byte above 127 too, for what must stay plain ASCII.
inline std::string printable(std::string_view text, bool asciiOnly = false) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    auto escape = [&](unsigned char b) {
        shown += "\\x";
        shown += kHex[b >> 4];
        shown += kHex[b & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 32 && b < 127) {
            shown += static_cast<char>(b);
            ++i;
            continue;
        }
        // A UTF-8 character of two to four bytes, shortest form, at or above U+00A0.
        const std::size_t length = asciiOnly                ? 0
                                   : b >= 0xC2 && b <= 0xDF ? 2
                                   : b >= 0xE0 && b <= 0xEF ? 3
                                   : b >= 0xF0 && b <= 0xF4 ? 4
                                                            : 0;
        bool whole = length != 0 && i + length <= text.size();
        char32_t code = length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            whole = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        const char32_t least = length == 2 ? 0xA0 : length == 3 ? 0x800 : 0x10000;
        whole = whole && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!whole) {
            escape(b);
            ++i;
            continue;
        }
        shown.append(text.substr(i, length));
        i += length;
    }
    return shown;
}

}  // namespace frontends
