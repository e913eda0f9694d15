/*
 * Turns a log's text into a link and back again. On the way out linkOf checks the raw size,
 * deflates, encodes and checks the encoded size before it joins the pieces; on the way in
 * logOfLink takes those steps in reverse, under the same two limits. The two base64 forms share
 * one bit-packing routine and differ in alphabet and padding. No state is kept between calls, and
 * a step that fails is reported as text in the result's error field.
 */
#include "frontends/keylog/log_link.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "lang/catalogue.h"

namespace frontends::keylog {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kStandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Raw deflate (no zlib header or checksum): what the browser's CompressionStream("deflate-raw")
// makes and reads.
constexpr int kRawDeflate = -15;

// An empty result means failure: a finished deflate stream has at least a few bytes, even when
// `text` is empty, so the two cannot be confused.
std::string deflateRaw(std::string_view text) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room to end
    // the stream without a loop; the string is then cut to the bytes really made.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return done == Z_STREAM_END ? out : std::string();
}

// The inflated text, or an error once it would pass `limit` bytes or the stream is broken.
LinkedLog inflateRaw(std::string_view packed, std::size_t limit) {
    LinkedLog r;
    z_stream z{};
    if (inflateInit2(&z, kRawDeflate) != Z_OK) return {{}, "zlib's inflate cannot start"};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::array<char, 16384> chunk{};
    int state = Z_OK;
    // Z_OK means there is progress and more to come. Input that stops early cannot spin here: with
    // nothing left to read inflate returns Z_BUF_ERROR, which ends the loop and is reported below
    // as a broken log.
    while (state == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        state = inflate(&z, Z_NO_FLUSH);
        r.log.append(chunk.data(), chunk.size() - z.avail_out);
        // Tested after each chunk, so the text outgrows `limit` by at most one chunk (16384 bytes)
        // before it is dropped, however much the packed bytes would expand to.
        if (r.log.size() > limit) {
            inflateEnd(&z);
            return {{}, "the log inflates to over " + std::to_string(limit) + " bytes"};
        }
    }
    inflateEnd(&z);
    if (state != Z_STREAM_END) return {{}, "the log is cut short or not compressed"};
    // inflate stops at the stream's own end and leaves what follows unread; such a tail makes the
    // link invalid instead of being ignored.
    if (z.avail_in != 0) return {{}, "the log goes on past its compressed end"};
    return r;
}

// Eight bits go in and six come out at a time, the high ones first. The single byte 'A' (01000001)
// gives 010000 = 16, 'Q', and leaves 01 held; that is filled up to 010000, 'Q' again, so the
// result is "QQ", without padding.
std::string encode(std::string_view bytes, std::string_view alphabet) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += alphabet[(bits >> held) & 63];
        }
    }
    // Two or four bits remain when the length is no multiple of three; zeros fill them up on the
    // right.
    if (held > 0) out += alphabet[(bits << (6 - held)) & 63];
    return out;
}

std::string base64Url(std::string_view bytes) {
    return encode(bytes, kAlphabet);
}

// The bytes of unpadded URL-safe base64; false when `text` is not that.
bool fromBase64Url(std::string_view text, std::string& bytes) {
    // Older bits fall off the top of the unsigned word as it shifts; at most 12 are needed at
    // once. A character outside the alphabet, '=' included, stops the decoding, and `bytes` then
    // holds what was decoded before it.
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 255);
        }
    }
    // A length of 4n+1 characters is no whole byte.
    return text.size() % 4 != 1;
}

}  // namespace

std::string base64(std::string_view bytes) {
    std::string out = encode(bytes, kStandardAlphabet);
    // The outer % 4 turns a full group's 4 into 0: two characters get two '=', three get one, four
    // get none.
    return out.append((4 - out.size() % 4) % 4, '=');
}

std::string defaultSite() {
    return ZARN2_SITE_URL;
}

std::string badSite(std::string_view site) {
    if (!site.starts_with("http://") && !site.starts_with("https://"))
        return "--site takes an http:// or https:// address of the page";
    for (const char c : site) {
        // Covers non-ASCII whichever way char is signed: such a byte is either negative, so below
        // ' ', or above '~'.
        if (c <= ' ' || c > '~') return "--site takes an address without blanks, in ASCII";
        // linkOf appends a fragment of its own, and an address has room for one.
        if (c == '#') return "--site takes the page's address without a '#' part";
    }
    return {};
}

Link linkOf(std::string_view log, std::string_view site) {
    // The same limit bounds inflation in logOfLink, so a log accepted here is not refused for its
    // size when the link is read.
    if (log.size() > kMaxLinkLogBytes)
        return {
            {},
            "the log is too long for a link (over " + std::to_string(kMaxLinkLogBytes) + " bytes)"};
    const std::string packed = base64Url(deflateRaw(log));
    if (packed.empty() && !log.empty()) return {{}, "cannot compress the log"};
    // Counted in base64 characters: 65536 of them hold 49152 compressed bytes.
    if (packed.size() > kMaxLinkChars)
        return {{},
                "the log is too long for a link (over " + std::to_string(kMaxLinkChars) +
                    " characters compressed)"};
    return {std::string(site) + std::string(kLinkLog) + packed, {}};
}

std::string sharedLink(std::string_view log,
                       const std::function<bool(const std::string& link)>& copy) {
    const Link link = linkOf(log, defaultSite());
    if (!link.error.empty()) return lang::message("hru nelze sdilet") + ": " + link.error;
    // An empty `copy` must be tested before the call, since calling an empty std::function throws.
    // The link itself is in the message whether or not it was copied.
    const std::string said =
        copy && copy(link.text) ? lang::message("odkaz zkopirovan") : lang::message("odkaz na hru");
    return said + ": " + link.text;
}

LinkedLog logOfLink(std::string_view link) {
    if (const std::size_t at = link.find(kLinkLog); at != std::string_view::npos)
        link.remove_prefix(at + kLinkLog.size());
    // Cut at '&' after the front is removed, not before: the page's address may have a query with
    // an '&' of its own. The character is not in the base64 alphabet, so the cut cannot shorten a
    // log.
    link = link.substr(0, link.find('&'));
    // Checked before decoding, so an overlong link costs no memory for its bytes.
    if (link.size() > kMaxLinkChars)
        return {{}, "the link's log is over " + std::to_string(kMaxLinkChars) + " characters"};
    std::string packed;
    if (!fromBase64Url(link, packed)) return {{}, "the link's log is not URL-safe base64"};
    return inflateRaw(packed, kMaxLinkLogBytes);
}

}  // namespace frontends::keylog
