#pragma once
// Fixed-size integer names the system's code and its file layouts are written against.
// LONG and DWORD are 32 bits as in the files, whatever the width of long on this platform.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using UINT = unsigned int;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
