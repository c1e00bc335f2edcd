#pragma once
// Criteria of FindFirst and its kin, parsed into a tree whose leaves compare one field of
// the table with a constant. Nothing of the text ever reaches an SQL statement.
#include "platform/DaoBackend.h"

#include <memory>

namespace platform::dao {

class Criteria {
public:
    // 3077 when the text does not parse, 3265 for a field the table does not have.
    Criteria(const CString& text, const TableDef& table);
    ~Criteria();
    Criteria(const Criteria&) = delete;
    Criteria& operator=(const Criteria&) = delete;

    bool Matches(const Row& row) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

// Orders two field values as the engine does: NULL first, texts without regard to case,
// numbers, dates and booleans by value.
int CompareValues(const COleVariant& a, const COleVariant& b);

} // namespace platform::dao
