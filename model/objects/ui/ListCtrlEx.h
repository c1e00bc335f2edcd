#pragma once
// The list control of the table views: a report list whose rows carry model objects or
// events (not owned) and whose texts the owner supplies on demand, with the selected row
// highlighted over the whole width and single cells coloured by a derived class.
#include "base/UxString.h"
#include "platform/Dc.h"
#include "platform/Types.h"

#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class CImageList;
class CObjekt;
class CEreignis;
class CListCtrlModel;

// Column formats and masks.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr int LVCF_FMT = 0x1;
inline constexpr int LVCF_WIDTH = 0x2;
inline constexpr int LVCF_TEXT = 0x4;
inline constexpr int LVCF_SUBITEM = 0x8;
// Hit-test flags.
inline constexpr UINT LVHT_NOWHERE = 0x1;
inline constexpr UINT LVHT_ONITEMICON = 0x2;
inline constexpr UINT LVHT_ONITEMLABEL = 0x4;

class CListCtrlEx : public QTreeView {
public:
    enum EHighlight { HIGHLIGHT_NORMAL = 0, HIGHLIGHT_ALLCOLUMNS = 1, HIGHLIGHT_ROW = 2 };

    // The text of a cell whose text is asked for on demand: the row's data, row and column.
    using TextCallback = std::function<UxString(int row, int col)>;

    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    CImageList* SetImageList(CImageList* list, int kind = 1);
    void SetTextCallback(TextCallback callback) { callback_ = std::move(callback); }

    int AddColumn(const char* text, int col, int subItem = -1, int mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT,
                  int format = LVCFMT_LEFT);
    // Changes an existing column as AddColumn makes one; false when there is no such column.
    bool SetColumn(const char* text, int col, int subItem = -1, int mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT,
                   int format = LVCFMT_LEFT);
    int InsertColumn(int col, const char* text, int format, int width);
    bool DeleteColumn(int col);
    int GetColumnCount() const;
    int GetColumnWidth(int col) const;
    void SetColumnWidth(int col, int width);
    int GetColumnFormat(int col) const;
    UxString GetColumnText(int col) const;

    // col 0 inserts a row; another col sets a cell of an existing row.
    int AddItem(int row, int col, const char* text, int image = -1);
    int AddItem(int row, int col, int value, const char* format, int image = -1);
    int AddItem(int row, int col, double value, const char* format, int image = -1);
    // A row whose texts are asked for on demand.
    int AddItem(int row, CObjekt* objekt);
    int AddItem(int row, CEreignis* ereignis);
    bool SetItemText(int row, int col, const char* text);

    int GetItemCount() const;
    bool DeleteItem(int row);
    // Deletes every row; the rows' objects are forgotten with them.
    bool DeleteAllItems();
    // Deletes the rows that carry the object (about to be destroyed); how many there were.
    int ForgetData(const void* data);

    CObjekt* GetItemObjekt(int row) const;
    CEreignis* GetItemEreignis(int row) const;
    const void* GetItemData(int row) const;
    int GetImageID(int row) const;
    UxString GetItemText(int row, int col) const;
    // The selected row when exactly one is selected, else -1.
    int GetSelectedItem() const;
    std::vector<int> GetSelectedItems() const;
    // First row whose first-column text equals text exactly; -1 when none.
    int FindItem(const UxString& text) const;
    bool SelectItem(int row);
    bool EnsureVisible(int row);
    int HitTest(QPoint point, UINT* flags = nullptr) const;

    int SetHighlightType(EHighlight kind);
    EHighlight GetHighlightType() const { return highlight_; }
    void RepaintSelectedItems();

    // Sorts the rows ascending by compare(a, b, param) of their data.
    using CompareFunc = std::function<int(const void* a, const void* b, int param)>;
    void SortItems(const CompareFunc& compare, int param);

    virtual int IsColored(int, int) { return 0; }
    virtual COLORREF GetItemColor(int, int) { return RGB(255, 255, 255); }

    CListCtrlModel* Model() const { return model_; }

    // The owner's handlers: a key after the control processed it (true: taken), a right click.
    std::function<bool(int key)> m_onKeyDown;
    std::function<void(QPoint)> m_onRightClick;
    std::function<void()> m_onKillFocus;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class CListCtrlModel;
    friend class CListCtrlDelegate;
    CListCtrlModel* model_;
    TextCallback callback_;
    EHighlight highlight_ = HIGHLIGHT_ROW;
};
