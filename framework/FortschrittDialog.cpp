#include "framework/FortschrittDialog.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"
#include "ui_FortschrittDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>
#include <QThread>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

CFortschrittDialog* g_aktiv = nullptr;
int g_verzoegerung = 500;
// The eye needs no more repaints than this, and each costs the work a little.
int g_zeichenabstand = 40;

// Escape and the window's close ask the step to stop; the dialog stays until the step ends.
class FortschrittFenster : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> abbrechen;
    void reject() override
    {
        if (abbrechen) abbrechen();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (abbrechen) abbrechen();
    }
};

} // namespace

CFortschrittDialog::CFortschrittDialog(const CString& schritt, EAbbruch abbruch, QWidget* parent)
    : schritt_(schritt), abbruch_(abbruch), parent_(parent), aeusserer_(g_aktiv)
{
    g_aktiv = this;
    uhr_.start();
}

CFortschrittDialog::~CFortschrittDialog()
{
    g_aktiv = aeusserer_;
    delete fenster_.data();
}

CFortschrittDialog* CFortschrittDialog::Aktiv() { return g_aktiv; }
void CFortschrittDialog::SetzeVerzoegerung(int ms) { g_verzoegerung = std::max(ms, 0); }
int CFortschrittDialog::Verzoegerung() { return g_verzoegerung; }
void CFortschrittDialog::SetzeZeichenabstand(int ms) { g_zeichenabstand = std::max(ms, 0); }
int CFortschrittDialog::Zeichenabstand() { return g_zeichenabstand; }
QDialog* CFortschrittDialog::Fenster() const { return fenster_.data(); }

void CFortschrittDialog::zeige()
{
    // In front of the window whose step it shows, even where that is not the active one.
    auto* fenster = new FortschrittFenster(ModalerBesitzer(parent_));
    fenster->abbrechen = [this] { abbrechen(); };
    fenster_ = fenster;
    ui_ = std::make_unique<Ui::FortschrittDialog>();
    ui_->setupUi(fenster);
    fenster->setObjectName(QStringLiteral("FortschrittDialog"));
    SetzeFormTexte(fenster);
    ui_->schritt->setText(ToQString(schritt_));
    ui_->id2->setVisible(abbruch_ != EAbbruch::Nie);
    QObject::connect(ui_->id2, &QPushButton::clicked, fenster, [this] { abbrechen(); });
    // Nothing else of the program may be touched while the step holds the model.
    fenster->setWindowModality(Qt::ApplicationModal);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void CFortschrittDialog::abbrechen()
{
    if (abbruch_ == EAbbruch::Nie || abgebrochen_) return;
    abgebrochen_ = true;
    if (ui_) ui_->id2->setEnabled(false);
}

bool CFortschrittDialog::Abgebrochen()
{
    if (fenster_ && abbruch_ != EAbbruch::Nie && !abgebrochen_) QApplication::processEvents();
    return abgebrochen_;
}

void CFortschrittDialog::AbbruchDanach()
{
    if (abbruch_ == EAbbruch::Sofort) abbruch_ = EAbbruch::Danach;
}

void CFortschrittDialog::NichtMehrAbbrechbar()
{
    abbruch_ = EAbbruch::Nie;
    if (ui_) ui_->id2->hide();
}

void CFortschrittDialog::Melde(int prozent, const CString& stand)
{
    if (prozent >= 0) prozent_ = std::clamp(prozent, 0, 100);
    if (!stand.IsEmpty()) stand_ = stand;
    if (!fenster_ && uhr_.elapsed() >= g_verzoegerung) zeige();
    // The bar repaints itself at once on each new value: it takes the value only when the
    // dialog is drawn, or each percent of a large model would cost a paint.
    if (fenster_ && ui_ && (!seitZeichnen_.isValid() || seitZeichnen_.elapsed() >= g_zeichenabstand)) {
        seitZeichnen_.start();
        ui_->balken->setValue(prozent_);
        ui_->stand->setText(ToQString(stand_).trimmed());
        if (abbruch_ == EAbbruch::Nie) fenster_->repaint();
        else QApplication::processEvents();
    }
    if (abgebrochen_ && abbruch_ == EAbbruch::Sofort) throw CAbbruchException();
}

namespace {

// What a piece of work on a thread of its own and the step that waits for it share; it lives
// as long as either of them.
struct Nebenlauf {
    std::function<bool(const std::function<bool(int)>&)> arbeit;
    std::atomic<int> stand{0};
    std::atomic<bool> halt{false};
    bool ergebnis = false;
    std::exception_ptr fehler;
};

// Work the user stopped ends on its thread; the program does not end before it.
std::vector<QPointer<QThread>>& Zurueckgelassen()
{
    static std::vector<QPointer<QThread>> faeden;
    return faeden;
}

void WarteAufZurueckgelassene()
{
    for (const QPointer<QThread>& faden : Zurueckgelassen())
        if (faden) faden->wait();
    Zurueckgelassen().clear();
}

} // namespace

bool CFortschrittDialog::Nebenher(const std::function<bool(const std::function<bool(int)>&)>& arbeit,
                                  const std::function<void(int)>& zeige)
{
    auto lauf = std::make_shared<Nebenlauf>();
    lauf->arbeit = arbeit;
    std::unique_ptr<QThread> faden(QThread::create([lauf] {
        try {
            lauf->ergebnis = lauf->arbeit([&](int prozent) {
                lauf->stand = std::clamp(prozent, 0, 100);
                return !lauf->halt.load();
            });
        } catch (...) {
            lauf->fehler = std::current_exception();
        }
    }));
    faden->start();
    const auto zeigeStand = [&] {
        if (zeige) zeige(lauf->stand);
        else Melde(lauf->stand);
    };
    // A turn of the loop a little more often than the dialog paints.
    constexpr int kTaktMs = 15;
    // Once stopped, the work's longest step (Qt's own layout of a long text) is not waited for.
    constexpr int kNachHaltMs = 100;
    bool abbruch = false;
    QElapsedTimer seitHalt;
    while (!faden->wait(QDeadlineTimer(kTaktMs))) {
        if (lauf->halt && seitHalt.elapsed() >= kNachHaltMs) {
            // The thread ends by itself with what it holds, and goes then.
            QThread* frei = faden.release();
            QObject::connect(frei, &QThread::finished, frei, &QObject::deleteLater);
            if (Zurueckgelassen().empty()) qAddPostRoutine(WarteAufZurueckgelassene);
            Zurueckgelassen().push_back(frei);
            if (abbruch) throw CAbbruchException();
            return false;
        }
        try {
            zeigeStand();
        } catch (const CAbbruchException&) {
            abbruch = true;
        }
        // As with every step, the loop turns once the dialog is up: it keeps every other window
        // from the user's input.
        if (fenster_) QApplication::processEvents();
        if ((abgebrochen_ || abbruch) && !lauf->halt) {
            lauf->halt = true;
            seitHalt.start();
        }
    }
    faden.reset();
    if (lauf->fehler) std::rethrow_exception(lauf->fehler);
    if (abbruch) throw CAbbruchException();
    zeigeStand();
    return lauf->ergebnis && !lauf->halt;
}
