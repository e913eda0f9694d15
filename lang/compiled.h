// The catalogues compiled into the program: each one the bytes of a GNU gettext MO file, made
// from po/CODE.po by msgfmt at build time.
#pragma once

#include <cstddef>
#include <string_view>

namespace lang::compiled {

struct Catalogue {
    std::string_view code;
    const unsigned char* mo;
    std::size_t size;
};

extern const Catalogue kCatalogues[];
extern const std::size_t kCatalogueCount;

}  // namespace lang::compiled
