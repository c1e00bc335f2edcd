/*
 * Builds popup menus out of menu resources or other menus, and moves toolbar settings between a
 * dialog's controls and its members. A menu is copied in two steps: the Eintraege functions reduce
 * the top level of the source to pairs of id and text, then Anhaengen or Einfuegen turns these
 * into actions through itemAction. The public entry points check the target and the source before
 * that, so the private steps rely on a live menu_.
 */
#include "framework/FrameBars.h"

#include "platform/ui/QtText.h"
#include "platform/ui/UiResources.h"

#include "ui_ToolbarDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

void CMySplitterWnd::LockBar(bool lock)
{
    m_bBarLocked = lock;
    SetBarsMovable(!lock);
}

CMyMenu::~CMyMenu()
{
    // menu_ is a QPointer, so it is null here when a parent widget has already deleted the popup,
    // and the delete then does nothing. A menu handed in from outside stays alive.
    if (owned_) delete menu_.data();
}

bool CMyMenu::CreatePopupMenu(QWidget* parent)
{
    // A popup made here earlier goes; a menu passed to the constructor is let go without being
    // deleted.
    if (owned_) delete menu_.data();
    menu_ = new QMenu(parent);
    owned_ = true;
    return true;
}

namespace {

// The item's action: the frame's action of its command, else one of the menu's own.
QAction* itemAction(CFrameWnd* frame, UINT id, const CString& text, QMenu* menu)
{
    QString label = ToQString(text);
    // Text after a tab is the shortcut column of a menu resource: "&Neu\tStrg+N" gives the label
    // "&Neu".
    if (const qsizetype tab = label.indexOf(u'\t'); tab >= 0) label = label.left(tab);
    // A frame's action is shared, so the label set below shows wherever that action is in use; an
    // action made here belongs to the menu and is deleted with it.
    QAction* action = frame && id ? frame->CommandAction(id) : new QAction(menu);
    action->setData(id);
    action->setText(label);
    return action;
}

} // namespace

std::vector<CMyMenu::Eintrag> CMyMenu::Eintraege(UINT menuId)
{
    std::vector<Eintrag> eintraege;
    const auto* resource = platform::FindMenu(menuId);
    if (!resource) return eintraege;
    // A popup comes in as an item with its text and no command.
    for (const auto& item : resource->items) eintraege.push_back({item.IsPopup() ? 0u : item.id, item.text});
    return eintraege;
}

std::vector<CMyMenu::Eintrag> CMyMenu::Eintraege(const QMenu* source)
{
    std::vector<Eintrag> eintraege;
    if (!source) return eintraege;
    for (QAction* action : source->actions()) {
        if (action->isSeparator()) {
            eintraege.push_back({});
            continue;
        }
        // A submenu is reduced to its heading with command 0, the same form a popup of a resource
        // takes.
        const UINT id = action->menu() ? 0u : action->data().toUInt();
        eintraege.push_back({id, FromQString(action->text())});
    }
    return eintraege;
}

bool CMyMenu::Anhaengen(CFrameWnd* frame, const std::vector<Eintrag>& eintraege)
{
    for (const Eintrag& e : eintraege) {
        if (e.text.IsEmpty()) menu_->addSeparator();
        else menu_->addAction(itemAction(frame, e.id, e.text, menu_));
    }
    return true;
}

bool CMyMenu::Einfuegen(CFrameWnd* frame, UINT position, const std::vector<Eintrag>& eintraege)
{
    // Stays null when no item carries the command, which makes insertAction append. Each entry
    // goes before the same action, so the entries keep their order.
    QAction* before = nullptr;
    for (QAction* action : menu_->actions())
        if (!action->isSeparator() && action->data().toUInt() == position) {
            before = action;
            break;
        }
    for (const Eintrag& e : eintraege) menu_->insertAction(before, itemAction(frame, e.id, e.text, menu_));
    return true;
}

bool CMyMenu::MenuAnhaengen(CFrameWnd* frame, UINT menuId)
{
    if (!menu_ || !platform::FindMenu(menuId)) return false;
    return Anhaengen(frame, Eintraege(menuId));
}

bool CMyMenu::MenuAnhaengen(CFrameWnd* frame, const QMenu* source)
{
    if (!menu_ || !source) return false;
    return Anhaengen(frame, Eintraege(source));
}

bool CMyMenu::MenuEinfuegen(CFrameWnd* frame, UINT position, UINT menuId)
{
    if (!menu_ || !platform::FindMenu(menuId)) return false;
    return Einfuegen(frame, position, Eintraege(menuId));
}

bool CMyMenu::MenuEinfuegen(CFrameWnd* frame, UINT position, const QMenu* source)
{
    if (!menu_ || !source) return false;
    return Einfuegen(frame, position, Eintraege(source));
}

std::vector<UINT> CMyMenu::Befehle() const
{
    std::vector<UINT> ids;
    if (!menu_) return ids;
    // A copied popup heading carries command 0 as well, so a 0 in the list is no proof of a
    // separator.
    for (QAction* action : menu_->actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
}

// ---- CToolbarDialog ----

CToolbarDialog::CToolbarDialog(CWnd* parent)
    : CDialog(IDD_TOOLBAR_KONFIGURATION, parent), ui_(std::make_unique<Ui::ToolbarDialog>())
{
    ui_->setupUi(GetDialog());
    SetzeFormTexte(GetDialog());
    QObject::connect(ui_->id1, &QPushButton::clicked, GetDialog(), [this] { OnOK(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, GetDialog(), [this] { OnCancel(); });
}

CToolbarDialog::~CToolbarDialog() = default;

namespace {

void Haken(CDataExchange* pDX, int id, int& wert)
{
    auto* box = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!box) return;
    if (pDX->m_bSaveAndValidate) wert = box->isChecked() ? 1 : 0;
    else box->setChecked(wert != 0);
}

// A radio pair as one value: 0 the first, 1 the second, -1 neither.
void Paar(CDataExchange* pDX, int erster, int zweiter, int& wert)
{
    auto* a = qobject_cast<QRadioButton*>(pDX->PrepareCtrl(erster));
    auto* b = qobject_cast<QRadioButton*>(pDX->PrepareCtrl(zweiter));
    if (!a || !b) return;
    if (pDX->m_bSaveAndValidate) {
        wert = a->isChecked() ? 0 : b->isChecked() ? 1 : -1;
        return;
    }
    // Exclusive buttons cannot both be cleared one by one.
    for (QRadioButton* r : {a, b}) r->setAutoExclusive(false);
    // With auto-exclusion off, -1 leaves both buttons clear, 0 sets the first and 1 the second.
    a->setChecked(wert == 0);
    b->setChecked(wert == 1);
    for (QRadioButton* r : {a, b}) r->setAutoExclusive(true);
}

} // namespace

void CToolbarDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    Haken(pDX, 10057, m_bDatei);
    Haken(pDX, 10060, m_bNeueElemente);
    Paar(pDX, 10080, 10032, m_iTipps);
    Haken(pDX, 10000, m_bAnsicht);
    Haken(pDX, 10010, m_bEdit);
    Haken(pDX, 10003, m_bBerechnung);
}
