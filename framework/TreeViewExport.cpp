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
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT IDS_DATEI_NICHT_GEFUNDEN = 5070;  // "Kalresa-System-Datei %1 nicht gefunden!"
constexpr UINT IDS_PRODUKT = 1027;
constexpr UINT IDS_SYSTEM = 1028;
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
    const std::string ziel = platform::NativePath(static_cast<const char*>(datei));
    const std::string neu = DateiDaneben(ziel);
    Globale globale;
    {
        CFile file;
        if (!file.Open(neu.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            NichtGefunden(datei);
            return false;
        }
        try {
            CArchive ar(&file, CArchive::store);
            system->ExportObjekt(ar, objekte);
            ar.Close();
            file.Close();
        } catch (...) {
            std::remove(neu.c_str());
            UxString name = datei;
            CFehler(0, FEHLER_SCHREIBEN, name).Behandlung();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(neu, ziel, ec);
    if (ec) {
        std::filesystem::remove(neu, ec);
        UxString name = datei;
        CFehler(0, FEHLER_SCHREIBEN, name).Behandlung();
        return false;
    }
    return true;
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
    const EGeschrieben ergebnis = SchreibeCsvDaneben(datei, [&](UxCSVOutput& out) {
        out << text(IDS_PRODUKT) << text(IDS_SYSTEM) << system->fVersion << static_cast<int>(objekte.size());
        out.nextline();
        int bild = -1;
        for (size_t i = 0; i < objekte.size(); ++i) {
            CObjekt* objekt = objekte[i];
            // A run of one kind gets its title line once.
            if (i == 0 || objekt->GetImageID() != bild) objekt->SetAusgabeKopf(1);
            bild = objekt->GetImageID();
            csvsatz::Schreibe(out, *objekt);
        }
    });
    if (ergebnis == EGeschrieben::Umbenennen) {
        UxString name = datei;
        CFehler(0, FEHLER_SCHREIBEN, name).Behandlung();
    }
    return ergebnis == EGeschrieben::Ja;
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
    CTarveloObjekt neu;
    neu.pNotifyWnd = system->pNotifyWnd;
    neu.fVersion = system->fVersion;
    const int fehlerVorher = CObjekt::iAnzahlLeseFehler;
    {
        Globale globale;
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
    }
    if (CObjekt::iAnzahlLeseFehler != fehlerVorher) {
        // The broken records were shown as they were read; the file is taken whole or not at all.
        UxString name = datei;
        CFehler(0, FEHLER_LESEN, name).Behandlung();
        return false;
    }
    std::vector<CObjekt*> gelesen(neu.Objektliste->begin(), neu.Objektliste->end());
    anfuegen::Anfuegen(*system, neu, anfuegen::Format::Csv, gelesen);
    for (CObjekt* o : gelesen)
        if (system->Objektliste->find(o->getName()) == o) {
            o->KennlinienAufbauen();
            o->InitFrachtVirtuell(system->iAnzStoffe);
        }
    return true;
}

} // namespace

bool CTreeViewBasis::LeseElementDatei(const CString& datei)
{
    CDocumentBasis* doc = GetDocument();
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!system) return false;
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
