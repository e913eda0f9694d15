// FNV-1a, 64 bits: a quick check of bytes (a screen, a state) that is the same on every machine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace frontends {

class Fnv {
  public:
    void add(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ULL;
    }
    void add(std::uint8_t b) { add(std::span<const std::uint8_t>(&b, 1)); }
    void add(std::string_view text) {
        for (const char c : text) add(static_cast<std::uint8_t>(c));
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace frontends
