#pragma once
// The leak check of the test programs that load the graphics driver. The
// driver keeps some allocations until the process ends: they are suppressed
// by its library names, which they carry only while it is loaded, so the
// check runs before the application object goes (and not again at exit).
// Font configuration caches are let go only with the application object, so
// they are suppressed too. Include it in a test main only.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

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
