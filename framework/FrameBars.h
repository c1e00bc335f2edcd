#pragma once
// The frame's bars and splitter, and a menu that takes the items of menu resources.
#include "platform/ui/FrameWnd.h"

#include <QMenu>
#include <QPointer>

class QComboBox;
class QMenu;

inline constexpr UINT ID_ANSICHT_BOX = 11701;   // view selection on the view toolbar

class CMySplitterWnd : public CSplitterWnd {
public:
    CMySplitterWnd() = default;
    // A locked bar cannot be dragged and shows no sizing cursor.
    void LockBar(bool lock);
    bool IsBarLocked() const { return m_bBarLocked; }

private:
    bool m_bBarLocked = false;
};

class CMyToolBar : public CToolBar {};

class CAnsichtTabelleBar : public CMyToolBar {
public:
    bool Init(CWnd*, int, int, int) { return true; }
    // The view-selection box of the toolbar, or null while it has none.
    QComboBox* GetAnsichtBox() const { return GetComboBox(ID_ANSICHT_BOX); }

    int m_iReserve = 0;
};

class CMyStatusBar : public CStatusBar {};

// A popup menu that appends or inserts the top-level items of menu resources.
class CMyMenu {
public:
    CMyMenu() = default;
    explicit CMyMenu(QMenu* menu) : menu_(menu) {}
    ~CMyMenu();
    CMyMenu(const CMyMenu&) = delete;
    CMyMenu& operator=(const CMyMenu&) = delete;

    // Makes an empty popup of its own (deleted with this object).
    bool CreatePopupMenu(QWidget* parent = nullptr);
    QMenu* GetMenu() const { return menu_; }

    // Appends the items (separators stay separators; submenus are not copied); the actions
    // are the frame's actions of the commands.
    bool MenuAnhaengen(CFrameWnd* frame, UINT menuId);
    // Inserts the items before the item of command `position` (at the end when there is none);
    // items without text come in as empty items.
    bool MenuEinfuegen(CFrameWnd* frame, UINT position, UINT menuId);

    // Command ids of the items in order, 0 for a separator.
    std::vector<UINT> Befehle() const;

private:
    QPointer<QMenu> menu_;
    bool owned_ = false;
};
