// What an element's pages show comes back through the element CSV file, for every kind the
// tree makes: each field a user can change is set to a value of its own and applied, the
// element (with the area that drains into it) is exported through the tree's command,
// deleted in the tree and read back with the import command; its pages then show what they
// showed before, and the file has a caption over every value. The table of every field
// before and after is written into the build folder.
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"
#include "tests/common/Dezimal.h"
#include "tests/common/JaAlleSkript.h"
#include "tests/common/SeitenBild.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace testhilfe::seiten;

namespace {

struct Art {
    int code;
    const char* name;
};

// Every kind the tree makes, with its element code.
const Art kArten[] = {
    {101, "Bodenart"},          {109, "befestigter Flächentyp"}, {110, "durchlässiger Flächentyp"},
    {122, "Fläche"},            {128, "Mulde"},                  {129, "Rigole"},
    {130, "Sorvan"},            {131, "Mulden-Rigolen-Element"}, {133, "Zisterne"},
    {134, "Gründach"},          {135, "Flächenversickerung"},    {136, "Schacht"},
    {138, "Regenrückhaltebecken"}, {139, "Bodenfilterbecken"},   {140, "Regenklärbecken"},
    {141, "Kanalisation"},      {143, "Regenüberlaufbecken"},    {153, "Graben"},
};

// The file dialogs answer with the path.
struct DateiAntwort {
    explicit DateiAntwort(std::string pfad)
    {
        CFileDialog::SetAnswer([pfad](const CFileDialog&) { return CString(pfad.c_str()); });
    }
    ~DateiAntwort() { CFileDialog::SetAnswer(nullptr); }
};

class ElementCsvSeiten : public ::testing::Test {
protected:
    // What the frame's sheet shows of the element, on every page.
    Bild Seiten(const char* name, int code)
    {
        CPelvarPropertySheet* sheet = Oeffne(name, code);
        if (!sheet) return {};
        Bild bild = Zeige(*sheet);
        p.frame()->HideModelessPropSheet();
        QApplication::processEvents();
        return bild;
    }
    CPelvarPropertySheet* Oeffne(const char* name, int code)
    {
        UxString n(name);
        p.doc()->ChangeItem(1, -1, code, n);
        p.frame()->OpenPropertyDialog(p.model(), code, n);
        QApplication::processEvents();
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        EXPECT_NE(sheet, nullptr) << name;
        if (sheet) sheet->GetDialog()->resize(900, 700);
        return sheet;
    }

    testhilfe::Dezimal punkt{'.'};
    testhilfe::SeitenAntworten ui;
    platform::ScopedUiServices dienste{ui};
    testhilfe::SeitenWarnungen warnungen;
    testapp::Programm p;
    testhilfe::JaAlleSkript skript;
    testhilfe::TempDir dir;
};

} // namespace

TEST_F(ElementCsvSeiten, EveryFieldOfEveryKindsPagesComesBackThroughTheElementCsv)
{
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    if (m->pBemessungsregen) {
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);
    }
    std::vector<std::string> fehler;
    std::ofstream tabelle(KALVENA_BUILD_DIR "/element-csv-seiten.txt");
    for (const Art& art : kArten) {
        SCOPED_TRACE(art.code);
        const std::string kind = std::to_string(art.code) + " " + ToQString(CString(art.name)).toStdString() + ": ";
        const std::string dachName = "Dach" + std::to_string(art.code);
        CObjekt* element = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString(("E" + std::to_string(art.code)).c_str()));
        ASSERT_NE(element, nullptr);
        // A soil class names itself.
        const std::string name = element->getName().str();
        // A facility takes a roof's runoff, which its pages show.
        std::vector<CObjekt*> export_{element};
        if (art.code >= 128) {
            auto* dach = dynamic_cast<CMRFlaeche*>(p.tree()->InsertObjekt(122, UxString(dachName.c_str())));
            ASSERT_NE(dach, nullptr);
            dach->setFlaeche(0.012);
            dach->setNameZiel(UxString(name.c_str()));
            m->Zuordnen();
            m->SetzeVorgaenger(1);
            m->bWBBerechnet = 0;
            m->BerechnenWB();
            export_.insert(export_.begin(), dach);
        }

        // Typed and applied as a user does it.
        {
            CPelvarPropertySheet* sheet = Oeffne(name.c_str(), art.code);
            ASSERT_NE(sheet, nullptr);
            for (const std::string& g : Verstelle(*sheet)) fehler.push_back(kind + "not changed: " + g);
            EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
            p.frame()->HideModelessPropSheet();
            QApplication::processEvents();
        }
        const Bild vorher = Seiten(name.c_str(), art.code);

        // Out through the tree's export, deleted in the tree, in through its import.
        const std::string csv = dir.file((name + ".csv").c_str());
        {
            DateiAntwort antwort(csv);
            p.list()->GetMarkierteObjekte().RemoveAll();
            for (CObjekt* o : export_) p.list()->GetMarkierteObjekte().AddTail(o);
            p.doc()->m_iExportFormat = 1;
            p.tree()->ExportObjekt();
        }
        // One caption over every value: each title line has as many fields as the lines of its block.
        {
            std::ifstream datei(csv, std::ios::binary);
            size_t titel = 0;
            for (std::string zeile; std::getline(datei, zeile);) {
                if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
                const size_t felder = static_cast<size_t>(std::count(zeile.begin(), zeile.end(), ';'));
                if (zeile.rfind("REM_", 0) == 0) titel = felder;
                else if (titel && felder != titel)
                    fehler.push_back(kind + "a line of " + std::to_string(felder) + " fields under " + std::to_string(titel) + " captions: " + zeile);
            }
        }
        std::vector<std::string> namen;
        for (CObjekt* o : export_) namen.push_back(o->getName().str());
        // The model's only ditch is deleted all the same: "Nein" to going on without deleting.
        ui.nein = "sollte nicht gel";
        for (const std::string& n : namen) p.tree()->DeleteObjekt(UxString(n.c_str()), 0);
        ui.nein.clear();
        if (m->Objektliste->find(UxString(name.c_str()))) {
            fehler.push_back(kind + "not deleted");
            continue;
        }
        ui.texte.clear();
        {
            DateiAntwort antwort(csv);
            EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT));
        }
        std::string meldung;
        for (const std::string& t : ui.texte)
            if (t.find("Datei-Import abgeschlossen") != std::string::npos) meldung = t;
        EXPECT_FALSE(meldung.empty()) << "no closing message";
        for (const std::string& t : ui.texte)
            if (t != meldung) fehler.push_back(kind + "import said: " + t);
        ASSERT_NE(m->Objektliste->find(UxString(name.c_str())), nullptr) << kind << "not read back";

        const Bild nachher = Seiten(name.c_str(), art.code);
        for (const auto& [feld, text] : vorher) {
            auto it = nachher.find(feld);
            const std::string danach = it == nachher.end() ? "(missing)" : it->second;
            auto zeile = [](std::string t) {
                for (size_t p = t.find('\n'); p != std::string::npos; p = t.find('\n', p)) t.replace(p, 1, " ");
                return t;
            };
            tabelle << kind << feld << "\t" << zeile(text) << "\t" << zeile(danach) << "\n";
        }
        for (const std::string& u : Unterschiede(vorher, nachher)) fehler.push_back(kind + u);
    }
    for (const std::string& f : fehler) ADD_FAILURE() << f;
}
