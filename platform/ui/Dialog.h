#pragma once
// Dialogs, property pages and property sheets on Qt Widgets. A dialog's layout is a Qt
// Designer form whose controls are named "id" + the control id ("id10058"); code finds them
// by id. The data exchange (DoDataExchange) moves values between members and controls in
// either direction; a failed check throws CUserException, which UpdateData turns into false
// with the focus back on the control.
#include "platform/CString.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QTabWidget;
class QStackedWidget;
class QPushButton;
class QEvent;
class CDataExchange;
class CPropertySheet;

// A failed data exchange; the message was shown already.
class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

// Windows key codes of the keys the dialogs look at.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
// The Windows key code of a Qt key (letters and digits as their upper-case character); 0 for
// keys no dialog looks at.
int VirtualKeyOf(int qtKey);

// The object name of the control of an id, the id of a control (-1 without one), the
// control of an id below root (nullptr when there is none).
QString DlgItemName(int id);
int DlgItemId(const QObject* control);
QWidget* FindDlgItem(const QWidget* root, int id);

// Text of a control of any kind: line and text edits, labels, buttons, group boxes, combo
// boxes (their edit text). Multi-line edits give line breaks as CR LF, as stored files hold them.
CString ControlText(const QWidget* control);
// Writing a text forgets the number the control was shown for (below).
void SetControlText(QWidget* control, const CString& text);
// A number's text with the value it stands for: while the control holds that text, the
// number it was shown for is the value, whatever decimals the text left out.
void SetControlNumber(QWidget* control, const CString& text, double value);
bool ControlNumber(const QWidget* control, double& value);

// Moves a top-level window, with its frame, wholly onto the available part of its screen,
// and shrinks it to that when it is larger.
void AufBildschirmHalten(QWidget* fenster);

// The window a modal window belongs to and stays in front of: the top-level window of
// `eigener` (its own parent) unless another modal window holds that one, else the innermost
// modal window open, else the main window. A modal window with no owner of its own may open
// behind the window it blocks, and the program seems to hang.
QWidget* ModalerBesitzer(QWidget* eigener = nullptr);

// After a modal window closed, the window that has the keyboard is the program's active one
// (window system only). Set once for the application.
void TastaturNachModalHalten();

// An editable combo box keeps what the user types: no completion, and an entry is found only
// with the case as typed. Every box of the program is set so when it first gets the focus.
void EingabeWieGetippt(QComboBox* box);

// A form's texts from the string table: the caption from the form's property "titleId",
// each label's, button's and group box's from its property "textId".
void SetzeFormTexte(QWidget* form);

// What dialogs, pages and sheets share: a widget of controls found by id, the data exchange
// and a parent window.
class CDialogWnd : public CWnd {
public:
    CDialogWnd();
    ~CDialogWnd() override;

    QWidget* GetWidget() const { return widget_; }

    virtual void DoDataExchange(CDataExchange*) {}
    // Load (false) or save and validate (true); false when a check refused a value.
    virtual bool UpdateData(bool saveAndValidate = true);

    QWidget* GetDlgItem(int id) const { return FindDlgItem(widget_, id); }
    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const CString& text);
    void ShowDlgItem(int id, bool show);
    void EnableDlgItem(int id, bool enable);
    bool IsDlgItemEnabled(int id) const;
    // The focus (offscreen too): the control that has it, set on a control.
    void GotoDlgCtrl(QWidget* control);
    QWidget* GetFocusCtrl() const { return focus_; }

    CString GetWindowText() const;
    void SetWindowText(const CString& text);

    CWnd* GetParent() const { return parent_; }
    void SetParent(CWnd* parent) { parent_ = parent; }

    // Whether OnInitDialog ran.
    bool IsInitialized() const { return initialized_; }
    // Runs OnInitDialog once.
    void InitDialog();
    virtual bool OnInitDialog();

    // Screenshot of the widget as laid out, at its size hint unless it has a size.
    QImage Grab();

protected:
    void SetWidget(QWidget* widget);

private:
    friend class CDataExchange;
    QPointer<QWidget> widget_;
    QPointer<QWidget> focus_;
    CWnd* parent_ = nullptr;
    bool initialized_ = false;
};

class CDataExchange {
public:
    CDataExchange(CDialogWnd* dialog, bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control of the id, remembered for the focus after a failure; nullptr when the
    // dialog has none (the exchange then skips it).
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Puts the focus on the last prepared control and ends the exchange.
    [[noreturn]] void Fail();

    const bool m_bSaveAndValidate;
    CDialogWnd* const m_pDlgWnd;

private:
    QPointer<QWidget> last_;
};

// A dialog: modal with DoModal, modeless with Create.
class CDialog : public CDialogWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    QDialog* GetDialog() const { return dialog_; }
    UINT GetTemplateId() const { return templateId_; }

    // Shows the dialog modally; returns what EndDialog was given.
    virtual int DoModal();
    // Shows it modeless.
    virtual bool Create();
    void EndDialog(int result);
    int GetResult() const { return result_; }
    void DestroyWindow();

    virtual void OnOK();
    virtual void OnCancel();

private:
    class Widget;
    UINT templateId_;
    QPointer<QDialog> dialog_;
    int result_ = 0;
};

// Messages to a property sheet.
inline constexpr UINT PSM_SETWIZBUTTONS = 0x0400 + 112;
inline constexpr UINT PSWIZB_BACK = 0x1;
inline constexpr UINT PSWIZB_NEXT = 0x2;
inline constexpr UINT PSWIZB_FINISH = 0x4;
inline constexpr UINT PSWIZB_DISABLEDFINISH = 0x8;
// What a wizard ends with when the user chose Finish.
inline constexpr int ID_WIZFINISH = 0x3025;

class CPropertyPage : public CDialogWnd {
public:
    explicit CPropertyPage(UINT templateId = 0);
    ~CPropertyPage() override;

    UINT GetTemplateId() const { return templateId_; }
    // The sheet the page is in, or nullptr.
    CPropertySheet* GetSheet() const { return sheet_; }

    virtual bool OnSetActive();
    // Saves the controls; false keeps the page.
    virtual bool OnKillActive();
    virtual bool OnWizardFinish() { return true; }
    virtual void OnOK() {}
    virtual void OnCancel() {}
    void SetModified(bool changed = true) { modified_ = changed; }
    bool IsModified() const { return modified_; }
    // The page's tab text; the widget's window title unless set.
    CString GetTitle() const;
    void SetPageTitle(const CString& title);

    // A key went down while the page is active (Windows key code); true consumes it.
    virtual bool PreTranslateKeyDown(int) { return false; }

private:
    friend class CPropertySheet;
    UINT templateId_;
    CPropertySheet* sheet_ = nullptr;
    bool modified_ = false;
    CString title_;
};

// A property sheet: pages on tabs, or as a wizard one page at a time with Back, Next and
// Finish. It owns its window, not its pages.
class CPropertySheet : public CDialogWnd {
public:
    explicit CPropertySheet(const CString& caption = CString(), CWnd* parent = nullptr);
    ~CPropertySheet() override;

    QDialog* GetDialog() const { return dialog_; }

    void AddPage(CPropertyPage* page);
    void RemovePage(int index);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    // Leaves the active page (it may refuse) and enters the other; false when refused.
    bool SetActivePage(int index);

    void SetWizardMode() { wizard_ = true; }
    bool IsWizard() const { return wizard_; }
    void SetWizardButtons(UINT flags);
    UINT GetWizardButtons() const { return wizardButtons_; }
    // The wizard's buttons: Back, Next (the next page), Finish (asks the active page and ends
    // the sheet with ID_WIZFINISH).
    void PressBack();
    void PressNext();
    bool PressFinish();

    void SetTitle(const CString& title) { SetWindowText(title); }
    // Grows the window (never shrinks it) so that every tab's title and the pages show whole,
    // as far as the screen's available area allows; the window keeps its centre.
    void ShowAllTabs();
    virtual int DoModal();
    virtual bool Create(CWnd* parent = nullptr);
    void EndDialog(int result);
    int GetResult() const { return result_; }
    void ShowWindow(bool show);
    bool IsWindowVisible() const;

    // A key went down in the sheet (Windows key code); true consumes it. The base offers it
    // to the active page.
    virtual bool PreTranslateKeyDown(int key);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The row below the pages where a sheet may add its own buttons.
    QHBoxLayout* ButtonRow() const { return buttons_; }
    // Escape and the window's close button; the base ends the dialog with IDCANCEL.
    virtual void OnClose() { EndDialog(2); }

private:
    class Widget;
    class KeyFilter;
    void showPage(int index);
    QPointer<QDialog> dialog_;
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* cancel_ = nullptr;
    KeyFilter* filter_ = nullptr;
    std::vector<CPropertyPage*> pages_;
    int active_ = -1;
    // The active page was entered (OnSetActive) since it became active: a page the sheet only
    // counts as active after its pages were made anew shows nothing yet, and leaving it must
    // not read its controls into what the sheet now edits.
    bool betreten_ = false;
    bool wizard_ = false;
    bool switching_ = false;
    UINT wizardButtons_ = 0;
    int result_ = 0;
};

// Tooltips of a dialog's controls: each tool is a control with its text; shown while active.
class CToolTipCtrl {
public:
    void AddTool(QWidget* control, const CString& text, UINT id);
    void Activate(bool active);
    bool IsActive() const { return active_; }
    int GetToolCount() const { return static_cast<int>(tools_.size()); }
    CString GetText(UINT id) const;
    void RemoveAll();

private:
    struct Tool {
        QPointer<QWidget> control;
        CString text;
        UINT id;
    };
    void apply();
    std::vector<Tool> tools_;
    bool active_ = false;
};

// Colours of the system's scheme as COLORREF values, and the beep.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_GRAYTEXT = 17;
COLORREF GetSysColor(int index);
void MessageBeep(UINT type = 0);
// How many beeps sounded so far (tests).
int MessageBeepCount();
