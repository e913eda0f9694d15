// A game as a link to the page: the key log compressed in the address, read back within limits,
// and zarn2 --link, which prints it for a save on disk.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "frontends/keylog/log_link.h"
#include "tests/scratch_folder.h"

using frontends::keylog::kMaxLinkChars;
using frontends::keylog::kMaxLinkLogBytes;
using frontends::keylog::linkOf;
using frontends::keylog::logOfLink;
using testing_support::zarn2;

namespace {

// A save that loads: closed by {end}, with no check of its screen to prove.
constexpr const char* kSave = "{log 1 seed 7 lang cs}\n{at 41024000}{Enter}\n{end 100000000}\n";

// `text` as raw deflate, as a link carries it but without its limits.
std::string rawDeflate(const std::string& text) {
    // Zeroed so that zlib finds null allocator fields and uses its own allocator; deflateInit2
    // reads them.
    z_stream z{};
    // The negative window bits ask for raw deflate, without zlib's header and checksum, over a 32
    // KB window. Level, memory level and strategy shape the output bytes, and a test below
    // compares these with linkOf's exactly, so a change of settings on one side alone breaks it.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the init because it depends on the settings; with that much
    // room a single Z_FINISH call can write the whole stream.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer from the bound down to the bytes really written, or trailing zeros would be
    // encoded as part of the link.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// `bytes` in unpadded URL-safe base64, written out the long way.
std::string base64Url(const std::string& bytes) {
    static const std::string abc =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = 0;
        // Packs three bytes into 24 bits, with zeros for those past the end. The cast to unsigned
        // char keeps a byte of 0x80 or more from being sign-extended over the bits already
        // gathered.
        for (std::size_t j = 0; j < 3; ++j)
            v = v << 8 | (i + j < bytes.size() ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        // One byte left gives 4 / 3 + 1 = 2 characters, two give 8 / 3 + 1 = 3, and three or more
        // are capped at 4. So "x", 0x78, becomes "eA" with no padding.
        const std::size_t chars = std::min<std::size_t>(4, (bytes.size() - i) * 4 / 3 + 1);
        for (std::size_t j = 0; j < chars; ++j) out += abc[(v >> (18 - 6 * j)) & 63];
    }
    return out;
}

}  // namespace

TEST(Link, CarriesTheLogByteForByteInUrlSafeCharacters) {
    std::string everyByte;
    // Includes the zero byte, so a log handled as a C string anywhere on the way would come back
    // cut.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    std::string longLog = "{log 1 seed 7 lang cs}\n";
    // Grows to a sixteenth of the log limit, 65536 bytes, with a different number in each entry so
    // that it does not shrink to almost nothing.
    for (int i = 0; longLog.size() < kMaxLinkLogBytes / 16; ++i)
        longLog += "{at " + std::to_string(i * 977) + "}om-\n";
    for (const std::string& log : {std::string(kSave), everyByte, longLog, std::string("x")}) {
        const auto link = linkOf(log, "https://example.org/zarn2/?lang=en");
        ASSERT_EQ(link.error, "");
        ASSERT_TRUE(link.text.starts_with("https://example.org/zarn2/?lang=en#log="));
        const std::string packed = link.text.substr(link.text.find("#log=") + 5);
        EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                           "0123456789-_"),
                  std::string::npos);
        EXPECT_EQ(packed, base64Url(rawDeflate(log))) << "what the page's streams read back";
        // The reader has to stop at the &, which is outside the link's alphabet, and ignore what
        // follows it.
        const auto back = logOfLink(link.text + "&watch");
        EXPECT_EQ(back.error, "");
        EXPECT_EQ(back.log, log);
    }
}

// The menu's Share: the link is said as copied only where the front-end's clipboard took it, and
// a log that makes no link is never handed to the clipboard.
TEST(Link, ShareSaysCopiedOnlyWhereTheClipboardTookTheLink) {
    const std::string save = kSave, link = linkOf(save, frontends::keylog::defaultSite()).text;
    // One byte over the limit. A run of one letter would compress to very little, so the refusal
    // must come from the log's own length.
    const std::string tooLong(kMaxLinkLogBytes + 1, 'x');
    const struct {
        const std::string& log;
        std::optional<bool> clipboard;  // none: the front-end has no clipboard
        std::string said;
    } cases[] = {
        {save, true, "odkaz zkopirovan: " + link},
        {save, false, "odkaz na hru: " + link},
        {save, std::nullopt, "odkaz na hru: " + link},
        {tooLong, true, "hru nelze sdilet: the log is too long for a link (over 1048576 bytes)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> copied;
        std::function<bool(const std::string&)> clipboard;
        if (c.clipboard)
            clipboard = [&](const std::string& l) {
                // Recorded before answering, so a clipboard that refuses still counts as having
                // been handed the link.
                copied.push_back(l);
                return *c.clipboard;
            };
        const std::string said = frontends::keylog::sharedLink(c.log, clipboard);
        EXPECT_EQ(said, c.said);
        const bool made = c.log.size() <= kMaxLinkLogBytes;
        EXPECT_EQ(copied, (c.clipboard && made ? std::vector{link} : std::vector<std::string>{}));
    }
}

TEST(Link, AHostileLinkIsRefusedInALineAndCarriesNothing) {
    const std::string save = base64Url(rawDeflate(kSave));
    // The over-long case is 65537 characters, one more than a multiple of 4, so it is bad base64
    // as well; the expected message requires the length to be checked first. The bomb is 16 MiB of
    // one character, which packs into few enough characters to pass that check and must be stopped
    // while inflating. The cut to no whole byte leaves one character over, only 6 bits.
    const struct {
        const char* what;
        std::string packed;
        const char* says;
    } cases[] = {
        {"cut", save.substr(0, save.size() - 6), "cut short"},
        {"cut to no whole byte", save.substr(0, 4 * (save.size() / 4) - 3), "base64"},
        {"over-long", std::string(kMaxLinkChars + 1, 'A'), "over 65536 characters"},
        {"a decompression bomb", base64Url(rawDeflate(std::string(16u << 20, '{'))),
         "inflates to over 1048576 bytes"},
        {"not compressed", base64Url(kSave), "not compressed"},
        {"more after its end", save + base64Url(rawDeflate(kSave)), "past its compressed end"},
        {"script in it", "<script>alert(1)</script>", "not URL-safe base64"},
        {"padded", save + "==", "not URL-safe base64"},
    };
    for (const auto& c : cases) {
        const auto r = logOfLink("http://127.0.0.1:8000/#log=" + c.packed);
        EXPECT_EQ(r.log, "") << c.what;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(LinkCli, PrintsTheLinkOfASaveThatRoundTrips) {
    const testing_support::ScratchFolder dir;
    const std::string save = dir / "save.zlog";
    // The temporary stream closes at the end of this statement, so the save is on disk before
    // zarn2 runs.
    std::ofstream(save) << kSave;
    const auto r = zarn2("--link " + save + " --site https://example.org/z/");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(r.out.starts_with("https://example.org/z/#log=")) << r.out;
    ASSERT_TRUE(r.out.ends_with("\n"));
    EXPECT_EQ(logOfLink(r.out.substr(0, r.out.size() - 1)).log, kSave);
    // The default site, the one --help names.
    const auto plain = zarn2("--link " + save);
    EXPECT_TRUE(plain.out.starts_with(frontends::keylog::defaultSite() + "#log=")) << plain.out;
    EXPECT_NE(zarn2("--help").out.find(frontends::keylog::defaultSite()), std::string::npos);
}

TEST(LinkCli, RefusesWhatMakesNoLinkInOneLine) {
    const testing_support::ScratchFolder dir;
    std::ofstream(dir / "notes.txt") << "shopping: bread\n";
    // Lacks the {end} that closes kSave, which is what makes it count as cut short.
    std::ofstream(dir / "cut.zlog") << "{log 1 seed 7 lang cs}\n{at 41024000}{Enter}\n";
    // The two bad sites are paired with the cut save, so their messages appear only if the site is
    // checked before the save.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--link " + dir / "notes.txt", "not a zarn2 key log"},
        {"--link " + dir / "cut.zlog", "cut short"},
        {"--link " + dir / "missing.zlog", "No such file"},
        {"--link " + dir / "cut.zlog --site ftp://x/", "http:// or https://"},
        {"--link " + dir / "cut.zlog --site 'https://x/#log=y'", "without a '#'"},
        {"--site https://x/", "goes with --link"},
    };
    for (const auto& c : cases) {
        const auto r = zarn2(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.starts_with("zarn2: ")) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
        // The first newline must be the last character, which proves that the output is a single
        // line.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    }
}

TEST(LinkCli, ResumeTakesALinkAsItTakesAFile) {
    const testing_support::ScratchFolder dir;
    // Both folders are moved into the scratch folder, so the run neither reads nor writes the
    // saves and settings of whoever runs the tests.
    const std::string env = "XDG_DATA_HOME=" + dir / "data" + " XDG_CONFIG_HOME=" + dir / "config";
    const std::string link = linkOf(kSave, "http://127.0.0.1:8000/").text;
    // Plain mode with no input: the game resumed, then the end of input.
    const auto good = zarn2("--plain --resume '" + link + "'", env);
    EXPECT_EQ(good.status, 4) << good.out;
    // Three characters fewer lose 18 bits of the stream's end, and the link must be refused with
    // status 2 instead of starting a game.
    const auto bad = zarn2("--plain --resume '" + link.substr(0, link.size() - 3) + "'", env);
    EXPECT_EQ(bad.status, 2) << bad.out;
    EXPECT_TRUE(bad.out.starts_with("zarn2: the link: ")) << bad.out;
}
