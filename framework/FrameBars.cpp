#include "framework/FrameBars.h"

#include "platform/ui/QtText.h"
#include "platform/ui/UiResources.h"

#include <QAction>
#include <QMenu>

void CMySplitterWnd::LockBar(bool lock)
{
    m_bBarLocked = lock;
    SetBarsMovable(!lock);
}

CMyMenu::~CMyMenu()
{
    if (owned_) delete menu_.data();
}

bool CMyMenu::CreatePopupMenu(QWidget* parent)
{
    if (owned_) delete menu_.data();
    menu_ = new QMenu(parent);
    owned_ = true;
    return true;
}

namespace {

QAction* itemAction(CFrameWnd* frame, const platform::MenuItemResource& item, QMenu* menu)
{
    QString label = ToQString(item.text);
    if (const qsizetype tab = label.indexOf(u'\t'); tab >= 0) label = label.left(tab);
    QAction* action = frame && item.id ? frame->CommandAction(item.id) : new QAction(menu);
    if (!item.id) action->setData(0u);
    action->setText(label);
    return action;
}

} // namespace

bool CMyMenu::MenuAnhaengen(CFrameWnd* frame, UINT menuId)
{
    const auto* resource = platform::FindMenu(menuId);
    if (!resource || !menu_) return false;
    for (const auto& item : resource->items) {
        if (item.text.IsEmpty()) menu_->addSeparator();
        else menu_->addAction(itemAction(frame, item, menu_));
    }
    return true;
}

bool CMyMenu::MenuEinfuegen(CFrameWnd* frame, UINT position, UINT menuId)
{
    const auto* resource = platform::FindMenu(menuId);
    if (!resource || !menu_) return false;
    QAction* before = nullptr;
    for (QAction* action : menu_->actions())
        if (!action->isSeparator() && action->data().toUInt() == position) before = action;
    for (const auto& item : resource->items) menu_->insertAction(before, itemAction(frame, item, menu_));
    return true;
}

std::vector<UINT> CMyMenu::Befehle() const
{
    std::vector<UINT> ids;
    if (!menu_) return ids;
    for (QAction* action : menu_->actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    return ids;
}
