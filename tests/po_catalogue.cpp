/*
 * Parses PO files line by line into entries and locates the files to parse. read() fills one entry
 * at a time and keeps a pointer to the string, msgid or msgstr, that quoted continuation lines
 * extend; the next comment, flag or msgid line closes that entry. catalogues() and catalogueOf()
 * both search the folders from catalogueFolders(), whose order decides which file wins for a
 * language.
 */
#include "po_catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace po_catalogue {

namespace {

// The text between a line's first and last quotation mark, its C escapes undone.
std::string unquoted(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) throw std::runtime_error("not quoted: " + line);
    std::string s;
    for (std::size_t i = open + 1; i < close; ++i) {
        // A backslash just before the closing quote is kept as it is, so the skip below never
        // lands on that quote.
        if (line[i] != '\\' || i + 1 == close) {
            s += line[i];
            continue;
        }
        const char e = line[++i];
        s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return s;
}

}  // namespace

bool Entry::hasComment(const std::string& c) const {
    return std::find(comments.begin(), comments.end(), c) != comments.end();
}

std::vector<Entry> read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Entry> entries;
    Entry e;
    std::string* into = nullptr;
    auto finish = [&] {
        // `into` stays null until a msgid line, so comments or flags alone never make an entry.
        if (into && !e.msgid.empty()) entries.push_back(e);
        e = Entry{}, into = nullptr;
    };
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("#.", 0) == 0) {
            // A set `into` means a msgid was already read, so this comment belongs to the next
            // entry.
            if (into) finish();
            // Drops one space after the mark: "#. x" and "#.x" both give "x", a bare "#." an empty
            // comment.
            e.comments.push_back(line.substr(line.size() > 2 && line[2] == ' ' ? 3 : 2));
        } else if (line.rfind("#,", 0) == 0) {
            if (into) finish();
            e.fuzzy = e.fuzzy || line.find("fuzzy") != std::string::npos;
        } else if (line.rfind("msgid ", 0) == 0) {
            if (into) finish();
            into = &e.msgid, e.line = number;
            *into = unquoted(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            into = &e.msgstr;
            *into = unquoted(line);
        } else if (!line.empty() && line[0] == '"' && into) {
            *into += unquoted(line);
        }
    }
    // No later line closes the last entry.
    finish();
    return entries;
}

namespace {

// The folders the build took catalogues from, po/ first.
std::vector<std::string> catalogueFolders() {
    std::vector<std::string> folders{ZARN2_SOURCE_DIR "/po"};
    if (const std::string more = ZARN2_MORE_CATALOGUES; !more.empty()) folders.push_back(more);
    return folders;
}

}  // namespace

std::vector<std::string> catalogues() {
    std::vector<std::string> paths;
    for (const std::string& folder : catalogueFolders())
        for (const auto& file : std::filesystem::directory_iterator(folder))
            if (file.path().extension() == ".po") paths.push_back(file.path().string());
    return paths;
}

std::string catalogueOf(std::string_view code) {
    const std::vector<std::string> folders = catalogueFolders();
    const std::string name = "/" + std::string(code) + ".po";
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        if (std::filesystem::exists(*folder + name)) return *folder + name;
    // Names a file that was not found, so read() throws with this path.
    return folders.front() + name;
}

}  // namespace po_catalogue
