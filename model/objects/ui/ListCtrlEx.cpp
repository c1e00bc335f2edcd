#include "model/objects/ui/ListCtrlEx.h"
#include "platform/Number.h"

#include "model/objects/Objekt.h"
#include "model/results/Ereignis.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/QtText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

QColor farbe(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

Qt::Alignment ausrichtung(int format)
{
    switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

class CListCtrlModel : public QAbstractTableModel {
public:
    enum Art { Leer, Objekt, Ereignis };
    struct Zeile {
        const void* daten = nullptr;
        Art art = Leer;
        int bild = -1;
        bool abruf = false;  // texts asked for on demand
        std::vector<QString> texte;
    };
    struct Spalte {
        QString titel;
        int format = LVCFMT_LEFT;
    };

    explicit CListCtrlModel(CListCtrlEx* liste) : QAbstractTableModel(liste), liste_(liste) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(zeilen.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(spalten.size());
    }

    QString text(int row, int col) const
    {
        const Zeile& z = zeilen[static_cast<size_t>(row)];
        if (static_cast<size_t>(col) < z.texte.size() && !z.texte[static_cast<size_t>(col)].isNull())
            return z.texte[static_cast<size_t>(col)];
        if (z.abruf && liste_->callback_) return ToQString(liste_->callback_(row, col));
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
        switch (role) {
        case Qt::DisplayRole: return text(index.row(), index.column());
        case Qt::DecorationRole:
            if (index.column() == 0) return icon(zeilen[static_cast<size_t>(index.row())].bild);
            return {};
        case Qt::TextAlignmentRole: return QVariant::fromValue(ausrichtung(spalten[static_cast<size_t>(index.column())].format));
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return spalten[static_cast<size_t>(section)].titel;
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ausrichtung(spalten[static_cast<size_t>(section)].format));
        return {};
    }

    QIcon icon(int bild) const
    {
        if (!bilder || bild < 0 || bild >= bilder->GetImageCount()) return {};
        if (icons.size() < static_cast<size_t>(bilder->GetImageCount())) icons.resize(static_cast<size_t>(bilder->GetImageCount()));
        QIcon& i = icons[static_cast<size_t>(bild)];
        if (i.isNull()) i = bilder->GetIcon(bild);
        return i;
    }

    void zeileEinfuegen(int row, Zeile z)
    {
        row = std::clamp(row, 0, rowCount());
        beginInsertRows({}, row, row);
        zeilen.insert(zeilen.begin() + row, std::move(z));
        endInsertRows();
    }

    void zeilenEntfernen(int first, int last)
    {
        beginRemoveRows({}, first, last);
        zeilen.erase(zeilen.begin() + first, zeilen.begin() + last + 1);
        endRemoveRows();
    }

    void alles(const std::function<void()>& aenderung)
    {
        beginResetModel();
        aenderung();
        endResetModel();
    }

    void spalteEinfuegen(int col, Spalte s)
    {
        col = std::clamp(col, 0, columnCount());
        beginInsertColumns({}, col, col);
        spalten.insert(spalten.begin() + col, std::move(s));
        for (Zeile& z : zeilen)
            if (static_cast<size_t>(col) < z.texte.size()) z.texte.insert(z.texte.begin() + col, QString());
        endInsertColumns();
    }

    void spalteAendern(int col, const QString* titel, const int* format)
    {
        Spalte& s = spalten[static_cast<size_t>(col)];
        if (titel) s.titel = *titel;
        if (format) s.format = *format;
        emit headerDataChanged(Qt::Horizontal, col, col);
        if (!zeilen.empty()) emit dataChanged(index(0, col), index(rowCount() - 1, col));
    }

    void spalteEntfernen(int col)
    {
        beginRemoveColumns({}, col, col);
        spalten.erase(spalten.begin() + col);
        for (Zeile& z : zeilen)
            if (static_cast<size_t>(col) < z.texte.size()) z.texte.erase(z.texte.begin() + col);
        endRemoveColumns();
    }

    void zelleGeaendert(int row, int col) { emit dataChanged(index(row, col), index(row, col)); }

    std::vector<Zeile> zeilen;
    std::vector<Spalte> spalten;
    CImageList* bilder = nullptr;
    mutable std::vector<QIcon> icons;

private:
    CListCtrlEx* liste_;
};

// Draws the highlight kinds and the coloured cells: a coloured cell of a highlighted row
// shows a mesh of its colour over the highlight.
class CListCtrlDelegate : public QStyledItemDelegate {
public:
    explicit CListCtrlDelegate(CListCtrlEx* liste) : QStyledItemDelegate(liste), liste_(liste) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const int row = index.row();
        const int col = index.column();
        const bool markiert = (opt.state & QStyle::State_Selected) != 0;
        if (markiert && liste_->highlight_ == CListCtrlEx::HIGHLIGHT_NORMAL && col > 0) opt.state &= ~QStyle::State_Selected;
        if (col > 0 && liste_->IsColored(row, col)) {
            const QColor zelle = farbe(liste_->GetItemColor(row, col));
            if (markiert && liste_->highlight_ != CListCtrlEx::HIGHLIGHT_NORMAL) {
                painter->fillRect(opt.rect, opt.palette.brush(QPalette::Highlight));
                painter->fillRect(opt.rect, QBrush(zelle, Qt::Dense4Pattern));
            } else {
                painter->fillRect(opt.rect, zelle);
            }
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = Qt::NoBrush;
            opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::WindowText));
            const int rand = opt.fontMetrics.horizontalAdvance(QLatin1Char(' ')) * 2;
            painter->save();
            painter->setPen(opt.palette.color(QPalette::WindowText));
            painter->drawText(opt.rect.adjusted(rand, 0, -rand, 0), static_cast<int>(opt.displayAlignment),
                              opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, opt.rect.width() - 2 * rand));
            painter->restore();
            return;
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // A cell too narrow for its text shows the whole text where the pointer rests on it,
    // wrapped to lines a screen holds; a cell that shows its text whole needs none.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (!event || event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const int rand = opt.fontMetrics.horizontalAdvance(QLatin1Char(' ')) * 2;
        const int platz = view->visualRect(index).width() - rand - (opt.icon.isNull() ? 0 : opt.decorationSize.width());
        if (opt.text.isEmpty() || opt.fontMetrics.horizontalAdvance(opt.text) <= platz) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), u"<qt>"_s + opt.text.toHtmlEscaped() + u"</qt>"_s, view,
                           view->visualRect(index));
        return true;
    }

private:
    CListCtrlEx* liste_;
};

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeView(parent), model_(new CListCtrlModel(this))
{
    setModel(model_);
    setItemDelegate(new CListCtrlDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 14));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
}

CListCtrlEx::~CListCtrlEx() = default;

CImageList* CListCtrlEx::SetImageList(CImageList* list, int)
{
    CImageList* alt = model_->bilder;
    model_->bilder = list;
    model_->icons.clear();
    if (list) setIconSize(list->ImageSize());
    return alt;
}

int CListCtrlEx::AddColumn(const char* text, int col, int, int mask, int format)
{
    const QString titel = ToQString(CString(text ? text : ""));
    model_->spalteEinfuegen(col, {titel, (mask & LVCF_FMT) ? format : LVCFMT_LEFT});
    col = std::clamp(col, 0, GetColumnCount() - 1);
    if (mask & LVCF_WIDTH) header()->resizeSection(col, header()->fontMetrics().horizontalAdvance(titel) + 15);
    return col;
}

bool CListCtrlEx::SetColumn(const char* text, int col, int, int mask, int format)
{
    if (col < 0 || col >= GetColumnCount()) return false;
    const QString titel = ToQString(CString(text ? text : ""));
    model_->spalteAendern(col, (mask & LVCF_TEXT) ? &titel : nullptr, (mask & LVCF_FMT) ? &format : nullptr);
    if (mask & LVCF_WIDTH) header()->resizeSection(col, header()->fontMetrics().horizontalAdvance(titel) + 15);
    return true;
}

int CListCtrlEx::InsertColumn(int col, const char* text, int format, int width)
{
    model_->spalteEinfuegen(col, {ToQString(CString(text ? text : "")), format});
    col = std::clamp(col, 0, GetColumnCount() - 1);
    header()->resizeSection(col, width);
    return col;
}

bool CListCtrlEx::DeleteColumn(int col)
{
    if (col < 0 || col >= GetColumnCount()) return false;
    model_->spalteEntfernen(col);
    return true;
}

int CListCtrlEx::GetColumnCount() const { return model_->columnCount(); }
int CListCtrlEx::GetColumnWidth(int col) const { return header()->sectionSize(col); }
void CListCtrlEx::SetColumnWidth(int col, int width) { header()->resizeSection(col, width); }

int CListCtrlEx::GetColumnFormat(int col) const
{
    return col >= 0 && col < GetColumnCount() ? model_->spalten[static_cast<size_t>(col)].format : LVCFMT_LEFT;
}

UxString CListCtrlEx::GetColumnText(int col) const
{
    return col >= 0 && col < GetColumnCount() ? UxString(FromQString(model_->spalten[static_cast<size_t>(col)].titel))
                                               : UxString();
}

int CListCtrlEx::AddItem(int row, int col, const char* text, int image)
{
    if (col == 0) {
        if (row < 0) return -1;
        CListCtrlModel::Zeile z;
        z.bild = image;
        z.texte.push_back(ToQString(CString(text ? text : "")));
        row = std::min(row, GetItemCount());
        model_->zeileEinfuegen(row, std::move(z));
        return row;
    }
    if (row < 0 || row >= GetItemCount()) return 0;
    if (image != -1) model_->zeilen[static_cast<size_t>(row)].bild = image;
    return SetItemText(row, col, text) ? 1 : 0;
}

int CListCtrlEx::AddItem(int row, int col, int value, const char* format, int image)
{
    CString text;
    text.Format(format, value);
    text.Trim();
    return AddItem(row, col, static_cast<const char*>(text), image);
}

int CListCtrlEx::AddItem(int row, int col, double value, const char* format, int image)
{
    CString text(platform::FormatDouble(format, value).c_str());
    text.Trim();
    return AddItem(row, col, static_cast<const char*>(text), image);
}

int CListCtrlEx::AddItem(int row, CObjekt* objekt)
{
    if (row < 0 || !objekt) return 0;
    CListCtrlModel::Zeile z;
    z.daten = objekt;
    z.art = CListCtrlModel::Objekt;
    z.bild = objekt->GetImageID();
    z.abruf = true;
    model_->zeileEinfuegen(std::min(row, GetItemCount()), std::move(z));
    return 1;
}

int CListCtrlEx::AddItem(int row, CEreignis* ereignis)
{
    if (row < 0 || !ereignis) return 0;
    CListCtrlModel::Zeile z;
    z.daten = ereignis;
    z.art = CListCtrlModel::Ereignis;
    z.bild = ereignis->GetImage();
    z.abruf = true;
    model_->zeileEinfuegen(std::min(row, GetItemCount()), std::move(z));
    return 1;
}

bool CListCtrlEx::SetItemText(int row, int col, const char* text)
{
    if (row < 0 || row >= GetItemCount() || col < 0 || col >= GetColumnCount()) return false;
    auto& texte = model_->zeilen[static_cast<size_t>(row)].texte;
    if (texte.size() <= static_cast<size_t>(col)) texte.resize(static_cast<size_t>(col) + 1);
    texte[static_cast<size_t>(col)] = ToQString(CString(text ? text : ""));
    model_->zelleGeaendert(row, col);
    return true;
}

int CListCtrlEx::GetItemCount() const { return model_->rowCount(); }

bool CListCtrlEx::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount()) return false;
    model_->zeilenEntfernen(row, row);
    return true;
}

bool CListCtrlEx::DeleteAllItems()
{
    model_->alles([this] { model_->zeilen.clear(); });
    return true;
}

int CListCtrlEx::ForgetData(const void* data)
{
    int n = 0;
    for (int row = GetItemCount() - 1; row >= 0; --row)
        if (model_->zeilen[static_cast<size_t>(row)].daten == data) {
            DeleteItem(row);
            ++n;
        }
    return n;
}

CObjekt* CListCtrlEx::GetItemObjekt(int row) const
{
    if (row < 0 || row >= GetItemCount()) return nullptr;
    const auto& z = model_->zeilen[static_cast<size_t>(row)];
    return z.art == CListCtrlModel::Objekt ? static_cast<CObjekt*>(const_cast<void*>(z.daten)) : nullptr;
}

CEreignis* CListCtrlEx::GetItemEreignis(int row) const
{
    if (row < 0 || row >= GetItemCount()) return nullptr;
    const auto& z = model_->zeilen[static_cast<size_t>(row)];
    return z.art == CListCtrlModel::Ereignis ? static_cast<CEreignis*>(const_cast<void*>(z.daten)) : nullptr;
}

const void* CListCtrlEx::GetItemData(int row) const
{
    return row >= 0 && row < GetItemCount() ? model_->zeilen[static_cast<size_t>(row)].daten : nullptr;
}

int CListCtrlEx::GetImageID(int row) const
{
    return row >= 0 && row < GetItemCount() ? model_->zeilen[static_cast<size_t>(row)].bild : -1;
}

UxString CListCtrlEx::GetItemText(int row, int col) const
{
    if (row < 0 || row >= GetItemCount() || col < 0) return {};
    return UxString(FromQString(model_->text(row, col)));
}

std::vector<int> CListCtrlEx::GetSelectedItems() const
{
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CListCtrlEx::GetSelectedItem() const
{
    const auto rows = GetSelectedItems();
    return rows.size() == 1 ? rows.front() : -1;
}

int CListCtrlEx::FindItem(const UxString& text) const
{
    const QString gesucht = ToQString(text);
    for (int row = 0; row < GetItemCount(); ++row)
        if (model_->text(row, 0) == gesucht) return row;
    return -1;
}

namespace {

// A row chosen or brought into view moves the table up or down only: a table scrolled to a
// far column stays there (a click into it, the drag of a column's edge, must not see the
// table jump back to its first column).
class SpalteBleibt {
public:
    explicit SpalteBleibt(QAbstractScrollArea& t) : leiste_(*t.horizontalScrollBar()), wert_(leiste_.value()) {}
    ~SpalteBleibt() { leiste_.setValue(wert_); }
    SpalteBleibt(const SpalteBleibt&) = delete;
    SpalteBleibt& operator=(const SpalteBleibt&) = delete;

private:
    QScrollBar& leiste_;
    int wert_;
};

} // namespace

bool CListCtrlEx::SelectItem(int row)
{
    if (row < 0 || row >= GetItemCount() || !selectionModel()) return false;
    const QModelIndex index = model_->index(row, 0);
    SpalteBleibt bleibt(*this);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

bool CListCtrlEx::EnsureVisible(int row)
{
    if (row < 0 || row >= GetItemCount()) return false;
    SpalteBleibt bleibt(*this);
    scrollTo(model_->index(row, 0));
    return true;
}

int CListCtrlEx::HitTest(QPoint point, UINT* flags) const
{
    const QModelIndex index = indexAt(point);
    if (flags) *flags = LVHT_NOWHERE;
    if (!index.isValid()) return -1;
    if (flags) {
        const QRect zelle = visualRect(model_->index(index.row(), 0));
        const bool aufBild = index.column() == 0 && point.x() < zelle.left() + iconSize().width() + 4
                             && !model_->icon(GetImageID(index.row())).isNull();
        *flags = aufBild ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    }
    return index.row();
}

int CListCtrlEx::SetHighlightType(EHighlight kind)
{
    const EHighlight alt = highlight_;
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > 2) return alt;
    highlight_ = kind;
    viewport()->update();
    return alt;
}

void CListCtrlEx::RepaintSelectedItems()
{
    for (int row : GetSelectedItems()) update(model_->index(row, 0));
    viewport()->update();
}

void CListCtrlEx::SortItems(const CompareFunc& compare, int param)
{
    model_->alles([&] {
        std::stable_sort(model_->zeilen.begin(), model_->zeilen.end(),
                         [&](const CListCtrlModel::Zeile& a, const CListCtrlModel::Zeile& b) {
                             return compare(a.daten, b.daten, param) < 0;
                         });
    });
}

bool CListCtrlEx::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab && m_onKeyDown
        && m_onKeyDown(Qt::Key_Tab))
        return true;
    return QTreeView::event(e);
}

void CListCtrlEx::keyPressEvent(QKeyEvent* e)
{
    // The control moves its selection first; the owner then sees the new row.
    QTreeView::keyPressEvent(e);
    if (m_onKeyDown) m_onKeyDown(e->key());
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_onRightClick) m_onRightClick(e->pos());
    else QTreeView::contextMenuEvent(e);
}

void CListCtrlEx::focusOutEvent(QFocusEvent* e)
{
    QTreeView::focusOutEvent(e);
    if (m_onKillFocus) m_onKillFocus();
}
