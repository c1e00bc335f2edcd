#pragma once
// The model's yes-to-all questions answered from a script while the object lives: each
// question is noted, and one without an answer left fails the test and cancels.
#include "model/objects/JaAlleFrage.h"
#include "platform/CString.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace testhilfe {

class JaAlleSkript {
public:
    JaAlleSkript() : vorher_(SetJaAlleFrage(&Antworte))
    {
        antworten.clear();
        fragen.clear();
    }
    ~JaAlleSkript() { SetJaAlleFrage(vorher_); }
    JaAlleSkript(const JaAlleSkript&) = delete;
    JaAlleSkript& operator=(const JaAlleSkript&) = delete;

    static inline std::deque<int> antworten;
    static inline std::vector<CString> fragen;

private:
    static int Antworte(const CString& frage, CWnd*)
    {
        fragen.push_back(frage);
        if (antworten.empty()) {
            ADD_FAILURE() << "unexpected question: " << frage.str();
            return IDABBRECHEN;
        }
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }

    JaAlleFrageFunktion vorher_;
};

} // namespace testhilfe
