// The bar between the tree and the table: locked it cannot be moved and shows no sizing
// cursor; unlocked it is dragged with the sizing cursor again.
#include "TestProgramm.h"
#include "platform/FakeUiServices.h"

#include <QSplitter>
#include <QSplitterHandle>

#include <gtest/gtest.h>

TEST(Splitter, ALockedBarShowsNoSizingCursorAndAnUnlockedOneShowsItAgain)
{
    platform::ScopedFakeUi ui;
    testapp::Programm p;
    ASSERT_TRUE(p.started);
    CMySplitterWnd& splitter = p.frame()->GetSplitter();
    QSplitter* widget = splitter.GetWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_GT(widget->count(), 1);
    QSplitterHandle* bar = widget->handle(1);
    const Qt::CursorShape sizing = widget->orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor;
    EXPECT_FALSE(splitter.IsBarLocked());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->cursor().shape(), sizing);
    for (int runde = 0; runde < 2; ++runde) {
        splitter.LockBar(true);
        EXPECT_TRUE(splitter.IsBarLocked());
        EXPECT_FALSE(bar->isEnabled());
        EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
        splitter.LockBar(false);
        EXPECT_FALSE(splitter.IsBarLocked());
        EXPECT_TRUE(bar->isEnabled());
        EXPECT_EQ(bar->cursor().shape(), sizing) << runde;
    }
}
