#pragma once
// The leak check of the test programs that load the graphics driver. The
// driver keeps some allocations until the process ends: they are suppressed
// by its library names, which they carry only while it is loaded, so the
// check runs before the application object goes (and not again at exit).
// Font configuration caches are let go only with the application object, so
// they are suppressed too. Include it in a test main only.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The runtime's __tls_get_addr interceptor takes a dynamic thread-local
// block that happens to start 16 bytes into a page for the header of glibc
// before 2.25 and reads the two words before it as the block's bounds; the
// leak checker's tracer then reads wild memory and dies with signal 11.
// The driver and the platform plugin, loaded at run time, keep their
// thread-local data in such blocks, so where the allocator put them decided
// whether a run failed. The driver's allocations are suppressed below, so
// the blocks' roots are not needed. The environment's options come after
// these and may set it again.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libfontconfig.so\n";
}
#endif

namespace QuilvanixTest {

inline void CheckLeaksWhileTheDriverIsLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

} // namespace QuilvanixTest
