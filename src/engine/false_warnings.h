#pragma once

// GCC 12 at -O3 takes some inlined string copies (a literal put before or
// into a std::string) for overlapping copies of an impossible size, a known
// false -Wrestrict warning. The lines where it arises go between these two.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define ORB_FALSE_RESTRICT_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define ORB_FALSE_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define ORB_FALSE_RESTRICT_BEGIN
#define ORB_FALSE_RESTRICT_END
#endif
