#pragma once
// The UI services on Qt Widgets. The program creates them after its QApplication, installs
// them for the run (platform::ScopedUiServices) and names its main window once it exists.
#include "platform/UiServices.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace platform {

// The MIME type that carries a named clipboard format other than "Text":
// "application/x-kalvena-" and the name in lower case, characters outside [a-z0-9.+-] as _XX.
QString ClipboardMimeType(const std::string& format);

class QtUiServices : public UiServices {
public:
    QtUiServices();
    ~QtUiServices() override;
    QtUiServices(const QtUiServices&) = delete;
    QtUiServices& operator=(const QtUiServices&) = delete;

    // The window AfxGetMainWnd answers and the widget that owns boxes with no other owner.
    void SetMainWindow(CWnd* wnd, QWidget* widget);
    QWidget* MainWidget() const { return mainWidget_; }

    int MessageBox(const MessageBoxRequest& request) override;
    HintBoxResult HintBox(const HintBoxRequest& request) override;
    CWnd* MainWindow() override { return mainWnd_; }
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool SetClipboard(const std::vector<ClipboardItem>& items) override;
    bool GetClipboard(const std::string& format, std::string& data) override;
    // Queues one dispatch of the posted messages on the event loop, however many arrive.
    void MessagePosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The widget a box of `owner` sits on: an open modal dialog, else the main widget.
    virtual QWidget* ParentWidget(CWnd* owner) const;

private:
    void queueDispatch();

    CWnd* mainWnd_ = nullptr;
    QPointer<QWidget> mainWidget_;
    int waitDepth_ = 0;
    std::unique_ptr<QObject> dispatcher_; // context of the queued dispatch; gone with us
    std::atomic<bool> dispatchQueued_{false};
};

} // namespace platform
