#include "model/objects/DBFeldListe.h"
#include "model/objects/Objekt.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectsDBFeld, AccessByNameAndPosition)
{
    CDBFeldListe liste(2855, 33);
    EXPECT_EQ(liste.GetName(), "OBJEKT");
    EXPECT_EQ(liste.GetTyp(), 33);
    CObjekt::ErzeugeDBFelder(&liste);
    liste.AddFeld("Aktiv", DBFELD_BOOL, 1);
    liste.AddFeld("Tiefe", DBFELD_DOUBLE, 10, 3);

    liste.SetValue(UxString("Name"), UxString("A"), 2);
    UxString s = "vorher";
    liste.GetValue(UxString("Name"), s, 2);
    EXPECT_EQ(s, "A");
    // The wrong name at a position changes nothing and leaves the caller's value.
    liste.SetValue(UxString("Name"), UxString("B"), 3);
    s = "vorher";
    liste.GetValue(UxString("Name"), s, 3);
    EXPECT_EQ(s, "vorher");
    EXPECT_EQ(liste.GetFeld(3)->sWert, "");
    liste.GetValue(UxString("Name"), s, 0);
    liste.GetValue(UxString("Name"), s, 99);
    EXPECT_EQ(s, "vorher");

    liste.SetValue(UxString("Aktiv"), true, 4);
    int b = 7;
    liste.GetValueb(UxString("Aktiv"), b, 4);
    EXPECT_EQ(b, 1);
    liste.SetValue(UxString("Tiefe"), 0.75, 5);
    double d = 0.0;
    liste.GetValue(UxString("Tiefe"), d, 5);
    EXPECT_EQ(d, 0.75);
    // Setting one slot leaves the others of the field.
    liste.SetValue(UxString("Tiefe"), 3, 5);
    liste.GetValue(UxString("Tiefe"), d, 5);
    EXPECT_EQ(d, 0.75);
    // By text id: 2855 is "OBJEKT", no field has that name.
    liste.SetValue(2855u, UxString("x"), 1);
    EXPECT_EQ(liste.GetFeld(1)->sWert, "");
    // A literal text goes into the text slot.
    liste.SetValue(UxString("Typ"), "MULDE", 1);
    EXPECT_EQ(liste.GetFeld(1)->sWert, "MULDE");
    EXPECT_FALSE(liste.GetFeld(1)->bWert);
}

TEST(ObjectsDBFeld, LongTextsAreCutToTheWidth)
{
    CDBFeldListe liste;
    EXPECT_EQ(liste.GetName(), "Unbekannt");
    CObjekt::ErzeugeDBFelder(&liste);
    UxString lang(std::string(50, 'n'));
    liste.SetValue(UxString("Name"), lang, 2);
    EXPECT_EQ(liste.GetFeld(2)->sWert, UxString(std::string(40, 'n')));
}

TEST(ObjectsDBFeld, SubTableMarkers)
{
    CDBFeldListe liste(2855, 1);
    CObjekt::ErzeugeDBFelder(&liste);
    CObjekt::ErzeugeAusG(&liste);
    ASSERT_EQ(liste.GetCount(), 18);
    CDBFeldInfo* marke = liste.GetFeld(4);
    EXPECT_TRUE(marke->isUntertabelle());
    EXPECT_EQ(marke->GetUntertabelle(), "AUSGABE");
    EXPECT_EQ(marke->iTyp, DBFELD_INT);
    EXPECT_FALSE(liste.GetFeld(5)->isUntertabelle());
    EXPECT_EQ(liste.GetFeld(5)->sName, "Name");
    EXPECT_EQ(liste.GetFeld(12)->iNachkomma, 3);
    EXPECT_EQ(liste.GetFeld(18)->sName, "NAMESCHA");
}

TEST(ObjectsDBFeld, OutputSettingsDoNotLeakIntoTheNextRecord)
{
    CDBFeldListe liste(2855, 1);
    CObjekt::ErzeugeAusG(&liste);
    EXPECT_EQ(CObjekt::SchreibeAusG(&liste, 0, "A", "a.uvf", "01.01.2020", "00:00", "31.12.2020", "23:55", 0.5, 1, 5,
                                    1, 1, "S1", 2, 3),
              15);
    int marke = 0;
    liste.GetValue(UxString("Untertabelle_AUSGABE"), marke, 1);
    CString text;
    text.LoadString(static_cast<UINT>(marke));
    EXPECT_EQ(text, "AUSGABE");

    UxString name, datei = "x", sd, sz, ed, ez, schacht = "y";
    double schwelle = -1.0;
    int aus = 0, sumInt = 0, bSumInt = 0, wel = 0, typ = 0, unit = 0;
    EXPECT_EQ(CObjekt::LeseAusG(&liste, 0, name, datei, sd, sz, ed, ez, schwelle, aus, sumInt, bSumInt, wel, schacht,
                                typ, unit),
              15);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(datei, "a.uvf");
    EXPECT_EQ(ez, "23:55");
    EXPECT_EQ(schwelle, 0.5);
    EXPECT_EQ(aus, 1);
    EXPECT_EQ(sumInt, 5);
    EXPECT_EQ(bSumInt, 1);
    EXPECT_EQ(wel, 1);
    EXPECT_EQ(schacht, "S1");
    EXPECT_EQ(typ, 2);
    EXPECT_EQ(unit, 3);

    // The second object has its output off: its record carries nothing of the first.
    CObjekt::SchreibeAusG(&liste, 0, "B", "", "", "", "", "", 0.0, 0, 0, 0, 0, "", 0, 0);
    EXPECT_EQ(liste.GetFeld(2)->sWert, "B");
    EXPECT_EQ(liste.GetFeld(4)->sWert, "");
    EXPECT_EQ(liste.GetFeld(9)->fWert, 0.0);
    EXPECT_EQ(liste.GetFeld(10)->iWert, 0);
    EXPECT_EQ(liste.GetFeld(15)->sWert, "");
    // Reading it gives name and switch only.
    datei = "bleibt";
    EXPECT_EQ(CObjekt::LeseAusG(&liste, 0, name, datei, sd, sz, ed, ez, schwelle, aus, sumInt, bSumInt, wel, schacht,
                                typ, unit),
              15);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(aus, 0);
    EXPECT_EQ(datei, "bleibt");

    // The whole list can be emptied before an object is written.
    liste.SetValue(UxString("Name"), UxString("C"), 2);
    liste.ResetWerte();
    EXPECT_EQ(liste.GetFeld(2)->sWert, "");
}

} // namespace
