#include "framework/DocumentBasis.h"

#include "framework/AppBasis.h"
#include "framework/DateiDaneben.h"
#include "framework/FortschrittDialog.h"
#include "framework/MainFrameBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "platform/Archive.h"
#include "platform/DateiDaneben.h"
#include "platform/File.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// Element code -> image resource of the object-type images.
constexpr std::pair<int, UINT> kBilder[] = {
    {0, 9106},   {1, 9180},   {2, 9181},   {3, 9014},   {4, 9156},   {5, 9184},   {6, 9186},   {7, 9113},
    {8, 9153},   {9, 9189},   {11, 9165},  {12, 9023},  {13, 9027},  {14, 9149},  {15, 9057},  {16, 9065},
    {17, 9066},  {18, 9064},  {19, 9063},  {20, 9008},  {21, 9012},  {22, 9009},  {23, 9172},  {24, 9093},
    {25, 9166},  {26, 9010},  {27, 9136},  {28, 9138},  {29, 9139},  {30, 9188},  {31, 9137},  {32, 9176},
    {33, 9047},  {34, 9050},  {35, 9048},  {36, 9049},  {38, 9062},  {39, 9003},  {41, 9033},  {42, 9102},
    {43, 9119},  {44, 9085},  {45, 9099},  {46, 9025},  {47, 9164},  {48, 9068},  {49, 9053},  {50, 9143},
    {51, 9162},  {52, 9147},  {53, 9117},  {54, 9169},  {55, 9121},  {56, 9096},  {57, 9127},  {58, 9103},
    {61, 9030},  {62, 9032},  {63, 9042},  {64, 9044},  {65, 9129},  {66, 9131},  {67, 9125},  {68, 9155},
    {69, 9108},  {71, 9174},  {72, 9051},  {73, 9001},  {74, 9161},  {75, 9182},  {76, 9090},  {78, 9158},
    {79, 9016},  {80, 9105},  {81, 9018},  {82, 9035},  {83, 9019},  {84, 9039},  {85, 9145},  {86, 9039},
    {87, 9111},  {88, 9110},  {89, 9087},  {90, 9178},  {91, 9179},  {92, 9013},  {93, 9045},  {94, 9112},
    {96, 9185},  {97, 9115},  {98, 9020},  {99, 9152},  {100, 9190}, {101, 9022}, {102, 9026}, {103, 9148},
    {104, 9055}, {105, 9059}, {106, 9060}, {107, 9058}, {108, 9056}, {109, 9007}, {110, 9004}, {111, 9173},
    {112, 9092}, {113, 9167}, {114, 9005}, {115, 9134}, {116, 9140}, {117, 9141}, {118, 9187}, {119, 9135},
    {120, 9177}, {121, 9061}, {122, 9151}, {123, 9034}, {124, 9107}, {125, 9171}, {126, 9002}, {127, 9039}, {128, 9101},
    {129, 9118}, {130, 9084}, {131, 9098}, {132, 9024}, {133, 9163}, {134, 9067}, {135, 9052}, {136, 9142},
    {137, 9146}, {138, 9116}, {139, 9168}, {140, 9120}, {141, 9095}, {142, 9126}, {143, 9029}, {144, 9031},
    {145, 9041}, {146, 9043}, {147, 9128}, {148, 9130}, {149, 9124}, {150, 9154}, {152, 9069}, {153, 9175},
    {154, 9109}, {155, 9000}, {156, 9160}, {157, 9183}, {158, 9036}, {159, 9150}, {160, 9037}, {161, 9114},
    {163, 9088}, {164, 9157}, {165, 9015}, {166, 9104}, {167, 9017}, {168, 9159}, {169, 9054}, {170, 9144},
    {171, 9097}, {172, 9038}, {173, 9038}, {174, 9038}, {175, 9086}, {176, 9612},
};
constexpr int kBildSlots = 250;
constexpr UINT kLeerBild = 9021;

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Profile integers are flags: any non-zero value is 1.
int flag(const char* section, const char* entry, int defaultValue)
{
    return platform::AppProfile().GetProfileInt(section, entry, defaultValue) != 0 ? 1 : 0;
}

} // namespace

CDocumentBasis::CDocumentBasis() : m_pApp(CAppBasis::AfxGetApp())
{
    SetImageList();
    CTarveloObjekt::InitTabellen();
    LeseTabellen();

    m_bSkinSet = flag("Skin", "Set", 0);
    m_bStepByStepAuto = flag("StepByStep", "StartAuto", 1);
    m_bPropertyDialogAuto = flag("StartPropertyDialog", "StartAuto", 1);
    m_bViewerAuto = flag("Viewer", "StartAuto", 1);
    m_viewerPath = UxFilename(platform::AppProfile().GetProfileString("Viewer", "Pfad", ""));
    if (m_pApp) m_pApp->m_strInitialDir = platform::AppProfile().GetProfileString("Initial", "Dir", "");
    // No skin library is ever loaded; the flag only says the defaults were settled.
    m_bSkinSet = 1;

    // The element commands of the menus, toolbars and context menus act on the selection
    // through the tree view.
    OnCommand(ID_ELEMENT_NEU, [this] { OnElementNeu(); });
    OnCommand(ID_ELEMENT_KOPIEREN, [this] { OnElementKopieren(); });
    OnCommand(ID_ELEMENT_LOESCHEN, [this] { OnElementLoeschen(); });
    OnCommand(ID_ELEMENT_EIGENSCHAFTEN, [this] { OnElementEigenschaften(); });
    OnUpdateCommand(ID_ELEMENT_KOPIEREN, [this](CCmdUI* ui) { ui->Enable(m_iItemTyp == 1); });
    OnUpdateCommand(ID_ELEMENT_LOESCHEN, [this](CCmdUI* ui) { ui->Enable(m_iItemTyp == 1); });
    OnUpdateCommand(ID_ELEMENT_EIGENSCHAFTEN,
                    [this](CCmdUI* ui) { ui->Enable(m_iItemTyp == 1 || m_iItemTyp == 2 || m_iItemTyp == 3); });
    RegistriereBefehle();

    if (m_pApp && m_pApp->m_pSplashWnd) {
        m_pApp->m_pSplashWnd->DestroyWindow();
        delete m_pApp->m_pSplashWnd;
        m_pApp->m_pSplashWnd = nullptr;
    }
}

CDocumentBasis::~CDocumentBasis()
{
    auto& profile = platform::AppProfile();
    if (m_pApp) profile.WriteProfileString("Initial", "Dir", m_pApp->m_strInitialDir);
    profile.WriteProfileInt("Skin", "Set", m_bSkinSet);
    profile.WriteProfileInt("StepByStep", "StartAuto", m_bStepByStepAuto);
    profile.WriteProfileInt("StartPropertyDialog", "StartAuto", m_bPropertyDialogAuto);
    profile.WriteProfileInt("Viewer", "StartAuto", m_bViewerAuto);
    profile.WriteProfileString("Viewer", "Pfad", m_viewerPath);
    SchreibeTabellen();
    delete m_pSystem;
    m_pSystem = nullptr;
}

void CDocumentBasis::SetImageList()
{
    m_imageList.Create(16, 14, kBildSlots);
    QPixmap leer = m_imageList.LoadResourceImage(kLeerBild);
    if (leer.isNull()) {
        leer = QPixmap(16, 14);
        leer.fill(Qt::transparent);
    }
    for (int i = 0; i < kBildSlots; ++i) m_imageList.Replace(i, leer);
    for (const auto& [index, id] : kBilder) AddBmpToImageList(index, id);
}

void CDocumentBasis::AddBmpToImageList(int index, UINT bitmapId) { m_imageList.ReplaceFromResource(index, bitmapId); }

UINT CDocumentBasis::BildId(int code)
{
    for (const auto& [index, id] : kBilder)
        if (index == code) return id;
    return kLeerBild;
}

std::vector<std::pair<int, UINT>> CDocumentBasis::BildTabelle()
{
    return {std::begin(kBilder), std::end(kBilder)};
}

CString CDocumentBasis::BackupName(const CString& path)
{
    UxFilename datei(path);
    // The backup's extension follows the host program; this program's is ".~wb".
    datei.newExtension(".~wb");
    return datei;
}

void CDocumentBasis::SetPathName(UxFilename& datei) { CDocument::SetPathName(datei, true); }

void CDocumentBasis::SetTitle(const char*)
{
    CString titel = GetPathName().IsEmpty() ? text(IDS_UNBEKANNT) : GetPathName();
    if (IsModified()) titel += text(IDS_GEAENDERT);
    CDocument::SetTitle(titel);
}

CString CDocumentBasis::NameOhnePfad() const { return GetPathName().IsEmpty() ? text(IDS_UNBEKANNT) : GetPathName(); }

void CDocumentBasis::SetModifiedFlag(bool modified)
{
    CDocument::SetModifiedFlag(modified);
    SetTitle(nullptr);
}

void CDocumentBasis::DeleteContents()
{
    // An open property sheet edits a copy that refers to this container: it goes first. While
    // a file is read, the open model is not this container (it is kept aside), and the views
    // and the sheet stay with it.
    if (!m_bLiestDatei) VerbirgEigenschaften();
    delete m_pSystem;
    m_pSystem = nullptr;
    CDocument::DeleteContents();
    if (!m_bLiestDatei) UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(false);
}

bool CDocumentBasis::OnNewDocument()
{
    if (!CDocument::OnNewDocument()) return false;
    m_pSystem = new CTarveloObjekt(AfxGetMainWnd(), UxString("Tarveloobjekt"), m_pApp ? m_pApp->m_fVersion : 0.0);
    m_pSystem->cDatei = UxFilename(GetPathName());
    SetTitle(nullptr);
    return true;
}

CTreeViewBasis* CDocumentBasis::BaumAnsicht() const
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr);
    return frame ? dynamic_cast<CTreeViewBasis*>(frame->GetTreeView()) : nullptr;
}

void CDocumentBasis::OnElementNeu()
{
    if (CTreeViewBasis* baum = BaumAnsicht(); baum && m_pSystem)
        baum->InsertObjekt(static_cast<UINT>(m_iSelectedTyp), UxString("?"));
}

void CDocumentBasis::OnElementKopieren()
{
    if (CTreeViewBasis* baum = BaumAnsicht(); baum && m_pSystem && m_iItemTyp == 1)
        baum->InsertObjekt(static_cast<UINT>(m_iSelectedTyp), m_strSelectedName);
}

void CDocumentBasis::OnElementLoeschen()
{
    if (CTreeViewBasis* baum = BaumAnsicht(); baum && m_pSystem && m_iItemTyp == 1)
        baum->DeleteObjekt(m_strSelectedName, 1);
}

void CDocumentBasis::OnElementEigenschaften()
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr);
    if (frame && m_pSystem) frame->OpenPropertyDialog(m_pSystem, m_iSelectedTyp, m_strSelectedName);
}

bool CDocumentBasis::OnOpenDocument(const char* path)
{
    if (m_bBackup) {
        // A failed copy does not stop the opening.
        std::error_code ec;
        std::filesystem::copy_file(platform::NativePath(path), platform::NativePath(static_cast<const char*>(BackupName(path))),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    // The open model stays out of the read: it comes back whole when the file does not
    // read as a model, and goes only when the new one was read.
    CTarveloObjekt* alt = m_pSystem;
    const bool altGeaendert = IsModified();
    m_pSystem = nullptr;
    CFehlerSammler sammler;
    // A large model takes its time: the step shows it, and may stop while the file is read,
    // for until then the open model is untouched.
    CString schritt = text(IDS_FORTSCHRITT_OEFFNEN);
    UxFilename datei{CString(path)};
    schritt.Replace("%1", datei.GetName());
    CFortschrittDialog fortschritt(schritt, CFortschrittDialog::EAbbruch::Sofort);
    // The window goes on showing the open model while the file is read, so that a file that
    // does not read leaves it as it was: its tree opened where it was, its choice, its table.
    m_bLiestDatei = true;
    bool ok = CDocument::OnOpenDocument(path);
    m_bLiestDatei = false;
    sammler.Beenden();
    // A model read whole after the user said stop is not taken either.
    const bool abgebrochen = fortschritt.Abgebrochen();
    if (ok && !abgebrochen) {
        fortschritt.NichtMehrAbbrechbar();
        // An open property sheet edits a copy that refers to the old container: it goes first.
        VerbirgEigenschaften();
        delete alt;
        sammler.ZeigeNach();
        m_pSystem->cDatei = UxFilename(CString(path));
        // Results are not stored: the water balance is computed again.
        if (iCallingProgramm_g == 6) {
            try {
                m_pSystem->BerechnenWB();
            } catch (CFehler& fehler) {
                fehler.Behandlung();
            }
        }
        if (m_pApp) m_pApp->m_strInitialDir = UxFilename(CString(path)).GetPath();
    } else {
        ok = false;
        if (!abgebrochen) sammler.Melde(IDS_FEHLER_LESEN, path);
        delete m_pSystem;
        m_pSystem = alt;
        if (m_pSystem) m_pSystem->SetNotifyWnd(AfxGetMainWnd());
        else LeeresModell();
    }
    if (ok || !alt) UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(ok ? false : altGeaendert);
    return ok;
}

void CDocumentBasis::VerbirgEigenschaften()
{
    if (auto* frame = dynamic_cast<CMainFrameBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr))
        frame->HideModelessPropSheet();
}

void CDocumentBasis::LeeresModell()
{
    DeleteContents();
    m_strPathName.Empty();
    m_pSystem = new CTarveloObjekt(AfxGetMainWnd(), UxString("Tarveloobjekt"), m_pApp ? m_pApp->m_fVersion : 0.0);
    m_pSystem->cDatei = UxFilename();
    SetModifiedFlag(false);
}

bool CDocumentBasis::OnSaveDocument(const char* path)
{
    if (m_pSystem) m_pSystem->cDatei = UxFilename(CString(path));
    CFehlerSammler sammler;
    const bool ok = CDocument::OnSaveDocument(path);
    sammler.Beenden();
    // The next file dialog starts where the last file was written, not where writing failed.
    if (ok && m_pApp) m_pApp->m_strInitialDir = UxFilename(CString(path)).GetPath();
    if (ok) sammler.ZeigeNach();
    else sammler.Melde(IDS_FEHLER_SCHREIBEN, path);
    return ok;
}

void CDocumentBasis::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_pSystem;
        // The container reports what stopped it; the file must not replace the old one.
        if (m_pSystem && m_pSystem->bSpeicherFehler) throw CArchiveException(CArchiveException::generic, ar.m_strFileName);
    } else {
        try {
            m_pSystem = ReadOwned<CTarveloObjekt>(ar);
        } catch (CFehler& fehler) {
            fehler.Behandlung();
            throw CArchiveException(CArchiveException::generic, ar.m_strFileName);
        }
        if (!m_pSystem) {
            AfxMessageBox(IDS_KEIN_PROJEKT, MB_OK | MB_ICONEXCLAMATION);
            throw CArchiveException(CArchiveException::generic, ar.m_strFileName);
        }
        // A container whose read stopped part-way is not the model of the file.
        if (m_pSystem->bLeseFehler) throw CArchiveException(CArchiveException::generic, ar.m_strFileName);
    }
    if (m_pSystem) m_pSystem->SetNotifyWnd(AfxGetMainWnd());
}

std::filesystem::path CDocumentBasis::TabellenDatei()
{
    return platform::AppProfile().Path().parent_path() / "tab.ini";
}

bool CDocumentBasis::LeseTabellen()
{
    namespace fs = std::filesystem;
    const fs::path datei = TabellenDatei();
    std::error_code ec;
    const auto zeit = fs::last_write_time(datei, ec);
    if (ec) return false;
    // Layouts written by an older program are dropped.
    std::error_code ecProgramm;
    const auto programm = fs::last_write_time("/proc/self/exe", ecProgramm);
    if (!ecProgramm && zeit < programm) {
        fs::remove(datei, ec);
        return false;
    }
    try {
        CFile file(datei.string().c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = datei.string().c_str();
        CTarveloObjekt::LeseProfileTabellen(ar);
        return true;
    } catch (...) {
        // A broken file gives no half-read layouts.
        CTarveloObjekt::ResetTabellen();
        return false;
    }
}

bool CDocumentBasis::SchreibeTabellen()
{
    namespace fs = std::filesystem;
    const fs::path datei = TabellenDatei();
    std::error_code ec;
    fs::create_directories(datei.parent_path(), ec);
    platform::CDateiDaneben daneben(datei.string());
    try {
        CFile file(daneben.Neu().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CTarveloObjekt::SchreibeProfileTabellen(ar);
        ar.Close();
        file.Close();
    } catch (...) {
        daneben.Verwerfen();
    }
    return daneben.Uebernehmen();
}

int CDocumentBasis::ItemTypVon(int code)
{
    static constexpr int gruppen[] = {7, 11, 12, 20, 21, 23, 33, 42, 43, 44, 47, 56, 57, 89};
    static constexpr int elemente[] = {50,  86,  97,  98,  99,  100, 101, 109, 111, 122, 125, 128,
                                       129, 130, 133, 138, 141, 142, 155, 172, 173, 175, 176};
    auto in = [code](const auto& list) { return std::find(std::begin(list), std::end(list), code) != std::end(list); };
    if (in(gruppen)) return 0;
    if (in(elemente)) return 1;
    if (code == 92 || code == 93 || code == 94) return 2;
    if (code == 87 || code == 88 || code == 171) return 3;
    return 4;
}

void CDocumentBasis::SetItemTyp() { m_iItemTyp = ItemTypVon(m_iSelectedTyp); }

void CDocumentBasis::ChangeItem(int iFromView, int iListTyp, int iSelectedTyp, UxString& name)
{
    if (iListTyp == -1) iListTyp = m_iListTyp;
    const bool listeGeaendert = iListTyp != m_iListTyp;
    const bool auswahlGeaendert = listeGeaendert || name != m_strSelectedName;
    m_iSelectedTyp = iSelectedTyp;
    m_iListTyp = iListTyp;
    m_strSelectedName = name;
    SetItemTyp();
    MassenBerechnung();
    UpdateViews(iFromView, listeGeaendert, auswahlGeaendert, 0);
}

void CDocumentBasis::UpdateViews(int iFromView, int bListChanged, int bSelectionChanged, int iHint)
{
    auto* frame = dynamic_cast<CMainFrameBasis*>(GetDocTemplate() ? GetDocTemplate()->GetFrame() : nullptr);
    if (iFromView == 0) {
        CView* tree = frame ? frame->GetTreeView() : nullptr;
        for (CView* view : std::vector<CView*>(GetViews())) {
            if (view == tree) continue;
            if (bListChanged) view->OnUpdate(nullptr, 0, nullptr);
            else if (bSelectionChanged) view->OnUpdate(nullptr, reinterpret_cast<LPARAM>(&iHint), nullptr);
        }
    }
    if (frame) frame->SendMessage(WM_TOOLBAR_RESET, IDR_ANSICHT_TOOLBAR, 0);
}

void CDocumentBasis::MassenBerechnung()
{
    if (!m_pSystem || !m_bMassenNeu) return;
    static constexpr int massen[] = {86, 87, 88, 171, 172, 173};
    if (std::find(std::begin(massen), std::end(massen), m_iSelectedTyp) == std::end(massen)) return;
    // A bill without a position the take-off fills has nothing to recompute.
    CMassenErmittlung* ermittlung = m_pSystem->pMassenErmittlung;
    if (!ermittlung || ermittlung->BerechnetePositionen().empty()) {
        m_bMassenNeu = 0;
        return;
    }
    // Yes replaces the chosen quantities by the rounded computed ones; No keeps what the user
    // chose (manual changes included) and updates only the computed quantities.
    const int runden = AfxMessageBox(11558, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
    m_pSystem->BerechneMassenErmittlung(runden);
    m_bMassenNeu = 0;
}

void CDocumentBasis::MassenNeuBerechnen(UINT idFrage)
{
    if (!m_pSystem) return;
    // The take-off fills only positions that name a standard item: the user learns which
    // they are, and how to make one where there is none.
    CMassenErmittlung* massen = m_pSystem->pMassenErmittlung;
    const std::vector<CMassenTextAllg*> positionen = massen ? massen->BerechnetePositionen() : std::vector<CMassenTextAllg*>();
    if (positionen.empty()) {
        AfxMessageBox(IDS_MASSEN_KEINE_POSITION, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString liste;
    for (const CMassenTextAllg* p : positionen)
        liste += CString("\n") + p->GetOrdnungszahl() + " " + p->getName() + " " + p->strEinheit;
    CString frage;
    frage.LoadString(IDS_MASSEN_POSITIONEN);
    frage.Replace("%1", liste);
    CString aufrunden;
    aufrunden.LoadString(idFrage);
    const int runden = AfxMessageBox(frage + "\n\n" + aufrunden, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
    try {
        m_pSystem->BerechneMassenErmittlung(runden);
    } catch (CFehler& fehler) {
        fehler.Behandlung();
    }
    m_bMassenNeu = 0;
    UpdateAllViews(nullptr, 0, nullptr);
    SetModifiedFlag(true);
}

void CDocumentBasis::ErgebnisseLoeschen(UINT idPrompt)
{
    if (!m_pSystem || !m_pSystem->bErgebnisseGueltig) return;
    if (AfxMessageBox(idPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (CObjektListe* alle = m_pSystem->Objektliste)
        for (CObjekt* objekt : *alle)
            if (objekt) objekt->LoescheErgebnisse();
    m_pSystem->bErgebnisseGueltig = 0;
    SetModifiedFlag(true);
}
