#pragma once
// Under the leak checker, a program checks for leaks at the end of main rather than at exit: the GL
// driver's exit handlers join its worker threads just before the checker's own would run, and a thread
// caught half-gone while the checker stops the world crashes the checker.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define GF_HAS_LEAK_CHECKER 1
#endif
#endif

#ifdef GF_HAS_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace gf {

/// Checks now, with every object main made already gone; the check at exit is then skipped.
inline void CheckLeaksNow() {
#ifdef GF_HAS_LEAK_CHECKER
    __lsan_do_leak_check();
#endif
}

} // namespace gf
