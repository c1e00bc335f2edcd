// Every field an object sheet checks on leaving, given a text its check refuses and left every
// way a user leaves a field: after the one message the sheet has the keys again, on the same
// page, the focus in the field with its text marked, and what is typed next lands there; Abbruch
// and Escape throw the text away without a word. A field that asks about an unusual value gives
// the keys back after "Abbrechen" and takes the value after "OK". The boxes are the program's own,
// answered with keys; the sweep also runs under a window manager (ctest label "fenstermanager").
#include "FensterTasten.h"
#include "model/objects/Objekt.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/ui/QtText.h"
#include "platform/ui/QtUiServices.h"
#include "framework/MyDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;

namespace {

// What is wrong with the sheet's keys: empty when the sheet is the active window, shows the
// page `tab`, and has the focus in `feld` with its whole text marked (after the message about a
// character the files cannot hold, `zeichen`: that character).
QString KeineTasten(QDialog* blatt, QTabWidget* reiter, int tab, QLineEdit* feld, bool zeichen = false)
{
    if (!blatt || !blatt->isVisible()) return u"the sheet closed"_s;
    QStringList falsch;
    if (reiter->currentIndex() != tab || reiter->tabBar()->currentIndex() != tab)
        falsch << u"tab \""_s + reiter->tabText(reiter->tabBar()->currentIndex()).remove(u'&') + u"\" on show"_s;
    if (!WirdAktiv(blatt)) {
        QWidget* aktiv = QApplication::activeWindow();
        falsch << u"the active window is "_s + (aktiv ? aktiv->windowTitle() : u"none"_s);
    } else if (QApplication::focusWidget() != feld && QApplication::focusWidget() != feld->parentWidget()) {
        falsch << u"the focus is in "_s + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"nothing"_s);
    } else if (feld->selectedText() != feld->text() && !(zeichen && !feld->selectedText().isEmpty() && feld->text().contains(u'\u03a9') && feld->selectedText() == u"\u03a9"_s)) {
        falsch << u"marked \""_s + feld->selectedText() + u"\" of \""_s + feld->text() + u'"';
    }
    return falsch.join(u"; "_s);
}

class BlattTasten : public ::testing::TestWithParam<Blattart> {};

} // namespace

TEST_P(BlattTasten, EveryCheckedFieldGivesTheKeysBackAfterItsMessageWhicheverWayItIsLeft)
{
    const Blattart art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    CObject* objekt = nullptr;
    QString name;
    if (art.code) {
        CObjekt* neu = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(neu, nullptr);
        name = ToQString(neu->getName());
        objekt = neu;
    } else {
        objekt = p.model()->pBemessungsregen;
    }
    const auto oeffne = [&]() -> QDialog* {
        if (!art.code) return RegenBlatt(p);
        testapp::DoppelklickImBaum(p, name);
        return Blatt(p);
    };
    // Abbruch and Escape take the sheet down; it is made anew when opened again.
    QPointer<QDialog> blatt;
    CPelvarPropertySheet* sheet = nullptr;
    QPointer<QTabWidget> reiter;
    const auto offen = [&] {
        if (!blatt || !blatt->isVisible()) JedeBox([&] { blatt = oeffne(); }, Qt::Key_Escape);
        sheet = p.frame()->GetPropertySheet();
        reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
        return blatt && sheet && reiter;
    };
    ASSERT_TRUE(offen());

    QStringList fehler;
    int felder = 0;
    const auto zeige = [&](int tab) {
        // A design page designs when shown and may ask for a part first: answered cautiously.
        if (reiter->currentIndex() != tab)
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(tab).center()); },
                    Qt::Key_Escape);
        return reiter && reiter->currentIndex() == tab;
    };
    // Text typed over the field's whole text. Under a window manager the keyboard may still be
    // on its way back from the last window that closed: typed once more when it did not arrive.
    const auto tippe = [&](QLineEdit* feld, const QString& text) {
        for (int versuch = 0; versuch < 3 && feld && feld->text() != text; ++versuch) {
            Tippe(feld, QString());
            // Clicked into again when no window has the keyboard (a window manager starved by
            // a full machine may take it away for a moment).
            if (Tastaturfenster()) Zeichen(text);
        }
    };
    // Typed, and the field left with Tab, every box answered.
    const auto setze = [&](QLineEdit* feld, const QString& text, Qt::Key antwort = Qt::Key_Return) {
        tippe(feld, text);
        return JedeBox([&] { Taste(Qt::Key_Tab); }, antwort);
    };

    for (int s = 0;; ++s) {
        if (!offen() || s >= sheet->GetPageCount()) break;
        auto* seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s));
        if (!seite) continue;
        int tab = reiter->indexOf(seite->GetWidget());
        if (tab < 0) continue;
        const QString titel = reiter->tabText(tab).remove(u'&');
        for (int id : seite->GepruefteFelder()) {
            QPointer<QLineEdit> feld;
            // The sheet open again (after Abbruch or Escape) on this page, and the field on it.
            const auto bereit = [&] {
                if (!offen()) return false;
                seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s));
                tab = seite ? reiter->indexOf(seite->GetWidget()) : -1;
                if (tab < 0 || !zeige(tab)) return false;
                feld = Zeile(seite->GetDlgItem(id));
                return true;
            };
            if (!bereit()) {
                fehler << titel + u": the page is not reached"_s;
                break;
            }
            if (!feld || !feld->isEnabled() || !feld->isVisible()) continue;
            ++felder;
            const QString wo = titel + u" / "_s + QString::number(id);
            SCOPED_TRACE(wo.toStdString());
            const QString vorher = feld->text();
            const std::vector<BYTE> abbild = Abbild(objekt);

            // A text the check refuses: no number, else a character the model's files cannot hold.
            QString falsch;
            for (const QString& versuch : {u"6x0"_s, u"6\u03a90"_s}) {
                const auto boxen = setze(feld, versuch);
                if (!boxen.empty()) {
                    falsch = versuch;
                    break;
                }
                // Taken: the next try starts from the value as it stood.
                setze(feld, vorher);
            }
            if (falsch.isEmpty()) {
                fehler << wo + u": no text refused"_s;
                continue;
            }

            for (Weg weg : {Weg::Tab, Weg::Reiter, Weg::Uebernehmen, Weg::OK, Weg::Enter, Weg::Abbruch, Weg::Escape}) {
                if (!bereit() || !feld) {
                    fehler << wo + u": the page is not reached again"_s;
                    break;
                }
                // A sheet of one page has no other tab to click.
                if (weg == Weg::Reiter && reiter->count() < 2) continue;
                const QString fall = wo + u" × "_s + WegName(weg);
                SCOPED_TRACE(WegName(weg).toStdString());
                tippe(feld, falsch);
                if (feld->text() != falsch) {
                    fehler << fall + u": typed \""_s + falsch + u"\", the field shows \""_s + feld->text() + u'"';
                    continue;
                }
                const auto boxen = JedeBox([&] {
                    switch (weg) {
                    case Weg::Tab: Taste(Qt::Key_Tab); break;
                    case Weg::Reiter: KlickeReiter(blatt, reiter->tabText(tab == 0 ? 1 : 0).remove(u'&')); break;
                    case Weg::Uebernehmen: Klicke(blatt, ID_SHEET_UEBERNEHMEN); break;
                    case Weg::OK: Klicke(blatt, ID_SHEET_OK); break;
                    case Weg::Enter: Taste(Qt::Key_Return); break;
                    case Weg::Abbruch: Klicke(blatt, ID_SHEET_ABBRUCH); break;
                    case Weg::Escape: Taste(Qt::Key_Escape); break;
                    case Weg::Weiter: break;
                    }
                }, weg == Weg::Escape ? Qt::Key_Escape : Qt::Key_Return);
                QStringList falsch_;
                if (weg == Weg::Abbruch || weg == Weg::Escape) {
                    // Escape asks first whether the typed input is to be kept; "Nein" throws it away.
                    const bool gefragt = weg == Weg::Escape && boxen.size() == 1 && boxen.front().frage;
                    if (!boxen.empty() && !gefragt) falsch_ << u"message "_s + Texte(boxen).join(u" | "_s);
                    if (blatt && blatt->isVisible()) falsch_ << u"the sheet stayed open"_s;
                    if (Abbild(objekt) != abbild) falsch_ << u"the object changed"_s;
                    if (!falsch_.isEmpty()) fehler << fall + u": "_s + falsch_.join(u"; "_s);
                    if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
                    blatt = nullptr;
                    continue;
                }
                if (boxen.size() != 1)
                    falsch_ << QString::number(boxen.size()) + u" messages: "_s + Texte(boxen).join(u" | "_s).left(160);
                else {
                    if (boxen.front().frage || boxen.front().wertFrage) falsch_ << u"a question instead of the refusal"_s;
                    if (!boxen.front().hatteTasten) falsch_ << u"the box had no keys"_s;
                    if (blatt && boxen.front().vor != blatt->windowTitle()) falsch_ << u"the box stood in front of "_s + boxen.front().vor;
                }
                const bool zeichen = falsch.contains(u'\u03a9');
                if (const QString k = KeineTasten(blatt, reiter, tab, feld, zeichen); !k.isEmpty()) falsch_ << k;
                else {
                    // What the user types next lands in the field, over what is marked.
                    const QString erwartet = QString(feld->text()).replace(feld->selectionStart(), feld->selectedText().size(), vorher);
                    Zeichen(vorher);
                    if (feld->text() != erwartet) falsch_ << u"typed \""_s + vorher + u"\", the field shows \""_s + feld->text() + u'"';
                }
                if (Abbild(objekt) != abbild) falsch_ << u"the object took the refused text"_s;
                if (!falsch_.isEmpty()) fehler << fall + u": "_s + falsch_.join(u"; "_s);
                if (!blatt || !blatt->isVisible()) {
                    blatt = nullptr;
                    continue;
                }
                if (feld->text() != vorher) {
                    tippe(feld, vorher);
                }
                if (const auto rest = JedeBox([&] { Taste(Qt::Key_Tab); }); !rest.empty())
                    fehler << fall + u": the value as it stood is refused: "_s + Texte(rest).join(u" | "_s);
            }

            // A number the check asks about: "Abbrechen" gives the keys back, "OK" takes it.
            bool zahl = false;
            QString(vorher).replace(u',', u'.').toDouble(&zahl);
            if (!zahl) continue;
            for (const QString& ungewoehnlich : {u"99999"_s, u"0,0001"_s, u"0"_s, u"1000000"_s}) {
                if (!bereit() || !feld) break;
                const auto nein = setze(feld, ungewoehnlich, Qt::Key_Escape);
                if (nein.size() != 1 || !nein.front().wertFrage) {
                    // No question: back to the value as it stood.
                    if (!blatt || !blatt->isVisible()) {
                        fehler << wo + u" = "_s + ungewoehnlich + u": the sheet closed"_s;
                        blatt = nullptr;
                        continue;
                    }
                    if (nein.size() > 1) fehler << wo + u" = "_s + ungewoehnlich + u": "_s + Texte(nein).join(u" | "_s);
                    setze(feld, vorher);
                    continue;
                }
                const QString fall = wo + u" = "_s + ungewoehnlich + u" × Abbrechen"_s;
                if (const QString k = KeineTasten(blatt, reiter, tab, feld); !k.isEmpty()) fehler << fall + u": "_s + k;
                else {
                    Zeichen(vorher);
                    if (feld->text() != vorher) fehler << fall + u": typed \""_s + vorher + u"\", the field shows \""_s + feld->text() + u'"';
                }
                if (const auto rest = JedeBox([&] { Taste(Qt::Key_Tab); }); !rest.empty())
                    fehler << fall + u": the value as it stood is refused: "_s + Texte(rest).join(u" | "_s);
                // "OK": taken, and the keys go on to where Tab sent them.
                const auto ja = setze(feld, ungewoehnlich, Qt::Key_Return);
                const QString fallJa = wo + u" = "_s + ungewoehnlich + u" × OK"_s;
                // The page may design again with the value taken and say how that went.
                if (ja.empty() || !ja.front().wertFrage)
                    fehler << fallJa + u": not asked again: "_s + Texte(ja).join(u" | "_s);
                if (!blatt || !blatt->isVisible()) {
                    fehler << fallJa + u": the sheet closed"_s;
                    blatt = nullptr;
                    break;
                }
                if (!WirdAktiv(blatt))
                    fehler << fallJa + u": the sheet is not active but "_s
                                   + (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : u"none"_s);
                else if (QApplication::focusWidget() == feld.data()) fehler << fallJa + u": the focus stayed in the field"_s;
                setze(feld, vorher);
                break;
            }
        }
    }
    if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
    // A sweep that reaches no field shows nothing.
    EXPECT_GT(felder, 0) << "no checked field a user types into";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " wrong:\n" << fehler.join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, BlattTasten, ::testing::ValuesIn(kArten),
                         [](const ::testing::TestParamInfo<Blattart>& info) { return std::string(info.param.wort); });
