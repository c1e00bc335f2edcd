/*
 * Handles the document commands of the design programs: creating elements, exchanging the model
 * and the bill of quantities with files, and opening the guide and the options. The constructor
 * binds command ids to handlers; a file handler asks for a path and passes it to a Boolean method
 * that works without a dialog for the path. Imports that succeed refill the tree, update the views
 * and set the modified flag, while a failed CSV import leaves the model untouched. The commands
 * share m_pSystem, the current model, and most of them test it for null before using it.
 */
#include "designdialogs/PelvarDocBasis.h"

#include "base/UxCSV.h"
#include "designdialogs/LvAustausch.h"
#include "designdialogs/MainFramePelvarBasis.h"
#include "designdialogs/OptionenPropSheet.h"
#include "framework/AppBasis.h"
#include "framework/DateiDaneben.h"
#include "framework/MainFrameBasis.h"
#include "framework/TreeViewBasis.h"
#include "framework/VordimensDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Returns an empty string when the user cancels; the handlers take that as the sign to do nothing.
CString frageDatei(bool oeffnen, const CString& vorgabe, const char* ext, const char* filter)
{
    CFileDialog dialog(oeffnen, ext, vorgabe, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dialog.DoModal() != IDOK) return {};
    return dialog.GetPathName();
}

// Derives the name a save dialog starts with from the document's path. A document without a path
// gets a pattern instead: with ".csv" the result is "*.csv".
CString vorschlag(const CString& path, const char* ext)
{
    if (path.IsEmpty()) return CString("*") + ext;
    UxFilename datei(path);
    datei.newExtension(ext);
    return datei;
}

// Only the bill's own records may be created from a name in the file.
bool IstLvKlasse(const UxString& name)
{
    // The name read from the file goes on to CRuntimeClass::FromName, so it is compared whole and
    // with case against this list first. A new record class of the bill has to be entered here
    // before ImportLvCsv accepts it.
    static const char* const erlaubt[] = {"CMassenTextTitel", "CMassenTextAllg", "CMassenTextFormteil",
                                          "CMassenTextSchacht"};
    return std::any_of(std::begin(erlaubt), std::end(erlaubt),
                       [&](const char* k) { return std::strcmp(name.c_str(), k) == 0; });
}

// Whether the header line names the columns behind the six of the original layout: then
// every line carries its class's fields there too.
bool KopfNenntZusatz(UxCSVInput& in)
{
    // Index 8 is the ninth column, one that lies behind the six original ones. Fields are consumed
    // from the current line until its name turns up, so this works only while the header is the
    // current line.
    const UxString art = CMassenTextTitel::LVSpalten()[8];
    while (in.fieldFollows()) {
        UxString spalte;
        in >> spalte;
        if (spalte == art) return true;
    }
    return false;
}

// A line of separators and blanks alone, as a spreadsheet writes an empty row.
bool LeereZeile(UxCSVInput& in)
{
    // An empty text counts as blank too, because the search then finds nothing either.
    return in.currentText().find_first_not_of("; \t") == std::string::npos;
}

} // namespace

CPelvarDocBasis::CPelvarDocBasis()
{
    // The base's constructor could not reach this class's pictures.
    SetImageList();
    // The whole id range is bound, though some ids have no element code: 19705 gives -1 and
    // OnNewElement then returns. The id is captured by value because the loop variable is gone
    // when the command runs.
    for (UINT id = 19701; id <= 19714; ++id) OnCommand(id, [this, id] { OnNewElement(id); });
    OnCommand(ID_BERICHT_SAVE, [this] { OnBerichtSave(); });
    OnCommand(ID_DATEI_EXPORT_CSV_BASIS, [this] { OnDateiExportCsv(); });
    OnCommand(ID_DATEI_IMPORT_CSV_BASIS, [this] { OnDateiImportCsv(); });
    OnCommand(ID_DATEI_EXPORT_TARVELO, [this] { OnDateiExportTarvelo(); });
    OnCommand(ID_DATEI_EXPORT_LV_CSV, [this] { OnDateiExportierenLvcsvformat(); });
    OnCommand(ID_DATEI_IMPORT_LV_CSV, [this] { OnDateiImportierenLvcsvformat(); });
    OnCommand(ID_DATEI_EXPORT_LV_GAEB, [this] { OnDateiExportierenLvgaebformat(); });
    OnCommand(ID_DATEI_IMPORT_LV_GAEB, [this] { OnDateiImportierenLvgaebformat(); });
    OnCommand(ID_PROJEKT_MASSEN_NEU, [this] { OnProjektMassenneuberechnen(); });
    OnCommand(ID_PROJEKT_DIM_NEU, [this] { OnProjektDimNeu(); });
    OnCommand(ID_SHOW_STEPBYSTEP, [this] { OnShowStepbystep(); });
}

void CPelvarDocBasis::Serialize(CArchive& ar)
{
    CDocumentBasis::Serialize(ar);
    // The seven marks follow the base's data as LONG values in array order, with no count in
    // front. Reading relies on the same number and order, so a change to either shifts everything
    // read after it.
    for (int& marke : m_iMarken) {
        if (ar.IsStoring()) {
            ar << static_cast<LONG>(marke);
        } else {
            LONG wert = 0;
            ar >> wert;
            marke = wert;
        }
    }
}

bool CPelvarDocBasis::OnNewDocument()
{
    if (!CDocumentBasis::OnNewDocument()) return false;
    // Marks are cleared only once the base has made the new document; a refused one keeps the
    // marks it had.
    m_iMarken.fill(0);
    if (m_bStepByStepAuto) {
        // The template's frame is tried first, then the main window. If neither is a
        // CMainFramePelvarBasis the guide is not started, and the new document is still a success.
        auto* frame = dynamic_cast<CMainFramePelvarBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr);
        if (!frame) frame = dynamic_cast<CMainFramePelvarBasis*>(AfxGetMainWnd());
        if (frame) frame->StartStepByStepDialog();
    }
    return true;
}

void CPelvarDocBasis::SetImageList()
{
    CDocumentBasis::SetImageList();
    AddBmpToImageList(122, 9046);
}

// Maps a selection code to an item kind without touching the document. The codes listed here take
// precedence, for example 7 gives 0 and 122 gives 1; the rest is left to the framework's
// ItemTypVon.
int CPelvarDocBasis::ItemTypBasis(int code)
{
    switch (code) {
    case 0:
    case 3:
    case 82:
    case 83:
    case 84: return 4;
    case 7:
    case 12:
    case 20:
    case 33:
    case 43:
    case 45: return 0;
    case 93:
    case 94:
    case 98: return 2;
    case 101:
    case 109:
    case 122:
    case 129:
    case 131:
    case 174: return 1;
    default: return ItemTypVon(code);
    }
}

void CPelvarDocBasis::SetItemTyp() { m_iItemTyp = ItemTypBasis(m_iSelectedTyp); }

// For example 19704 gives 122, the code that the list and sheet classes use for an area. Ids that
// are missing here give -1, which OnNewElement ignores.
int CPelvarDocBasis::ElementCodeVonBefehl(UINT id)
{
    switch (id) {
    case 19702: return 109;
    case 19703: return 101;
    case 19704: return 122;
    case 19707: return 172;
    case 19709: return 131;
    case 19710: return 98;
    case 19712: return 129;
    default: return -1;
    }
}

// Falls back to the main window when the template's frame is missing or of another class. The
// result can be null, which is why callers cast it and skip the tree when the cast fails.
CView* CPelvarDocBasis::TreeView() const
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : AfxGetMainWnd());
    if (!frame) frame = dynamic_cast<CMainFrameBasis*>(AfxGetMainWnd());
    return frame ? frame->GetTreeView() : nullptr;
}

void CPelvarDocBasis::OnNewElement(UINT id)
{
    const int code = ElementCodeVonBefehl(id);
    if (!m_pSystem || code < 0) return;
    // A new element is named "?" until its sheet gives it a name.
    if (auto* baum = dynamic_cast<CTreeViewBasis*>(TreeView())) baum->InsertObjekt(static_cast<UINT>(code), UxString("?"));
}

void CPelvarDocBasis::OnDateiExportCsv()
{
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".csv"), "csv", "CSV-Datei|csv|");
    if (!path.IsEmpty()) ExportCsv(path);
}

bool CPelvarDocBasis::ExportCsv(const CString& path)
{
    // The null test comes first in the condition, so the writer's callback can use m_pSystem
    // without testing it again.
    return m_pSystem && SchreibeCsvDaneben(path, [this](UxCSVOutput& out) { m_pSystem->SchreibeObjekt(out); });
}

void CPelvarDocBasis::OnDateiImportCsv()
{
    // The current model goes: the user may save it first.
    if (!SaveModified()) return;
    const CString path = frageDatei(true, "*.csv", "csv", "CSV-Datei|csv|");
    if (!path.IsEmpty()) ImportCsv(path);
}

bool CPelvarDocBasis::ImportCsv(const CString& path)
{
    CWaitCursor warten;
    // The file is read into a model of its own before anything is deleted, so a null result leaves
    // the current document as it was.
    std::unique_ptr<CTarveloObjekt> neu = LeseModellCsv(path, m_pApp ? m_pApp->m_fVersion : 0.0);
    if (!neu) return false;
    DeleteContents();
    // Ownership passes from the unique_ptr to the document. The former model has to be gone by
    // then, as this line overwrites the pointer to it.
    m_pSystem = neu.release();
    // The file name and the document path are both cleared, so the imported model is no longer
    // tied to the file of the model it replaced.
    m_pSystem->cDatei = UxFilename();
    m_strPathName.Empty();
    if (auto* baum = dynamic_cast<CTreeViewBasis*>(TreeView())) baum->PopulateTree();
    UpdateAllViews(nullptr, 0, nullptr);
    // Not saved yet: closing asks first.
    SetModifiedFlag(true);
    ZeigeEinleseHinweis(*m_pSystem);
    return true;
}

void CPelvarDocBasis::OnDateiExportTarvelo()
{
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".qxs"), "qxs", "Tarvelo 4 System-Datei|qxs|");
    if (!path.IsEmpty()) ExportTarvelo(path);
}

bool CPelvarDocBasis::ExportTarvelo(const CString& path) { return SchreibeSystemDateiDaneben(m_pSystem, path); }

void CPelvarDocBasis::OnDateiExportierenLvcsvformat()
{
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".csv"), "csv", "CSV-Datei|csv|");
    if (!path.IsEmpty()) ExportLvCsv(path);
}

bool CPelvarDocBasis::ExportLvCsv(const CString& path) { return SchreibeLvCsv(m_pSystem, path); }

void CPelvarDocBasis::OnDateiImportierenLvcsvformat()
{
    const CString path = frageDatei(true, "*.csv", "csv", "CSV-Datei|csv|");
    if (!path.IsEmpty()) ImportLvCsv(path);
}

// Works in two phases: the lines are first read into records held locally, then the bill is
// emptied and filled from them. Every return with false happens before the bill is touched.
bool CPelvarDocBasis::ImportLvCsv(const CString& path)
{
    if (!m_pSystem || !m_pSystem->MassenTextListe) return false;
    const std::string datei = platform::NativePath(static_cast<const char*>(path));
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    UxString name = path;
    if (!in.is_open()) {
        CFehler(0, FEHLER_LESEN, name).Behandlung();
        return false;
    }
    // A line cut short, or lacking fields, is refused naming it; the bill stays as it was.
    auto unvollstaendig = [&] {
        CFehler(0, FEHLER_LESEN, name, static_cast<int>(in.lineNumber())).Behandlung();
        return false;
    };
    // The records are owned here while reading goes on, so an early return frees those already
    // read.
    std::vector<std::unique_ptr<CMassenTextTitel>> gelesen;
    try {
        in.nextline();
        if (in.eof()) {
            CFehler(0, FEHLER_LESEN, name).Behandlung();
            return false;
        }
        // The writers end every line, the last one too: a line without its end was cut.
        if (!in.lineEnded()) return unvollstaendig();
        // Has to run while the header is still the current line. The answer goes to LeseLV for
        // each record and decides whether the additional columns are read.
        const bool zusatz = KopfNenntZusatz(in);
        for (;;) {
            try {
                in.nextline();
            } catch (UxCSVInput::Failure&) {
                continue; // an empty line with more behind it
            }
            // The end of the file is tested before the line end, so that running out of lines
            // finishes the loop and is not reported as a cut line.
            if (in.eof()) break;
            if (!in.lineEnded()) return unvollstaendig();
            if (LeereZeile(in)) continue;
            UxString klasse;
            in >> klasse;
            if (!IstLvKlasse(klasse)) {
                AfxMessageBox(CString("Unbekannter Datensatz \"") + klasse + "\" in Zeile " +
                                  CString(std::to_string(in.lineNumber()).c_str()) + ": " + path,
                              MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            // The class name selects the runtime class, whose object is then cast to the common
            // record type. If no class is found or the cast fails, objekt still owns what was made
            // and frees it on return.
            const CRuntimeClass* laufzeit = CRuntimeClass::FromName(klasse.c_str());
            std::unique_ptr<CObject> objekt(laufzeit ? laufzeit->CreateObject() : nullptr);
            auto* text = dynamic_cast<CMassenTextTitel*>(objekt.get());
            if (!text) return unvollstaendig();
            objekt.release();
            gelesen.emplace_back(text);
            // A record belongs to no model while it is being read; it gets one when it is entered
            // into the bill below.
            text->SetTarveloObjekt(nullptr);
            text->LeseLV(in, zusatz);
        }
    } catch (UxCSVInput::Failure&) {
        return unvollstaendig();
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        return false;
    }
    in.close();
    // A file holding just a header is refused here, as it would otherwise empty the bill.
    if (gelesen.empty()) {
        CFehler(0, FEHLER_LESEN, name).Behandlung();
        return false;
    }
    // The whole file was read: the bill is replaced.
    m_pSystem->MassenTextListe->LoescheListe();
    for (auto& text : gelesen) {
        // The vector gives up the record before it is entered into the model's list, in file
        // order, so that it is not freed when the vector goes. Init2 follows once the record has
        // its place in the model.
        CMassenTextTitel* t = text.release();
        t->EinfuegeInListe(m_pSystem);
        t->Init2();
    }
    if (auto* baum = dynamic_cast<CTreeViewBasis*>(TreeView())) baum->PopulateTree();
    UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(true);
    return true;
}

std::vector<UxString> CPelvarDocBasis::GaebTextZeilen(const UxString& langtext)
{
    std::vector<UxString> zeilen;
    // The limit of 55 is the one ExportLvGaeb passes to its writer, so the two have to change
    // together. A line of 120 characters needs at least three pieces.
    for (const CString& zeile : GaebLangtextZeilen(langtext, 55)) zeilen.emplace_back(zeile);
    return zeilen;
}

void CPelvarDocBasis::OnDateiExportierenLvgaebformat()
{
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".d81"), "d81", "Gaeb-Datei|*.d*|");
    if (!path.IsEmpty()) ExportLvGaeb(path);
}

bool CPelvarDocBasis::ExportLvGaeb(const CString& path)
{
    CWaitCursor warten;
    return SchreibeLvGaeb(m_pSystem, path, 55);
}

void CPelvarDocBasis::OnDateiImportierenLvgaebformat()
{
    const CString path = frageDatei(true, "*.d*", nullptr, "Gaeb-Datei|*.d*|");
    if (!path.IsEmpty()) ImportLvGaeb(path);
}

bool CPelvarDocBasis::ImportLvGaeb(const CString& path)
{
    if (!m_pSystem || !m_pSystem->pMassenErmittlung) return false;
    try {
        // Both ways of failing return before the tree and the views are refreshed and before the
        // document is marked as changed.
        if (!m_pSystem->pMassenErmittlung->LeseGaebLangTexte(UxFilename(path), 1)) return false;
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        return false;
    }
    if (auto* baum = dynamic_cast<CTreeViewBasis*>(TreeView())) baum->PopulateTree();
    UpdateAllViews(nullptr, 0, nullptr);
    // The bill now differs from the saved file.
    SetModifiedFlag(true);
    return true;
}

void CPelvarDocBasis::OnProjektMassenneuberechnen() { MassenNeuBerechnen(IDS_MASSEN_AUFRUNDEN); }

void CPelvarDocBasis::OnShowStepbystep()
{
    // The setting stays on after this command, so OnNewDocument starts the guide for later new
    // documents as well.
    m_bStepByStepAuto = 1;
    m_bPropertyDialogAuto = 1;
    if (m_pSystem) m_pSystem->bPlanungshinweise = 1;
    if (auto* frame = dynamic_cast<CMainFramePelvarBasis*>(AfxGetMainWnd())) frame->StartStepByStepDialog();
}

void CPelvarDocBasis::OnProjektDimNeu()
{
    if (!m_pSystem) return;
    CVordimensDialog dialog(m_pSystem, AfxGetMainWnd());
    dialog.DoModal();
}

void CPelvarDocBasis::OnBerichtSave()
{
    if (!m_pSystem) return;
    UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(true);
    CDocumentBasis::OnBerichtSave();
}

COptionenPropSheetBasis* CPelvarDocBasis::OpenOptionenPropSheet(int iStartPage)
{
    // The sheet is made with new and handed to the caller. Its constructor gives the report page
    // the document, which is why loading the values has to wait until after it.
    auto* sheet = new COptionenPropSheet(IDS_OPTIONEN, AfxGetMainWnd(), static_cast<UINT>(iStartPage), this);
    sheet->CopyFromSystem();
    return sheet;
}
