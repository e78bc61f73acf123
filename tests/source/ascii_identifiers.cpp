// Lists every identifier outside ASCII in the C++ sources under the folders given (comments and literals may
// hold any text). Exit code 1 when there is one, so that the test command fails on it.
#include "ascii_scan.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::cerr << "usage: ascii_identifiers FOLDER...\n";
        return 2;
    }
    int files = 0, problems = 0;
    for (int a = 1; a < argc; ++a) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(argv[a], ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& path = it->path();
            const std::string ext = path.extension().string();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            for (const auto& f : source::nonAsciiCode(text.str())) {
                std::cout << path.string() << ":" << f.line << ":" << f.column << ": the identifier '" << f.word
                          << "' holds letters outside ASCII; spell it in plain ASCII\n";
                ++problems;
            }
        }
        if (ec) {
            std::cerr << "ascii_identifiers: cannot read " << argv[a] << ": " << ec.message() << "\n";
            return 2;
        }
    }
    std::cout << files << " source files, " << problems << " identifiers outside ASCII\n";
    return problems == 0 ? 0 : 1;
}
