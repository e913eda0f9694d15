#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "frontends/common/exit_status.h"
#include "frontends/common/screen_text.h"
#include "frontends/front_ends.h"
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

// The headless player with what it writes: the transcript file is closed once the game ended.
class HeadlessFiles : public HeadlessStage {
  public:
    HeadlessFiles(std::vector<ScriptKey> keys, std::FILE* transcript)
        : HeadlessStage(std::move(keys)), transcript_(transcript) {
        player().setTranscript(transcript);
    }
    ~HeadlessFiles() override {
        if (transcript_ && transcript_ != stdout) std::fclose(transcript_);
    }
    HeadlessFiles(const HeadlessFiles&) = delete;
    HeadlessFiles& operator=(const HeadlessFiles&) = delete;

  private:
    std::FILE* transcript_;
};

}  // namespace

Opened openHeadless(const Options& o) {
    auto bad = [](std::string why) { return Opened::cannot(std::move(why), kBadCommandLine); };
    if (!o.keys && !o.keysFile) return bad("--headless needs --keys KEYS or --keys-file FILE");
    std::string text = o.keys.value_or("");
    if (o.keysFile && !readKeysFile(*o.keysFile, text))
        return bad("cannot read the keys file " + *o.keysFile + ": " + std::strerror(errno));
    KeyScript script = parseKeys(text);
    if (!script.error.empty()) return bad("bad keys: " + script.error);
    for (const auto* dir : {&o.dumpDir, &o.shotsDir}) {
        if (*dir && !makeDir(**dir)) return bad("cannot make the folder " + **dir);
    }
    std::FILE* transcript = nullptr;
    if (o.transcript) {
        transcript = *o.transcript == "-" ? stdout : std::fopen(o.transcript->c_str(), "wb");
        if (!transcript)
            return bad("cannot write the transcript " + *o.transcript + ": " +
                       std::strerror(errno));
    }
    auto stage = std::make_unique<HeadlessFiles>(std::move(script.keys), transcript);
    HeadlessHost& host = stage->player();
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
    return {std::move(stage), {}, kGameEnded};
}

}  // namespace frontends
