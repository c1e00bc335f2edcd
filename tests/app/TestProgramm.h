#pragma once
// The program started as a user starts it, without its splash screen and arguments, for tests
// that drive the main window and its views.
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarTreeView.h"
#include "model/container/TarveloObjekt.h"
#include "platform/Profile.h"
#include "platform/Wnd.h"
#include "tests/common/TempDir.h"

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace testapp {

// A profile of its own, for as long as this lives.
struct EigenesProfil {
    testhilfe::TempDir dir;
    EigenesProfil() { platform::SetProfilePath(dir.path / "Kalvena.ini"); }
    ~EigenesProfil() { platform::SetProfilePath({}); }
};

// A data folder of its own (the report's database is written there), for as long as this lives,
// and given back after it has gone: tests that run at the same time write no file of another.
struct EigeneDaten {
    testhilfe::TempDir daten;
    QByteArray altesXdg = qgetenv("XDG_DATA_HOME");
    EigeneDaten() { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(daten.path.string())); }
    ~EigeneDaten()
    {
        if (altesXdg.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", altesXdg);
    }
};

struct Programm {
    Programm()
    {
        app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine({});
        started = app->InitInstance();
    }
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CPelvarTreeView* tree() const { return dynamic_cast<CPelvarTreeView*>(frame()->GetTreeView()); }
    CPelvarListView* list() const { return dynamic_cast<CPelvarListView*>(frame()->GetListView()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
};

// The program with a profile and a data folder of its own: what it keeps there (the report's
// database, the recent files, the table layouts) stays in the test's folders.
struct EigenesProgramm {
    testhilfe::TempDir profil;
    testhilfe::TempDir daten;
    QByteArray altesXdg = qgetenv("XDG_DATA_HOME");
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
    EigenesProgramm()
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(daten.path.string()));
        platform::SetProfilePath(profil.path / "Kalvena.ini");
        app = std::make_unique<CPelvarApp>();
        app->m_bSplash = false;
        app->SetCommandLine({});
        started = app->InitInstance();
    }
    ~EigenesProgramm()
    {
        app.reset();
        platform::SetProfilePath({});
        if (altesXdg.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", altesXdg);
    }
    EigenesProgramm(const EigenesProgramm&) = delete;
    EigenesProgramm& operator=(const EigenesProgramm&) = delete;
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }
};

// A click on the tree's node of that name, as the mouse selects it.
inline void KlickImBaum(CMainFrame* frame, const QString& text)
{
    auto* baum = qobject_cast<QTreeWidget*>(frame->GetTreeView()->GetWidget());
    ASSERT_NE(baum, nullptr);
    const auto treffer = baum->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(treffer.isEmpty()) << text.toStdString();
    QTreeWidgetItem* item = treffer.front();
    for (QTreeWidgetItem* e = item->parent(); e; e = e->parent()) e->setExpanded(true);
    baum->scrollToItem(item);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(item).center());
    QApplication::processEvents();
}

// A double click on the tree's node of that name, as a user opens an object.
inline void DoppelklickImBaum(const Programm& p, const QString& text)
{
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    const auto treffer = baum.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(treffer.isEmpty()) << text.toStdString();
    baum.scrollToItem(treffer.first());
    const QPoint punkt = baum.visualItemRect(treffer.first()).center();
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(baum.viewport(), Qt::LeftButton, {}, punkt);
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

// The main window and a window in front of it as the screen shows them, within `rahmen`.
inline QImage VorDemHauptfenster(QWidget* haupt, QWidget* davor, const QRect& rahmen)
{
    QImage bild(rahmen.size(), QImage::Format_RGB32);
    bild.fill(Qt::darkGray);
    QPainter maler(&bild);
    maler.drawPixmap(haupt->geometry().topLeft() - rahmen.topLeft(), haupt->grab());
    maler.drawPixmap(davor->geometry().topLeft() - rahmen.topLeft(), davor->grab());
    return bild;
}

} // namespace testapp
