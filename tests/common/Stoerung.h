#pragma once
// An I/O error at one chosen call: while a Stoerung lives, the file calls of the C library
// (open, write, sync, close, rename and link) on files below a folder are counted, and the
// call of the chosen number answers with the chosen errno instead of doing its work, as a
// failing disk or a full one would. The calls go through the C library wherever the program
// makes them (its own code, the C++ streams, the shapefile library's hooks), so a test sweeps
// every call of a write in turn. Linked into the test programs that sweep (tests/common/Stoerung.cpp).
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace testhilfe {

class Stoerung {
public:
    // Counts the calls below `ordner`; the call numbered `nummer` (from 1; 0 for none) fails
    // with `fehlerNr`, and with `auchDanach` every call after it as well (a disk that has gone).
    explicit Stoerung(const std::filesystem::path& ordner, int nummer = 0, int fehlerNr = EIO, bool auchDanach = false);
    ~Stoerung();
    Stoerung(const Stoerung&) = delete;
    Stoerung& operator=(const Stoerung&) = delete;

    // Every call counted so far, as "write /path" and the like, in order.
    std::vector<std::string> Aufrufe() const;
    // The first call that was made to fail, empty when none was.
    std::string Gestoert() const;
};

} // namespace testhilfe
