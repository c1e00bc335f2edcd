/*
 * Runs the program in-process through its main frame, tree, list and document, and checks what
 * user actions leave in the model, the views and the written files. A typical case sends a command
 * or selects a tree node, lets pending events run, then compares the model with the tree and with
 * the list control, which is refilled for the current selection. The fake UI is declared ahead of
 * the program, so it is destroyed after it, and message box answers are queued before the step
 * that asks. The browser starter, the file dialog answer and the profile path are process-wide
 * hooks, so they are reset once a case or helper is done with them.
 */
#include "TestProgramm.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarPropertySheet.h"
#include "app/DruckberichtDialog.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/LVTextPages.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "designdialogs/OptionenPropSheet.h"
#include "framework/AppBasis.h"
#include "framework/DocumentBasis.h"
#include "framework/MainFrameBasis.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/MassenText.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "platform/Dao.h"
#include "platform/FakeUiServices.h"
#include "platform/GaebReader.h"
#include "platform/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Druckbericht.h"
#include "platform/ui/QtText.h"
#include "tests/common/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QHeaderView>
#include <QLineEdit>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

using testapp::Programm;

// A new-element command, its model list, the tree group it lands in and its item code.
struct Neu {
    // Sent through the main frame's SendCommand, as a menu item would send it.
    UINT befehl;
    // Key for the model's GetListe, and also the label in failure messages.
    const char* liste;
    // UTF-16 because it is compared with tree captions as a QString. suche wants the whole
    // caption, so a renamed group has to be changed here too.
    const char16_t* gruppe;
    // Compared with the image of the new tree node. The values 109 and 110 also mark the two
    // parameter set rows, which some tests treat apart because these sets drain nowhere.
    int bild;
};

// Of the 17 rows, two are parameter sets and one is the plain area, which leaves 14 measures. The
// through-the-window test computes this as the table size minus 3, so a new row that is not a
// measure has to change that subtraction as well.
const Neu kNeu[] = {
    {19702, "AbflBildParamUndurchListe", u"befestigte Flächen", 109},
    {19701, "AbflBildParamDurchListe", u"durchlässige Flächen", 110},
    {19704, "FlaecheListe", u"Flächen", 122},
    {19714, "BrauchwasserSpeicherListe", u"Zisternen", 133},
    {19705, "FlaechenVersickerungListe", u"Flächenversickerung", 135},
    {19713, "SchachtVersickerungListe", u"Schachtversickerung", 136},
    {19708, "MuldeListe", u"Mulden", 128},
    {19709, "MuldenRigolenElementListe", u"Mulden-Rigolen-Elemente", 131},
    {19712, "RigoleListe", u"Rigolen", 129},
    {19706, "SorvanListe", u"Sorvan®", 130},
    {19731, "GruendachListe", u"Gründächer", 134},
    {19727, "BodenfilterbeckenListe", u"Bodenfilterbecken", 139},
    {19729, "RHBListe", u"Regenrückhaltebecken", 138},
    {19728, "RohrleitungListe", u"Kanalisation", 141},
    {19730, "FliessgewaesserListe", u"Graben", 153},
    {19732, "RKBListe", u"Regenklärbecken", 140},
    {19726, "DBHListe", u"Regenüberlaufbecken", 143},
};

// Depth-first search that tests a node before its children and wants the whole caption of column
// 0. With two nodes of the same caption, the one higher up in the tree is returned.
QTreeWidgetItem* suche(QTreeWidgetItem* item, const QString& text)
{
    // topLevelItem(0) gives null on an empty tree, so that case ends here as "not found" and
    // callers need no check of their own before the search.
    if (!item) return nullptr;
    if (item->text(0) == text) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* f = suche(item->child(i), text)) return f;
    return nullptr;
}

// Makes the node current and runs the pending events before returning, so that a caller can read
// the document's selection and the list control straight away.
void waehle(CPelvarTreeView* tree, QTreeWidgetItem* item)
{
    tree->GetTreeCtrl().setCurrentItem(item);
    QApplication::processEvents();
}

// "Duplizieren" on the tree's node of that name, as a user duplicates an element; false when
// the tree shows no such node.
bool Dupliziere(const Programm& p, const QString& name)
{
    QTreeWidgetItem* knoten = suche(p.tree()->GetTreeCtrl().topLevelItem(0), name);
    if (!knoten) return false;
    // The copy command carries no element name and acts on the current selection, so the node has
    // to be selected first. A result of true says that the node existed and the command was sent;
    // whether a copy came of it is for the caller to check in the model.
    waehle(p.tree(), knoten);
    p.frame()->SendCommand(ID_ELEMENT_KOPIEREN);
    return true;
}

} // namespace

// Walks the whole table in one program run, so elements of the earlier rows are already in the
// model when a later kind is created.
TEST(NewElements, EveryCommandCreatesItsElementDrainingToTheOutletWithNodeAndRow)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // Switched off ahead of the first command, since this test has no code that would answer a
    // property dialog for a new element.
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* model = p.model();
    // The outlet's name is what the new elements' targets are compared with below, so the test
    // stops here if there is none.
    ASSERT_NE(model->pNirvana, nullptr);
    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    for (const Neu& n : kNeu) {
        SCOPED_TRACE(n.liste);
        CObjektListe* liste = model->GetListe(UxString(n.liste));
        ASSERT_NE(liste, nullptr);
        // The count is compared with its earlier value and not with 1, because a new model already
        // brings standard parameter sets along.
        const int vorher = liste->GetCount();
        p.frame()->SendCommand(n.befehl);
        ASSERT_EQ(liste->GetCount(), vorher + 1);
        // A new element is expected at the end of its list. The assertion before this makes sure
        // that the tail is the new one and not an older entry.
        CObjekt* neu = liste->GetTail();
        // "?" became the type's new name.
        const QString name = ToQString(neu->getName());
        EXPECT_FALSE(name.contains(u'?'));
        EXPECT_FALSE(name.startsWith(u"Objekt"_s)) << name.toStdString();
        EXPECT_TRUE(name.back().isDigit()) << name.toStdString();
        // The cast separates elements that have a drain target from the parameter sets, which are
        // no CAbfluss. Anything else that fails the cast is caught in the other branch by its
        // image number.
        if (auto* element = dynamic_cast<CAbfluss*>(neu)) {
            // Facilities that seep keep the groundwater as target; their outflow goes to the outlet.
            const UxString auslass = model->pNirvana->getName();
            // Either of the two targets may be the outlet. For a seeping facility the first one is
            // the groundwater and the second one carries the outflow.
            EXPECT_TRUE(element->getNameZiel() == auslass || element->getNameNachUeber() == auslass)
                << ToQString(element->getNameZiel()).toStdString();
        } else {
            EXPECT_TRUE(n.bild == 109 || n.bild == 110);
        }
        // Searched again in each round, after the command, so that the child count belongs to the
        // tree as it is now.
        QTreeWidgetItem* gruppe = suche(root, QString::fromUtf16(n.gruppe));
        ASSERT_NE(gruppe, nullptr);
        ASSERT_GT(gruppe->childCount(), 0);
        // The node is expected as the group's last child, in step with the list's tail.
        QTreeWidgetItem* knoten = gruppe->child(gruppe->childCount() - 1);
        EXPECT_EQ(knoten->text(0), name);
        EXPECT_EQ(CTreeCtrlEx::ItemImage(knoten), n.bild);
        // The group's table has a row for it, under its class's captions.
        waehle(p.tree(), gruppe);
        // The same control serves whichever node is selected, so it shows this group's rows just
        // because the group was selected in the line before.
        CListCtrlEx& tabelle = p.list()->GetListCtrl();
        EXPECT_GT(tabelle.GetColumnCount(), 1);
        for (int c = 0; c < tabelle.GetColumnCount(); ++c)
            EXPECT_FALSE(ToQString(tabelle.GetColumnText(c)).trimmed().isEmpty()) << c;
        // Row 0 is a valid hit, hence the comparison with -1.
        EXPECT_GT(tabelle.FindItem(neu->getName()), -1);
    }
    // The frame's new-element commands are offered, the ditch's too.
    for (UINT befehl : {19731u, 19728u, 19730u, 19727u, 19729u, 19732u, 19726u}) {
        // Passing a CCmdUI asks for the state of the command instead of running it. Enabled() is
        // an optional, so a command whose state nobody set fails the comparison just like a
        // disabled one.
        CCmdUI zustand(befehl);
        ASSERT_TRUE(p.frame()->OnCmdMsg(befehl, &zustand));
        EXPECT_EQ(zustand.Enabled(), std::optional<bool>(true)) << befehl;
    }
}

// Changes the model behind the views' back and checks that the apply message alone brings a table
// that is already on screen up to date.
TEST(NewElements, TotalWaterBalanceFollowsTheModelAfterAChange)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    // Creates the area; the next command creates the swale it will drain into later.
    p.frame()->SendCommand(19704);
    p.frame()->SendCommand(19708);
    CTarveloObjekt* model = p.model();
    ASSERT_EQ(model->FlaecheListe->GetCount(), 1);
    p.frame()->SendCommand(ID_WASSERBILANZ_BERECHNEN);
    EXPECT_EQ(model->bWBBerechnet, 1);
    QTreeWidgetItem* gesamt = suche(p.tree()->GetTreeCtrl().topLevelItem(0), u"Gesamtwasserbilanz"_s);
    ASSERT_NE(gesamt, nullptr);
    waehle(p.tree(), gesamt);
    // 168 is the type the document reports for the total balance node.
    EXPECT_EQ(p.doc()->GetSelectedTyp(), 168);
    // The reference stays in use for the rest of the test. The control is refilled on later
    // selections, so column and row counts have to be read anew after each of them.
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    ASSERT_EQ(tabelle.GetColumnCount(), 4);
    ASSERT_GT(tabelle.GetItemCount(), 5);
    for (int r = 0; r < tabelle.GetItemCount(); ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NE(ToQString(tabelle.GetItemText(r, c)), u"Unbekannt"_s);

    // A sheet wrote the area back, now draining into the swale, and the site got its rain:
    // the swale's table, shown at that moment, follows.
    QTreeWidgetItem* mulden = suche(p.tree()->GetTreeCtrl().topLevelItem(0), u"Mulden"_s);
    // Selected before the model is changed. Selecting it afterwards would fill the table freshly
    // and prove nothing about the update.
    waehle(p.tree(), mulden);
    auto* flaeche = dynamic_cast<CMRFlaeche*>(model->FlaecheListe->GetHead());
    // The model holds areas in hectares: 0.05 ha are 500 m². With 600 mm of rain that makes 0.6 m
    // × 500 m² = 300 m³, the figure expected further down.
    flaeche->FLAECHE = 0.05;
    flaeche->setNameZiel(model->MuldeListe->GetHead()->getName());
    model->pBemessungsregen->NBrutto = 600.0;
    // The fields above were written directly, so this message takes the place of the sheet that
    // would report the change to the frame. No node is selected between it and the reading of the
    // table.
    p.frame()->SendMessage(WM_PSHEET_APPLY, 0, 0);
    // The column is looked up by the start of its caption, so the test does not depend on column
    // order. The value -1 stands for "not found" and is ruled out before use.
    int zufluss = -1;
    for (int c = 0; c < tabelle.GetColumnCount(); ++c)
        if (ToQString(tabelle.GetColumnText(c)).startsWith(u"Zufluss"_s)) zufluss = c;
    ASSERT_GE(zufluss, 0);
    ASSERT_EQ(tabelle.GetItemCount(), 1);
    // ABP holds the name of the area's parameter set, not a pointer, so the set has to be looked
    // up in the list.
    auto* satz = dynamic_cast<CAbflBildParamBasis*>(model->AbflBildParamListe->find(flaeche->ABP));
    ASSERT_NE(satz, nullptr);
    // The swale receives the part of the 300 m³ that its area's set lets run off: a share of 85 %
    // would give 255. The tolerance covers the rounding of the cell's text.
    EXPECT_NEAR(ToQString(tabelle.GetItemText(0, zufluss)).trimmed().toDouble(), 300.0 * satz->getProzQab() / 100.0, 0.05);

    // The total balance: 600 mm on 500 m².
    waehle(p.tree(), gesamt);
    // Rows are matched by their trimmed caption. Column 1 then holds the volume and column 2 the
    // depth of the same rain.
    int regen = -1;
    for (int r = 0; r < tabelle.GetItemCount(); ++r)
        if (ToQString(tabelle.GetItemText(r, 0)).trimmed() == u"Niederschlag"_s) regen = r;
    ASSERT_GE(regen, 0);
    EXPECT_EQ(ToQString(tabelle.GetItemText(regen, 1)).trimmed(), u"300.0"_s);
    EXPECT_EQ(ToQString(tabelle.GetItemText(regen, 2)).trimmed(), u"600"_s);
}

// A system file in the export's own layout: every value of it comes back, and the export of
// the imported model writes the same bytes.
TEST(NewElements, CsvOfTheExportLayoutImportsAsWrittenAndExportsTheSameBytes)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("pelvar-csv-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string datei = (dir / "eingabe.csv").string();
    const std::string aus = (dir / "ausgabe.csv").string();
    // The text holds single-byte umlauts as hex escapes. Such an escape takes in any hex digit
    // after it, so a literal is closed and reopened where the next letter is one, as in "\xe4"
    // "chentyp". The lines are later searched for byte by byte in the export, so even the spelling
    // of the headings has to stay as it is.
    const std::string zeilen =
        "Kalvena;SYSTEM;3.761;\r\n"
        "----------------------------------------;\r\n"
        "REM_PROJEKT;Projektbezeichnung;Projektbezeichnung;Auftraggeber;Auftraggeber;Anmerkungen;Anmerkungen;\r\n"
        "PROJEKT;Halle 3;;Stadt;\r\n"
        "----------------------------------------;\r\n"
        "REM_FIRMA;Firmenbezeichnung;Strasse;Ort;Telefonnummer;FaxNr;Bearbeiter;\r\n"
        "FIRMA;B\xfcro S\xfc" "d;Weg 1;Ort;0123;;Frau A;\r\n"
        "----------------------------------------------;\r\n"
        "REM_Wasserbilanz unbebaut;ObjektTyp;Niderschlag[mm];Verdustung[%];Versickerung[%];Abfluss[%];\r\n"
        ";WB_UNBEBAUT;800.;40.;50.;10.;\r\n"
        "----------------------------------------------;\r\n"
        "REM_Fl\xe4" "chentyp;ObjektTyp;Name;Verdustung[%];Versickerung[%];Abfluss[%];\r\n"
        ";ABPUND;Steildach;15.;0.;85.;\r\n"
        ";ABPDURCH;Rasen;60.;30.;10.;\r\n"
        "----------------------------------------------;\r\n"
        "REM_Fl\xe4" "chen;ObjektTyp;Name;Ziel;Fl\xe4" "chentyp;Fl\xe4" "che[m\xb2];\r\n"
        ";FLAECHE;Dach;Mulde1;Steildach;2000.;\r\n"
        ";FLAECHE;Garten;Auslass;Rasen;350.5;\r\n"
        "----------------------------------------------;\r\n"
        "REM_Ma\xdfnahmen;ObjektTyp;Name;Ziel;Typ;Fl\xe4" "che[m\xb2];Verdustung[%];Versickerung[%];Abfluss[%];\r\n"
        ";FLV;FLV1;Auslass;;120.;33.;64.;3.;\r\n"
        ";GRUENDACH;Gr\xfcndach1;Auslass; 1;300.;60.;0.;40.;\r\n"
        ";MULDE;Mulde1;Auslass;;;14.;86.;0.;\r\n"
        ";RHB;RHB1;Auslass; 1;;3.;0.;97.;\r\n"
        ";RIGOLE;Rigole1;Grundwasser;;;0.;100.;0.;\r\n"
        ";ROZOVAVE;MRE1;Grundwasser; 1;;7.;57.;36.;\r\n"
        ";SCHACHTVS;Schacht1;Auslass;;;0.;100.;0.;\r\n"
        ";ZISTERNE;Zisterne1;Auslass;;;0.;88.;12.;\r\n";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the import reads it. Binary mode keeps the line ends as written.
    std::ofstream(datei, std::ios::binary) << zeilen;
    // A file of the layout alone: the message names the coefficients and the rain it lacks.
    ui.QueueMessageBoxAnswer(IDOK, "Abflussbeiwerte");
    ASSERT_TRUE(p.doc()->ImportCsv(datei.c_str()));
    CTarveloObjekt* m = p.model();
    auto* dach = dynamic_cast<CMRFlaeche*>(m->Objektliste->find(UxString("Dach")));
    ASSERT_NE(dach, nullptr);
    EXPECT_EQ(dach->ABP, UxString("Steildach"));
    // The file gives square metres and the model holds hectares: 2000 / 10000 = 0.2. The green
    // roof's 300 m² become 0.03 in the same way.
    EXPECT_DOUBLE_EQ(dach->FLAECHE, 0.2);
    EXPECT_EQ(dach->getNameZiel(), UxString("Mulde1"));
    // The name is given in the same single-byte form as in the file, so this also checks that the
    // umlaut came through the import.
    auto* dachgruen = dynamic_cast<CGruendach*>(m->Objektliste->find(UxString("Gr\xfcndach1")));
    ASSERT_NE(dachgruen, nullptr);
    // The field reads " 1" in the file; the leading blank must not spoil the number.
    EXPECT_EQ(dachgruen->iTypGruendach, 1);
    EXPECT_DOUBLE_EQ(dachgruen->fFlaecheWB, 0.03);
    ASSERT_NE(m->Objektliste->find(UxString("Schacht1")), nullptr);
    ASSERT_NE(m->pBemessungsregen, nullptr);
    // The 800 comes from the WB_UNBEBAUT line, the one place in the file that gives a rain depth.
    EXPECT_DOUBLE_EQ(m->pBemessungsregen->NBrutto, 800.0);
    // The balance of the model read is there for the tables.
    EXPECT_EQ(m->bWBBerechnet, 1);

    ASSERT_TRUE(p.doc()->ExportCsv(aus.c_str()));
    std::ifstream in(aus, std::ios::binary);
    // The default-constructed second iterator marks the end of the stream, so the whole file is
    // read, line ends included.
    const std::string geschrieben{std::istreambuf_iterator<char>(in), {}};
    // The standard sets of a new model come along; every line of the file is there as it was,
    // those of the undeveloped site and the surface types with the fields behind the layout's
    // own that the program adds (the design rain, the runoff coefficients).
    size_t von = 0;
    // Steps from line end to line end; adding 2 skips the "\r\n". The text ends with a line end,
    // so its last line is checked too.
    for (size_t bis; (bis = zeilen.find("\r\n", von)) != std::string::npos; von = bis + 2) {
        // The piece includes its line end, so for an ordinary line a match also proves that the
        // export added nothing behind it.
        const std::string zeile = zeilen.substr(von, bis + 2 - von);
        // Picks the lines that the export may continue with further fields: the headings and
        // records of the undeveloped site and of the surface types.
        const bool weiter = zeile.rfind("REM_Wasserbilanz", 0) == 0 || zeile.rfind("REM_Fl\xe4" "chentyp", 0) == 0 ||
                            zeile.rfind(";WB_UNBEBAUT;", 0) == 0 || zeile.rfind(";ABP", 0) == 0;
        // For a line that may go on, the line end is cut off and a "\n" is put in front. The
        // search for ";ABPDURCH;Rasen;60.;30.;10.;" thus has to hit at the start of a line, while
        // more fields may follow it.
        EXPECT_NE(geschrieben.find(weiter ? "\n" + zeile.substr(0, zeile.size() - 2) : zeile), std::string::npos)
            << zeile;
    }
    // With an error code the removal reports a failure there instead of throwing, so leftover
    // files cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

namespace {

// A temporary folder that lives as long as the object. Hand it on by reference: a copy would
// delete the same folder when it goes.
struct Ordner {
    // The counter tells folders of one process apart, since a test may hold two at a time: the
    // first gets a name ending in "-0", the next one "-1". Member initialisers run before the
    // constructor body, so the path is set when the folder is created.
    fs::path path = fs::temp_directory_path() / ("pelvar-neu-" + std::to_string(getpid()) + "-" + std::to_string(zaehler++));
    Ordner() { fs::create_directories(path); }
    ~Ordner()
    {
        // A destructor must not throw, hence the variant that reports through an error code.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string datei(const char* name) const { return (path / name).string(); }
    static inline int zaehler = 0;
};

// Points the profile to a file in a folder of its own. Declare it before the program: it is then
// destroyed after it, and the path still holds while the program shuts down.
struct EigenesProfil {
    Ordner ordner;
    EigenesProfil() { platform::SetProfilePath(ordner.path / "Kalvena.ini"); }
    // This body runs before the member folder is destroyed, so the path is reset before the folder
    // it leads into disappears.
    ~EigenesProfil() { platform::SetProfilePath({}); }
};

// A file that cannot be opened gives an empty string. Two such results would compare equal, so
// callers have to check one side for content.
std::string bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives one line per node in tree order, indented by one blank per level. Comparing two lists thus
// compares captions, order and nesting in one go.
QStringList baumKnoten(CPelvarTreeView* tree)
{
    QStringList zeilen;
    // A std::function, because the lambda calls itself and needs a name it can capture by
    // reference.
    std::function<void(QTreeWidgetItem*, int)> gehe = [&](QTreeWidgetItem* item, int tiefe) {
        zeilen << QString(tiefe, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i) gehe(item->child(i), tiefe + 1);
    };
    for (int i = 0; i < tree->GetTreeCtrl().topLevelItemCount(); ++i) gehe(tree->GetTreeCtrl().topLevelItem(i), 0);
    return zeilen;
}

// The number at the start of a cell ("  1234.5", "100 m²").
double zahl(const CListCtrlEx& tabelle, int zeile, int spalte)
{
    const QString text = ToQString(tabelle.GetItemText(zeile, spalte)).trimmed();
    bool ok = false;
    // Text that is no number yields 0 with ok false. The check that follows fails the test, so the
    // 0 cannot slip into a sum unnoticed.
    const double wert = text.section(u' ', 0, 0).toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return wert;
}

// Returns the first row whose trimmed caption starts with the given text, or -1. Matching the
// start lets a caption carry a unit or an addition behind the word.
int zeileMit(const CListCtrlEx& tabelle, const QString& anfang)
{
    for (int r = 0; r < tabelle.GetItemCount(); ++r)
        if (ToQString(tabelle.GetItemText(r, 0)).trimmed().startsWith(anfang)) return r;
    return -1;
}

void bild(QMainWindow* fenster, const char* name)
{
    fenster->resize(1200, 760);
    // The resize has to be worked off before the window is grabbed, or the picture could show the
    // old layout.
    QApplication::processEvents();
    const QString ordner = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(ordner);
    EXPECT_TRUE(fenster->grab().save(ordner + u'/' + QString::fromLatin1(name)));
}

// The file dialogs answer `path` and note where they started and what they offered.
struct Dialog {
    CString ordner;
    QString filter;
    explicit Dialog(const std::string& path)
    {
        // The callback holds this object's address, so the object has to stay alive for as long as
        // a file dialog may ask. The path is copied into it.
        CFileDialog::SetAnswer([this, path](const CFileDialog& d) {
            ordner = d.m_initialDir;
            filter = d.QtFilter();
            return CString(path.c_str());
        });
    }
    // Takes the callback away before the fields it writes to are gone. The tests put each object
    // in a block of its own for this reason.
    ~Dialog() { CFileDialog::SetAnswer(nullptr); }
};

} // namespace

// One long session in which each stage builds on the one before: create, balance, save and reopen,
// CSV round trip, database export, and a file that is refused. Moving a stage changes what the
// later ones start from, such as the modified state and the current path.
TEST(NewElements, ThroughTheWindowFromNewElementsToBalanceFilesAndExports)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    Ordner dir;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    p.app->OnFileNew();

    // One element of every kind through the menu commands.
    for (const Neu& n : kNeu) p.frame()->SendCommand(n.befehl);
    // Fetched after File New. Once the test starts a new model or opens a file, it asks the
    // program for its model again instead of using this pointer.
    CTarveloObjekt* m = p.model();
    for (const Neu& n : kNeu) {
        // The lists of the two parameter set kinds already hold the standard sets, so a count of 1
        // would be wrong for them.
        if (n.bild == 109 || n.bild == 110) continue;
        EXPECT_EQ(m->GetListe(UxString(n.liste))->GetCount(), 1) << n.liste;
    }
    // 17 table rows minus 3 make 14, the number of rows expected in the table of measures.
    const int massnahmen = static_cast<int>(std::size(kNeu)) - 3;  // without parameter sets and area

    // The area drains into the swale; the site gets its yearly rain.
    auto* flaeche = dynamic_cast<CMRFlaeche*>(m->FlaecheListe->GetHead());
    CObjekt* mulde = m->MuldeListe->GetHead();
    ASSERT_NE(flaeche, nullptr);
    flaeche->setNameZiel(mulde->getName());
    // 0.2 ha are 2000 m², which with 800 mm of rain give 1600 m³ from this area alone.
    flaeche->FLAECHE = 0.2;
    flaeche->ABP = "Steildach";
    ASSERT_NE(m->pBemessungsregen, nullptr);
    m->pBemessungsregen->NBrutto = 800.0;
    p.frame()->SendCommand(ID_WASSERBILANZ_BERECHNEN);
    EXPECT_EQ(m->bWBBerechnet, 1);

    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    p.tree()->GetTreeCtrl().expandAll();
    waehle(p.tree(), suche(root, u"Maßnahmen"_s));
    EXPECT_EQ(p.list()->GetListCtrl().GetItemCount(), massnahmen);
    bild(p.frame()->GetWidget(), "main-window-every-kind.png");

    // The total balance: rain on the areas, shared out without rest.
    waehle(p.tree(), suche(root, u"Gesamtwasserbilanz"_s));
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    const int regen = zeileMit(tabelle, u"Niederschlag"_s);
    const int verd = zeileMit(tabelle, u"Verdunstung"_s);
    const int vers = zeileMit(tabelle, u"Versickerung"_s);
    const int abfl = zeileMit(tabelle, u"Abfluss"_s);
    const int gesamt = zeileMit(tabelle, u"Gesamtfläche"_s);
    // Stops here if a caption is not found, because the row numbers go straight into the cell
    // lookups below.
    ASSERT_TRUE(regen >= 0 && verd >= 0 && vers >= 0 && abfl >= 0 && gesamt >= 0);
    const double niederschlag = zahl(tabelle, regen, 1);
    // Millimetres times square metres divided by 1000 give cubic metres: 800 × 2000 / 1000 = 1600.
    // The comparison uses the total area that the table itself shows, which may exceed the roof's
    // 2000 m².
    EXPECT_NEAR(niederschlag, 800.0 * zahl(tabelle, gesamt, 1) / 1000.0, 1.0);
    EXPECT_GE(zahl(tabelle, gesamt, 1), 2000.0);
    EXPECT_GT(niederschlag, 0.0);
    // Evaporation, infiltration and runoff must add up to the rain in column 1 and to 100 in
    // column 3. The tolerance allows for three cells that are each rounded on their own.
    EXPECT_NEAR(zahl(tabelle, verd, 1) + zahl(tabelle, vers, 1) + zahl(tabelle, abfl, 1), niederschlag, 0.2);
    EXPECT_NEAR(zahl(tabelle, verd, 3) + zahl(tabelle, vers, 3) + zahl(tabelle, abfl, 3), 100.0, 0.2);
    for (int c = 0; c < tabelle.GetColumnCount(); ++c)
        EXPECT_GE(tabelle.GetColumnWidth(c), tabelle.header()->sectionSizeHint(c)) << "caption cut: " << c;
    bild(p.frame()->GetWidget(), "water-balance.png");

    // Save, close, open: the same model.
    const std::string modell = dir.datei("modell.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(modell.c_str()));
    // Saving alone is not relied on to set the path; the Open dialog below is expected to start in
    // the folder of this file.
    p.doc()->SetPathName(modell.c_str());
    // Recorded before File New empties the tree, for the comparison after the file has been opened
    // again.
    const QStringList baum = baumKnoten(p.tree());
    p.app->OnFileNew();
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 0);
    {
        Dialog d(modell);
        p.app->OnFileOpen();
        // cleanPath evens out spellings such as a trailing slash before the two folders are
        // compared.
        EXPECT_EQ(QDir::cleanPath(ToQString(d.ordner)), QString::fromStdString(dir.path.string()));
    }
    ASSERT_EQ(p.doc()->GetPathName(), CString(modell.c_str()));
    p.tree()->GetTreeCtrl().expandAll();
    EXPECT_EQ(baumKnoten(p.tree()), baum);
    // Once the loading is over, the progress panes say nothing more.
    QApplication::processEvents();
    CMyStatusBar& status = p.frame()->GetStatusBar();
    EXPECT_EQ(status.GetPaneText(1), CString(""));
    EXPECT_EQ(status.GetPaneText(2), CString(""));

    // CSV export, a new model, the import, an export again: the same bytes.
    const std::string csv1 = dir.datei("erste.csv");
    const std::string csv2 = dir.datei("zweite.csv");
    {
        Dialog d(csv1);
        p.frame()->SendCommand(ID_DATEI_EXPORT_CSV);
        EXPECT_EQ(QDir::cleanPath(ToQString(d.ordner)), QString::fromStdString(dir.path.string()));
    }
    // The question about saving comes up only for a modified model. An answer queued for nothing
    // would be taken by a later message box and show up in the pending count at the end.
    if (p.doc()->IsModified()) ui.QueueMessageBoxAnswer(IDNO);
    p.app->OnFileNew();
    {
        Dialog d(csv1);
        ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
        p.frame()->SendCommand(ID_DATEI_IMPORT_CSV);
    }
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 1);
    {
        Dialog d(csv2);
        p.frame()->SendCommand(ID_DATEI_EXPORT_CSV);
    }
    ASSERT_TRUE(fs::exists(csv2));
    // Two empty results would make the comparison in the next line succeed, so the first export
    // has to have content.
    EXPECT_FALSE(bytes(csv1).empty());
    EXPECT_EQ(bytes(csv2), bytes(csv1));

    // The database export offers and writes a SQLite file, which the database layer reads.
    const std::string db = dir.datei("modell.sqlite");
    {
        Dialog d(db);
        p.frame()->SendCommand(ID_DATEI_EXPORT_ACCESS);
        EXPECT_TRUE(d.filter.contains(u"SQLite-Datenbank (*.sqlite)"_s)) << d.filter.toStdString();
    }
    ASSERT_TRUE(fs::exists(db));
    EXPECT_NE(status.GetPaneText(0).Find(db.c_str()), -1);
    {
        CDaoDatabase datenbank;
        datenbank.Open(db.c_str(), 0, 1);
        CDaoTableDef abfluss(&datenbank);
        abfluss.Open("ABFLUSS");
        // At least 15 records: one for each of the 14 measures and one for the area.
        EXPECT_GE(abfluss.GetRecordCount(), static_cast<long>(massnahmen + 1));
        abfluss.Close();
        datenbank.Close();
    }

    // A file that is no model leaves the open one as it was.
    const std::string fremd = dir.datei("passwd.qxd");
    fs::copy_file("/etc/passwd", fremd);
    // The pointer is kept to show that the failed opening leaves the very same model object in
    // place, not an equal one read afresh.
    CTarveloObjekt* vorher = p.model();
    const QStringList baumVorher = baumKnoten(p.tree());
    const CString pfadVorher = p.doc()->GetPathName();
    // The model read from the CSV file is not saved: the program asks first.
    ui.QueueMessageBoxAnswer(IDNO, "Unbekannt speichern?");
    ui.QueueMessageBoxAnswer(IDOK, "Fehler beim Lesen von Datei");
    // Two boxes come up in the order they were queued: the question about saving, answered with
    // No, then the read error. The null result reports that no document was opened.
    EXPECT_EQ(p.app->OpenDocumentFile(fremd.c_str()), nullptr);
    EXPECT_EQ(p.model(), vorher);
    EXPECT_EQ(p.model()->FlaecheListe->GetCount(), 1);
    EXPECT_EQ(baumKnoten(p.tree()), baumVorher);
    EXPECT_EQ(p.doc()->GetPathName(), pfadVorher);
    // Nothing left in the queue proves that each of the expected boxes really appeared.
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// Runs the program twice with one profile: the width set in the first run has to be the width the
// second one starts with.
TEST(NewElements, TreePaneKeepsItsWidthAndShowsLongNamesWhole)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    {
        Programm p;
        ASSERT_TRUE(p.started);
        QSplitter* splitter = p.frame()->GetSplitter().GetWidget();
        ASSERT_NE(splitter, nullptr);
        p.frame()->GetWidget()->resize(1000, 700);
        splitter->setSizes({333, 600});
        QApplication::processEvents();
        // Checks that the splitter really took the 333, which depends on window size and minimum
        // widths, before the second run is measured against it.
        ASSERT_EQ(splitter->sizes().value(0), 333);
        // Closed as a user would close it, and before the block ends, so the first program is gone
        // when the second one starts.
        EXPECT_TRUE(p.frame()->GetWidget()->close());
    }
    Programm p;
    ASSERT_TRUE(p.started);
    EXPECT_EQ(p.frame()->GetSplitter().GetWidget()->sizes().value(0), 333);
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    // Long names are neither shortened with dots nor tied to the pane's width by a stretched last
    // column.
    EXPECT_EQ(baum.textElideMode(), Qt::ElideNone);
    EXPECT_FALSE(baum.header()->stretchLastSection());
}

TEST(NewElements, HelpOpensThePageOfTheSelectionInTheBrowser)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    QStringList aufrufe;
    // The starter is called in place of a real browser. It writes to a local list by reference, so
    // it has to be replaced before the test ends. Returning true reports a successful start.
    CAppBasis::SetBrowserStarter([&](const QString& programm, const QStringList& argumente) {
        aufrufe << programm + u' ' + argumente.join(u' ');
        // One page, no shell words: the page is the single argument.
        EXPECT_EQ(argumente.size(), 1);
        EXPECT_TRUE(QFileInfo(argumente.value(0)).isFile()) << argumente.value(0).toStdString();
        return true;
    });
    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    const std::pair<QString, QString> faelle[] = {
        {u"Mulden"_s, u"mulde.htm"_s},
        {u"Gesamtwasserbilanz"_s, u"wasserbilanz.htm"_s},
        {u"Flächen"_s, u"flaechen.htm"_s},
        {u"Regenrückhaltebecken"_s, u"rhb.htm"_s},
    };
    for (const auto& [knoten, seite] : faelle) {
        waehle(p.tree(), suche(root, knoten));
        // Cleared for each node, so a size of 1 afterwards means that this one help command
        // started the browser once.
        aufrufe.clear();
        p.frame()->SendCommand(ID_HELP);
        ASSERT_EQ(aufrufe.size(), 1) << knoten.toStdString();
        EXPECT_TRUE(aufrufe[0].startsWith(u"xdg-open "_s));
        // The slash in front makes the whole file name count: "xmulde.htm" would not pass for
        // "mulde.htm".
        EXPECT_TRUE(aufrufe[0].endsWith(u'/' + seite)) << aufrufe[0].toStdString();
    }
    aufrufe.clear();
    p.frame()->SendCommand(ID_HELP_FINDER);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_TRUE(aufrufe[0].endsWith(u"/start.htm"_s));
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());

    // Without a browser the message names the page, so that the user can open it by hand.
    const QString start = aufrufe[0].mid(QStringLiteral("xdg-open ").size());
    CAppBasis::SetBrowserStarter([](const QString&, const QStringList&) { return false; });
    ui.QueueMessageBoxAnswer(IDOK, "Browser konnte nicht gestartet werden");
    p.frame()->SendCommand(ID_HELP_FINDER);
    CAppBasis::SetBrowserStarter(nullptr);
    const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    // The count covers the whole test. It can be 1 here because the check above found no box
    // before the starter began to fail.
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(ToQString(boxen[0].text).contains(start)) << boxen[0].text.str();

    // Every topic of the program has its page, and the pages link only to pages that exist.
    const QDir hilfe(QStringLiteral(KALVENA_BUILD_DIR "/help"));
    // The range takes in -1 and codes that belong to no element, so the lookup has to name an
    // existing page for those as well.
    for (int code = -1; code < 200; ++code)
        EXPECT_TRUE(hilfe.exists(QString::fromLatin1(CPelvarApp::HilfeThema(code)))) << code;
    // Takes link targets without a "#"; a link with an anchor does not match and is not checked. A
    // link to an outside address would be looked up as a file and fail.
    const QRegularExpression link(u"href=\"([^\"#]+)\""_s);
    for (const QString& name : hilfe.entryList({u"*.htm"_s})) {
        QFile datei(hilfe.filePath(name));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(datei.readAll());
        // The iterator moves on inside the check itself, so the loop head has no step of its own.
        for (auto m = link.globalMatch(text); m.hasNext();)
            EXPECT_TRUE(hilfe.exists(m.next().captured(1))) << name.toStdString();
    }
}

// Tells the two sources of a help topic apart: the open sheet and the tree's selection. The
// selection is moved to the project first, so a topic taken from the tree would be the wrong one.
TEST(NewElements, F1OnEveryPageOfASheetOrAWizardOpensTheTopicOfItsElementKind)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    QStringList seiten;
    // Keeps just the file name of the page, so the comparison does not depend on where the help
    // folder lies.
    CAppBasis::SetBrowserStarter([&](const QString&, const QStringList& argumente) {
        seiten << QFileInfo(argumente.value(0)).fileName();
        return true;
    });
    CTarveloObjekt* m = p.model();
    (new CMulde(m, UxString("Mulde F1")))->setNameZiel(m->pNirvana->getName());
    auto* dach = new CMRFlaeche(m, UxString("Dach F1"));
    dach->setNameABP(UxString("Steildach"));
    dach->setFlaeche(0.02);
    dach->setNameZiel(UxString("Mulde F1"));
    // Called once the swale and the area exist and are linked by name, and before a sheet opens on
    // them.
    m->InitBestand();
    // The guide, shown once the window is up, is set aside as a user would before working on a sheet.
    QApplication::processEvents();
    if (CStepByStepDialog* guide = p.frame()->GetStepByStepDialog(); guide && guide->GetWidget())
        guide->GetWidget()->hide();
    // F1 on each page of the sheet, while the tree points at the whole project.
    struct Fall {
        int code;
        const char* name;
        QString seite;
    };
    const Fall faelle[] = {{128, "Mulde F1", u"mulde.htm"_s}, {98, "", u"wasserbilanz.htm"_s}, {94, "", u"projekt.htm"_s}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        UxString name(f.name);
        // The names of the rain and of the project data are known only at run time, so their rows
        // in the table leave the name empty.
        if (f.code == 98) name = m->pBemessungsregen->getName();
        if (f.code == 94) name = m->pProjektdaten->getName();
        p.frame()->OpenPropertyDialog(m, f.code, name);
        UxString wurzel;
        // Moves the document's selection away from the element whose sheet was just opened.
        p.doc()->ChangeItem(1, -1, 0, wurzel);
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        ASSERT_NE(sheet, nullptr);
        sheet->GetDialog()->activateWindow();
        QApplication::processEvents();
        ASSERT_GT(sheet->GetPageCount(), 0);
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            sheet->SetActivePage(i);
            seiten.clear();
            QTest::keyClick(sheet->GetPage(i)->GetWidget(), Qt::Key_F1);
            // The joined text also checks the number of calls: without one it is empty, and two
            // give two names with a blank between them.
            EXPECT_EQ(seiten.join(u' ').toStdString(), f.seite.toStdString()) << i;
        }
        p.frame()->HideModelessPropSheet();
        QApplication::processEvents();
    }

    // In the modal wizard of a new element the main window's F1 is out of reach: the sheet's own.
    seiten.clear();
    bool gesehen = false;
    // StartPropertyDialog does not return while the wizard is open. The timer is therefore set
    // beforehand and fires inside the wizard's own event loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        gesehen = true;
        // The key goes to the field with the focus, where a user's key press would arrive, or to
        // the dialog if nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F1);
        // Cancelling ends the modal loop and makes the call below return false; otherwise the test
        // would hang there.
        w->reject();
    });
    UxString neu("Mulde F2");
    EXPECT_FALSE(p.frame()->StartPropertyDialog(128, new CMulde(m, neu), neu));
    // Without this flag a wizard that never came up could pass for a cancelled one.
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(seiten.join(u' ').toStdString(), "mulde.htm");
    EXPECT_EQ(m->Objektliste->find(UxString("Mulde F2")), nullptr) << "the cancelled wizard takes the element away";
    CAppBasis::SetBrowserStarter(nullptr);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(NewElements, InstalledHelpIsFoundBesideTheProgramsFolder)
{
    Ordner dir;
    fs::create_directories(dir.path / "bin");
    fs::create_directories(dir.path / "share/kalvena/help");
    std::ofstream(dir.path / "share/kalvena/help/start.htm") << "<html></html>";
    // The file itself is not created. The search uses the folder it lies in, and from "bin" the
    // installed pages are in "../share/kalvena/help".
    const CString programm((dir.path / "bin/pelvar.chm").string().c_str());
    // Has to run before the folder "bin/help" exists, since a page found there takes precedence.
    EXPECT_EQ(QDir::cleanPath(ToQString(CAppBasis::HilfeSeiteGefunden(programm, "::/start.htm"))),
              QString::fromStdString((dir.path / "share/kalvena/help/start.htm").string()));
    // Beside the program wins over the installed folder.
    fs::create_directories(dir.path / "bin/help");
    std::ofstream(dir.path / "bin/help/start.htm") << "<html></html>";
    EXPECT_EQ(QDir::cleanPath(ToQString(CAppBasis::HilfeSeiteGefunden(programm, "::/start.htm"))),
              QString::fromStdString((dir.path / "bin/help/start.htm").string()));
}

TEST(NewElements, ContextMenusInsertKeyAndEditCommandsActOnTheSelection)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    QTreeWidgetItem* mulden = suche(root, u"Mulden"_s);
    ASSERT_NE(mulden, nullptr);

    // "Neu hinzufügen" of the group's context menu, then the Insert key.
    waehle(p.tree(), mulden);
    // Called on the tree itself and without a CCmdUI, so the command is carried out and not just
    // asked for its state.
    p.tree()->OnCmdMsg(11726, nullptr);
    ASSERT_EQ(m->MuldeListe->GetCount(), 1);
    waehle(p.tree(), mulden);
    EXPECT_TRUE(p.tree()->OnKeyDown(Qt::Key_Insert));
    ASSERT_EQ(m->MuldeListe->GetCount(), 2);
    // On an element: "Neu hinzufügen" and "Duplizieren" reach the document through the frame.
    waehle(p.tree(), mulden->child(0));
    // On an element the document reports item type 1, while a group reports 0. The menus and
    // commands offered depend on it.
    EXPECT_EQ(p.doc()->GetItemTyp(), 1);
    p.frame()->SendCommand(ID_ELEMENT_NEU);
    ASSERT_EQ(m->MuldeListe->GetCount(), 3);
    waehle(p.tree(), mulden->child(0));
    // The name is copied, since the selection it was read from may change with the next command.
    const UxString original = p.doc()->GetSelectedName();
    p.frame()->SendCommand(ID_ELEMENT_KOPIEREN);
    ASSERT_EQ(m->MuldeListe->GetCount(), 4);
    EXPECT_NE(m->MuldeListe->GetTail()->getName(), original);
    EXPECT_EQ(mulden->childCount(), 4);
    // The table's context menu of the group: its rows are the swales.
    waehle(p.tree(), mulden);
    EXPECT_EQ(p.list()->GetListCtrl().GetItemCount(), 4);
    p.frame()->SendCommand(ID_ELEMENT_NEU);
    EXPECT_EQ(m->MuldeListe->GetCount(), 5);
    EXPECT_EQ(p.list()->GetListCtrl().GetItemCount(), 5);

    // Duplicate and delete are offered for elements only; delete asks first.
    waehle(p.tree(), mulden);
    // A state query with the group still selected: duplicating has to be disabled there, whereas
    // adding worked on the same node.
    CCmdUI kopieren(ID_ELEMENT_KOPIEREN);
    ASSERT_TRUE(p.frame()->OnCmdMsg(ID_ELEMENT_KOPIEREN, &kopieren));
    EXPECT_EQ(kopieren.Enabled(), std::optional<bool>(false));
    waehle(p.tree(), mulden->child(0));
    // Noted before the deletion, because afterwards the selection no longer leads to this element.
    const UxString weg = p.doc()->GetSelectedName();
    ui.QueueMessageBoxAnswer(IDYES);
    p.frame()->SendCommand(ID_ELEMENT_LOESCHEN);
    // The element must be gone from the overall list as well as from the list of its kind, which
    // drops from 5 to 4.
    EXPECT_EQ(m->Objektliste->find(weg), nullptr);
    EXPECT_EQ(m->MuldeListe->GetCount(), 4);
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

TEST(NewElements, EveryTableOfEveryCreatedClassHasItsCaptions)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* m = p.model();
    for (const Neu& n : kNeu) {
        CObjektListe* liste = m->GetListe(UxString(n.liste));
        ASSERT_NE(liste, nullptr);
        CListenInfo* info = liste->GetListenInfo();
        ASSERT_NE(info, nullptr) << n.liste;
        ASSERT_GT(info->GetAnzahlTabellen(), 0) << n.liste;
        for (int t = 0; t < info->GetAnzahlTabellen(); ++t) {
            CTabellenInfo* tabelle = info->GetTabellenInfo(t);
            ASSERT_NE(tabelle, nullptr) << n.liste << " " << t;
            int gezeigt = 0;
            for (int f = 0; f < tabelle->GetSpalten(); ++f) {
                // Fields that are not displayed may have an empty caption, so they are neither
                // checked nor counted.
                if (!tabelle->Feld(f).bAnzeigen) continue;
                ++gezeigt;
                EXPECT_FALSE(ToQString(tabelle->Feld(f).sText).trimmed().isEmpty()) << n.liste << " table " << t << " field " << f;
            }
            EXPECT_GT(gezeigt, 1) << n.liste << " table " << t;
        }
    }
}

namespace {

// The mnemonic letters of a menu's items, which must differ; then those of its sub-menus.
void pruefeMnemonics(QMenu* menu, const QString& pfad)
{
    // Local to one call, so letters have to differ within one menu but may return in a sub-menu.
    QMap<QChar, QString> gesehen;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString text = action->text();
        const qsizetype stelle = text.indexOf(u'&');
        // An ampersand at the very end marks no letter and is passed over.
        if (stelle >= 0 && stelle + 1 < text.size()) {
            // Lower case, so that "&Neu" and "E&nde" count as the same letter.
            const QChar buchstabe = text.at(stelle + 1).toLower();
            EXPECT_FALSE(gesehen.contains(buchstabe))
                << (pfad + u": "_s + text + u" / "_s + gesehen.value(buchstabe)).toStdString();
            gesehen.insert(buchstabe, text);
        }
        if (action->menu()) pruefeMnemonics(action->menu(), pfad + u" > "_s + text);
    }
}

} // namespace

TEST(NewElements, MenuItemsHaveDistinctMnemonics)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // The captions of the menu bar just start the path shown in a failure; their own letters are
    // not compared with each other.
    for (QAction* oben : p.frame()->GetWidget()->menuBar()->actions())
        if (oben->menu()) pruefeMnemonics(oben->menu(), oben->text());
}

TEST(NewElements, BillItemsTakeTheNextPositionOfTheSelectedSection)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m->MassenTextListe, nullptr);
    // The pointers present beforehand are kept, so the new items can be told from the old ones
    // wherever they were put in the list.
    const std::vector<CObjekt*> alt(m->MassenTextListe->begin(), m->MassenTextListe->end());
    // Selecting a new item asks whether to replace the chosen quantities: No keeps them.
    ui.QueueMessageBoxAnswer(IDNO, "Massenermittlung");
    p.frame()->SendCommand(19707);
    ui.QueueMessageBoxAnswer(IDNO, "Massenermittlung");
    p.frame()->SendCommand(19707);
    std::vector<CMassenTextAllg*> neue;
    for (CObjekt* o : *m->MassenTextListe)
        if (std::find(alt.begin(), alt.end(), o) == alt.end()) neue.push_back(dynamic_cast<CMassenTextAllg*>(o));
    ASSERT_EQ(neue.size(), 2u);
    ASSERT_TRUE(neue[0] && neue[1]);
    // Both general items of section 1, one position after the other, with names of their own.
    EXPECT_EQ(neue[0]->GetTitel(), 1);
    EXPECT_EQ(neue[1]->GetTitel(), 1);
    // The absolute difference leaves open which of the two comes first in the list; they just have
    // to be neighbours.
    EXPECT_EQ(std::abs(neue[1]->GetPos() - neue[0]->GetPos()), 1);
    EXPECT_NE(neue[0]->getName(), neue[1]->getName());
    for (CObjekt* o : alt) {
        auto* posten = dynamic_cast<CMassenTextTitel*>(o);
        if (!posten || posten->GetTitel() != 1) continue;
        EXPECT_LT(posten->GetPos(), std::min(neue[0]->GetPos(), neue[1]->GetPos()));
    }

    // A copy of a selected item is an item of its class with a name of its own.
    UxString name = neue[0]->getName();
    // Selects the first new item by name. The code 172 stands for a general item and is handed to
    // InsertObjekt as well.
    p.doc()->ChangeItem(4, 172, 172, name);
    ui.QueueMessageBoxAnswer(IDNO, "Massenermittlung");
    CObjekt* kopie = p.tree()->InsertObjekt(172, name);
    ASSERT_NE(kopie, nullptr);
    EXPECT_NE(dynamic_cast<CMassenTextAllg*>(kopie), nullptr);
    EXPECT_NE(kopie->getName(), name);
    // Two items from the command and one copy make three more than at the start.
    EXPECT_EQ(m->MassenTextListe->GetCount(), static_cast<int>(alt.size()) + 3);
}

TEST(NewElements, TheOptionsCommandOpensTheDesignProgramsSheetAndOkStoresIt)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // The caller owns the returned sheet. It is released before the modal one is opened, so the
    // two never exist side by side.
    std::unique_ptr<COptionenPropSheetBasis> sheet(p.doc()->OpenOptionenPropSheet(0));
    ASSERT_NE(dynamic_cast<COptionenPropSheet*>(sheet.get()), nullptr);
    EXPECT_GE(sheet->GetPageCount(), 2);
    sheet.reset();

    CCmdUI zustand(ID_PROJEKT_OPTIONEN);
    ASSERT_TRUE(p.frame()->OnCmdMsg(ID_PROJEKT_OPTIONEN, &zustand));
    EXPECT_EQ(zustand.Enabled(), std::optional<bool>(true));
    bool gesehen = false;
    // The options sheet is modal, so the click on OK has to be scheduled before it opens and
    // happens inside its event loop.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        gesehen = true;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == u"OK"_s) b->click();
    });
    EXPECT_EQ(p.doc()->ZeigeOptionen(0), IDOK);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The action of a command in a menu or one of its sub-menus.
QAction* aktion(QMenu* menu, UINT id)
{
    // Depth-first search. An entry that opens a sub-menu is never the answer itself, even if its
    // data equals the id; the search goes on inside it.
    for (QAction* a : menu->actions()) {
        if (a->data().toUInt() == id && !a->menu()) return a;
        if (a->menu())
            if (QAction* b = aktion(a->menu(), id)) return b;
    }
    return nullptr;
}

// The context menu of the tree's selection, as a right click builds it; the command chosen.
bool kontext(CPelvarTreeView* baum, UINT befehl)
{
    // The menu is built for the selected item's type and owned here. Its actions go with it, so
    // the chosen one is triggered before the function returns.
    std::unique_ptr<QMenu> menu = baum->BaueMenu(baum->KontextMenu(baum->GetDocument()->GetItemTyp()));
    QAction* a = menu ? aktion(menu.get(), befehl) : nullptr;
    // False covers both a selection without a menu and a menu without this command. True says that
    // the entry was there and was triggered; callers check the effect themselves.
    if (!a) return false;
    a->trigger();
    QApplication::processEvents();
    return true;
}

} // namespace

// A new model has no element to open the element menu on: "Importieren..." stands in the menu of
// every element group and in the menu "Systemelemente", and each opens the import's file dialog.
TEST(NewElements, TheElementImportIsReachedFromEachGroupsMenuAndTheElementsMenuOfANewModel)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    int gefragt = 0;
    // Counts the dialogs that open a file with the element extension and ignores others. The empty
    // name it returns chooses no file.
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        if (d.IsOpenDialog() && d.DefaultExt() == CString("qxe")) ++gefragt;
        return CString();
    });
    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    for (const Neu& n : kNeu) {
        QTreeWidgetItem* gruppe = suche(root, QString::fromUtf16(n.gruppe));
        ASSERT_NE(gruppe, nullptr) << n.liste;
        waehle(p.tree(), gruppe);
        ASSERT_EQ(p.doc()->GetItemTyp(), 0) << n.liste;
        const int vorher = gefragt;
        EXPECT_TRUE(kontext(p.tree(), ID_ELEMENT_IMPORT)) << "no import in the menu of " << n.liste;
        EXPECT_EQ(gefragt, vorher + 1) << n.liste;
    }

    QMenu* elemente = nullptr;
    for (QAction* a : p.frame()->GetWidget()->findChild<QMenuBar*>()->actions())
        if (a->menu() && a->text() == u"&Systemelemente"_s) elemente = a->menu();
    ASSERT_NE(elemente, nullptr);
    // Sent by hand, as the menu is not really opened here; the entry's state is read after it.
    emit elemente->aboutToShow();
    QAction* import = aktion(elemente, ID_ELEMENT_IMPORT);
    ASSERT_NE(import, nullptr) << "no import in the menu Systemelemente";
    EXPECT_TRUE(import->isEnabled());
    const int vorher = gefragt;
    import->trigger();
    QApplication::processEvents();
    EXPECT_EQ(gefragt, vorher + 1);
    // The callback refers to a local counter and must not outlive the test.
    CFileDialog::SetAnswer(nullptr);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(NewElements, TheBillGroupTakesTitlesAndEachTitleItsItemsShaftsAndMouldedParts)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    QTreeWidgetItem* root = p.tree()->GetTreeCtrl().topLevelItem(0);
    QTreeWidgetItem* gruppe = suche(root, u"Massenermittlung"_s);
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->childCount(), 0);

    // The group: Insert key, then its context menu, each make a title of the next number.
    waehle(p.tree(), gruppe);
    // Type 0 is a group, 3 a title line; the checks below rely on this difference when they pick
    // the menu.
    EXPECT_EQ(p.doc()->GetItemTyp(), 0);
    EXPECT_TRUE(p.tree()->OnKeyDown(Qt::Key_Insert));
    waehle(p.tree(), gruppe);
    EXPECT_TRUE(kontext(p.tree(), ID_MASSEN_NEU_TITEL));
    ASSERT_EQ(gruppe->childCount(), 2);
    EXPECT_EQ(gruppe->child(0)->text(0), u"Titel 1"_s);
    EXPECT_EQ(gruppe->child(1)->text(0), u"Titel 2"_s);
    EXPECT_EQ(CTreeCtrlEx::ItemImage(gruppe->child(1)), 87);

    // In title 2: an item, a shaft and a moulded part through its context menu, and an item by
    // the menu command; each takes the next position of the title.
    struct Fall {
        UINT befehl;
        int bild;
        const char* klasse;
    };
    const Fall faelle[] = {{ID_MASSEN_NEU_POSITION, 172, "CMassenTextAllg"},
                           {ID_MASSEN_NEU_SCHACHT, 174, "CMassenTextSchacht"},
                           {ID_MASSEN_NEU_FORMTEIL, 173, "CMassenTextFormteil"}};
    for (const Fall& f : faelle) {
        // The title is selected again in each round, since a record just created may have taken
        // the selection.
        waehle(p.tree(), gruppe->child(1));
        EXPECT_EQ(p.doc()->GetItemTyp(), 3);
        EXPECT_TRUE(kontext(p.tree(), f.befehl)) << f.klasse;
    }
    waehle(p.tree(), gruppe->child(1));
    p.frame()->SendCommand(ID_MASSEN_NEU_POSITION);
    QTreeWidgetItem* titel2 = gruppe->child(1);
    ASSERT_EQ(titel2->childCount(), 4);
    // The first three records were made in the order of the table above, so record i has to match
    // row i and stand at position i + 1. The fourth, made by the menu command, is covered by the
    // count.
    for (int i = 0; i < 3; ++i) {
        auto* satz = dynamic_cast<CMassenTextTitel*>(m->Objektliste->find(FromQString(titel2->child(i)->text(0))));
        ASSERT_NE(satz, nullptr) << i;
        EXPECT_STREQ(satz->GetRuntimeClass()->m_lpszClassName, faelle[i].klasse);
        EXPECT_EQ(CTreeCtrlEx::ItemImage(titel2->child(i)), faelle[i].bild);
        EXPECT_EQ(satz->GetTyp(), MASSEN_TYP_EIGEN);
        EXPECT_EQ(satz->GetTitel(), 2);
        EXPECT_EQ(satz->GetPos(), i + 1);
    }
    // On a record: Insert makes one more of its class in its title.
    waehle(p.tree(), titel2->child(1));
    EXPECT_TRUE(p.tree()->OnKeyDown(Qt::Key_Insert));
    ASSERT_EQ(titel2->childCount(), 5);
    EXPECT_EQ(CTreeCtrlEx::ItemImage(titel2->child(4)), 174);

    // Without its title line, a title's items stay in the tree under their number.
    ui.QueueMessageBoxAnswer(IDYES);
    p.tree()->DeleteObjekt(FromQString(gruppe->child(1)->text(0)), 1);
    // Root and group are looked up again, because the deletion may have rebuilt the tree and the
    // old node pointers would then be stale.
    root = p.tree()->GetTreeCtrl().topLevelItem(0);
    gruppe = suche(root, u"Massenermittlung"_s);
    ASSERT_NE(gruppe, nullptr);
    ASSERT_EQ(gruppe->childCount(), 2);
    EXPECT_EQ(gruppe->child(1)->childCount(), 5);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

// "Duplizieren" on a bill item: the copy takes the next free position of its title once, and
// the bill's CSV and GAEB file number it so (the only item of title 3 copied is 03.0002).
TEST(NewElements, ADuplicatedBillItemTakesTheNextPositionOnceInTheTreeTheCsvAndTheGaebFile)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    // Each kind of item in a title of its own: the title's positions, the one copied, the
    // copy's position.
    struct Fall {
        int titel;
        std::vector<int> positionen;
        int kopiert;
        int erwartet;
    };
    // In title 5, item 2 of 4 is copied and must land at 5, not at 3: the copy goes behind the
    // title's last position, not behind its source. Title 4 copies its last item, 5 to 6, and
    // title 3 its single one, 1 to 2.
    const Fall faelle[] = {{3, {1}, 1, 2}, {4, {1, 2, 3, 4, 5}, 5, 6}, {5, {1, 2, 3, 4}, 2, 5}};
    for (const Fall& f : faelle) {
        // The title line gets position -1, so the search by position below cannot mistake it for
        // an item.
        new CMassenTextTitel(m, 1, f.titel, -1, UxString(("Titel " + std::to_string(f.titel)).c_str()));
        for (int pos : f.positionen) {
            const std::string name = "Satz " + std::to_string(f.titel) + "." + std::to_string(pos);
            if (f.titel == 3) new CMassenTextAllg(m, MASSEN_TYP_EIGEN, f.titel, pos, UxString(name.c_str()), 1754);
            else if (f.titel == 4)
                new CMassenTextFormteil(m, MASSEN_TYP_EIGEN, f.titel, pos, UxString(name.c_str()), 1881u, UxString(),
                                        UxString(), UxString(), UxString());
            else new CMassenTextSchacht(m, MASSEN_TYP_EIGEN, f.titel, pos, UxString(name.c_str()), 1881u);
        }
    }
    // The records were put straight into the model. The tree has to be rebuilt to show them, since
    // Dupliziere looks for its element there.
    p.tree()->PopulateTree();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        auto* quelle = dynamic_cast<CMassenTextTitel*>(m->MassenTextListe->GetTail());
        for (CObjekt* o : *m->MassenTextListe)
            if (auto* t = dynamic_cast<CMassenTextTitel*>(o); t && t->GetTitel() == f.titel && t->GetPos() == f.kopiert)
                quelle = t;
        // Confirms that the search hit the wanted record and did not just keep its start value.
        ASSERT_EQ(quelle->GetPos(), f.kopiert);
        // The copy is recognised as the one pointer that was not in the list before.
        const std::vector<CObjekt*> vorher(m->MassenTextListe->begin(), m->MassenTextListe->end());
        ASSERT_TRUE(Dupliziere(p, ToQString(quelle->getName())));
        CMassenTextTitel* kopie = nullptr;
        for (CObjekt* o : *m->MassenTextListe)
            if (std::find(vorher.begin(), vorher.end(), o) == vorher.end()) kopie = dynamic_cast<CMassenTextTitel*>(o);
        ASSERT_NE(kopie, nullptr);
        EXPECT_STREQ(kopie->GetRuntimeClass()->m_lpszClassName, quelle->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(kopie->GetTitel(), f.titel);
        EXPECT_EQ(kopie->GetPos(), f.erwartet);
        EXPECT_NE(kopie->getName(), quelle->getName());
    }

    // The files number the copy of title 3's only item as its second position.
    testhilfe::TempDir dir;
    ASSERT_TRUE(p.doc()->ExportLvCsv(CString(dir.file("lv.csv").c_str())));
    std::ifstream csv(dir.file("lv.csv"), std::ios::binary);
    std::vector<std::string> titel3;
    // "CMassenTextAllg;" is 16 characters long, so the second field starts at index 16 and runs to
    // the next semicolon: a line that starts with "CMassenTextAllg;3,2;" gives "3,2".
    for (std::string z; std::getline(csv, z);)
        if (z.rfind("CMassenTextAllg;3,", 0) == 0) titel3.push_back(z.substr(16, z.find(';', 16) - 16));
    EXPECT_EQ(titel3, (std::vector<std::string>{"3,1", "3,2"}));
    ASSERT_TRUE(p.doc()->ExportLvGaeb(CString(dir.file("lv.d81").c_str())));
    platform::GaebReader leser;
    ASSERT_TRUE(leser.Open(dir.file("lv.d81").c_str())) << leser.Error();
    platform::GaebHeader kopf;
    // The header is read before the first record is asked for.
    ASSERT_TRUE(leser.ReadHeader(kopf));
    std::vector<std::string> nummern;
    for (platform::GaebRecord s; leser.NextRecord(s);)
        if (s.itemNumber.rfind("03", 0) == 0) nummern.push_back(s.itemNumber);
    // Item numbers are two digits of title and four of position: title 3 is "03", and its copy at
    // position 2 is "030002". The title line counts as a record of its own.
    EXPECT_EQ(nummern, (std::vector<std::string>{"03", "030001", "030002"}));
    EXPECT_TRUE(ui.Failures().empty());
}

// "Duplizieren" on a pipe: the copy has the pipe's length, inverts, profile and routing, under
// a name of its own.
TEST(NewElements, ADuplicatedPipeCarriesItsRunProfileAndRouting)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    auto* rohr = new CRohrleitung(m, UxString("L1"));
    // Comes before the fields are set, so that the values below are the ones the copy is compared
    // with.
    rohr->Neu();
    // The five figures set here differ from one another, so a value copied into the wrong field
    // would be noticed.
    rohr->fLaenge = 123.0;
    rohr->fSohleOben = 2.5;
    rohr->fSohleUnten = 2.0;
    rohr->iLeitungsTyp = TRANSPORT_DRUCK;
    rohr->fDN = 0.4;
    rohr->fKB = 0.0015;
    p.tree()->PopulateTree();
    ASSERT_TRUE(Dupliziere(p, u"L1"_s));
    ASSERT_EQ(m->RohrleitungListe->GetCount(), 2);
    auto* kopie = dynamic_cast<CRohrleitung*>(m->RohrleitungListe->GetTail());
    ASSERT_NE(kopie, nullptr);
    EXPECT_NE(kopie->getName(), rohr->getName());
    // Pointers to members let one loop compare the double fields under a readable label; the pipe
    // type is no double and is compared separately.
    const std::pair<double CRohrleitung::*, const char*> felder[] = {
        {&CRohrleitung::fLaenge, "length"},       {&CRohrleitung::fSohleOben, "upper invert"},
        {&CRohrleitung::fSohleUnten, "lower invert"}, {&CRohrleitung::fDN, "DN"},
        {&CRohrleitung::fKB, "roughness"}};
    for (const auto& [feld, was] : felder)
        EXPECT_DOUBLE_EQ(kopie->*feld, rohr->*feld) << was;
    EXPECT_EQ(kopie->iLeitungsTyp, TRANSPORT_DRUCK);
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(NewElements, TheChoosersDitchButtonCreatesADitch)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    int index = -1;
    // Looks up the button by its control id, so the test does not depend on its place among the
    // 14.
    for (int i = 0; i < 14; ++i)
        if (CElementTypDialog::Knopf(i) == 24105) index = i;
    ASSERT_GE(index, 0);
    EXPECT_EQ(CElementTypDialog::ElementCode(index), 153);
    p.frame()->StartStepByStepDialog(p.doc());
    CStepByStepDialog* guide = p.frame()->GetStepByStepDialog();
    ASSERT_NE(guide, nullptr);
    // Set by hand, as this model has no area.
    p.doc()->m_iMarken[CStepByStepDialogBasis::Flaechen] = 1;
    // Stands in for the chooser dialog and returns the ditch button's index at once, so no modal
    // window has to be operated.
    guide->m_waehleTyp = [index] { return index; };
    ui.QueueMessageBoxAnswer(IDNO, "Bewirtschaftungsmaßnahme");
    guide->OnButtonMassnahmen();
    ASSERT_EQ(p.model()->FliessgewaesserListe->GetCount(), 1);
    auto* graben = dynamic_cast<CAbfluss*>(p.model()->FliessgewaesserListe->GetHead());
    ASSERT_NE(graben, nullptr);
    EXPECT_EQ(graben->getNameZiel(), p.model()->pNirvana->getName());
    EXPECT_NE(suche(p.tree()->GetTreeCtrl().topLevelItem(0), ToQString(graben->getName())), nullptr);
    EXPECT_TRUE(ui.Failures().empty());
}

// A site whose water all evaporates and infiltrates: its runoff comes out of the balance as a
// rounding leftover a little below zero. No figure the user reads shows it as "-0": not the
// balance's table, nor its page, nor the RTF report, nor the printed report.
TEST(NewElements, NoFigureOfTheWaterBalanceShowsMinusZero)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    testhilfe::TempDir dir;
    CTarveloObjekt* m = p.model();
    auto* satz = dynamic_cast<CAbflBildParamBasis*>(m->AbflBildParamUndurchListe->find(UxString("Steildach")));
    ASSERT_NE(satz, nullptr);
    auto* dach = new CMRFlaeche(m, UxString("Dach"));
    dach->setNameZiel(m->pNirvana->getName());
    dach->setNameABP("Steildach");
    m->InitBestand();
    // Set after InitBestand and before the search, so that each trial balance uses it.
    m->pBemessungsregen->NBrutto = 803.7;
    // The shares and the roof's size for which the runoff is such a leftover.
    bool gefunden = false;
    for (double verd : {10.0, 20.0, 30.0, 33.3, 45.0, 55.5, 70.1, 80.0}) {
        for (double flaeche : {0.0123, 0.07, 0.31, 1.7, 2.345}) {
            // The shares always add up to 100 with zero for the runoff, for example 33.3 + 0 +
            // 66.7. What remains as runoff can then only come from rounding.
            satz->setWBProz(verd, 0.0, 100.0 - verd, satz->getWBMarke());
            dach->FLAECHE = flaeche;
            // Clears the mark of a finished balance, because the shares and the area have changed
            // since the last round.
            m->bWBBerechnet = 0;
            m->BerechnenWB();
            m->pWasserBilanz->BerechneWBPelvar();
            const double ablauf = m->pWasserBilanz->AblaufSys;
            // Takes a runoff between -0.000001 and 0: far too small to be a real amount, but with
            // a minus sign that careless formatting would show as "-0".
            if (ablauf < 0.0 && ablauf > -1e-6) gefunden = true;
            if (gefunden) break;
        }
        if (gefunden) break;
    }
    // Without such a value the checks below would pass without having tested anything.
    ASSERT_TRUE(gefunden) << "no shares give a runoff just below zero";
    p.tree()->PopulateTree();
    // "-0", "-0,0", "-0.00" and the like, not "-0,05".
    const QRegularExpression minusNull(u"-0(?:[.,]0+)?(?![.,]?[0-9])"_s);
    struct Ort {
        const char* was;
        QString text;
    };
    std::vector<Ort> orte;

    QTreeWidgetItem* gesamt = suche(p.tree()->GetTreeCtrl().topLevelItem(0), u"Gesamtwasserbilanz"_s);
    ASSERT_NE(gesamt, nullptr);
    waehle(p.tree(), gesamt);
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    ASSERT_GT(tabelle.GetItemCount(), 5);
    QString zeilen;
    // The bar between the cells keeps neighbours apart; "-0" followed directly by a "5" would
    // otherwise no longer look like a minus zero.
    for (int r = 0; r < tabelle.GetItemCount(); ++r)
        for (int c = 0; c < tabelle.GetColumnCount(); ++c) zeilen += ToQString(tabelle.GetItemText(r, c)) + u'|';
    orte.push_back({"the balance's table", zeilen});

    testapp::DoppelklickImBaum(p, u"Gesamtwasserbilanz"_s);
    QString seite;
    // Hidden dialogs and hidden fields are left out, as the test is about figures the user can
    // read.
    for (QDialog* d : p.frame()->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible())
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->isVisible()) seite += e->text() + u'|';
    ASSERT_FALSE(seite.isEmpty()) << "the balance's page did not open";
    orte.push_back({"the balance's page", seite});
    p.frame()->HideModelessPropSheet();

    const std::string rtf = dir.file("bericht.rtf");
    ASSERT_TRUE(p.doc()->SchreibeBericht(CString(rtf.c_str())));
    std::ifstream in(rtf, std::ios::binary);
    // Latin-1 turns each byte into one character, so the file's bytes can be searched without any
    // decoding error.
    orte.push_back({"the RTF report", QString::fromLatin1(std::string(std::istreambuf_iterator<char>(in), {}))});

    CDruckberichtDialog bericht(nullptr, CString(dir.file("WB-RPT.mdb").c_str()), m);
    // The dialog is set up directly and not run modally, so the report can be read without closing
    // a window.
    bericht.InitDialog();
    ASSERT_TRUE(bericht.BerichtSichtbar());
    orte.push_back({"the printed report", bericht.Bericht()->Dokument()->toPlainText()});

    for (const Ort& ort : orte) {
        // A hit must not be followed by a digit, with or without a separator. "-0,0" in front of a
        // bar is found, while in "-0,05" both "-0,0" and the shorter "-0" are refused because
        // digits follow.
        const QRegularExpressionMatch treffer = minusNull.match(ort.text);
        // Shows 80 characters starting 40 before the hit. The lower limit of 0 keeps the start
        // valid when the hit stands near the beginning of the text.
        EXPECT_FALSE(treffer.hasMatch()) << ort.was << ": \"" << ort.text.mid(std::max<qsizetype>(0, treffer.capturedStart() - 40), 80).toStdString() << "\"";
    }
    EXPECT_TRUE(ui.Failures().empty());
}
