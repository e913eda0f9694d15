// The folders of the XDG base directories that zarn2 keeps its files in.
#pragma once

#include <string>

namespace frontends {

// Whether the folder is made when it is missing (to write into), or only named (to read from).
enum class Make { IfMissing, No };

// $`variable`/zarn2 (an absolute path), else ~/`underHome`/zarn2. Empty, with `error` set, when
// there is no home to put it in or it cannot be made; `what` names the folder in the error
// ("saves").
std::string xdgFolder(const char* variable, const char* underHome, const std::string& what,
                      std::string& error, Make make = Make::IfMissing);

}  // namespace frontends
