// Every field an object sheet checks on leaving, given a value its check refuses and left one
// way, then, its message answered and the value still there, left once more another way: each
// leaving brings the field's message once, whichever way came first (Tab, a click into another
// field, another tab, Ctrl+Enter, Übernehmen, OK). The boxes are the program's own, answered
// with keys; the sweep also runs under a window manager (ctest label "fenstermanager").
#include "FensterTasten.h"
#include "framework/MyDialog.h"
#include "model/objects/Objekt.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;

namespace {

// The ways of leaving a field.
enum class Verlassen { Tab, Klick, Reiter, StrgEnter, Uebernehmen, OK };

// The first and the second leaving: each way after another once, and each way of the sheet
// (which checks the field where the focus stays in it) followed by each way the field loses the
// focus (where the field's own signal and the page's focus filter both notice it).
constexpr std::pair<Verlassen, Verlassen> kWege[] = {
    {Verlassen::Tab, Verlassen::Klick},          {Verlassen::Klick, Verlassen::Reiter},
    {Verlassen::Reiter, Verlassen::StrgEnter},   {Verlassen::StrgEnter, Verlassen::Uebernehmen},
    {Verlassen::Uebernehmen, Verlassen::OK},     {Verlassen::OK, Verlassen::Tab},
    {Verlassen::Reiter, Verlassen::Tab},         {Verlassen::Reiter, Verlassen::Klick},
    {Verlassen::StrgEnter, Verlassen::Tab},      {Verlassen::StrgEnter, Verlassen::Klick},
    {Verlassen::Uebernehmen, Verlassen::Tab},    {Verlassen::Uebernehmen, Verlassen::Klick},
    {Verlassen::OK, Verlassen::Klick}};

QString Name(Verlassen v)
{
    switch (v) {
    case Verlassen::Tab: return u"Tab"_s;
    case Verlassen::Klick: return u"click into another field"_s;
    case Verlassen::Reiter: return u"other tab"_s;
    case Verlassen::StrgEnter: return u"Ctrl+Enter"_s;
    case Verlassen::Uebernehmen: return u"Übernehmen"_s;
    case Verlassen::OK: return u"OK"_s;
    }
    return {};
}

// Another line on the page a user can click into, or nullptr.
QLineEdit* AnderesFeld(QWidget* seite, QLineEdit* feld)
{
    for (QLineEdit* e : seite->findChildren<QLineEdit*>())
        if (e != feld && e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()))
            return e;
    return nullptr;
}

class EinmalGemeldet : public ::testing::TestWithParam<Blattart> {};

} // namespace

TEST_P(EinmalGemeldet, ARefusedFieldLeftAgainAnyWayGivesItsMessageOnceEachTime)
{
    const Blattart art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    QString name;
    if (art.code) {
        CObjekt* neu = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(neu, nullptr);
        name = ToQString(neu->getName());
    }
    const auto oeffne = [&]() -> QDialog* {
        if (!art.code) return RegenBlatt(p);
        testapp::DoppelklickImBaum(p, name);
        return Blatt(p);
    };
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
    int felder = 0, faelle = 0, bleibend = 0;
    const auto zeige = [&](int tab) {
        if (reiter->currentIndex() != tab)
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(tab).center()); },
                    Qt::Key_Escape);
        return reiter && reiter->currentIndex() == tab;
    };
    const auto tippe = [&](QLineEdit* feld, const QString& text) {
        for (int versuch = 0; versuch < 3 && feld && feld->text() != text; ++versuch) {
            Tippe(feld, QString());
            if (Tastaturfenster()) Zeichen(text);
        }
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

            // A value the check refuses, a number out of range first: it stays in the field, as
            // typed, and is left again as it is. A text that is no number the check replaces by
            // the value as it stood, after which leaving brings nothing.
            QString falsch;
            bool bleibt = false;
            for (const QString& versuch : {u"-1"_s, u"99999999"_s, u"6x0"_s, u"6\u03a90"_s}) {
                tippe(feld, versuch);
                const auto boxen = JedeBox([&] { Taste(Qt::Key_Tab); });
                const bool abgelehnt = !boxen.empty() && std::none_of(boxen.begin(), boxen.end(), [](const Meldung& b) {
                    return b.frage || b.wertFrage;
                });
                const bool steht = feld && feld->text() == versuch;
                if (abgelehnt && (falsch.isEmpty() || (steht && !bleibt))) {
                    falsch = versuch;
                    bleibt = steht;
                }
                if (!feld || !bereit()) break;
                tippe(feld, vorher);
                JedeBox([&] { Taste(Qt::Key_Tab); });
                if (bleibt) break;
            }
            if (falsch.isEmpty()) {
                fehler << wo + u": no text refused"_s;
                continue;
            }
            if (bleibt) ++bleibend;

            const auto verlasse = [&](Verlassen weg) {
                return JedeBox([&] {
                    switch (weg) {
                    case Verlassen::Tab: Taste(Qt::Key_Tab); break;
                    case Verlassen::Klick:
                        if (QLineEdit* anderes = AnderesFeld(seite->GetWidget(), feld))
                            QTest::mouseClick(anderes, Qt::LeftButton, {}, anderes->rect().center());
                        Warte();
                        break;
                    case Verlassen::Reiter: KlickeReiter(blatt, reiter->tabText(tab == 0 ? 1 : 0).remove(u'&')); break;
                    case Verlassen::StrgEnter: Taste(Qt::Key_Return, Qt::ControlModifier); break;
                    case Verlassen::Uebernehmen: Klicke(blatt, ID_SHEET_UEBERNEHMEN); break;
                    case Verlassen::OK: Klicke(blatt, ID_SHEET_OK); break;
                    }
                });
            };
            const auto geht = [&](Verlassen weg) {
                if (weg == Verlassen::Reiter) return reiter->count() > 1;
                if (weg == Verlassen::Klick) return AnderesFeld(seite->GetWidget(), feld) != nullptr;
                return true;
            };

            for (const auto& [erst, dann] : kWege) {
                if (!bereit() || !feld) {
                    fehler << wo + u": the page is not reached again"_s;
                    break;
                }
                if (!geht(erst) || !geht(dann)) continue;
                const QString fall = wo + u" × "_s + Name(erst) + u", then "_s + Name(dann);
                tippe(feld, falsch);
                if (feld->text() != falsch) {
                    fehler << fall + u": typed \""_s + falsch + u"\", the field shows \""_s + feld->text() + u'"';
                    continue;
                }
                ++faelle;
                QStringList falsch_;
                for (const Verlassen weg : {erst, dann}) {
                    if (!blatt || !blatt->isVisible() || !feld) {
                        falsch_ << Name(weg) + u": the sheet closed"_s;
                        break;
                    }
                    // Left again as the message left it: the refused text still there gives its
                    // message once more, the value as it stood (the check wrote it back) none.
                    const bool steht = feld->text() == falsch;
                    if (!steht && feld->text() != vorher) {
                        falsch_ << Name(weg) + u": the field shows \""_s + feld->text() + u'"';
                        break;
                    }
                    const auto boxen = verlasse(weg);
                    // The sheet's own questions on closing (Ja / Nein) are no message of the field.
                    const auto abgelehnt = std::count_if(boxen.begin(), boxen.end(), [](const Meldung& b) {
                        return !b.frage && !b.wertFrage;
                    });
                    if (steht ? boxen.size() != 1u || abgelehnt != 1 : abgelehnt != 0)
                        falsch_ << Name(weg) + u": "_s + QString::number(boxen.size()) + u" messages: "_s +
                                       Texte(boxen).join(u" | "_s).left(160);
                    if (!steht) break;
                }
                if (!falsch_.isEmpty()) fehler << fall + u": "_s + falsch_.join(u"; "_s);
                if (!blatt || !blatt->isVisible()) {
                    blatt = nullptr;
                    continue;
                }
                if (feld && bereit()) {
                    tippe(feld, vorher);
                    if (const auto rest = JedeBox([&] { Taste(Qt::Key_Tab); }); !rest.empty())
                        fehler << fall + u": the value as it stood is refused: "_s + Texte(rest).join(u" | "_s);
                }
            }
        }
    }
    if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
    // For the table of the sweep.
    std::cout << "[ sweep    ] " << art.wort << ": " << felder << " fields (" << bleibend << " keep the refused value), "
              << faelle << " cases, " << fehler.size() << " wrong" << std::endl;
    EXPECT_GT(felder, 0) << "no checked field a user types into";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " wrong:\n" << fehler.join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, EinmalGemeldet, ::testing::ValuesIn(kArten),
                         [](const ::testing::TestParamInfo<Blattart>& info) { return std::string(info.param.wort); });
