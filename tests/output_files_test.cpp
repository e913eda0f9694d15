// The files zarn2 writes beside the game (--dump, --shots, the window's screenshots) on a disk
// that fills up, and in a folder where someone planted links.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "child_process.h"
#include "frontends/common/output_file.h"

namespace fs = std::filesystem;
using testing_support::runZarn2;

namespace {

class Folder {
  public:
    Folder() {
        static int count = 0;
        path = fs::temp_directory_path() /
               ("zarn2-out-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr const char* kKeys = "{Enter}{Enter}ab";  // four reads: the logo, the title, the prompt

}  // namespace

TEST(OutputFiles, AFullDiskIsToldOnceLeavesNoPartFileAndEndsWithDiskWriteError) {
    // A file limit of 4 KB stands in for a full disk: the first dump or picture does not fit.
    for (const char* option : {"--dump", "--shots"}) {
        for (bool ignoreTheSignal : {false, true}) {
            Folder out;
            const auto r =
                runZarn2({"--headless", "--keys", kKeys, option, out.path.string()}, [&] {
                    if (ignoreTheSignal) std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit small{4096, 4096};
                    setrlimit(RLIMIT_FSIZE, &small);
                });
            EXPECT_EQ(r.signal, 0) << option;
            EXPECT_EQ(r.status, 101) << option << ": " << r.out;
            const std::string line = "zarn2: cannot write " + out.path.string() + "/0001.";
            EXPECT_EQ(r.out.find(line), r.out.rfind(line)) << r.out;  // once
            EXPECT_NE(r.out.find(": File too large\n"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("Runtime error 101: disk write error"), std::string::npos);
            for (const auto& f : fs::directory_iterator(out.path))
                ADD_FAILURE() << option << " left " << f.path() << " (" << fs::file_size(f)
                              << " bytes)";
        }
    }
}

TEST(OutputFiles, ALinkPlantedInTheFolderIsReplacedNotFollowed) {
    Folder out, elsewhere;
    const fs::path precious = elsewhere.path / "precious";
    std::ofstream(precious) << "keep me";
    fs::create_symlink(precious, out.path / "0001.a000");
    fs::create_symlink(elsewhere.path / "planted.png", out.path / "0002.png");  // dangling
    const auto r = runZarn2(
        {"--headless", "--keys", kKeys, "--dump", out.path.string(), "--shots", out.path.string()});
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_EQ(contents(precious), "keep me");
    EXPECT_FALSE(fs::exists(elsewhere.path / "planted.png"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out.path / "0001.a000")));
    EXPECT_EQ(fs::file_size(out.path / "0001.a000"), 65536u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out.path / "0002.png")));
}

TEST(OutputFiles, ANumberedFileTakesTheFirstNameNothingIsAt) {
    // The window's screenshots: a name a link or a file is at is passed over, and left alone.
    Folder out, elsewhere;
    fs::create_symlink(elsewhere.path / "planted.png", out.path / "zarn2-0001.png");
    std::ofstream(out.path / "zarn2-0002.png") << "an earlier shot";
    const std::uint8_t picture[] = {1, 2, 3};
    const std::string prefix = (out.path / "zarn2-").string();
    EXPECT_EQ(frontends::createNumberedFile(prefix, ".png", picture), prefix + "0003.png");
    EXPECT_EQ(contents(out.path / "zarn2-0003.png"), "\x01\x02\x03");
    EXPECT_FALSE(fs::exists(elsewhere.path / "planted.png"));
    EXPECT_EQ(contents(out.path / "zarn2-0002.png"), "an earlier shot");
    // Written whole beside it first, then linked in: nothing of that is left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path), fs::directory_iterator()), 3);
    EXPECT_EQ(frontends::createNumberedFile("/proc/zarn2-no/x-", ".png", picture), "");
}

// Something that is not a file where an output goes (a device node made here, as /dev/null is;
// a pipe; a folder) is never replaced: --record refuses it before the game starts, and a file
// written there (a save's slot, a dump) fails with a line that says why.
TEST(OutputFiles, WhatIsNotAFileIsNeverReplaced) {
    Folder out;
    struct Planted {
        const char* what;
        fs::path path;
        fs::file_type type;
    };
    std::vector<Planted> planted = {{"a pipe", out.path / "pipe", fs::file_type::fifo},
                                    {"a folder", out.path / "folder", fs::file_type::directory}};
    ASSERT_EQ(mkfifo(planted[0].path.c_str(), 0600), 0);
    fs::create_directories(planted[1].path / "inside");
    // The null device's numbers, in a folder of the test's own (never the system's /dev).
    if (mknod((out.path / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        planted.push_back({"a device", out.path / "null", fs::file_type::character});
    const std::uint8_t bytes[] = {'x'};
    for (const Planted& p : planted) {
        EXPECT_EQ(frontends::replaceFile(p.path.string(), bytes), frontends::kNotAFile) << p.what;
        const auto r = runZarn2({"--plain", "--record", p.path.string()});
        EXPECT_EQ(r.status, 2) << p.what << ": " << r.out;
        EXPECT_NE(r.out.find("zarn2: cannot record to " + p.path.string() + ": it is not a file"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(fs::symlink_status(p.path).type(), p.type) << p.what;
    }
}
