#pragma once
// The file version of our own programs and libraries. Keep it equal to the VERSION of the
// top-level CMake project (a test compares them).

namespace platform {

inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 7;
inline constexpr int kVersionThird = 6;
inline constexpr int kVersionFourth = 1;

} // namespace platform
