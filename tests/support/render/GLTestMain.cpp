// The main of the render tests: as the shared test main, but with a GUI
// application object, which OpenGL needs. Without usable OpenGL the run
// stops at once with the program's "OpenGL unavailable" message and exit
// code (listing the tests still works).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/ThreadWaiting.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "support/DriverLeakCheck.h"
#include "support/TestEnvironment.h"

namespace {

bool IsListingTests(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

// Prints the refusal and ends the run at once with its exit code (no leak
// check at exit: a half-made platform is not the tests' business).
[[noreturn]] void ExitWithoutOpenGL(const QString& reason)
{
    std::fprintf(stderr, "%s: %s\n", Quilvane::kOpenGLUnavailableMessage, qPrintable(reason));
    std::fflush(nullptr);
    std::_Exit(Quilvane::kOpenGLUnavailableExitCode);
}

} // namespace

int main(int argc, char** argv)
{
    // First, as the program does: it may start the tests again.
    Quilvane::ChooseThreadWaiting(argv);
    QTemporaryDir userFolders;
    if (!QuilvanixTest::UseTemporaryUserFolders(userFolders))
        return 1;
    const bool listing = IsListingTests(argc, argv);
    // The X platform without a display would end the program inside Qt.
    if (!listing && qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb") &&
        qEnvironmentVariableIsEmpty("DISPLAY")) {
        ExitWithoutOpenGL(QStringLiteral("no display"));
    }

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!listing) {
        Quilvane::OffscreenGLContext probe;
        if (!probe.Create())
            ExitWithoutOpenGL(probe.GetError());
    }
    Quilvane::RegisterDocumentElementKinds();
    QuilvanixTest::InstallTestEnvironment();
    // As the program does at start-up: the document asks the render layer
    // whether a context is current.
    Quilvane::Library::SetGLContextQuery(Quilvane::IsGLContextCurrent);
    const int result = RUN_ALL_TESTS();
    QuilvanixTest::CheckLeaksWhileTheDriverIsLoaded();
    return result;
}
