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

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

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

bool CFortschrittDialog::Nebenher(const std::function<bool(const std::function<bool(int)>&)>& arbeit,
                                  const std::function<void(int)>& zeige)
{
    std::atomic<int> stand{0};
    std::atomic<bool> halt{false};
    bool ergebnis = false;
    std::exception_ptr fehler;
    std::unique_ptr<QThread> faden(QThread::create([&] {
        try {
            ergebnis = arbeit([&](int prozent) {
                stand = std::clamp(prozent, 0, 100);
                return !halt.load();
            });
        } catch (...) {
            fehler = std::current_exception();
        }
    }));
    faden->start();
    const auto zeigeStand = [&] {
        if (zeige) zeige(stand);
        else Melde(stand);
    };
    // A turn of the loop a little more often than the dialog paints.
    constexpr int kTaktMs = 15;
    bool abbruch = false;
    while (!faden->wait(QDeadlineTimer(kTaktMs))) {
        try {
            zeigeStand();
        } catch (const CAbbruchException&) {
            // The work is stopped and waited for: the thread must not outlive this call.
            abbruch = true;
        }
        // As with every step, the loop turns once the dialog is up: it keeps every other window
        // from the user's input.
        if (fenster_) QApplication::processEvents();
        if (abgebrochen_ || abbruch) halt = true;
    }
    faden.reset();
    if (fehler) std::rethrow_exception(fehler);
    if (abbruch) throw CAbbruchException();
    zeigeStand();
    return ergebnis && !halt;
}
