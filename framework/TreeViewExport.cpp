// Single elements written to files of their own and read into the open model: the element
// file (an archive) and the element CSV file (records of the CSV system file).
#include "base/UxCSV.h"
#include "framework/DateiDaneben.h"
#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/Anfuegen.h"
#include "model/container/CSVSatz.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT IDS_DATEI_NICHT_GEFUNDEN = 5070;  // "Kalresa-System-Datei %1 nicht gefunden!"
constexpr UINT IDS_PRODUKT = 1027;
constexpr UINT IDS_SYSTEM = 1028;
// What a file that holds a whole model is, and which command reads it.
constexpr UINT IDS_IMPORT_MODELL_ARCHIV = 1179201;
constexpr UINT IDS_IMPORT_MODELL_WB_CSV = 1179202;
constexpr UINT IDS_IMPORT_MODELL_SYSTEM_CSV = 1179203;
constexpr UINT IDS_IMPORT_MODELL_OEFFNEN = 1179204;
constexpr UINT IDS_IMPORT_MODELL_CSV = 1179205;
constexpr UINT IDS_IMPORT_MODELL_NICHT = 1179206;
constexpr UINT IDS_IMPORT_MODELL_OBJEKTARCHIV = 1179207;
// What the element import did not take: the file and the lines of its broken records.
constexpr UINT IDS_IMPORT_NICHT_EIN_SATZ = 1179208;
constexpr UINT IDS_IMPORT_NICHT_SAETZE = 1179209;
// "Das Element %1 (%2) kann in diesem Format nicht gespeichert werden: ..."
constexpr UINT IDS_NICHT_DARSTELLBAR = 5190;

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

void NichtGefunden(const CString& datei)
{
    CString meldung = text(IDS_DATEI_NICHT_GEFUNDEN);
    meldung.Replace("%1", datei);
    AfxMessageBox(meldung, MB_OK | MB_ICONINFORMATION);
}

// The default name with another extension, or "*.<ext>" for a document without a path.
CString Vorschlag(const CString& pfad, const char* ext)
{
    if (pfad.IsEmpty()) return CString("*.") + ext;
    UxFilename datei(pfad);
    datei.newExtension(CString(".") + ext);
    return datei;
}

// The readers' file globals belong to the file while it is read.
struct Globale {
    double version = fVersionsNummerDatei_g;
    int erweiterung = iErweiterungDatei_g;
    int host = iHostcodeDatei_g;
    int stoffe = iAnzahlStoffe_g;
    ~Globale()
    {
        fVersionsNummerDatei_g = version;
        iErweiterungDatei_g = erweiterung;
        iHostcodeDatei_g = host;
        iAnzahlStoffe_g = stoffe;
        CBecken::iAnzStoffeDatei = -1;
    }
};

} // namespace

bool CTreeViewBasis::SchreibeElementDatei(CTarveloObjekt* system, const CString& datei,
                                          const std::vector<CObjekt*>& objekte)
{
    if (!system) return false;
    Globale globale;
    return SchreibeDaneben(datei, [&](const std::string& neu) {
        CFile file(neu.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CArchive ar(&file, CArchive::store);
        ar.m_strFileName = datei;
        system->ExportObjekt(ar, objekte);
        ar.Close();
        file.Close();
    });
}

bool CTreeViewBasis::SchreibeElementCsv(CTarveloObjekt* system, const CString& datei, const std::vector<CObjekt*>& objekte)
{
    if (!system) return false;
    // An element whose record the import would not make again is named, and no file written.
    for (CObjekt* objekt : objekte) {
        if (csvsatz::Lesbar(*objekt)) continue;
        CString meldung = text(IDS_NICHT_DARSTELLBAR);
        meldung.Replace("%1", objekt->getName());
        meldung.Replace("%2", CString(objekt->GetRuntimeClass()->m_lpszClassName));
        AfxMessageBox(meldung, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return SchreibeCsvDaneben(datei, [&](UxCSVOutput& out) {
        out << text(IDS_PRODUKT) << text(IDS_SYSTEM) << system->fVersion << static_cast<int>(objekte.size());
        out.nextline();
        int bild = -1;
        csvsatz::Schreiber schreiber(out);
        for (size_t i = 0; i < objekte.size(); ++i) {
            CObjekt* objekt = objekte[i];
            // A run of one kind gets its title line once.
            if (i == 0 || objekt->GetImageID() != bild) objekt->SetAusgabeKopf(1);
            bild = objekt->GetImageID();
            schreiber.Schreibe(*objekt);
        }
    });
}

void CTreeViewBasis::ExportObjekt()
{
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    auto* liste = frame ? dynamic_cast<CListViewBasis*>(frame->GetListView()) : nullptr;
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!doc || !liste || !system || liste->GetMarkierteObjekte().IsEmpty()) return;
    const int format = doc->m_iExportFormat;
    if (format != 0 && format != 1) return;
    const std::vector<CObjekt*> objekte(liste->GetMarkierteObjekte().begin(), liste->GetMarkierteObjekte().end());
    const char* ext = format == 0 ? "qxe" : "csv";
    CFileDialog dialog(false, ext, Vorschlag(doc->GetPathName(), ext), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       format == 0 ? "Element-Datei (*.qxe)|*.qxe|" : "CSV-Datei (*.csv)|*.csv|");
    if (CWinApp* app = AfxGetApp()) dialog.m_initialDir = app->GetInitialDir();
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return;
    if (format == 0) SchreibeElementDatei(system, dialog.GetPathName(), objekte);
    else SchreibeElementCsv(system, dialog.GetPathName(), objekte);
}

void CTreeViewBasis::ImportObjekt()
{
    if (!GetDocument() || !GetDocument()->GetTarveloObjekt()) return;
    CFileDialog dialog(true, "qxe", "*.qxe", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       "Element-Datei (*.qxe)|*.qxe|CSV-Datei (*.csv)|*.csv|");
    if (CWinApp* app = AfxGetApp()) dialog.m_initialDir = app->GetInitialDir();
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return;
    LeseElementDatei(dialog.GetPathName());
}

namespace {

// Reads the element CSV file into a model of its own; it joins `system` only when every
// record was read.
bool LeseCsv(CTarveloObjekt* system, const CString& datei)
{
    const std::string pfad = platform::NativePath(static_cast<const char*>(datei));
    UxCSVInput in(pfad.c_str(), 0, 1, 0, 0, 0);
    if (!in.is_open()) {
        NichtGefunden(datei);
        return false;
    }
    // Kept before the model of its own is made, which sets the pollutant count to its own,
    // and put back once the file is read.
    std::optional<Globale> globale(std::in_place);
    CTarveloObjekt neu;
    neu.pNotifyWnd = system->pNotifyWnd;
    neu.fVersion = system->fVersion;
    const int fehlerVorher = CObjekt::iAnzahlLeseFehler;
    CLeseSatz::Verworfen();
    try {
        neu.LeseObjekt(in, system->fVersion);
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        return false;
    } catch (UxCSVInput::Failure&) {
        UxString name = datei;
        CFehler(0, FEHLER_LESEN, name, static_cast<int>(in.lineNumber())).Behandlung();
        return false;
    }
    globale.reset();
    if (CObjekt::iAnzahlLeseFehler != fehlerVorher) {
        // The broken records were shown as they were read, one message each; the file is taken
        // whole or not at all, which is said once.
        const std::vector<long> zeilen = CLeseSatz::Verworfen();
        if (zeilen.empty()) {
            UxString name = datei;
            CFehler(0, FEHLER_LESEN, name).Behandlung();
            return false;
        }
        std::string liste;
        for (size_t i = 0; i < zeilen.size() && i < 20; ++i) liste += (i ? ", " : "") + std::to_string(zeilen[i]);
        if (zeilen.size() > 20) liste += ", …";
        CString meldung = text(zeilen.size() == 1 ? IDS_IMPORT_NICHT_EIN_SATZ : IDS_IMPORT_NICHT_SAETZE);
        meldung.Replace("%1", datei);
        meldung.Replace("%2", CString(liste.c_str()));
        AfxMessageBox(meldung, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::vector<CObjekt*> gelesen(neu.Objektliste->begin(), neu.Objektliste->end());
    anfuegen::Anfuegen(*system, neu, anfuegen::Format::Csv, gelesen);
    return true;
}

} // namespace

namespace {

// What a file handed to the element import holds by its first bytes, where it holds a whole
// model: that is read by another command, and read here it would show a message for each of
// its lines or join the model as a heap of elements.
enum class EGanzesModell { Nein, Archiv, Objektarchiv, WasserbilanzCsv, SystemCsv };

EGanzesModell GanzesModell(const CString& datei)
{
    std::ifstream in(platform::NativePath(static_cast<const char*>(datei)), std::ios::binary);
    std::string kopf(512, '\0');
    in.read(kopf.data(), static_cast<std::streamsize>(kopf.size()));
    kopf.resize(static_cast<size_t>(in.gcount()));
    // An archive whose first object is a model: a document or an object archive.
    const std::string klasse = "CTarveloObjekt";
    if (kopf.size() >= 6 + klasse.size() && static_cast<unsigned char>(kopf[0]) == 0xFF && static_cast<unsigned char>(kopf[1]) == 0xFF
        && static_cast<unsigned char>(kopf[4]) == klasse.size() && kopf[5] == 0 && kopf.compare(6, klasse.size(), klasse) == 0) {
        // The object archive for the family's exchange carries the version 3.0 (and its own
        // extension); a document the version of the program that saved it.
        double version = 0.0;
        const size_t wo = 6 + klasse.size();
        if (kopf.size() >= wo + sizeof version) std::memcpy(&version, kopf.data() + wo, sizeof version);
        CString ext = UxFilename(datei).GetExtension();
        ext.MakeUpper();
        return version == 3.0 || ext == ".QXS" || ext == "QXS" ? EGanzesModell::Objektarchiv : EGanzesModell::Archiv;
    }
    // A CSV system file: "<kind>;SYSTEM;<version>;" and, from the element export, the count.
    const size_t ende = kopf.find_first_of("\r\n");
    if (ende == std::string::npos) return EGanzesModell::Nein;
    std::vector<std::string> felder;
    for (size_t a = 0;;) {
        const size_t b = kopf.find(';', a);
        felder.push_back(kopf.substr(a, std::min(b, ende) - a));
        if (b == std::string::npos || b >= ende) break;
        a = b + 1;
    }
    if (felder.size() < 3 || felder[1] != text(IDS_SYSTEM).str()) return EGanzesModell::Nein;
    // The water-balance layout: its own kind word, its blocks each after a line of hyphens.
    const size_t zweite = kopf.find_first_not_of("\r\n", ende);
    if (felder[0] == "Kalvena" || (zweite != std::string::npos && kopf.compare(zweite, 10, std::string(10, '-')) == 0))
        return EGanzesModell::WasserbilanzCsv;
    const bool anzahl = felder.size() >= 4 && !felder[3].empty()
                        && felder[3].find_first_not_of("0123456789") == std::string::npos;
    return anzahl ? EGanzesModell::Nein : EGanzesModell::SystemCsv;
}

// One message: what the file is and which command reads it.
void GanzesModellMelden(EGanzesModell art, const CString& datei)
{
    const UINT ids[] = {0, IDS_IMPORT_MODELL_ARCHIV, IDS_IMPORT_MODELL_OBJEKTARCHIV, IDS_IMPORT_MODELL_WB_CSV,
                        IDS_IMPORT_MODELL_SYSTEM_CSV};
    CString meldung = text(ids[static_cast<int>(art)]);
    meldung.Replace("%1", datei);
    // Which layout of a whole model this program's CSV import reads; the program that writes
    // the object archive for the exchange does not open it.
    const bool csvHier = (art == EGanzesModell::WasserbilanzCsv) == (iCallingProgramm_g == 6);
    const bool archivHier = art == EGanzesModell::Archiv || (art == EGanzesModell::Objektarchiv && iCallingProgramm_g != 6);
    const bool archiv = art == EGanzesModell::Archiv || art == EGanzesModell::Objektarchiv;
    const UINT befehl = archiv ? (archivHier ? IDS_IMPORT_MODELL_OEFFNEN : IDS_IMPORT_MODELL_NICHT)
                        : csvHier ? IDS_IMPORT_MODELL_CSV
                                  : IDS_IMPORT_MODELL_NICHT;
    AfxMessageBox(meldung + "\n" + text(befehl), MB_OK | MB_ICONINFORMATION);
}

} // namespace

bool CTreeViewBasis::LeseElementDatei(const CString& datei)
{
    CDocumentBasis* doc = GetDocument();
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!system) return false;
    if (const EGanzesModell art = GanzesModell(datei); art != EGanzesModell::Nein) {
        GanzesModellMelden(art, datei);
        return false;
    }
    UxFilename name(datei);
    CString ext = name.GetExtension();
    ext.MakeUpper();
    if (!ext.IsEmpty() && ext[0] == '.') ext = ext.Mid(1);
    bool gelesen = false;
    if (ext == "QXE") {
        CFile file;
        const std::string pfad = platform::NativePath(static_cast<const char*>(datei));
        if (!file.Open(pfad.c_str(), CFile::modeRead | CFile::typeBinary)) {
            NichtGefunden(datei);
            return false;
        }
        try {
            CArchive ar(&file, CArchive::load);
            ar.m_strFileName = datei;
            gelesen = system->ImportObjekt(ar) != 0;
        } catch (...) {
            // The model reports its own failures; anything else leaves it as it was too.
            UxString fehlerName = datei;
            CFehler(0, FEHLER_LESEN, fehlerName).Behandlung();
            gelesen = false;
        }
    } else if (ext == "CSV") {
        gelesen = LeseCsv(system, datei);
    }
    if (!gelesen) return false;
    PopulateTree();
    doc->UpdateAllViews(nullptr, 0, nullptr);
    doc->SetModifiedFlag(true);
    return true;
}
