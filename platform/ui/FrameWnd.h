#pragma once
// The frame window on QMainWindow: a menu bar, toolbars and status-bar panes addressed by
// their ids, one action per command id shared by menus and toolbars, and the routing of
// commands and their update handlers (active view, its document, the frame, the application).
#include "platform/CString.h"
#include "platform/Dc.h"
#include "platform/Types.h"
#include "platform/Wnd.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DocView.h"
#include "platform/ui/UiResources.h"

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QTimer;
class CFrameWnd;

// The placement of a frame window: its normal rectangle and whether it is minimised or
// maximised. Flags WPF_RESTORETOMAXIMIZED: a minimised window comes back maximised.
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 2;
inline constexpr UINT SW_HIDE = 0;
inline constexpr UINT SW_SHOWNORMAL = 1;
inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;
inline constexpr UINT SW_SHOW = 5;

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    CPoint ptMinPosition{-1, -1};
    CPoint ptMaxPosition{-1, -1};
    CRect rcNormalPosition;
};

// Docking sides of toolbars.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;

class CToolBar : public CWnd {
public:
    CToolBar();
    ~CToolBar() override;

    // A toolbar of the frame with the buttons of a toolbar resource; false when the resource
    // is missing. The window id names the toolbar (its object name is the number).
    bool CreateEx(CFrameWnd* frame, UINT windowId, UINT resourceId);
    // Appends the buttons of another toolbar resource; false when it is missing.
    bool AppendButtons(UINT resourceId);
    void SetWindowText(const char* title);
    CString GetWindowText() const;

    UINT GetDlgCtrlID() const { return id_; }
    // Command ids of the buttons in order, ID_SEPARATOR for a separator.
    std::vector<UINT> GetButtons() const;
    int CommandToIndex(UINT id) const;
    // Replaces the button of the command by a drop-down list; the list sends the command
    // when the user picks an entry. Nullptr when the toolbar has no such button.
    QComboBox* ReplaceButtonWithComboBox(UINT id, int width);
    QComboBox* GetComboBox(UINT id) const;

    QToolBar* GetWidget() const { return bar_; }
    bool IsVisible() const;
    void ShowWindow(bool show);

private:
    UINT id_ = 0;
    CFrameWnd* frame_ = nullptr;
    QPointer<QToolBar> bar_;
    std::map<UINT, QPointer<QComboBox>> combos_;
};

class CStatusBar : public CWnd {
public:
    CStatusBar();
    ~CStatusBar() override;

    bool Create(CFrameWnd* frame, UINT id = AFX_IDW_STATUS_BAR);
    // Pane 0 is the message pane when its id is ID_SEPARATOR; the other panes are shown at
    // the right with the text of their id from the string table, until set otherwise.
    bool SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(ids_.size()); }
    UINT GetItemID(int index) const;
    // -1 when no pane has the id.
    int CommandToIndex(UINT id) const;
    bool SetPaneText(int index, const char* text, bool update = true);
    CString GetPaneText(int index) const;
    void SetWindowText(const char* text);
    // Repaints at once, so that progress shows while work runs on the UI thread.
    void UpdateWindow();

    QStatusBar* GetWidget() const { return bar_; }
    QLabel* GetPane(int index) const;

private:
    QPointer<QStatusBar> bar_;
    std::vector<UINT> ids_;
    std::vector<QPointer<QLabel>> panes_;
};

// Panes side by side (one row) or one above the other (one column); a pane holds a view
// that can be replaced by a view of another class.
class CSplitterWnd : public CWnd {
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    bool CreateStatic(CFrameWnd* parent, int rows, int cols, UINT id = AFX_IDW_PANE_FIRST);
    // The view of pane (row, col) with its initial width (one row) or height (one column).
    bool CreateView(int row, int col, const ViewFactory& viewClass, CSize size, CCreateContext* context);
    CView* GetPane(int row, int col) const;
    int GetRowCount() const { return rows_; }
    int GetColumnCount() const { return cols_; }

    // Destroys the pane's view and puts a new one of the class in its place (with the same
    // document, which survives, and the frame's active view if the old one was active or
    // there was none); returns the new view, nullptr when the pane is empty.
    CView* ReplaceView(int row, int col, const ViewFactory& viewClass, CSize size);

    void SetColumnInfo(int col, int ideal, int minimum);
    void RecalcLayout();

    QSplitter* GetWidget() const { return splitter_; }

protected:
    // Whether the user may move the bars between the panes.
    void SetBarsMovable(bool movable);

private:
    int index(int row, int col) const { return rows_ == 1 ? col : row; }

    CFrameWnd* frame_ = nullptr;
    QPointer<QSplitter> splitter_;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::unique_ptr<CView>> panes_;
    QList<int> extents_;  // the panes' wished widths or heights
};

class CFrameWnd : public CWnd, public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window: OnCreate, then OnCreateClient; false when either fails.
    virtual bool LoadFrame(UINT resourceId, CCreateContext* context);
    // After the document is ready: the views' OnInitialUpdate, the first view active, shown.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);

    QMainWindow* GetWidget() const { return window_; }

    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view, bool notify = true);
    CDocument* GetActiveDocument() const;

    // The menu bar from a menu resource; false when it is missing.
    bool SetMenuResource(UINT menuId);
    const std::vector<CToolBar*>& GetToolBars() const { return toolbars_; }
    CToolBar* GetToolBar(UINT windowId) const;
    QMenu* GetMenu(int index) const;

    // The action of a command id, shared by every menu item and button of the command.
    QAction* CommandAction(UINT id);
    QAction* FindCommandAction(UINT id) const;
    // The commands' keys (Ctrl+S, Ctrl+O, ...) also work while the given window of the
    // program (a modeless tool window) is the active one.
    void TastenAuchIn(QWidget* fenster) const;

    // Runs the command along the route; false when nobody handled it.
    bool SendCommand(UINT id);
    // Runs the update handlers of every command of the menus and toolbars.
    void UpdateCommandUI();

    bool GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    bool SetWindowPlacement(const WINDOWPLACEMENT* placement);
    bool IsZoomed() const;
    void ShowWindow(UINT show);
    CString GetWindowText() const;
    // The caption from the application's name and the document's title.
    virtual void OnUpdateFrameTitle();
    void RecalcLayout();
    // Closes like the window's close button: OnClose decides.
    void PostClose();

    bool OnCmdMsg(UINT id, CCmdUI* cmdUI) override;

    void EnableDocking(DWORD sides) { m_dwDockSides = sides; }
    // Adds a toolbar at the side (CBRS_ALIGN_*): before `before` in its line when given,
    // else at the end; a new line when `newLine`.
    void DockControlBar(CToolBar* bar, DWORD side, CToolBar* before = nullptr, bool newLine = false);

    // Items without an update handler stay enabled when this is off.
    bool m_bAutoMenuEnable = true;

protected:
    // 0 when the window is made, -1 when not.
    virtual int OnCreate();
    virtual bool OnCreateClient(CCreateContext* context);
    // The user or the program closes the window: the base asks to save the document and
    // ends the program.
    virtual void OnClose();
    // The icon of a command's button and menu item; an empty icon shows the text.
    virtual QIcon CommandIcon(UINT id) const;
    // Whether a command id names a menu item built by the frame itself (the recent files).
    void AddToolBar(CToolBar* bar) { toolbars_.push_back(bar); }

    CString m_strTitle;            // the application's name in the caption
    DWORD m_dwDockSides = 0;

private:
    friend class CToolBar;
    friend class FrameWindow;
    void buildMenu(QMenu* menu, const std::vector<platform::MenuItemResource>& items);
    void updateActions(const std::vector<QAction*>& actions);
    void updateRecentFiles(QMenu* menu);
    bool closeRequested();

    QPointer<QMainWindow> window_;
    std::map<UINT, QPointer<QAction>> actions_;
    std::vector<QPointer<QAction>> recentActions_;
    std::vector<CToolBar*> toolbars_;
    CView* activeView_ = nullptr;
    CDocument* document_ = nullptr;
    std::unique_ptr<CView> singleView_;
    QTimer* idleTimer_ = nullptr;
    bool closing_ = false;
};
