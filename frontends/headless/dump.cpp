#include "frontends/headless/dump.h"

#include <fstream>

#include "frontends/common/screen_text.h"
#include "pc/machine.h"

namespace frontends {

namespace {

template <typename Bytes>
bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool writeDump(const pc::Machine& m, const std::string& dir, int read) {
    const std::string base = dir + "/" + fourDigits(read);
    return writeFile(base + ".a000", m.graphicsMemory) && writeFile(base + ".dac", m.dac.rgb) &&
           writeFile(base + ".b800", m.textMemory);
}

}  // namespace frontends
