#include "model/objects/Fehler.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

namespace {

class ObjectsFehler : public ::testing::Test {
protected:
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
};

struct BoxFall {
    CFehler fehler;
    const char* text;
    UINT stil;
    int antwort;
};

TEST_F(ObjectsFehler, BoxStyleByType)
{
    UxString zeile = "m.csv";
    UxString anders = "eigen";
    BoxFall faelle[] = {
        {CFehler(0, 0, 5088, UxString("A")), "Objektname A ist bereits vergeben", MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
        {CFehler(0, 1, 5088, UxString("A")), "Objektname A ist bereits vergeben", MB_OKCANCEL | MB_ICONSTOP, IDOK},
        {CFehler(0, 5, zeile, 12), "Fehler beim Lesen von Datei: m.csv in Zeile 12", MB_OK | MB_ICONEXCLAMATION, IDOK},
        {CFehler(0, 5, 5064, 7), "Fehler beim Lesen von Datei: Lesefehler in der Kalresa-System-Datei in Zeile 7",
         MB_OK | MB_ICONEXCLAMATION, IDOK},
        {CFehler(0, 6), "Fehler beim Schreiben auf Datei: Unbekannter Fehler!", MB_OK | MB_ICONEXCLAMATION, IDOK},
        {CFehler(0, 9, anders), "eigen", MB_OK | MB_ICONEXCLAMATION, IDOK},
    };
    for (BoxFall& f : faelle) {
        ui.ClearCalls();
        ui.QueueMessageBoxAnswer(f.antwort);
        EXPECT_EQ(f.fehler.Behandlung(), f.antwort);
        auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].text, f.text);
        EXPECT_EQ(boxen[0].style, f.stil) << f.text;
    }
}

TEST_F(ObjectsFehler, SilentTypeAnswersCancelWithoutABox)
{
    CFehler f(0, 12, 5088, UxString("A"));
    EXPECT_EQ(f.Behandlung(), IDCANCEL);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_EQ(f.isSerious(), 1);
    EXPECT_EQ(CFehler().isSerious(), 0);
}

TEST_F(ObjectsFehler, TextsOfTheConstructors)
{
    EXPECT_EQ(CFehler().getText(), "Unbekannter Fehler!");
    EXPECT_EQ(CFehler(0, 1, 0u, UxString("A")).getText(), "Unbekannter Fehler!");
    EXPECT_EQ(CFehler(4711, 1).getCode(), 4711u);
    EXPECT_EQ(CFehler(4711, 1, 5089).getCode(), 0u);
    EXPECT_EQ(CFehler(0, 1, 5089).getText(), "Objektname darf nicht leer sein");
    // An unknown type shows the style a previous Behandlung left.
    CFehler f(0, 1);
    ui.QueueMessageBoxAnswer(IDOK);
    f.Behandlung();
    CFehler kopie = f;
    EXPECT_EQ(kopie.getStil(), static_cast<int>(MB_OKCANCEL | MB_ICONSTOP));
}

TEST_F(ObjectsFehler, CancelStopsALoop)
{
    // The pattern of the container's loops over objects: show, go on with OK, stop on Cancel.
    ui.QueueMessageBoxAnswer(IDOK);
    ui.QueueMessageBoxAnswer(IDCANCEL);
    int bearbeitet = 0;
    for (int i = 0; i < 5; ++i) {
        try {
            throw CFehler(0, 1, 5088, UxString("X"));
        } catch (CFehler& f) {
            if (f.Behandlung() == IDCANCEL)
                break;
        }
        ++bearbeitet;
    }
    EXPECT_EQ(bearbeitet, 1);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 2u);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

} // namespace
