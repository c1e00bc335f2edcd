#pragma once
// The report document: an RTF file written section by section. CRtfFile owns the output
// file, writes the document frame and carries the heading numbers of the report.
#include "platform/CString.h"

#include <cstdio>

class CRtfFile {
public:
    CRtfFile();
    explicit CRtfFile(CString& name);
    // A copy writes into the same open file; only one of them may close it.
    CRtfFile(const CRtfFile&) = default;
    CRtfFile& operator=(const CRtfFile&) = default;
    ~CRtfFile();

    void Init();

    // 1 when the file is open and the prolog written, 0 otherwise.
    int OeffneDatei();
    void SchliesseDatei();
    void NeueSeite();

    // Writes the bytes as they stand; does nothing while the file is closed.
    void Schreibe(const CString& text);
    bool IsOpen() const { return m_pDatei != nullptr; }

    const CString& GetName() const { return m_Name; }

    int m_nKapitel = 0;
    int m_nAbschnitt = 0;
    int m_nUnterAbschnitt = 0;

private:
    std::FILE* m_pDatei = nullptr;
    CString m_Name;
};
