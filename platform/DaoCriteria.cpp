#include "platform/DaoCriteria.h"

#include <cctype>
#include <charconv>

namespace platform::dao {

int CompareValues(const COleVariant& a, const COleVariant& b)
{
    bool an = a.IsNull(), bn = b.IsNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (a.vt == VT_BSTR || b.vt == VT_BSTR)
        return CompareNoCase1252(a.ToString(), b.ToString());
    COleVariant x = a, y = b;
    x.ChangeType(VT_R8);
    y.ChangeType(VT_R8);
    return x.dblVal < y.dblVal ? -1 : (x.dblVal > y.dblVal ? 1 : 0);
}

struct Criteria::Node {
    enum Kind { kAnd, kOr, kNot, kCompare, kIsNull } kind = kCompare;
    std::unique_ptr<Node> left, right;
    int field = -1;
    enum Op { eq, ne, lt, le, gt, ge } op = eq;
    COleVariant value;

    bool Eval(const Row& row) const
    {
        switch (kind) {
        case kAnd: return left->Eval(row) && right->Eval(row);
        case kOr: return left->Eval(row) || right->Eval(row);
        case kNot: return !left->Eval(row);
        case kIsNull: return row.values[static_cast<size_t>(field)].IsNull();
        case kCompare: break;
        }
        const COleVariant& v = row.values[static_cast<size_t>(field)];
        if (v.IsNull())
            return false; // NULL compares to nothing
        int c = CompareValues(v, value);
        switch (op) {
        case eq: return c == 0;
        case ne: return c != 0;
        case lt: return c < 0;
        case le: return c <= 0;
        case gt: return c > 0;
        case ge: return c >= 0;
        }
        return false;
    }
};

namespace {

class Parser {
public:
    Parser(const CString& text, const TableDef& table) : s_(text.str()), table_(table), text_(text) {}

    std::unique_ptr<Criteria::Node> Parse()
    {
        auto n = Or();
        Blanks();
        if (i_ != s_.size())
            Syntax();
        return n;
    }

private:
    using NodeP = std::unique_ptr<Criteria::Node>;

    [[noreturn]] void Syntax()
    {
        Fail(3077, "Syntax error in the criteria \"" + text_ + "\".");
    }

    void Blanks()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
            ++i_;
    }

    static bool WordChar(char c)
    {
        unsigned char u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || u >= 0x80;
    }

    // The next word if it is the keyword, consumed.
    bool Keyword(const char* word)
    {
        Blanks();
        size_t n = std::char_traits<char>::length(word);
        if (s_.size() - i_ < n)
            return false;
        for (size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(s_[i_ + k])) != word[k])
                return false;
        if (i_ + n < s_.size() && WordChar(s_[i_ + n]))
            return false;
        i_ += n;
        return true;
    }

    NodeP Join(Criteria::Node::Kind kind, NodeP a, NodeP b)
    {
        auto n = std::make_unique<Criteria::Node>();
        n->kind = kind;
        n->left = std::move(a);
        n->right = std::move(b);
        return n;
    }

    NodeP Or()
    {
        NodeP n = And();
        while (Keyword("OR"))
            n = Join(Criteria::Node::kOr, std::move(n), And());
        return n;
    }

    NodeP And()
    {
        NodeP n = Not();
        while (Keyword("AND"))
            n = Join(Criteria::Node::kAnd, std::move(n), Not());
        return n;
    }

    NodeP Not()
    {
        if (Keyword("NOT")) {
            if (++depth_ > 100)
                Syntax();
            NodeP n = Join(Criteria::Node::kNot, Not(), nullptr);
            --depth_;
            return n;
        }
        return Primary();
    }

    NodeP Primary()
    {
        Blanks();
        if (i_ < s_.size() && s_[i_] == '(') {
            ++i_;
            if (++depth_ > 100)
                Syntax();
            NodeP n = Or();
            --depth_;
            Blanks();
            if (i_ >= s_.size() || s_[i_] != ')')
                Syntax();
            ++i_;
            return n;
        }
        auto n = std::make_unique<Criteria::Node>();
        n->field = Field();
        if (Keyword("IS")) {
            bool negate = Keyword("NOT");
            if (!Keyword("NULL"))
                Syntax();
            n->kind = Criteria::Node::kIsNull;
            return negate ? Join(Criteria::Node::kNot, std::move(n), nullptr) : std::move(n);
        }
        n->op = Operator();
        n->value = Constant(table_.fields[static_cast<size_t>(n->field)]);
        return n;
    }

    int Field()
    {
        Blanks();
        CString name;
        if (i_ < s_.size() && s_[i_] == '[') {
            size_t end = s_.find(']', i_ + 1);
            if (end == std::string::npos)
                Syntax();
            name = CString(s_.substr(i_ + 1, end - i_ - 1));
            i_ = end + 1;
        } else {
            size_t start = i_;
            while (i_ < s_.size() && WordChar(s_[i_]))
                ++i_;
            if (i_ == start)
                Syntax();
            name = CString(s_.substr(start, i_ - start));
        }
        int f = table_.Find(name);
        if (f < 0)
            Fail(3265, "Item '" + name + "' not found in this collection.");
        return f;
    }

    Criteria::Node::Op Operator()
    {
        Blanks();
        auto take = [&](const char* op) {
            size_t n = std::char_traits<char>::length(op);
            if (s_.compare(i_, n, op) != 0)
                return false;
            i_ += n;
            return true;
        };
        if (take("<>")) return Criteria::Node::ne;
        if (take("<=")) return Criteria::Node::le;
        if (take(">=")) return Criteria::Node::ge;
        if (take("=")) return Criteria::Node::eq;
        if (take("<")) return Criteria::Node::lt;
        if (take(">")) return Criteria::Node::gt;
        Syntax();
    }

    COleVariant Constant(const FieldDef& field)
    {
        Blanks();
        if (i_ >= s_.size())
            Syntax();
        COleVariant v;
        char c = s_[i_];
        if (c == '\'' || c == '"') {
            std::string text;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    Syntax();
                if (s_[i_] == c) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
                        text += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            v = COleVariant(CString(text));
        } else if (c == '#') {
            size_t end = s_.find('#', i_ + 1);
            if (end == std::string::npos)
                Syntax();
            DATE d = 0;
            if (!DaoParseDate(CString(s_.substr(i_ + 1, end - i_ - 1)), d))
                Syntax();
            v = COleVariant(COleDateTime(d));
            i_ = end + 1;
        } else if (Keyword("TRUE")) {
            v = COleVariant(1, VT_BOOL);
        } else if (Keyword("FALSE")) {
            v = COleVariant(0, VT_BOOL);
        } else {
            size_t start = i_;
            if (s_[i_] == '-' || s_[i_] == '+')
                ++i_;
            while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == 'e'
                                      || s_[i_] == 'E'
                                      || ((s_[i_] == '-' || s_[i_] == '+') && (s_[i_ - 1] == 'e' || s_[i_ - 1] == 'E'))))
                ++i_;
            double d = 0;
            auto r = std::from_chars(s_.data() + start + (s_[start] == '+' ? 1 : 0), s_.data() + i_, d);
            if (i_ == start || r.ec != std::errc() || r.ptr != s_.data() + i_)
                Syntax();
            v = COleVariant(d);
        }
        if (field.type == 10 || field.type == 12)
            return COleVariant(v.vt == VT_BSTR ? v.strVal : v.ToString());
        try {
            return Coerce(v, field);
        } catch (const CDaoException&) {
            Fail(3464, "Data type mismatch in criteria expression \"" + text_ + "\".");
        }
    }

    std::string s_;
    size_t i_ = 0;
    int depth_ = 0;
    const TableDef& table_;
    CString text_;
};

} // namespace

Criteria::Criteria(const CString& text, const TableDef& table) : root_(Parser(text, table).Parse()) {}
Criteria::~Criteria() = default;

bool Criteria::Matches(const Row& row) const { return root_->Eval(row); }

} // namespace platform::dao
