// The framework's about and version dialogs.
#include "framework/AboutDlg.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/Version.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(AboutDlg, ProductLineAndTheModelLibraryVersion)
{
    platform::ScopedFakeUi ui;
    // Set before either dialog is built, because both expected version lines begin with this name.
    QGuiApplication::setApplicationDisplayName(u"Kalvena"_s);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    const double bibliothek = CVersionsDialogBasis::BibliotheksVersion();
    using namespace platform;
    // Each version part takes one decimal place, so the parts 1, 2, 3 and 4 give 1.234. A part of
    // 10 or more would run into its neighbour's digit. The tolerance is there because such
    // fractions have no exact binary value.
    EXPECT_NEAR(bibliothek, kVersionMajor + kVersionMinor / 10.0 + kVersionThird / 100.0 + kVersionFourth / 1000.0, 1e-9);
    {
        CAboutDlg about(2.5);
        about.InitDialog();
        EXPECT_EQ(about.GetWindowText(), CString("Info"));
        // The constructor's number appears with three decimals, so 2.5 reads 2.500, apart from the
        // library version in 10108.
        EXPECT_EQ(about.GetDlgItemText(10096), CString("Kalvena Version   2.500"));
        EXPECT_EQ(about.GetDlgItemText(10108), CString(platform::FormatDouble("%.3f", bibliothek).c_str()));
        EXPECT_TRUE(about.Grab().save(dir + u"/about_frameko.png"_s));
    }
    CVersionsinfoDialog version(3.761, nullptr);
    version.InitDialog();
    EXPECT_EQ(version.GetWindowText(), CString("Versionsinfo"));
    EXPECT_EQ(version.GetDlgItemText(10096), CString("Kalvena Version   3.761"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(version.GetDlgItem(10108))->isReadOnly());
    EXPECT_TRUE(version.Grab().save(dir + u"/versionsinfo.png"_s));
}
