/*
 * Turns bitmap font files into maps from Unicode code point to rows of pixels, one byte per row
 * with the leftmost pixel in the high bit. Unifont text is parsed line by line; the 8-line fonts
 * are first unpacked whole into memory, and the file name's ending then selects the PSF or the PCF
 * parser. The PSF parser checks sizes before it indexes, while the PCF parser relies on
 * bounds-checked reads that throw, which the entry point turns into an empty result.
 */
#include "fonts/font_readers.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fonts {

// A line is a hex code point, a colon and 32 hex digits, two for each of 16 rows. A file that
// cannot be opened yields no lines and so an empty map; digits that are not hex make stoi or stoul
// throw to the caller. When a code point is repeated, the last line wins.
std::map<char32_t, Glyph16> readUnifont(const char* path) {
    std::map<char32_t, Glyph16> glyphs;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string bits = line.substr(colon + 1);
        if (bits.size() != 32) continue;  // only the 8-pixel-wide glyphs
        Glyph16 g;
        for (int y = 0; y < 16; ++y)
            g[y] = static_cast<std::uint8_t>(std::stoi(bits.substr(2 * y, 2), nullptr, 16));
        glyphs[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] = g;
    }
    return glyphs;
}

namespace {

std::optional<std::vector<std::uint8_t>> readGzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    // gzread gives 0 at the end of the data and a negative number on an error, in which case the
    // bytes read so far are dropped.
    const bool ok = n == 0;
    gzclose(f);
    if (!ok) return std::nullopt;
    return data;
}

std::string fileName(const std::string& path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    return path.substr(path.find_last_of('/') + 1);
}

// A PSF version 1 font of 8x8 glyphs with a Unicode table.
std::optional<Font8> readPsf8(const std::string& path) {
    const auto data = readGzip(path);
    constexpr std::uint8_t kMagic0 = 0x36, kMagic1 = 0x04;
    constexpr std::uint8_t kMode512 = 0x01, kModeHasTable = 0x02;
    if (!data || data->size() < 4 || (*data)[0] != kMagic0 || (*data)[1] != kMagic1 ||
        (*data)[3] != 8 || ((*data)[2] & kModeHasTable) == 0)
        return std::nullopt;
    const std::size_t count = ((*data)[2] & kMode512) ? 512 : 256;
    // The Unicode table follows the 4-byte header and the bitmaps: with 256 glyphs it starts at 4
    // + 2048 = 2052.
    const std::size_t table = 4 + count * 8;
    if (data->size() < table) return std::nullopt;
    Font8 font{fileName(path), {}};
    std::size_t glyph = 0;
    bool inSequence = false;  // after FFFE come combining sequences, which are not characters
    // Entries are 16-bit little-endian, and each glyph's list ends with FFFF, which moves on to
    // the next glyph. The bound on glyph keeps the bitmap index inside the size checked above; an
    // odd last byte is ignored.
    for (std::size_t i = table; i + 1 < data->size() && glyph < count; i += 2) {
        const char32_t u = (*data)[i] | ((*data)[i + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (u == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence && !font.glyphs.contains(u)) {
            Glyph8 g;
            for (int y = 0; y < 8; ++y) g[y] = (*data)[4 + glyph * 8 + y];
            font.glyphs[u] = g;
        }
    }
    return font;
}

// A PCF bitmap font whose cells are 8 lines high and at most 8 pixels wide, indexed by Unicode
// (an ISO 10646 font); its glyphs are centred in the 8 columns.
class PcfReader {
  public:
    explicit PcfReader(std::vector<std::uint8_t> data) : d_(std::move(data)) {}

    std::optional<Font8> read(const std::string& name) {
        // The octal escape stops at the f, so the literal is four characters: byte 1, then "fcp".
        if (d_.size() < 8 || std::string(d_.begin(), d_.begin() + 4) != "\1fcp")
            return std::nullopt;
        const std::uint32_t tables = u32(4, false);
        for (std::uint32_t i = 0; i < tables; ++i) {
            const std::size_t at = 8 + 16 * i;
            if (at + 16 > d_.size()) return std::nullopt;
            // Of the four words of a directory entry, the first is the table's type and the last
            // its offset in the file. The later table() calls need this map filled.
            offsets_[u32(at, false)] = u32(at + 12, false);
        }
        constexpr std::uint32_t kAccelerators = 1 << 1, kMetrics = 1 << 2, kBitmaps = 1 << 3,
                                kEncodings = 1 << 5, kBdfAccelerators = 1 << 8;
        const auto accelerators =
            offsets_.contains(kBdfAccelerators) ? kBdfAccelerators : kAccelerators;
        if (!offsets_.contains(accelerators) || !offsets_.contains(kMetrics) ||
            !offsets_.contains(kBitmaps) || !offsets_.contains(kEncodings))
            return std::nullopt;

        auto [af, a] = table(accelerators);
        const int ascent = static_cast<int>(u32(a + 8, big(af)));
        const int descent = static_cast<int>(u32(a + 12, big(af)));
        if (ascent + descent != 8) return std::nullopt;

        auto [bf, b] = table(kBitmaps);
        const std::uint32_t count = u32(b, big(bf));
        // After the glyph count come one offset per glyph and four words of total bitmap sizes, 16
        // bytes, before the bitmaps themselves.
        const std::size_t glyphOffsets = b + 4, bitmaps = b + 4 + 4 * count + 16;
        const int rowPad = 1 << (bf & 3);
        const bool msbFirst = (bf & 8) != 0;

        auto [mf, mt] = table(kMetrics);
        const bool compressed = (mf & 0x100) != 0;
        // Fields 0 to 4 are left bearing, right bearing, width, ascent and descent. Compressed
        // metrics are single bytes biased by 0x80, so 0x88 means 8; the others are signed 16-bit
        // values, six to a glyph.
        auto metric = [&, mf = mf, mt = mt](std::uint32_t g, int field) {
            if (compressed) return static_cast<int>(d_.at(mt + 2 + 5 * g + field)) - 0x80;
            return static_cast<int>(
                static_cast<std::int16_t>(u16(mt + 4 + 12 * g + 2 * field, big(mf))));
        };

        auto [ef, e] = table(kEncodings);
        const int min2 = u16(e, big(ef)), max2 = u16(e + 2, big(ef));
        const int min1 = u16(e + 4, big(ef)), max1 = u16(e + 6, big(ef));
        const int columns = max2 - min2 + 1;

        Font8 font{name, {}};
        for (int b1 = min1; b1 <= max1; ++b1) {
            for (int b2 = min2; b2 <= max2; ++b2) {
                // The glyph indices form a grid, a row per high byte and a column per low byte,
                // after five 16-bit header fields. With both minimums 0 and 256 columns, U+0141 is
                // index 256 + 65 = 321.
                const std::uint16_t g =
                    u16(e + 10 + 2 * ((b1 - min1) * columns + b2 - min2), big(ef));
                if (g == 0xFFFF || g >= count) continue;
                const int left = metric(g, 0), right = metric(g, 1), width = metric(g, 2);
                const int glyphAscent = metric(g, 3), glyphDescent = metric(g, 4);
                if (width > 8 || right > 8 || left < 0) continue;
                // A glyph 5 wide with left bearing 1 moves right by 1 + 1 = 2; at width 8, -1 / 2
                // truncates to 0.
                const int shift = (7 - width) / 2 + left;  // centred as the VGA's glyphs are
                // Bytes per row, rounded up to the padding: 5 pixels need 1 byte, which a rowPad
                // of 4 makes 4.
                const int stride = ((right - left + 7) / 8 + rowPad - 1) / rowPad * rowPad;
                const std::size_t bits = bitmaps + u32(glyphOffsets + 4 * g, big(bf));
                Glyph8 glyph{};
                for (int y = 0; y < glyphAscent + glyphDescent; ++y) {
                    const int line = ascent - glyphAscent + y;
                    if (line < 0 || line >= 8) continue;
                    // One byte holds the whole row, since the bearings accepted above leave at
                    // most 8 pixels.
                    std::uint8_t row = d_.at(bits + y * stride);
                    if (!msbFirst) row = reversed(row);
                    glyph[line] = static_cast<std::uint8_t>(row >> std::max(0, shift));
                }
                font.glyphs.emplace(static_cast<char32_t>(b1 << 8 | b2), glyph);
            }
        }
        return font;
    }

  private:
    static bool big(std::uint32_t format) { return (format & 4) != 0; }
    static std::uint8_t reversed(std::uint8_t b) {
        std::uint8_t r = 0;
        // Mirrors the bits, so 0x06 becomes 0x60.
        for (int i = 0; i < 8; ++i) r = static_cast<std::uint8_t>(r | ((b >> i) & 1) << (7 - i));
        return r;
    }
    std::uint32_t u32(std::size_t at, bool bigEndian) const {
        // at() throws std::out_of_range past the end, which readFont8 catches.
        const std::uint32_t b0 = d_.at(at), b1 = d_.at(at + 1), b2 = d_.at(at + 2),
                            b3 = d_.at(at + 3);
        return bigEndian ? b0 << 24 | b1 << 16 | b2 << 8 | b3 : b3 << 24 | b2 << 16 | b1 << 8 | b0;
    }
    std::uint16_t u16(std::size_t at, bool bigEndian) const {
        const std::uint16_t b0 = d_.at(at), b1 = d_.at(at + 1);
        return static_cast<std::uint16_t>(bigEndian ? b0 << 8 | b1 : b1 << 8 | b0);
    }
    // A table's format (its first word, always little-endian) and where its data begins.
    std::pair<std::uint32_t, std::size_t> table(std::uint32_t type) const {
        const std::size_t at = offsets_.at(type);
        return {u32(at, false), at + 4};
    }

    std::vector<std::uint8_t> d_;
    std::map<std::uint32_t, std::size_t> offsets_;
};

}  // namespace

std::optional<Font8> readFont8(const std::string& path) {
    const auto ends = [&](const std::string& tail) {
        return path.size() >= tail.size() &&
               path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends(".psf.gz")) return readPsf8(path);
    if (!ends(".pcf.gz")) return std::nullopt;
    auto data = readGzip(path);
    if (!data) return std::nullopt;
    try {
        return PcfReader(std::move(*data)).read(fileName(path));
    } catch (const std::out_of_range&) {
        return std::nullopt;  // a table runs past the end of the file
    }
}

}  // namespace fonts
