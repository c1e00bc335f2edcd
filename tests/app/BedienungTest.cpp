// What a user meets between two commands: the choice the design pass's dialog keeps for the
// next run, where a file dialog starts after a save that failed, the page a wizard keeps when
// its question is answered "Nein", the targets of new elements and the keys of every wizard's
// pages; each driven through the main window as the window system delivers clicks and keys.
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "app/StepByStepDialog.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Nirvana.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiResources.h"
#include "tests/common/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;
using testhilfe::TempDir;

namespace {

void Warte()
{
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

// The modal window a command opens, handed to `darin` once it is up; closed after it unless
// `darin` closed it. False when no window came.
bool ImFenster(const std::function<void()>& befehl, const std::function<void(QDialog*)>& darin)
{
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        gesehen = true;
        QPointer<QDialog> fenster = w;
        darin(w);
        if (fenster && fenster->isVisible()) fenster->reject();
    });
    befehl();
    Warte();
    return gesehen;
}

template <class T = QAbstractButton>
T* Element(QWidget* fenster, int id)
{
    for (T* w : fenster->findChildren<T*>(DlgItemName(id)))
        if (w->isVisible()) return w;
    return nullptr;
}

// Every box answered as a user who goes on: yes to a question, OK to a message, "Nein" to
// saving the changes of a wizard that is cancelled; the texts kept.
class Weiter : public platform::FakeUiServices {
public:
    Weiter() : vorher_(platform::SetUiServices(this)) {}
    ~Weiter() override { platform::SetUiServices(vorher_); }
    Weiter(const Weiter&) = delete;
    Weiter& operator=(const Weiter&) = delete;
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte << ToQString(r.text).simplified();
        for (const auto& [teil, antwort] : antworten)
            if (r.text.str().find(teil) != std::string::npos) return antwort;
        if (r.text.str().find("nderungen speichern") != std::string::npos) return IDNO;
        const UINT typ = r.style & MB_TYPEMASK;
        return typ == MB_YESNO || typ == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    QStringList texte;
    // Answers other than a going user's, by a part of the box's text.
    std::vector<std::pair<std::string, int>> antworten;

private:
    platform::UiServices* vorher_;
};

void Klicke(QAbstractButton* knopf)
{
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
    Warte();
}

} // namespace

// "Alle Elemente anpassen" and "Tiefe" chosen: the next opening of the dialog offers them again.
TEST(Bedienung, ThePassDialogOffersTheChoiceOfTheLastRunAgain)
{
    ScopedFakeUi ui;
    testapp::EigenesProgramm p;
    ASSERT_TRUE(p.started);
    const auto pass = [&] { p.frame()->SendCommand(19715); };
    ASSERT_TRUE(ImFenster(pass, [](QDialog* w) {
        ASSERT_NE(Element(w, 10071), nullptr);
        EXPECT_TRUE(Element(w, 10071)->isChecked()) << "a first run overwrites nothing";
        Klicke(Element(w, 10070));
        Klicke(Element(w, 10075));
        Klicke(Element(w, 10084));
    }));
    ASSERT_TRUE(ImFenster(pass, [](QDialog* w) {
        ASSERT_NE(Element(w, 10070), nullptr);
        EXPECT_TRUE(Element(w, 10070)->isChecked());
        EXPECT_FALSE(Element(w, 10071)->isChecked());
        EXPECT_TRUE(Element(w, 10075)->isChecked());
        for (int id : {10074, 10073, 10075}) EXPECT_TRUE(Element(w, id)->isEnabled()) << id;
    }));
    EXPECT_TRUE(ui.Failures().empty());
}

// A model saved into one folder, then "Speichern unter" into a place that cannot take it (a
// folder stands where the file would go): the next file dialog starts in the folder of the
// save that worked.
TEST(Bedienung, AfterAFailedSaveTheNextFileDialogStartsWhereTheLastSaveWent)
{
    ScopedFakeUi ui;
    testapp::EigenesProgramm p;
    ASSERT_TRUE(p.started);
    TempDir dir;
    const fs::path gut = dir.path / "gut";
    const fs::path schlecht = dir.path / "schlecht";
    fs::create_directories(gut);
    fs::create_directories(schlecht / "plan.qxd");
    auto speichereNach = [&](const fs::path& ziel) {
        CFileDialog::SetAnswer([ziel](const CFileDialog&) { return CString(ziel.string().c_str()); });
        p.frame()->SendCommand(ID_FILE_SAVE_AS);
        CFileDialog::SetAnswer(nullptr);
        Warte();
    };
    speichereNach(gut / "plan.qxd");
    ASSERT_TRUE(fs::is_regular_file(gut / "plan.qxd"));
    ui.QueueMessageBoxAnswer(IDOK);
    speichereNach(schlecht / "plan.qxd");
    ASSERT_EQ(ui.PendingAnswers(), 0) << "the failed save said nothing";
    ASSERT_TRUE(fs::is_directory(schlecht / "plan.qxd"));

    QString start;
    CFileDialog::SetAnswer([&](const CFileDialog& d) {
        start = ToQString(d.m_initialDir);
        return CString();
    });
    p.frame()->SendCommand(ID_FILE_OPEN);
    CFileDialog::SetAnswer(nullptr);
    EXPECT_EQ(QFileInfo(start).canonicalFilePath().toStdString(), fs::canonical(gut).string());
    EXPECT_TRUE(ui.Failures().empty());
}

// A new shaft's wizard walked to its last page and finished without a connected area:
// "Nein" to "Die angeschlossene Fläche ist Null!" keeps the wizard on that last page.
TEST(Bedienung, NoToTheZeroAreaQuestionKeepsTheWizardOnThePageFinishedFrom)
{
    Weiter ui;
    ui.antworten.push_back({"ist Null", IDNO});
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    Warte();
    p.doc()->m_bPropertyDialogAuto = 1;
    int vorher = -1, nachher = -1, seitenzahl = 0;
    bool offen = false;
    QTimer::singleShot(0, [&] {
        QPointer<QDialog> w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        auto* seiten = w->findChild<QStackedWidget*>();
        ASSERT_NE(seiten, nullptr);
        seitenzahl = seiten->count();
        for (int i = 0; i < 20; ++i) {
            auto* weiter = Element<QPushButton>(w, 0x3024);
            if (!weiter || !weiter->isEnabled()) break;
            Klicke(weiter);
        }
        auto* fertig = Element<QPushButton>(w, ID_WIZFINISH);
        ASSERT_NE(fertig, nullptr);
        vorher = seiten->currentIndex();
        ui.texte.clear();
        Klicke(fertig);
        offen = w && w->isVisible();
        if (!offen) return;
        nachher = seiten->currentIndex();
        Klicke(Element(w, 2));
    });
    p.tree()->InsertObjekt(136, UxString("?"));
    Warte();
    EXPECT_TRUE(ui.texte.join(u" | "_s).contains(u"Die angeschlossene Fläche ist Null!"_s)) << ui.texte.join(u" | "_s).toStdString();
    EXPECT_TRUE(offen);
    EXPECT_EQ(vorher, seitenzahl - 1) << "the wizard was not on its last page";
    EXPECT_EQ(nachher, vorher);
}

// A new element of every kind that drains, made from the menu of new elements, drains to the
// outlet, as its help page says: its "Verknüpfung" page names the outlet, and so does the model
// once it resolved its names.
TEST(Bedienung, EveryNewElementDrainsToTheOutletAsItsHelpSays)
{
    ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    const QString auslass = ToQString(m->pNirvana->getName());
    struct Art {
        UINT befehl;
        const char* liste;
        const char* hilfe;
    };
    const Art arten[] = {{19708, "MuldeListe", "mulde.htm"},
                         {19712, "RigoleListe", "rigole.htm"},
                         {19709, "MuldenRigolenElementListe", "mre.htm"},
                         {19727, "BodenfilterbeckenListe", "bodenfilter.htm"},
                         {19705, "FlaechenVersickerungListe", "flaechenversickerung.htm"},
                         {19713, "SchachtVersickerungListe", "schacht.htm"},
                         {19731, "GruendachListe", "gruendach.htm"},
                         {19729, "RHBListe", "rhb.htm"},
                         {19714, "BrauchwasserSpeicherListe", "zisterne.htm"},
                         {19706, "SorvanListe", "sorvan.htm"}};
    for (const Art& a : arten) {
        SCOPED_TRACE(a.liste);
        QFile hilfe(QStringLiteral(KALVENA_SOURCE_DIR "/resources/help/") + QString::fromLatin1(a.hilfe));
        ASSERT_TRUE(hilfe.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(hilfe.readAll()).contains(u"leitet zunächst in den Auslass ab"_s));
        p.frame()->SendCommand(a.befehl);
        Warte();
        auto* neu = dynamic_cast<CAbfluss*>(m->GetListe(UxString(a.liste))->GetTail());
        ASSERT_NE(neu, nullptr);
        m->Zuordnen();
        EXPECT_EQ(ToQString(neu->getNameZiel()).toStdString(), auslass.toStdString());
        EXPECT_EQ(neu->getAbfluss(), static_cast<CAbfluss*>(m->pNirvana));
        // What the element's sheet shows on its link page.
        testapp::DoppelklickImBaum(p, ToQString(neu->getName()));
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        ASSERT_TRUE(sheet && sheet->IsWindowVisible());
        auto* reiter = sheet->GetDialog()->findChild<QTabWidget*>();
        ASSERT_NE(reiter, nullptr);
        for (int i = 0; i < reiter->count(); ++i)
            if (reiter->tabText(i).remove(u'&') == u"Verknüpfung"_s) {
                QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
                Warte();
                break;
            }
        auto* angeschlossen = Element<QLineEdit>(sheet->GetDialog(), 10059);
        ASSERT_NE(angeschlossen, nullptr) << "no link page";
        EXPECT_EQ(angeschlossen->text().toStdString(), auslass.toStdString());
        sheet->GetDialog()->reject();
        Warte();
    }
}
