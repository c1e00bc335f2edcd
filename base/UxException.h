#pragma once
// Scope of the exception types of the library's calculator.

class UxException {
public:
    // Thrown by value when a value is taken from an empty stack.
    class EMPTY_LIST {};

    UxException& operator=(const UxException&) = default;
};
