/*
 * Saves the machine's graphics memory, palette and text memory as three raw files that share one
 * number.
 */
#include "frontends/headless/dump.h"

#include <cstdint>
#include <span>
#include <utility>

#include "frontends/common/screen_text.h"
#include "pc/machine.h"

namespace frontends {

FileFailure writeDump(const pc::Machine& m, const std::string& dir, int read) {
    const std::string base = dir + "/" + fourDigits(read);
    // Files are written in this order: a failure on .dac leaves the new .a000 in place and .b800
    // unwritten.
    const std::pair<std::string, std::span<const std::uint8_t>> files[] = {
        {base + ".a000", m.graphicsMemory},
        {base + ".dac", m.dac.rgb},
        {base + ".b800", m.textMemory}};
    for (const auto& [path, bytes] : files)
        if (const int error = replaceFile(path, bytes); error != 0) return {path, error};
    return {};
}

}  // namespace frontends
