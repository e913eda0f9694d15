#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "frontends/frontends.h"
#include "frontends/headless/dump.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/key_script.h"
#include "frontends/headless/play.h"
#include "game/zarn2.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "render/picture.h"
#include "render/png.h"

namespace frontends {

namespace {

constexpr int kBadCommandLine = 2;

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

    pc::Machine m;
    if (o.seed) m.fixRandomizeSeed(*o.seed);
    HeadlessHost host(std::move(script.keys));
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
                                                       dir + "/" + readNumber(read) + ".png");
            if (!error.empty()) std::cerr << "zarn2: cannot write a screenshot: " << error << "\n";
        });
    }
    const pc::Outcome outcome = pc::runProgram(m, host, zarn::zarn2);
    int status = exitStatus(outcome);
    host.finish(m, status);
    std::string report = outcome.report;
    if (m.ioError != 0 && outcome.status != m.ioError) {
        // The transcript's last block could not be written either.
        status = m.ioError;
        report = pc::runErrorReport(status);
    }
    if (transcript && transcript != stdout) std::fclose(transcript);
    if (!report.empty()) std::cerr << report << "\n";
    return status;
}

}  // namespace frontends
