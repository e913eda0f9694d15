// --keys-file: read as the game comes to the keys, whatever the file is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "child_process.h"
#include "frontends/keylog/key_script.h"
#include "scene_keys.h"

namespace fs = std::filesystem;
using testing_support::runZarn2;

namespace {

// A script as a stream gets it when every read brings at most `chunk` bytes.
frontends::KeyScript readInPieces(const std::string& text, std::size_t chunk) {
    std::size_t at = 0;
    frontends::KeyStream stream([&](char* buffer, std::size_t size) {
        // The smallest of buffer room, piece size and text left. With pieces of 3, "ab{Enter}\n"
        // arrives as "ab{", "Ent", "er}" and the line end, so a key name is cut twice; after that
        // n is 0, which tells the stream the text is over.
        const std::size_t n = std::min({size, chunk, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return static_cast<long>(n);
    });
    frontends::KeyScript s;
    while (stream.more(s.keys)) {
    }
    s.error = stream.error();
    return s;
}

// Sizes are compared first so that the index is good for both lists; the error text counts too, so
// two scripts that fail differently are not the same.
bool sameKeys(const frontends::KeyScript& a, const frontends::KeyScript& b) {
    if (a.keys.size() != b.keys.size() || a.error != b.error) return false;
    for (std::size_t i = 0; i < a.keys.size(); ++i) {
        const auto &x = a.keys[i], &y = b.keys[i];
        if (x.bytes != y.bytes || x.ctrlBreak != y.ctrlBreak || x.waitMs != y.waitMs ||
            x.at != y.at)
            return false;
    }
    return true;
}

// Gives the highest resident memory so far, from Linux's VmHWM line; stol skips the blanks before
// the number and stops at the unit. Call it while the process lives, since without that line it
// returns -1.
long peakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

TEST(KeyStream, PiecesGiveWhatTheWholeTextGives) {
    struct Case {
        std::string file;   // the keys file
        std::string whole;  // the same keys as one text (the file's last line end is no key)
    };
    const std::string log = "{log 1 seed 5}\n{at 10}ab\n{at 10}{Enter}\n{at 25}c{{\n{end 30}";
    for (const Case& c : std::vector<Case>{
             {"ab{Enter}\n", "ab{Enter}"},
             {"ab\r\n", "ab"},
             {"a\nb\n", "a\nb"},
             {"a\n\n", "a\n"},
             {"x\r", "x\r"},
             {"{{{wait 250}{Down}{Break}{#7}\n", "{{{wait 250}{Down}{Break}{#7}"},
             {log + "\n", log},
             {"ab{Entr}x", "ab{Entr}x"},
             {"{log 1 seed 5}\n{at 10}a\n{at 5}b", "{log 1 seed 5}\n{at 10}a\n{at 5}b"},
             {"ab{" + std::string(100, 'x'), "ab{" + std::string(100, 'x')},
         }) {
        const frontends::KeyScript whole = frontends::parseKeys(c.whole);
        // Pieces of 1 cut through every name and line end; 4096 is longer than any text here and
        // brings it all at once.
        for (std::size_t chunk : {1, 2, 3, 4096}) {
            const frontends::KeyScript pieces = readInPieces(c.file, chunk);
            EXPECT_TRUE(sameKeys(pieces, whole))
                << c.file << " by " << chunk << ": " << pieces.keys.size() << " keys, '"
                << pieces.error << "'; whole: " << whole.keys.size() << " keys, '" << whole.error
                << "'";
        }
    }
}

TEST(KeysFile, AFileThatCannotBeReadIsABadCommandLine) {
    const fs::path dir = fs::temp_directory_path() / ("zarn2-keys-dir-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Linux lets both be opened, but reading fails: one is a directory, the other is process
    // memory whose address 0 is not mapped. So the error has to be caught at the read, not at the
    // open.
    for (const std::string& file : {dir.string(), std::string("/proc/self/mem")}) {
        const auto r = runZarn2({"--headless", "--keys-file", file});
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_NE(r.out.find("zarn2: cannot read the keys file " + file + ": "), std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("out of keys"), std::string::npos) << r.out;
    }
    fs::remove_all(dir);
}

TEST(KeysFile, AMalformedKeyAnywhereInTheFileStopsTheGameBeforeItStarts) {
    const fs::path file = fs::temp_directory_path() / ("zarn2-keys-" + std::to_string(getpid()));
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the child starts. The bad key stands behind 200,000 good ones.
    std::ofstream(file) << scene_keys::intro << std::string(200'000, 'x') << "{Bogus}";
    const auto r = runZarn2({"--headless", "--keys-file", file.string(), "--transcript", "-"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("unknown key {Bogus}"), std::string::npos) << r.out.substr(0, 200);
    EXPECT_EQ(r.out.find("--- read"), std::string::npos);
    fs::remove(file);
}

TEST(KeysFile, EndlessKeysCostNoMoreMemoryAsTheyAreTyped) {
    // The keys of /dev/zero never end: they were once all read first, at 0.8 GB a second.
    testing_support::Child zarn2({"--headless", "--keys-file", "/dev/zero"});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Read before finish, which gives the child no more time: once it is gone there is no figure
    // to read.
    const long peak = peakMemoryKb(zarn2.pid());
    const auto r = zarn2.finish(std::chrono::milliseconds(0));
    EXPECT_TRUE(r.hung) << r.out;  // still playing its keys
    // A failed reading is -1 and would slip under the limit below.
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 100'000) << "kB";
}
