// Runs a harness over files and folders of inputs, as a fuzzing engine replays a corpus:
// set up once, then every input once, in name order. A finding ends the process (a sanitizer report, a crash,
// an exception that escapes the reader).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> dateien;
    for (int i = 1; i < argc; ++i) {
        fs::path p(argv[i]);
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file())
                    dateien.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            dateien.push_back(p);
        } else {
            std::fprintf(stderr, "no input: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(dateien.begin(), dateien.end());
    LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& p : dateien) {
        std::ifstream f(p, std::ios::binary);
        std::vector<std::uint8_t> daten((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", p.string().c_str());
        LLVMFuzzerTestOneInput(daten.data(), daten.size());
    }
    std::fprintf(stderr, "%zu inputs\n", dateien.size());
    return dateien.empty() ? 2 : 0;
}
