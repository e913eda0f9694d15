#include "po_catalogue.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace po_catalogue {

namespace {

// The text between a line's first and last quotation mark, its C escapes undone.
std::string quoted(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) throw std::runtime_error("not quoted: " + line);
    std::string s;
    for (std::size_t i = open + 1; i < close; ++i) {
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
        if (into && !e.msgid.empty()) entries.push_back(e);
        e = Entry{}, into = nullptr;
    };
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("#.", 0) == 0) {
            if (into) finish();
            e.comments.push_back(line.substr(line.size() > 2 && line[2] == ' ' ? 3 : 2));
        } else if (line.rfind("#,", 0) == 0) {
            if (into) finish();
            e.fuzzy = e.fuzzy || line.find("fuzzy") != std::string::npos;
        } else if (line.rfind("msgid ", 0) == 0) {
            if (into) finish();
            into = &e.msgid, e.line = number;
            *into = quoted(line);
        } else if (line.rfind("msgstr ", 0) == 0) {
            into = &e.msgstr;
            *into = quoted(line);
        } else if (!line.empty() && line[0] == '"' && into) {
            *into += quoted(line);
        }
    }
    finish();
    return entries;
}

}  // namespace po_catalogue
