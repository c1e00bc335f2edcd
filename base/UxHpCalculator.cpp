#include "base/UxHpCalculator.h"

#include "platform/Number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

namespace {

enum Keyword {
    Plus = 3, Minus, Times, Divide, Pow, Mod, Exp, Ln, Log10, Sin, Cos, Tan, ArcTan, ArcCos, ArcSin,
    Abs, Floor, Ceil, Sqrt, Sqr, Clx, Clear, Swap, Pi, E, Sto0, Sto1, Sto2, Sto3, Rcl0, Rcl1, Rcl2, Rcl3,
};

const char* const kKeywords[] = {"+", "-", "*", "/", "POW", "MOD", "EXP", "LN", "LOG10", "SIN", "COS", "TAN",
                                 "ARCTAN", "ARCCOS", "ARCSIN", "ABS", "FLOOR", "CEIL", "SQRT", "SQR", "CLX",
                                 "CLEAR", "SWAP", "PI", "E", "STO_0", "STO_1", "STO_2", "STO_3", "RCL_0",
                                 "RCL_1", "RCL_2", "RCL_3"};

int KeywordKind(const std::string& token)
{
    for (size_t i = 0; i < std::size(kKeywords); ++i)
        if (token == kKeywords[i])
            return Plus + static_cast<int>(i);
    return -1;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The leading number of a token, written with the program's decimal character; 0 when
// the token does not start with one.
double TokenValue(std::string token)
{
    char decimal = platform::DecimalChar();
    if (decimal != '.') {
        for (char& c : token) {
            if (c == '.')
                c = decimal == ',' ? ';' : c; // a point is no decimal character then
            else if (c == decimal)
                c = '.';
        }
    }
    return std::strtod(token.c_str(), nullptr);
}

} // namespace

UxHpBefehl::operator double() const
{
    if (kind_ == Number)
        return value_;
    if (kind_ == Variable && variable_ && variable_->value)
        return *variable_->value;
    return 0.0;
}

UxHpCalculator::UxHpCalculator()
{
    push(0.0);
}

double UxHpCalculator::calculate(const char* text)
{
    if (syntaxCheck(text) != 0)
        return 0.0;
    return reCalculate();
}

int UxHpCalculator::syntaxCheck(const char* text)
{
    std::string upper = Upper(text ? text : "");
    size_t pos = 0;
    while (pos < upper.size()) {
        if (upper[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end = upper.find(' ', pos);
        if (end == std::string::npos)
            end = upper.size();
        std::string token = upper.substr(pos, end - pos);
        pos = end;
        int kind = KeywordKind(token);
        if (kind >= 0) {
            commands_.emplace_back(kind);
            continue;
        }
        UxHpVariable* variable = nullptr;
        for (UxHpVariable& v : variables_)
            if (v.name && Upper(v.name) == token)
                variable = &v;
        if (variable)
            commands_.emplace_back(UxHpBefehl::Variable, variable);
        else
            commands_.emplace_back(UxHpBefehl::Number, TokenValue(token));
    }
    return 0;
}

double UxHpCalculator::take()
{
    if (stack_.empty())
        throw UxException::EMPTY_LIST();
    double v = stack_.back();
    stack_.pop_back();
    return v;
}

void UxHpCalculator::execute(const UxHpBefehl& command)
{
    switch (command.how()) {
    case UxHpBefehl::Number:
    case UxHpBefehl::Variable:
        push(command);
        return;
    case UxHpBefehl::Empty:
        return;
    case Plus: { double x = take(), y = take(); push(y + x); return; }
    case Minus: { double x = take(), y = take(); push(y - x); return; }
    case Times: { double x = take(), y = take(); push(y * x); return; }
    case Divide: { double x = take(), y = take(); push(y / x); return; }
    case Pow: {
        double x = take(), y = take();
        push(std::pow(y, y < 0 ? std::floor(x) : x));
        return;
    }
    // The order of the operands is that of stored expressions: x modulo y.
    case Mod: { double x = take(), y = take(); push(std::fmod(x, y)); return; }
    case Exp: push(std::exp(take())); return;
    case Ln: push(std::log(take())); return;
    case Log10: push(std::log10(take())); return;
    case Sin: push(std::sin(take())); return;
    case Cos: push(std::cos(take())); return;
    case Tan: push(std::tan(take())); return;
    case ArcTan: push(std::atan(take())); return;
    case ArcCos: push(std::acos(take())); return;
    case ArcSin: push(std::asin(take())); return;
    case Abs: push(std::fabs(take())); return;
    case Floor: push(std::floor(take())); return;
    case Ceil: push(std::ceil(take())); return;
    case Sqrt: push(std::sqrt(take())); return;
    case Sqr: { double x = take(); push(x * x); return; }
    case Clx:
        take();
        if (stack_.empty())
            push(0.0);
        return;
    case Clear:
        stack_.clear();
        push(0.0);
        return;
    case Swap: {
        if (stack_.size() < 2)
            throw UxException::EMPTY_LIST();
        std::swap(stack_[stack_.size() - 1], stack_[stack_.size() - 2]);
        return;
    }
    case Pi: push(std::numbers::pi); return;
    case E: push(2.71); return; // stored expressions rely on this value
    case Sto0: case Sto1: case Sto2: case Sto3:
        if (stack_.empty())
            throw UxException::EMPTY_LIST();
        register_[command.how() - Sto0] = stack_.back();
        return;
    case Rcl0: case Rcl1: case Rcl2: case Rcl3:
        push(register_[command.how() - Rcl0]);
        return;
    default:
        return;
    }
}

double UxHpCalculator::reCalculate()
{
    while (!commands_.empty()) {
        UxHpBefehl command = commands_.front();
        commands_.pop_front();
        execute(command);
    }
    if (stack_.empty())
        throw UxException::EMPTY_LIST();
    return stack_.back();
}

void UxHpCalculator::clear()
{
    commands_.clear();
}

double UxHpCalculator::stackValue(unsigned position) const
{
    if (position >= stack_.size())
        return 0.0;
    return stack_[stack_.size() - 1 - position];
}

void UxHpCalculator::addVariable(char* name, double* value)
{
    variables_.push_back(UxHpVariable{name, value});
}

void UxHpCalculator::deleteVariable(char* name)
{
    for (auto it = variables_.begin(); it != variables_.end(); ++it) {
        if (it->name == name) {
            // Pending commands may still point to it: they read it as 0 from now on.
            for (UxHpBefehl& c : commands_)
                if (c.variable_ == &*it)
                    c = UxHpBefehl(UxHpBefehl::Number, 0.0);
            variables_.erase(it);
            return;
        }
    }
}
