/*
 * Tests what every model object brings along by itself: naming, type groups, the data check,
 * comparison, table texts, copying, bitmaps and database fields. Naming depends on the model,
 * because an object built with one enters its list and new names are chosen against the names
 * already there. Constructors, Neu, Umbenennen and NameNeu look for a free name, whereas setName
 * takes any. CheckData later finds the duplicates this allows and asks the user, which is why the
 * fixture has fake message boxes.
 */
#include "TestMulde.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Kalvecontrol.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "base/CDib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ObjectsObjekt : public ::testing::Test {
protected:
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
};

TEST_F(ObjectsObjekt, NeuNamesByTheFirstFreeNumber)
{
    // All three are in the model before any is named, and each stands there as "?" until Neu is
    // called.
    auto* a = new CTestMulde(&model);
    auto* b = new CTestMulde(&model);
    auto* c = new CTestMulde(&model);
    EXPECT_EQ(a->getName(), "?");
    a->Neu();
    b->Neu();
    c->Neu();
    EXPECT_EQ(a->getName(), "Mulde1");
    EXPECT_EQ(b->getName(), "Mulde2");
    EXPECT_EQ(c->getName(), "Mulde3");
    // A named object is left alone.
    c->Neu();
    EXPECT_EQ(c->getName(), "Mulde3");
    // A freed number is taken again.
    delete a;
    auto* d = new CTestMulde(&model);
    d->Neu();
    EXPECT_EQ(d->getName(), "Mulde1");
}

TEST_F(ObjectsObjekt, UmbenennenGivesUpAfterHundred)
{
    new CTestMulde(&model, "X");
    // Takes X1 to X100, which with the plain X makes 101 objects and leaves no number in the range
    // Umbenennen tries.
    for (int i = 1; i <= 100; ++i)
        new CTestMulde(&model, UxString("X") + UxString(std::to_string(i)));
    ASSERT_EQ(model.Objektliste->GetCount(), 101);
    auto* neu = new CTestMulde(&model);
    UxString name = "X";
    try {
        // Numbers are tried up to 100, and the error names the last candidate. The object must
        // keep its old name when this fails.
        neu->Umbenennen(name, "X", 1);
        FAIL() << "no error raised";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getTyp(), 1u);
        EXPECT_EQ(f.getText(), "Objektname X100 ist bereits vergeben");
    }
    EXPECT_EQ(neu->getName(), "?");
    // One number below the limit still works.
    model.Objektliste->find("X57")->LoescheAusListe();
    // A fresh variable is passed because Umbenennen writes the chosen name back into its argument.
    // X57 has just left the list and is the only free number.
    UxString wieder = "X";
    neu->Umbenennen(wieder, "X", 1);
    EXPECT_EQ(neu->getName(), "X57");
}

TEST_F(ObjectsObjekt, UmbenennenRefusesADuplicateWithTheNextFreeName)
{
    auto* a = new CTestMulde(&model, "Becken");
    auto* b = new CTestMulde(&model, "Becken");
    // The model-and-name constructor takes the next numbered name.
    EXPECT_EQ(a->getName(), "Becken");
    EXPECT_EQ(b->getName(), "Mulde1");
    // The blanks are cut off before the comparison, so this counts as the taken name "Becken" and
    // becomes "Becken1".
    UxString name = "  Becken ";
    b->Umbenennen(name, "Becken", 1);
    EXPECT_EQ(name, "Becken1");
    EXPECT_EQ(b->getName(), "Becken1");
    // Renaming to its own name counts itself as taken.
    UxString eigen = "Becken1";
    b->Umbenennen(eigen, "Becken", 1);
    EXPECT_EQ(b->getName(), "Becken2");
}

TEST_F(ObjectsObjekt, NameNeuForACopy)
{
    // The counter is static and shared by all tests in the process, so it is reset to make the
    // numbers below independent of their order.
    CTestMulde::NrElementNeu = 0;
    auto* a = new CTestMulde(&model, "Mulde3");
    // The copy of Mulde3 takes the first free number of its base.
    EXPECT_EQ(a->NameNeu(), "Mulde1");
    EXPECT_EQ(a->getName(), "Mulde1");
    auto* b = new CTestMulde(&model);
    b->Neu();
    EXPECT_EQ(b->getName(), "Mulde2");
    // An unnamed object starts from the class counter (now 2, taken) and moves on.
    auto* c = new CTestMulde(&model);
    // Mulde2 belongs to b, and Mulde3 is free again since a became Mulde1. The search does not
    // change the counter.
    EXPECT_EQ(c->NameNeu(), "Mulde3");
    EXPECT_EQ(CTestMulde::NrElementNeu, 2);
}

struct TypFall {
    int typ;
    // The group asked for. It may also be a single type number, and a type always matches itself
    // in the table below.
    int gruppe;
    int erwartet;
};

class ObjectsObjektTyp : public ::testing::TestWithParam<TypFall> {};

TEST_P(ObjectsObjektTyp, GroupQuery)
{
    // Calls the static form, which needs no object and works on the two numbers alone.
    const TypFall& f = GetParam();
    EXPECT_EQ(CObjekt::isTypeOf(f.typ, f.gruppe), f.erwartet) << f.typ << " in " << f.gruppe;
}

// The question has a direction: 8000 is in 8001, but 8001 is not in 8000. Numeric order does not
// decide either, as 8300 is in 8400 and 8600 is not. 8490 belongs to 8001 only, 8455 to neither
// group.
INSTANTIATE_TEST_SUITE_P(Table, ObjectsObjektTyp,
                         ::testing::Values(TypFall{8000, 8001, 1}, TypFall{8000, 8400, 0}, TypFall{8490, 8001, 1},
                                           TypFall{8490, 8400, 0}, TypFall{8490, 8490, 1}, TypFall{8455, 8001, 0},
                                           TypFall{8455, 8400, 0}, TypFall{8455, 8455, 1}, TypFall{8440, 8400, 1},
                                           TypFall{8440, 8001, 1}, TypFall{8410, 8400, 1}, TypFall{8035, 8001, 1},
                                           TypFall{8035, 8400, 0}, TypFall{8300, 8400, 1}, TypFall{8600, 8400, 0},
                                           TypFall{8820, 8400, 1}, TypFall{8830, 8001, 0}, TypFall{8036, 8001, 0},
                                           TypFall{8700, 8001, 0}, TypFall{8831, 8400, 0}, TypFall{8240, 8400, 0},
                                           TypFall{8240, 8001, 1}, TypFall{8001, 8000, 0}, TypFall{8000, 8000, 1}));

TEST_F(ObjectsObjekt, CheckDataFindsDuplicates)
{
    auto* a = new CTestMulde(&model, "A");
    auto* b = new CTestMulde(&model, "B");
    UxString n = "A";
    // setName does not look for duplicates, so it can bring about a state that the constructor
    // would have avoided.
    b->setName(n);
    ui.QueueMessageBoxAnswer(IDYES, "Objektname A ist bereits vergeben\nSoll das Objekt umbenannt werden?");
    EXPECT_EQ(b->CheckData(0), 1);
    EXPECT_EQ(b->getName(), "A_KOPIE");
    EXPECT_EQ(a->getName(), "A");
    ASSERT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox)[0].style, MB_YESNO | MB_ICONQUESTION);

    auto* c = new CTestMulde(&model, "C");
    c->setName(n);
    // Answering no turns the question into an error, and both objects keep the name A.
    ui.QueueMessageBoxAnswer(IDNO);
    try {
        c->CheckData(0);
        FAIL() << "no error raised";
    } catch (CFehler& f) {
        EXPECT_EQ(f.getText(), "Objektname A ist bereits vergeben");
    }
    EXPECT_EQ(a->getName(), "A");
    EXPECT_EQ(c->getName(), "A");

    // This time a itself is checked and collides with c. A_KOPIE is already used by b, so the copy
    // name gets a number.
    ui.QueueMessageBoxAnswer(IDYES);
    EXPECT_EQ(a->CheckData(0), 1);
    EXPECT_EQ(a->getName(), "A_KOPIE1");
    // A unique name passes without a question.
    EXPECT_EQ(b->CheckData(0), 1);
    EXPECT_EQ(ui.CallsOf(platform::UiCall::Kind::MessageBox).size(), 3u);

    UxString leer;
    // An empty name is refused outright, so no answer is queued for it.
    c->setName(leer);
    EXPECT_THROW(c->CheckData(0), CFehler);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(ObjectsObjekt, KleinerAlsIgnoresCase)
{
    CTestMulde a(nullptr, "abc");
    CTestMulde b(nullptr, "ABD");
    CTestMulde c(nullptr, "abc");
    EXPECT_EQ(a.KleinerAls(&b, 0), 1);
    EXPECT_EQ(b.KleinerAls(&a, 0), 0);
    // Equal names also answer 1, so this is no strict ordering and must not be handed to
    // std::sort.
    EXPECT_EQ(a.KleinerAls(&c, 0), 1);
    CObjekt o;
    EXPECT_EQ(o.KleinerAls(&a, 1), 0);  // "objekt" after "mulde"
    EXPECT_EQ(a.KleinerAls(&o, 1), 1);
}

TEST_F(ObjectsObjekt, TableTexts)
{
    CTestMulde a(nullptr, "M");
    EXPECT_EQ(a.GetTabellenText(0, 0), "M");
    EXPECT_EQ(a.GetTabellenText(1, 1), "MULDE");
    EXPECT_EQ(a.GetTabellenText(0, 5), "Unbekannt");
    EXPECT_EQ(a.GetTabellenText(2, 0), "");
    EXPECT_EQ(a.SetTabellenText("N", 0, 0), 1);
    EXPECT_EQ(a.getName(), "N");
    // Writing the type is accepted with 1 but has no effect, while the next field is refused with
    // 0.
    EXPECT_EQ(a.SetTabellenText("X", 0, 1), 1);
    EXPECT_EQ(a.getTypName(), "MULDE");
    EXPECT_EQ(a.SetTabellenText("X", 0, 2), 0);
}

TEST_F(ObjectsObjekt, CopyTakesNameAndCommentNotModel)
{
    CTestMulde quelle(nullptr, "Q");
    quelle.setKommentar("Zeile");
    auto* ziel = new CTestMulde(&model);
    // The target keeps its own model, although the source has none.
    ziel->Kopiere(&quelle);
    EXPECT_EQ(ziel->getName(), "Q");
    EXPECT_EQ(ziel->getKommentar(), "Zeile");
    EXPECT_EQ(ziel->GetTarveloObjekt(), &model);
    // A plain object is not of the swale's class: nothing is copied.
    CObjekt basis(nullptr, "B");
    // The name is still "Q" afterwards, so a source of the wrong class is ignored without an
    // error.
    ziel->Kopiere(&basis);
    EXPECT_EQ(ziel->getName(), "Q");
}

TEST_F(ObjectsObjekt, EveryObjectAnswersItsClassBitmaps)
{
    // Asked through the base, each class answers its own bitmaps, the same at every call.
    CObjekt basis;
    // None of these objects has a model, so the bitmaps must be available without one.
    CKoorObjekt ort;
    CAllgemein allgemein;
    CProjektdaten projekt;
    CKalvecontrol kontrolle;
    CObjekt* objekte[] = {&basis, &ort, &allgemein, &projekt, &kontrolle};
    std::vector<CDib*> einzel;
    for (CObjekt* o : objekte) {
        ASSERT_NE(o->GetBitmapEinzel(), nullptr);
        ASSERT_NE(o->GetBitmapGruppe(), nullptr);
        // The same pointer comes back each time, so callers share one bitmap and must not delete
        // it.
        EXPECT_EQ(o->GetBitmapEinzel(), o->GetBitmapEinzel());
        einzel.push_back(o->GetBitmapEinzel());
    }
    // Compares each pair once, ten pairs for the five classes.
    for (size_t i = 0; i < einzel.size(); ++i)
        for (size_t j = i + 1; j < einzel.size(); ++j)
            EXPECT_NE(einzel[i], einzel[j]) << i << " " << j;
    // The project record has no group bitmap of its own, the control record loads none.
    EXPECT_EQ(projekt.GetBitmapGruppe(), CTextElement().GetBitmapGruppe());
    // The pointer is not null although nothing is loaded, so users have to ask IsEmpty before
    // drawing.
    EXPECT_TRUE(kontrolle.GetBitmapEinzel()->IsEmpty());
}

TEST_F(ObjectsObjekt, DestructorLeavesTheModel)
{
    auto* a = new CTestMulde(&model, "A");
    EXPECT_EQ(model.Objektliste->GetCount(), 1);
    delete a;
    EXPECT_EQ(model.Objektliste->GetCount(), 0);
    // "_BDI_" objects are not entered.
    CObjekt bdi(&model, UxString("x_BDI_y"));
    // The marker counts anywhere in the name, here in the middle of "x_BDI_y".
    EXPECT_EQ(model.Objektliste->GetCount(), 0);
}

TEST_F(ObjectsObjekt, DatabaseFieldsOfTheBase)
{
    CDBFeldListe liste(2855, 33);
    CObjekt::ErzeugeDBFelder(&liste);
    ASSERT_EQ(liste.GetCount(), 3);
    CTestMulde a(nullptr, "A");
    a.setKommentar("k");
    // Writing and reading both start at 0 and return 3, the number of the last field handled. A
    // derived class can continue from there with its own fields.
    EXPECT_EQ(a.SchreibeDBFelder(&liste, 0), 3);
    CTestMulde b(nullptr, "B");
    EXPECT_EQ(b.LeseDBFelder(&liste, 0), 3);
    EXPECT_EQ(b.getName(), "A");
    EXPECT_EQ(b.getKommentar(), "k");
    EXPECT_EQ(b.getTypName(), "MULDE");
}

} // namespace
