// A large plan driven through the real main window, offscreen, as a user takes it: a
// water-balance CSV of areas and swales (three areas to a swale) imported through
// "Datei › Import › CSV-Format", the areas' group chosen and expanded in the tree with the
// table beside it, an area's sheet opened by a double click and its "Verknüpfung" tab shown,
// the total water balance chosen under "Ergebnisse", every facility designed through
// "Alle Systemelemente neu dimensionieren" (the swales lie in tight soil and their designs
// fail, as the trial's did), the report's preview opened, its opening stopped by "Abbrechen"
// at several moments (the step's figure is the longest wait from the click to the dialog's
// return), and the model saved and opened again through "Datei › Öffnen". Each step is timed on its own and
// checks what it shows: the rows of tree and table, the sheet's name, the balance's rows, the
// report's pages (none with a row broken over two or a heading alone at its foot), the model
// opened. After the sizes one line a step gives both times and their ratio, and a last line the
// largest growth over all steps. The report's dialog closes after its step's time.
//
// Under callgrind each step's instructions go to a dump of their own, named after the step:
//   valgrind --tool=callgrind build/bench/bench_ui_grosses_modell
// KALVENA_BENCH_GROESSEN="2000" runs other sizes (a list of element counts, a multiple of 4).
// KALVENA_BENCH_FORTSCHRITT_SOFORT=1 brings each step's progress dialog up at its first report,
// as a slower machine would, so that what the dialog costs shows at every size.
#include "Kurzlauf.h"
#include "app/DruckberichtDialog.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "base/UxCSV.h"
#include "framework/DateiDaneben.h"
#include "framework/DocumentBasis.h"
#include "framework/FortschrittDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/Wnd.h"
#include "platform/ui/BerichtVorschau.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Druckbericht.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"
#include "tests/common/BerichtSeiten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#define RUNNING_ON_VALGRIND 0
#endif

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace Qt::Literals::StringLiterals;

namespace {

// The steps in the order a user takes them.
const char* const kSchritte[] = {"import",      "tree and list", "sheet",         "target tab", "water balance",
                                 "design pass", "report",        "report cancel", "open"};

// Seconds of each step by size: on the clock, and of the processor (which the machine's other
// load does not add to).
std::map<std::string, std::map<int, double>>& Zeiten()
{
    static std::map<std::string, std::map<int, double>> zeiten;
    return zeiten;
}
std::map<std::string, std::map<int, double>>& Rechenzeiten()
{
    static std::map<std::string, std::map<int, double>> zeiten;
    return zeiten;
}

double Rechenzeit()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Fehler {
    std::string text;
};

void Pruefe(bool ok, const std::string& was)
{
    if (!ok) throw Fehler{was};
}

void Ereignisse()
{
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

QTreeWidgetItem* Kind(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

// The CSV of a model with elemente / 4 swales and three areas draining into each, written by
// a container of its own: the program's model stays empty, as a user starts it.
void SchreibeModell(const std::string& pfad, int elemente, double version)
{
    CTarveloObjekt m(nullptr, UxString("Tarveloobjekt"), version);
    const int mulden = elemente / 4;
    for (int i = 0; i < mulden; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* mulde = new CMulde(&m, UxString(("Mulde " + n).c_str()));
        mulde->setNameZiel(m.pNirvana->getName());
        for (int k = 0; k < 3; ++k) {
            auto* flaeche = new CMRFlaeche(&m, UxString(("Dach " + n + "-" + std::to_string(k + 1)).c_str()));
            flaeche->setNameZiel(mulde->getName());
            flaeche->setNameABP("Steildach");
            flaeche->setFlaeche(0.01 + 0.005 * k);
        }
    }
    m.InitBestand();
    Pruefe(SchreibeCsvDaneben(CString(pfad.c_str()), [&](UxCSVOutput& out) { m.SchreibeObjekt(out); }),
           "the CSV was not written");
}

struct Lauf {
    CMainFrame* frame;
    CPelvarDoc* doc;
    CPelvarTreeView* tree() const { return dynamic_cast<CPelvarTreeView*>(frame->GetTreeView()); }
    CPelvarListView* list() const { return dynamic_cast<CPelvarListView*>(frame->GetListView()); }
    int flaechen;
    int mulden;
};

QTreeWidgetItem* FlaechenKnoten(const Lauf& l)
{
    return Kind(Kind(l.tree()->GetTreeCtrl().topLevelItem(0), u"Eingabedaten"_s), u"Flächen"_s);
}

// Datei › Import › CSV-Format with the file chosen.
__attribute__((noinline)) void SchrittImport(const Lauf& l, const std::string& csv)
{
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(csv.c_str()); });
    l.frame->SendCommand(ID_DATEI_IMPORT_CSV);
    CFileDialog::SetAnswer({});
    Ereignisse();
    l.frame->GetWidget()->grab();
}

// The areas' group clicked in the tree and expanded; the table shows them beside it.
__attribute__((noinline)) void SchrittBaumUndListe(const Lauf& l)
{
    QTreeWidgetItem* gruppe = FlaechenKnoten(l);
    Pruefe(gruppe != nullptr, "the tree has no group of areas");
    CTreeCtrlEx& baum = l.tree()->GetTreeCtrl();
    baum.scrollToItem(gruppe);
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(gruppe).center());
    gruppe->setExpanded(true);
    Ereignisse();
    l.frame->GetWidget()->grab();
}

QDialog* OffenesBlatt(const Lauf& l)
{
    for (QDialog* d : l.frame->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QWidget*>(u"id10058"_s)) return d;
    return nullptr;
}

// A double click on an area in the middle of the expanded group opens its sheet.
__attribute__((noinline)) QDialog* SchrittBlatt(const Lauf& l, QTreeWidgetItem* element)
{
    CTreeCtrlEx& baum = l.tree()->GetTreeCtrl();
    baum.scrollToItem(element);
    const QPoint punkt = baum.visualItemRect(element).center();
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(baum.viewport(), Qt::LeftButton, {}, punkt);
    Ereignisse();
    QDialog* blatt = OffenesBlatt(l);
    if (blatt) blatt->grab();
    return blatt;
}

__attribute__((noinline)) QWidget* SchrittZielSeite(QDialog* blatt)
{
    auto* reiter = blatt->findChild<QTabWidget*>();
    if (!reiter) return nullptr;
    for (int i = 0; i < reiter->count(); ++i)
        if (reiter->tabText(i) == u"Verknüpfung"_s) {
            reiter->tabBar()->setCurrentIndex(i);
            Ereignisse();
            blatt->grab();
            return reiter->currentWidget();
        }
    return nullptr;
}

// "Gesamtwasserbilanz" under "Ergebnisse", clicked.
__attribute__((noinline)) void SchrittWasserbilanz(const Lauf& l)
{
    QTreeWidgetItem* bilanz =
        Kind(Kind(l.tree()->GetTreeCtrl().topLevelItem(0), u"Ergebnisse"_s), u"Gesamtwasserbilanz"_s);
    Pruefe(bilanz != nullptr, "the tree has no total water balance");
    CTreeCtrlEx& baum = l.tree()->GetTreeCtrl();
    baum.scrollToItem(bilanz);
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(bilanz).center());
    Ereignisse();
    l.frame->GetWidget()->grab();
}

// "Alle Systemelemente neu dimensionieren" with "Alle Elemente anpassen", run to its end and
// closed with "Fertig"; false when its dialog did not come.
__attribute__((noinline)) bool SchrittBemessung(const Lauf& l)
{
    bool gelaufen = false;
    QTimer uhr;
    uhr.setInterval(1);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        auto* start = w ? w->findChild<QAbstractButton*>(u"id10081"_s) : nullptr;
        if (gelaufen || !start) return;
        gelaufen = true;
        QPointer<QWidget> dialog = w;
        w->findChild<QAbstractButton*>(u"id10070"_s)->click();
        start->click();
        if (dialog) dialog->findChild<QAbstractButton*>(u"id10009"_s)->click();
    });
    uhr.start();
    l.frame->SendCommand(ID_PROJEKT_DIM_NEU);
    Ereignisse();
    return gelaufen;
}

// The report dialog opened as "Datei › Bericht erstellen" opens it, up to its first page drawn;
// null when it shows no report.
__attribute__((noinline)) std::unique_ptr<CDruckberichtDialog> SchrittBericht(const Lauf& l, const CString& datenbank)
{
    auto dialog = std::make_unique<CDruckberichtDialog>(nullptr, datenbank, l.doc->GetTarveloObjekt());
    dialog->InitDialog();
    if (!dialog->BerichtSichtbar() || !dialog->Viewer()) return nullptr;
    dialog->GetDialog()->resize(1100, 800);
    dialog->GetDialog()->show();
    Ereignisse();
    dialog->GetDialog()->grab();
    return dialog;
}

// The report dialog opened again, and its progress dialog's "Abbrechen" clicked at several
// moments of the opening (parts of `dauer`, the opening's time): the click is posted from
// another thread, as the window system queues it, and lands when the opening gives the loop a
// turn. The longest time from a click to the dialog's return, in seconds; below 0 when no
// click stopped it.
__attribute__((noinline)) double SchrittBerichtAbbrechen(const Lauf& l, const CString& datenbank, double dauer)
{
    const int verzoegerung = CFortschrittDialog::Verzoegerung();
    CFortschrittDialog::SetzeVerzoegerung(0);
    double laengste = 0.0;
    int gehoert = 0;
    for (double anteil : {0.05, 0.3, 0.6, 0.85}) {
        using Uhr = std::chrono::steady_clock;
        std::atomic<Uhr::rep> geklickt{0};
        std::atomic<bool> ende{false};
        const auto start = Uhr::now();
        std::thread klick([&] {
            const auto wann = start + std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(dauer * anteil));
            while (!ende && Uhr::now() < wann) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (ende) return;
            geklickt = Uhr::now().time_since_epoch().count();
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    CFortschrittDialog* f = CFortschrittDialog::Aktiv();
                    QDialog* fenster = f ? f->Fenster() : nullptr;
                    auto* knopf = fenster ? fenster->findChild<QAbstractButton*>(DlgItemName(2)) : nullptr;
                    if (knopf && knopf->isVisible() && knopf->isEnabled()) knopf->click();
                },
                Qt::QueuedConnection);
        });
        auto dialog = std::make_unique<CDruckberichtDialog>(nullptr, datenbank, l.doc->GetTarveloObjekt());
        dialog->InitDialog();
        const auto zurueck = Uhr::now();
        ende = true;
        klick.join();
        Ereignisse();
        // A click after the report stood, where nothing is left to stop, is not counted.
        if (geklickt == 0 || dialog->BerichtSichtbar()) continue;
        ++gehoert;
        laengste = std::max(laengste, std::chrono::duration<double>(zurueck - Uhr::time_point(Uhr::duration(geklickt.load()))).count());
    }
    CFortschrittDialog::SetzeVerzoegerung(verzoegerung);
    return gehoert > 0 ? laengste : -1.0;
}

// Datei › Öffnen with the saved model chosen.
__attribute__((noinline)) void SchrittOeffnen(const Lauf& l, const std::string& qxd)
{
    CFileDialog::SetAnswer([&](const CFileDialog&) { return CString(qxd.c_str()); });
    l.frame->SendCommand(ID_FILE_OPEN);
    CFileDialog::SetAnswer({});
    Ereignisse();
    l.frame->GetWidget()->grab();
}

// KALVENA_BENCH_SCHRITTE="report open" runs these steps alone after the import (for a profile).
bool Mit(const char* schritt)
{
    const char* schritte = std::getenv("KALVENA_BENCH_SCHRITTE");
    return !schritte || std::string(schritte).find(schritt) != std::string::npos;
}

template <class F>
auto Miss(const char* schritt, int elemente, F&& f)
{
    const std::string marke = std::string(schritt) + " " + std::to_string(elemente);
    CALLGRIND_ZERO_STATS;
    const auto start = std::chrono::steady_clock::now();
    const double rechnen = Rechenzeit();
    const auto ende = [&] {
        Zeiten()[schritt][elemente] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Rechenzeiten()[schritt][elemente] = Rechenzeit() - rechnen;
        CALLGRIND_DUMP_STATS_AT(marke.c_str());
    };
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        ende();
    } else {
        auto ergebnis = f();
        ende();
        return ergebnis;
    }
}

void Schritte(benchmark::State& state, const fs::path& ordner)
{
    const int n = static_cast<int>(state.range(0));
    platform::ScopedFakeUi ui;
    auto app = std::make_unique<CPelvarApp>();
    app->m_bSplash = false;
    app->SetCommandLine({});
    Pruefe(app->InitInstance(), "the program did not start");
    Lauf l{dynamic_cast<CMainFrame*>(app->m_pMainWnd), dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()),
           n / 4 * 3, n / 4};
    // The model's progress goes to the program's main window, as it does outside the bench.
    ui.SetMainWindow(l.frame);
    // Under callgrind the progress dialog stays away: when it comes and how often it repaints
    // go by the clock, which valgrind slows some fifty times.
    if (RUNNING_ON_VALGRIND) CFortschrittDialog::SetzeVerzoegerung(std::numeric_limits<int>::max());
    else if (std::getenv("KALVENA_BENCH_FORTSCHRITT_SOFORT")) CFortschrittDialog::SetzeVerzoegerung(0);
    l.frame->GetWidget()->resize(1280, 900);
    l.frame->GetWidget()->show();
    Ereignisse();
    const std::string csv = (ordner / ("modell-" + std::to_string(n) + ".csv")).string();
    const std::string qxd = (ordner / ("modell-" + std::to_string(n) + ".qxd")).string();
    SchreibeModell(csv, n, app->m_fVersion);

    // The import closes with what a water-balance CSV does not hold.
    ui.QueueMessageBoxAnswer(IDOK, "Datei-Import abgeschlossen");
    Miss("import", n, [&] { SchrittImport(l, csv); });
    Pruefe(ui.PendingAnswers() == 0, "the import did not say what the file does not hold");
    CTarveloObjekt* m = l.doc->GetTarveloObjekt();
    Pruefe(m && m->FlaecheListe && m->FlaecheListe->GetCount() == l.flaechen, "the import lacks areas");

    int bilanzZeilen = 0, seiten = 0;
    if (Mit("tree")) {
        Miss("tree and list", n, [&] { SchrittBaumUndListe(l); });
        QTreeWidgetItem* gruppe = FlaechenKnoten(l);
        Pruefe(gruppe && gruppe->childCount() == l.flaechen && gruppe->isExpanded(), "the tree does not show every area");
        Pruefe(l.list() && l.list()->GetListCtrl().GetItemCount() == l.flaechen, "the table does not show every area");
    }

    if (Mit("sheet")) {
        QTreeWidgetItem* gruppe = FlaechenKnoten(l);
        Pruefe(gruppe && gruppe->childCount() == l.flaechen, "the tree does not show every area");
        gruppe->setExpanded(true);
        QTreeWidgetItem* element = gruppe->child(l.flaechen / 2);
        const QString name = element->text(0);
        QPointer<QDialog> blatt = Miss("sheet", n, [&] { return SchrittBlatt(l, element); });
        Pruefe(blatt != nullptr, "no sheet opened");
        QLineEdit* namensFeld = nullptr;
        for (QLineEdit* e : blatt->findChildren<QLineEdit*>(u"id10058"_s))
            if (e->isVisible()) namensFeld = e;
        Pruefe(namensFeld && namensFeld->text() == name, "the sheet does not show the area's name");
        QWidget* ziel = Miss("target tab", n, [&] { return SchrittZielSeite(blatt); });
        Pruefe(ziel && ziel->isVisible(), "the sheet has no target tab");
        if (auto* abbruch = blatt->findChild<QAbstractButton*>(u"id10068"_s)) abbruch->click();
        Ereignisse();
    }

    if (Mit("water")) {
        Miss("water balance", n, [&] { SchrittWasserbilanz(l); });
        // The total balance: precipitation, evaporation, infiltration, runoff of the site.
        bilanzZeilen = l.list()->GetListCtrl().GetItemCount();
        Pruefe(bilanzZeilen >= 5, "the water balance lacks rows (" + std::to_string(bilanzZeilen) + ")");
    }

    if (Mit("design")) {
        // The swales lie in tight soil, which the water-balance CSV does not carry: their
        // water stands longer than a day and each design fails its check, as the trial's did.
        for (CObjekt* o : *m->MuldeListe)
            if (auto* mulde = dynamic_cast<CMulde*>(o)) mulde->fKfWert = 1e-6;
        // One message at the end of the run, naming the swales it did not adapt.
        ui.QueueMessageBoxAnswer(IDOK, "wurden nicht angepasst");
        const size_t boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox).size();
        const bool gelaufen = Miss("design pass", n, [&] { return SchrittBemessung(l); });
        Pruefe(gelaufen, "the design dialog did not come");
        Pruefe(ui.CallsOf(platform::UiCall::Kind::MessageBox).size() == boxen + 1, "the run did not end with one message");
        int markiert = 0;
        for (const SBemessungsZeile& z : Bemessungstabelle(l.doc->GetTarveloObjekt()))
            if (z.sMarke.Find("!") >= 0 && !z.sHinweis.IsEmpty()) ++markiert;
        Pruefe(markiert == l.mulden, "the design table marks " + std::to_string(markiert) + " swales, not every one");
    }

    if (Mit("report")) {
        const CString db((ordner / "WB-RPT.mdb").string().c_str());
        std::unique_ptr<CDruckberichtDialog> dialog = Miss("report", n, [&] { return SchrittBericht(l, db); });
        Pruefe(dialog && dialog->Bericht(), "the report shows no pages");
        seiten = dialog->Viewer()->pageCount();
        // Each area and swale stands in the report's tables, some 40 rows to a page.
        Pruefe(seiten >= n / 40, "the report lacks pages (" + std::to_string(seiten) + ")");
        // Nothing on its pages broken or alone: a row over two pages, a heading at a page's foot.
        const std::vector<std::string> fehler = testhilfe::Fehler(*dialog->Bericht()->Dokument());
        Pruefe(fehler.empty(), fehler.empty() ? std::string() : "the report shows a " + fehler.front());
        dialog->GetDialog()->hide();
        dialog.reset();
        // "Abbrechen" while it opens returns within a second.
        if (!RUNNING_ON_VALGRIND) {
            double nachKlick = 0.0;
            Miss("report cancel", n, [&] { nachKlick = SchrittBerichtAbbrechen(l, db, Zeiten()["report"][n]); });
            Pruefe(nachKlick >= 0.0, "\"Abbrechen\" did not stop the report");
            Zeiten()["report cancel"][n] = nachKlick;
            Rechenzeiten()["report cancel"][n] = nachKlick;
            state.counters["cancel"] = nachKlick;
        }
    }

    if (Mit("open")) {
        Pruefe(l.doc->OnSaveDocument(qxd.c_str()), "the model was not saved");
        Miss("open", n, [&] { SchrittOeffnen(l, qxd); });
        m = l.doc->GetTarveloObjekt();
        Pruefe(m && m->FlaecheListe && m->FlaecheListe->GetCount() == l.flaechen && l.doc->GetPathName() == CString(qxd.c_str()),
               "the saved model did not open");
        QTreeWidgetItem* gruppe = FlaechenKnoten(l);
        Pruefe(gruppe && gruppe->childCount() == l.flaechen, "the opened model's tree lacks areas");
    }
    Pruefe(ui.Failures().empty(), ui.Failures().empty() ? std::string() : "a box came up: " + ui.Failures().front());

    state.counters["balance rows"] = bilanzZeilen;
    state.counters["pages"] = seiten;
    for (const char* s : kSchritte)
        if (Zeiten()[s].count(n)) state.counters[s] = Zeiten()[s][n];
}

void GrossesModell(benchmark::State& state)
{
    const fs::path ordner = fs::temp_directory_path() / ("kalvena-bench-gross-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    platform::SetProfilePath(ordner / "Kalvena.ini");
    for (auto _ : state) {
        try {
            Schritte(state, ordner);
        } catch (const Fehler& f) {
            state.SkipWithError(f.text.c_str());
        }
    }
    platform::SetProfilePath({});
    if (!std::getenv("KALVENA_BENCH_BEHALTEN")) {
        std::error_code ec;
        fs::remove_all(ordner, ec);
    }
}

std::vector<int64_t> Groessen()
{
    std::vector<int64_t> groessen;
    if (const char* g = std::getenv("KALVENA_BENCH_GROESSEN")) {
        std::istringstream in(g);
        for (int64_t n; in >> n;) groessen.push_back(n);
    }
    if (groessen.empty()) groessen = bench::Kurzlauf() ? std::vector<int64_t>{200} : std::vector<int64_t>{2000, 10000};
    return groessen;
}

// One line a step with its times and their ratio (and the processor's seconds in brackets),
// and the largest growth on the clock.
void Tabelle()
{
    const std::vector<int64_t> groessen = Groessen();
    if (Zeiten().empty()) return;
    const int klein = static_cast<int>(groessen.front()), gross = static_cast<int>(groessen.back());
    double groesste = 0.0;
    for (const char* s : kSchritte) {
        auto& z = Zeiten()[s];
        auto& r = Rechenzeiten()[s];
        if (!z.count(klein)) continue;
        std::printf("%-14s", s);
        for (int64_t g : groessen)
            if (z.count(static_cast<int>(g)))
                std::printf("  %6d: %7.3f s (%7.3f)", static_cast<int>(g), z[static_cast<int>(g)], r[static_cast<int>(g)]);
        if (gross != klein && z.count(gross) && z[klein] > 0.0) {
            const double verhaeltnis = z[gross] / z[klein];
            std::printf("  ratio %.2f (%.2f)", verhaeltnis, r[klein] > 0.0 ? r[gross] / r[klein] : 0.0);
            groesste = std::max(groesste, verhaeltnis);
        }
        std::printf("\n");
    }
    if (gross != klein) std::printf("largest growth %d/%d: %.2f\n", gross, klein, groesste);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto* b = benchmark::RegisterBenchmark("GrossesModell", GrossesModell);
    for (int64_t n : Groessen()) b->Arg(n);
    b->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Tabelle();
    return 0;
}
