/*
 * Runs one design pass over the whole model from a dialog and finds out whether it changed
 * anything. The radio buttons set the mode and the dimension; OnStart hands both to the model's
 * Vordimensionierung, which reports back through WM_VORDIM_IN_PROGRESS. That callback processes
 * pending events, so OnStop and OnCancel can run nested inside OnStart; they then only set a flag,
 * which the callback's return value carries to the driver. A byte image of the facilities before
 * and after the run decides whether the list is refreshed and the document marked.
 */
#include "framework/VordimensDialog.h"

#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/MainFrameBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include "ui_VordimensDialog.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The position in the array is the stored mode: 10070 is 0, 10072 is 1, 10071 is 2. The ids are
// not in ascending order, and this order must agree with the numbers the click handlers pass to
// SetzeModus.
constexpr int kModusIds[] = {10070, 10072, 10071};

// The choices of the last run stand for the next one, as long as the program runs.
struct LetzteWahl {
    // The first dialog starts without overwriting, which also keeps the dimension buttons disabled
    // until another mode is chosen.
    int modus = 2;
    int abmessung = 0;
};
LetzteWahl& Letzte()
{
    static LetzteWahl wahl;
    return wahl;
}
// Again the position is the value: 10074 is 0, 10073 is 1, 10075 is 2, as the handlers pass them
// to SetzeAbmessung.
constexpr int kAbmessungIds[] = {10074, 10073, 10075};

// Saving turns the checked button into its index, or -1 if none is checked; with 10072 checked in
// kModusIds, wert becomes 1. Loading checks the button at index wert, so -1 clears all three.
void RadioAustausch(CDataExchange* pDX, const int (&ids)[3], int& wert)
{
    if (pDX->m_bSaveAndValidate) {
        wert = -1;
        for (int i = 0; i < 3; ++i)
            if (auto* b = qobject_cast<QRadioButton*>(pDX->PrepareCtrl(ids[i])); b && b->isChecked()) wert = i;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        auto* b = qobject_cast<QRadioButton*>(pDX->PrepareCtrl(ids[i]));
        if (!b) continue;
        // Exclusive buttons cannot all be cleared one by one.
        b->setAutoExclusive(false);
        b->setChecked(i == wert);
        b->setAutoExclusive(true);
    }
}

} // namespace

CVordimensDialog::CVordimensDialog(CTarveloObjekt* system, CWnd* parent)
    : CDialog(IDD_VORDIMENSIONIERUNG, parent), m_pSystem(system), ui_(std::make_unique<Ui::VordimensDialog>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    // The dialog widget is the context of each connection: Qt drops them when it is destroyed, so
    // no lambda runs with a stale this.
    QObject::connect(ui_->id10070, &QRadioButton::clicked, GetDialog(), [this] { OnAlleAnpassen(); });
    QObject::connect(ui_->id10072, &QRadioButton::clicked, GetDialog(), [this] { OnNullAnpassen(); });
    QObject::connect(ui_->id10071, &QRadioButton::clicked, GetDialog(), [this] { OnNichtUeberschreiben(); });
    QObject::connect(ui_->id10074, &QRadioButton::clicked, GetDialog(), [this] { OnLaenge(); });
    QObject::connect(ui_->id10073, &QRadioButton::clicked, GetDialog(), [this] { OnBreite(); });
    QObject::connect(ui_->id10075, &QRadioButton::clicked, GetDialog(), [this] { OnTiefe(); });
    QObject::connect(ui_->id10081, &QPushButton::clicked, GetDialog(), [this] { OnStart(); });
    QObject::connect(ui_->id10084, &QPushButton::clicked, GetDialog(), [this] { OnStop(); });
    QObject::connect(ui_->id10009, &QPushButton::clicked, GetDialog(), [this] { OnDone(); });
}

CVordimensDialog::~CVordimensDialog() = default;

bool CVordimensDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Stays disabled until a run has ended; KnoepfeNachLauf enables it.
    EnableDlgItem(10009, false);
    // Set before SetzeModus, whose UpdateData(false) shows the dimension together with the mode.
    m_iWhich = m_iAbmessung = Letzte().abmessung;
    SetzeModus(Letzte().modus);
    return true;
}

void CVordimensDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    RadioAustausch(pDX, kModusIds, m_iAnpassen);
    RadioAustausch(pDX, kAbmessungIds, m_iAbmessung);
}

// Keeps the mode for the run, the value behind the radio group and the remembered choice equal.
void CVordimensDialog::SetzeModus(int modus)
{
    m_iMode = modus;
    m_iAnpassen = modus;
    Letzte().modus = modus;
    // Without overwriting no dimension is adapted.
    for (int id : kAbmessungIds) EnableDlgItem(id, modus != 2 && !m_bLaeuft);
    UpdateData(false);
}

void CVordimensDialog::SetzeAbmessung(int abmessung)
{
    m_iWhich = abmessung;
    m_iAbmessung = abmessung;
    Letzte().abmessung = abmessung;
    UpdateData(false);
}

void CVordimensDialog::OnAlleAnpassen() { SetzeModus(0); }
void CVordimensDialog::OnNullAnpassen() { SetzeModus(1); }
void CVordimensDialog::OnNichtUeberschreiben() { SetzeModus(2); }
void CVordimensDialog::OnLaenge() { SetzeAbmessung(0); }
void CVordimensDialog::OnBreite() { SetzeAbmessung(1); }
void CVordimensDialog::OnTiefe() { SetzeAbmessung(2); }

int CVordimensDialog::GetProgress() const { return ui_->id10065->value(); }

std::optional<std::vector<unsigned char>> CVordimensDialog::Abbild() const
{
    // Nothing to write gives an empty image, not nullopt: two empty images compare equal and count
    // as unchanged, while nullopt counts as changed.
    if (!m_pSystem || !m_pSystem->BeckenListe) return std::vector<unsigned char>{};
    std::vector<CObjekt*> becken(m_pSystem->BeckenListe->begin(), m_pSystem->BeckenListe->end());
    // Writing sets the file globals of the model's readers: they are given back.
    const double version = fVersionsNummerDatei_g;
    const int host = iHostcodeDatei_g;
    const int erweiterung = iErweiterungDatei_g;
    CMemFile datei;
    bool ok = true;
    try {
        CArchive ar(&datei, CArchive::store);
        m_pSystem->ExportObjekt(ar, becken);
        // Closed inside the try block, so a failure while finishing the write also ends in
        // nullopt.
        ar.Close();
    } catch (...) {
        ok = false;
    }
    fVersionsNummerDatei_g = version;
    iHostcodeDatei_g = host;
    iErweiterungDatei_g = erweiterung;
    if (!ok) return std::nullopt;
    return datei.Data();
}

void CVordimensDialog::OnStart()
{
    // A run processes events, so this can be entered again before the first call has returned; the
    // second call does nothing.
    if (m_bLaeuft || !m_pSystem) return;
    m_bLaeuft = true;
    m_bStopp = false;
    m_bAbgebrochen = false;
    m_bVollstaendig = false;
    EnableDlgItem(10081, false);
    EnableDlgItem(10009, false);
    // The run before left it disabled: each run can be stopped.
    EnableDlgItem(10084, true);
    for (int id : kModusIds) EnableDlgItem(id, false);
    for (int id : kAbmessungIds) EnableDlgItem(id, false);
    ui_->id10065->setValue(0);

    const auto vorher = Abbild();
    // Shared by the normal and the throwing end of a run. It captures locals by reference and must
    // not outlive this call.
    const auto nachLauf = [&] {
        m_bLaeuft = false;
        // A facility that cannot be written counts as changed.
        const auto nachher = Abbild();
        // The images are dereferenced only if both exist, because the tests before them
        // short-circuit.
        m_bGeaendert = !vorher || !nachher || *vorher != *nachher;
        KnoepfeNachLauf();
        if (m_bGeaendert) {
            if (auto* frame = dynamic_cast<CMainFrameBasis*>(AfxGetMainWnd()))
                if (auto* liste = dynamic_cast<CListViewBasis*>(frame->GetListView())) liste->ShowData(1);
            if (CDocumentBasis* doc = Dokument()) {
                doc->SetMassenNeu();
                doc->SetModifiedFlag(true);
            }
        }
    };
    try {
        m_pSystem->Vordimensionierung(this, m_iMode, m_iWhich);
    } catch (...) {
        // A run that ends by an exception is a stopped one: the dialog closes and starts
        // again, and what it designed before marks the document.
        m_bAbgebrochen = true;
        m_pSystem->bVordimensioniert = 0;
        nachLauf();
        // The caller still gets the exception, but the dialog is idle again, and m_bVollstaendig
        // is still false, so OnDone then returns IDCANCEL.
        throw;
    }
    // The driver asks before each element whether to go on; a stopped run ends between two.
    m_bVollstaendig = !m_bAbgebrochen;
    nachLauf();
}

void CVordimensDialog::KnoepfeNachLauf()
{
    EnableDlgItem(10081, true);
    EnableDlgItem(10084, false);
    EnableDlgItem(10009, true);
    for (int id : kModusIds) EnableDlgItem(id, true);
    // Same rule as in SetzeModus: in mode 2 the dimension buttons stay disabled after the run too.
    for (int id : kAbmessungIds) EnableDlgItem(id, m_iMode != 2);
}

CDocumentBasis* CVordimensDialog::Dokument() const
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return frame ? dynamic_cast<CDocumentBasis*>(frame->GetActiveDocument()) : nullptr;
}

void CVordimensDialog::OnStop()
{
    // OnStart is still on the stack here, so the dialog must not be ended; the next progress
    // message picks up the flag.
    if (m_bLaeuft) {
        m_bStopp = true;
        return;
    }
    EndDialog(IDCANCEL);
}

void CVordimensDialog::OnDone()
{
    if (m_bLaeuft) return;
    EndDialog(m_bVollstaendig ? IDOK : IDCANCEL);
}

void CVordimensDialog::OnOK()
{
    // OnStart disables this button, so Enter has no effect during a run.
    if (IsDlgItemEnabled(10081)) OnStart();
}

void CVordimensDialog::OnCancel()
{
    if (m_bLaeuft) {
        m_bStopp = true;
        return;
    }
    // After a complete run the model already holds the new dimensions, so even Escape reports
    // IDOK.
    EndDialog(m_bVollstaendig ? IDOK : IDCANCEL);
}

// Events are processed before the flag is tested, so a click on stop takes effect in the same
// call. A stop at 40 percent returns 1; one that arrives with the message for 100 returns 0, and
// the run counts as complete. Once set, m_bAbgebrochen keeps the answer at 1 until the next
// OnStart clears it.
LRESULT CVordimensDialog::OnVordimInProgress(WPARAM percent, LPARAM)
{
    // Limited before the cast, so that a large unsigned value cannot turn negative: 250 shows as
    // 100.
    ui_->id10065->setValue(static_cast<int>(std::min<WPARAM>(percent, 100)));
    // The buttons stay usable while the driver runs on this thread.
    if (GetDialog() && GetDialog()->isVisible()) QApplication::processEvents();
    // Non-zero tells the driver to stop before the next element.
    if (m_bStopp && percent < 100) m_bAbgebrochen = true;
    return m_bAbgebrochen ? 1 : 0;
}

LRESULT CVordimensDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VORDIM_IN_PROGRESS) return OnVordimInProgress(wParam, lParam);
    return CDialog::WindowProc(message, wParam, lParam);
}
