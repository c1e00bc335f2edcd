#include "framework/MainFrameBasis.h"

#include "framework/FortschrittDialog.h"

#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/PropertySheetBasis.h"
#include "framework/TreeViewBasis.h"

#include "framework/AppBasis.h"
#include "framework/MyTreeCtrl.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiResources.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// A right click that reaches the main window over one of its bars opens the bars' menu.
class LeistenKlick : public QObject {
public:
    LeistenKlick(CMainFrameBasis* frame, QMainWindow* fenster) : QObject(fenster), frame_(frame), fenster_(fenster) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == fenster_ && event->type() == QEvent::ContextMenu) {
            auto* klick = static_cast<QContextMenuEvent*>(event);
            for (QWidget* w = fenster_->childAt(klick->pos()); w && w != fenster_; w = w->parentWidget())
                if (qobject_cast<QToolBar*>(w) || qobject_cast<QMenuBar*>(w)) {
                    frame_->OnToolbarContextMenu(klick->globalPos());
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CMainFrameBasis* frame_;
    QMainWindow* fenster_;
};

} // namespace

const char* const CMainFrameBasis::szSection = "Settings";
const char* const CMainFrameBasis::szWindowPos = "WindowPos";
const char* const CMainFrameBasis::szFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

CMainFrameBasis::CMainFrameBasis()
{
    // Items without an update handler stay enabled.
    m_bAutoMenuEnable = false;
    if (CAppBasis* app = CAppBasis::AfxGetApp()) app->SetSkin(1);

    OnCommand(ID_ANSICHT_TOOLBARS, [] {});
    OnUpdateCommand(ID_ANSICHT_TABELLE_OPTIONEN, [this](CCmdUI* ui) { OnUpdateAnsichtTabelleOptionen(ui); });
    OnUpdateCommand(ID_ANSICHT_TABELLE_KOPIEREN, [this](CCmdUI* ui) { OnUpdateAnsichtTabelleOptionen(ui); });
    for (UINT id : {ID_HELP_FINDER, ID_CONTEXT_HELP, ID_DEFAULT_HELP}) {
        OnCommand(id, [] {
            if (CAppBasis* app = CAppBasis::AfxGetApp()) app->WinHelp(0, HELP_FINDER);
        });
    }
    // F1: the topic of what the user works on, the element kind selected in tree or table, or
    // the one the property sheet in front edits.
    OnCommand(ID_HELP, [this] {
        CAppBasis* app = CAppBasis::AfxGetApp();
        if (!app) return;
        if (auto* sheet = dynamic_cast<CPropertySheetBasis*>(m_pPropSheet);
            sheet && sheet->GetWidget() && sheet->GetWidget()->isActiveWindow()) {
            sheet->Hilfe();
            return;
        }
        auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
        app->WinHelp(doc ? static_cast<DWORD>(doc->GetSelectedTyp()) : 0, HELP_CONTEXT);
    });
    OnCommand(ID_ANSICHT_BOX, [this] { OnChangeAnsicht(); });
    OnUpdateCommand(ID_ANSICHT_BOX, [](CCmdUI* ui) { ui->Enable(true); });
    OnUpdateCommand(ID_INDICATOR_PERCENT, [](CCmdUI* ui) { ui->Enable(true); });
    OnCommand(ID_VIEW_CUSTOMIZE, [this] { OnViewCustomize(); });
    OnCommandRange(ID_USER_TOOLS_FIRST, ID_USER_TOOLS_LAST, [](UINT) {});
}

CMainFrameBasis::~CMainFrameBasis() = default;

bool CMainFrameBasis::ReadWindowPlacement(WINDOWPLACEMENT* placement)
{
    const CString text = platform::AppProfile().GetProfileString(szSection, szWindowPos, "");
    if (text.IsEmpty()) return false;
    WINDOWPLACEMENT wp;
    int consumed = 0;
    const int n = std::sscanf(text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d%n", &wp.flags, &wp.showCmd, &wp.ptMinPosition.x,
                              &wp.ptMinPosition.y, &wp.ptMaxPosition.x, &wp.ptMaxPosition.y, &wp.rcNormalPosition.left,
                              &wp.rcNormalPosition.top, &wp.rcNormalPosition.right, &wp.rcNormalPosition.bottom, &consumed);
    if (n != 10) return false;
    wp.length = sizeof(wp);
    *placement = wp;
    return true;
}

void CMainFrameBasis::WriteWindowPlacement(const WINDOWPLACEMENT* wp)
{
    CString text;
    text.Format(szFormat, wp->flags, wp->showCmd, wp->ptMinPosition.x, wp->ptMinPosition.y, wp->ptMaxPosition.x,
                wp->ptMaxPosition.y, wp->rcNormalPosition.left, wp->rcNormalPosition.top, wp->rcNormalPosition.right,
                wp->rcNormalPosition.bottom);
    platform::AppProfile().WriteProfileString(szSection, szWindowPos, text);
}

int CMainFrameBasis::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1) return -1;
    GetWidget()->resize(800, 600);

    WINDOWPLACEMENT wp;
    if (!ReadWindowPlacement(&wp)) {
        wp = WINDOWPLACEMENT{};
        wp.flags = 0;
        wp.showCmd = SW_SHOWNORMAL;
        wp.rcNormalPosition = CRect(20, 20, 720, 520);
    }
    SetWindowPlacement(&wp);

    m_bToolTips = platform::AppProfile().GetProfileInt("General", "ToolTips", 1) != 0;
    EnableDocking(CBRS_ALIGN_ANY);

    // The user's toolbar images lie in the user's data folder or beside the program, never
    // in whatever folder the program was started from.
    m_userImages.Create(16, 15, 0);
    bool images = false;
    QStringList places = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    if (CAppBasis* app = CAppBasis::AfxGetApp()) places << ToQString(app->m_strProgrammDir);
    for (const QString& place : places) {
        QPixmap strip;
        const QString file = place + u"/UserImages.bmp"_s;
        if (QFileInfo::exists(file) && strip.load(file)) {
            for (int x = 0; x + 16 <= strip.width(); x += 16) m_userImages.Add(strip.copy(x, 0, 16, 15));
            images = true;
            break;
        }
    }
    if (!images) {
        const QPixmap strip = CImageList().LoadResourceImage(IDB_USER_IMAGES);
        if (strip.isNull()) return -1;
        for (int x = 0; x + 16 <= strip.width(); x += 16) m_userImages.Add(strip.copy(x, 0, 16, 15));
    }

    AddCommands();

    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR)) return -1;
    static const UINT indicators[] = {ID_SEPARATOR,      ID_INDICATOR_PROGRESS, ID_INDICATOR_PERCENT,
                                      ID_INDICATOR_CAPS, ID_INDICATOR_NUM,      ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.SetIndicators(indicators, 6)) return -1;
    m_wndStatusBar.SetWindowText("Status");
    // The progress panes are as wide as their longest texts.
    if (QLabel* pane = m_wndStatusBar.GetPane(1)) pane->setMinimumWidth(220);
    if (QLabel* pane = m_wndStatusBar.GetPane(2)) pane->setMinimumWidth(48);
    // The lock keys' states are not known here; their panes stay grey.
    for (int i = 3; i < 6; ++i)
        if (QLabel* pane = m_wndStatusBar.GetPane(i)) pane->setEnabled(false);

    CreateToolbars();
    GetWidget()->installEventFilter(new LeistenKlick(this, GetWidget()));

    // F1 asks for help wherever the focus is.
    QAction* help = CommandAction(ID_HELP);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    GetWidget()->addAction(help);
    return 0;
}

int CMainFrameBasis::BaumBreite(int standard)
{
    const int breite = platform::AppProfile().GetProfileInt(szSection, szBaumBreite, standard);
    return breite >= 60 && breite <= 2000 ? breite : standard;
}

void CMainFrameBasis::OnClose()
{
    platform::AppProfile().WriteProfileInt("General", "ToolTips", m_bToolTips);
    if (QSplitter* splitter = m_wndSplitter.GetWidget(); splitter && splitter->count() > 1)
        platform::AppProfile().WriteProfileInt(szSection, szBaumBreite, splitter->sizes().value(0));
    WINDOWPLACEMENT wp;
    if (GetWindowPlacement(&wp)) {
        wp.flags = IsZoomed() ? WPF_RESTORETOMAXIMIZED : 0;
        WriteWindowPlacement(&wp);
    }
    CFrameWnd::OnClose();
}

LRESULT CMainFrameBasis::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RECALC_IN_PROGRESS: OnRecalcInProgress(wParam); return 0;
    case WM_INPUT_IN_PROGRESS: OnInputInProgress(wParam, lParam); return 0;
    case WM_PSHEET_OPEN: OnPSheetOpen(); return 0;
    case WM_PSHEET_GOODBYE:
    case WM_PSHEET_APPLY: {
        // The sheet's names come by key (CPropertySheetBasis::Melde): the object's name before
        // and after. Only a copy back renames; closing tells the name the model holds.
        const std::optional<UxString> alt = CPropertySheetBasis::GemeldeterName(wParam);
        const std::optional<UxString> neu = CPropertySheetBasis::GemeldeterName(static_cast<WPARAM>(lParam));
        SBlattHinweis hinweis;
        if (neu) hinweis = {message == WM_PSHEET_APPLY && alt ? *alt : *neu, *neu};
        WasserbilanzNachAenderung();
        if (CDocument* doc = GetActiveDocument()) doc->UpdateAllViews(nullptr, neu ? reinterpret_cast<LPARAM>(&hinweis) : 0, nullptr);
        if (message == WM_PSHEET_GOODBYE) HideModelessPropSheet();
        return 0;
    }
    case WM_ACTIVATE_PANE: ActivateView(wParam); return 0;
    case WM_TOOLBAR_RESET: ToolbarReset(static_cast<UINT>(wParam), lParam); return 0;
    default: return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void CMainFrameBasis::WasserbilanzNachAenderung()
{
    // The tables show the balance of the model as it is after the sheet wrote an element back.
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    if (iCallingProgramm_g != 6 || !doc || !doc->GetTarveloObjekt()) return;
    try {
        doc->GetTarveloObjekt()->BerechnenWB();
    } catch (CFehler& fehler) {
        fehler.Behandlung();
    }
}

void CMainFrameBasis::showPercent(int percent)
{
    CString text;
    if (percent >= 1) text.Format("%i%c", percent, '%');
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_PERCENT), text);
}

namespace {

// What the progress panes show. A reader reports every object it reads: drawn each time, the
// panes took most of a large model's reading. They are drawn when what they say changes, a new
// step or another whole percent: at most some hundred times a step, whatever its size. A writer
// that shows its progress by two texts in turn, a turn for each object, is drawn a few times a
// second.
struct Fortschrittsanzeige {
    const void* rahmen = nullptr;
    WPARAM text = 0;
    WPARAM davor = 0; // the text reported before `text`
    int prozent = -1;
    QElapsedTimer gezeichnet;
};
Fortschrittsanzeige g_anzeige;

constexpr qint64 kWechselMs = 200;

} // namespace

void CMainFrameBasis::OnInputInProgress(WPARAM wParam, LPARAM lParam)
{
    const char* text = platform::FindString(static_cast<unsigned>(wParam));
    m_iPercentDone = static_cast<int>(lParam);
    Fortschrittsanzeige& a = g_anzeige;
    if (a.rahmen != this) {
        a.rahmen = this;
        a.prozent = -1;
    }
    const bool neuerSchritt = a.prozent < 0 || a.text != wParam;
    const bool wechsel = neuerSchritt && a.prozent >= 0 && wParam == a.davor && a.prozent == m_iPercentDone;
    if (wechsel && a.gezeichnet.isValid() && a.gezeichnet.elapsed() < kWechselMs) {
        // The other of the two texts, too soon after the last turn drawn: a later turn shows.
        a.davor = a.text;
        a.text = wParam;
    } else if (neuerSchritt || a.prozent != m_iPercentDone) {
        if (neuerSchritt) m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_PROGRESS), text ? text : "", false);
        showPercent(m_iPercentDone);
        m_wndStatusBar.UpdateWindow();
        if (neuerSchritt) a.davor = a.text;
        a.text = wParam;
        a.prozent = m_iPercentDone;
        a.gezeichnet.start();
    }
    ProgressLeerenDanach();
    // A step's own dialog shows it too, and may stop it here. A message without a percent (a
    // writer's turning text) leaves its bar where it stands, as it leaves the pane empty.
    if (CFortschrittDialog* fortschritt = CFortschrittDialog::Aktiv())
        fortschritt->Melde(m_iPercentDone >= 1 ? m_iPercentDone : -1, CString(text ? text : ""));
}

void CMainFrameBasis::ProgressLeerenDanach()
{
    // Work that reports progress runs on the UI thread: once the event loop is back, it has
    // ended, and the panes must not go on saying it runs.
    if (m_bProgressLeeren || !m_wndStatusBar.GetWidget()) return;
    m_bProgressLeeren = true;
    QTimer::singleShot(0, m_wndStatusBar.GetWidget(), [this] { ProgressLeeren(); });
}

void CMainFrameBasis::ProgressLeeren()
{
    m_bProgressLeeren = false;
    // A step's dialog lets the loop run while the step runs: the panes wait for its end.
    if (CFortschrittDialog::Aktiv()) {
        m_bProgressLeeren = true;
        QTimer::singleShot(100, m_wndStatusBar.GetWidget(), [this] { ProgressLeeren(); });
        return;
    }
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_PROGRESS), "");
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_PERCENT), "");
    g_anzeige.prozent = -1;
}

void CMainFrameBasis::OnRecalcInProgress(WPARAM wParam)
{
    m_iPercentDone = static_cast<int>(wParam);
    showPercent(m_iPercentDone);
    m_wndStatusBar.UpdateWindow();
    ProgressLeerenDanach();
    if (CFortschrittDialog* fortschritt = CFortschrittDialog::Aktiv()) fortschritt->Melde(m_iPercentDone);
}

void CMainFrameBasis::ActivateView(WPARAM pane)
{
    m_iActivePane = static_cast<int>(pane);
    switch (pane) {
    case 0:
        if (m_pTreeView) SetActiveView(m_pTreeView);
        break;
    case 1:
        if (m_pListView) SetActiveView(m_pListView);
        break;
    case 2:
        if (CPropertySheetBasis* sheet = GetModelessSheet(); sheet && sheet->GetWidget() && sheet->GetWidget()->isVisible())
            sheet->GetWidget()->activateWindow();
        break;
    default:
        if (m_pTreeView && m_pTreeView->GetWidget()) m_pTreeView->GetWidget()->setFocus();
        break;
    }
}

void CMainFrameBasis::OnUpdateAnsichtTabelleOptionen(CCmdUI* ui) { ui->Enable(m_iActivePane == 1); }

void CMainFrameBasis::OnUpdateAnsichtTreeOptionen(CCmdUI* ui) { ui->Enable(m_iActivePane == 0); }

bool CMainFrameBasis::StartPropertyDialog(UINT typ, CObjekt* objekt, UxString& name)
{
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    if (!doc || !doc->GetTarveloObjekt()) return false;
    HideModelessPropSheet();
    bool fertig = false;
    try {
        std::unique_ptr<CPropertySheetBasis> assistent = NeuerAssistent();
        assistent->CreatePropertySheet(doc->GetTarveloObjekt(), static_cast<int>(typ), name);
        assistent->CopyFromSystem(static_cast<int>(typ), name);
        assistent->SetActivePropertyPage(static_cast<int>(typ));
        if (assistent->DoModal() == ID_WIZFINISH && assistent->CopyToSystem()) {
            fertig = true;
            if (objekt) name = objekt->getName();
            // The tables show what the wizard entered: an element's inflow, the balance.
            assistent->Neuberechnen();
        }
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        fertig = false;
    }
    // The wizard is gone: the keys are the main window's again, whichever window the window
    // system would give them to.
    if (QWidget* haupt = GetWidget(); haupt && haupt->isVisible()) haupt->activateWindow();
    if (fertig) {
        UpdateAllViews();
        return true;
    }
    AssistentVerworfen(objekt);
    UpdateAllViews();
    return false;
}

std::unique_ptr<CPropertySheetBasis> CMainFrameBasis::NeuerAssistent()
{
    return std::make_unique<CPropertySheetBasis>(this, 1);
}

void CMainFrameBasis::AssistentVerworfen(CObjekt* objekt) { delete objekt; }

void CMainFrameBasis::OpenPropertyDialog(CTarveloObjekt* system, int typ, UxString name)
{
    OnPSheetOpen();
    OnPSheetChanged(system, typ, name);
}

void CMainFrameBasis::HideModelessPropSheet()
{
    CWnd* sheet = m_pPropSheet;
    m_pPropSheet = nullptr;
    delete sheet;
    if (m_pTreeView && m_pTreeView->GetWidget()) m_pTreeView->GetWidget()->setFocus();
}

void CMainFrameBasis::UpdateAllViews()
{
    if (CDocument* doc = GetActiveDocument()) doc->UpdateAllViews(nullptr, 0, nullptr);
}

void CMainFrameBasis::SetTreeViewFromSplitter(bool replace)
{
    if (replace && m_treeViewClass) m_pTreeView = m_wndSplitter.ReplaceView(0, 0, m_treeViewClass, CSize(0, 0));
    else m_pTreeView = m_wndSplitter.GetPane(0, 0);
}

void CMainFrameBasis::SetListViewFromSplitter(bool replace)
{
    if (replace && m_listViewClass) m_pListView = m_wndSplitter.ReplaceView(0, 1, m_listViewClass, CSize(0, 0));
    else m_pListView = m_wndSplitter.GetPane(0, 1);
}

int CMainFrameBasis::LoadToolbarState()
{
    CAppBasis* app = CAppBasis::AfxGetApp();
    CString pfad;
    if (app) app->GetRegistryPfad(pfad);
    m_strBarRegistryPfad = pfad + "Control Bars\\";
    return 0;
}

int CMainFrameBasis::SaveToolbarState() { return 0; }

void CMainFrameBasis::AddCommands()
{
    m_lstBasicCommands = {11774,       ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,   ID_FILE_PRINT,
                          ID_APP_EXIT, ID_EDIT_CUT,   ID_EDIT_PASTE, ID_EDIT_UNDO,  ID_APP_ABOUT,
                          ID_VIEW_TOOLBAR, ID_VIEW_CUSTOMIZE, ID_CONTEXT_HELP, 11704};
}

int CMainFrameBasis::AnsichtBoxBreite() const
{
    // Wide enough for the longest table name of any class, whichever list is shown.
    QComboBox muster;
    QString laengster;
    for (CListenInfo* info : CTarveloObjekt::ListInfoListe)
        for (int t = 0; info && t < info->GetAnzahlTabellen(); ++t)
            if (CTabellenInfo* tabelle = info->GetTabellenInfo(t)) {
                const QString name = ToQString(tabelle->GetName());
                if (muster.fontMetrics().horizontalAdvance(name) > muster.fontMetrics().horizontalAdvance(laengster))
                    laengster = name;
            }
    muster.addItem(laengster);
    return std::max(150, muster.sizeHint().width());
}

void CMainFrameBasis::ToolbarReset(UINT toolbarId, LPARAM)
{
    if (toolbarId != IDR_ANSICHT_TOOLBAR || !m_pListView) return;
    QComboBox* box = GetAnsichtBox();
    if (!box) box = m_wndToolBar.ReplaceButtonWithComboBox(ID_ANSICHT_BOX, AnsichtBoxBreite());
    if (auto* liste = dynamic_cast<CListViewBasis*>(m_pListView)) liste->FillAnsichtBox(box);
}

bool CMainFrameBasis::ZeigtImSheet(const UxString& name) const
{
    // The sheet shows the document's selection.
    if (!m_pPropSheet) return false;
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    return doc && doc->GetSelectedName() == name;
}

QComboBox* CMainFrameBasis::GetAnsichtBox() const
{
    for (CToolBar* bar : GetToolBars())
        if (QComboBox* box = bar->GetComboBox(ID_ANSICHT_BOX)) return box;
    return nullptr;
}

std::unique_ptr<QMenu> CMainFrameBasis::BaueLeistenMenu()
{
    const auto* items = ErstesPopup(IDR_LEISTEN_MENU);
    if (!items) return nullptr;
    // This frame has no user toolbars: their items go.
    std::vector<platform::MenuItemResource> bleiben;
    for (const auto& item : *items)
        if (item.id < ID_USER_TOOLBAR_FIRST || item.id > ID_USER_TOOLBAR_LAST) bleiben.push_back(item);
    auto menu = std::make_unique<QMenu>(GetWidget());
    FuellePopupMenu(*menu, bleiben, [this](UINT command) { SendCommand(command); });
    return menu;
}

void CMainFrameBasis::OnToolbarContextMenu(QPoint global)
{
    if (auto menu = BaueLeistenMenu()) menu->exec(global);
}

void CMainFrameBasis::OnChangeAnsicht()
{
    QComboBox* box = GetAnsichtBox();
    if (!box) return;
    ListNameChanged(box->currentIndex() < 0 ? CString() : FromQString(box->currentText()));
}

void CMainFrameBasis::ListNameChanged(const CString& name)
{
    if (auto* liste = dynamic_cast<CListViewBasis*>(m_pListView)) liste->ListNameChanged(UxString(name));
}

void CMainFrameBasis::OnViewCustomize()
{
    // Which bars are shown; the toolbars' buttons are fixed.
    QDialog dialog(GetWidget());
    dialog.setWindowTitle(u"Anpassen"_s);
    auto* layout = new QVBoxLayout(&dialog);
    std::vector<std::pair<QCheckBox*, QWidget*>> boxes;
    for (CToolBar* bar : GetToolBars()) {
        auto* box = new QCheckBox(ToQString(bar->GetWindowText()), &dialog);
        box->setChecked(bar->IsVisible());
        layout->addWidget(box);
        boxes.emplace_back(box, bar->GetWidget());
    }
    if (QWidget* status = m_wndStatusBar.GetWidget()) {
        auto* box = new QCheckBox(u"Statusleiste"_s, &dialog);
        box->setChecked(status->isVisibleTo(GetWidget()));
        layout->addWidget(box);
        boxes.emplace_back(box, status);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    for (auto& [box, widget] : boxes)
        if (widget) widget->setVisible(box->isChecked());
}
