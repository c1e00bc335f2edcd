// What a user types into a field is what the page takes: a value typed again after the page
// wrote the field (a fetch, a choice in a list, a unit switch, a computation of other fields)
// is checked and taken as when typed the first time; and an editable list keeps the text as
// typed, neither completed to an entry nor replaced by an entry that differs only in case.
// Driven through the real sheets with keys and clicks as the window system delivers them.
#include "FensterTasten.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Objekt.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;
using platform::ScopedFakeUi;

namespace {

// The design rain's sheet on the page of the method, with the method chosen by a click.
struct RegenSeite {
    ScopedFakeUi ui;
    testapp::Programm p;
    QPointer<QDialog> blatt;
    CBemessungsregen* kopie = nullptr;

    explicit RegenSeite(int verfahren)
    {
        if (!p.started) return;
        Vorbereite(p);
        blatt = RegenBlatt(p);
        if (!blatt || !ZeigeSeite(blatt, verfahren)) return;
        auto* knopf = Sichtbar<QRadioButton>(blatt, verfahren);
        if (!knopf->isChecked()) QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
        Warte();
        kopie = p.frame()->GetPropertySheet()->GetRegenKopie();
    }
    QWidget* feld(int id) const { return Sichtbar(blatt, id); }
};

} // namespace

// r15,1 120 taken for one place; another place shows 100,00; 120 typed there is taken too.
TEST(EingabeGenommen, TheSameIntensityTypedForAnotherPlaceIsTaken)
{
    RegenSeite s(10094);
    ASSERT_NE(s.kopie, nullptr);
    TippeUndTab(s.feld(10006), u"Ortsteil Nord"_s);
    ASSERT_NE(s.kopie->GetAuswahl(), nullptr);
    EXPECT_EQ(ToQString(s.kopie->GetAuswahl()->sOrt), u"Ortsteil Nord"_s);
    TippeUndTab(s.feld(10077), u"120"_s);
    EXPECT_DOUBLE_EQ(s.kopie->GetAuswahl()->fR151, 120.0);

    TippeUndTab(s.feld(10006), u"Ortsteil Sued"_s);
    EXPECT_EQ(ToQString(s.kopie->GetAuswahl()->sOrt), u"Ortsteil Sued"_s);
    EXPECT_DOUBLE_EQ(Zahl(s.feld(10077)), 100.0);
    TippeUndTab(s.feld(10077), u"120"_s);
    EXPECT_EQ(ToQString(s.kopie->GetAuswahl()->sOrt), u"Ortsteil Sued"_s);
    EXPECT_DOUBLE_EQ(s.kopie->GetAuswahl()->fR151, 120.0) << "the second place kept its 100";
    Klicke(s.blatt, ID_SHEET_UEBERNEHMEN);
    CRegenspende* ort = s.p.model()->pBemessungsregen->GetAuswahl();
    ASSERT_NE(ort, nullptr);
    EXPECT_EQ(ToQString(ort->sOrt), u"Ortsteil Sued"_s);
    EXPECT_DOUBLE_EQ(ort->fR151, 120.0);
}

// T2 50 typed, a cell typed (its depths belong to T2 = 100), 50 typed again: taken.
TEST(EingabeGenommen, TheSameReturnPeriodTypedAfterAFetchIsTaken)
{
    RegenSeite s(10092);
    ASSERT_NE(s.kopie, nullptr);
    TippeUndTab(s.feld(10079), u"50"_s);
    EXPECT_EQ(s.kopie->GetTStuetz(), 50);
    // The column first passes a cell without data, which is said.
    s.ui.QueueMessageBoxAnswer(IDOK, "Datengebiets");
    TippeUndTab(s.feld(10054), u"35"_s);
    TippeUndTab(s.feld(10055), u"10"_s);
    ASSERT_EQ(s.kopie->GetTStuetz(), 100);
    ASSERT_DOUBLE_EQ(Zahl(s.feld(10079)), 100.0);
    TippeUndTab(s.feld(10079), u"50"_s);
    EXPECT_EQ(s.kopie->GetTStuetz(), 50) << "the copy kept the fetched 100";
}

// The undeveloped site's rain 800 mm, depths that make 700, then 800 again: the depths follow.
TEST(EingabeGenommen, TheSamePrecipitationTypedAfterTheDepthsMadeAnotherIsTaken)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    QPointer<QDialog> blatt = RegenBlatt(p);
    ASSERT_NE(blatt, nullptr);
    ASSERT_NE(ZeigeSeite(blatt, 19237), nullptr);
    Klicke(blatt, 22111);
    for (auto [id, text] : {std::pair{19237, u"50"_s}, {19238, u"30"_s}, {19239, u"20"_s}, {22081, u"800"_s}})
        ASSERT_NO_FATAL_FAILURE(TippeUndTab(Sichtbar(blatt, id), text));
    EXPECT_DOUBLE_EQ(Zahl(Sichtbar(blatt, 19242)), 400.0);
    // In depths: evaporation 350, infiltration 210, runoff 140 mm make 700.
    Klicke(blatt, 22110);
    for (auto [id, text] : {std::pair{19242, u"350"_s}, {19244, u"210"_s}, {19245, u"140"_s}})
        ASSERT_NO_FATAL_FAILURE(TippeUndTab(Sichtbar(blatt, id), text));
    ASSERT_DOUBLE_EQ(Zahl(Sichtbar(blatt, 22081)), 700.0);
    TippeUndTab(Sichtbar(blatt, 22081), u"800"_s);
    EXPECT_DOUBLE_EQ(Zahl(Sichtbar(blatt, 19242)), 400.0) << "the evaporation stayed at the 700's";
    CBemessungsregen* kopie = p.frame()->GetPropertySheet()->GetRegenKopie();
    ASSERT_NE(kopie, nullptr);
    EXPECT_DOUBLE_EQ(kopie->NBrutto, 800.0);
}

// An area infiltration's 20000 m² asked about and kept, the unit switched to ha, 20000 typed:
// asked about again, and the answer "Abbrechen" keeps the 2 ha.
TEST(EingabeGenommen, TheSameAreaTypedInAnotherUnitIsAskedAbout)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    auto* fv = dynamic_cast<CFlaechenVersickerung*>(p.tree()->InsertObjekt(135, UxString("?")));
    ASSERT_NE(fv, nullptr);
    testapp::DoppelklickImBaum(p, ToQString(fv->getName()));
    QPointer<QDialog> blatt = Blatt(p);
    ASSERT_NE(blatt, nullptr);
    ASSERT_NE(ZeigeSeite(blatt, 19532), nullptr);
    Klicke(blatt, 19601);
    auto* kopie = dynamic_cast<CFlaechenVersickerung*>(p.frame()->GetPropertySheet()->GetKopie(CPelvarPropertySheetBasis::FV));
    ASSERT_NE(kopie, nullptr);
    ui.QueueMessageBoxAnswer(IDOK, "größer als im allgemeinen");
    TippeUndTab(Sichtbar(blatt, 19532), u"20000"_s);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_NEAR(kopie->fBeckenFlaeche, 2.0, 1e-12);

    Klicke(blatt, 19600);
    EXPECT_DOUBLE_EQ(Zahl(Sichtbar(blatt, 19532)), 2.0);
    ui.QueueMessageBoxAnswer(IDCANCEL, "größer als im allgemeinen");
    TippeUndTab(Sichtbar(blatt, 19532), u"20000"_s);
    EXPECT_EQ(ui.PendingAnswers(), 0) << "20000 ha taken without a question";
    EXPECT_NEAR(kopie->fBeckenFlaeche, 2.0, 1e-12);
}

// A place typed that differs from a listed one only in case, or that begins one, is a place
// of its own, as typed.
TEST(EingabeGenommen, APlaceTypedIsKeptAsTyped)
{
    RegenSeite s(10094);
    ASSERT_NE(s.kopie, nullptr);
    auto* orte = qobject_cast<QComboBox*>(s.feld(10006));
    ASSERT_NE(orte, nullptr);
    TippeUndTab(orte, u"Auditdorf"_s);
    ASSERT_GE(orte->findText(u"Auditdorf"_s, Qt::MatchExactly | Qt::MatchCaseSensitive), 0);

    const struct {
        const char* getippt;
    } faelle[] = {{"AUDITDORF"}, {"Audit"}, {"auditdorf"}};
    for (const auto& f : faelle) {
        const QString getippt = QString::fromUtf8(f.getippt);
        ASSERT_NO_FATAL_FAILURE(Tippe(orte, getippt));
        EXPECT_EQ(orte->currentText(), getippt) << "while typing";
        Taste(Qt::Key_Tab);
        EXPECT_EQ(ToQString(s.kopie->GetAuswahl()->sOrt), getippt);
        EXPECT_EQ(orte->currentText(), getippt);
    }
}

// A count of middle parts whose bed no length the page takes can hold is refused, not set with
// dimensions the length's own check then refuses.
TEST(EingabeGenommen, AMiddlePartCountTooLongForTheBedsLengthIsRefused)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    CObjekt* neu = p.tree()->InsertObjekt(130, UxString("?"));
    ASSERT_NE(neu, nullptr);
    testapp::DoppelklickImBaum(p, ToQString(neu->getName()));
    QPointer<QDialog> blatt = Blatt(p);
    ASSERT_NE(ZeigeSeite(blatt, 19545), nullptr);
    auto* kopie = dynamic_cast<CSorvan*>(p.frame()->GetPropertySheet()->GetKopie(CPelvarPropertySheetBasis::Sorvan));
    ASSERT_NE(kopie, nullptr);
    const int teile = kopie->iMitTeil;
    const QString laenge = Sichtbar<QLineEdit>(blatt, 19544)->text();
    // 4997 parts and two ends make 9997,4 m; 4998 would make 9999,4 m.
    for (const char* n : {"4998", "5000"}) {
        Tippe(Sichtbar(blatt, 19545), QString::fromLatin1(n));
        const auto boxen = JedeBox([] { Taste(Qt::Key_Tab); });
        ASSERT_EQ(boxen.size(), 1u) << n << ": " << Texte(boxen).join(u" | "_s).toStdString();
        EXPECT_FALSE(boxen.front().frage || boxen.front().wertFrage) << n << ": " << boxen.front().text.toStdString();
        EXPECT_EQ(kopie->iMitTeil, teile) << n;
        EXPECT_EQ(Sichtbar<QLineEdit>(blatt, 19544)->text(), laenge) << n;
    }
    // The longest bed the field takes: asked about as unusual, then adapted.
    Tippe(Sichtbar(blatt, 19545), u"4997"_s);
    JedeBox([] { Taste(Qt::Key_Tab); });
    EXPECT_EQ(kopie->iMitTeil, 4997);
    EXPECT_NEAR(Zahl(Sichtbar(blatt, 19544)), 9997.4, 1e-9);
    JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
}
