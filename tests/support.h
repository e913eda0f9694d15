// A fresh emulated PC for unit tests, driven by the headless player's host.
#pragma once

#include <string>
#include <string_view>

#include "frontends/common/screen_text.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/key_script.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace testing_support {

// A machine that is current while the rig lives, with `keys` (the --keys language) to type.
struct Rig {
    explicit Rig(std::string_view keys = "") : host(frontends::parseKeys(keys).keys), scope(m) {
        m.host = &host;
    }

    // Row `r` (from 1) of the screen as the transcript writes it.
    std::string row(int r) const {
        const std::string all = frontends::screenRows(m);
        std::size_t begin = 0;
        for (int i = 1; i < r; ++i) begin = all.find('\n', begin) + 1;
        return all.substr(begin, all.find('\n', begin) - begin);
    }
    std::uint8_t attr(int column, int row) const {
        return m.textAttribute((row - 1) * 80 + column - 1);
    }
    std::uint8_t ch(int column, int row) const { return m.textChar((row - 1) * 80 + column - 1); }

    pc::Machine m;
    frontends::HeadlessHost host;
    pc::MachineScope scope;
};

// Runs `body` as a program on the rig's machine; returns how it ended.
template <typename Body>
pc::Outcome runOn(Rig& rig, Body body) {
    static Body* current;
    current = &body;
    return pc::runProgram(rig.m, rig.host, [] { (*current)(); });
}

}  // namespace testing_support
