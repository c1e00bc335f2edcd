#include "app/PelvarDoc.h"

#include "framework/FortschrittDialog.h"

#include "app/DruckberichtDialog.h"
#include "app/MainFrm.h"
#include "app/PelvarListView.h"
#include "app/PelvarPropertySheet.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "designdialogs/LvAustausch.h"
#include "designdialogs/OptionenPropSheet.h"
#include "designdialogs/PelvarDocBasis.h"
#include "framework/AppBasis.h"
#include "framework/DateiDaneben.h"
#include "framework/MainFrameBasis.h"
#include "framework/VordimensDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenText.h"
#include "base/UxCSV.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <memory>

namespace {

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// The document's path with another extension, or "*<ext>" without a path.
CString vorschlag(const CString& path, const char* ext)
{
    if (path.IsEmpty()) return CString("*") + ext;
    UxFilename datei(path);
    datei.newExtension(ext);
    return datei;
}

CString frageDatei(bool oeffnen, const CString& vorgabe, const char* ext, const char* filter, const CString& ordner)
{
    CFileDialog dialog(oeffnen, ext, vorgabe, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    dialog.m_initialDir = ordner;
    if (dialog.DoModal() != IDOK) return {};
    return dialog.GetPathName();
}

// The container's notify window while it reads a CSV file: passes the progress on to the
// main window and notes the container's "read done", which it sends only after a whole read.
class EinleseMelder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 100 && wParam == 6007) fertig = true;
        CWnd* haupt = AfxGetMainWnd();
        return haupt && haupt != this ? haupt->SendMessage(message, wParam, lParam) : 0;
    }
    bool fertig = false;
};

} // namespace

CPelvarDoc::CPelvarDoc()
{
    // The base's constructor could not reach this class's images.
    SetImageList();
    for (UINT id = 19701; id <= 19714; ++id) OnCommand(id, [this, id] { OnNeuesElement(id); });
    OnCommand(ID_DATEI_EXPORT_ARCHIV, [this] { OnDateiExportArchiv(); });
    OnCommand(ID_DATEI_EXPORT_CSV, [this] { OnDateiExportCsv(); });
    OnCommand(ID_DATEI_IMPORT_CSV, [this] { OnDateiImportCsv(); });
    OnCommand(ID_PROJEKT_DIM_NEU, [this] { OnProjektDimNeu(); });
    OnUpdateCommand(ID_PROJEKT_DIM_NEU, [this](CCmdUI* ui) { ui->Enable(m_pSystem != nullptr); });
    OnCommand(ID_DATEI_EXPORT_LV_CSV, [this] { OnDateiExportierenLvcsvformat(); });
    OnCommand(ID_DATEI_EXPORT_LV_GAEB, [this] { OnDateiExportierenLvgaebformat(); });
    OnCommand(ID_DATEI_IMPORT_LV_GAEB, [this] { OnDateiImportierenLvgaebformat(); });
    for (UINT id : {ID_DATEI_EXPORT_LV_CSV, ID_DATEI_EXPORT_LV_GAEB})
        OnUpdateCommand(id, [this](CCmdUI* ui) { ui->Enable(m_pSystem != nullptr && m_pSystem->MassenTextListe != nullptr); });
    OnCommand(ID_PROJEKT_MASSEN_NEU, [this] { OnProjektMassenneuberechnen(); });
    OnUpdateCommand(ID_PROJEKT_MASSEN_NEU, [this](CCmdUI* ui) { ui->Enable(m_pSystem != nullptr); });
    OnCommand(ID_BERICHT_DIALOG, [this] { OnBerichtDialog(); });
    OnUpdateCommand(ID_BERICHT_DIALOG, [this](CCmdUI* ui) { ui->Enable(m_pSystem != nullptr); });
}

void CPelvarDoc::OnBerichtDialog()
{
    if (!m_pSystem) return;
    // In front of the main window it blocks.
    CDruckberichtDialog dialog(AfxGetMainWnd(), CDruckberichtDialog::BerichtDatenbank(), m_pSystem);
    dialog.m_strPdfVorschlag = AusgabeVorschlag(".pdf");
    dialog.DoModal();
    // A report refused or stopped before it came up was not made.
    if (dialog.BerichtSichtbar()) SetzeMarke(CStepByStepDialogBasis::Bericht);
}

void CPelvarDoc::SetzeMarke(int marke)
{
    int& gesetzt = m_iMarken[static_cast<std::size_t>(marke)];
    if (gesetzt) return ZeigeMarken();
    gesetzt = 1;
    // The marks are saved with the model: one set anew is a change the document must keep.
    SetModifiedFlag(true);
}

void CPelvarDoc::ZeigeMarken()
{
    auto* frame = dynamic_cast<CMainFrame*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr);
    if (CStepByStepDialog* guide = frame ? frame->GetStepByStepDialog() : nullptr) guide->OnShowWindow();
}

void CPelvarDoc::MarkenNachModell()
{
    if (!m_pSystem) return;
    using M = CStepByStepDialogBasis;
    auto setze = [this](int marke, bool erledigt) {
        if (erledigt) m_iMarken[static_cast<std::size_t>(marke)] = 1;
    };
    auto gefuellt = [](const CObjektListe* liste) { return liste && !liste->IsEmpty(); };
    setze(M::Firma, m_pSystem->pFirmendaten && !m_pSystem->pFirmendaten->sFirma.IsEmpty());
    setze(M::Projekt, m_pSystem->pProjektdaten && !m_pSystem->pProjektdaten->sProjekt.IsEmpty());
    setze(M::Flaechen, gefuellt(m_pSystem->FlaecheListe));
    bool massnahme = false;
    for (CObjektListe* liste : {m_pSystem->BrauchwasserSpeicherListe, m_pSystem->GruendachListe,
                                m_pSystem->FlaechenVersickerungListe, m_pSystem->SchachtVersickerungListe,
                                m_pSystem->MuldeListe, m_pSystem->MuldenRigolenElementListe, m_pSystem->RigoleListe,
                                m_pSystem->SorvanListe, m_pSystem->RohrleitungListe, m_pSystem->FliessgewaesserListe,
                                m_pSystem->RHBListe, m_pSystem->RKBListe, m_pSystem->BodenfilterbeckenListe,
                                m_pSystem->DBHListe})
        massnahme = massnahme || gefuellt(liste);
    setze(M::Massnahmen, massnahme);
    setze(M::LV, HatLvPositionen());
}

void CPelvarDoc::SetModifiedFlag(bool modified)
{
    CDocumentBasis::SetModifiedFlag(modified);
    // Data entered anywhere, not only through the guide, counts for its steps.
    MarkenNachModell();
    ZeigeMarken();
}

void CPelvarDoc::SatzBearbeitet(int code)
{
    using M = CStepByStepDialogBasis;
    switch (code) {
    case 93: SetzeMarke(M::Firma); break;
    case 94: SetzeMarke(M::Projekt); break;
    case 98: SetzeMarke(M::Wasserbilanz); break;
    default: break;
    }
}

void CPelvarDoc::BerichtGeschrieben() { SetzeMarke(CStepByStepDialogBasis::Bericht); }

void CPelvarDoc::OnProjektDimNeu()
{
    if (!m_pSystem) return;
    // The open sheet's unsaved input is the user's: asked for first, since the run designs
    // what the model holds; afterwards the sheet shows what the run made of its element.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CPelvarPropertySheet* sheet = frame ? frame->GetPropertySheet() : nullptr;
    if (sheet && sheet->GetDatenGeaendert() && AfxMessageBox(IDS_AENDERUNGEN_SPEICHERN, MB_YESNO | MB_ICONQUESTION) == IDYES)
        sheet->OnApplyBtnClicked();
    CVordimensDialog dialog(m_pSystem, AfxGetMainWnd());
    dialog.DoModal();
    if (sheet && sheet->IsWindowVisible()) frame->OnPSheetChanged(m_pSystem, sheet->GetTyp(), sheet->GetName());
}

void CPelvarDoc::Serialize(CArchive& ar)
{
    CDocumentBasis::Serialize(ar);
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

bool CPelvarDoc::OnNewDocument()
{
    if (!CDocumentBasis::OnNewDocument()) return false;
    m_iMarken.fill(0);
    // The firm data come from the profile: that step may be done already.
    MarkenNachModell();
    // The guide leads through a new model unless the user switched it off.
    if (m_bStepByStepAuto)
        if (auto* frame = dynamic_cast<CMainFrame*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr))
            frame->StartStepByStepDialog(this);
    return true;
}

bool CPelvarDoc::OnOpenDocument(const char* path)
{
    // A file that does not read keeps the open model, and with it its marks.
    const std::array<int, 7> marken = m_iMarken;
    const bool ok = CDocumentBasis::OnOpenDocument(path);
    if (!ok) m_iMarken = marken;
    return ok;
}

void CPelvarDoc::DeleteContents()
{
    CDocumentBasis::DeleteContents();
    m_iMarken.fill(0);
}

void CPelvarDoc::SetImageList()
{
    CDocumentBasis::SetImageList();
    AddBmpToImageList(122, 9046);
}

int CPelvarDoc::ItemTypPelvar(int code)
{
    static constexpr int vier[] = {0, 3, 20, 39, 82, 83, 84, kBemessungCode};
    // The bill's group (86) holds titles; it is no record of its own.
    static constexpr int gruppen[] = {7, 12, 21, 22, 33, 42, 43, 45, 47, 48, 49, 50, 53, 54, 55, 56, 61, 62, 72, 86};
    static constexpr int satz[] = {93, 94, 98, 168};
    static constexpr int elemente[] = {101, 109, 110, 122, 123, 128, 129, 131, 133, 134,
                                       135, 136, 138, 139, 140, 141, 143, 144, 153, 174};
    auto in = [code](const auto& list) { return std::find(std::begin(list), std::end(list), code) != std::end(list); };
    if (in(vier)) return 4;
    if (in(gruppen)) return 0;
    if (in(satz)) return 2;
    if (in(elemente)) return 1;
    return ItemTypVon(code);
}

void CPelvarDoc::SetItemTyp() { m_iItemTyp = ItemTypPelvar(m_iSelectedTyp); }

int CPelvarDoc::ElementCodeVonBefehl(UINT id)
{
    switch (id) {
    case 19701: return 110;
    case 19702: return 109;
    case 19703: return 101;
    case 19704: return 122;
    case 19705: return 135;
    case 19706: return 130;
    case 19707: return 172;
    case 19708: return 128;
    case 19709: return 131;
    case 19710: return 98;
    case 19712: return 129;
    case 19713: return 136;
    case 19714: return 133;
    default: return -1;
    }
}

CString CPelvarDoc::LetzterOrdner() const { return m_pApp ? CString(m_pApp->m_strInitialDir) : CString(); }

void CPelvarDoc::MerkeOrdner(const CString& path)
{
    if (m_pApp) m_pApp->m_strInitialDir = UxFilename(path).GetPath();
}

CPelvarTreeView* CPelvarDoc::GetTreeView() const
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr);
    return frame ? dynamic_cast<CPelvarTreeView*>(frame->GetTreeView()) : nullptr;
}

void CPelvarDoc::OnNeuesElement(UINT id)
{
    const int code = ElementCodeVonBefehl(id);
    if (!m_pSystem || code < 0) return;
    if (CPelvarTreeView* baum = GetTreeView()) baum->InsertObjekt(static_cast<UINT>(code), UxString("?"));
}

void CPelvarDoc::OnDateiExportArchiv()
{
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".qxs"), "qxs", "Tarvelo 4 System-Datei|*.qxs|", LetzterOrdner());
    if (!path.IsEmpty()) ExportArchiv(path);
}

bool CPelvarDoc::ExportArchiv(const CString& path) { return SchreibeSystemDateiDaneben(m_pSystem, path); }

void CPelvarDoc::OnDateiExportCsv()
{
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".csv"), "csv", "CSV-Datei|*.csv|", LetzterOrdner());
    if (!path.IsEmpty() && ExportCsv(path)) MerkeOrdner(path);
}

bool CPelvarDoc::ExportCsv(const CString& path)
{
    return m_pSystem && SchreibeCsvDaneben(path, [this](UxCSVOutput& out) { m_pSystem->SchreibeObjekt(out); });
}

void CPelvarDoc::OnDateiImportCsv()
{
    const CString path = frageDatei(true, "*.csv", "csv", "CSV-Datei|*.csv|", LetzterOrdner());
    if (!path.IsEmpty() && ImportCsv(path)) MerkeOrdner(path);
}

bool CPelvarDoc::ImportCsv(const CString& path)
{
    // A large file takes its time: the step shows it. Until the model read replaces the
    // current one, "Abbrechen" leaves the current one as it is.
    CString schritt = text(IDS_FORTSCHRITT_IMPORT);
    UxFilename datei(path);
    schritt.Replace("%1", datei.GetName());
    CFortschrittDialog fortschritt(schritt, CFortschrittDialog::EAbbruch::Danach);
    // Read into a model of its own: the current one stays until the file was read whole.
    std::unique_ptr<CTarveloObjekt> neu = LeseModellCsv(path, m_pApp ? m_pApp->m_fVersion : 0.0);
    if (!neu || fortschritt.Abgebrochen()) return false;
    fortschritt.NichtMehrAbbrechbar();
    DeleteContents();
    m_pSystem = neu.release();
    m_pSystem->cDatei = UxFilename();
    m_strPathName.Empty();
    // The file holds no results: the tables show the balance of the model read.
    try {
        m_pSystem->BerechnenWB();
    } catch (CFehler& fehler) {
        fehler.Behandlung();
    }
    if (CPelvarTreeView* baum = GetTreeView()) baum->PopulateTree();
    UpdateAllViews(nullptr, 0, nullptr);
    // The model read lives only in the program until it is saved: closing asks first.
    SetModifiedFlag(true);
    // What the file did not hold, now that the model read is the one open.
    ZeigeEinleseHinweis(*m_pSystem);
    return true;
}

bool CPelvarDoc::HatLvPositionen() const
{
    if (m_pSystem && m_pSystem->MassenTextListe)
        for (CObjekt* o : *m_pSystem->MassenTextListe)
            if (auto* satz = dynamic_cast<CMassenTextTitel*>(o); satz && satz->GetPos() >= 0) return true;
    return false;
}

bool CPelvarDoc::PruefeLvPositionen() const
{
    if (HatLvPositionen()) return true;
    AfxMessageBox(IDS_LV_OHNE_POSITIONEN, MB_OK | MB_ICONINFORMATION);
    return false;
}

void CPelvarDoc::OnDateiExportierenLvcsvformat()
{
    if (!PruefeLvPositionen()) return;
    CString vorgabe = "*.csv";
    if (!GetPathName().IsEmpty()) {
        UxFilename datei(GetPathName());
        datei.removeExtension();
        vorgabe = CString(datei) + "_LV.csv";
    }
    const CString path = frageDatei(false, vorgabe, "csv", "CSV-Datei|*.csv|", LetzterOrdner());
    if (!path.IsEmpty() && ExportLvCsv(path)) MerkeOrdner(path);
}

bool CPelvarDoc::ExportLvCsv(const CString& path) { return PruefeLvPositionen() && SchreibeLvCsv(m_pSystem, path); }

void CPelvarDoc::OnDateiExportierenLvgaebformat()
{
    if (!PruefeLvPositionen()) return;
    const CString path = frageDatei(false, vorschlag(GetPathName(), ".d81"), "d81", "Gaeb-Datei|*.d*|", LetzterOrdner());
    if (!path.IsEmpty() && ExportLvGaeb(path)) MerkeOrdner(path);
}

bool CPelvarDoc::ExportLvGaeb(const CString& path)
{
    if (!PruefeLvPositionen()) return false;
    CWaitCursor warten;
    return SchreibeLvGaeb(m_pSystem, path, 0);
}

void CPelvarDoc::OnDateiImportierenLvgaebformat()
{
    const CString path = frageDatei(true, "*.d*", nullptr, "Gaeb-Datei|*.d*|", LetzterOrdner());
    if (!path.IsEmpty() && ImportLvGaeb(path)) MerkeOrdner(path);
}

bool CPelvarDoc::ImportLvGaeb(const CString& path) { return PruefeLvGaeb(path); }

void CPelvarDoc::OnProjektMassenneuberechnen() { MassenNeuBerechnen(IDS_MASSEN_AUFRUNDEN); }

COptionenPropSheetBasis* CPelvarDoc::OpenOptionenPropSheet(int iStartPage)
{
    auto* sheet = new COptionenPropSheet(IDS_OPTIONEN, AfxGetMainWnd(), static_cast<UINT>(iStartPage), this);
    sheet->CopyFromSystem();
    return sheet;
}
