// The main of the render tests: as the shared test main, but with a GUI
// application object, which OpenGL needs. Without usable OpenGL the run
// stops at once with the program's "OpenGL unavailable" message and exit
// code (listing the tests still works).
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Renderer/OffscreenGLContext.h"
#include "support/TestEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
// The graphics driver keeps some allocations until the process ends. Its
// stacks are seen through only with the slow unwinder, so that those leaks
// can be told apart from ours by the driver's libraries on them.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libqxcb\n";
}
#endif

namespace {

bool IsListingTests(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir userFolders;
    if (!userFolders.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("cache"))));
    const bool listing = IsListingTests(argc, argv);
    // The X platform without a display would end the program inside Qt.
    if (!listing && qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb") &&
        qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "%s: no display\n", Quilvane::kOpenGLUnavailableMessage);
        return Quilvane::kOpenGLUnavailableExitCode;
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("QuilvanixTests"));
    QGuiApplication::setApplicationName(QStringLiteral("QuilvanixTests"));
    ::testing::InitGoogleTest(&argc, argv);
    if (!listing) {
        Quilvane::OffscreenGLContext probe;
        if (!probe.Create()) {
            std::fprintf(stderr, "%s: %s\n", Quilvane::kOpenGLUnavailableMessage, qPrintable(probe.GetError()));
            return Quilvane::kOpenGLUnavailableExitCode;
        }
    }
    QuilvanixTest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
