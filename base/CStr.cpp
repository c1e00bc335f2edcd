#include "base/CStr.h"

#include "platform/Resources.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace {

// Window messages that ask a window for its text.
constexpr UINT kGetText = 0x000D;
constexpr UINT kGetTextLength = 0x000E;

// Free lists of blocks of 0 to 316 bytes in steps of 4; larger blocks use the heap directly.
constexpr std::size_t kLists = 80;
constexpr std::size_t kLargeBlock = kLists * 4;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* lists[kLists] = {};
    int freeBlocks = 0;
};

Pool& pool()
{
    // Made on first use and never destroyed: values in static storage may outlive any order.
    static Pool* p = new Pool;
    return *p;
}

std::size_t ListOf(std::size_t size)
{
    return (size + 3) / 4;
}

// Caller holds the lock.
void* Take(Pool& p, std::size_t size)
{
    if (size >= kLargeBlock)
        return ::operator new(size);
    std::size_t list = ListOf(size);
    if (FreeBlock* b = p.lists[list]) {
        p.lists[list] = b->next;
        --p.freeBlocks;
        return b;
    }
    // Every block can hold the link of a free list.
    return ::operator new(std::max(list * 4, sizeof(FreeBlock)));
}

void Give(Pool& p, void* block, std::size_t size)
{
    if (size >= kLargeBlock) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    std::size_t list = ListOf(size);
    b->next = p.lists[list];
    p.lists[list] = b;
    ++p.freeBlocks;
}

char gEmptyText[1] = {0};

int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int Lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

} // namespace

CStr::Header CStr::empty_ = {1, gEmptyText, 0, 0};

void CStr::Fatal(int code)
{
    char text[32];
    std::snprintf(text, sizeof text, "CStr fatal %d", code);
    platform::MessageBoxRequest request;
    request.text = text;
    request.style = MB_OK | MB_ICONSTOP;
    platform::ShowMessageBox(request);
    std::abort();
}

CStr::Header* CStr::Make(int capacity)
{
    if (capacity > MaxLength)
        Fatal(5);
    std::size_t cap = static_cast<std::size_t>(std::max(capacity, 0)) | 3u;
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    auto* head = static_cast<Header*>(Take(p, sizeof(Header)));
    head->references = 1;
    head->text = static_cast<char*>(Take(p, cap + 1));
    head->text[0] = 0;
    head->length = 0;
    head->capacity = static_cast<std::uint16_t>(cap);
    return head;
}

void CStr::Drop(Header* head)
{
    if (head == &empty_)
        return;
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    if (--head->references > 0)
        return;
    Give(p, head->text, std::size_t(head->capacity) + 1);
    Give(p, head, sizeof(Header));
}

CStr::CStr() : head_(&empty_) {}

CStr::CStr(int capacity) : head_(Make(capacity)) {}

CStr::CStr(const char* text, int capacity) : head_(&empty_)
{
    std::size_t length = text ? std::strlen(text) : 0;
    if (length > std::size_t(MaxLength))
        Fatal(5);
    head_ = Make(std::max(static_cast<int>(length), capacity));
    if (length)
        std::memcpy(head_->text, text, length);
    setLength(static_cast<int>(length));
}

CStr::CStr(const CString& text, int capacity) : CStr(text.c_str(), capacity) {}

CStr::CStr(const CStr& other) : head_(other.head_)
{
    if (head_ != &empty_) {
        std::lock_guard<std::mutex> guard(pool().lock);
        ++head_->references;
    }
}

CStr::~CStr()
{
    Drop(head_);
}

CStr& CStr::operator=(const CStr& other)
{
    if (head_ == other.head_)
        return *this;
    if (other.head_ != &empty_) {
        std::lock_guard<std::mutex> guard(pool().lock);
        ++other.head_->references;
    }
    Drop(head_);
    head_ = other.head_;
    return *this;
}

CStr& CStr::operator=(const char* text)
{
    std::size_t length = text ? std::strlen(text) : 0;
    if (length == 0) {
        Release();
        return *this;
    }
    if (length > std::size_t(MaxLength))
        Fatal(5);
    bool unshared;
    {
        std::lock_guard<std::mutex> guard(pool().lock);
        unshared = head_ != &empty_ && head_->references == 1;
    }
    if (unshared && head_->capacity >= length) {
        // The text may be a part of our own buffer.
        std::memmove(head_->text, text, length);
    } else {
        Header* made = Make(static_cast<int>(length));
        std::memcpy(made->text, text, length);
        Drop(head_);
        head_ = made;
    }
    setLength(static_cast<int>(length));
    return *this;
}

void CStr::setLength(int length)
{
    head_->length = static_cast<std::uint16_t>(length);
    head_->text[length] = 0;
}

void CStr::Release()
{
    Drop(head_);
    head_ = &empty_;
}

void CStr::Empty()
{
    if (head_ == &empty_)
        return;
    bool unshared;
    {
        std::lock_guard<std::mutex> guard(pool().lock);
        unshared = head_->references == 1;
    }
    if (unshared) {
        setLength(0);
        return;
    }
    Header* made = Make(head_->capacity);
    Drop(head_);
    head_ = made;
}

void CStr::Reserve(int capacity)
{
    if (capacity > MaxLength)
        Fatal(5);
    bool shared;
    {
        std::lock_guard<std::mutex> guard(pool().lock);
        shared = head_ == &empty_ || head_->references > 1;
    }
    if (!shared && head_->capacity >= capacity)
        return;
    int length = head_->length;
    Header* made = Make(std::max(capacity, length));
    std::memcpy(made->text, head_->text, std::size_t(length) + 1);
    made->length = static_cast<std::uint16_t>(length);
    Drop(head_);
    head_ = made;
}

void CStr::FreeExtra(int extra)
{
    if (head_ == &empty_ || head_->capacity - head_->length <= extra)
        return;
    int length = head_->length;
    Header* made = Make(length);
    std::memcpy(made->text, head_->text, std::size_t(length) + 1);
    made->length = static_cast<std::uint16_t>(length);
    Drop(head_);
    head_ = made;
}

void CStr::append(const char* text, int count)
{
    if (count <= 0)
        return;
    int length = head_->length;
    if (length + count > MaxLength)
        Fatal(5);
    // The text may lie in our own buffer, which making room can free.
    auto at = reinterpret_cast<std::uintptr_t>(text);
    auto begin = reinterpret_cast<std::uintptr_t>(head_->text);
    if (at >= begin && at <= begin + head_->capacity) {
        std::string copy(text, static_cast<std::size_t>(count));
        Reserve(length + count);
        std::memcpy(head_->text + length, copy.data(), copy.size());
    } else {
        Reserve(length + count);
        std::memcpy(head_->text + length, text, static_cast<std::size_t>(count));
    }
    setLength(length + count);
}

CStr& CStr::operator+=(char c)
{
    append(&c, 1);
    return *this;
}

CStr& CStr::operator+=(const char* text)
{
    if (text)
        append(text, static_cast<int>(std::min<std::size_t>(std::strlen(text), MaxLength + 1)));
    return *this;
}

CStr& CStr::operator+=(const CStr& other)
{
    append(other.head_->text, other.head_->length);
    return *this;
}

CStr& CStr::Append(const char* text, int start, int count)
{
    if (!text || start < 0 || count <= 0)
        return *this;
    // Only as far as the text goes.
    std::size_t available = strnlen(text, std::size_t(start) + std::size_t(count));
    if (available <= std::size_t(start))
        return *this;
    append(text + start, static_cast<int>(std::min<std::size_t>(available - start, count)));
    return *this;
}

CStr& CStr::AppendInt(int value)
{
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%d", value);
    append(digits, n);
    return *this;
}

CStr& CStr::AppendDouble(double value, int decimals)
{
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(decimals, 0, 48));
    char text[400];
    int n = std::snprintf(text, sizeof text, format, value);
    if (n < 0)
        return *this;
    if (n >= int(sizeof text)) {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), format, value);
        append(big.data(), n);
    } else {
        append(text, n);
    }
    return *this;
}

CStr& CStr::Prepend(const char* text)
{
    std::size_t count = text ? std::strlen(text) : 0;
    if (count == 0)
        return *this;
    int length = head_->length;
    if (count + std::size_t(length) > std::size_t(MaxLength))
        Fatal(5);
    std::string copy(text, count);
    Reserve(length + static_cast<int>(count));
    std::memmove(head_->text + count, head_->text, std::size_t(length));
    std::memcpy(head_->text, copy.data(), count);
    setLength(length + static_cast<int>(count));
    return *this;
}

char CStr::Last() const
{
    if (head_->length == 0)
        Fatal(2);
    return head_->text[head_->length - 1];
}

void CStr::Mid(int start, int count, CStr& out) const
{
    int length = head_->length;
    if (length == 0 || start >= length || count <= 0) {
        out.Release();
        return;
    }
    start = std::max(start, 0);
    count = std::min(count, length - start);
    if (start == 0 && count == length) {
        out = *this;
        return;
    }
    CStr part(count);
    std::memcpy(part.head_->text, head_->text + start, std::size_t(count));
    part.setLength(count);
    out = part;
}

CStr CStr::Left(int count) const
{
    CStr out;
    Mid(0, count, out);
    return out;
}

CStr CStr::Right(int count) const
{
    int length = head_->length;
    if (count >= length)
        return *this;
    CStr out;
    if (count > 0)
        Mid(length - count, count, out);
    return out;
}

void CStr::Truncate(int length)
{
    if (length >= head_->length)
        return;
    if (length <= 0) {
        Release();
        return;
    }
    Reserve(head_->length);
    setLength(length);
}

void CStr::RemoveLast(int count)
{
    if (count > 0)
        Truncate(head_->length - count);
}

void CStr::RemoveFirst(int count)
{
    Remove(0, count);
}

void CStr::Remove(int position, int count)
{
    int length = head_->length;
    if (count <= 0 || position >= length)
        return;
    position = std::max(position, 0);
    count = std::min(count, length - position);
    if (count >= length) {
        Release();
        return;
    }
    Reserve(length);
    std::memmove(head_->text + position, head_->text + position + count, std::size_t(length - position - count));
    setLength(length - count);
}

int CStr::Find(char c, int start) const
{
    int length = head_->length;
    if (start != 0 && (start < 0 || start >= length))
        Fatal(2);
    for (int i = start; i < length; ++i)
        if (head_->text[i] == c)
            return i;
    return -1;
}

int CStr::ReverseFind(char c, int position) const
{
    if (position < 0 || position >= head_->length)
        Fatal(2);
    for (int i = position - 1; i >= 0; --i)
        if (head_->text[i] == c)
            return i;
    return -1;
}

int CStr::Compare(const char* text) const
{
    return Sign(std::strcmp(head_->text, text ? text : ""));
}

int CStr::CompareNoCase(const char* text) const
{
    const auto* a = reinterpret_cast<const unsigned char*>(head_->text);
    const auto* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++a, ++b) {
        int x = Lower(*a), y = Lower(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

bool operator==(const CStr& a, const CStr& b)
{
    return a.head_ == b.head_ ||
           (a.head_->length == b.head_->length && std::memcmp(a.head_->text, b.head_->text, a.head_->length) == 0);
}

bool operator==(const CStr& a, const char* b)
{
    std::size_t n = b ? std::strlen(b) : 0;
    return n == a.head_->length && std::memcmp(a.head_->text, b ? b : "", n) == 0;
}

CStr operator+(const CStr& a, const CStr& b)
{
    if (a.GetLength() + b.GetLength() > CStr::MaxLength)
        CStr::Fatal(5);
    CStr out(a.GetLength() + b.GetLength());
    out += a;
    out += b;
    return out;
}

CStr operator+(const CStr& a, const char* b)
{
    std::size_t n = b ? std::strlen(b) : 0;
    if (std::size_t(a.GetLength()) + n > std::size_t(CStr::MaxLength))
        CStr::Fatal(5);
    CStr out(a.GetLength() + static_cast<int>(n));
    out += a;
    out += b;
    return out;
}

void CStr::FormatArgs(const char* format, const Arg* args, int count)
{
    Empty();
    if (!format)
        return;
    int next = 0;
    auto take = [&]() -> const Arg* { return next < count ? &args[next++] : nullptr; };
    auto asInt = [](const Arg* a) -> long long {
        if (!a) return 0;
        if (a->kind_ == Arg::Kind::Int) return a->int_;
        if (a->kind_ == Arg::Kind::Double) return static_cast<long long>(a->double_);
        return 0;
    };

    const char* p = format;
    while (*p) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            *this += p;
            break;
        }
        append(p, static_cast<int>(percent - p));
        p = percent + 1;
        // Flags, width and precision; a '*' takes its number from the arguments. Length
        // modifiers are dropped: arguments are widened below.
        std::string pattern = "%";
        int precision = -1;
        bool inPrecision = false;
        while (*p && std::strchr("-+0 #*.123456789hlL", *p)) {
            char c = *p++;
            if (c == 'h' || c == 'l' || c == 'L')
                continue;
            if (c == '*') {
                long long v = asInt(take());
                v = std::clamp<long long>(v, -MaxLength, MaxLength);
                pattern += std::to_string(v);
                if (inPrecision)
                    precision = static_cast<int>(v);
                continue;
            }
            if (c == '.') {
                inPrecision = true;
                precision = 0;
            } else if (inPrecision && c >= '0' && c <= '9') {
                precision = std::min(precision * 10 + (c - '0'), MaxLength + 1);
            }
            pattern += c;
            if (pattern.size() > 64) // more digits than any width can use
                return;
        }
        if (!*p)
            break;
        char conversion = *p++;
        char buffer[512];
        int n = -1;
        auto print = [&](auto value) {
            n = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
            if (n >= int(sizeof buffer)) {
                if (n > MaxLength)
                    Fatal(5);
                std::string big(static_cast<std::size_t>(n) + 1, '\0');
                std::snprintf(big.data(), big.size(), pattern.c_str(), value);
                append(big.data(), n);
                n = -1;
            }
        };
        switch (conversion) {
        case 's': {
            const Arg* a = take();
            const char* text = a && a->kind_ == Arg::Kind::Text && a->text_ ? a->text_ : "";
            std::size_t length = std::strlen(text);
            if (precision >= 0 && std::size_t(precision) < length)
                length = std::size_t(precision);
            if (length > std::size_t(MaxLength))
                Fatal(5);
            append(text, static_cast<int>(length));
            break;
        }
        case '!': {
            const Arg* a = take();
            if (a && a->kind_ == Arg::Kind::Str)
                *this += *a->str_;
            break;
        }
        case 'c': case 'C': case 'd': case 'i': {
            const Arg* a = take();
            long long v = asInt(a);
            if (a && !a->wide_)
                v = static_cast<std::int32_t>(v);
            if (conversion == 'c' || conversion == 'C') {
                pattern += 'c';
                print(static_cast<int>(static_cast<unsigned char>(v)));
            } else {
                pattern += "ll";
                pattern += conversion;
                print(v);
            }
            break;
        }
        case 'o': case 'u': case 'x': case 'X': {
            const Arg* a = take();
            unsigned long long v = static_cast<unsigned long long>(asInt(a));
            if (a && !a->wide_)
                v = static_cast<std::uint32_t>(v);
            pattern += "ll";
            pattern += conversion;
            print(v);
            break;
        }
        case 'e': case 'E': case 'f': case 'g': case 'G': {
            const Arg* a = take();
            double v = !a ? 0.0 : a->kind_ == Arg::Kind::Double ? a->double_
                                 : a->kind_ == Arg::Kind::Int   ? static_cast<double>(a->int_)
                                                                : 0.0;
            pattern += conversion;
            print(v);
            break;
        }
        case 'p': {
            const Arg* a = take();
            pattern += 'p';
            print(a && a->kind_ == Arg::Kind::Pointer ? a->pointer_ : static_cast<const void*>(nullptr));
            break;
        }
        case 'n':
            Fatal(3);
        case 'S':
            Fatal(4);
        default:
            append(&conversion, 1);
            break;
        }
        if (n > 0)
            append(buffer, n);
    }
}

void CStr::FormatIdArgs(UINT id, const Arg* args, int count)
{
    const char* text = platform::FindString(id);
    if (!text)
        return;
    std::string format(text, strnlen(text, 511));
    FormatArgs(format.c_str(), args, count);
}

int CStr::LoadString(UINT id)
{
    const char* text = platform::FindString(id);
    if (!text) {
        Release();
        return 0;
    }
    std::string loaded(text, strnlen(text, 16383));
    *this = loaded.c_str();
    return 1;
}

void CStr::GetWindowText(HWND window)
{
    LRESULT length = ::SendMessage(window, kGetTextLength);
    if (length <= 0) {
        Release();
        return;
    }
    if (length > MaxLength)
        Fatal(5);
    Empty();
    Reserve(static_cast<int>(length));
    int capacity = head_->capacity;
    head_->text[0] = 0;
    LRESULT got = ::SendMessage(window, kGetText, static_cast<WPARAM>(capacity + 1),
                                reinterpret_cast<LPARAM>(head_->text));
    // Trust neither the answer nor the terminator.
    head_->text[capacity] = 0;
    std::size_t n = strnlen(head_->text, static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, capacity)));
    if (n == 0) {
        Release();
        return;
    }
    setLength(static_cast<int>(n));
}

void CStr::ClearPool()
{
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    for (auto& list : p.lists) {
        while (FreeBlock* b = list) {
            list = b->next;
            ::operator delete(b);
        }
    }
    p.freeBlocks = 0;
}

int CStr::FreeBlocks()
{
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.freeBlocks;
}
