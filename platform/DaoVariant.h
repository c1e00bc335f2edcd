#pragma once
// The value of a database field and the error of the database layer.
// A value is a small tagged union: the tag vt names which member holds it. Texts are
// bytes of code page 1252 like every CString.
#include "platform/CString.h"
#include "platform/OleDateTime.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

using VARTYPE = unsigned short;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_BSTRT = VT_BSTR; // a text in the program's code page
inline constexpr short VARIANT_TRUE = -1;
inline constexpr short VARIANT_FALSE = 0;

class COleVariant {
public:
    COleVariant() : dblVal(0) {}
    COleVariant(const char* text, VARTYPE type = VT_BSTRT);
    COleVariant(const CString& text, VARTYPE type = VT_BSTRT);
    COleVariant(unsigned char value) : vt(VT_UI1), dblVal(0) { bVal = value; }
    // type VT_I2 or VT_BOOL
    COleVariant(short value, VARTYPE type = VT_I2);
    // type VT_I4 or VT_BOOL
    COleVariant(int value, VARTYPE type = VT_I4);
    COleVariant(long value, VARTYPE type = VT_I4) : COleVariant(static_cast<int>(value), type) {}
    COleVariant(float value) : vt(VT_R4), dblVal(0) { fltVal = value; }
    COleVariant(double value) : vt(VT_R8), dblVal(value) {}
    COleVariant(const COleDateTime& value);

    static COleVariant Null();

    void Clear() { vt = VT_EMPTY; dblVal = 0; strVal.Empty(); }
    bool IsNull() const { return vt == VT_NULL || vt == VT_EMPTY; }

    // Converts in place; throws CDaoException 3421 when the value has no such form.
    void ChangeType(VARTYPE type);

    // The value as a text (numbers with '.', dates "YYYY-MM-DD HH:MM:SS", booleans
    // "-1"/"0"); empty for NULL.
    CString ToString() const;

    friend bool operator==(const COleVariant& a, const COleVariant& b);

    VARTYPE vt = VT_EMPTY;
    union {
        unsigned char bVal;
        short iVal;
        int lVal;       // 32-bit as the platform's long
        float fltVal;
        double dblVal;  // also VT_CY, as a plain amount
        short boolVal;  // VARIANT_TRUE or VARIANT_FALSE
        DATE date;
    };
    CString strVal;     // VT_BSTR
};

// Date texts as writers hand them to a date field: "M/d/yyyy", "d.M.yyyy" or "yyyy-MM-dd",
// each optionally followed by "h:mm[:ss]", or a time alone; false when it is none of them.
bool DaoParseDate(const CString& text, DATE& out);

inline const char* V_BSTRT(const COleVariant* v) { return v->strVal; }

// The error of one database operation: DAO's error number and text.
struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
    long m_lSystemFehler = 0; // errno of a failed file operation under the error, 0 for none
};

class CDaoException : public std::runtime_error {
public:
    CDaoException(long code, const CString& description);
    long GetErrorCode() const { return m_pErrorInfo->m_lErrorCode; }
    int GetErrorCount() const { return 1; }
    // The information stays valid as long as a copy of the exception lives.
    CDaoErrorInfo* m_pErrorInfo = nullptr;

private:
    std::shared_ptr<CDaoErrorInfo> info_;
};

// DAO error numbers the layer raises.
namespace dao_error {
inline constexpr long kNotFoundInCollection = 3265; // item not found in this collection
inline constexpr long kTableExists = 3010;
inline constexpr long kCannotFindTable = 3078;
inline constexpr long kFileNotFound = 3024;
inline constexpr long kDatabaseExists = 3204;
inline constexpr long kNotADatabase = 3343;         // unrecognised database format
inline constexpr long kCannotOpen = 3051;
inline constexpr long kReadOnly = 3027;
inline constexpr long kNoCurrentRecord = 3021;
inline constexpr long kUpdateWithoutEdit = 3020;
inline constexpr long kRecordDeleted = 3167;
inline constexpr long kDuplicateValue = 3022;
inline constexpr long kFieldTooSmall = 3163;
inline constexpr long kConversion = 3421;
inline constexpr long kOverflow = 3349;
inline constexpr long kInvalidName = 3125;
inline constexpr long kInvalidFieldType = 3259;
inline constexpr long kObjectExists = 3012;
inline constexpr long kFieldDefinedTwice = 3191;
inline constexpr long kSyntaxInCriteria = 3077;
inline constexpr long kCriteriaMismatch = 3464;
inline constexpr long kNotAnIndex = 3015;
inline constexpr long kNoCurrentIndex = 3019;
inline constexpr long kNotSupported = 3251;
inline constexpr long kInvalidOperation = 3219;
inline constexpr long kNotOpen = 3420;
inline constexpr long kEngine = 3146;               // an error of the engine below
} // namespace dao_error
