/*
 * Tests the bill of quantities: its records with numbers, names, units and long texts, their
 * reading and writing as bill CSV, system file, archive and GAEB, and the take-off record that
 * computes quantities for them. Records enter the model's list when they are constructed and are
 * kept there in item-number order. The take-off links standard items by number, sums up trenches
 * and swales, and writes a computed and a chosen quantity into each linked item. The host number
 * decides whether it builds a standard tree or only fills positions the user has made. The fixture
 * restores the globals it saves and frees the records.
 */
#include "ResultsTestSupport.h"

#include "base/UxCSV.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "platform/File.h"
#include "platform/Number.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using resultstest::ResultsTest;

namespace {

// Owns the records that tests make through Neu and restores the host number, the file extension
// and the decimal character. Records made by the code under test belong to nobody here and are
// deleted in TearDown.
class ResultsMassen : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        host = iCallingProgramm_g;
        erweiterung = iErweiterungDatei_g;
        dezimal = platform::DecimalChar();
        // The expected texts below, such as "   3,50", use the decimal comma, so it is set here
        // whatever the machine uses.
        platform::SetDecimalChar(',');
    }
    // The loop walks a copy of the list because a deleted record takes itself out of the list.
    // Records found in eigene are skipped, since besitz frees them when the fixture is destroyed;
    // deleting them here as well would free them twice.
    void TearDown() override
    {
        // Records made by the code under test leave the model before it goes.
        for (CObjekt* o : std::vector<CObjekt*>(model.MassenTextListe->begin(), model.MassenTextListe->end()))
            if (!eigene.count(o)) delete o;
        iCallingProgramm_g = host;
        iErweiterungDatei_g = erweiterung;
        platform::SetDecimalChar(dezimal);
        ResultsTest::TearDown();
    }
    template <class T, class... A>
    T* Neu(A&&... a)
    {
        // Passes the model as first constructor argument, which enters the record in the model's
        // list. The fixture keeps ownership, so a test must not delete what it gets from here.
        // This is a different function from Neu of the take-off record, which builds the standard
        // tree.
        auto* t = new T(&model, std::forward<A>(a)...);
        besitz.emplace_back(t);
        eigene.insert(t);
        return t;
    }
    std::vector<CMassenTextTitel*> Liste() const
    {
        std::vector<CMassenTextTitel*> v;
        for (CObjekt* o : *model.MassenTextListe) v.push_back(dynamic_cast<CMassenTextTitel*>(o));
        return v;
    }
    CMassenTextTitel* Finde(int titel, int pos) const
    {
        for (CMassenTextTitel* r : Liste())
            if (r->iTitel == titel && r->iPos == pos) return r;
        return nullptr;
    }

    int host = 6;
    int erweiterung = 0;
    char dezimal = '.';
    std::vector<std::unique_ptr<CObjekt>> besitz;
    // The same pointers as in besitz, kept for lookup, so that TearDown can tell the test's own
    // records from others.
    std::set<CObjekt*> eigene;
};

// ---------------------------------------------------------------- records

TEST_F(ResultsMassen, ItemNumbersAndNextPositions)
{
    // The arguments are kind, title number, position and short text. A negative position marks a
    // title and gives "07." alone, while position 0 is still an item and gives "01.0000".
    auto* titel = Neu<CMassenTextTitel>(1, 7, -1, UxString("Sonstiges"));
    EXPECT_EQ(titel->strOrdnungszahl, "07.");
    auto* null = Neu<CMassenTextAllg>(2, 1, 0, UxString("Erdaushub"));
    EXPECT_EQ(null->strOrdnungszahl, "01.0000");
    null->SetPos(-3);
    EXPECT_EQ(null->strOrdnungszahl, "01.");

    struct Fall {
        std::vector<int> positionen; // items of title 4
        int kopieVon;
        int erwartet;
    };
    // The copy goes behind the last item of its title, not behind its source: copying item 2 of
    // four gives position 5.
    const Fall faelle[] = {{{1, 2, 3, 4, 5}, 5, 6}, {{1}, 1, 2}, {{1, 2, 3, 4}, 2, 5}};
    // Each case takes the next title number, because the items of earlier cases stay in the list
    // and would shift the next free position.
    int titelNr = 4;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(titelNr);
        CMassenTextAllg* quelle = nullptr;
        for (int p : f.positionen) {
            auto* r = Neu<CMassenTextAllg>(3, titelNr, p, UxString("Pos"));
            if (p == f.kopieVon) quelle = r;
        }
        quelle->strLangtext = "Text";
        auto* kopie = Neu<CMassenTextAllg>(quelle);
        EXPECT_EQ(kopie->iPos, f.erwartet);
        EXPECT_EQ(kopie->iTitel, titelNr);
        EXPECT_EQ(kopie->strLangtext, "Text");
        // Copying keeps the name, so two records may share one until something renames them.
        EXPECT_EQ(kopie->getName(), quelle->getName());
        ++titelNr;
    }
    // The list is kept in item-number order.
    std::vector<CMassenTextTitel*> l = Liste();
    // Comparing as text gives the numeric order because the parts are padded with zeros, as in
    // "04.0005" before "05.0001".
    for (size_t i = 1; i < l.size(); ++i) EXPECT_LE(l[i - 1]->strOrdnungszahl.Compare(l[i]->strOrdnungszahl), 0);
}

TEST_F(ResultsMassen, RenamingSequences)
{
    auto* rohre = Neu<CMassenTextTitel>(1, 2, -1, UxString("Rohre"));
    Neu<CMassenTextTitel>(1, 3, -1, UxString("Rohre_1"));
    // "Rohre_1" is taken, so the sequence goes on to 2.
    EXPECT_EQ(rohre->NameNeu(), "Rohre_2");
    EXPECT_EQ(rohre->getName(), "Rohre_2");

    auto* a = Neu<CMassenTextAllg>(2, 1, 1, UxString("Erdaushub"));
    auto* b = Neu<CMassenTextAllg>(3, 1, 2, UxString("Kies"));
    UxString name = "Erdaushub";
    b->Umbenennen(name);
    // An item whose wanted name is taken does not get a number behind that name; it falls back to
    // the fixed stem "Massenermittlung" with the first free number.
    EXPECT_EQ(b->getName(), "Massenermittlung_1");
    name = "Erdaushub";
    Neu<CMassenTextAllg>(4, 1, 3, UxString("Massenermittlung_2"));
    auto* c = Neu<CMassenTextAllg>(5, 1, 4, UxString("Sand"));
    c->Umbenennen(name);
    // Number 1 belongs to b and number 2 to the record just made, which leaves 3.
    EXPECT_EQ(c->getName(), "Massenermittlung_3");

    // Its own name is no clash.
    name = " Erdaushub ";
    // The blanks around the name are cut off before it is compared and stored.
    a->Umbenennen(name);
    EXPECT_EQ(a->getName(), "Erdaushub");

    // Beyond the hundredth candidate the name error is thrown.
    for (int i = 4; i <= 100; ++i) {
        UxString n;
        n.Format("Massenermittlung_%d", i);
        // Numbers 1 to 3 are in use from above, so filling 4 to 100 exhausts the candidates. These
        // are titles under another number, which shows that names are compared across the whole
        // list and not within one title.
        Neu<CMassenTextTitel>(1, 50, -1, n);
    }
    name = "Erdaushub";
    EXPECT_THROW(c->Umbenennen(name), CFehler);
}

TEST_F(ResultsMassen, FittingNames)
{
    struct Fall {
        const char* auswahl;
        const char* name;
    };
    // The name is the short text, then "; " and the first attribute. An empty attribute leaves out
    // the separator too. The short constructor sets a single blank as attribute, which is not
    // empty, hence the two blanks at the end of the last name.
    const Fall faelle[] = {{"DN 355/45\xb0", "Bogen; DN 355/45\xb0"}, {"", "Bogen"}, {nullptr, "Bogen;  "}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CMassenTextFormteil* teil;
        if (f.auswahl)
            teil = Neu<CMassenTextFormteil>(20, 5, 1, UxString("Bogen"), 1881u, UxString(f.auswahl), UxString(),
                                            UxString(), UxString());
        else
            teil = Neu<CMassenTextFormteil>(20, 5, 1, UxString("Bogen"));
        EXPECT_EQ(teil->getName(), f.name);
        EXPECT_EQ(teil->strKurztext, "Bogen");
        // Taken out of both lists so that the next case finds no record of the same name. The
        // fixture still owns it and frees it later.
        model.MassenTextListe->remove(teil);
        model.Objektliste->remove(teil);
    }
    // A working copy outside the list renames the record that already bears its new name.
    auto* da = Neu<CMassenTextFormteil>(20, 5, 1, UxString("Bogen"), 1881u, UxString("DN 200"), UxString(),
                                        UxString(), UxString());
    CMassenTextFormteil kopie;
    // Only the model pointer is set, so the copy can look up names there without being in the list
    // itself.
    kopie.SetTarveloObjekt(&model);
    kopie.strKurztext = "Bogen";
    kopie.strAuswahl1 = "DN 200";
    kopie.SetNameNeu(1);
    EXPECT_EQ(kopie.getName(), "Bogen; DN 200");
    EXPECT_EQ(da->getName(), "Bogen; DN 200_1");
    // Detached from the model again before the local object is destroyed.
    kopie.SetTarveloObjekt(nullptr);
}

TEST_F(ResultsMassen, UnitsValuesThrottleAndDisplay)
{
    auto* item = Neu<CMassenTextAllg>(2, 1, 1, UxString("Erdaushub"));
    EXPECT_EQ(item->strEinheit, "[?]");
    EXPECT_EQ(item->strLangtext, "") << "no long text until one is given";
    // The unit also picks the number format: the first four ids print without decimals, the last
    // two with two decimals.
    const std::pair<unsigned, const char*> ids[] = {{1876, "%5.0lf"}, {1881, "%5.0lf"}, {2070, "%5.0lf"},
                                                     {2071, "%5.0lf"}, {1756, "%7.2lf"}, {1754, "%7.2lf"}};
    for (auto [id, format] : ids) {
        item->SetUnit(id);
        EXPECT_EQ(item->strFormat, format) << id;
    }
    // A unit given as text selects the format in the same way as an id.
    item->SetUnit(UxString("[Stck.]"));
    EXPECT_EQ(item->strFormat, "%5.0lf");
    item->SetUnit(UxString("[m\xb3]"));
    EXPECT_EQ(item->strFormat, "%7.2lf");
    EXPECT_EQ(item->strEinheit, "[m\xb3]");

    // The arguments are the computed quantity, the chosen one and whether to take the chosen one
    // over. A computed value of 0 or below counts as not computed: it is stored as 0 and its cell
    // stays blank.
    item->SetValue(0.0, 12.0, 1);
    EXPECT_EQ(item->bBerechnet, 0);
    EXPECT_EQ(item->fBerechnet, 0.0);
    EXPECT_EQ(item->fGewaehlt, 12.0);
    EXPECT_EQ(item->GetTabellenText(0, 3), " ");
    item->SetValue(3.5, 4.0, 0);
    EXPECT_EQ(item->bBerechnet, 1);
    EXPECT_EQ(item->fBerechnet, 3.5);
    // The last argument was 0, so the 4.0 is ignored and the earlier 12.0 stays.
    EXPECT_EQ(item->fGewaehlt, 12.0);
    EXPECT_EQ(item->GetTabellenText(0, 3), "   3,50");
    item->SetValue(-1.0, 0.0, 0);
    EXPECT_EQ(item->bBerechnet, 0);
    EXPECT_EQ(item->fBerechnet, 0.0);

    // A throttle shaft, kind 12, starts in the smallest throttle class with the matching size,
    // whereas the inspection shaft of kind 11 further down is flagged as having no throttle.
    auto* drossel = Neu<CMassenTextSchacht>(12, 3, 6, UxString("Drosselschacht"), 1881u);
    EXPECT_EQ(drossel->bOhneDrossel, 0);
    EXPECT_EQ(drossel->strAuswahl2, "< 2.5 l/s");
    EXPECT_EQ(drossel->strAuswahl3, "DN 100");
    EXPECT_EQ(drossel->strAuswahl1, "1,00-2,00 m");
    EXPECT_EQ(drossel->strEinheit, "[Stck.]");
    // The order of these cases matters: an unknown class leaves the size as it was, so "irgendwas"
    // keeps the DN 150 of the case before it.
    const std::pair<const char*, const char*> klassen[] = {
        {"5.5-26 l/s", "DN 200"}, {"2.5-5.5 l/s", "DN 150"}, {"irgendwas", "DN 150"}, {"< 2.5 l/s", "DN 100"}};
    for (auto [klasse, groesse] : klassen) {
        drossel->strAuswahl2 = klasse;
        drossel->SetDrosselTyp();
        EXPECT_EQ(drossel->strAuswahl3, groesse) << klasse;
    }
    auto* objekt = Neu<CMassenTextSchacht>(11, 3, 2, UxString("Objektschacht DN 400"), 1881u);
    EXPECT_EQ(objekt->bOhneDrossel, 1);
    objekt->fGewaehlt = 3.0;
    EXPECT_EQ(objekt->GetTabellenText(0, 4), "    3");

    // The long-text cell shows line breaks as ",_" and stops at 255 characters.
    item->strLangtext = "Zeile\r\n" + UxString(std::string(300, 'x').c_str());
    UxString zelle = item->GetTabellenText(0, 5);
    // The break takes two characters, so "Zeile,_" fills seven and 248 of the 300 x fit behind it.
    EXPECT_EQ(zelle.GetLength(), 255);
    EXPECT_EQ(zelle.Left(8), "Zeile,_x");
    CMassenTextTitel* titel = Neu<CMassenTextTitel>(1, 1, -1, UxString("Erdarbeiten"));
    EXPECT_EQ(titel->GetTabellenText(0, 2), "");
    // A column number the record does not know gives a fixed text instead of failing.
    EXPECT_EQ(titel->GetTabellenText(0, 9), "Unbekannt");
}

// ---------------------------------------------------------------- long texts

TEST_F(ResultsMassen, PlaceholdersPerKind)
{
    struct Fall {
        int typ;
        const char* erwartet;
    };
    // Bars between the placeholders show which of them came out empty. The percent sign at the end
    // belongs to no placeholder and has to survive.
    const char* vorlage = "%1|%2|%3|%4|%5|%A|100%";
    // Which attribute a placeholder takes depends on the kind: for kind 20 both %1 and %2 give the
    // first attribute, for kind 32 %1 gives the second. Placeholders a kind does not use become
    // empty, and kind 13 leaves the template untouched.
    const Fall faelle[] = {
        {14, "a1|a2|a3|a1|||100%"}, {33, "a1|a2|a3|a1|||100%"}, {16, "a1|||a1|||100%"},
        {20, "a1|a1|||||100%"},     {36, "a1|a1|||||100%"},     {32, "a2|a1|a1||||100%"},
        {35, "a1|a2|a3||||100%"},   {13, "%1|%2|%3|%4|%5|%A|100%"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        auto* teil = Neu<CMassenTextFormteil>(f.typ, 5, 1, UxString("Teil"), 1881u, UxString(" a1 "),
                                              UxString("a2"), UxString("a3"), UxString("a4"));
        teil->strLangtextVorlage = vorlage;
        teil->SetLangText();
        EXPECT_EQ(teil->strLangtext, f.erwartet);
        // Filling the text also trims the stored attribute, from " a1 " to "a1". Kind 13 fills
        // nothing and is left out of this check.
        if (f.typ != 13) {
            EXPECT_EQ(teil->strAuswahl1, "a1");
        }
    }
    // The default blank attribute becomes empty.
    auto* leer = Neu<CMassenTextFormteil>(20, 5, 2, UxString("Kappe"));
    // The brackets make a leftover blank visible.
    leer->strLangtextVorlage = "[%1]";
    leer->SetLangText();
    EXPECT_EQ(leer->strLangtext, "[]");
    EXPECT_EQ(leer->strAuswahl1, "");
}

TEST_F(ResultsMassen, ShaftCountsAndThe400Rule)
{
    struct Fall {
        int typ;
        const char* name;
        const char* erwartet;
    };
    // %1 takes the depth class of the shaft, and the placeholders behind it take the connection
    // counts in order.
    const char* vorlage = "%1 %2 %3 %4 %5 %6 %7 %8 %9 %A";
    // For DN 400 the third count, here 5, is dropped and the later ones move up one placeholder.
    // Kind 11 stops after the sixth count, kind 12 uses all nine. Placeholders left over become
    // empty, but a count of 0 is printed as 0.
    const Fall faelle[] = {
        {11, "Objektschacht DN 400", "1,00-2,00 m 2 0 1 3 4    "},
        {11, "Objektschacht DN 500", "1,00-2,00 m 2 0 5 1 3 4   "},
        {12, "Drosselschacht DN 400", "1,00-2,00 m 2 0 1 3 4 7 8 9 "},
        {12, "Drosselschacht DN 500", "1,00-2,00 m 2 0 5 1 3 4 7 8 9"},
        {13, "Objektschacht DN 500", "%1 %2 %3 %4 %5 %6 %7 %8 %9 %A"},
    };
    // All values differ, so a count that lands in the wrong placeholder changes the text.
    const int zahlen[] = {2, 0, 5, 1, 3, 4, 7, 8, 9};
    int pos = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* s = Neu<CMassenTextSchacht>(f.typ, 3, pos++, UxString(f.name), 1881u);
        for (int i = 0; i < 9; ++i) s->iAnschluss[i] = zahlen[i];
        s->strLangtextVorlage = vorlage;
        s->SetLangText();
        EXPECT_EQ(s->strLangtext, f.erwartet);
    }
}

// ---------------------------------------------------------------- GAEB

class ResultsMassenGaeb : public ResultsMassen {
protected:
    void SetUp() override
    {
        ResultsMassen::SetUp();
        // Created after the base set-up, because the record needs the model. The fixture owns it,
        // and massen is a plain pointer to it.
        massen = Neu<CMassenErmittlung>(UxString("Massenermittlung"));
    }
    CMassenErmittlung* massen = nullptr;
};

TEST_F(ResultsMassenGaeb, NewBillFromBothFormsGivesTheSameItems)
{
    std::vector<std::vector<std::string>> ergebnis;
    for (const char* datei : {"lv_zwei_titel.d81", "lv_zwei_titel.x81"}) {
        SCOPED_TRACE(datei);
        // With 1 as second argument the reader makes new records from the file; with 0, used
        // further down, it only fills templates of records that exist.
        EXPECT_EQ(massen->LeseGaebLangTexte(UxFilename(KALVENA_FIXTURES "/results/" + std::string(datei)), 1), 1);
        std::vector<std::string> zeilen;
        for (CMassenTextTitel* r : Liste()) {
            // Each record is flattened into one line of text, so that the bills from both file
            // forms can be compared as a whole.
            std::string z = std::string(r->strOrdnungszahl.c_str()) + "|" + r->getName().c_str() + "|" +
                            std::to_string(r->iTyp);
            if (auto* a = dynamic_cast<CMassenTextAllg*>(r))
                z += std::string("|") + a->strEinheit.c_str() + "|" + std::to_string(a->fGewaehlt) + "|" +
                     a->strLangtext.c_str() + "|" + a->strFormat.c_str();
            zeilen.push_back(z);
        }
        ergebnis.push_back(zeilen);
        // The list is emptied so that the second file starts from nothing and is not taken for a
        // repeat of the first. The reader made these records, not the fixture, so they are deleted
        // here.
        for (CObjekt* o : std::vector<CObjekt*>(model.MassenTextListe->begin(), model.MassenTextListe->end()))
            delete o;
    }
    // Numbers come from the file and may have gaps, as title 3 follows title 1. Items from a file
    // get kind 0, and their unit "St" keeps the format with two decimals, unlike "[Stck.]".
    const std::vector<std::string> erwartet = {
        "01.|Erdarbeiten|1",
        "01.0001|Erdaushub|0|m\xb3|26.500000|Boden loesen und seitlich\r\nlagern\r\n|%7.2lf",
        "03.|Formteile|1",
        "03.0012|Bogen|0|St|4.000000|Bogen %1 aus PP,\r\nWinkel %2%3, Einbau %1\r\n|%7.2lf",
    };
    EXPECT_EQ(ergebnis[0], erwartet);
    EXPECT_EQ(ergebnis[1], erwartet);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
}

TEST_F(ResultsMassenGaeb, ReadingTheBillTwiceKeepsOneCopyAndWarns)
{
    const UxFilename datei(KALVENA_FIXTURES "/results/lv_zwei_titel.d81");
    ASSERT_EQ(massen->LeseGaebLangTexte(datei, 1), 1);
    ASSERT_EQ(model.MassenTextListe->GetCount(), 4);
    // The queued answer names the text the message must contain. No pending answer at the end
    // means that the message did appear.
    ui.QueueMessageBoxAnswer(IDOK, "03.0012");
    EXPECT_EQ(massen->LeseGaebLangTexte(datei, 1), 1);
    EXPECT_EQ(model.MassenTextListe->GetCount(), 4);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(ResultsMassenGaeb, TemplatesFillMatchingItemsOnly)
{
    // Kind 20 puts its attribute into %1 and %2 and leaves %3 empty, so "Winkel %2%3" becomes the
    // angle text with nothing behind it.
    auto* bogen = Neu<CMassenTextFormteil>(20, 5, 1, UxString("Bogen"), 1881u, UxString("DN 355/45\xb0"),
                                           UxString(), UxString(), UxString());
    // It has the same short text as the file's item but kind 0, and such an item keeps its own
    // template.
    auto* gaeb = Neu<CMassenTextAllg>(0, 9, 1, UxString("Bogen"));
    gaeb->strLangtextVorlage = "bleibt";
    // An item whose short text equals a title's text keeps its template.
    auto* erd = Neu<CMassenTextAllg>(2, 1, 5, UxString("Formteile"));
    erd->strLangtextVorlage = "eigene";
    erd->SetLangText();
    EXPECT_EQ(massen->LeseGaebLangTexte(UxFilename(KALVENA_FIXTURES "/results/lv_zwei_titel.d81"), 0), 1);
    EXPECT_EQ(bogen->strLangtext,
              "Bogen DN 355/45\xb0 aus PP,\r\nWinkel DN 355/45\xb0, Einbau DN 355/45\xb0\r\n");
    EXPECT_EQ(gaeb->strLangtextVorlage, "bleibt");
    EXPECT_EQ(erd->strLangtext, "eigene");
    // Filling templates adds no records: the three made above are still all there is.
    EXPECT_EQ(model.MassenTextListe->GetCount(), 3);
}

TEST_F(ResultsMassenGaeb, MaskSplitAndBrokenFiles)
{
    EXPECT_EQ(massen->LeseGaebLangTexte(UxFilename(KALVENA_FIXTURES "/results/lv_zwei_titel.d81"), 1), 1);
    // The item number in the file is split into title 3 and position 12.
    CMassenTextTitel* pos = Finde(3, 12);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->strOrdnungszahl, "03.0012");
    EXPECT_NE(Finde(1, 1), nullptr);

    // Missing, broken or cut: the file and the reader's reason, and nothing of it is taken.
    std::ifstream ganz(KALVENA_FIXTURES "/results/lv_zwei_titel.d81", std::ios::binary);
    const std::string lv((std::istreambuf_iterator<char>(ganz)), std::istreambuf_iterator<char>());
    const std::string kaputt = Datei("kaputt.d81"), geschnitten = Datei("geschnitten.d81");
    std::ofstream(kaputt, std::ios::binary) << "00 kein GAEB\r\n";
    // Cuts the file in front of its last line starting with 99 but keeps the line break before it,
    // so that only the end record is gone.
    std::ofstream(geschnitten, std::ios::binary) << lv.substr(0, lv.rfind("\n99") + 1);
    const struct {
        std::string datei;
        const char* grund;
    } faelle[] = {{Datei("fehlt.d81"), "No such file"},
                  {kaputt, "endet nach Zeile 1 ohne den Endesatz 99"},
                  {geschnitten, "ohne den Endesatz 99"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        ui.QueueMessageBoxAnswer(IDOK, "Die GAEB-Datei " + f.datei + " kann nicht gelesen werden:");
        EXPECT_EQ(massen->LeseGaebLangTexte(UxFilename(f.datei.c_str()), 1), 0);
        EXPECT_NE(ui.Calls().back().text.str().find(f.grund), std::string::npos) << ui.Calls().back().text.str();
        // The four records come from the good file read first. A failed reading adds none and
        // removes none.
        EXPECT_EQ(model.MassenTextListe->GetCount(), 4);
    }
}

// ---------------------------------------------------------------- files

TEST_F(ResultsMassen, BillCsvRoundTrip)
{
    auto* titel = Neu<CMassenTextTitel>(1, 2, -1, UxString("Rohre"));
    auto* item = Neu<CMassenTextAllg>(9, 2, 7, UxString("Versickerrohr DN 200"), 1881u);
    // Holds everything that could break a line of the file: the separator, a line break, and a
    // comma followed by an underscore or a backslash, which looks like the escape for a break.
    item->strLangtext = "Erste Zeile; mit Semikolon\r\nzweite,_Zeile,\\Ende";
    item->SetValue(0.0, 5.0, 1);
    auto* bogen = Neu<CMassenTextFormteil>(20, 5, 1, UxString("Bogen"), 1881u, UxString("DN 355/45\xb0"),
                                           UxString(), UxString(), UxString());
    bogen->SetValue(2.0, 2.0, 1);
    const std::string pfad = Datei("lv.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', ',');
        // Liste gives item-number order, so the file holds the title, then the item 02.0007, then
        // the fitting. The indices into gelesen below rely on that.
        for (CMassenTextTitel* r : Liste()) r->SchreibeLV(out);
    }
    const std::string text = Lies(pfad);
    EXPECT_NE(text.find("CMassenTextTitel;2;Rohre;\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CMassenTextAllg;2,7;Versickerrohr DN 200;"), std::string::npos);
    // The item's kind stands behind the original fields.
    EXPECT_NE(text.find(";[Stck.];    0;    5;0;9;\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CMassenTextFormteil;5,1;\"Bogen; DN 355/45\xb0\";"), std::string::npos) << text;

    UxCSVInput in(pfad.c_str(), 0, 0, 0, ';', ',');
    std::vector<std::unique_ptr<CMassenTextTitel>> gelesen;
    CTarveloObjekt ziel;
    while (true) {
        // The end shows only after trying to move on to the next line, so eof is tested between
        // nextline and the first read.
        in.nextline();
        if (in.eof()) break;
        UxString klasse;
        in >> klasse;
        // The first field is the class name, and the object to read into is created from it.
        // LeseLV then starts at the second field.
        const CRuntimeClass* rc = GetRuntimeInformation(klasse.c_str());
        ASSERT_NE(rc, nullptr) << klasse.c_str();
        auto* r = dynamic_cast<CMassenTextTitel*>(rc->CreateObject());
        ASSERT_NE(r, nullptr);
        gelesen.emplace_back(r);
        r->LeseLV(in, false);
        r->Init2();
    }
    ASSERT_EQ(gelesen.size(), 3u);
    EXPECT_EQ(gelesen[0]->getName(), "Rohre");
    EXPECT_EQ(gelesen[0]->strOrdnungszahl, "02.");
    auto* i2 = dynamic_cast<CMassenTextAllg*>(gelesen[1].get());
    ASSERT_NE(i2, nullptr);
    EXPECT_EQ(i2->strOrdnungszahl, "02.0007");
    EXPECT_EQ(i2->strLangtext, item->strLangtext);
    EXPECT_EQ(i2->strEinheit, "[Stck.]");
    EXPECT_EQ(i2->fGewaehlt, 5.0);
    // The number format is not part of the line: the item had "%5.0lf" when written and comes back
    // with the default.
    EXPECT_EQ(i2->strFormat, "%7.2lf");
    auto* b2 = dynamic_cast<CMassenTextFormteil*>(gelesen[2].get());
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->getName(), "Bogen; DN 355/45\xb0");
    // The short text is recovered from the name, as the part in front of "; ".
    EXPECT_EQ(b2->strKurztext, "Bogen");
    EXPECT_EQ(b2->bBerechnet, 1);
    EXPECT_EQ(b2->fBerechnet, 2.0);
    (void)titel;
}

TEST_F(ResultsMassen, BillCsvKeepsKindsAttributesAndShaftData)
{
    auto* mulde = Neu<CMassenTextFormteil>(33, 6, 2, UxString("Muldenueberlauf"), 1881u, UxString("DN 200"),
                                           UxString("0.5-1.0 m"), UxString("begehbar"), UxString("frei"));
    auto* schacht = Neu<CMassenTextSchacht>(12, 3, 6, UxString("Drosselschacht"), 1881u);
    schacht->strAuswahl2 = "5.5-26 l/s";
    // Sets the size attribute from the class chosen above, "DN 200", which the reader has to bring
    // back.
    schacht->SetDrosselTyp();
    // Different values in each slot, so that swapped connections would be noticed.
    for (int k = 0; k < CMassenTextSchacht::kAnschluesse; ++k) schacht->iAnschluss[k] = 10 + k;
    schacht->iAnschlussTransportrohr = 2;
    const std::string pfad = Datei("lv2.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', ',');
        mulde->SchreibeLV(out);
        schacht->SchreibeLV(out);
        // A shaft line of the original layout: it ends after the flag.
        out << "CMassenTextSchacht" << "3,7" << "Alt" << "T" << "[Stck.]" << "    0" << "    1" << 0;
        out.nextline();
    }
    UxCSVInput in(pfad.c_str(), 0, 0, 0, ';', ',');
    // Reads one line into the given record: the class name is taken off first, because LeseLV
    // expects to stand behind it, and Init2 completes the record afterwards.
    auto lies = [&in](CMassenTextTitel* r) {
        in.nextline();
        UxString klasse;
        in >> klasse;
        r->LeseLV(in, false);
        r->Init2();
    };
    CMassenTextFormteil m2;
    lies(&m2);
    EXPECT_EQ(m2.GetTyp(), 33);
    EXPECT_EQ(m2.strAuswahl1, "DN 200");
    EXPECT_EQ(m2.strAuswahl2, "0.5-1.0 m");
    EXPECT_EQ(m2.strAuswahl3, "begehbar");
    EXPECT_EQ(m2.strAuswahl4, "frei");
    CMassenTextSchacht s2;
    lies(&s2);
    EXPECT_EQ(s2.GetTyp(), 12);
    EXPECT_EQ(s2.bOhneDrossel, 0);
    EXPECT_EQ(s2.strAuswahl2, "5.5-26 l/s");
    EXPECT_EQ(s2.strAuswahl3, "DN 200");
    for (int k = 0; k < CMassenTextSchacht::kAnschluesse; ++k) EXPECT_EQ(s2.iAnschluss[k], 10 + k);
    EXPECT_EQ(s2.iAnschlussTransportrohr, 2);
    CMassenTextSchacht alt;
    lies(&alt);
    EXPECT_EQ(alt.getName(), "Alt");
    EXPECT_EQ(alt.strOrdnungszahl, "03.0007");
    EXPECT_EQ(alt.fGewaehlt, 1.0);
    // The short line carries no kind and no counts, so both stay 0 while number, name and quantity
    // are read.
    EXPECT_EQ(alt.GetTyp(), 0);
    EXPECT_EQ(alt.iAnschluss[0], 0);
}

// The bill CSV's header names every column that its lines carry, each over its own value.
TEST_F(ResultsMassen, BillCsvHeaderNamesEveryColumnTheLinesCarry)
{
    Neu<CMassenTextTitel>(1, 2, -1, UxString("Rohre"));
    // The semicolon in the name forces quotes, which the small parser below has to respect.
    auto* item = Neu<CMassenTextAllg>(43, 2, 7, UxString("Aushub; Boden"), 1756u);
    item->strLangtext = "A\r\nB";
    item->SetValue(3.5, 4.0, 1);
    auto* bogen = Neu<CMassenTextFormteil>(20, 5, 1, UxString("Bogen"), 1881u, UxString("DN 355/45\xb0"),
                                           UxString("b"), UxString("c"), UxString("d"));
    auto* schacht = Neu<CMassenTextSchacht>(12, 3, 6, UxString("Drosselschacht"), 1881u);
    schacht->strAuswahl2 = "5.5-26 l/s";
    for (int k = 0; k < CMassenTextSchacht::kAnschluesse; ++k) schacht->iAnschluss[k] = 10 + k;
    schacht->iAnschlussTransportrohr = 2;
    const std::string pfad = Datei("spalten.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 0, 0, 1, ';', ',');
        for (CMassenTextTitel* r : Liste()) r->SchreibeLV(out);
    }

    std::vector<std::string> kopf;
    for (const UxString& s : CMassenTextTitel::LVSpalten()) kopf.emplace_back(s.c_str());
    // The class first, then the six columns the header has always named.
    ASSERT_GE(kopf.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(kopf.begin(), kopf.begin() + 7),
              (std::vector<std::string>{"Typ", "Position", "Kurztitel", "Langtext", "Einheit", "Berechnet",
                                        "Gew\xe4hlt"}));
    // Turns a column name into its index, so that the checks below follow the header and not fixed
    // positions.
    auto spalte = [&kopf](const char* name) {
        const auto it = std::find(kopf.begin(), kopf.end(), name);
        EXPECT_NE(it, kopf.end()) << name;
        return static_cast<std::size_t>(it - kopf.begin());
    };
    // The fields of each line (every line ends with the separator; quotes keep a ';').
    std::map<std::string, std::vector<std::string>> zeilen;
    // Reading by lines works because line breaks inside long texts are escaped. There is one
    // record of each class, so the class name can serve as key.
    std::istringstream text(Lies(pfad));
    for (std::string zeile; std::getline(text, zeile);) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        ASSERT_FALSE(zeile.empty());
        ASSERT_EQ(zeile.back(), ';') << zeile;
        // Each line ends with a separator. Without removing it, splitting would yield one empty
        // field too many.
        zeile.pop_back();
        std::vector<std::string> felder(1);
        bool inQuote = false;
        for (char c : zeile) {
            if (c == '"') inQuote = !inQuote;
            else if (c == ';' && !inQuote) felder.emplace_back();
            else felder.back() += c;
        }
        EXPECT_LE(felder.size(), kopf.size()) << zeile;
        zeilen[felder[0]] = felder;
    }
    ASSERT_EQ(zeilen.size(), 4u);
    // A title carries class, position and name only; an item carries the seven columns checked
    // above plus the computed flag and the kind. The shaft has the longest line and fills the
    // header completely.
    EXPECT_EQ(zeilen["CMassenTextTitel"].size(), 3u);
    EXPECT_EQ(zeilen["CMassenTextAllg"].size(), 9u);
    EXPECT_EQ(zeilen["CMassenTextSchacht"].size(), kopf.size());

    const auto& a = zeilen["CMassenTextAllg"];
    EXPECT_EQ(a[spalte("Position")], "2,7");
    EXPECT_EQ(a[spalte("Kurztitel")], "Aushub; Boden");
    EXPECT_EQ(a[spalte("Langtext")], "A,_B");
    EXPECT_EQ(a[spalte("Einheit")], "[m\xb3]");
    // Quantities with the decimal comma the writer was given.
    auto zahl = [](std::string t) {
        // The decimal comma is turned into a point because stod reads the number with a point
        // here.
        std::replace(t.begin(), t.end(), ',', '.');
        return std::stod(t);
    };
    EXPECT_EQ(zahl(a[spalte("Berechnet")]), 3.5);
    EXPECT_EQ(zahl(a[spalte("Gew\xe4hlt")]), 4.0);
    EXPECT_EQ(a[spalte("Berechnet ja/nein")], "1");
    EXPECT_EQ(a[spalte("Positionsart")], "43");
    const auto& f = zeilen["CMassenTextFormteil"];
    EXPECT_EQ(f[spalte("Positionsart")], "20");
    EXPECT_EQ(f[spalte("Auswahl 1")], "DN 355/45\xb0");
    EXPECT_EQ(f[spalte("Auswahl 4")], "d");
    const auto& s = zeilen["CMassenTextSchacht"];
    EXPECT_EQ(s[spalte("Auswahl 2")], "5.5-26 l/s");
    EXPECT_EQ(s[spalte("ohne Drossel")], std::to_string(schacht->bOhneDrossel));
    EXPECT_EQ(s[spalte("Anschluss 1")], "10");
    EXPECT_EQ(s[spalte("Anschluss 9")], "18");
    EXPECT_EQ(s[spalte("Anschluss Transportrohr")], "2");
    (void)bogen;
}

TEST_F(ResultsMassen, LongTextEscapeKeepsOldFilesReadable)
{
    EXPECT_EQ(LangtextNachCSV("a\r\nb"), "a,_b");
    EXPECT_EQ(LangtextAusCSV("a,_b"), "a\r\nb");
    // These texts already contain the escape or parts of it. Writing has to mark them so that
    // reading does not turn them into line breaks or lose a backslash.
    const char* texte[] = {"a,_b", "a,\\b", ",\\_", ",", "x,\r\n,_,\\\\", "C:\\pfad,\\x"};
    for (const char* t : texte) EXPECT_EQ(LangtextAusCSV(LangtextNachCSV(t)), t) << t;
    // What the original program wrote: ",_" is a line break, other backslashes stay.
    EXPECT_EQ(LangtextAusCSV("Pfad C:\\x,\\y"), "Pfad C:\\x,\\y");
}

TEST_F(ResultsMassen, SystemFileRoundTripAndReadError)
{
    auto* titel = Neu<CMassenTextTitel>(1, 3, -1, UxString("Schaechte"));
    auto* item = Neu<CMassenTextAllg>(2, 1, 1, UxString("Erdaushub"), 1756u);
    item->strLangtext = "L1\r\nL2";
    item->SetValue(26.25, 27.0, 1);
    auto* schacht = Neu<CMassenTextSchacht>(12, 3, 6, UxString("Drosselschacht"), 1881u);
    for (int k = 0; k < CMassenTextSchacht::kAnschluesse; ++k) schacht->iAnschluss[k] = k + 1;
    schacht->iAnschlussTransportrohr = 4;
    const std::string pfad = Datei("system.csv");
    {
        UxCSVOutput out(pfad.c_str(), 0, 1, 0, 1, ';', ',');
        for (CMassenTextTitel* r : {titel, static_cast<CMassenTextTitel*>(item), static_cast<CMassenTextTitel*>(schacht)}) {
            // The header is requested for each record, so the file alternates header and record
            // line. The reading loop calls nextline twice per record for that reason.
            r->SetAusgabeKopf(1);
            r->SchreibeObjekt(out, 0);
        }
    }
    const std::string text = Lies(pfad);
    EXPECT_EQ(text.substr(0, 15), "\"REM_MASSENTEXT");
    // Behind name and empty description stand kind, title and position, then text, unit, flag and
    // the two quantities. A whole number keeps its decimal comma, as in "27,".
    EXPECT_NE(text.find("\"MASSENALLG\";\"Erdaushub\";\"\";2;1;1;\"L1,_L2\";\"[m\xb3]\";1;26,25;27,;\r\n"),
              std::string::npos)
        << text;

    // A second model receives what is read, so its list count shows that the reading constructors
    // enter the records by themselves.
    CTarveloObjekt ziel;
    UxCSVInput in(pfad.c_str(), 0, 1, 0, ';', ',');
    std::vector<std::unique_ptr<CObjekt>> gelesen;
    for (int i = 0; i < 3; ++i) {
        in.nextline();
        in.nextline();
        UxString schluessel;
        in >> schluessel;
        if (i == 0) gelesen.emplace_back(new CMassenTextTitel(&ziel, in, 0, 3.761));
        if (i == 1) gelesen.emplace_back(new CMassenTextAllg(&ziel, in, 0, 3.761));
        if (i == 2) gelesen.emplace_back(new CMassenTextSchacht(&ziel, in, 0, 3.761));
    }
    EXPECT_EQ(ziel.MassenTextListe->GetCount(), 3);
    auto* i2 = dynamic_cast<CMassenTextAllg*>(gelesen[1].get());
    EXPECT_EQ(i2->strOrdnungszahl, "01.0001");
    EXPECT_EQ(i2->strLangtext, "L1\r\nL2");
    EXPECT_EQ(i2->fBerechnet, 26.25);
    EXPECT_EQ(i2->bBerechnet, 1);
    auto* s2 = dynamic_cast<CMassenTextSchacht*>(gelesen[2].get());
    EXPECT_EQ(s2->strKurztext, "Drosselschacht");
    EXPECT_EQ(s2->strAuswahl3, "DN 100");
    // Throttle flag and counts come back from behind the original fields.
    EXPECT_EQ(s2->bOhneDrossel, 0);
    for (int k = 0; k < CMassenTextSchacht::kAnschluesse; ++k) EXPECT_EQ(s2->iAnschluss[k], k + 1);
    EXPECT_EQ(s2->iAnschlussTransportrohr, 4);
    EXPECT_EQ(dynamic_cast<CMassenTextTitel*>(gelesen[0].get())->strOrdnungszahl, "03.");

    // A line that ends after the unit: the error names the line, the unit stays.
    const std::string kurz = Datei("kurz.csv");
    std::ofstream(kurz, std::ios::binary) << "MASSENALLG;\"X\";\"\";2;1;4;\"T\";\"[m]\";\r\n";
    UxCSVInput k(kurz.c_str(), 0, 1, 0, ';', ',');
    k.nextline();
    UxString schluessel;
    k >> schluessel;
    // The reader reports the short line in a message naming the line, and what was read before the
    // end is kept.
    ui.QueueMessageBoxAnswer(IDOK, "Zeile 1");
    CMassenTextAllg fehler(&ziel, k, 0, 3.761);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_EQ(fehler.strEinheit, "[m]");
    EXPECT_EQ(fehler.strOrdnungszahl, "01.0004");

    // A shaft line of the original layout ends after the attributes: no error, the throttle
    // flag follows the kind, the counts stay 0.
    const std::string alt = Datei("alt.csv");
    std::ofstream(alt, std::ios::binary)
        << "MASSENSCHACHT;\"D\";\"\";12;3;7;\"T\";\"[Stck.]\";0;0;1;\"1,00-2,00 m\";\"< 2.5 l/s\";\"DN 100\";\" \";\r\n";
    UxCSVInput a(alt.c_str(), 0, 1, 0, ';', ',');
    a.nextline();
    a >> schluessel;
    const size_t meldungen = ui.Calls().size();
    CMassenTextSchacht altSchacht(&ziel, a, 0, 3.761);
    EXPECT_EQ(ui.Calls().size(), meldungen) << "no read error for the original layout";
    EXPECT_EQ(altSchacht.strAuswahl3, "DN 100");
    // The line holds no throttle flag; the value follows from kind 12.
    EXPECT_EQ(altSchacht.bOhneDrossel, 0);
    EXPECT_EQ(altSchacht.iAnschluss[6], 0);
    gelesen.clear();
}

TEST_F(ResultsMassen, ArchiveRoundTripAndTheVersionGate)
{
    auto* schacht = Neu<CMassenTextSchacht>(12, 3, 6, UxString("Drosselschacht"), 1881u);
    schacht->strLangtext = "Text";
    schacht->SetValue(3.0, 4.0, 1);
    // Slot i holds i + 1, so the second count is 2 and the ninth is 9 when they survive.
    for (int i = 0; i < 9; ++i) schacht->iAnschluss[i] = i + 1;
    schacht->iAnschlussTransportrohr = 11;
    struct Fall {
        double version;
        int revision;
        int zweiter;
        bool siebenBisNeun;
    };
    // Version and extension together select the layout. Without the extension the ninth count
    // comes back as 0, and at version 3.5 the second does as well. The count for the transport
    // pipe is kept in all three cases.
    for (Fall f : {Fall{3.761, ERWEITERUNG_AKTUELL, 2, true}, Fall{3.761, 0, 2, false}, Fall{3.5, 0, 0, false}}) {
        SCOPED_TRACE(f.version);
        fVersionsNummerDatei_g = f.version;
        iErweiterungDatei_g = f.revision;
        CMemFile datei;
        {
            CArchive ar(&datei, CArchive::store);
            schacht->Serialize(ar);
        }
        CMemFile lesen(datei.Detach());
        CArchive ar(&lesen, CArchive::load);
        CMassenTextSchacht g;
        g.Serialize(ar);
        // The reader has to consume exactly what was written for this version and extension, no
        // byte more or less.
        EXPECT_EQ(lesen.GetPosition(), lesen.GetLength());
        EXPECT_EQ(g.getName(), "Drosselschacht; 1,00-2,00 m");
        EXPECT_EQ(g.iTyp, 12);
        EXPECT_EQ(g.strOrdnungszahl, "03.0006");
        EXPECT_EQ(g.strEinheit, "[Stck.]");
        EXPECT_EQ(g.strFormat, "%5.0lf");
        EXPECT_EQ(g.fBerechnet, 3.0);
        EXPECT_EQ(g.fGewaehlt, 4.0);
        EXPECT_EQ(g.strAuswahl2, "< 2.5 l/s");
        EXPECT_EQ(g.iAnschluss[0], 1);
        EXPECT_EQ(g.iAnschluss[1], f.zweiter);
        EXPECT_EQ(g.iAnschluss[5], 6);
        EXPECT_EQ(g.iAnschluss[8], f.siebenBisNeun ? 9 : 0);
        EXPECT_EQ(g.iAnschlussTransportrohr, 11);
    }
}

// ---------------------------------------------------------------- take-off record

TEST_F(ResultsMassen, PlanningHostBuildsNoTreeAndLeavesPositionsOfTheUsersOwnAlone)
{
    // For host 6 the user builds the bill, so neither Neu nor Zuordnen may create records or
    // links.
    iCallingProgramm_g = 6;
    auto* massen = Neu<CMassenErmittlung>(UxString("Massenermittlung"));
    EXPECT_EQ(model.pMassenErmittlung, massen);
    auto* item = Neu<CMassenTextAllg>(43, 1, 1, UxString("Pflasterrinne"), 1754u);
    item->SetValue(0.0, 7.0, 1);
    massen->Neu();
    massen->Zuordnen();
    EXPECT_EQ(model.MassenTextListe->GetCount(), 1);
    for (int i = 0; i < CMassenErmittlung::kLinks; ++i) EXPECT_EQ(massen->GetLink(i), nullptr);
    // Even when told to replace chosen quantities, the computation leaves the 7.0 alone, because
    // the position bears no standard name.
    massen->Berechne(1);
    EXPECT_EQ(item->fGewaehlt, 7.0);
    EXPECT_EQ(item->bBerechnet, 0);
    EXPECT_EQ(ui.Calls().size(), 0u);
}

TEST_F(ResultsMassen, StandardTreeForHostThree)
{
    iCallingProgramm_g = 3;
    auto* massen = Neu<CMassenErmittlung>(UxString("Massenermittlung"));
    // These two exist before the tree is built. Neu links them instead of making its own, so they
    // are among the 49 records.
    auto* erd = Neu<CMassenTextAllg>(2, 1, 1, UxString("Erdaushub"), 1756u);
    auto* rohr200 = Neu<CMassenTextAllg>(9, 2, 1, UxString("Versickerrohr DN 200"), 1754u);
    massen->Neu();
    EXPECT_EQ(model.MassenTextListe->GetCount(), 49);
    EXPECT_EQ(massen->BerechneAnzahlTitel(), 7);
    EXPECT_EQ(massen->GetLink(1), erd);
    EXPECT_EQ(massen->GetLink(8), rohr200);
    // The new DN 355 item does not take the position of the existing DN 200 item.
    std::set<int> rohrPos;
    for (CMassenTextTitel* r : Liste())
        if (r->iTitel == 2 && r->iPos >= 0) {
            // insert reports false for a position that is already in the set, which exposes two
            // items sharing one number.
            EXPECT_TRUE(rohrPos.insert(r->iPos).second) << r->iPos;
        }
    EXPECT_EQ(rohrPos, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<CMassenTextTitel*> l = Liste();
    EXPECT_EQ(l.front()->strOrdnungszahl, "01.");
    EXPECT_EQ(l.back()->strOrdnungszahl, "07.0001");
    // A second run links, it does not duplicate.
    massen->Neu();
    EXPECT_EQ(model.MassenTextListe->GetCount(), 49);

    // An item the user deletes leaves no link behind.
    CMassenTextTitel* bogen = massen->GetLink(34);
    ASSERT_NE(bogen, nullptr);
    EXPECT_EQ(bogen->strKurztext, "Bogen");
    // This item was made by the take-off and not by the fixture, so the test may delete it.
    delete bogen;
    // The computation refreshes the links. It clears the one to the deleted item and does not
    // create the item anew.
    massen->Berechne(0);
    EXPECT_EQ(massen->GetLink(34), nullptr);
    EXPECT_EQ(massen->GetLink(1), erd);
}

// ---------------------------------------------------------------- quantities

struct Rigole : CObjekt, CMassenQuelle {
    // Hands the take-off a prepared element instead of deriving one from a real trench.
    void GetMassenDaten(SMassenElement& e) override { e = daten; }
    void BerechneVolumenEtc() override { ++berechnet; }
    SMassenElement daten;
    // Counts how often the take-off asks the trench to recompute its derived values.
    int berechnet = 0;
};

// One trench 10 m x 2 m x 0.5 m, ground 0, bottom -1.3, one strand DN 200, one shaft of 0.5 m.
SMassenElement Beispiel()
{
    SMassenElement e;
    e.L = 10;
    e.W = 2;
    e.D = 0.5;
    e.V = 10;
    e.hG = 0;
    // The bottom lies 1.3 m under ground: 0.5 m of trench below 0.8 m of cover. The excavation is
    // therefore 10 x 2 x 1.3 = 26.
    e.hS = -1.3;
    e.d = 0.23;
    e.n = 1;
    e.DN = 200;
    e.nS = 1;
    e.dS = 0.5;
    return e;
}

TEST(ResultsMassenRunden, SensibleRounding)
{
    // Values are rounded up: 7.2 to the next whole number, 123.4 to the next ten, and 45 stays. A
    // small positive quantity becomes 1, while zero and negative ones give 0.
    const std::pair<double, double> faelle[] = {{123.4, 130}, {7.2, 8}, {45.0, 45}, {0.05, 1}, {0, 0}, {-3, 0}};
    for (auto [x, y] : faelle) EXPECT_NEAR(fRoundSinnvoll(x), y, 1e-9) << x;
}

TEST_F(ResultsMassen, TrenchQuantitiesIntoTheStandardItems)
{
    iCallingProgramm_g = 3;
    auto* massen = Neu<CMassenErmittlung>(UxString("Massenermittlung"));
    massen->Neu();
    Rigole r;
    r.daten = Beispiel();
    model.RigoleListe->AddTail(&r);
    massen->Berechne(1);
    // Removed directly after the computation, because the list holds the address of a local object
    // that the list must not outlive.
    model.RigoleListe->remove(&r);
    EXPECT_EQ(r.berechnet, 1);
    auto wert = [&](int link) { return dynamic_cast<CMassenTextAllg*>(massen->GetLink(link)); };
    struct Erwartet {
        int link;
        double berechnet, gewaehlt;
    };
    // The gravel is the trench volume of 10 less the volume of the pipe, with 0.23 as its
    // diameter.
    const double kies = 10 - 3.14159265358979 * 0.23 * 0.23 * 10 / 4;
    // Item 4 is the refill above the trench, 10 x 2 x 0.8 = 16. The chosen quantity may be larger
    // than the computed one, as with 26 and 27. Items without a quantity are listed with 0 to show
    // that they stay empty and not marked as computed.
    const Erwartet erwartet[] = {{1, 26, 27},  {4, 16, 16},  {2, kies, 10}, {45, 57, 100}, {8, 10, 12},
                                 {20, 1, 1},   {27, 1, 1},   {29, 1, 1},    {38, 1, 1},    {48, 10, 12},
                                 {23, 0, 0},   {44, 0, 0},   {9, 0, 0}};
    for (const Erwartet& e : erwartet) {
        SCOPED_TRACE(e.link);
        ASSERT_NE(wert(e.link), nullptr);
        EXPECT_NEAR(wert(e.link)->fBerechnet, e.berechnet, 1e-9);
        EXPECT_NEAR(wert(e.link)->fGewaehlt, e.gewaehlt, 1e-9);
        EXPECT_EQ(wert(e.link)->bBerechnet, e.berechnet > 0 ? 1 : 0);
    }
}

TEST(ResultsMassenSummen, ShaftsStrandsAndSwales)
{
    SMassenSummen s;
    SMassenElement e = Beispiel();
    e.Q = 1.5;
    e.nS = 2;
    EXPECT_TRUE(CMassenErmittlung::Addiere(e, s));
    // Of the two shafts one becomes the throttle shaft and the other stays an inspection shaft.
    EXPECT_EQ(s.drossel500, 1);
    EXPECT_EQ(s.objekt500, 1);
    EXPECT_EQ(s.drosseln, 1);

    SMassenSummen g;
    e = Beispiel();
    e.dS = 0.6;
    e.DN = 150;
    CMassenErmittlung::Addiere(e, g);
    // 0.6 matches none of the shaft sizes, so no size counter is raised. The pipe of DN 150
    // likewise has no slot of its own, but its length still enters the total.
    EXPECT_EQ(g.objekt400 + g.objekt500 + g.objekt800 + g.objekt1000 + g.objekt1200 + g.objekt1500, 0);
    EXPECT_DOUBLE_EQ(g.rohrSonst, 10);
    EXPECT_DOUBLE_EQ(g.rohrGesamt, 10);
    for (double r : g.rohr) EXPECT_EQ(r, 0.0);

    SMassenSummen m;
    for (double flaeche : {20.0, 30.0}) {
        SMassenElement w;
        w.mulde = true;
        w.k = 2;
        w.V = 5;
        w.Lm = flaeche;
        w.Wm = 1;
        CMassenErmittlung::Addiere(w, m);
    }
    EXPECT_DOUBLE_EQ(m.muldenflaeche, 50);
    // The matting is the area plus a tenth, 50 x 1.1 = 55.
    EXPECT_DOUBLE_EQ(m.muldenmatte, 55);
    EXPECT_EQ(m.mulden, 2);
    EXPECT_EQ(m.kies, 0.0);

    SMassenSummen v;
    e = Beispiel();
    e.n = 4;
    // False tells the caller that the strands are too many for counting fittings. The same sums
    // are used for the next element, so the four bends below show that this one added none.
    EXPECT_FALSE(CMassenErmittlung::Addiere(e, v));
    e.n = 3;
    e.L = 120;
    EXPECT_TRUE(CMassenErmittlung::Addiere(e, v));
    EXPECT_EQ(v.boegen, 4);
    EXPECT_EQ(v.tStuecke, 4);
}

TEST_F(ResultsMassen, WhereTheUserBuildsTheBillThePositionsNamingAStandardItemGetItsQuantity)
{
    iCallingProgramm_g = 6;
    auto* massen = Neu<CMassenErmittlung>(UxString("Massenermittlung"));
    // What the user made (kind 43, as the tree makes it): positions named as standard items,
    // one without a unit yet, and one of their own.
    constexpr int MASSEN_TYP_EIGEN = 43;
    auto* erd = Neu<CMassenTextAllg>(MASSEN_TYP_EIGEN, 1, 1, UxString("Erdaushub"), 1756u);
    // Made without a unit, it must get the one belonging to its quantity when it is filled.
    auto* profil = Neu<CMassenTextAllg>(MASSEN_TYP_EIGEN, 1, 2, UxString("Muldenprofilierung; Gr\xfcnmulde"));
    auto* rinne = Neu<CMassenTextAllg>(MASSEN_TYP_EIGEN, 1, 3, UxString("Pflasterrinne"), 1754u);
    rinne->fGewaehlt = 12.5;
    massen->Neu();
    const int anzahl = model.MassenTextListe->GetCount();
    Rigole r;
    r.daten = Beispiel();
    // Four strands provoke the message queued below, which names the trench.
    r.daten.n = 4;
    r.daten.name = "R1";
    model.RigoleListe->AddTail(&r);
    // A swale of 10 m x 3 m, 0.3 m deep, on 0.2 m of topsoil.
    auto* mulde = Neu<CMulde>(UxString("Mulde 1"));
    mulde->fLaenge = 10;
    mulde->fBreite = 3;
    mulde->fTiefe = 0.3;
    ASSERT_NE(mulde->GetBodenSpeicher(), nullptr);
    mulde->GetBodenSpeicher()->fTiefe = 0.2;
    ui.QueueMessageBoxAnswer(IDOK, "Rigole R1 hat mehr als 3 Str\xe4nge");
    massen->Berechne(1);
    model.RigoleListe->remove(&r);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // The trench gives 26. The swale adds its area of 30 times 0.5, which is its depth of 0.3 plus
    // 0.2 of topsoil, so the sum is 41.
    EXPECT_NEAR(erd->fBerechnet, 26 + 0.5 * 30, 1e-9);
    EXPECT_EQ(erd->bBerechnet, 1);
    EXPECT_NEAR(profil->fBerechnet, 30, 1e-9);
    EXPECT_EQ(profil->bBerechnet, 1);
    EXPECT_NEAR(profil->fGewaehlt, 30, 1e-9);
    EXPECT_EQ(profil->strEinheit, UxString("[m\xb2]")) << "its quantity's unit";
    // The user's own position and the bill as it was: nothing made, nothing else filled.
    EXPECT_EQ(rinne->bBerechnet, 0);
    EXPECT_EQ(rinne->fGewaehlt, 12.5);
    EXPECT_EQ(model.MassenTextListe->GetCount(), anzahl);
    // Named so only later, a position is found on the next computation.
    auto* matte = Neu<CMassenTextAllg>(MASSEN_TYP_EIGEN, 1, 4, UxString("Muldenbegr\xfcnungsmatte"), 1755u);
    massen->Berechne(0);
    // The trench has left the list, and the matting comes from the swale alone: 30 plus a tenth.
    EXPECT_NEAR(matte->fBerechnet, 33, 1e-9);
}

// ---------------------------------------------------------------- a placed trench

class ResultsMassenRigole : public ResultsMassen {
protected:
    void SetUp() override
    {
        ResultsMassen::SetUp();
        // Set after the base set-up has saved the old host number, so that it is restored later.
        // Host 3 makes Neu build the standard tree whose link numbers the tests below use.
        iCallingProgramm_g = 3;
        massen = Neu<CMassenErmittlung>(UxString("Massenermittlung"));
        massen->Neu();
    }
    // 10 m x 2 m x 0.5 m under 0.8 m of cover at ground level 0, one strand DN 200 of
    // outer diameter 0.23 m, gravel, one shaft of 0.5 m, no throttle.
    std::unique_ptr<CRigole> Rigole(const char* name)
    {
        // The constructor enters the trench in the model's list, and it leaves again when the
        // returned pointer goes, so a test has to hold on to it while computing. Inside this
        // fixture the name Rigole means this function and not the struct above.
        auto r = std::make_unique<CRigole>(&model, UxString(name));
        r->fLaenge = 10;
        r->fBreite = 2;
        r->fTiefe = 0.5;
        r->fGOK = 0;
        r->fUeberdeckung = 0.8;
        r->fDNInnen = 0.2;
        // Inner diameter plus two walls is 0.2 + 2 x 0.015 = 0.23, the outer diameter used for the
        // gravel volume.
        r->fWandstaerke = 0.015;
        r->iDN = 200;
        r->iAnzahlStraenge = 1;
        r->iAnzahlSchaechte = 1;
        r->fSchachtDurchmesser = 0.5;
        r->bSchaechteZaehlen = 0;
        r->bGebietsDrosselAuto = 0;
        r->fMaxQDrossel = 0;
        r->SetFuellkoerper(0);
        return r;
    }
    CMassenTextAllg* Wert(int link) const { return dynamic_cast<CMassenTextAllg*>(massen->GetLink(link)); }
    CMassenErmittlung* massen = nullptr;
};

TEST_F(ResultsMassenRigole, PlacedTrenchThroughTheContainer)
{
    auto r = Rigole("R1");
    // Derived values are stale until the take-off asks the trench to recompute them.
    r->fAusbauVolumen = 0;
    // The right bottom is 0 - 0.8 - 0.5 = -1.3. Had 99 been used, the excavation could not come
    // out as 26.
    r->fSohlhoehe = 99;
    r->fDNAussen = 0;
    ASSERT_TRUE(model.RigoleListe->Contains(r.get()));
    EXPECT_EQ(model.BerechneMassenErmittlung(1), 1);
    struct Erwartet {
        int link;
        double berechnet, gewaehlt;
    };
    const double kies = 10 - 3.14159265358979 * 0.23 * 0.23 * 10 / 4;
    const Erwartet erwartet[] = {{1, 26, 27},   {4, 16, 16},  {2, kies, 10}, {45, 57, 100}, {8, 10, 12},
                                 {48, 10, 12},  {20, 1, 1},   {27, 1, 1},    {29, 1, 1},    {38, 1, 1},
                                 {24, 0, 0},    {44, 0, 0},   {31, 0, 0},    {32, 0, 0},    {34, 0, 0}};
    for (const Erwartet& e : erwartet) {
        SCOPED_TRACE(e.link);
        ASSERT_NE(Wert(e.link), nullptr);
        EXPECT_NEAR(Wert(e.link)->fBerechnet, e.berechnet, 1e-9);
        EXPECT_NEAR(Wert(e.link)->fGewaehlt, e.gewaehlt, 1e-9);
    }
    EXPECT_NEAR(kies, 9.5845, 1e-4);

    // 0 keeps what the user chose, 1 replaces it.
    Wert(1)->fGewaehlt = 40;
    // Twice the length doubles the excavation to 20 x 2 x 1.3 = 52, while the chosen 40 stays
    // until the second call replaces it with 54.
    r->fLaenge = 20;
    model.BerechneMassenErmittlung(0);
    EXPECT_NEAR(Wert(1)->fBerechnet, 52, 1e-9);
    EXPECT_EQ(Wert(1)->fGewaehlt, 40);
    model.BerechneMassenErmittlung(1);
    EXPECT_NEAR(Wert(1)->fGewaehlt, 54, 1e-9);
    EXPECT_EQ(ui.Calls().size(), 0u);
}

TEST_F(ResultsMassenRigole, ThrottleShaftsBySize)
{
    // Throttle shafts of 1200 and 1500 have no item: they count in the total, never as DN 1000.
    struct Fall {
        double dS;
        int drossel1000, objekt1000, gesamt;
    };
    // Both shafts of a trench are counted in the total for a known size, whether or not that size
    // has an item. The size 0.6 is unknown, so even the total stays 0.
    const Fall faelle[] = {{0.5, 0, 0, 2}, {1.0, 1, 1, 2}, {1.2, 0, 0, 2}, {1.5, 0, 0, 2}, {0.6, 0, 0, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dS);
        auto r = Rigole("R1");
        // A throttle flow above 0 turns one of the two shafts into a throttle shaft.
        r->fMaxQDrossel = 0.002;
        r->iAnzahlSchaechte = 2;
        r->fSchachtDurchmesser = f.dS;
        model.BerechneMassenErmittlung(1);
        EXPECT_EQ(Wert(26)->fBerechnet, f.drossel1000);
        EXPECT_EQ(Wert(22)->fBerechnet, f.objekt1000);
        EXPECT_EQ(Wert(24)->fBerechnet, f.dS == 0.5 ? 1 : 0);
        EXPECT_EQ(Wert(20)->fBerechnet, f.dS == 0.5 ? 1 : 0);
        EXPECT_EQ(Wert(27)->fBerechnet, f.gesamt);
        EXPECT_EQ(Wert(29)->fGewaehlt, f.gesamt);
        // The throttle itself is counted in each case, also where the shaft size is unknown.
        EXPECT_EQ(Wert(44)->fBerechnet, 1);
    }
}

TEST_F(ResultsMassenRigole, FourStrandsWarnOfStrandsAndStillCountShafts)
{
    auto r = Rigole("R7");
    r->iAnzahlStraenge = 4;
    r->fLaenge = 300;
    // The literal is split after \xfc because the following c is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    ui.QueueMessageBoxAnswer(IDOK, "Rigole R7 hat mehr als 3 Str\xe4nge\nDie Anzahl der Formst\xfc" "cke wird nicht");
    model.BerechneMassenErmittlung(1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // Only the fittings are left out for four strands; the shaft is still counted.
    EXPECT_EQ(Wert(20)->fBerechnet, 1);
    EXPECT_EQ(Wert(34)->fBerechnet, 0);
    EXPECT_EQ(Wert(35)->fBerechnet, 0);
    // A long trench of three strands is counted in full and raises no message.
    r->iAnzahlStraenge = 3;
    model.BerechneMassenErmittlung(1);
    EXPECT_EQ(Wert(34)->fBerechnet, 4);
    EXPECT_EQ(Wert(35)->fBerechnet, 8);
    // The one call is the message from the first computation, so the second raised none.
    EXPECT_EQ(ui.Calls().size(), 1u);
}

} // namespace
