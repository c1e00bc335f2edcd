#pragma once
// The report document: an RTF file written section by section. CRtfFile owns the output
// file, writes the document frame and carries the heading numbers of the report. The report
// is written beside the file named and takes its place when it is closed: a report that
// breaks off leaves an older one as it was, and nothing beside it.
#include "base/UxString.h"

#include <memory>

class CRtfFile {
public:
    CRtfFile();
    explicit CRtfFile(UxString& name);
    // A copy writes into the same open file; only one of them may close it.
    CRtfFile(const CRtfFile&) = default;
    CRtfFile& operator=(const CRtfFile&) = default;
    ~CRtfFile();

    void Init();

    // 1 when the file is open and the prolog written, 0 otherwise (after the user said no,
    // or after a message that names the file and why it cannot be made).
    int OeffneDatei();
    // The report stands under its name. One that cannot be written whole or put in place
    // raises the file's exception, which names the report and why; nothing of it is left.
    void SchliesseDatei();
    void NeueSeite();

    // Writes the bytes as they stand; does nothing while the file is closed. Write errors
    // reach the caller as the file's exception (which may name the file beside the report).
    void Schreibe(const UxString& text);
    bool IsOpen() const { return m_pAusgabe != nullptr; }

    const UxString& GetName() const { return m_Name; }

    int m_nKapitel = 0;
    int m_nAbschnitt = 0;
    int m_nUnterAbschnitt = 0;
    // The numbers of the next heading's bookmark and of the next contents entry, which refers
    // to the heading of its number. Each report counts from 0: its file depends on the model alone.
    int m_nLesezeichen = 0;
    int m_nVerzeichnis = 0;

private:
    struct Ausgabe;
    std::shared_ptr<Ausgabe> m_pAusgabe; // shared by copies
    UxString m_Name;
};
