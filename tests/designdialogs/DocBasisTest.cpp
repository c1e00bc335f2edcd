// The document base of the design programs: item kinds, new-element commands, the model and
// bill-of-quantities CSV, GAEB text lines and the recompute command.
#include "designdialogs/PelvarDocBasis.h"

#include "../base/TestFolder.h"
#include "model/objects/Global.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenText.h"
#include "platform/FakeUiServices.h"
#include "platform/GaebReader.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/SvgIcons.h"
#include "designdialogs/MainFramePelvarBasis.h"
#include "tests/common/Host.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <fstream>
#include <iterator>

using namespace platform;

namespace {

// Runs the design program's document through its static tables, its CSV, GAEB and archive files
// and the commands that open windows. The fixture starts each test with a new document, whose
// model the tests fill by constructing elements with it, and a folder takes the files. Message
// boxes are answered from the fake UI's queue, file dialogs by a preset answer and modal windows
// by a timer set beforehand. Namen turns a list into class and name pairs, so a bill can be
// compared before and after a round trip.
std::vector<std::string> Namen(CObjektListe* liste)
{
    std::vector<std::string> r;
    for (CObjekt* o : *liste) r.push_back(std::string(o->GetRuntimeClass()->m_lpszClassName) + ":" + o->getName().c_str());
    return r;
}

// Sends a command along the document's command route; `tun` acts on the modal window it opens
// and closes it. False when no modal window opened.
bool BefehlMitFenster(CPelvarDocBasis& doc, UINT id, const std::function<void(QWidget*)>& tun)
{
    bool gesehen = false;
    // A modal window keeps OnCmdMsg from returning until it is closed. The action is therefore
    // posted first and runs inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        gesehen = true;
        tun(w);
        // tun may already have closed the window, for example with OK. Otherwise it is rejected
        // here, so that the command can return.
        if (w->isVisible())
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    EXPECT_TRUE(doc.OnCmdMsg(id, nullptr)) << id;
    // When no window opened, the timer is still waiting. It has to fire here, while gesehen and
    // tun, which it holds by reference, still exist.
    QApplication::processEvents();
    return gesehen;
}

using testhilfe::Host;

class DocBasis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives the document its model. If the assertion after it fails, the test body does not
        // run, so the tests can use the model without a check.
        doc.OnNewDocument();
        ASSERT_NE(doc.GetTarveloObjekt(), nullptr);
    }
    // Declared before the document, so the fake UI is there when the document is built and until
    // it is destroyed.
    ScopedFakeUi ui;
    CPelvarDocBasis doc;
    TestFolder ordner;
};

} // namespace

TEST(DocBasisTables, ItemKindsAndNewElementCommands)
{
    // Pairs of element code and expected item kind, grouped by the kinds 4, 0, 2 and 1.
    const std::pair<int, int> arten[] = {{0, 4},  {3, 4},  {82, 4},  {83, 4},  {84, 4},  {7, 0},   {12, 0},
                                         {20, 0}, {33, 0}, {43, 0},  {45, 0},  {93, 2},  {94, 2},  {98, 2},
                                         {101, 1}, {109, 1}, {122, 1}, {129, 1}, {131, 1}, {174, 1}};
    for (auto [code, art] : arten) EXPECT_EQ(CPelvarDocBasis::ItemTypBasis(code), art) << code;
    // Codes outside the short table take the framework's kinds.
    EXPECT_EQ(CPelvarDocBasis::ItemTypBasis(128), CDocumentBasis::ItemTypVon(128));

    // Pairs of command and element code; -1 stands for a command that creates no single element.
    const std::pair<UINT, int> befehle[] = {{19702, 109}, {19703, 101}, {19704, 122}, {19707, 172}, {19709, 131},
                                            {19710, 98},  {19712, 129}, {19701, -1},  {19705, -1},  {19714, -1}};
    for (auto [id, code] : befehle) EXPECT_EQ(CPelvarDocBasis::ElementCodeVonBefehl(id), code) << id;
}

TEST(DocBasisTables, GaebLongTextsAreCutIntoLinesOf55)
{
    // 120 characters make two full lines of 55 and a rest of 10.
    const std::string lang(120, 'x');
    const auto zeilen = CPelvarDocBasis::GaebTextZeilen(UxString(lang.c_str()));
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].GetLength(), 55);
    EXPECT_EQ(zeilen[1].GetLength(), 55);
    EXPECT_EQ(zeilen[2].GetLength(), 10);
    // Exactly 55 characters must not leave an empty second line.
    EXPECT_EQ(CPelvarDocBasis::GaebTextZeilen(UxString(std::string(55, 'a').c_str())).size(), 1u);
    // Both kinds of line break separate lines, and the comparison with zweite shows that no
    // carriage return stays behind.
    const auto zwei = CPelvarDocBasis::GaebTextZeilen(UxString("erste\r\nzweite\nletzte"));
    ASSERT_EQ(zwei.size(), 3u);
    EXPECT_EQ(CString(zwei[1]), CString("zweite"));
}

TEST_F(DocBasis, TheModelCsvRoundTripLeavesADocumentWithoutPath)
{
    CTarveloObjekt* alt = doc.GetTarveloObjekt();
    // The constructor enters the element in the model, so the pointer is not kept or deleted here.
    new CMulde(alt, UxString("M1"));
    doc.SetModifiedFlag(true);
    const CString datei((ordner / "modell.csv").c_str());
    ASSERT_TRUE(doc.ExportCsv(datei));
    // Nothing was saved: the document stays modified.
    EXPECT_TRUE(doc.IsModified());
    // The import reports what it read; the message must contain the type with its count, here one
    // Mulde.
    ui.QueueMessageBoxAnswer(IDOK, "Mulde (1)");
    ASSERT_TRUE(doc.ImportCsv(datei));
    // The model is fetched anew, because after an import alt need not be the document's model any
    // more.
    EXPECT_NE(doc.GetTarveloObjekt()->MuldeListe->find(UxString("M1")), nullptr);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    // The model read is not saved anywhere yet.
    EXPECT_TRUE(doc.IsModified());

    // A broken file leaves the model as it was.
    CTarveloObjekt* jetzt = doc.GetTarveloObjekt();
    // The temporary stream closes the file at the end of this statement, before the import reads
    // it.
    std::ofstream(ordner / "kaputt.csv") << "kein;System\r\n";
    ui.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(doc.ImportCsv(CString((ordner / "kaputt.csv").c_str())));
    // The same pointer shows that the failed import did not put another model in place.
    EXPECT_EQ(doc.GetTarveloObjekt(), jetzt);
}

TEST_F(DocBasis, TheBillCsvRoundTripKeepsRecordsAndOrderAndRefusesOtherClasses)
{
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    CObjektListe* lv = model->MassenTextListe;
    // Empties the bill, so that it holds exactly the two records created next.
    lv->LoescheListe();
    new CMassenTextTitel(model, 0, 1, 0, UxString("Erdarbeiten"));
    auto* allg = new CMassenTextAllg(model, 0, 1, 1, UxString("Boden ausheben"));
    allg->strLangtext = UxString("Boden lösen, laden und abfahren.");
    // An entry reads like CMassenTextTitel:Erdarbeiten, so comparing the lists covers class, name
    // and order.
    const auto vorher = Namen(lv);
    ASSERT_EQ(vorher.size(), 2u);

    const CString datei((ordner / "lv.csv").c_str());
    ASSERT_TRUE(doc.ExportLvCsv(datei));
    std::ifstream ein(ordner / "lv.csv");
    std::string kopf;
    // getline removes the line feed but leaves the carriage return, which is why the expected end
    // of the header has one. The byte E4 in the expected start is an ä in a single-byte character
    // set, not in UTF-8.
    std::getline(ein, kopf);
    // The header names the class column and every column behind the six of the bill.
    EXPECT_EQ(kopf.rfind("Typ;Position;Kurztitel;Langtext;Einheit;Berechnet;Gew\xe4hlt;Berechnet ja/nein;", 0), 0u) << kopf;
    // The expected ending is 26 characters long, counting both semicolons and the carriage return.
    // The size check keeps substr within a shorter header.
    EXPECT_EQ(kopf.substr(kopf.size() > 26 ? kopf.size() - 26 : 0), ";Anschluss Transportrohr;\r");

    // With the list empty and the flag cleared, the records and the modified state seen below can
    // only come from the import.
    lv->LoescheListe();
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.ImportLvCsv(datei));
    EXPECT_EQ(Namen(lv), vorher);
    EXPECT_TRUE(doc.IsModified());
    auto* gelesen = dynamic_cast<CMassenTextAllg*>(lv->find(UxString("Boden ausheben")));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(CString(gelesen->strLangtext), CString("Boden lösen, laden und abfahren."));

    // A line naming any other class is refused and the bill stays as it was.
    {
        // The first record is valid and the second is not, so the import must not keep the title
        // Neu either. The block closes the stream before the file is read.
        std::ofstream aus(ordner / "fremd.csv");
        aus << "Typ;Position\r\nCMassenTextTitel;2;Neu\r\nCMulde;1;M\r\n";
    }
    ui.QueueMessageBoxAnswer(IDOK, "CMulde");
    EXPECT_FALSE(doc.ImportLvCsv(CString((ordner / "fremd.csv").c_str())));
    EXPECT_EQ(Namen(lv), vorher);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(DocBasis, TheGaebExportCutsLongTextLinesOf55AndProposesD81)
{
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    model->MassenTextListe->LoescheListe();
    new CMassenTextTitel(model, 1, 1, -1, UxString("Erdarbeiten"));
    // The 1 and the 7 become the item number 010007, two digits for the title and four for the
    // position.
    auto* item = new CMassenTextAllg(model, 0, 1, 7, UxString("Boden ausheben"));
    item->SetUnit(UxString("[m³]"));
    item->fGewaehlt = 3.5;
    // Gives four lines in the file: 55, 55 and 10 times x, then 55 times y.
    item->strLangtext = UxString((std::string(120, 'x') + "\r\n\r\n" + std::string(55, 'y')).c_str());

    CString vorgabe, endung;
    // Stands in for the file dialog: it notes the proposed name and extension and returns the
    // path. It refers to local variables, so it is taken out again right after the command.
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        vorgabe = d.InitialName();
        endung = d.DefaultExt();
        return CString((ordner / "lv.d81").c_str());
    });
    doc.SetModifiedFlag(false);
    doc.OnCmdMsg(ID_DATEI_EXPORT_LV_GAEB, nullptr);
    CFileDialog::SetAnswer({});
    EXPECT_EQ(endung, CString("d81"));
    EXPECT_EQ(vorgabe, CString("*.d81"));
    // The export leaves the flag as it was set just before.
    EXPECT_FALSE(doc.IsModified());

    platform::GaebReader leser;
    ASSERT_TRUE(leser.Open((ordner / "lv.d81").c_str())) << leser.Error();
    std::vector<platform::GaebRecord> saetze;
    // The title is the first record and the position the second, so the checks below look at index
    // 1.
    for (platform::GaebRecord s; leser.NextRecord(s);) saetze.push_back(s);
    ASSERT_EQ(saetze.size(), 2u);
    EXPECT_EQ(saetze[1].itemNumber, "010007");
    // The brackets are dropped and the raised 3 becomes a plain digit.
    EXPECT_EQ(saetze[1].unit, "m3");
    EXPECT_DOUBLE_EQ(saetze[1].quantity, 3.5);
    // The empty line is left out.
    const std::vector<std::string> lang = {std::string(55, 'x'), std::string(55, 'x'), std::string(10, 'x'),
                                           std::string(55, 'y')};
    EXPECT_EQ(saetze[1].longText, lang);
}

TEST_F(DocBasis, RecomputingTheBillMarksTheDocumentModified)
{
    // A position the take-off fills.
    new CMassenTextAllg(doc.GetTarveloObjekt(), 43, 1, 1, UxString("Erdaushub"), 1756u);
    doc.SetModifiedFlag(false);
    // Marks the bill as due for recomputing; the command has to reset this to 0.
    doc.SetMassenNeu();
    // The question is answered with No, and the document must count as modified all the same.
    ui.QueueMessageBoxAnswer(IDNO, "aufgerundet");
    doc.OnProjektMassenneuberechnen();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetMassenNeu(), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // New elements need a tree; without a frame nothing happens and nothing breaks.
    doc.OnNewElement(19705);
    // The two commands cover both cases of the table: 19705 has no element code, 19704 has 122.
    doc.OnNewElement(19704);
}

TEST_F(DocBasis, TheRedimensionCommandOpensThePreDimensioningOfTheWholeModel)
{
    QString gesehen;
    // Set before the command, because the dialog blocks it. The name is read while the dialog is
    // open, and reject lets the command return.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            gesehen = d->objectName();
            d->reject();
        }
    });
    // Along the document's command route, as the frame passes a command on.
    EXPECT_TRUE(doc.OnCmdMsg(ID_PROJEKT_DIM_NEU, nullptr));
    QApplication::processEvents();
    EXPECT_EQ(gesehen, QStringLiteral("VordimensDialog"));
    EXPECT_TRUE(ui.Failures().empty());
}

TEST_F(DocBasis, ANewDocumentStartsWithoutMarksOpensTheGuideAndShowsTheModelLibrarysAreaPicture)
{
    CMainFramePelvarBasis frame;
    ui.SetMainWindow(&frame);
    // Puts the fake main window back. It is declared after frame and so destroyed before it, also
    // when an assertion leaves the test early; the fake UI is never left pointing at a destroyed
    // frame.
    struct Zurueck {
        FakeUiServices& fake;
        ~Zurueck() { fake.SetMainWindow(&fake.FakeMainWnd()); }
    } zurueck{ui};
    // Marks set to 1 beforehand make the zeros below proof that OnNewDocument cleared them.
    doc.m_iMarken.fill(1);
    doc.m_bStepByStepAuto = 0;
    ASSERT_TRUE(doc.OnNewDocument());
    for (int marke : doc.m_iMarken) EXPECT_EQ(marke, 0);
    EXPECT_EQ(frame.GetStepByStepDialog(), nullptr) << "the guide is switched off";

    doc.m_bStepByStepAuto = 1;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(frame.GetStepByStepDialog(), nullptr);
    EXPECT_TRUE(frame.GetStepByStepDialog()->GetDialog()->isVisible());
    frame.GetStepByStepDialog()->GetDialog()->hide();

    CImageList* bilder = doc.GetImageList();
    ASSERT_NE(bilder, nullptr);
    // Compares the picture at index 122 pixel by pixel with the library's icon, drawn at the same
    // size and screen factor.
    EXPECT_EQ(bilder->GetImage(122).toImage(),
              platform::SvgIconPixmap(9046, QSize(16, 14), platform::BildschirmFaktor()).toImage());
}

TEST_F(DocBasis, TheObjectArchiveHoldsTheModelAsOneObject)
{
    const std::string datei = ordner / "modell.qxs";
    // Read before the export, to show afterwards that writing the file did not change the model's
    // version.
    const double version = doc.GetTarveloObjekt()->fVersion;
    ASSERT_TRUE(doc.ExportTarvelo(CString(datei.c_str())));
    std::ifstream ein(datei, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    // Stops a short or empty file here, before the bytes are read by index.
    ASSERT_GT(bytes.size(), 8u);
    // A new class: 0xFFFF, the schema, the name's length and the name.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFF);
    EXPECT_NE(bytes.find("CTarveloObjekt"), std::string::npos);
    // The model keeps its own version; the file is written as version 3.0.
    EXPECT_DOUBLE_EQ(doc.GetTarveloObjekt()->fVersion, version);

    // A folder that does not exist: the message, no file.
    ui.QueueMessageBoxAnswer(IDOK, "nicht gefunden");
    // The subfolder fehlt is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(doc.ExportTarvelo(CString((ordner / "fehlt/modell.qxs").c_str())));
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST_F(DocBasis, TheReportTheRedesignAndTheOptionsCommandsOpenTheirWindows)
{
    new CMulde(doc.GetTarveloObjekt(), UxString("M1"));
    // The report takes its folder and base name from this path: plan.qxd leads to plan.rtf.
    const std::string plan = ordner / "plan.qxd";
    doc.SetPathName(plan.c_str(), false);
    doc.SetModifiedFlag(false);
    doc.m_bViewerAuto = 0;
    // The report: its dialog confirmed, the RTF file beside the model.
    EXPECT_TRUE(BefehlMitFenster(doc, ID_BERICHT_SAVE, [](QWidget* w) {
        // Controls are found by id plus their number, and id1 is the OK button. A failed assertion
        // leaves just this lambda; the helper then still closes the window.
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("id1"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    }));
    EXPECT_TRUE(std::filesystem::exists(ordner / "plan.rtf"));
    EXPECT_TRUE(doc.IsModified());

    // Designing every facility anew: the pre-dimensioning dialog.
    QString name;
    // The lambda does not close the dialog, so the helper rejects it.
    EXPECT_TRUE(BefehlMitFenster(doc, ID_PROJEKT_DIM_NEU, [&](QWidget* w) { name = w->objectName(); }));
    EXPECT_EQ(name, QStringLiteral("VordimensDialog"));

    // The options: the design program's sheet, whose report switches other hosts show.
    Host host(1);
    CTarveloObjekt* model = doc.GetTarveloObjekt();
    // Starts switched on, so the box opens ticked and one click must turn it off.
    model->bBerichtMassenermittlung = 1;
    EXPECT_TRUE(BefehlMitFenster(doc, ID_PROJEKT_OPTIONEN, [](QWidget* w) {
        auto* massen = w->findChild<QCheckBox*>(QStringLiteral("id19515"));
        ASSERT_NE(massen, nullptr);
        // The user opens the page's tab first.
        auto* tabs = w->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        // Finds the tab by asking which page contains the box, so the order of the tabs does not
        // matter.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(massen)) tabs->setCurrentIndex(i);
        EXPECT_TRUE(massen->isChecked());
        massen->click();
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("id1"));
        ASSERT_NE(ok, nullptr);
        ok->click();
    }));
    // The 0 shows that the OK button carried the cleared box into the model.
    EXPECT_EQ(model->bBerichtMassenermittlung, 0);
}
