/*
 * Compares the text of a game run with its stored golden and, where they differ, says in words
 * where they first part. matchesFaithful leads: with golden updating on it writes the text as the
 * new golden and compares nothing; otherwise it compares byte for byte. On a mismatch
 * firstDifference finds the first unequal line and words it by the kind of file, and writeInBuild
 * keeps the run's text in the build tree, leaving the golden untouched.
 */
#include "faithful_golden.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "frontends/common/output_file.h"
#include "golden.h"

namespace faithful {

namespace fs = std::filesystem;

namespace {

// Line ends are dropped, so "a" with and without a final newline both give one line;
// firstDifference has a case for texts that differ only there.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Returns "" on success, else the path and the error's text. A failure to make the folder is not
// reported by itself: the result of replaceFile decides.
std::string write(const fs::path& path, const std::string& text) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    const int error = frontends::replaceFile(
        path.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return error == 0 ? "" : path.string() + ": " + std::strerror(error);
}

// What a record line's fields are called in a failure.
std::string fieldName(const std::string& key) {
    static const std::map<std::string, std::string> names = {
        {"t", "emulated time (ns)"}, {"mode", "video mode"},     {"text", "text memory"},
        {"gfx", "graphics memory"},  {"dac", "palette"},         {"cursor", "cursor"},
        {"rand", "random seed"},     {"reads", "reads' record"}, {"transcript", "transcript"},
        {"keys", "keys typed"},      {"count", "key reads"}};
    // A key with no entry is shown as it stands.
    const auto n = names.find(key);
    return n == names.end() ? key : n->second;
}

// A record line: the words before the first name=value say what it is ("read 12"); the fields
// after them.
struct Fields {
    std::string what;
    std::map<std::string, std::string> values;
};

// "read 12 t=5" gives what = "read 12" and t = "5". The split is at the first '=', so a value may
// hold another one but no blanks; of a repeated key the last value stays.
Fields fieldsOf(const std::string& line) {
    Fields f;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        const std::size_t eq = w.find('=');
        if (eq == std::string::npos)
            f.what += (f.what.empty() ? "" : " ") + w;
        else
            f.values[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return f;
}

// Goes through the golden's fields in key order and names those that differ; one that the run
// lacks shows as "none". With t=5 against the golden's t=6 the result is "read 12: emulated time
// (ns) 5, the golden 6".
std::string recordDifference(const std::string& now, const std::string& golden) {
    const Fields a = fieldsOf(now), b = fieldsOf(golden);
    if (a.what != b.what) return "\"" + now + "\" where the golden has \"" + golden + "\"";
    std::string out = a.what + ":";
    const char* sep = " ";
    for (const auto& [key, value] : b.values) {
        const auto seen = a.values.find(key);
        const std::string shown = seen == a.values.end() ? "none" : seen->second;
        if (shown == value) continue;
        out += sep + fieldName(key) + " " + shown + ", the golden " + value;
        sep = "; ";
    }
    return out;
}

// The transcript's block that holds line `index`: "read 12, row 5".
std::string blockOf(const std::vector<std::string>& lines, std::size_t index) {
    // Searches upwards from line `index` itself; the test comes before the decrement, so the
    // unsigned i stops after 0 and never wraps inside the body.
    for (std::size_t i = index + 1; i-- > 0;)
        if (lines[i].starts_with("--- ")) {
            // Cuts from after the four characters of "--- " up to the first comma. The heading
            // counts as row 0, so with the heading at 40, index 45 is row 5.
            const std::string header = lines[i].substr(4, lines[i].find(',') - 4);
            return i == index ? header + ", its heading"
                              : header + ", row " + std::to_string(index - i);
        }
    return "before the first read";
}

// Expects texts that differ. The cases for an ended text must come before the last two, which read
// both a[i] and b[i].
std::string firstDifference(const std::string& name, const std::string& now,
                            const std::string& golden) {
    const std::vector<std::string> a = linesOf(now), b = linesOf(golden);
    // A transcript's difference is placed by block and row, that of another file field by field.
    // The block may be looked up in the golden, since all lines before i are equal in both.
    const bool transcript = name.ends_with(".transcript");
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::ostringstream out;
    out << name << " line " << i + 1 << " (";
    if (i == a.size() && i == b.size())
        out << "the same lines; the ends of lines differ)";
    else if (i == a.size())
        out << "the run ends here; the golden goes on: \"" << b[i] << "\")";
    else if (i == b.size())
        out << "the golden ends here; the run goes on: \"" << a[i] << "\")";
    else if (transcript)
        out << blockOf(b, i) << "): \"" << a[i] << "\" where the golden has \"" << b[i] << "\"";
    else
        out << recordDifference(a[i], b[i]) << ")";
    return out.str();
}

fs::path goldenPath(const std::string& name) {
    return fs::path(ZARN2_SOURCE_DIR) / "tests/faithful" / name;
}

}  // namespace

// A golden that cannot be opened gives no lines, just as an empty one does.
std::vector<std::string> goldenLines(const std::string& name) {
    std::ifstream in(goldenPath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return linesOf(text.str());
}

// Returns the path written, or the error's text in its place; matchesFaithful puts either into its
// message.
std::string writeInBuild(const std::string& name, const std::string& text) {
    const fs::path path = fs::path(ZARN2_BUILD_DIR) / "tests/faithful" / name;
    const std::string error = write(path, text);
    return error.empty() ? path.string() : error;
}

testing::AssertionResult matchesFaithful(const std::string& actual, const std::string& name) {
    const fs::path reference = goldenPath(name);
    if (testing_support::updatingGolden()) {
        const std::string error = write(reference, actual);
        if (!error.empty()) return testing::AssertionFailure() << error;
        return testing::AssertionSuccess() << "wrote " << reference.string();
    }
    std::ifstream in(reference, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    // A golden that could not be opened reads as ""; testing `in` keeps it from matching an empty
    // run.
    if (in && golden.str() == actual) return testing::AssertionSuccess();

    testing::AssertionResult failure = testing::AssertionFailure();
    if (!in)
        failure << "no golden " << reference.string();
    else
        failure << "the game behaves otherwise than the golden: "
                << firstDifference(name, actual, golden.str());
    failure << ". What the game does now: " << writeInBuild(name, actual)
            << ". Only where the change to the game is meant (docs/FAITHFUL.md),"
            << " ZARN2_UPDATE_GOLDEN=1 ./build/tests/zarn2_tests --gtest_filter='*Faithful*'"
            << " writes it as the golden (tests/faithful/README.md).";
    return failure;
}

}  // namespace faithful
