// Kalvena: planning rainwater management on building plots.
#include "app/PelvarApp.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtSprache.h"
#include "platform/ui/QtUiServices.h"

#include <QApplication>
#include <QIcon>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool hasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "Kalvena needs a graphical desktop, and this session has none ($DISPLAY and "
                             "$WAYLAND_DISPLAY are empty).\nStart it from a terminal of a desktop session, or over "
                             "ssh with X forwarding (ssh -X host, then start it there).\n");
        return 2;
    }
    QApplication qtApp(argc, argv);
    // Qt took the C library's locale from the environment; the program's numbers keep their
    // own decimal setting and must not see a German decimal comma from printf.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("RNQ"));
    QApplication::setApplicationName(QStringLiteral("Kalvena"));
    // The picture the desktop entry shows stands on the program's windows too.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kalvena.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvena"));
    // Qt's dialogs and buttons speak the program's language.
    platform::InstalliereQtUebersetzung();
    // No display name: Qt would append it to the frame's title, which already begins with it.

    platform::QtUiServices ui;
    platform::ScopedUiServices installed(ui);

    CPelvarApp app;
    app.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!app.InitInstance()) return 1;
    return app.Run();
}
