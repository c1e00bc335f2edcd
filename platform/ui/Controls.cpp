/*
 * Gives dialog code control objects over Qt widgets they do not own. Attaching comes first: it
 * stores a guarded pointer, routes the widget's events through a filter to WidgetEvent and ends
 * with OnAttach. The edit, combo box and button classes cast that pointer anew on each call, so
 * with no widget, or one of another type, their calls do nothing or return a neutral result such
 * as 0, -1 or empty text. The spin arrows connect to their scroll bar in OnAttach and pass steps
 * to the buddy.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

class CControlWnd::Filter : public QObject {
public:
    explicit Filter(CControlWnd* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of a combo box's edit part arrive here too; WidgetEvent gets only the event, not
        // which of the two it was sent to.
        if (owner_->WidgetEvent(event)) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    CControlWnd* owner_;
};

CControlWnd::CControlWnd() = default;

CControlWnd::~CControlWnd()
{
    // The guarded pointer is null when the form has already deleted the widget; then only the
    // filter is left to free.
    if (widget_ && filter_) {
        widget_->removeEventFilter(filter_);
        if (auto* c = qobject_cast<QComboBox*>(widget_.data()); c && c->lineEdit()) c->lineEdit()->removeEventFilter(filter_);
    }
    delete filter_;
}

bool CControlWnd::SubclassDlgItem(UINT id, CDialogWnd* parent)
{
    QWidget* w = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    if (!w) return false;
    Attach(w, id, parent);
    return true;
}

void CControlWnd::Attach(QWidget* widget, UINT id, CWnd* parent)
{
    if (widget_ && filter_) widget_->removeEventFilter(filter_);
    widget_ = widget;
    // Without an id the widget's object name supplies it: "id1001" gives 1001. A name of another
    // form gives -1, stored as 0.
    id_ = id ? id : static_cast<UINT>(std::max(0, DlgItemId(widget)));
    parent_ = parent;
    if (!filter_) filter_ = new Filter(this);
    if (widget) {
        widget->installEventFilter(filter_);
        // Keys of an editable combo box go to its edit part.
        if (auto* c = qobject_cast<QComboBox*>(widget); c && c->lineEdit()) c->lineEdit()->installEventFilter(filter_);
    }
    // Runs for a null widget too, so an override must check GetWidget first.
    OnAttach();
}

CString CControlWnd::GetWindowText() const { return ControlText(widget_); }

void CControlWnd::SetWindowText(const CString& text)
{
    if (widget_) SetControlText(widget_, text);
}

void CControlWnd::EnableWindow(bool enable)
{
    if (widget_) widget_->setEnabled(enable);
}

bool CControlWnd::IsWindowEnabled() const { return widget_ && widget_->isEnabled(); }

void CControlWnd::ShowWindow(bool show)
{
    if (widget_) widget_->setVisible(show);
}

// Asks for the control's own state: one not hidden itself counts as visible even while its dialog
// is not shown.
bool CControlWnd::IsWindowVisible() const { return widget_ && !widget_->isHidden(); }

void CControlWnd::SetFocus()
{
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void CControlWnd::Invalidate()
{
    if (widget_) widget_->update();
}

// ---- CEdit ----

QLineEdit* CEdit::LineEdit() const { return qobject_cast<QLineEdit*>(GetWidget()); }

void CEdit::SetSel(int start, int end)
{
    QLineEdit* e = LineEdit();
    if (!e) return;
    const int n = static_cast<int>(e->text().size());
    if (start < 0) {
        e->deselect();
        return;
    }
    // A negative end, or one past the text, means the end of the text: (0, -1) on "12,5" selects
    // all 4 characters.
    if (end < 0 || end > n) end = n;
    e->setSelection(start, end - start);
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    QLineEdit* e = LineEdit();
    if (!e) return;
    if (e->hasSelectedText()) {
        start = e->selectionStart();
        end = start + static_cast<int>(e->selectedText().size());
    } else {
        // With nothing selected both ends are the cursor position, since Qt's selectionStart would
        // give -1.
        start = end = e->cursorPosition();
    }
}

void CEdit::SetReadOnly(bool readOnly)
{
    if (QLineEdit* e = LineEdit()) e->setReadOnly(readOnly);
}

bool CEdit::IsReadOnly() const
{
    QLineEdit* e = LineEdit();
    return e && e->isReadOnly();
}

// ---- CComboBox ----

QComboBox* CComboBox::Combo() const { return qobject_cast<QComboBox*>(GetWidget()); }

int CComboBox::GetCount() const
{
    QComboBox* c = Combo();
    return c ? c->count() : 0;
}

int CComboBox::AddString(const CString& text)
{
    QComboBox* c = Combo();
    if (!c) return -1;
    const QString t = ToQString(text);
    int at = c->count();
    // The new entry goes behind those that compare equal: "beet" added to "Beet", "Weg" lands at
    // 1. This expects a list already in order; SetSorted does not rearrange existing entries.
    if (sorted_) {
        at = 0;
        while (at < c->count() && QString::compare(c->itemText(at), t, Qt::CaseInsensitive) <= 0) ++at;
    }
    // Qt may make the first entry of an empty list current and copy it into the edit part, so what
    // the user typed is saved and put back.
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->insertItem(at, t);
    if (c->isEditable()) c->setEditText(edit);
    return at;
}

int CComboBox::InsertString(int index, const CString& text)
{
    QComboBox* c = Combo();
    if (!c) return -1;
    // An index out of range, -1 included, appends. The sorted flag plays no part here.
    if (index < 0 || index > c->count()) index = c->count();
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->insertItem(index, ToQString(text));
    if (c->isEditable()) c->setEditText(edit);
    return index;
}

int CComboBox::DeleteString(int index)
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count()) return -1;
    c->removeItem(index);
    // Success returns the number of entries left, so 0 means the last one went, not a failure.
    return c->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = Combo()) c->clear();
}

CString CComboBox::GetLBText(int index) const
{
    QComboBox* c = Combo();
    return c && index >= 0 && index < c->count() ? FromQString(c->itemText(index)) : CString();
}

int CComboBox::GetCurSel() const
{
    QComboBox* c = Combo();
    return c ? c->currentIndex() : -1;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = Combo();
    if (!c) return -1;
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return -1;
    }
    c->setCurrentIndex(index);
    return index;
}

int CComboBox::FindString(int after, const CString& text) const
{
    QComboBox* c = Combo();
    if (!c) return -1;
    const QString t = ToQString(text);
    // Pass -1 to search from the top; the search does not wrap round. In "Weg", "Wegrand", looking
    // for "weg" after 0 finds 1.
    for (int i = after + 1; i < c->count(); ++i)
        if (c->itemText(i).startsWith(t, Qt::CaseInsensitive)) return i;
    return -1;
}

int CComboBox::SelectString(int after, const CString& text)
{
    const int i = FindString(after, text);
    // Without a match the current selection stays as it was.
    if (i >= 0) SetCurSel(i);
    return i;
}

QLineEdit* CComboBox::EditPart() const
{
    QComboBox* c = Combo();
    return c ? c->lineEdit() : nullptr;
}

// ---- CButton ----

int CButton::GetCheck() const
{
    auto* b = qobject_cast<QAbstractButton*>(GetWidget());
    return b && b->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int check)
{
    if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) b->setChecked(check != 0);
}

// ---- CSpinButtonCtrl ----

void CSpinButtonCtrl::Step(int code)
{
    if (buddy_) buddy_(code);
}

void CSpinButtonCtrl::OnAttach()
{
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    if (!bar) return;
    // The bar only carries the arrows; the value stays in the middle.
    bar->setRange(-1, 1);
    bar->setValue(0);
    // Qt emits this after moving the slider position but before taking it over as the value. An
    // upper arrow click moves 0 to -1, sends SB_LINEUP, and the reset to 0 keeps the bar centred
    // for the next click. Other actions, such as a page step, send nothing and are only reset.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) Step(SB_LINEUP);
        else if (action == QAbstractSlider::SliderSingleStepAdd) Step(SB_LINEDOWN);
        bar->setSliderPosition(0);
    });
}
