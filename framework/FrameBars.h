#pragma once
// The frame's bars and splitter, and a menu that takes the items of menu resources.
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWnd.h"

#include <QMenu>
#include <QPointer>

#include <memory>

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

    // Appends the items of a menu resource or of a menu (separators stay separators;
    // submenus are not copied); the actions are the frame's actions of the commands.
    bool MenuAnhaengen(CFrameWnd* frame, UINT menuId);
    bool MenuAnhaengen(CFrameWnd* frame, const QMenu* source);
    // Inserts the items before the first item of command `position` (at the end when there is
    // none); items without text come in as empty items.
    bool MenuEinfuegen(CFrameWnd* frame, UINT position, UINT menuId);
    bool MenuEinfuegen(CFrameWnd* frame, UINT position, const QMenu* source);

    // Command ids of the items in order, 0 for a separator.
    std::vector<UINT> Befehle() const;

private:
    struct Eintrag {
        UINT id = 0;
        CString text;
    };
    static std::vector<Eintrag> Eintraege(UINT menuId);
    static std::vector<Eintrag> Eintraege(const QMenu* source);
    bool Anhaengen(CFrameWnd* frame, const std::vector<Eintrag>& eintraege);
    bool Einfuegen(CFrameWnd* frame, UINT position, const std::vector<Eintrag>& eintraege);

    QPointer<QMenu> menu_;
    bool owned_ = false;
};

namespace Ui {
class ToolbarDialog;
}

inline constexpr UINT IDD_TOOLBAR_KONFIGURATION = 11016;

// Which toolbars are shown and whether the quick tips are: the values go in and out through
// the six members; the caller applies them.
class CToolbarDialog : public CDialog {
public:
    explicit CToolbarDialog(CWnd* parent = nullptr);
    ~CToolbarDialog() override;

    void DoDataExchange(CDataExchange* pDX) override;

    int m_bDatei = 0;        // 10057
    int m_bNeueElemente = 0; // 10060
    int m_iTipps = -1;       // 10080 show, 10032 hide; -1 neither
    int m_bAnsicht = 0;      // 10000
    int m_bEdit = 0;         // 10010
    int m_bBerechnung = 0;   // 10003

private:
    std::unique_ptr<Ui::ToolbarDialog> ui_;
};
