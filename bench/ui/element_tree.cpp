// A model of 5,000 elements (runoff-parameter sets) opens in the program's tree and table:
// tree filled, the group selected and the table's visible rows painted; once for the model
// in memory, once read from its file first. Each fails when the table lacks the sets.
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "platform/FakeUiServices.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Compares the text of column 0 exactly and looks only at direct children; the first match wins. A
// null item gives null, so calls can be nested: if "Eingabedaten" is missing, the outer calls also
// return null and one check at the end covers the whole path.
QTreeWidgetItem* kind(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

void ElementTreeAndTable5000(benchmark::State& state)
{
    // Declared before the program object, so it is destroyed after it and still stands while the
    // program shuts down.
    platform::ScopedFakeUi ui;
    auto app = std::make_unique<CPelvarApp>();
    app->m_bSplash = false;
    app->SetCommandLine({});
    if (!app->InitInstance()) {
        state.SkipWithError("the program did not start");
        return;
    }
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    auto* doc = dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument());
    auto* tree = dynamic_cast<CPelvarTreeView*>(frame->GetTreeView());
    CTarveloObjekt* model = doc->GetTarveloObjekt();
    // Runs before the timed loop, so making the sets is not measured. With an argument of 5000 the
    // names run from Flaeche_0 to Flaeche_4999.
    for (int i = 0; i < state.range(0); ++i)
        new CAbflBildParamUndurch(model, UxString(("Flaeche_" + std::to_string(i)).c_str()));
    frame->GetWidget()->resize(1100, 720);
    auto* list = dynamic_cast<CPelvarListView*>(frame->GetListView());
    for (auto _ : state) {
        tree->PopulateTree();
        // The group is looked up anew after each fill, so no item pointer is carried from one pass
        // to the next.
        QTreeWidgetItem* gruppe = kind(kind(kind(tree->GetTreeCtrl().topLevelItem(0), QStringLiteral("Eingabedaten")),
                                            QStringLiteral("Flächentyp")),
                                       QStringLiteral("befestigte Flächen"));
        if (!gruppe) {
            state.SkipWithError("the tree has no group of the sets");
            break;
        }
        tree->GetTreeCtrl().setCurrentItem(gruppe);
        // grab() renders the widget into a pixmap at once, so the painting falls within the
        // measured time without waiting for the event loop. The picture itself is not used.
        frame->GetWidget()->grab();
        // The table must show the sets made here and those the new model brings.
        list = dynamic_cast<CPelvarListView*>(frame->GetListView());
        // A lower bound, not an exact count: 4,999 rows fail, 5,000 or more pass. The cast gives
        // null when the frame's list view is of another type.
        if (!list || list->GetListCtrl().GetItemCount() < state.range(0)) {
            state.SkipWithError("the table does not hold the sets");
            break;
        }
    }
    state.counters["rows"] = list ? list->GetListCtrl().GetItemCount() : 0;
}

// The same model from its file: the document reads it, then tree and table are filled.
void ModelOpensIntoTreeAndTable5000(benchmark::State& state)
{
    platform::ScopedFakeUi ui;
    auto app = std::make_unique<CPelvarApp>();
    app->m_bSplash = false;
    app->SetCommandLine({});
    if (!app->InitInstance()) {
        state.SkipWithError("the program did not start");
        return;
    }
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    auto* doc = dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument());
    auto* tree = dynamic_cast<CPelvarTreeView*>(frame->GetTreeView());
    for (int i = 0; i < state.range(0); ++i)
        new CAbflBildParamUndurch(doc->GetTarveloObjekt(), UxString(("Flaeche_" + std::to_string(i)).c_str()));
    // The process id in the name keeps two runs at the same time from writing to one file.
    const std::string pfad =
        (std::filesystem::temp_directory_path() / ("kalvena-bench-ui-" + std::to_string(getpid()) + ".qxd")).string();
    // Saved once before the loop, so the passes measure reading only.
    if (!doc->OnSaveDocument(pfad.c_str())) {
        state.SkipWithError("the model was not saved");
        return;
    }
    frame->GetWidget()->resize(1100, 720);
    CPelvarListView* list = nullptr;
    for (auto _ : state) {
        // Every pass reads the file again into the same document object, and the tree is filled
        // only after that succeeded.
        if (!doc->OnOpenDocument(pfad.c_str())) {
            state.SkipWithError("the model was not opened");
            break;
        }
        tree->PopulateTree();
        QTreeWidgetItem* gruppe = kind(kind(kind(tree->GetTreeCtrl().topLevelItem(0), QStringLiteral("Eingabedaten")),
                                            QStringLiteral("Flächentyp")),
                                       QStringLiteral("befestigte Flächen"));
        // Leaving by break rather than return still reaches the removal of the files after the
        // loop.
        if (!gruppe) {
            state.SkipWithError("the tree has no group of the sets");
            break;
        }
        tree->GetTreeCtrl().setCurrentItem(gruppe);
        frame->GetWidget()->grab();
        list = dynamic_cast<CPelvarListView*>(frame->GetListView());
        if (!list || list->GetListCtrl().GetItemCount() < state.range(0)) {
            state.SkipWithError("the table does not hold the sets read");
            break;
        }
    }
    // Holds the rows of the last pass; 0 when the loop ended before a list was found.
    state.counters["rows"] = list ? list->GetListCtrl().GetItemCount() : 0;
    std::error_code ec;
    // With an error code the removal does not throw, and a file that is not there is no error.
    std::filesystem::remove(pfad, ec);
    // Saving over a model keeps the one before as a backup beside it.
    std::filesystem::remove(std::filesystem::path(pfad).replace_extension(".~wb"), ec);
}

} // namespace

// The argument arrives as state.range(0), which sets both the number of sets made and the least
// number of rows accepted.
BENCHMARK(ElementTreeAndTable5000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelOpensIntoTreeAndTable5000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin. A value already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes the arguments it knows out of argc and argv first; the benchmark library then
    // parses what remains.
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
