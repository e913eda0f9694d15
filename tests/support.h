// A fresh emulated PC for unit tests, driven by the headless player's host.
#pragma once

#include <string>
#include <string_view>

#include "frontends/common/screen_text.h"
#include "frontends/headless/scripted_host.h"
#include "frontends/keylog/key_script.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "screen_rows.h"

namespace testing_support {

// A machine that is current while the rig lives, with `keys` (the --keys language) to type.
struct Rig {
    explicit Rig(std::string_view keys = "") : host(frontends::parseKeys(keys).keys), scope(m) {
        m.host = &host;
    }

    // Row `r` (from 1) of the screen as the transcript writes it.
    std::string row(int r) const { return testing_support::row(m, r); }
    std::uint8_t attr(int column, int row) const {
        return m.textAttribute((row - 1) * 80 + column - 1);
    }
    std::uint8_t ch(int column, int row) const { return m.textChar((row - 1) * 80 + column - 1); }

    pc::Machine m;
    frontends::ScriptedHost host;
    pc::MachineScope scope;
};

}  // namespace testing_support
