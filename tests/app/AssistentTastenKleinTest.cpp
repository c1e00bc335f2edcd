// The shaft's wizard, driven as the window system delivers keys and clicks: its hint on a soil
// that lets little through comes once when the page is left.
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

} // namespace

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
