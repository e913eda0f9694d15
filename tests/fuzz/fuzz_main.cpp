// zarn2_fuzz: random games until the count is reached; prints the figures and every failed game
// as a command that plays it again. Exit status 1 when a game failed.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_run.h"

int main(int argc, char** argv) {
    long games = 10000, maxKeys = 3000;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--games")
            games = value;
        else if (name == "--seed")
            seed = static_cast<std::uint64_t>(value);
        else if (name == "--max-keys")
            maxKeys = value;
        else
            argc = 0;
    }
    if (argc % 2 != 1 || games <= 0 || maxKeys <= 0) {
        std::cerr << "usage: zarn2_fuzz [--games N] [--seed S] [--max-keys K]\n";
        return 2;
    }
    fuzz::reportKeysOnCrash();
    const fuzz::RunSummary s =
        fuzz::fuzzGames(seed, static_cast<int>(games), static_cast<int>(maxKeys));
    for (const std::string& f : s.failures) std::cout << f;
    std::cout << fuzz::describe(s);
    return s.failures.empty() ? 0 : 1;
}
