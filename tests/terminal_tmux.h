// The real front-ends in a real terminal: a tmux server of the test's own, with one pane that
// runs zarn2 and records, in a folder, the terminal's settings before and after and the status.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"

namespace tmux_test {

using testing_support::output;

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A pane that runs an interactive shell, with job control, instead of zarn2 itself.
struct InteractiveShell {};

class Pane {
  public:
    explicit Pane(InteractiveShell) {
        makeDir();
        // Its history stays in the pane's folder, not in the user's.
        tmux("-f /dev/null new-session -d -x 80 -y 25 " +
             quoted("env PS1='$ ' HISTFILE=" + (dir_ / "history").string() +
                    " COLORTERM=truecolor LANG=C.UTF-8 bash --norc --noprofile -i"));
    }
    // Runs `zarn2 ARGS` in a pane of `columns` x `rows` with the environment `env` (VAR=value...).
    Pane(const std::string& args, int columns = 80, int rows = 25,
         const std::string& env = "COLORTERM=truecolor LANG=C.UTF-8") {
        makeDir();
        const std::string d = dir_.string();
        const std::string script = "stty -g > " + d + "/before; echo BEFORE-THE-GAME; env " + env +
                                   " sh -c 'echo $$ > " + d + "/pid; exec " + ZARN2_BINARY + " " +
                                   args + "'; echo $? > " + d + "/status.new; stty -g > " + d +
                                   "/after; mv " + d + "/status.new " + d +
                                   "/status; exec sleep 600";
        tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " " + quoted(script));
    }
    ~Pane() {
        tmux("kill-server");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string tmux(const std::string& args) const {
        return output("tmux -S " + socket_.string() + " " + args + " 2>&1");
    }
    // The pane as text; with `escapes`, with its colours as SGR sequences.
    std::string screen(bool escapes = false) const {
        return tmux(std::string("capture-pane -p") + (escapes ? " -e" : ""));
    }
    std::string format(const std::string& f) const { return tmux("display -p " + quoted(f)); }
    // tmux key names ("Enter", "C-c") or, with `literal`, text typed as it stands.
    void keys(const std::string& k, bool literal = false) const {
        tmux(std::string("send-keys ") + (literal ? "-l " : "") + quoted(k));
    }
    void resize(int columns, int rows) const {
        tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }
    void signal(int s) const {
        const pid_t pid = std::stoi(readFile(dir_ / "pid"));
        kill(pid, s);
    }

    bool ended() const { return std::filesystem::exists(dir_ / "status"); }
    int status() const { return std::stoi(readFile(dir_ / "status")); }
    bool terminalRestored() const {
        return readFile(dir_ / "before") == readFile(dir_ / "after") &&
               readFile(dir_ / "before") != "";
    }

    // Waits, with a limit generous enough for a loaded machine, until `done` holds.
    static bool eventually(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }
    bool shows(const std::string& text) const {
        return eventually([&] { return screen().find(text) != std::string::npos; });
    }
    bool endsWithin() const {
        return eventually([&] { return ended(); });
    }

  private:
    void makeDir() {
        static int count = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("zarn2-tmux-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(dir_);
        socket_ = dir_ / "socket";
    }

    std::filesystem::path dir_;
    std::filesystem::path socket_;
};

}  // namespace tmux_test
