#pragma once
// Controls of a dialog as the system's code addresses them: a C++ object attached to a
// widget of the dialog's form (SubclassDlgItem), which sees the widget's keys and clicks
// before the widget does.
#include "platform/CString.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CDialogWnd;
class QComboBox;
class QLineEdit;
class QEvent;

// Notifications and scroll codes the controls send.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;

class CControlWnd : public CWnd {
public:
    CControlWnd();
    ~CControlWnd() override;

    // Attaches to the dialog's control of the id; false when there is none.
    bool SubclassDlgItem(UINT id, CDialogWnd* parent);
    // Attaches to a widget (not owned).
    void Attach(QWidget* widget, UINT id = 0, CWnd* parent = nullptr);
    QWidget* GetWidget() const { return widget_; }
    UINT GetDlgCtrlID() const { return id_; }
    CWnd* GetParent() const { return parent_; }

    CString GetWindowText() const;
    void SetWindowText(const CString& text);
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void SetFocus();
    void Invalidate();

protected:
    // An event of the widget; true eats it. The base passes everything on.
    virtual bool WidgetEvent(QEvent*) { return false; }
    // Called after attaching.
    virtual void OnAttach() {}

private:
    class Filter;
    QPointer<QWidget> widget_;
    Filter* filter_ = nullptr;
    UINT id_ = 0;
    CWnd* parent_ = nullptr;
};

class CEdit : public CControlWnd {
public:
    QLineEdit* LineEdit() const;
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
};

class CComboBox : public CControlWnd {
public:
    QComboBox* Combo() const;
    int GetCount() const;
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    void ResetContent();
    CString GetLBText(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // The first entry from `after` + 1 that begins with the text (case ignored), or -1.
    int FindString(int after, const CString& text) const;
    // Selects that entry and returns its index, -1 when none.
    int SelectString(int after, const CString& text);
    // The edit part of an editable combo box, or nullptr.
    QLineEdit* EditPart() const;
    // Whether the list keeps its entries sorted.
    bool IsSorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }

private:
    bool sorted_ = false;
};

class CButton : public CControlWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
};

class CStatic : public CControlWnd {};

// The up-down arrows beside an edit: each click sends a line-up or line-down scroll code to
// its buddy (the edit's OnVScroll). It attaches to a vertical scroll bar of the form; the
// upper arrow is line up.
class CSpinButtonCtrl : public CControlWnd {
public:
    using Buddy = std::function<void(int code)>;
    void SetBuddy(Buddy buddy) { buddy_ = std::move(buddy); }
    // What a click on an arrow does: SB_LINEUP or SB_LINEDOWN to the buddy.
    void Step(int code);

protected:
    void OnAttach() override;

private:
    Buddy buddy_;
};
