// zarn2's man page as the build makes it: the page's text, with its sections of front-ends,
// options and exit statuses made from the tables (front_ends.h), so that no table is copied by
// hand. man_page IN OUT: each line of IN that is a marker becomes its section.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "frontends/front_ends.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: man_page IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" @FRONT-ENDS AND OPTIONS@")
            page << frontends::manFrontEnds();
        else if (line == ".\\\" @EXIT STATUS@")
            page << frontends::manExitStatuses();
        else
            page << line << '\n';
    }
    std::ofstream out(argv[2]);
    out << page.str();
    if (!in.eof() || !out) {
        std::cerr << "man_page: cannot make " << argv[2] << " from " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
