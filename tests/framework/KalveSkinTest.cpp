// The family's flat look: gripper bars, menu highlight, caption bars and tool buttons.
#include "framework/KalveSkin.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(KalveSkin, GripperHasTwoBarsInTheClassicLookAndOneInThe2000Look)
{
    const QRect rect(0, 0, 10, 20); // left 0, top 0, right 10, bottom 20 exclusive
    // Bars lying horizontally: top moved down by 1 in the classic look, 2 (3) narrower each side.
    auto klassisch = CKalveSkin::GripperBalken(rect, false, false);
    ASSERT_EQ(klassisch.size(), 2u);
    // QRect built from two points includes both corners. The middle is (1 + 20) / 2 = 10, so the
    // first bar covers columns 2 to 7 and rows 8 to 10, and the second rows 12 to 14.
    EXPECT_EQ(klassisch[0].rect, QRect(QPoint(2, (1 + 20) / 2 - 2), QPoint(7, (1 + 20) / 2)));
    EXPECT_EQ(klassisch[1].rect, klassisch[0].rect.translated(0, 4));
    EXPECT_EQ(klassisch[0].ecke, QPoint(7, klassisch[0].rect.top()));
    auto neu = CKalveSkin::GripperBalken(rect, false, true);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(neu[0].rect, QRect(QPoint(3, 10 - 1), QPoint(6, 10 + 1)));
    // The single bar has no separate corner point, which (-1, -1) expresses.
    EXPECT_EQ(neu[0].ecke, QPoint(-1, -1));

    // Bars standing upright.
    const QRect quer(0, 0, 20, 10);
    auto stehend = CKalveSkin::GripperBalken(quer, true, false);
    ASSERT_EQ(stehend.size(), 2u);
    EXPECT_EQ(stehend[0].rect, QRect(QPoint(8, 2), QPoint(10, 7)));
    EXPECT_EQ(stehend[1].rect.left(), 12);
    // The corner point is at the lower left here, but at the upper right for lying bars.
    EXPECT_EQ(stehend[0].ecke, QPoint(8, 7));
    auto stehend2000 = CKalveSkin::GripperBalken(quer, true, true);
    ASSERT_EQ(stehend2000.size(), 1u);
    EXPECT_EQ(stehend2000[0].rect, QRect(QPoint(9, 3), QPoint(11, 6)));
}

TEST(KalveSkin, CaptionBarWithoutColourGetsTheShadowAndTheMenuMarkIsInset)
{
    CKalveSkin skin;
    EXPECT_EQ(CKalveSkin::CaptionFarbe(QColor()), CKalveSkin::Shadow());
    EXPECT_EQ(CKalveSkin::CaptionFarbe(QColor(10, 20, 30)), QColor(10, 20, 30));
    // One pixel less at the left and right and two at the top and bottom: 100 x 20 becomes 98 x
    // 16.
    EXPECT_EQ(CKalveSkin::MenueMarke(QRect(0, 0, 100, 20)), QRect(1, 2, 98, 16));
}

TEST(KalveSkin, ToolButtonsOnABarGetNoInteriorAndNoBorder)
{
    CKalveSkin skin;
    QToolBar bar;
    auto* knopf = new QToolButton(&bar);
    bar.addWidget(knopf);
    QStyleOptionToolButton option;
    option.initFrom(knopf);
    option.rect = QRect(0, 0, 24, 24);
    // Hovered, pressed and raised together, the states in which a style would normally paint a
    // panel.
    option.state |= QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised;
    QImage bild(24, 24, QImage::Format_ARGB32);
    // On a fully transparent image any painted pixel shows up through its alpha value.
    bild.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&bild);
        skin.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &p, knopf);
    }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(qAlpha(bild.pixel(x, y)), 0) << x << "," << y;

    // The gripper is drawn: highlight at the top of its first bar.
    QStyleOption griff;
    griff.rect = QRect(0, 0, 10, 20);
    griff.state = QStyle::State_None;
    {
        QPainter p(&bild);
        skin.drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &griff, &p, &bar);
    }
    const auto balken = CKalveSkin::GripperBalken(griff.rect, false, false);
    // For this rectangle the first bar runs from (2, 8) to (7, 10), so these two pixels are its
    // light and its dark corner.
    EXPECT_EQ(bild.pixel(balken[0].rect.topLeft()), CKalveSkin::Highlight().rgb());
    EXPECT_EQ(bild.pixel(balken[0].rect.bottomRight()), CKalveSkin::Shadow().rgb());
}
