#pragma once
// VISTREL_ASAN is defined in a build with the address sanitizer (gcc and
// clang), whose allocator and speed differ from the plain build's.
#if defined(__SANITIZE_ADDRESS__)
#define VISTREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VISTREL_ASAN 1
#endif
#endif
