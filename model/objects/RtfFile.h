#pragma once
// The report document: an RTF file written section by section. CRtfFile owns the output
// file, writes the document frame and carries the heading numbers of the report.
#include "base/UxString.h"

class CFile;

class CRtfFile {
public:
    CRtfFile();
    explicit CRtfFile(UxString& name);
    // A copy writes into the same open file; only one of them may close it.
    CRtfFile(const CRtfFile&) = default;
    CRtfFile& operator=(const CRtfFile&) = default;
    ~CRtfFile();

    void Init();

    // 1 when the file is open and the prolog written, 0 otherwise.
    int OeffneDatei();
    void SchliesseDatei();
    void NeueSeite();

    // Writes the bytes as they stand; does nothing while the file is closed. Write errors
    // reach the caller as the file's exception.
    void Schreibe(const UxString& text);
    bool IsOpen() const { return m_pDatei != nullptr; }

    const UxString& GetName() const { return m_Name; }

    int m_nKapitel = 0;
    int m_nAbschnitt = 0;
    int m_nUnterAbschnitt = 0;

private:
    CFile* m_pDatei = nullptr; // owned; shared by copies
    UxString m_Name;
};
