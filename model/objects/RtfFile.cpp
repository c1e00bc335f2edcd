/*
 * Writes a report as an RTF document into a file beside the target name, which takes the report's
 * name once the text is complete. OeffneDatei opens that file and puts out the document frame,
 * Schreibe and NeueSeite append to it, and SchliesseDatei ends the document and hands the file
 * over. All of them share m_pAusgabe: while it is empty no document is open and written text is
 * dropped.
 */
#include "model/objects/RtfFile.h"

#include "platform/DateiDaneben.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// The document frame. Every font and colour the writers name has an entry; a font name
// must not follow a control word directly, or the reader takes it for one.
const char* const prolog[] = {
    "{\\rtf1\\ansi\\deff0\\deftab720", "\n",
    "{\\fonttbl", "\n",
    "{\\f0\\fswiss MS Sans Serif;}", "\n",
    "{\\f66\\fswiss Arial Narrow;}", "\n",
    "{\\f1\\fmodern Courier New;}", "\n",
    "{\\f2\\froman\\fcharset2 Symbol;}", "\n",
    "{\\f3\\froman Times New Roman;}", "\n",
    "{\\f4\\froman Times New Roman;}", "\n",
    "{\\f5\\fswiss Arial;}", "\n",
    "{\\f11\\fswiss MS Sans Serif;}", "\n",
    "{\\f67\\fscript\\fcharset0\\fprq2 Matura MT Script Capitals;}", "\n",
    "{\\f59\\fscript\\fcharset0\\fprq2 Brush Script MT;}}", "\n",
    "{\\*\\panose 02020603050405020304;}", "\n",
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255 ",
    "\\red0\\green255\\blue255;\\red0\\green255\\blue0 ",
    "\\red255\\green0\\blue0;\\red255\\green0\\blue255 ",
    "\\red255\\green255\\blue0;\\red255\\green255\\blue255 ",
    "\\red0\\green0\\blue128;\\red0\\green128\\blue128 ",
    "\\red0\\green128\\blue0;\\red128\\green0\\blue128 ",
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0 ",
    "\\red128\\green128\\blue128;\\red0\\green0\\blue192 ",
    "\\red0\\green192\\blue192;\\red0\\green192\\blue0 ",
    "\\red192\\green0\\blue192;\\red192\\green0\\blue0 ",
    "\\red192\\green192\\blue0;\\red192\\green192\\blue192;",
    // Table cells shade over pattern colour 15; without an entry a reader may fill them black.
    "\\red255\\green255\\blue255;\\red255\\green255\\blue255;\\red255\\green255\\blue255;\\red255\\green255\\blue255;}", "\n",
    "\\deflang1031\\pard\\plain\\f2\\fs20", "\n",
    "\\paperw11906\\paperh16838",
    "\\margl1417\\margr1417\\margt1417\\margb1134",
    "\\titlepg",
};

} // namespace

// The file written beside the report's name, and the name.
struct CRtfFile::Ausgabe {
    explicit Ausgabe(const UxString& name) : daneben(name.str()) {}
    platform::CDateiDaneben daneben;
    CFile datei; // closed before the file beside goes
};

CRtfFile::CRtfFile()
{
    Init();
}

CRtfFile::CRtfFile(UxString& name)
{
    // Init empties m_Name, so the name is set after it.
    Init();
    m_Name = name;
}

CRtfFile::~CRtfFile() = default;

void CRtfFile::Init()
{
    // A document still open is let go here without its closing brace or the handover;
    // SchliesseDatei has to come first if it is to be kept.
    m_pAusgabe.reset();
    m_Name.Empty();
    m_nKapitel = 0;
    m_nAbschnitt = 0;
    m_nUnterAbschnitt = 0;
    m_nLesezeichen = 0;
    m_nVerzeichnis = 0;
}

int CRtfFile::OeffneDatei()
{
    // With the error code exists() does not throw; a path that cannot be checked counts as absent
    // and no question is asked.
    std::error_code ec;
    if (std::filesystem::exists(platform::NativePath(m_Name.str()), ec) &&
        AfxMessageBox(5107, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    auto ausgabe = std::make_shared<Ausgabe>(m_Name);
    CFileException fehler;
    if (!ausgabe->datei.Open(ausgabe->daneben.Neu().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary,
                             &fehler)) {
        UxString text(5108u);
        text += "\n";
        text += m_Name;
        text += "\n";
        text += UxString(platform::DateiFehlerGrund(static_cast<int>(fehler.m_lOsError)));
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // Set only after the file is open, so a refused or failed opening leaves the member as it was.
    // The frame below needs it, since Schreibe drops text without it.
    m_pAusgabe = std::move(ausgabe);
    m_nLesezeichen = 0;
    m_nVerzeichnis = 0;
    for (const char* teil : prolog) Schreibe(teil);
    return 1;
}

void CRtfFile::SchliesseDatei()
{
    if (!m_pAusgabe) return;
    // Taking the output out of the member first means that a second call returns at once, even
    // after this one has thrown.
    std::shared_ptr<Ausgabe> ausgabe = std::move(m_pAusgabe);
    try {
        // These six bytes end the last paragraph and close the group that the frame's first brace
        // opened.
        ausgabe->datei.Write("\\par }", 6);
        ausgabe->datei.Close();
    } catch (const CFileException& e) {
        ausgabe->daneben.Verwerfen(static_cast<int>(e.m_lOsError > 0 ? e.m_lOsError : 0));
        // Thrown anew with the report's name, so that the message does not name the file beside
        // it.
        throw CFileException(e.m_cause, e.m_lOsError, CString(m_Name));
    }
    // Only after Close, when the whole text has been handed to the file.
    if (ausgabe->daneben.Uebernehmen()) return;
    const int fehler = ausgabe->daneben.FehlerNr();
    throw CFileException(CFileException::ErrnoToCause(fehler), fehler, CString(m_Name));
}

void CRtfFile::NeueSeite()
{
    Schreibe("\\page\n");
}

void CRtfFile::Schreibe(const UxString& text)
{
    // The bytes go out unescaped: braces and backslashes in the text act as RTF.
    if (m_pAusgabe && !text.IsEmpty()) m_pAusgabe->datei.Write(text.c_str(), static_cast<UINT>(text.GetLength()));
}
