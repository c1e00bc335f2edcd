#pragma once
// A calculator for texts in reverse Polish notation ("3 4 +" leaves 7 on the stack). The
// text is translated into commands, which are then executed on a value stack that, with
// four registers and the registered variables, lives as long as the calculator.
#include "base/UxException.h"

#include <deque>
#include <list>
#include <vector>

struct UxHpVariable {
    const char* name = nullptr; // not owned
    double* value = nullptr;    // not owned
};

class UxHpBefehl {
public:
    enum { Number = 0, Variable = 1, Empty = 2 }; // 3 and up: the keywords

    UxHpBefehl() = default;
    explicit UxHpBefehl(int kind) : kind_(kind) {}
    UxHpBefehl(int kind, double value) : kind_(kind), value_(value) {}
    UxHpBefehl(int kind, UxHpVariable* variable) : kind_(kind), variable_(variable) {}
    UxHpBefehl(const UxHpBefehl&) = default;
    UxHpBefehl& operator=(const UxHpBefehl&) = default;

    operator double() const;
    int how() const { return kind_; }

private:
    friend class UxHpCalculator;
    int kind_ = Empty;
    double value_ = 0.0;
    UxHpVariable* variable_ = nullptr;
};

class UxHpCalculator {
public:
    UxHpCalculator();
    UxHpCalculator(const UxHpCalculator&) = delete;
    UxHpCalculator& operator=(const UxHpCalculator&) = delete;

    // Translates and executes the text; throws UxException::EMPTY_LIST when a value is
    // taken from an empty stack.
    double calculate(const char* text);
    // Appends the commands of the text; returns 0.
    int syntaxCheck(const char* text);
    // Executes the pending commands; the result is the top of the stack.
    double reCalculate();
    void clear();

    int stackSize() const { return static_cast<int>(stack_.size()); }
    // The value at a position counted from the top (0); 0 outside the stack.
    double stackValue(unsigned position) const;
    int error() const { return error_; }

    // A registered name in the text (letter case ignored) stands for the variable's
    // current value.
    void addVariable(char* name, double* value);
    void deleteVariable(char* name);
    void deleteVariable(double*) {}

private:
    double take();
    void push(double v) { stack_.push_back(v); }
    void execute(const UxHpBefehl& command);

    std::vector<double> stack_; // top at the back
    std::list<UxHpVariable> variables_;
    std::deque<UxHpBefehl> commands_;
    double register_[4] = {0, 0, 0, 0};
    int error_ = 0;
};
