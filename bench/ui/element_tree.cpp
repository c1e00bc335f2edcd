// A model of 5,000 elements (runoff-parameter sets) opens in the program's tree and table:
// tree filled, the group selected and the table's visible rows painted.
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

#include <memory>
#include <string>

namespace {

QTreeWidgetItem* kind(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
}

void ElementTreeAndTable5000(benchmark::State& state)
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
    CTarveloObjekt* model = doc->GetTarveloObjekt();
    for (int i = 0; i < state.range(0); ++i)
        new CAbflBildParamUndurch(model, UxString(("Flaeche_" + std::to_string(i)).c_str()));
    frame->GetWidget()->resize(1100, 720);
    auto* list = dynamic_cast<CPelvarListView*>(frame->GetListView());
    for (auto _ : state) {
        tree->PopulateTree();
        QTreeWidgetItem* gruppe = kind(kind(kind(tree->GetTreeCtrl().topLevelItem(0), QStringLiteral("Eingabedaten")),
                                            QStringLiteral("Flächentyp")),
                                       QStringLiteral("befestigte Flächen"));
        if (!gruppe) {
            state.SkipWithError("the tree has no group of the sets");
            break;
        }
        tree->GetTreeCtrl().setCurrentItem(gruppe);
        frame->GetWidget()->grab();
        // The table must show the sets made here and those the new model brings.
        list = dynamic_cast<CPelvarListView*>(frame->GetListView());
        if (!list || list->GetListCtrl().GetItemCount() < state.range(0)) {
            state.SkipWithError("the table does not hold the sets");
            break;
        }
    }
    state.counters["rows"] = list ? list->GetListCtrl().GetItemCount() : 0;
}

} // namespace

BENCHMARK(ElementTreeAndTable5000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
