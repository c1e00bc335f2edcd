/*
 * Exercises the object list: order, lookup by name, membership, merging, sorting, table selection,
 * archiving and deletion. The list holds pointers, and remove leaves the object alive while
 * LoescheListe deletes it, so many tests put stack objects without a model into a local list.
 * Objects built with a model enter its Objektliste through their constructor. Lookup and
 * membership must agree with the list's order after every change of the list or of a name. Archive
 * tests write a list to memory, damage the bytes where needed, and load them into a second model.
 */
#include "TestMulde.h"
#include "tests/common/TempDir.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// Collects the names in list order, so one comparison covers both content and sequence.
std::vector<CString> Namen(const CObjektListe& l)
{
    std::vector<CString> v;
    for (CObjekt* o : l)
        v.push_back(o->getName());
    return v;
}

class ObjectsListe : public ::testing::Test {
protected:
    platform::FakeUiServices ui;
    platform::ScopedUiServices scoped{ui};
    CTarveloObjekt model;
    // The constructor enters the object in the model's list, so callers may ignore the returned
    // pointer.
    CObjekt* Neu(const char* name) { return new CTestMulde(&model, name); }
};

TEST_F(ObjectsListe, FindIsExactAndCaseSensitive)
{
    CObjektListe leer;
    EXPECT_EQ(leer.find("A"), nullptr);
    CObjekt* a = Neu("Anna");
    Neu("Berta");
    EXPECT_EQ(model.Objektliste->find("Anna"), a);
    EXPECT_EQ(model.Objektliste->find("anna"), nullptr);
    // "Ann" is only the beginning of "Anna", and a prefix must not match.
    EXPECT_EQ(model.Objektliste->find("Ann"), nullptr);
}

TEST_F(ObjectsListe, FindFirstTokenCutsAtSeparators)
{
    // The name is compared up to the first separator: "A12_West" gives "A12", and blanks around
    // "A12" are skipped. "A123" stands first in the list but must not match, as its token is
    // longer.
    CObjektListe liste;
    CTestMulde west(nullptr, "A12_West"), blank(nullptr, "x"), lang(nullptr, "A123");
    UxString mitBlanks = "  A12  ";
    blank.setName(mitBlanks);
    liste.AddTail(&lang);
    liste.AddTail(&west);
    liste.AddTail(&blank);
    EXPECT_EQ(liste.findFirstToken("A12", " _"), &west);
    liste.remove(&west);
    EXPECT_EQ(liste.findFirstToken("A12", " _"), &blank);
    liste.remove(&blank);
    EXPECT_EQ(liste.findFirstToken("A12", " _"), nullptr);
}

TEST_F(ObjectsListe, RemoveAndRemoveTypKeepTheObjects)
{
    CObjektListe liste;
    CTestMulde m1(nullptr, "m1"), m2(nullptr, "m2");
    CObjekt o(nullptr, UxString("o"));
    liste.AddTail(&m1);
    liste.AddTail(&o);
    liste.AddTail(&m2);
    // The result is 0 whether the object was found or not, so it does not tell if anything was
    // removed.
    EXPECT_EQ(liste.remove(&o), 0);
    EXPECT_EQ(liste.remove(&o), 0);
    EXPECT_EQ(liste.GetCount(), 2);
    liste.AddTail(&o);
    // Returns how many entries were taken out: both swales belong to group 8400, the plain object
    // of type 8000 does not.
    EXPECT_EQ(liste.removeTyp(8400), 2);
    EXPECT_EQ(Namen(liste), std::vector<CString>{"o"});
    EXPECT_EQ(m1.getName(), "m1");  // not deleted
}

// Membership is kept beside the list: it must follow every way in and out, an object
// standing twice included.
TEST_F(ObjectsListe, MembershipFollowsEveryChangeOfTheList)
{
    CObjektListe liste, andere;
    CTestMulde a(nullptr, "a"), b(nullptr, "b"), c(nullptr, "c");
    liste.AddTail(&a);
    liste.AddHead(&b);
    // The list is now b, a, a. One remove takes out one entry, so membership has to count entries
    // and not just note presence.
    liste.AddTail(&a);
    EXPECT_TRUE(liste.Contains(&a));
    EXPECT_FALSE(liste.Contains(&c));
    EXPECT_FALSE(liste.Contains(nullptr));
    liste.remove(&a);
    EXPECT_TRUE(liste.Contains(&a)) << "one of the two entries is left";
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"b", "a"}));
    liste.remove(&a);
    EXPECT_FALSE(liste.Contains(&a));
    // Only b is left at this point, after both entries of a are gone.
    EXPECT_EQ(liste.RemoveHead(), &b);
    EXPECT_FALSE(liste.Contains(&b));
    liste.AddTail(&c);
    liste.AddTail(&b);
    EXPECT_EQ(liste.RemoveTail(), &b);
    EXPECT_FALSE(liste.Contains(&b));
    EXPECT_EQ(liste.removeTyp(8400), 1);
    EXPECT_FALSE(liste.Contains(&c));
    andere.AddTail(&a);
    andere.AddTail(&b);
    // Assignment from a pointer takes over the entries of the other list, and membership has to be
    // filled along with them.
    liste = &andere;
    EXPECT_TRUE(liste.Contains(&a) && liste.Contains(&b));
    liste.RemoveAll();
    EXPECT_FALSE(liste.Contains(&a) || liste.Contains(&b));
    liste += &andere;
    EXPECT_TRUE(liste.Contains(&b));
    // Removal finds each object where swapping and sorting put it.
    liste.AddTail(&c);
    // The list is a, b, c here, and exchanging positions 0 and 2 gives c, b, a. Removing a
    // afterwards must hit the last place, not the first one where it used to stand.
    liste.Swap(liste.setTo(0), liste.setTo(2));
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"c", "b", "a"}));
    liste.remove(&a);
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"c", "b"}));
    liste.AddTail(&a);
    // The order before sorting is c, b, a. The removals that follow must again use the new
    // positions.
    liste.Sort(0);
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"a", "b", "c"}));
    liste.remove(&b);
    liste.remove(&c);
    EXPECT_EQ(Namen(liste), std::vector<CString>{"a"});
    EXPECT_FALSE(liste.Contains(&b) || liste.Contains(&c));
}

// With the name table in use, find answers as the walk does: the first of equal names, an
// object renamed or added since, and no removed one.
TEST_F(ObjectsListe, NameTableAnswersAsTheWalk)
{
    CObjektListe liste;
    CTestMulde a(nullptr, "x"), b(nullptr, "x"), c(nullptr, "c"), d(nullptr, "d");
    liste.AddTail(&a);
    liste.AddTail(&b);
    liste.AddTail(&c);
    // Created as a local ahead of the first find, so it lives through all the lookups below.
    CObjektListe::NamenIndex index;
    EXPECT_EQ(liste.find("x"), &a);
    EXPECT_EQ(liste.find("c"), &c);
    EXPECT_EQ(liste.find("d"), nullptr);
    // b now stands twice: b, a, b, c. Taking the head away must leave its second entry findable,
    // which the check after the removal of a shows.
    liste.AddHead(&b);
    EXPECT_EQ(liste.find("x"), &b);
    liste.RemoveHead();
    liste.remove(&a);
    EXPECT_EQ(liste.find("x"), &b);
    UxString neu = "y";
    b.setName(neu);
    EXPECT_EQ(liste.find("y"), &b);
    EXPECT_EQ(liste.find("x"), nullptr);
    neu = "x";
    // The name "x" was given up by b just before, so it must now lead to c alone.
    c.setName(neu);
    EXPECT_EQ(liste.find("x"), &c);
    liste.AddTail(&d);
    UxString gleich = "d";
    // The list is b, c, d, and both c and d are called "d". The answer is c until the swap of
    // positions 1 and 2 puts d in front.
    c.setName(gleich);
    EXPECT_EQ(liste.find("d"), &c);
    liste.Swap(liste.setTo(1), liste.setTo(2));
    EXPECT_EQ(liste.find("d"), &d) << "first in the list after the swap";
}

// An object whose name is set by the class itself, as readers and constructors do.
class CSelbstBenannt : public CTestMulde {
public:
    using CTestMulde::CTestMulde;
    // Assigns the member directly and not through setName, so the lists must learn of the change
    // without that call.
    void Nenne(const char* name) { sName = name; }
    // Changes the name in place, with no assignment of a new one.
    void Trimme() { sName.Trim(); }
};

// However an object comes by its name (an assignment in its class, a CSV record, a database
// record, an archive, trimming), the lists it stands in find it by that name and no longer
// by the old one, in each list and in the list's order.
TEST_F(ObjectsListe, NameTableFollowsEveryWayOfNaming)
{
    auto* a = new CSelbstBenannt(&model, "a");
    auto* b = new CSelbstBenannt(&model, "b");
    CObjektListe andere;
    // The other list holds the same two objects in reverse order, so that equal names must give a
    // different answer in each list.
    andere.AddTail(b);
    andere.AddTail(a);
    // The old names are found once before anything changes, so a later null means the name was
    // given up and not that it was never known.
    ASSERT_EQ(model.Objektliste->find("a"), a);
    ASSERT_EQ(andere.find("a"), a);

    // The blanks are part of the name: it is found only with them until Trimme removes them.
    a->Nenne("  c ");
    EXPECT_EQ(model.Objektliste->find("a"), nullptr);
    EXPECT_EQ(andere.find("  c "), a);
    a->Trimme();
    EXPECT_EQ(model.Objektliste->find("c"), a);
    EXPECT_EQ(andere.find("  c "), nullptr);
    b->Nenne("c");
    EXPECT_EQ(model.Objektliste->find("c"), a) << "a stands first in the model";
    EXPECT_EQ(andere.find("c"), b) << "b stands first in the other list";

    testhilfe::TempDir ordner;
    const std::string datei = ordner.file("satz.csv");
    {
        std::ofstream f(datei, std::ios::binary);
        f << "d;Kommentar\r\n";
    }
    // The record has no keyword in front, so LeseObjekt can start at once with the name.
    UxCSVInput in(datei.c_str(), 0, 0, 0, ';', 0);
    a->LeseObjekt(in, 0.0);
    // With a renamed to "d", the name "c" falls to b, which until now was hidden behind a in the
    // model.
    EXPECT_EQ(model.Objektliste->find("d"), a);
    EXPECT_EQ(model.Objektliste->find("c"), b);

    CDBFeldListe felder(2855, 1);
    CObjekt::ErzeugeDBFelder(&felder);
    felder.SetValue(UxString("Name"), UxString("e"), 2);
    b->LeseDBFelder(&felder, 0);
    EXPECT_EQ(andere.find("e"), b);
    EXPECT_EQ(andere.find("c"), nullptr);

    CMemFile speicher;
    {
        CArchive ar(&speicher, CArchive::store);
        // This object has no model and serves only to produce bytes with the name "f", which a
        // then reads into itself.
        CTestMulde f(nullptr, "f");
        f.Serialize(ar);
        ar.Close();
    }
    CMemFile gelesen(speicher.Detach());
    CArchive ar(&gelesen, CArchive::load);
    a->Serialize(ar);
    EXPECT_EQ(andere.find("f"), a);
    EXPECT_EQ(andere.find("d"), nullptr);
    EXPECT_EQ(model.Objektliste->find("f"), a);
}

TEST_F(ObjectsListe, MergeAppendsOnlyNewObjects)
{
    CObjektListe a, b;
    CTestMulde x(nullptr, "x"), y(nullptr, "y"), z(nullptr, "z"), w(nullptr, "w");
    a.AddTail(&x);
    a.AddTail(&y);
    b.AddTail(&z);
    b.AddTail(&y);
    b.AddTail(&x);
    b.AddTail(&w);
    // The other list is z, y, x, w. Its known objects x and y are passed over, while z and w are
    // appended in the order they have there.
    a += &b;
    EXPECT_EQ(Namen(a), (std::vector<CString>{"x", "y", "z", "w"}));
    CObjektListe c;
    c.AddTail(&w);
    // c held w before. The result x, y, z, w shows that assignment replaces the content; appending
    // would have left w in front.
    c = &a;
    EXPECT_EQ(Namen(c), Namen(a));
}

TEST_F(ObjectsListe, SortReversesEqualKeys)
{
    CObjektListe liste;
    CTestMulde b(nullptr, "b"), A(nullptr, "A"), a(nullptr, "a");
    liste.AddTail(&b);
    liste.AddTail(&A);
    liste.AddTail(&a);
    // "A" and "a" are equal keys, and of two equal keys the later one is placed first. Sorting an
    // already sorted list therefore turns them round again, so repeated sorting does not settle.
    liste.Sort(0);
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"a", "A", "b"}));
    liste.Sort(0);
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"A", "a", "b"}));

    CObjekt o(nullptr, UxString("c"));
    CObjektListe typen;
    typen.AddTail(&o);
    typen.AddTail(&b);
    typen.Sort(1);  // "MULDE" before "OBJEKT"
    EXPECT_EQ(Namen(typen), (std::vector<CString>{"b", "c"}));
}

TEST_F(ObjectsListe, SetToAndPositions)
{
    CObjektListe liste;
    CTestMulde x(nullptr, "x"), y(nullptr, "y");
    // An empty list has no position 0, so the start equals the end and must not be dereferenced.
    EXPECT_EQ(liste.setTo(0), liste.begin());
    liste.AddTail(&x);
    liste.AddTail(&y);
    EXPECT_EQ(*liste.setTo(1), &y);
    // Negative positions are held at the first entry, while a position past the last gives end().
    EXPECT_EQ(*liste.setTo(-3), &x);
    EXPECT_EQ(liste.setTo(2), liste.end());
    liste.Swap(liste.setTo(0), liste.setTo(1));
    EXPECT_EQ(Namen(liste), (std::vector<CString>{"y", "x"}));
}

TEST_F(ObjectsListe, ActiveTableByName)
{
    CTarveloObjekt::InitTabellen();
    // A new model is built after InitTabellen, because the fixture's model was constructed before
    // that call.
    CTarveloObjekt m;
    EXPECT_EQ(m.Objektliste->GetAnzahlTabellen(), 2);
    EXPECT_EQ(m.Objektliste->GetTypName(), "Objekte");
    EXPECT_EQ(m.Objektliste->SetAktiveTabelle(UxString("Zusammenfassung")), 1);
    EXPECT_EQ(m.Objektliste->GetTabellenInfo()->GetName(), "Zusammenfassung");
    // An unknown name answers -1 and leaves the earlier choice, table 1, active.
    EXPECT_EQ(m.Objektliste->SetAktiveTabelle(UxString("Gibt es nicht")), -1);
    EXPECT_EQ(m.Objektliste->GetAktiveTabelle(), 1);
    // A list that belongs to no model has no table description, so callers must be ready for null.
    CObjektListe ohne;
    EXPECT_EQ(ohne.GetTabellenInfo(), nullptr);
}

// Stores the list in memory and hands out the bytes. The archive is closed before they are
// detached, so the result is complete.
std::vector<BYTE> Speichere(CObjektListe& liste)
{
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        liste.Serialize(ar);
        ar.Close();
    }
    return datei.Detach();
}

TEST_F(ObjectsListe, ArchiveRoundTrip)
{
    auto* a = new CTestMulde(&model, "A");
    a->fTiefe = 0.3;
    a->setKommentar("zwei\r\nZeilen");
    new CObjekt(&model, UxString("B"));
    platform::CFakeWnd fenster;
    model.SetNotifyWnd(&fenster);
    std::vector<BYTE> bytes = Speichere(*model.Objektliste);
    // One message is sent per stored object. The second carries 50, as one of the two objects is
    // then done.
    EXPECT_EQ(fenster.MessagesOf(WM_USER + 100).size(), 2u);
    EXPECT_EQ(fenster.MessagesOf(WM_USER + 100)[1].wParam, 6014u);
    EXPECT_EQ(fenster.MessagesOf(WM_USER + 100)[1].lParam, 50);

    CTarveloObjekt ziel;
    CMemFile datei(bytes);
    CArchive ar(&datei, CArchive::load);
    ziel.Objektliste->Serialize(ar);
    ASSERT_EQ(ziel.Objektliste->GetCount(), 2);
    // The cast succeeds only if the archive restored the real class and not just a plain object.
    auto* a2 = dynamic_cast<CTestMulde*>(ziel.Objektliste->find("A"));
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->fTiefe, 0.3);
    // The archive keeps the carriage return, unlike the CSV file, which gives back bare line
    // feeds.
    EXPECT_EQ(a2->getKommentar(), "zwei\r\nZeilen");
    // The loaded object belongs to the model whose list read it, not to the one it was written
    // from.
    EXPECT_EQ(a2->GetTarveloObjekt(), &ziel);
    EXPECT_EQ(a2->GetVersion(), ziel.fVersion);  // Init2 ran
    EXPECT_EQ(ziel.Objektliste->find("B")->isTypeOf(), 8000);
}

TEST_F(ObjectsListe, BrokenArchiveIsAReadError)
{
    new CTestMulde(&model, "A");
    new CTestMulde(&model, "B");
    std::vector<BYTE> bytes = Speichere(*model.Objektliste);

    // Cut in the second object: the first stays in the model.
    std::vector<BYTE> kurz(bytes.begin(), bytes.end() - 6);
    // The expected text below is split after \x84 because a hex escape takes in every hex digit
    // that follows, and the A would become part of it.
    CTarveloObjekt ziel;
    // The record keyword, and beside it what the user knows of the object: kind and name.
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen eines Objektes vom Typ: MULDE (Mulde \x84" "A\x93)");
    {
        CMemFile datei(kurz);
        CArchive ar(&datei, CArchive::load);
        try {
            ziel.Objektliste->Serialize(ar);
            FAIL() << "no error raised";
        } catch (CFehler& f) {
            // The box names the object, while the exception carries only type 5 and a general text
            // for the whole file.
            EXPECT_EQ(f.getTyp(), 5u);
            EXPECT_EQ(f.getText(), "Lesefehler in der Kalresa-System-Datei");
        }
    }
    EXPECT_EQ(ziel.Objektliste->GetCount(), 1);

    // A count far beyond the file, and a class name no model class has.
    std::vector<BYTE> riesig = bytes;
    // The count stands at the start, low byte first, so FE FF reads as 65534 objects.
    riesig[0] = 0xFE;
    riesig[1] = 0xFF;
    std::vector<BYTE> fremd = bytes;
    // The class name is searched for in the bytes and its second letter changed. The length stays
    // the same, so nothing else in the archive moves.
    for (size_t i = 0; i + 10 <= fremd.size(); ++i)
        if (std::string(fremd.begin() + i, fremd.begin() + i + 10) == "CTestMulde")
            fremd[i + 1] = 'X';
    for (auto* daten : {&riesig, &fremd}) {
        // Each damaged archive gets a fresh model, so the count of 0 shows that nothing of it was
        // entered.
        CTarveloObjekt m;
        ui.QueueMessageBoxAnswer(IDOK);
        CMemFile datei(*daten);
        CArchive ar(&datei, CArchive::load);
        EXPECT_THROW(m.Objektliste->Serialize(ar), CFehler);
        EXPECT_EQ(m.Objektliste->GetCount(), 0);
    }
    // Every queued answer was used, so each of the three failures did show its box.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(ObjectsListe, ArchiveRefusesAnObjectTwice)
{
    // Two entries that are the same object (a back-reference) would be deleted twice.
    CTestMulde a(nullptr, "A");
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        // Builds by hand what a list would write, a count followed by the objects.
        ar.WriteCount(2);
        ar << static_cast<CObject*>(&a);
        ar << static_cast<CObject*>(&a);
        ar.Close();
    }
    CTarveloObjekt m;
    ui.QueueMessageBoxAnswer(IDOK);
    CMemFile lesen(datei.Detach());
    CArchive ar(&lesen, CArchive::load);
    EXPECT_THROW(m.Objektliste->Serialize(ar), CFehler);
    // The first entry was valid and stays in the model; only the repeated one is refused.
    EXPECT_EQ(m.Objektliste->GetCount(), 1);
}

TEST_F(ObjectsListe, LoescheListeDeletesEveryObject)
{
    Neu("A");
    Neu("B");
    new CObjekt(&model, UxString("C"));
    // Deletes just the objects of the given type. LoescheListe then takes the plain object that
    // was left.
    model.Objektliste->LoescheListe2(8440);
    EXPECT_EQ(Namen(*model.Objektliste), std::vector<CString>{"C"});
    model.Objektliste->LoescheListe();
    EXPECT_TRUE(model.Objektliste->IsEmpty());
}

} // namespace
