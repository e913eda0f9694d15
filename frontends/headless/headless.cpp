#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "frontends/common/exit_status.h"
#include "frontends/common/screen_text.h"
#include "frontends/frontends.h"
#include "frontends/headless/dump.h"
#include "frontends/headless/headless_stage.h"
#include "frontends/headless/key_script.h"
#include "pc/machine.h"
#include "render/picture.h"
#include "render/png.h"

namespace frontends {

namespace {

bool readKeysFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    // A file ends with a line end that nobody means as a key.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return true;
}

bool makeDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir, ec);
}

}  // namespace

int runHeadless(const Options& o) {
    std::string text = o.keys.value_or("");
    if (o.keysFile && !readKeysFile(*o.keysFile, text)) {
        std::cerr << "zarn2: cannot read the keys file " << *o.keysFile << ": "
                  << std::strerror(errno) << "\n";
        return kBadCommandLine;
    }
    KeyScript script = parseKeys(text);
    if (!script.error.empty()) {
        std::cerr << "zarn2: bad keys: " << script.error << "\n";
        return kBadCommandLine;
    }
    for (const auto* dir : {&o.dumpDir, &o.shotsDir}) {
        if (*dir && !makeDir(**dir)) {
            std::cerr << "zarn2: cannot make the folder " << **dir << "\n";
            return kBadCommandLine;
        }
    }
    std::FILE* transcript = nullptr;
    if (o.transcript) {
        transcript = *o.transcript == "-" ? stdout : std::fopen(o.transcript->c_str(), "wb");
        if (!transcript) {
            std::cerr << "zarn2: cannot write the transcript " << *o.transcript << ": "
                      << std::strerror(errno) << "\n";
            return kBadCommandLine;
        }
    }

    HeadlessStage stage(std::move(script.keys));
    HeadlessHost& host = stage.player();
    host.setTranscript(transcript);
    if (o.dumpDir) {
        host.addReadObserver([dir = *o.dumpDir](const pc::Machine& mm, int read) {
            if (!writeDump(mm, dir, read))
                std::cerr << "zarn2: cannot write the dump of read " << read << "\n";
        });
    }
    if (o.shotsDir) {
        host.addReadObserver([dir = *o.shotsDir](const pc::Machine& mm, int read) {
            const std::string error = render::writePng(render::renderScreenshot(mm),
                                                       dir + "/" + fourDigits(read) + ".png");
            if (!error.empty()) std::cerr << "zarn2: cannot write a screenshot: " << error << "\n";
        });
    }
    const int status = runGame(o, stage);
    if (transcript && transcript != stdout) std::fclose(transcript);
    return status;
}

}  // namespace frontends
