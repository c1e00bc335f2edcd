#pragma once
// The value of a map-data field: empty, boolean, integer, double, text or a shape.
// Conversions keep the meaning of the value: an int is never taken for a boolean, and
// true converts to 1 (not to a 16-bit or byte pattern of all ones).
#include "platform/CString.h"

#include <memory>
#include <optional>
#include <variant>

class CMoShapeData;

class CMoVariant {
public:
    enum Type { Empty, Bool, Int, Double, Text, Object };

    CMoVariant() = default;
    CMoVariant(bool b) : v_(b) {}
    CMoVariant(int i) : v_(i) {}
    CMoVariant(long i); // an int when it fits, else a double
    CMoVariant(double d) : v_(d) {}
    CMoVariant(const char* s) : v_(CString(s)) {}
    CMoVariant(const CString& s) : v_(s) {}
    CMoVariant(std::shared_ptr<CMoShapeData> shape);

    Type GetType() const { return static_cast<Type>(v_.index()); }
    bool IsEmpty() const { return GetType() == Empty; }

    // Nothing when the value has no such meaning (empty, a shape, a text that is not a
    // number or a yes/no word, a double outside int or not finite).
    std::optional<bool> ToBool() const;
    std::optional<int> ToInt() const;       // doubles cut toward zero
    std::optional<double> ToDouble() const;
    // Numbers with '.', booleans "True"/"False", empty and shapes give an empty text.
    CString ToString() const;
    const std::shared_ptr<CMoShapeData>& GetShape() const; // null unless Object

    friend bool operator==(const CMoVariant& a, const CMoVariant& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, bool, int, double, CString, std::shared_ptr<CMoShapeData>> v_;
};
