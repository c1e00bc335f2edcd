// The drawn pictures of the element kinds: every bitmap and icon id that the model, the tree's
// image list and the element-type chooser hand out has a picture that loads; the tree and the
// chooser show them (screenshots into the build folder).
#include "TestProgramm.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "app/Symbole.h"
#include "framework/DocumentBasis.h"
#include "model/catchment/Boden.h"
#include "model/catchment/Landnutzung.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "platform/FakeUiServices.h"
#include "platform/Resources.h"
#include "platform/ui/SvgIcons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

using testapp::Programm;

// True when the id's picture exists, parses and draws something visible.
::testing::AssertionResult Zeichnet(unsigned id)
{
    // The checks run from cheap to costly, and each returns its own message, so a failure names
    // the first stage that broke. An empty path has to be caught before the file check, since the
    // later steps work on that path.
    const QString pfad = platform::SvgIconPath(id);
    if (pfad.isEmpty()) return ::testing::AssertionFailure() << "no picture for id " << id;
    if (!QFile::exists(pfad)) return ::testing::AssertionFailure() << pfad.toStdString() << " is missing";
    if (!QSvgRenderer(pfad).isValid()) return ::testing::AssertionFailure() << pfad.toStdString() << " does not parse";
    // 16 logical pixels at factor 2.0 make 32 device pixels each way, and toImage() counts device
    // pixels, hence the 32x32 in the next check.
    const QImage bild = platform::SvgIconPixmap(id, QSize(16, 16), 2.0).toImage();
    if (bild.size() != QSize(32, 32)) return ::testing::AssertionFailure() << "id " << id << " drew no 32x32 image";
    // A file can parse and still draw nothing, so the visible pixels are counted. Each comparison
    // adds 0 or 1; of the 32 * 32 = 1024 pixels at least 20 must have some opacity, and a fully
    // transparent picture gives 0.
    int sichtbar = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) sichtbar += qAlpha(bild.pixel(x, y)) > 0;
    if (sichtbar < 20) return ::testing::AssertionFailure() << pfad.toStdString() << " draws almost nothing";
    return ::testing::AssertionSuccess();
}

// The element classes and the map icon each hands out.
struct Klasse {
    // Looked up with CRuntimeClass::FromName, so it has to match the name registered for the class
    // exactly.
    const char* name;
    unsigned icon;
};

// Kept by hand: a new element class is tested only once it has a row here. Icons may repeat, such
// as 9301 for CAbfluss, CBecken and CSickerBecken.
const Klasse kKlassen[] = {
    {"CAbfluss", 9301},          {"CBecken", 9301},          {"CSickerBecken", 9301},
    {"CAbfDok", 9300},           {"CTrockenwetter", 9336},   {"CExternerZufluss", 9608},
    {"CNirvana", 9325},          {"CEinzelspeicher", 9316},  {"CRegenMD", 9326},
    {"CTemperatur", 9610},       {"CVerdunstung", 9340},     {"CAbflussZeitreihe", 9609},
    {"CGrundwasser", 9316},      {"CGebiet", 9314},          {"CMulde", 9323},
    {"CRigole", 9328},           {"CSorvan", 9317},          {"CMuldenRigolenElement", 9322},
    {"CSchachtVersickerung", 9334}, {"CFlaechenVersickerung", 9313}, {"CBodenfilterbecken", 9344},
    {"CGruendach", 9315},        {"CBrauchwasserSpeicher", 9339}, {"CTeich", 9335},
    {"CRHB", 9327},              {"CMRFlaeche", 9341},       {"CDBH", 9307},
    {"CDBN", 9308},              {"CFBH", 9309},             {"CFBN", 9310},
    {"CSKOE", 9332},             {"CSKUE", 9333},            {"CRegenKlaerBecken", 9329},
    {"CRegenueberlauf", 9330},   {"CVerzweigung", 9337},     {"CFliessgewaesser", 9312},
    {"CRohrleitung", 9321},      {"CVorklaerBecken", 9338},  {"CNachklaerBecken", 9324},
    {"CKlaeranlage", 9319},      {"CBelebungsverfahren", 9303}, {"CBelebungsBecken", 9302},
    {"CBoden", 9607},            {"CLandnutzung", 9320},
};

} // namespace

TEST(Symbole, EveryClassHandsOutAnIconAndAnImageWithALoadablePictureInEveryHost)
{
    ScopedFakeUi ui;
    // The host code is a global that other tests of the same process see too, so its value is kept
    // here and put back after the loop.
    const int host = iCallingProgramm_g;
    for (int code = 1; code <= 8; ++code) {
        iCallingProgramm_g = code;
        for (const Klasse& k : kKlassen) {
            // The checks below run for 44 classes under 8 host codes, 352 times in all; without
            // the trace a failure would not tell which pair it belongs to.
            SCOPED_TRACE(std::string(k.name) + " host " + std::to_string(code));
            const CRuntimeClass* rc = CRuntimeClass::FromName(k.name);
            // Both parts are needed before CreateObject: FromName gives null for an unknown name,
            // and the creation function is null for a class that cannot be created by name.
            ASSERT_TRUE(rc && rc->m_pfnCreateObject);
            std::unique_ptr<CObject> o(rc->CreateObject());
            // Stays 0 when the object is none of the three types asked below. No row of the table
            // expects 0, so such an object fails the comparison.
            unsigned icon = 0;
            if (auto* koor = dynamic_cast<CKoorObjekt*>(o.get())) icon = koor->GetIcon();
            else if (auto* boden = dynamic_cast<CBoden*>(o.get())) icon = boden->GetIcon();
            else if (auto* land = dynamic_cast<CLandnutzung*>(o.get())) icon = land->GetIcon();
            EXPECT_EQ(icon, k.icon);
            EXPECT_TRUE(Zeichnet(icon));
            auto* objekt = dynamic_cast<CObjekt*>(o.get());
            ASSERT_NE(objekt, nullptr);
            // The tree shows the image list's picture of the element's image number.
            EXPECT_TRUE(Zeichnet(CDocumentBasis::BildId(objekt->GetImageID()))) << objekt->GetImageID();
        }
    }
    iCallingProgramm_g = host;
}

TEST(Symbole, EveryImageListEntryAndChooserPictureLoadsAndTheListHoldsThem)
{
    ScopedFakeUi ui;
    // Two ids are added by hand to those from the image table and the chooser. The set drops
    // duplicates, so an id used in several places is checked once.
    std::set<unsigned> ids = {9021, 9046};
    for (const auto& [code, id] : CDocumentBasis::BildTabelle()) ids.insert(id);
    for (int i = 0; i < 14; ++i) ids.insert(CElementTypDialog::Bild(i));
    for (unsigned id : ids) EXPECT_TRUE(Zeichnet(id));
    // Every id of the table draws, and the map's device context knows them.
    for (unsigned id : platform::SvgIconIds()) {
        EXPECT_TRUE(Zeichnet(id));
        EXPECT_TRUE(platform::HasImage(id)) << id;
    }
    // All pictures side by side at 48 and 16 pixels, for the eye.
    std::map<QString, unsigned> namen;
    // Several ids may share one picture file. emplace keeps the first id of a path, so each file
    // appears once on the sheet, and the map orders the sheet by path.
    for (unsigned id : platform::SvgIconIds()) namen.emplace(platform::SvgIconPath(id), id);
    // Eight cells of 120x90 pixels per row; adding 7 before dividing rounds the row count up. 17
    // pictures give 24 / 8 = 3 rows, so the sheet is 270 pixels high.
    QImage tafel(8 * 120, static_cast<int>((namen.size() + 7) / 8) * 90, QImage::Format_ARGB32);
    tafel.fill(Qt::white);
    {
        // The inner block ends the painter before the sheet is saved.
        QPainter p(&tafel);
        int i = 0;
        for (const auto& [pfad, id] : namen) {
            // Picture 10 goes to column 10 % 8 = 2 and row 10 / 8 = 1, so its cell starts at (240,
            // 90).
            const QPoint ecke((i % 8) * 120, (i / 8) * 90);
            p.drawPixmap(ecke + QPoint(10, 8), platform::SvgIconPixmap(id, QSize(48, 48)));
            p.drawPixmap(ecke + QPoint(70, 24), platform::SvgIconPixmap(id, QSize(16, 14)));
            p.drawText(QRect(ecke + QPoint(0, 60), QSize(120, 20)), Qt::AlignCenter, QFileInfo(pfad).baseName());
            ++i;
        }
    }
    const QString ordner = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // QImage::save does not create folders, so the path is made first; mkpath also succeeds when
    // the folder is already there.
    QDir().mkpath(ordner);
    EXPECT_TRUE(tafel.save(ordner + u"/icons-all.png"_s));
    // An id without a picture gives an empty path and a null pixmap, not a substitute picture.
    EXPECT_TRUE(platform::SvgIconPath(4000000000u).isEmpty());
    EXPECT_TRUE(platform::SvgIconPixmap(4000000000u, QSize(16, 16)).isNull());

    // The document's image list holds a picture in every slot, its own for the tree's codes.
    Programm p;
    ASSERT_TRUE(p.started);
    CImageList* liste = p.doc()->GetImageList();
    // Fatal, because the loop and the fixed slots 122, 133 and 200 below rely on this size.
    ASSERT_EQ(liste->GetImageCount(), 250);
    for (int i = 0; i < liste->GetImageCount(); ++i) EXPECT_FALSE(liste->GetImage(i).isNull()) << i;
    const QImage zisterne = liste->GetImage(133).toImage();
    const QImage leer = liste->GetImage(200).toImage();
    // A list filled with the same picture in every slot would pass the null check above but fails
    // here.
    EXPECT_NE(zisterne, leer);
    // Measured in logical pixels: at a screen factor of 2 the pixmap holds 32x28 device pixels and
    // still reports 16x14.
    EXPECT_EQ(liste->GetImage(133).deviceIndependentSize().toSize(), QSize(16, 14));
    // The area code shows the model library's area picture, as the program's list asks.
    EXPECT_EQ(liste->GetImage(122).toImage(), platform::SvgIconPixmap(9046, QSize(16, 14), platform::BildschirmFaktor()).toImage());
}

TEST(Symbole, TreeWithOneElementOfEachKindAndTheChooserShowThePictures)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    for (UINT befehl : {19702u, 19701u, 19704u, 19714u, 19705u, 19713u, 19708u, 19709u, 19712u, 19706u, 19731u,
                        19727u, 19729u, 19728u, 19730u, 19732u, 19726u})
        p.frame()->SendCommand(befehl);
    QApplication::processEvents();
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    baum.expandAll();
    int knoten = 0;
    // The iterator walks nested items as well as top-level ones, and the count goes up in the loop
    // header.
    for (QTreeWidgetItemIterator it(&baum); *it; ++it, ++knoten)
        EXPECT_FALSE((*it)->icon(0).isNull()) << (*it)->text(0).toStdString();
    // With an empty tree the loop above would pass without checking anything; the lower bound
    // rules that out.
    EXPECT_GT(knoten, 40);

    const QString ordner = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(ordner);
    QWidget* fenster = p.frame()->GetWidget();
    fenster->resize(1280, 800);
    QApplication::processEvents();
    EXPECT_TRUE(baum.grab().save(ordner + u"/icons-tree.png"_s));

    CElementTypDialog waehler;
    QWidget* dialog = waehler.GetDialog();
    for (int i = 0; i < 14; ++i) {
        // The index ties a button to its picture: Knopf(i) gives the control id, Bild(i) the
        // picture id. The cast gives null when the control is missing or is not a push button.
        auto* knopf = qobject_cast<QPushButton*>(waehler.GetDlgItem(CElementTypDialog::Knopf(i)));
        ASSERT_NE(knopf, nullptr);
        EXPECT_FALSE(knopf->icon().isNull()) << i;
        // QIcon has no comparison of its own, so both icons are rendered at 32 pixels and compared
        // as images.
        EXPECT_EQ(knopf->icon().pixmap(32).toImage(), WahlSymbol(CElementTypDialog::Bild(i)).pixmap(32).toImage());
    }
    dialog->adjustSize();
    // Shown with show(), which returns at once; a modal run would hold the test here until someone
    // closed the dialog.
    dialog->show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(ordner + u"/icons-chooser.png"_s));
    dialog->hide();
}
