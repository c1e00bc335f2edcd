#include "platform/Exception.h"

const char* CException::what() const noexcept
{
    try {
        what_ = GetErrorMessage().str();
    } catch (...) {
        return "CException";
    }
    return what_.c_str();
}

CString CAbbruchException::GetErrorMessage() const { return CString(); }
