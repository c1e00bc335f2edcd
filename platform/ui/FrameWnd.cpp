/*
 * Builds a program's main window on Qt: menus and tool bars from resources, a status bar, split
 * views, and the routing of commands to view, document, frame and application. LoadFrame makes the
 * window, menu and client in that order; InitialUpdateFrame then fills the views and shows it.
 * Menus and buttons share one QAction per command id, kept by the frame, so a change of state
 * shows in both. A triggered action goes through SendCommand to OnCmdMsg, and the same route with
 * a CCmdUI asks for the command's state, on a timer and before a menu opens.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/Resources.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// "&Neu\tStrg+N": the text before the tab, the shown shortcut after it.
void splitMenuText(const CString& text, QString& label, QString& shortcut)
{
    // Without a tab the whole text is the label and the shortcut stays empty. The German key names
    // become the ones QKeySequence reads in its portable form: "Strg+Umschalt+S" turns into
    // "Ctrl+Shift+S".
    const QString all = ToQString(text);
    const qsizetype tab = all.indexOf(u'\t');
    label = tab < 0 ? all : all.left(tab);
    shortcut = tab < 0 ? QString() : all.mid(tab + 1);
    shortcut.replace(u"Strg+"_s, u"Ctrl+"_s).replace(u"Umschalt+"_s, u"Shift+"_s).replace(u"Entf"_s, u"Del"_s);
}

// The prompt of a command's string ("prompt\ntooltip"): the status text and the tooltip.
bool commandStrings(UINT id, QString& prompt, QString& tooltip)
{
    // False means the id has no string, and the two outputs are left as they were; callers then
    // choose a text of their own. A string without a line break is all prompt, with an empty
    // tooltip.
    const char* text = platform::FindString(id);
    if (!text) return false;
    const QString all = ToQString(CString(text));
    const qsizetype nl = all.indexOf(u'\n');
    prompt = nl < 0 ? all : all.left(nl);
    tooltip = nl < 0 ? QString() : all.mid(nl + 1);
    return true;
}

// A menu label as a tooltip: "&Drucken..." becomes "Drucken". Of a doubled "&&" the expression
// removes the second sign only, so "A && B" reads "A & B".
QString plainText(QString label)
{
    label.remove(QRegularExpression(u"&(?!&)"_s));
    if (label.endsWith(u"..."_s)) label.chop(3);
    return label;
}

} // namespace

// The frame's window: closing goes through the frame, which may refuse it.
class FrameWindow : public QMainWindow {
public:
    // The frame is held but not owned. It must outlive this window, which holds because the
    // frame's destructor deletes the window.
    explicit FrameWindow(CFrameWnd* frame) : frame_(frame) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (frame_->closeRequested()) event->accept();
        else event->ignore();
    }

private:
    CFrameWnd* frame_;
};

// ---------------------------------------------------------------------------- CToolBar

CToolBar::CToolBar() = default;

// The Qt tool bar is not deleted here: it is a child of the frame's window and goes with it.
CToolBar::~CToolBar() = default;

// Needs the frame's window, so it can run from OnCreate at the earliest, and fails before making
// anything when the resource is unknown. frame_ and bar_ must be set before AppendButtons, which
// uses both.
bool CToolBar::CreateEx(CFrameWnd* frame, UINT windowId, UINT resourceId)
{
    if (!frame || !frame->GetWidget() || !platform::FindToolbar(resourceId)) return false;
    frame_ = frame;
    id_ = windowId;
    bar_ = new QToolBar(frame->GetWidget());
    bar_->setObjectName(QString::number(windowId));
    const auto* resource = platform::FindToolbar(resourceId);
    bar_->setIconSize(QSize(resource->imageWidth, resource->imageWidth));
    frame->AddToolBar(this);
    return AppendButtons(resourceId);
}

// May be called again with another resource to put more buttons behind the present ones. The
// actions come from the frame, so a button and the menu entry of the same id are enabled, checked
// and renamed together.
bool CToolBar::AppendButtons(UINT resourceId)
{
    const auto* resource = platform::FindToolbar(resourceId);
    if (!resource || !bar_) return false;
    for (UINT id : resource->buttons) {
        if (id == ID_SEPARATOR) bar_->addSeparator();
        else bar_->addAction(frame_->CommandAction(id));
    }
    return true;
}

void CToolBar::SetWindowText(const char* title)
{
    if (bar_) bar_->setWindowTitle(ToQString(CString(title)));
}

CString CToolBar::GetWindowText() const { return bar_ ? FromQString(bar_->windowTitle()) : CString(); }

// Read from the bar itself, separators included, so a position here is the position on the bar.
// The box that replaces a button carries the button's id as its data and is listed in the same
// place.
std::vector<UINT> CToolBar::GetButtons() const
{
    std::vector<UINT> ids;
    if (!bar_) return ids;
    for (QAction* action : bar_->actions()) ids.push_back(action->isSeparator() ? ID_SEPARATOR : action->data().toUInt());
    return ids;
}

int CToolBar::CommandToIndex(UINT id) const
{
    const auto ids = GetButtons();
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// Asking again for the same id returns the box already made, so callers need not remember whether
// they did. Null when the bar has no button of that id.
QComboBox* CToolBar::ReplaceButtonWithComboBox(UINT id, int width)
{
    if (!bar_) return nullptr;
    if (auto existing = combos_.find(id); existing != combos_.end() && existing->second) return existing->second;
    QAction* button = nullptr;
    for (QAction* action : bar_->actions())
        if (!action->isSeparator() && action->data().toUInt() == id) button = action;
    if (!button) return nullptr;
    auto* combo = new QComboBox(bar_);
    combo->setObjectName(QString::number(id));
    // Its entries change with the selection; the box keeps its width, so the buttons beside
    // it stay where the user found them.
    combo->setFixedWidth(width);
    combo->setToolTip(button->toolTip());
    // The box goes in before the button and the button is taken out afterwards, since it marks the
    // place. Only the bar lets go of the button's action; the frame keeps it, and SendCommand
    // still uses it to see whether the command is enabled.
    auto* holder = new QWidgetAction(bar_);
    holder->setDefaultWidget(combo);
    holder->setData(id);
    bar_->insertAction(button, holder);
    bar_->removeAction(button);
    CFrameWnd* frame = frame_;
    // Qt emits activated for a choice by the user, not for a change by the program, so filling the
    // box or selecting an entry in code sends no command. With bar_ as the context the connection
    // ends with the bar.
    QObject::connect(combo, &QComboBox::activated, bar_, [frame, id](int) { frame->SendCommand(id); });
    combos_[id] = combo;
    return combo;
}

QComboBox* CToolBar::GetComboBox(UINT id) const
{
    auto it = combos_.find(id);
    return it == combos_.end() ? nullptr : it->second.data();
}

// Asks whether the bar would show if its window did: before the frame is first shown, a bar that
// was not hidden already counts as visible.
bool CToolBar::IsVisible() const { return bar_ && bar_->isVisibleTo(bar_->parentWidget()); }

void CToolBar::ShowWindow(bool show)
{
    if (bar_) bar_->setVisible(show);
}

// ---------------------------------------------------------------------------- CStatusBar

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

bool CStatusBar::Create(CFrameWnd* frame, UINT id)
{
    if (!frame || !frame->GetWidget()) return false;
    bar_ = new QStatusBar(frame->GetWidget());
    bar_->setObjectName(QString::number(id));
    frame->GetWidget()->setStatusBar(bar_);
    return true;
}

// Replaces all panes: the old labels are deleted first, which also takes them off the bar. ids_
// and panes_ run in parallel, so an index from CommandToIndex fits GetPane.
bool CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!bar_ || !ids || count <= 0) return false;
    for (auto& pane : panes_) delete pane.data();
    ids_.assign(ids, ids + count);
    panes_.clear();
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar_);
        label->setObjectName(QString::number(ids[i]));
        // A separator in first place is the stretching pane on the left. The others are permanent
        // widgets on the right, which Qt's temporary messages do not cover.
        if (i == 0 && ids[i] == ID_SEPARATOR) {
            bar_->addWidget(label, 1);
        } else {
            const char* text = platform::FindString(ids[i]);
            label->setText(text ? ToQString(CString(text)) : QString());
            // The pane is as wide as its string, as the original sized it.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 8);
            label->setAlignment(Qt::AlignCenter);
            bar_->addPermanentWidget(label);
        }
        panes_.emplace_back(label);
    }
    return true;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? ids_[index] : 0;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

QLabel* CStatusBar::GetPane(int index) const
{
    return index >= 0 && index < GetCount() ? panes_[index].data() : nullptr;
}

// With `update` the pane is painted within this call, so a text set during long work appears
// although the event loop does not turn. An index outside the panes changes nothing and answers
// false.
bool CStatusBar::SetPaneText(int index, const char* text, bool update)
{
    QLabel* pane = GetPane(index);
    if (!pane) return false;
    pane->setText(ToQString(CString(text)));
    if (update) pane->repaint();
    return true;
}

CString CStatusBar::GetPaneText(int index) const
{
    QLabel* pane = GetPane(index);
    return pane ? FromQString(pane->text()) : CString();
}

void CStatusBar::SetWindowText(const char* text)
{
    if (bar_) bar_->setWindowTitle(ToQString(CString(text)));
}

void CStatusBar::UpdateWindow()
{
    if (bar_) bar_->repaint();
}

// ---------------------------------------------------------------------------- CSplitterWnd

CSplitterWnd::CSplitterWnd() = default;

// The views go first, while the splitter that holds their widgets still stands. If the window has
// already taken the splitter with it, the guarded pointer is null and the delete does nothing.
CSplitterWnd::~CSplitterWnd()
{
    panes_.clear();
    delete splitter_.data();
}

// One row or one column, not a grid: 1 x 2 gives two panes side by side, 2 x 1 two above each
// other, 2 x 2 is refused. The slots stay empty until CreateView fills them.
bool CSplitterWnd::CreateStatic(CFrameWnd* parent, int rows, int cols, UINT id)
{
    if (!parent || !parent->GetWidget() || rows < 1 || cols < 1 || (rows > 1 && cols > 1)) return false;
    frame_ = parent;
    rows_ = rows;
    cols_ = cols;
    splitter_ = new QSplitter(rows == 1 ? Qt::Horizontal : Qt::Vertical, parent->GetWidget());
    splitter_->setObjectName(QString::number(id));
    splitter_->setChildrenCollapsible(false);
    panes_.resize(static_cast<std::size_t>(rows * cols));
    parent->GetWidget()->setCentralWidget(splitter_);
    return true;
}

// Fills one empty slot; a slot that already has a view is refused, and ReplaceView is the way to
// change it.
bool CSplitterWnd::CreateView(int row, int col, const ViewFactory& viewClass, CSize size, CCreateContext* context)
{
    if (!splitter_ || row < 0 || col < 0 || row >= rows_ || col >= cols_ || !viewClass) return false;
    const int i = index(row, col);
    if (panes_[i]) return false;
    std::unique_ptr<CView> view = viewClass();
    if (!view || !view->Create(splitter_, frame_, context)) return false;
    // Panes keep their places whatever order they are made in.
    int at = 0;
    // Counts the filled slots before this one, as the splitter holds only the panes made so far.
    // If column 2 of three is made first, it goes in at 0; column 0 then goes in at 0 and pushes
    // it to 1; column 1 finds one filled slot before it and goes in at 1.
    for (int k = 0; k < i; ++k)
        if (panes_[k]) ++at;
    splitter_->insertWidget(at, view->GetWidget());
    const int extent = rows_ == 1 ? size.cx : size.cy;
    // The extents stand in the splitter's order, not the slots', and are all set again after each
    // insertion, because a new widget changes the sizes of the others. A size of zero or less
    // counts as 100.
    extents_.insert(at, extent > 0 ? extent : 100);
    splitter_->setSizes(extents_);
    // The first pane keeps its width when the window grows.
    splitter_->setStretchFactor(at, at == 0 ? 0 : 1);
    panes_[i] = std::move(view);
    return true;
}

CView* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    return panes_[index(row, col)].get();
}

// Puts a new view on the same document into a filled slot. Null when the slot is empty or the new
// view cannot be made; the old view is then still in place and active as before.
CView* CSplitterWnd::ReplaceView(int row, int col, const ViewFactory& viewClass, CSize size)
{
    CView* old = GetPane(row, col);
    if (!old || !viewClass) return nullptr;
    CDocument* doc = old->GetDocument();
    const bool activate = !frame_->GetActiveView() || frame_->GetActiveView() == old;
    const int at = splitter_->indexOf(old->GetWidget());
    // Place and sizes are read before the new view is created with the splitter as its parent, so
    // they describe the old arrangement.
    const QList<int> sizes = splitter_->sizes();

    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = doc;
    context.m_pCurrentFrame = frame_;
    std::unique_ptr<CView> view = viewClass();
    if (!view || !view->Create(splitter_, frame_, &context)) return nullptr;

    // The document survives the loss of its last view.
    const bool autoDelete = doc ? doc->m_bAutoDelete : false;
    if (doc) doc->m_bAutoDelete = false;
    // The frame holds a plain pointer to its active view, so it must let go before the old view is
    // destroyed. This happens without notice; the new view is then announced with no predecessor.
    if (activate) frame_->SetActiveView(nullptr, false);
    splitter_->replaceWidget(at, view->GetWidget());
    panes_[index(row, col)] = std::move(view); // destroys the old view
    // Restored only now, because the assignment above destroys the old view, and the document must
    // not delete itself at that moment.
    if (doc) doc->m_bAutoDelete = autoDelete;

    CView* added = panes_[index(row, col)].get();
    QList<int> newSizes = sizes;
    const int extent = rows_ == 1 ? size.cx : size.cy;
    if (extent > 0 && at < newSizes.size()) newSizes[at] = extent;
    splitter_->setSizes(newSizes);
    if (activate) frame_->SetActiveView(added);
    added->OnInitialUpdate();
    RecalcLayout();
    added->GetWidget()->update();
    return added;
}

// Works for a splitter with a single row, where the column is also the slot's index. The ideal
// width is a wish: when the sizes do not add up to the splitter's width, Qt shares out the
// difference. A negative minimum counts as 0.
void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    if (!splitter_ || rows_ != 1 || col < 0 || col >= cols_) return;
    if (CView* view = panes_[col].get()) view->GetWidget()->setMinimumWidth(std::max(0, minimum));
    QList<int> sizes = splitter_->sizes();
    if (col < sizes.size()) {
        sizes[col] = ideal;
        splitter_->setSizes(sizes);
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (splitter_) splitter_->updateGeometry();
}

void CSplitterWnd::SetBarsMovable(bool movable)
{
    if (!splitter_) return;
    // Handle 0 stands before the first pane and Qt keeps it hidden, so two panes have one handle
    // to set, number 1. Handles come with the panes: call this after the views are made.
    for (int i = 1; i < splitter_->count(); ++i) {
        QSplitterHandle* handle = splitter_->handle(i);
        handle->setEnabled(movable);
        // The handle's own sizing cursor is a cursor set on it: unsetting would leave the arrow.
        if (movable) handle->setCursor(splitter_->orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        else handle->setCursor(Qt::ArrowCursor);
    }
}

// ---------------------------------------------------------------------------- CFrameWnd

CFrameWnd::CFrameWnd()
{
    OnCommand(ID_VIEW_STATUS_BAR, [this] {
        if (window_ && window_->statusBar()) window_->statusBar()->setVisible(!window_->statusBar()->isVisible());
    });
    OnUpdateCommand(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
        // Asks for visibility relative to the window, so the check mark is right even while the
        // window itself is hidden.
        ui->SetCheck(window_ && window_->statusBar() && window_->statusBar()->isVisibleTo(window_) ? 1 : 0);
    });
}

// First the pointer, then the view, then the window: nothing finds the view as active while it is
// destroyed, and its widget goes before the window that contains it.
CFrameWnd::~CFrameWnd()
{
    activeView_ = nullptr;
    singleView_.reset();
    delete window_.data();
}

// Does not show the window; InitialUpdateFrame does. After false the window made so far stays with
// the frame until its destructor deletes it.
bool CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context)
{
    window_ = new FrameWindow(this);
    window_->setObjectName(u"MainFrame"_s);
    if (context) {
        document_ = context->m_pCurrentDoc;
        context->m_pCurrentFrame = this;
    }
    // The title comes from the document template, and from the application's name when the
    // template has none.
    CString title;
    if (context && context->m_pNewDocTemplate) context->m_pNewDocTemplate->GetDocString(title, CSingleDocTemplate::windowTitle);
    if (title.IsEmpty() && AfxGetApp()) title = AfxGetApp()->m_pszAppName;
    m_strTitle = title;
    // Before OnCreate, so that tool bars made there find the actions the menu has already created,
    // with their menu texts.
    if (platform::FindMenu(resourceId)) SetMenuResource(resourceId);
    if (OnCreate() == -1) return false;
    if (!OnCreateClient(context)) return false;

    idleTimer_ = new QTimer(window_);
    QObject::connect(idleTimer_, &QTimer::timeout, window_, [this] { UpdateCommandUI(); });
    // Four times a second the commands are asked for their state, so buttons follow a change that
    // no menu was opened for. It starts only once the client area stands.
    idleTimer_->start(250);
    OnUpdateFrameTitle();
    return true;
}

int CFrameWnd::OnCreate() { return 0; }

bool CFrameWnd::OnCreateClient(CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass) return true;
    singleView_ = context->m_pNewViewClass();
    if (!singleView_ || !singleView_->Create(window_, this, context)) return false;
    window_->setCentralWidget(singleView_->GetWidget());
    return true;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible)
{
    if (document) {
        document_ = document;
        // A copy of the list, so that a view which adds or removes another while it updates does
        // not disturb the loop.
        const std::vector<CView*> views = document->GetViews();
        for (CView* view : views) view->OnInitialUpdate();
        // Only when no view was made active until then, for instance by a view's own first update.
        // The activation comes after the views are filled.
        if (!activeView_ && !document->GetViews().empty()) SetActiveView(document->GetViews().front());
    }
    OnUpdateFrameTitle();
    if (makeVisible && window_ && !window_->isVisible()) window_->show();
    UpdateCommandUI();
}

// The pointer changes before the views hear of it, so a view that asks the frame during
// OnActivateView already gets the new one. The old view is told first. Setting the view that is
// active already does nothing.
void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* old = activeView_;
    if (old == view) return;
    activeView_ = view;
    if (!notify) return;
    if (old) old->OnActivateView(false, view, old);
    if (view) view->OnActivateView(true, view, old);
}

// The active view's document goes before the one the frame was loaded with, which serves while no
// view is active or the active one has no document.
CDocument* CFrameWnd::GetActiveDocument() const
{
    if (activeView_ && activeView_->GetDocument()) return activeView_->GetDocument();
    return document_;
}

bool CFrameWnd::SetMenuResource(UINT menuId)
{
    const auto* resource = platform::FindMenu(menuId);
    if (!resource || !window_) return false;
    QMenuBar* bar = window_->menuBar();
    // Takes the entries off the bar, but the command actions belong to the window and are used
    // again, so tool bar buttons keep working when the menu changes.
    bar->clear();
    bar->setObjectName(QString::number(AFX_IDW_MENUBAR));
    for (const auto& item : resource->items) {
        if (item.IsSeparator()) continue;
        QString label, shortcut;
        splitMenuText(item.text, label, shortcut);
        if (item.IsPopup()) {
            QMenu* menu = bar->addMenu(label);
            buildMenu(menu, item.items);
        } else {
            bar->addAction(CommandAction(item.id));
        }
    }
    return true;
}

void CFrameWnd::buildMenu(QMenu* menu, const std::vector<platform::MenuItemResource>& items)
{
    for (const auto& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QString label, shortcut;
        splitMenuText(item.text, label, shortcut);
        if (item.IsPopup()) {
            buildMenu(menu->addMenu(label), item.items);
            continue;
        }
        QAction* action = CommandAction(item.id);
        // The menu's text names the command; buttons show it as their tooltip.
        action->setText(label);
        // The portable form expects the English key names that splitMenuText wrote, whatever the
        // system's language.
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
        QString prompt, tooltip;
        // A command with a string keeps the tooltip CommandAction gave it; without one the label
        // serves, as the action would otherwise show its bare number.
        if (!commandStrings(item.id, prompt, tooltip)) action->setToolTip(plainText(label));
        // Only the state to begin with: updateActions enables the entry later if its handler says
        // so.
        if (item.grayed) action->setEnabled(false);
        menu->addAction(action);
    }
    // State is fetched at the moment of opening, so a menu does not show what the last timer tick
    // left. The recent files come first, as they change the list of actions that is then updated.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        updateRecentFiles(menu);
        const auto actions = menu->actions();
        updateActions(std::vector<QAction*>(actions.begin(), actions.end()));
    });
}

// Counts the entries of the menu bar from 0. An entry that is a direct command and has no popup
// gives null.
QMenu* CFrameWnd::GetMenu(int index) const
{
    if (!window_) return nullptr;
    const auto actions = window_->menuBar()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    return actions[index]->menu();
}

QAction* CFrameWnd::FindCommandAction(UINT id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second.data();
}

// Makes the action on first request and hands out the same one from then on. Its text comes from
// the command's string until buildMenu sets the menu's label; without a string it is the id as a
// number.
QAction* CFrameWnd::CommandAction(UINT id)
{
    if (QAction* existing = FindCommandAction(id)) return existing;
    auto* action = new QAction(window_);
    action->setData(id);
    action->setObjectName(QString::number(id));
    QString prompt, tooltip;
    if (commandStrings(id, prompt, tooltip)) {
        action->setStatusTip(prompt);
        action->setToolTip(tooltip.isEmpty() ? prompt : tooltip);
        action->setText(tooltip.isEmpty() ? prompt : tooltip);
    } else {
        action->setText(QString::number(id));
    }
    action->setIcon(CommandIcon(id));
    QObject::connect(action, &QAction::triggered, window_, [this, id] { SendCommand(id); });
    actions_[id] = action;
    return action;
}

// Qt's shortcuts by default work only in the window their action is attached to, so the keys of
// the menu would be dead in a second window. Calling it again adds only what is not there yet; an
// action that gets its shortcut later needs another call.
void CFrameWnd::TastenAuchIn(QWidget* fenster) const
{
    if (!fenster) return;
    for (const auto& [id, action] : actions_)
        if (action && !action->shortcuts().isEmpty() && !fenster->actions().contains(action.data()))
            fenster->addAction(action.data());
}

QIcon CFrameWnd::CommandIcon(UINT id) const
{
    QStyle* style = QApplication::style();
    switch (id) {
    case ID_FILE_NEW: return style->standardIcon(QStyle::SP_FileIcon);
    case ID_FILE_OPEN: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ID_FILE_SAVE: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ID_CONTEXT_HELP:
    case ID_HELP:
    case ID_HELP_FINDER: return style->standardIcon(QStyle::SP_DialogHelpButton);
    // A button whose action has no icon shows its text in Qt.
    default: return {};
    }
}

CToolBar* CFrameWnd::GetToolBar(UINT windowId) const
{
    for (CToolBar* bar : toolbars_)
        if (bar->GetDlgCtrlID() == windowId) return bar;
    return nullptr;
}

// The first that takes the command ends the search: active view, frame, application. The document
// is asked from here only while no view is active. A null cmdUI runs the command, otherwise its
// state is asked.
bool CFrameWnd::OnCmdMsg(UINT id, CCmdUI* cmdUI)
{
    if (activeView_ && activeView_->OnCmdMsg(id, cmdUI)) return true;
    if (!activeView_ && document_ && document_->OnCmdMsg(id, cmdUI)) return true;
    if (CCmdTarget::OnCmdMsg(id, cmdUI)) return true;
    return AfxGetApp() && AfxGetApp()->OnCmdMsg(id, cmdUI);
}

bool CFrameWnd::SendCommand(UINT id)
{
    // A disabled command is not run, whatever sent it.
    if (QAction* action = FindCommandAction(id)) {
        // The action's state may be as old as the last timer tick, so it is fetched anew before it
        // decides. An id without an action goes straight to OnCmdMsg. False means disabled as well
        // as not handled.
        updateActions({action});
        if (!action->isEnabled()) return false;
    }
    return OnCmdMsg(id, nullptr);
}

void CFrameWnd::updateActions(const std::vector<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (!action || action->isSeparator() || action->menu()) continue;
        bool ok = false;
        const UINT id = action->data().toUInt(&ok);
        // The recent files' ids are left out: updateRecentFiles sets their state, and the
        // placeholder among them must stay disabled.
        if (!ok || id == 0 || (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)) continue;
        CCmdUI ui(id);
        if (OnCmdMsg(id, &ui)) {
            // Only what the handler has set is taken over; the rest stays as it was. Any check
            // value other than 0 shows as checked.
            if (ui.Enabled()) action->setEnabled(*ui.Enabled());
            if (ui.Checked()) {
                action->setCheckable(true);
                action->setChecked(*ui.Checked() != 0);
            }
            if (ui.Text()) {
                QString label, shortcut;
                splitMenuText(*ui.Text(), label, shortcut);
                action->setText(label);
            }
        } else if (m_bAutoMenuEnable) {
            // Commands nobody handles are grey, unless the frame says otherwise.
            bool handled = (activeView_ && activeView_->HasCommandHandler(id)) || HasCommandHandler(id)
                || (GetActiveDocument() && GetActiveDocument()->HasCommandHandler(id))
                || (AfxGetApp() && AfxGetApp()->HasCommandHandler(id));
            // One handler along the route is enough, so a command that has a handler but none for
            // its state is enabled here.
            action->setEnabled(handled);
        }
    }
}

void CFrameWnd::UpdateCommandUI()
{
    std::vector<QAction*> actions;
    for (auto& [id, action] : actions_)
        if (action) actions.push_back(action);
    updateActions(actions);
}

void CFrameWnd::updateRecentFiles(QMenu* menu)
{
    QAction* placeholder = FindCommandAction(ID_FILE_MRU_FILE1);
    // Only the menu that holds the placeholder lists the files. The placeholder is hidden, not
    // removed, when there are any, because it marks their place the next time.
    if (!placeholder || !menu->actions().contains(placeholder)) return;
    for (auto& action : recentActions_) delete action.data();
    recentActions_.clear();
    CRecentFileList* list = AfxGetApp() ? AfxGetApp()->GetRecentFileList() : nullptr;
    const int count = list ? list->GetCount() : 0;
    placeholder->setVisible(count == 0);
    placeholder->setEnabled(false);
    const auto items = menu->actions();
    // Looked up after the old entries are deleted, so it is the entry that really follows the
    // list. Null, when the placeholder is the last, makes Qt append at the end.
    QAction* before = items.indexOf(placeholder) + 1 < items.size() ? items[items.indexOf(placeholder) + 1] : nullptr;
    for (int i = 0; i < count; ++i) {
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        QString name = ToQString((*list)[i]);
        // A single & would mark the next letter as an access key: "A&B.txt" is written "A&&B.txt"
        // and shown with one. The name is filled in last, so a "%1" in it is left alone.
        name.replace(u'&', u"&&"_s);
        auto* action = new QAction(u"&%1 %2"_s.arg(i + 1).arg(name), menu);
        action->setData(id);
        action->setObjectName(QString::number(id));
        // Not through SendCommand: the first file has the placeholder's id, so SendCommand would
        // find that disabled action and refuse to run it.
        QObject::connect(action, &QAction::triggered, menu, [this, id] { OnCmdMsg(id, nullptr); });
        menu->insertAction(before, action);
        recentActions_.emplace_back(action);
    }
}

bool CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (!placement || !window_) return false;
    *placement = WINDOWPLACEMENT{};
    const QRect normal = window_->isMaximized() || window_->isMinimized() ? window_->normalGeometry() : window_->geometry();
    const QRect frame = normal.isValid() ? normal : window_->geometry();
    // Right and bottom lie one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would say 899. SetWindowPlacement gets the width back as their difference.
    placement->rcNormalPosition = CRect(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    placement->showCmd = window_->isMaximized() ? SW_SHOWMAXIMIZED : window_->isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    return true;
}

bool CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    if (!placement || !window_) return false;
    const CRect& r = placement->rcNormalPosition;
    // At least 100 by 80 pixels, so that an empty or reversed rectangle still gives a window that
    // can be grasped.
    QRect rect(r.left, r.top, std::max(r.Width(), 100), std::max(r.Height(), 80));
    // A placement from another screen layout must not put the window out of reach.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableVirtualGeometry();
        // Any overlap with the desktop of all screens is enough to leave the position alone.
        // Otherwise the window keeps its size and goes 20 pixels in from the top left corner.
        if (!available.intersects(rect)) rect.moveTopLeft(available.topLeft() + QPoint(20, 20));
    }
    // The rectangle before the state, so a window that starts maximized has this one to return to.
    window_->setGeometry(rect);
    if (placement->showCmd == SW_SHOWMAXIMIZED) window_->setWindowState(Qt::WindowMaximized);
    else if (placement->showCmd == SW_SHOWMINIMIZED) window_->setWindowState(Qt::WindowMinimized);
    else window_->setWindowState(Qt::WindowNoState);
    return true;
}

bool CFrameWnd::IsZoomed() const { return window_ && window_->isMaximized(); }

void CFrameWnd::ShowWindow(UINT show)
{
    if (!window_) return;
    switch (show) {
    case SW_HIDE: window_->hide(); break;
    case SW_SHOWMAXIMIZED: window_->showMaximized(); break;
    case SW_SHOWMINIMIZED: window_->showMinimized(); break;
    default: window_->show(); break;
    }
}

CString CFrameWnd::GetWindowText() const { return window_ ? FromQString(window_->windowTitle()) : CString(); }

void CFrameWnd::OnUpdateFrameTitle()
{
    if (!window_) return;
    CString text = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // "App" and "Liste" give "App - Liste"; if one of the two is empty, the other stands alone.
    if (doc && !doc->GetTitle().IsEmpty()) text = text.IsEmpty() ? doc->GetTitle() : text + " - " + doc->GetTitle();
    window_->setWindowTitle(ToQString(text));
}

void CFrameWnd::RecalcLayout()
{
    if (window_) window_->updateGeometry();
}

// Closes within this call, by way of closeEvent, so the document can still refuse.
void CFrameWnd::PostClose()
{
    if (window_) window_->close();
}

// A side that names no edge means the top, and no allowed sides means all of them. With `before`
// the bar takes its place in front of that one, in its area, and side and newLine do not count.
void CFrameWnd::DockControlBar(CToolBar* bar, DWORD side, CToolBar* before, bool newLine)
{
    if (!bar || !bar->GetWidget() || !window_) return;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (side & CBRS_ALIGN_TOP) area = Qt::TopToolBarArea;
    else if (side & CBRS_ALIGN_BOTTOM) area = Qt::BottomToolBarArea;
    else if (side & CBRS_ALIGN_LEFT) area = Qt::LeftToolBarArea;
    else if (side & CBRS_ALIGN_RIGHT) area = Qt::RightToolBarArea;
    Qt::ToolBarAreas allowed;
    if (m_dwDockSides & CBRS_ALIGN_TOP) allowed |= Qt::TopToolBarArea;
    if (m_dwDockSides & CBRS_ALIGN_BOTTOM) allowed |= Qt::BottomToolBarArea;
    if (m_dwDockSides & CBRS_ALIGN_LEFT) allowed |= Qt::LeftToolBarArea;
    if (m_dwDockSides & CBRS_ALIGN_RIGHT) allowed |= Qt::RightToolBarArea;
    bar->GetWidget()->setAllowedAreas(allowed ? allowed : Qt::AllToolBarAreas);
    if (before && before->GetWidget()) {
        window_->insertToolBar(before->GetWidget(), bar->GetWidget());
    } else {
        if (newLine) window_->addToolBarBreak(area);
        window_->addToolBar(area, bar->GetWidget());
    }
}

// OnClose decides by setting closing_ or leaving it false. Once it is set, a further close event
// passes without asking the document again.
bool CFrameWnd::closeRequested()
{
    if (closing_) return true;
    OnClose();
    return closing_;
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    // A refused save leaves closing_ false, so the window ignores the close event and the timer
    // keeps running.
    if (doc && !doc->SaveModified()) return;
    closing_ = true;
    if (idleTimer_) idleTimer_->stop();
}
