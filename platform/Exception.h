#pragma once
// Base of the platform's exceptions. They are thrown by value and caught by reference;
// what() gives the message to show (code page 1252).
#include <exception>
#include <string>

#include "platform/CString.h"

class CException : public std::exception {
public:
    const char* what() const noexcept override;
    virtual CString GetErrorMessage() const = 0;

private:
    mutable std::string what_;
};

// A step the user stopped where stopping leaves everything as it was: nothing to report.
class CAbbruchException : public CException {
public:
    CString GetErrorMessage() const override;
};
