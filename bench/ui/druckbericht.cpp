// The report of a model of 500, 1,000 and 2,000 elements (connected areas, each draining into a
// swale of its own, all designed) written as PDF: the report database written fresh, the report
// filled and laid out, and saved as a PDF file (the preview draws its pages only when it is
// shown). Reports the pages, the seconds and the growth exponent from the size before (1 when
// the time grows with the report). Fails when the PDF is missing, empty or has fewer pages
// than the report needs, when a table row is broken over two pages or a heading stands at a
// page's foot without what it leads into, when the run takes 2 seconds or more for each 500
// elements, or when twice the elements take more than 2.5 times as long; the smoke run, which
// shares the machine with the rest of CI, checks the report and not its time.
// KALVENA_BENCH_PDF names a folder that keeps each size's PDF (bericht-<elements>.pdf), to
// compare the pages of two builds.
#include "Kurzlauf.h"
#include "app/DruckberichtDialog.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/Druckbericht.h"
#include "tests/common/BerichtSeiten.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Page objects of a PDF file ("/Type /Page", not "/Pages").
int seiten(const QByteArray& pdf)
{
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(pdf).count(seite));
}

void ReportAsPdf(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    const fs::path ordner = fs::temp_directory_path() / ("kalvena-bench-bericht-" + std::to_string(getpid()));
    fs::create_directories(ordner);
    platform::SetProfilePath(ordner / "Kalvena.ini");
    {
        auto app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine({});
        if (!app->InitInstance()) {
            state.SkipWithError("the program did not start");
            return;
        }
        auto* doc = dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument());
        CTarveloObjekt* m = doc->GetTarveloObjekt();
        m->pProjektdaten->sProjekt = "Baugebiet Nord";
        m->pBemessungsregen->NBrutto = 780.0;
        m->pBemessungsregen->ProzVerd = 55.0;
        m->pBemessungsregen->ProzVers = 30.0;
        m->pBemessungsregen->ProzQab = 15.0;
        const int paare = static_cast<int>(state.range(0)) / 2;
        for (int i = 0; i < paare; ++i) {
            const std::string n = std::to_string(i);
            auto* mulde = new CMulde(m, UxString(("Mulde " + n).c_str()));
            mulde->setNameZiel(m->pNirvana->getName());
            auto* flaeche = new CMRFlaeche(m, UxString(("Dach " + n).c_str()));
            flaeche->setNameZiel(UxString(("Mulde " + n).c_str()));
            flaeche->setNameABP("Steildach");
            flaeche->setFlaeche(0.02);
        }
        m->InitBestand();
        m->bPlanungshinweise = 0;
        m->Vordimensionierung(nullptr, 0, 0);

        const std::string pdf = (ordner / "bericht.pdf").string();
        const CString db((ordner / "WB-RPT.mdb").string().c_str());
        // The quickest of the runs: the machine's other load only ever adds.
        double dauer = 0.0;
        int pdfSeiten = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            CDruckberichtDialog dialog(nullptr, db, m);
            dialog.InitDialog();
            if (!dialog.BerichtSichtbar() || !dialog.SpeicherePdf(CString(pdf.c_str()))) {
                state.SkipWithError("no report");
                break;
            }
            const double lauf = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            dauer = dauer > 0.0 ? std::min(dauer, lauf) : lauf;
            QFile datei(QString::fromStdString(pdf));
            if (!datei.open(QIODevice::ReadOnly) || datei.size() == 0) {
                state.SkipWithError("the PDF is missing or empty");
                break;
            }
            pdfSeiten = seiten(datei.readAll());
            // Each of 250 areas and swales stands in three tables, about 40 rows to a page.
            if (pdfSeiten < 10 || pdfSeiten != dialog.Bericht()->Seiten()) {
                state.SkipWithError("the PDF lacks pages of the report");
                break;
            }
            if (const std::vector<std::string> fehler = testhilfe::Fehler(*dialog.Bericht()->Dokument()); !fehler.empty()) {
                state.SkipWithError(("the report shows a " + fehler.front()).c_str());
                break;
            }
        }
        if (const QString behalten = qEnvironmentVariable("KALVENA_BENCH_PDF"); !behalten.isEmpty()) {
            std::error_code ec;
            fs::copy_file(pdf, fs::path(behalten.toStdString()) / ("bericht-" + std::to_string(state.range(0)) + ".pdf"),
                          fs::copy_options::overwrite_existing, ec);
        }
        state.counters["pages"] = pdfSeiten;
        state.counters["seconds"] = dauer;
        // The growth from the size before: log(t / t0) / log(n / n0).
        static double nVorher = 0.0, tVorher = 0.0;
        const double n = static_cast<double>(state.range(0));
        if (nVorher > 0.0 && nVorher < n && tVorher > 0.0 && dauer > 0.0)
            state.counters["Wachstum"] = std::log(dauer / tVorher) / std::log(n / nVorher);
        // Twice the elements take at most 2.5 times as long.
        const bool doppelt = nVorher * 2.0 == n && tVorher > 0.0;
        const double faktor = doppelt ? dauer / tVorher : 0.0;
        nVorher = n;
        tVorher = dauer;
        // The figures stand in the message too: a benchmark that fails shows no counters.
        const std::string werte = " (" + std::to_string(dauer) + " s, " + std::to_string(pdfSeiten) + " pages)";
        if (bench::Kurzlauf() || state.error_occurred()) {
            // the smoke run checks the report alone
        } else if (dauer >= 2.0 * n / 500.0) {
            state.SkipWithError(("the report took 2 seconds or more for each 500 elements" + werte).c_str());
        } else if (faktor > 2.5) {
            state.SkipWithError(("twice the elements took more than 2.5 times as long" + werte).c_str());
        }
    }
    platform::SetProfilePath({});
    std::error_code ec;
    fs::remove_all(ordner, ec);
}

} // namespace

BENCHMARK(ReportAsPdf)
    ->Apply([](auto* b) { bench::Groessen(b, {{500}, {1000}, {2000}}); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
