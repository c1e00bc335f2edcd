#include "app/MainFrm.h"

#include "app/PelvarApp.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "app/PelvarPropertySheet.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "app/Symbole.h"
#include "framework/DateiDaneben.h"
#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektDatenbank.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <string>

CMainFrame::CMainFrame()
{
    m_treeViewClass = ViewClass<CPelvarTreeView>();
    m_listViewClass = ViewClass<CPelvarListView>();
    // New network and storage elements through the tree.
    const std::pair<UINT, UINT> neu[] = {{19731, 134}, {19728, 141}, {19730, 153}, {19727, 139},
                                         {19729, 138}, {19732, 140}, {19726, 143}};
    for (auto [id, code] : neu) {
        OnCommand(id, [this, code] {
            if (auto* baum = dynamic_cast<CPelvarTreeView*>(GetTreeView())) baum->InsertObjekt(code, UxString("?"));
        });
        // Elements whose class is not in the program yet are offered greyed.
        OnUpdateCommand(id, [code](CCmdUI* ui) { ui->Enable(CPelvarTreeView::KannErzeugen(static_cast<int>(code))); });
    }
    for (UINT id : {ID_MASSEN_NEU_TITEL, ID_MASSEN_NEU_POSITION, ID_MASSEN_NEU_SCHACHT, ID_MASSEN_NEU_FORMTEIL}) {
        OnCommand(id, [this, id] {
            if (auto* baum = dynamic_cast<CPelvarTreeView*>(GetTreeView()))
                baum->InsertObjekt(static_cast<UINT>(CPelvarTreeView::MassenCodeVonBefehl(id)), UxString("?"));
        });
    }
    OnCommand(ID_DATEI_EXPORT_ACCESS, [this] { OnDateiExportAccess(); });
    OnCommand(ID_WASSERBILANZ_BERECHNEN, [this] { OnWasserbilanzBerechnen(); });
    OnCommand(19724, [this] {
        // The menu command switches the guide on again, and with it the model's planning hints.
        if (auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument())) {
            doc->m_bStepByStepAuto = 1;
            if (CTarveloObjekt* system = doc->GetTarveloObjekt()) system->bPlanungshinweise = 1;
        }
        StartStepByStepDialog();
    });
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::StartPropertyDialog(UINT code, CObjekt* element, UxString& name)
{
    if (auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument()); !doc || !doc->GetTarveloObjekt()) return false;
    // The open sheet's unsaved input is the user's: asked before the sheet goes.
    if (auto* offen = dynamic_cast<CPropertySheetBasis*>(m_pPropSheet); offen && offen->GetDatenGeaendert())
        if (AfxMessageBox(IDS_AENDERUNGEN_SPEICHERN, MB_YESNO | MB_ICONQUESTION) == IDYES) offen->OnApplyBtnClicked();
    return CMainFrameBasis::StartPropertyDialog(code, element, name);
}

std::unique_ptr<CPropertySheetBasis> CMainFrame::NeuerAssistent() { return std::make_unique<CPelvarPropertySheet>(this, 1); }

void CMainFrame::AssistentVerworfen(CObjekt* element)
{
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    // No trace of the new element stays in the model.
    if (element) {
        element->BezuegeLoeschen();
        if (system)
            for (CObjektListe* liste : system->GetListen())
                if (liste) liste->remove(element);
        delete element;
    }
    if (!system) return;
    system->Zuordnen();
    system->SetzeVorgaenger(1);
}

void CMainFrame::OnPSheetOpen()
{
    if (!m_pPropSheet) {
        auto* sheet = new CPelvarPropertySheet(this, 0);
        if (!sheet->Create(this)) {
            delete sheet;
            return;
        }
        m_pPropSheet = sheet;
    }
    CMainFrameBasis::OnPSheetOpen();
}

CPelvarPropertySheet* CMainFrame::GetPropertySheet() const { return dynamic_cast<CPelvarPropertySheet*>(m_pPropSheet); }

namespace {

// Shows the guide once the main window is on show: a window shown before its owner would
// end up behind it.
class NachHauptfenster : public QObject {
public:
    NachHauptfenster(QWidget* haupt, std::function<void()> zeigen) : QObject(haupt), zeigen_(std::move(zeigen))
    {
        haupt->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o == parent()) {
            parent()->removeEventFilter(this);
            // After the main window has taken the focus that its showing gives it.
            QTimer::singleShot(0, parent(), std::move(zeigen_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> zeigen_;
};

// A window system that activates every window it shows, whatever the window asked for,
// gives the keyboard back to the window that had it: the first activation of the guide
// within a moment of its showing is handed back.
class TastaturZurueck : public QObject {
public:
    TastaturZurueck(QWidget* guide, QWidget* vorher) : QObject(guide), vorher_(vorher)
    {
        guide->installEventFilter(this);
        QTimer::singleShot(500, this, [this] { deleteLater(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && o == parent()) {
            if (vorher_) vorher_->activateWindow();
            parent()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> vorher_;
};

} // namespace

void CMainFrame::StartStepByStepDialog(CDocumentBasis* doc)
{
    if (!doc) doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    if (!m_pStepByStep) {
        m_pStepByStep = std::make_unique<CStepByStepDialog>(this, doc);
        m_pStepByStep->Create(this);
        // Made for the guide, its window is not shown before it is started.
        m_pStepByStep->GetDialog()->hide();
    }
    QWidget* haupt = GetWidget();
    if (haupt && !haupt->isVisible()) {
        if (!m_bGuideWartet) {
            m_bGuideWartet = true;
            new NachHauptfenster(haupt, [this] {
                m_bGuideWartet = false;
                ZeigeGuide();
            });
        }
        return;
    }
    ZeigeGuide();
}

QPoint CMainFrame::GuidePlatz(const QRect& haupt, const QRect& liste, const QRect& schirm, const QSize& guide)
{
    // Beside the main window where the screen has room, right before left.
    if (haupt.right() + guide.width() <= schirm.right())
        return QPoint(haupt.right() + 1, std::max(haupt.top(), schirm.top()));
    if (haupt.left() - guide.width() >= schirm.left())
        return QPoint(haupt.left() - guide.width(), std::max(haupt.top(), schirm.top()));
    // Otherwise over the table's right end, below the menu bar and the toolbars, clear of the tree.
    QPoint p(std::max(liste.left(), liste.right() - guide.width() + 1), liste.top());
    p.setX(std::clamp(p.x(), schirm.left(), std::max(schirm.left(), schirm.right() - guide.width() + 1)));
    p.setY(std::clamp(p.y(), schirm.top(), std::max(schirm.top(), schirm.bottom() - guide.height() + 1)));
    return p;
}

void CMainFrame::ZeigeGuide()
{
    if (!m_pStepByStep) return;
    QDialog* guide = m_pStepByStep->GetDialog();
    QWidget* haupt = GetWidget();
    // The guide shows the way; the keyboard stays with the work in the main window.
    guide->setAttribute(Qt::WA_ShowWithoutActivating, true);
    guide->adjustSize();
    if (haupt) {
        QWidget* tabelle = GetListView() ? GetListView()->GetWidget() : nullptr;
        const QRect liste = tabelle && tabelle->isVisible()
                                ? QRect(tabelle->mapToGlobal(QPoint(0, 0)), tabelle->size())
                                : haupt->geometry();
        QScreen* schirm = haupt->screen() ? haupt->screen() : QGuiApplication::primaryScreen();
        const QRect platz = schirm ? schirm->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
        const QSize rahmen = guide->frameGeometry().size().expandedTo(guide->size());
        guide->move(GuidePlatz(haupt->frameGeometry(), liste, platz, rahmen));
    }
    // At start nothing is active yet: the keyboard belongs to the main window.
    QWidget* aktiv = QApplication::activeWindow() ? QApplication::activeWindow() : haupt;
    if (aktiv && aktiv != guide) new TastaturZurueck(guide, aktiv);
    guide->show();
    // Owned by the main window, the guide stays visible when the main window is used.
    if (haupt && haupt->windowHandle() && guide->windowHandle())
        guide->windowHandle()->setTransientParent(haupt->windowHandle());
    guide->raise();
    // Where the user clicked into the guide, the main window's keys still work.
    TastenAuchIn(guide);
    m_pStepByStep->OnShowWindow();
}

void CMainFrame::OnWasserbilanzBerechnen()
{
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!system) return;
    try {
        system->BerechnenWB();
    } catch (CFehler& fehler) {
        fehler.Behandlung();
    }
    doc->UpdateAllViews(nullptr, 0, nullptr);
}

void CMainFrame::OnDateiExportAccess()
{
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    if (!doc || !doc->GetTarveloObjekt()) return;
    // The database layer writes SQLite files: the dialog offers what is written.
    CString vorgabe("*.sqlite");
    if (!doc->GetPathName().IsEmpty()) {
        UxFilename datei(doc->GetPathName());
        datei.newExtension("sqlite");
        vorgabe = datei;
    }
    CFileDialog dialog(false, "sqlite", vorgabe, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "SQLite-Datenbank (*.sqlite)|*.sqlite|");
    if (CWinApp* app = AfxGetApp()) dialog.m_initialDir = app->GetInitialDir();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!path.IsEmpty()) ExportAccess(path);
}

bool CMainFrame::ExportAccess(const CString& path)
{
    auto* doc = dynamic_cast<CDocumentBasis*>(GetActiveDocument());
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!system) return false;
    const CString datei = CDaoDatabase::WritablePath(path);
    const bool geschrieben = SchreibeDaneben(datei, [system](const std::string& neu) {
        CDaoDatabase db;
        try {
            db.Create(neu.c_str(), dbLangGeneral, 64);
            bDAODatabaseExist = 0;
            if (!system->SchreibeDAO(&db)) throw CDaoException(3146, "");
            db.Close();
        } catch (...) {
            try {
                db.Close();
            } catch (const CDaoException&) {
            }
            throw;
        }
    });
    if (!geschrieben) return false;
    // The user finds the file under the name given here.
    m_wndStatusBar.SetPaneText(0, CString("Datenbank geschrieben: ") + datei);
    return true;
}

namespace {
// Wide enough for the standard tree's longest names at their depth.
constexpr int kBaumBreite = 280;
} // namespace

bool CMainFrame::OnCreateClient(CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST)) return false;
    if (!m_wndSplitter.CreateView(0, 0, m_treeViewClass, CSize(BaumBreite(kBaumBreite), 0), context)) return false;
    if (!m_wndSplitter.CreateView(0, 1, m_listViewClass, CSize(600, 0), context)) return false;
    SetTreeViewFromSplitter(false);
    SetListViewFromSplitter(false);
    SetActiveView(m_pTreeView);
    return true;
}

namespace {

bool createBar(CMainFrame* frame, CToolBar& bar, UINT windowId, UINT resourceId, UINT titleId)
{
    if (!bar.CreateEx(frame, windowId, resourceId)) return false;
    CString title;
    title.LoadString(titleId);
    bar.SetWindowText(title);
    return true;
}

} // namespace

int CMainFrame::CreateToolbars()
{
    EnableDocking(CBRS_ALIGN_ANY);
    if (!createBar(this, m_wndHauptBar, ID_TOOLBAR_HAUPT, IDR_MAINFRAME, 24545)) return -1;
    if (!createBar(this, m_wndNeuBar, ID_TOOLBAR_NEU, IDR_NEUE_ELEMENTE, 24546)) return -1;
    if (!createBar(this, m_wndToolBar, ID_TOOLBAR_ANSICHT, IDR_ANSICHT_TOOLBAR, 11550)) return -1;
    if (!createBar(this, m_wndBearbeitenBar, ID_TOOLBAR_BEARBEITEN, IDR_BEARBEITEN, 24544)) return -1;
    DockControlBar(&m_wndHauptBar, CBRS_ALIGN_TOP);
    DockControlBar(&m_wndNeuBar, CBRS_ALIGN_LEFT);
    DockControlBar(&m_wndToolBar, CBRS_ALIGN_TOP, &m_wndHauptBar);
    DockControlBar(&m_wndBearbeitenBar, CBRS_ALIGN_LEFT);
    return 0;
}

int CMainFrame::LoadToolbarState() { return CMainFrameBasis::LoadToolbarState(); }

int CMainFrame::SaveToolbarState() { return CMainFrameBasis::SaveToolbarState(); }

UxString CMainFrame::GetAppName() { return UxString(iCallingProgramm_g == 6 ? "Kalvena" : "Velkaran"); }

QIcon CMainFrame::CommandIcon(UINT id) const
{
    QIcon icon = BefehlsSymbol(id);
    return icon.isNull() ? CMainFrameBasis::CommandIcon(id) : icon;
}
