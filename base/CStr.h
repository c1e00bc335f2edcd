#pragma once
// A compact string value: copies share one buffer (reference counted, copied on the first
// change), the length is kept in 16 bits, and headers and small buffers come from a pool
// of free lists. Values may be shared between threads; one lock guards the pool and all
// reference counts. Misuse (a search start outside the text, an unsupported conversion,
// a text longer than MaxLength) shows "CStr fatal <code>" and ends the process.
#include "platform/CString.h"
#include "platform/Wnd.h"

#include <cstdint>
#include <type_traits>

class CStr {
public:
    static constexpr int MaxLength = 65530;

    CStr();
    // An empty value with its own buffer of at least that capacity.
    explicit CStr(int capacity);
    // A copy of the text; the capacity is at least the text's length.
    CStr(const char* text, int capacity = 0);
    CStr(const CString& text, int capacity = 0);
    CStr(const CStr& other);
    ~CStr();

    CStr& operator=(const CStr& other);
    CStr& operator=(const char* text);
    CStr& operator=(const CString& text) { return *this = text.c_str(); }

    int GetLength() const { return head_->length; }
    int GetCapacity() const { return head_->capacity; }
    bool IsEmpty() const { return head_->length == 0; }
    const char* c_str() const { return head_->text; }
    operator const char*() const { return head_->text; }

    // Back to the shared empty value; the buffer goes back to the pool when unshared.
    void Release();
    // Length 0; an unshared value keeps its buffer.
    void Empty();
    // An unshared buffer of at least that capacity.
    void Reserve(int capacity);
    // Shrinks the buffer to the text when more than `extra` characters are unused.
    void FreeExtra(int extra = 0);

    CStr& operator+=(char c);
    CStr& operator+=(const char* text);
    CStr& operator+=(const CStr& other);
    // count characters of text from start, as far as the text goes.
    CStr& Append(const char* text, int start, int count);
    CStr& AppendInt(int value);
    // Fixed-point with that many decimals (0 to 48).
    CStr& AppendDouble(double value, int decimals);
    CStr& Prepend(const char* text);

    char Last() const;
    // count characters from start into out; out is empty when start is at or behind the end.
    void Mid(int start, int count, CStr& out) const;
    CStr Left(int count) const;
    CStr Right(int count) const;

    void Truncate(int length);
    void RemoveLast(int count);
    void RemoveFirst(int count);
    void Remove(int position, int count);

    // Index of c at or after start, or -1; start 0 or before the end.
    int Find(char c, int start = 0) const;
    // Index of c before position (which lies before the end), searching backwards, or -1.
    int ReverseFind(char c, int position) const;

    // -1, 0 or 1 by byte values.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    friend bool operator==(const CStr& a, const CStr& b);
    friend bool operator==(const CStr& a, const char* b);

    friend CStr operator+(const CStr& a, const CStr& b);
    friend CStr operator+(const CStr& a, const char* b);

    // One argument of Format: an integer, a floating-point number, a text, a CStr or a pointer.
    class Arg {
    public:
        enum class Kind { Int, Double, Text, Str, Pointer };
        template <typename T>
            requires(std::is_integral_v<T> || std::is_enum_v<T>)
        Arg(T v) : kind_(Kind::Int), int_(static_cast<long long>(v)), wide_(sizeof(T) > 4) {}
        Arg(double v) : kind_(Kind::Double), double_(v) {}
        Arg(float v) : kind_(Kind::Double), double_(v) {}
        Arg(const char* v) : kind_(Kind::Text), text_(v) {}
        Arg(char* v) : kind_(Kind::Text), text_(v) {}
        Arg(const CString& v) : kind_(Kind::Text), text_(v.c_str()) {}
        Arg(const CStr& v) : kind_(Kind::Str), str_(&v) {}
        Arg(const void* v) : kind_(Kind::Pointer), pointer_(v) {}

    private:
        friend class CStr;
        Kind kind_;
        long long int_ = 0;
        bool wide_ = false;
        double double_ = 0;
        const char* text_ = nullptr;
        const CStr* str_ = nullptr;
        const void* pointer_ = nullptr;
    };

    // Empties the value and formats: %s text (a precision limits it), %! CStr, %c %d %i %o
    // %u %x %X integers, %e %E %f %g %G numbers, %p pointers; any other character after %
    // stands for itself. A missing or unsuitable argument gives nothing.
    template <typename... A>
    void Format(const char* format, const A&... args)
    {
        const Arg list[] = {Arg(args)..., Arg(0)};
        FormatArgs(format, list, sizeof...(A));
    }
    // The same with a string-table text (up to 511 characters); nothing when the id is missing.
    template <typename... A>
    void FormatId(UINT id, const A&... args)
    {
        const Arg list[] = {Arg(args)..., Arg(0)};
        FormatIdArgs(id, list, sizeof...(A));
    }
    void FormatArgs(const char* format, const Arg* args, int count);
    void FormatIdArgs(UINT id, const Arg* args, int count);

    // A string-table text through the resource chain; 0 (and empty) when missing, else 1.
    int LoadString(UINT id);
    // The text of a window, asked for by message.
    void GetWindowText(HWND window);

    // Returns every pooled free block to the heap.
    static void ClearPool();
    // Blocks waiting on the free lists.
    static int FreeBlocks();

private:
    struct Header {
        std::int32_t references;
        char* text;
        std::uint16_t length;
        std::uint16_t capacity;
    };

    static Header empty_; // shared by every empty value, never counted or freed

    static Header* Make(int capacity);
    static void Drop(Header* head);
    [[noreturn]] static void Fatal(int code);

    void append(const char* text, int count);
    void setLength(int length);

    Header* head_;
};
