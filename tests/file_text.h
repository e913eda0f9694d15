// A file's whole text, for the tests that compare a committed file with what made it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// Empty when the file cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
