// A plot made through the program's commands, each element draining to another, goes out
// through each of the program's files and comes back into a new document with every target
// and the same water balance.
#include "TestProgramm.h"
#include "tests/model/container/ZieleBild.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/RigoleBasis.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using testapp::Programm;
using testhilfe::TempDir;

// Runs one parameterised test once per enum value here, with the value choosing the export and the
// matching import. Plan() builds and calculates the model, Bild() turns it into text lines, and
// Rundreise() writes a file, replaces the document, reads the file and calculates again. The test
// compares the lines from before and after, so Plan() must come first and the first snapshot must
// be taken before Rundreise(). Both steps work on the shared program p, the scripted UI and the
// temporary folder.
enum Weg { DOKUMENT, CSV_WB, ELEMENTDATEI, ELEMENT_CSV };

struct Fall {
    const char* name;
    Weg weg;
};

// Each row becomes one test. GoogleTest accepts only unique names of ASCII letters, digits and
// underscores as test suffixes, which binds the name column.
const Fall kWege[] = {
    {"Document", DOKUMENT}, {"WaterBalanceCsv", CSV_WB}, {"ElementFile", ELEMENTDATEI}, {"ElementCsv", ELEMENT_CSV}};

// The folder member exists before the constructor body uses it, and the destructor body resets the
// path before the folder is removed, so the profile path does not outlive its folder.
struct EigenesProfil {
    TempDir dir;
    EigenesProfil() { platform::SetProfilePath(dir.path / "Kalvena.ini"); }
    ~EigenesProfil() { platform::SetProfilePath({}); }
};

class DokumentZiele : public ::testing::TestWithParam<Fall> {
protected:
    // Every kind the tree makes, by its command; each drains to the next kind's element as
    // its target page sets it, the trench family's throttles to further elements.
    void Plan()
    {
        p.doc()->m_bPropertyDialogAuto = 0;
        struct Art {
            UINT befehl;
            const char* liste;
            int ziel;    // index in this table
            int drossel; // -1: none
        };
        // ziel and drossel are row numbers counted from 0, so inserting or moving a row means
        // renumbering them. Every target lies further down than its own row, which keeps the
        // drainage free of loops: row 2 drains to row 4 and throttles to row 9.
        const Art arten[] = {
            {19714, "BrauchwasserSpeicherListe", 1, -1}, // cistern to the swale
            {19708, "MuldeListe", 2, -1},                // swale to the trench
            {19712, "RigoleListe", 4, 9},                // trench to the shaft, throttled to the basin
            {19731, "GruendachListe", 4, -1},            // green roof to the shaft
            {19713, "SchachtVersickerungListe", 5, -1},
            {19705, "FlaechenVersickerungListe", 6, -1},
            {19706, "SorvanListe", 7, 8},
            {19709, "MuldenRigolenElementListe", 8, 9},
            {19727, "BodenfilterbeckenListe", 9, 10},
            {19729, "RHBListe", 10, -1},
            {19728, "RohrleitungListe", 11, -1},
            {19730, "FliessgewaesserListe", 12, -1},
            {19732, "RKBListe", 13, -1},
            {19726, "DBHListe", -1, -1},
        };
        std::vector<CAbfluss*> e;
        for (const Art& a : arten) {
            p.frame()->SendCommand(a.befehl);
            CObjektListe* l = p.model()->GetListe(UxString(a.liste));
            ASSERT_TRUE(l && !l->IsEmpty()) << a.liste;
            // Taking the tail relies on the command appending its new element. It keeps e[i] in
            // step with arten[i], which the next loop depends on.
            e.push_back(dynamic_cast<CAbfluss*>(l->GetTail()));
            ASSERT_NE(e.back(), nullptr) << a.liste;
        }
        // A second pass is needed because targets are set by name and lie further down the table:
        // row 0 needs the name of e[1], which did not exist when row 0 was made.
        for (size_t i = 0; i < e.size(); ++i) {
            const Art& a = arten[i];
            if (a.ziel >= 0) {
                const UxString ziel = e[static_cast<size_t>(a.ziel)]->getName();
                if (auto* r = dynamic_cast<CRigoleBasis*>(e[i]))
                    r->setNameNachSicker(ziel);
                else
                    e[i]->setNameZiel(ziel);
            }
            // Only rows whose element is a CRigoleBasis may carry a throttle, since the cast
            // result is used directly.
            if (a.drossel >= 0)
                dynamic_cast<CRigoleBasis*>(e[i])->setNameZielDrossel(e[static_cast<size_t>(a.drossel)]->getName());
        }
        // A roof to the cistern, a yard to the swale, a roof under the green roof.
        const std::pair<double, size_t> flaechen[] = {{0.014, 0}, {0.03, 1}, {0.003, 3}};
        // Areas are in hectares: 0.014 is 140 m² draining to e[0], the cistern.
        for (const auto& [ha, ziel] : flaechen) {
            p.frame()->SendCommand(19704);
            auto* f = dynamic_cast<CMRFlaeche*>(p.model()->FlaecheListe->GetTail());
            ASSERT_NE(f, nullptr);
            f->setFlaeche(ha);
            f->setNameZiel(e[ziel]->getName());
        }
        // Rundreise() sets the same 800 again for the element imports; the two values must stay
        // equal or the balances differ.
        p.model()->pBemessungsregen->NBrutto = 800.0;
        p.model()->InitBestand();
        p.model()->BerechnenWB();
        p.tree()->PopulateTree();
    }

    std::vector<std::string> Bild() { return zielebild::Bild(*p.model()); }

    // Out through the way of the case, a new document, and in again.
    void Rundreise()
    {
        const std::string datei = dir.file(GetParam().weg == DOKUMENT        ? "plan.qxd"
                                           : GetParam().weg == ELEMENTDATEI ? "plan.qxe"
                                                                            : "plan.csv");
        // Holds datei by reference, so it must not stay installed as the dialog's answer after
        // this method returns.
        auto antwort = [&datei](const CFileDialog&) { return CString(datei.c_str()); };
        std::vector<CObjekt*> elemente;
        for (CObjekt* o : *p.model()->AbflussListe)
            if (o != static_cast<CObjekt*>(p.model()->pNirvana) &&
                o != reinterpret_cast<CObjekt*>(p.model()->pGrundwasser))
                elemente.push_back(o);
        switch (GetParam().weg) {
        case DOKUMENT: ASSERT_TRUE(p.doc()->OnSaveDocument(datei.c_str())); break;
        case CSV_WB:
            CFileDialog::SetAnswer(antwort);
            p.frame()->SendCommand(ID_DATEI_EXPORT_CSV);
            break;
        case ELEMENTDATEI:
        case ELEMENT_CSV:
            p.doc()->m_iExportFormat = GetParam().weg == ELEMENTDATEI ? 0 : 1;
            // The export works on the marked objects, so the old marks go first and the file gets
            // exactly the collected elements.
            p.list()->GetMarkierteObjekte().RemoveAll();
            for (CObjekt* o : elemente)
                p.list()->GetMarkierteObjekte().AddTail(o);
            CFileDialog::SetAnswer(antwort);
            p.tree()->ExportObjekt();
            break;
        }
        CFileDialog::SetAnswer(nullptr);
        // In MFC a modified document makes File New ask about saving; clearing the flag avoids
        // that question.
        p.doc()->SetModifiedFlag(false);
        p.app->OnFileNew();
        // Shows that the old elements are gone; otherwise leftovers could pass for imported ones.
        ASSERT_TRUE(p.model()->BeckenListe->IsEmpty());
        switch (GetParam().weg) {
        case DOKUMENT: ASSERT_NE(p.app->OpenDocumentFile(datei.c_str()), nullptr); break;
        case CSV_WB:
            CFileDialog::SetAnswer(antwort);
            // Queued before the command, because the box appears while the import is still
            // running.
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            p.frame()->SendCommand(ID_DATEI_IMPORT_CSV);
            CFileDialog::SetAnswer(nullptr);
            break;
        case ELEMENTDATEI:
        case ELEMENT_CSV:
            // The site's rain belongs to the model, not to the elements the file holds.
            p.model()->pBemessungsregen->NBrutto = 800.0;
            ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
            // Takes the path directly, so no file dialog answer is needed here.
            ASSERT_TRUE(p.tree()->LeseElementDatei(CString(datei.c_str())));
            break;
        }
        // The balance is calculated afresh for every way, so the comparison rests on the inputs
        // that came back.
        p.model()->BerechnenWB();
    }

    // Members are destroyed in reverse order: the program goes first, while its folder, profile
    // and scripted UI still exist.
    platform::ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    Programm p;
};

TEST_P(DokumentZiele, EveryTargetAndTheWaterBalanceComeBackIntoANewDocument)
{
    ASSERT_TRUE(p.started);
    Plan();
    const std::vector<std::string> vorher = Bild();
    // 14 elements from the table and three areas make 17.
    ASSERT_EQ(vorher.size(), 17u);
    for (const std::string& z : vorher) {
        if (z.find("Ziel Auslass") != std::string::npos) {
            // rfind with position 0 matches only at the start of the line. This guards the
            // comparison: a target that was never set would look the same before and after.
            EXPECT_EQ(z.rfind("DBH", 0), 0u) << "only the last element drains to the outlet: " << z;
        }
    }
    Rundreise();
    EXPECT_EQ(Bild(), vorher);
    EXPECT_TRUE(ui.Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, DokumentZiele, ::testing::ValuesIn(kWege),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace
