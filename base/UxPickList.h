#pragma once
// An ordered set of selectable entries and the array of their texts for a selection
// control. The list does not own its objects.
#include "platform/CString.h"

#include <vector>

class UxPickListObject {
public:
    UxPickListObject() = default;
    UxPickListObject(const UxPickListObject&) = default;
    UxPickListObject& operator=(const UxPickListObject&) = default;
    virtual ~UxPickListObject() = default;

    // Called once before the object is inserted or appended: fills the text.
    virtual int prepare() = 0;

    CString text;
};

class UxPickList {
public:
    UxPickList() = default;
    UxPickList(const UxPickList&) = delete;
    UxPickList& operator=(const UxPickList&) = delete;

    // Before the current element; 0 when the object is in the list already.
    int insert(UxPickListObject* object);
    // After the current element; 0 when the object is in the list already.
    int append(UxPickListObject* object);

    // The entries' texts in list order, then a null entry. Valid until the next call, a
    // change of an entry's text, or the list's end.
    const char** makePickList();
    const char** getPickList() { return made_ ? texts_.data() : nullptr; }

    int count() const { return static_cast<int>(objects_.size()); }
    int currentIndex() const { return current_; }

private:
    int add(UxPickListObject* object, bool after);

    std::vector<UxPickListObject*> objects_;
    int current_ = -1;
    int changed_ = 0;
    bool made_ = false;
    std::vector<const char*> texts_;
};
