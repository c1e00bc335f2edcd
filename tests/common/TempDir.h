#pragma once
// A folder of its own for one test, removed with everything in it when the test is done. The
// name holds the process id, so the test programs' start-up also removes what a crash left.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testhilfe {

struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kalvena-tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const char* name) const { return (path / name).string(); }
    static inline int counter = 0;
};

} // namespace testhilfe
