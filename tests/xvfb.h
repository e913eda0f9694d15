// A private X server (Xvfb) for driving the window in tests and benchmarks.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace testing_support {

// Where the pixels lie in the server's framebuffer file, an XWD image: its header's big-endian
// 32-bit fields, which the first kFramebufferHeaderBytes of the file hold.
inline constexpr std::size_t kFramebufferHeaderBytes = 100;
struct FramebufferLayout {
    long pixelsAt = 0;  // the first pixel's offset in the file: past the header and the colours
    long bytesPerLine = 0;
    int width = 0, height = 0;
};
inline FramebufferLayout framebufferLayout(const unsigned char* header) {
    auto field = [&](int i) {
        const unsigned char* b = header + 4 * i;
        return (long{b[0]} << 24) | (long{b[1]} << 16) | (long{b[2]} << 8) | b[3];
    };
    constexpr long kColourBytes = 12;  // each entry of the colour map after the header
    return {field(0) + field(19) * kColourBytes, field(12), static_cast<int>(field(4)),
            static_cast<int>(field(5))};
}

class Xvfb {
  public:
    // Starts a server with a screen of that size and depth on a display it finds free (it tells
    // which through a pipe, so parallel tests never race for one); running() says whether it came
    // up. With `framebufferFile` the screen's pixels can be read; `more` are further arguments.
    explicit Xvfb(const std::string& screen = "1280x1024x24", bool framebufferFile = false,
                  const std::vector<std::string>& more = {}) {
        if (!onPath("Xvfb")) return;
        // A black root: whatever is not black on the screen is a window's drawing.
        std::vector<std::string> args = {"Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-br"};
        args.insert(args.end(), more.begin(), more.end());
        if (framebufferFile) {
            static int servers = 0;
            fbdir_ = std::filesystem::temp_directory_path() /
                     ("zarn2-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(++servers));
            std::filesystem::create_directories(fbdir_);
            args.insert(args.end(), {"-fbdir", fbdir_.string()});
        }
        int told[2];
        if (pipe(told) != 0) return;
        fcntl(told[0], F_SETFD, FD_CLOEXEC);
        args.insert(args.end(), {"-displayfd", std::to_string(told[1])});
        const pid_t pid = spawn(args, {}, {}, "/dev/null");
        close(told[1]);
        std::string number;
        pollfd ready{told[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) == 1 && read(told[0], &c, 1) == 1 && c != '\n') number += c;
        close(told[0]);
        if (c == '\n' && !number.empty()) {
            pid_ = pid;
            display_ = ":" + number;
        } else {
            kill(pid, SIGTERM);
            waitFor(pid, std::chrono::seconds(5));
        }
    }
    ~Xvfb() {
        stop();
        if (!fbdir_.empty()) std::filesystem::remove_all(fbdir_);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }
    // The screen as an XWD image that the server keeps up to date (with `framebufferFile`).
    std::filesystem::path framebufferFile() const { return fbdir_ / "Xvfb_screen0"; }

    // Ends the server (and the window manager), as a crash or a logout would.
    void stop() {
        for (pid_t* p : {&windowManager_, &pid_}) {
            if (*p <= 0) continue;
            kill(*p, SIGTERM);
            waitFor(*p, std::chrono::seconds(5));
            *p = -1;
        }
    }

    // Runs an X client's shell command on this display, at most 20 s; its standard output.
    std::string client(const std::string& command) const {
        const std::string line = "DISPLAY=" + display_ + " timeout 20 " + command;
        return output(line);
    }

    // Starts openbox, for what only a window manager does (fullscreen); false without one.
    bool startWindowManager() {
        if (!onPath("openbox") || !onPath("xprop")) return false;
        windowManager_ =
            spawn({"sh", "-c", "exec openbox >/dev/null 2>&1"}, {"DISPLAY=" + display_});
        for (int i = 0; i < 100; ++i) {
            if (client("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The pixels of the screen's rectangle, read from the server's framebuffer file (an XWD
    // image of 32-bit pixels, least significant byte first) as 0x00RRGGBB; empty without one.
    std::vector<std::uint32_t> pixels(int x, int y, int w, int h) const {
        std::vector<std::uint32_t> out;
        std::FILE* f = std::fopen(framebufferFile().c_str(), "rb");
        if (!f) return out;
        unsigned char header[kFramebufferHeaderBytes];
        if (std::fread(header, 1, sizeof header, f) == sizeof header) {
            const FramebufferLayout at = framebufferLayout(header);
            std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4);
            for (int r = 0; r < h; ++r) {
                std::fseek(f, at.pixelsAt + (y + r) * at.bytesPerLine + x * 4L, SEEK_SET);
                if (std::fread(row.data(), 1, row.size(), f) != row.size()) break;
                for (int c = 0; c < w; ++c)
                    out.push_back(std::uint32_t{row[4 * c + 2]} << 16 |
                                  std::uint32_t{row[4 * c + 1]} << 8 | row[4 * c]);
            }
        }
        std::fclose(f);
        return out;
    }

  private:
    pid_t pid_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    std::filesystem::path fbdir_;
};

}  // namespace testing_support
