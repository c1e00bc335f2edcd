/*
 * Checks how menu items are copied between menus and how the toolbar settings dialog exchanges its
 * values with its controls. The menu test builds source menus with Qt, lets CMyMenu append or
 * insert them, and compares the result as flat rows of separator flag, command id and text. The
 * dialog test fills members before InitDialog, operates the real buttons by id, and reads the
 * members back after OK or Cancel. Both run with a fake UI in place.
 */
#include "framework/FrameBars.h"

#include "platform/FakeUiServices.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

// The defaulted comparison lets whole menus be compared as vectors, so a wrong order or an extra
// item fails as well as a wrong text.
struct MenuZeile {
    bool trenner;
    UINT id;
    QString text;
    bool operator==(const MenuZeile&) const = default;
};

std::vector<MenuZeile> Zeilen(const QMenu* menu)
{
    std::vector<MenuZeile> zeilen;
    // Separators get id 0 explicitly. An action without data, such as a submenu's, also yields 0,
    // because an invalid QVariant converts to 0.
    for (QAction* a : menu->actions()) zeilen.push_back({a->isSeparator(), a->isSeparator() ? 0u : a->data().toUInt(), a->text()});
    return zeilen;
}

// The command id travels in the action's data, where Zeilen reads it back. The menu owns the
// action.
QAction* Eintrag(QMenu& menu, UINT id, const QString& text)
{
    QAction* a = menu.addAction(text);
    a->setData(id);
    return a;
}

} // namespace

TEST(MyMenu, ItemsOfAMenuAreAppendedWithTheirSeparatorsAndInsertedBeforeTheFirstItemOfACommand)
{
    ScopedFakeUi ui;
    QMenu quelle;
    Eintrag(quelle, 11737, u"Tabelle &Kopieren"_s);
    quelle.addSeparator();
    Eintrag(quelle, 11754, u"Tabelle &Sortieren"_s);
    QMenu* unter = quelle.addMenu(u"E&xportieren"_s);
    // Lies inside the submenu and must not turn up in the result, neither as a row nor through an
    // attached menu.
    Eintrag(*unter, 11790, u"Binär-Format (*.qxe)"_s);
    quelle.addSeparator();
    Eintrag(quelle, 11745, u"&Optionen"_s);

    // Appended: separators at the same places; a submenu comes as its text alone.
    CMyMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.MenuAnhaengen(nullptr, &quelle));
    const std::vector<MenuZeile> angehaengt{{false, 11737, u"Tabelle &Kopieren"_s}, {true, 0, QString()},
                                            {false, 11754, u"Tabelle &Sortieren"_s}, {false, 0, u"E&xportieren"_s},
                                            {true, 0, QString()},                      {false, 11745, u"&Optionen"_s}};
    EXPECT_EQ(Zeilen(menu.GetMenu()), angehaengt);
    // The rows do not show whether an action carries a submenu, so this is checked separately.
    for (QAction* a : menu.GetMenu()->actions()) EXPECT_EQ(a->menu(), nullptr) << a->text().toStdString();

    // Inserted before the first item of the command, in the source's order; a separator of
    // the source comes in as an empty item.
    CMyMenu ziel;
    ASSERT_TRUE(ziel.CreatePopupMenu());
    QMenu vorne;
    Eintrag(vorne, 11717, u"&Eigenschaften"_s);
    Eintrag(vorne, 11745, u"&Optionen"_s);
    // A second item with the same id shows that the insertion stops at the first match: the new
    // items must stand before both.
    Eintrag(vorne, 11745, u"&Optionen (zweimal)"_s);
    EXPECT_TRUE(ziel.MenuAnhaengen(nullptr, &vorne));
    QMenu einschub;
    Eintrag(einschub, 11720, u"&Neu hinzufügen"_s);
    einschub.addSeparator();
    Eintrag(einschub, 11719, u"&Löschen"_s);
    EXPECT_TRUE(ziel.MenuEinfuegen(nullptr, 11745, &einschub));
    // The three inserted rows land between 11717 and the first 11745. The separator has become a
    // row with flag false, id 0 and no text, unlike in the appended menu above.
    const std::vector<MenuZeile> eingefuegt{{false, 11717, u"&Eigenschaften"_s}, {false, 11720, u"&Neu hinzufügen"_s},
                                            {false, 0, QString()},               {false, 11719, u"&Löschen"_s},
                                            {false, 11745, u"&Optionen"_s},      {false, 11745, u"&Optionen (zweimal)"_s}};
    EXPECT_EQ(Zeilen(ziel.GetMenu()), eingefuegt);
}

TEST(ToolbarDialog, TheSixChoicesGoInAndComeOutThroughTheControls)
{
    ScopedFakeUi ui;
    struct Feld {
        int id;
        // A pointer to member, so one loop can check each button against its own field.
        int CToolbarDialog::*wert;
        const char* text;
    };
    // The order matters: the expected values after the clicks are matched to these rows by index.
    const Feld felder[] = {{10057, &CToolbarDialog::m_bDatei, "&Datei"},
                           {10060, &CToolbarDialog::m_bNeueElemente, "&Neue Elemente"},
                           {10000, &CToolbarDialog::m_bAnsicht, "&Ansicht"},
                           {10010, &CToolbarDialog::m_bEdit, "&Edit"},
                           {10003, &CToolbarDialog::m_bBerechnung, "&Berechnung"}};
    // QAbstractButton covers check boxes and radio buttons alike. The result is null if the
    // control is missing or of another kind, hence the assertion before the first use.
    auto box = [](CToolbarDialog& d, int id) { return qobject_cast<QAbstractButton*>(d.GetDlgItem(id)); };
    {
        // Fresh: nothing shown, neither quick-tip choice.
        CToolbarDialog dialog;
        dialog.InitDialog();
        EXPECT_EQ(dialog.GetDialog()->windowTitle(), u"Symbolleisten Konfiguration"_s);
        for (const Feld& f : felder) {
            ASSERT_NE(box(dialog, f.id), nullptr) << f.id;
            EXPECT_EQ(box(dialog, f.id)->text(), QString::fromUtf8(f.text)) << f.id;
            EXPECT_FALSE(box(dialog, f.id)->isChecked()) << f.id;
            EXPECT_EQ(dialog.*f.wert, 0) << f.id;
        }
        EXPECT_EQ(box(dialog, 10080)->text(), u"An&zeigen"_s);
        EXPECT_EQ(box(dialog, 10032)->text(), u"&Verstecken"_s);
        EXPECT_FALSE(box(dialog, 10080)->isChecked());
        EXPECT_FALSE(box(dialog, 10032)->isChecked());
        // -1 stands for no choice, 0 for button 10080 and 1 for button 10032, as the later checks
        // show.
        EXPECT_EQ(dialog.m_iTipps, -1);

        // Clicked and confirmed with OK: the members hold what was clicked.
        box(dialog, 10060)->click();
        box(dialog, 10003)->click();
        box(dialog, 10032)->click();
        // Clicks the real button instead of calling a handler, so its connection to the dialog is
        // tested too.
        qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click();
        EXPECT_EQ(dialog.GetResult(), IDOK);
        // Buttons 10060 and 10003 were clicked, which are rows 1 and 4 of the table.
        const int erwartet[] = {0, 1, 0, 0, 1};
        for (size_t i = 0; i < std::size(felder); ++i) EXPECT_EQ(dialog.*felder[i].wert, erwartet[i]) << felder[i].id;
        EXPECT_EQ(dialog.m_iTipps, 1);
    }
    {
        // Values set before it opens are shown; Cancel leaves them.
        CToolbarDialog dialog;
        dialog.m_bDatei = dialog.m_bEdit = 1;
        dialog.m_iTipps = 0;
        dialog.InitDialog();
        EXPECT_TRUE(box(dialog, 10057)->isChecked());
        EXPECT_TRUE(box(dialog, 10010)->isChecked());
        EXPECT_FALSE(box(dialog, 10060)->isChecked());
        EXPECT_TRUE(box(dialog, 10080)->isChecked());
        EXPECT_FALSE(box(dialog, 10032)->isChecked());
        const QString ordner = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
        QDir().mkpath(ordner);
        // Taken before the click below, so the picture shows the preset values.
        EXPECT_TRUE(dialog.Grab().save(ordner + u"/symbolleisten.png"_s));
        // Unchecks the box, yet the member must still be 1 after Cancel, because the controls are
        // not copied back.
        box(dialog, 10057)->click();
        qobject_cast<QPushButton*>(dialog.GetDlgItem(IDCANCEL))->click();
        EXPECT_EQ(dialog.GetResult(), IDCANCEL);
        EXPECT_EQ(dialog.m_bDatei, 1);
    }
}
