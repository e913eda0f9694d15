// --keys-file: read as the game comes to the keys, whatever the file is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "child_process.h"
#include "frontends/headless/key_script.h"
#include "scene_keys.h"

namespace fs = std::filesystem;
using testing_support::runZarn2;

namespace {

// The keys of `text` as a reader gets them when every read brings `chunk` bytes.
std::string readInPieces(const std::string& text, std::size_t chunk, std::string* error) {
    std::size_t at = 0;
    frontends::KeyReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min({size, chunk, text.size() - at});
            text.copy(buffer, n, at);
            at += n;
            return static_cast<long>(n);
        },
        true);
    std::vector<frontends::ScriptKey> keys;
    while (auto k = reader.next()) keys.push_back(*k);
    *error = reader.error();
    return frontends::formatKeys(keys);
}

long peakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

TEST(KeyReader, KeysSplitAcrossReadsAndTheFinalLineEnd) {
    struct Case {
        const char* text;
        const char* keys;
    };
    for (const Case c : {Case{"ab{Enter}\n", "ab{Enter}"}, Case{"ab\r\n", "ab"},
                         Case{"a\nb\n", "a\nb"}, Case{"a\n\n", "a\n"}, Case{"x\r", "x{Enter}"},
                         Case{"{{{wait 250}{Down}\n", "{{{wait 250}{Down}"}}) {
        for (std::size_t chunk : {1, 2, 3, 4096}) {
            std::string error;
            EXPECT_EQ(readInPieces(c.text, chunk, &error), c.keys) << c.text << " by " << chunk;
            EXPECT_EQ(error, "");
        }
    }
    std::string error;
    readInPieces("ab{Entr}", 1, &error);
    EXPECT_EQ(error, "unknown key {Entr}");
    readInPieces("ab{" + std::string(100, 'x') + "}", 7, &error);
    EXPECT_EQ(error, "unterminated '{' at position 3");
}

TEST(KeysFile, AFileThatCannotBeReadIsABadCommandLine) {
    const fs::path dir = fs::temp_directory_path() / ("zarn2-keys-dir-" + std::to_string(getpid()));
    fs::create_directories(dir);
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
    const long peak = peakMemoryKb(zarn2.pid());
    const auto r = zarn2.finish(std::chrono::milliseconds(0));
    EXPECT_TRUE(r.hung) << r.out;  // still playing its keys
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 100'000) << "kB";
}
