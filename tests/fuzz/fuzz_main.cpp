// zarn2_fuzz: random games until the count is reached; prints the figures and every failed game
// as a command that plays it again. Exit status 1 when a game failed, 2 for a bad command line.
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_run.h"

namespace {

struct Settings {
    long games = 10000;
    long maxKeys = 3000;
    long seed = 1;
    long level = 0;
};

bool parse(int argc, char** argv, Settings& s) {
    if (argc % 2 != 1) return false;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        long* value = name == "--games"      ? &s.games
                      : name == "--max-keys" ? &s.maxKeys
                      : name == "--seed"     ? &s.seed
                      : name == "--level"    ? &s.level
                                             : nullptr;
        std::size_t used = 0;
        try {
            if (value) *value = std::stol(argv[i + 1], &used);
        } catch (const std::exception&) {
            return false;
        }
        if (!value || argv[i + 1][used] != '\0' || *value < 0) return false;
    }
    return s.games > 0 && s.maxKeys > 0 && s.level <= 3;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::cerr << "usage: zarn2_fuzz [--games N] [--max-keys K] [--seed S] [--level 1|2|3]\n";
        return 2;
    }
    fuzz::reportKeysOnCrash();
    const fuzz::RunSummary run =
        fuzz::fuzzGames(static_cast<std::uint64_t>(s.seed), static_cast<int>(s.games),
                        static_cast<int>(s.maxKeys), static_cast<int>(s.level));
    for (const std::string& f : run.failures) std::cout << f;
    std::cout << fuzz::describe(run);
    return run.failures.empty() ? 0 : 1;
}
