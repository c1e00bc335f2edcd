#pragma once
// The state that every model of the process shares and that reading a file sets: the file's
// version, the host code and revision of appended fields of its writer, the pollutant counts
// and the module switches (which a new model, such as the one a reader fills first, resets).
// A reader keeps it on entry; unless the read is marked as done, it is put back when the
// keeper goes, after whatever the reader made of a refused file is gone: a refused file
// changes nothing.
#include <array>

class CLeseZustand {
public:
    CLeseZustand();
    ~CLeseZustand();
    CLeseZustand(const CLeseZustand&) = delete;
    CLeseZustand& operator=(const CLeseZustand&) = delete;
    // Puts back what was kept.
    void Zurueck() const;
    // The file was read: what it set stays.
    void Gelungen() { gelungen_ = true; }

private:
    bool gelungen_ = false;
    double version_;
    int hostDatei_;
    int erweiterung_;
    int stoffe_;
    int stoffeDatei_;
    std::array<int, 11> module_;
};
