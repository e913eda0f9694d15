#include "lang/catalogue.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "lang/compiled.h"

namespace lang {

namespace {

// An MO file as msgfmt writes it: a header, then a table of the msgids sorted by their bytes and
// a table of the msgstrs in the same order, each entry a length and an offset.
class MoFile {
  public:
    explicit MoFile(std::span<const unsigned char> bytes) : bytes_(bytes) {
        if (word(0) != kMagic) bytes_ = {};  // msgfmt writes the host's order: ours
    }

    // The msgstr of msgid, or nothing.
    std::optional<std::string_view> find(std::string_view msgid) const {
        if (bytes_.empty()) return std::nullopt;
        std::uint32_t low = 0, high = word(8);
        while (low < high) {
            const std::uint32_t mid = low + (high - low) / 2;
            const int order = msgid.compare(string(word(12), mid));
            if (order == 0) return string(word(16), mid);
            if (order < 0)
                high = mid;
            else
                low = mid + 1;
        }
        return std::nullopt;
    }

  private:
    static constexpr std::uint32_t kMagic = 0x950412de;

    std::uint32_t word(std::size_t at) const {
        std::uint32_t w = 0;
        std::memcpy(&w, bytes_.data() + at, sizeof w);
        return w;
    }

    std::string_view string(std::uint32_t table, std::uint32_t index) const {
        const std::uint32_t length = word(table + 8 * index);
        const std::uint32_t offset = word(table + 8 * index + 4);
        return {reinterpret_cast<const char*>(bytes_.data() + offset), length};
    }

    std::span<const unsigned char> bytes_;
};

std::string_view chosenCode = kCzech;
const compiled::Catalogue* chosenCatalogue = nullptr;
std::function<void(std::string_view)> missingObserver;

// The compiled catalogue of `code`, or null (Czech has none).
const compiled::Catalogue* catalogueOf(std::string_view code) {
    for (std::size_t i = 0; i < compiled::kCatalogueCount; ++i)
        if (compiled::kCatalogues[i].code == code) return &compiled::kCatalogues[i];
    return nullptr;
}

}  // namespace

bool choose(std::string_view code) {
    if (code == kCzech) {
        chosenCode = kCzech, chosenCatalogue = nullptr;
        return true;
    }
    const compiled::Catalogue* catalogue = catalogueOf(code);
    if (!catalogue) return false;
    chosenCode = catalogue->code, chosenCatalogue = catalogue;
    return true;
}

std::string_view chosen() {
    return chosenCode;
}

std::vector<std::string_view> translations() {
    std::vector<std::string_view> all;
    for (std::size_t i = 0; i < compiled::kCatalogueCount; ++i)
        all.push_back(compiled::kCatalogues[i].code);
    return all;
}

std::vector<std::string_view> codes() {
    std::vector<std::string_view> all = translations();
    all.insert(all.begin(), kCzech);
    return all;
}

namespace {

std::optional<std::string_view> lookUp(const compiled::Catalogue& c, std::string_view czech) {
    return MoFile({c.mo, c.size}).find(czech);
}

}  // namespace

std::string_view line(std::string_view czech) {
    // The empty msgid is the catalogue's header, not a line.
    if (chosenCatalogue == nullptr || czech.empty()) return czech;
    if (const auto found = lookUp(*chosenCatalogue, czech)) return *found;
    if (missingObserver) missingObserver(czech);
    return czech;
}

std::string_view lineIn(std::string_view code, std::string_view czech) {
    // The empty msgid is the catalogue's header, not a line.
    const compiled::Catalogue* catalogue = czech.empty() ? nullptr : catalogueOf(code);
    return catalogue ? lookUp(*catalogue, czech).value_or(czech) : czech;
}

std::string message(std::string_view czech, std::initializer_list<std::string_view> values) {
    const std::string_view said = line(czech);
    std::string out;
    std::size_t from = 0;
    for (const std::string_view value : values) {
        const std::size_t at = said.find("%s", from);
        if (at == std::string_view::npos) break;
        out.append(said, from, at - from).append(value);
        from = at + 2;
    }
    return out.append(said.substr(from));
}

void onMissing(std::function<void(std::string_view)> observer) {
    missingObserver = std::move(observer);
}

}  // namespace lang
