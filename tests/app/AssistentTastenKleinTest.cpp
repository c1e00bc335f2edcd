// Keys on the wizards of new elements, as the window system delivers them: Alt with the letter
// of a button that is not there to press types nothing into the field the user is in, and
// Alt+R is "Fertig stellen". The shaft's hint on a soil that lets little through comes once.
#include "AssistentSeiten.h"
#include "FensterTasten.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;
using namespace assistentseiten;

namespace {

// The wizard of a new element of the kind, driven by `was` while it is open; a wizard still
// open after it is cancelled. The element made, or nullptr.
CObjekt* Assistent(testapp::Programm& p, int art, const std::function<void(QDialog*)>& was, QStringList& fehler)
{
    p.doc()->m_bPropertyDialogAuto = 1;
    QTimer::singleShot(0, [&] {
        QPointer<QDialog> w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w || !w->findChild<QStackedWidget*>()) {
            fehler << u"no wizard came up"_s;
            if (w) w->reject();
            return;
        }
        if (!Beruhigt(w)) fehler << u"the wizard did not become active"_s;
        else was(w);
        if (w && w->isVisible()) {
            JedeBox([&] { Klicke(w, kAbbrechen); }, Qt::Key_Escape);
            if (w && w->isVisible()) w->reject();
        }
    });
    CObjekt* neu = p.tree()->InsertObjekt(static_cast<UINT>(art), UxString("?"));
    Warte();
    return neu;
}

class AssistentAlt : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(AssistentAlt, AltWithTheLetterOfAMissingButtonTypesNothingAndAltRFinishes)
{
    const int art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    const int seiten = static_cast<int>(SeitenVon(p, art).size());
    ASSERT_GT(seiten, 0);
    const int vorher = p.model()->Objektliste->GetCount();
    QStringList fehler;
    bool fertig = false;
    CObjekt* neu = Assistent(p, art, [&](QDialog* w) {
        // The field the user is in on the first page, "< Zurück" not to be pressed there.
        auto* zeile = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!zeile) {
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                    zeile = e;
                    break;
                }
            if (zeile) Tippe(zeile, QString());
        }
        if (!zeile) {
            fehler << u"no field on the first page"_s;
            return;
        }
        const QString text = zeile->text();
        const auto boxen = JedeBox([&] { Taste(Qt::Key_Z, Qt::AltModifier); });
        if (zeile->text() != text) fehler << u"Alt+Z typed: \""_s + text + u"\" became \""_s + zeile->text() + u'"';
        if (!boxen.empty()) fehler << u"Alt+Z brought "_s + Texte(boxen).join(u" | "_s);
        if (SeiteVon(w) != 0) fehler << u"Alt+Z left the first page"_s;
        // To the last page, where "Fertig stellen" stands, and Alt+R.
        for (int i = 0; i < seiten && w && SeiteVon(w) < seiten - 1; ++i) JedeBox([&] { Klicke(w, kWeiter); });
        if (!w || SeiteVon(w) != seiten - 1) {
            fehler << u"the last page is not reached"_s;
            return;
        }
        // A mnemonic presses its button as a click does, which ends after the button showed it down.
        const QPointer<QDialog> assistent = w;
        JedeBox([&] {
            Taste(Qt::Key_R, Qt::AltModifier);
            fertig = QTest::qWaitFor([&] { return !assistent || !assistent->isVisible(); }, kFrist);
        });
        if (!fertig) fehler << u"Alt+R on the last page keeps the wizard"_s;
    }, fehler);
    EXPECT_TRUE(fertig);
    if (fertig) {
        EXPECT_NE(neu, nullptr);
        EXPECT_EQ(p.model()->Objektliste->GetCount(), vorher + 1);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(JedeArt, AssistentAlt,
                         ::testing::Values(101, 109, 110, 122, 128, 129, 130, 131, 133, 134, 135, 136, 138, 139, 140, 141, 143, 153,
                                           86, 172, 173, 174),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST(SchachtAssistent, TheHintOnASoilThatLetsLittleThroughComesOnceEachWayThePageIsLeft)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    p.model()->bPlanungshinweise = 1;
    const std::vector<Seite> seiten = SeitenVon(p, 136);
    int boden = -1;
    for (size_t i = 0; i < seiten.size(); ++i)
        for (int id : seiten[i].felder)
            if (id == 19540) boden = static_cast<int>(i);
    ASSERT_GE(boden, 0) << "no page with the kf field";
    const bool letzte = boden == static_cast<int>(seiten.size()) - 1;
    // The hint is a window of its own, listed with its title in brackets.
    const auto hinweise = [](const std::vector<Meldung>& boxen) {
        int n = 0;
        for (const Meldung& b : boxen) n += b.text.startsWith(u'[') ? 1 : 0;
        return n;
    };
    for (const bool fertig : {false, true}) {
        if (fertig != letzte) continue;
        SCOPED_TRACE(fertig ? "Fertig stellen" : "Weiter >");
        QStringList fehler;
        int gezeigt = -1;
        Assistent(p, 136, [&](QDialog* w) {
            for (int i = 0; i < boden && w; ++i) JedeBox([&] { Klicke(w, kWeiter); });
            auto* kf = qobject_cast<QLineEdit*>(Sichtbar(w, 19540));
            if (!kf) {
                fehler << u"the kf field is not reached"_s;
                return;
            }
            Tippe(kf, u"1e-7"_s);
            JedeBox([&] { Taste(Qt::Key_Tab); });
            // Leaving the page: "Fertig stellen" on the last, else "Weiter >".
            const auto boxen = JedeBox([&] { Klicke(w, fertig ? ID_WIZFINISH : kWeiter); });
            gezeigt = hinweise(boxen);
            if (gezeigt != 1) fehler << u"boxes: "_s + Texte(boxen).join(u" | "_s);
        }, fehler);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u"\n"_s).toStdString();
    }
}
