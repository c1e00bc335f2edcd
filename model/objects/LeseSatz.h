#pragma once
// One record of a CSV file being read. Every level of an element reads its own fields and
// catches its own failure; once one field failed, the levels after it find the line broken
// too. Only the first failure of the record is shown, naming the file, the line, the field
// and what was wrong; the reader says once, at its end, which records it did not take.
#include "base/UxString.h"

#include <vector>

class CFehler;
class UxCSVInput;

class CLeseSatz {
public:
    // The record of line `zeile`; `titel`: the captions of its block, the first over its
    // keyword; or none.
    explicit CLeseSatz(long zeile, const std::vector<UxString>* titel = nullptr);
    ~CLeseSatz();
    CLeseSatz(const CLeseSatz&) = delete;
    CLeseSatz& operator=(const CLeseSatz&) = delete;

    // The record being read, or null outside one.
    static CLeseSatz* Aktuell();
    bool Gemeldet() const { return gemeldet_; }
    // Shows `f` unless a failure of this record was shown already.
    void Melde(CFehler& f);
    // Shows the failed read of `in`, naming its field, unless one was shown already.
    void MeldeLesefehler(UxCSVInput& in);
    // The lines of the records shown as broken since the last call; they are forgotten.
    static std::vector<long> Verworfen();

private:
    const std::vector<UxString>* titel_;
    CLeseSatz* vorher_;
    long zeile_;
    bool gemeldet_ = false;
};

// The message of a failed read of `in`: the file, the line, the field (with its caption from
// `titel` where given) and what was wrong with it.
UxString LesefehlerText(UxCSVInput& in, const std::vector<UxString>* titel = nullptr);
