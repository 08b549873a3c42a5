// The main of the widget tests: as the shared test main, but with a widget
// application object. They run on the offscreen platform.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/ThreadWaiting.h"
#include "support/DriverLeakCheck.h"
#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    // First, as the program does: it may start the tests again.
    Quilvane::ChooseThreadWaiting(argv);
    QTemporaryDir userFolders;
    if (!QuilvanixTest::UseTemporaryUserFolders(userFolders))
        return 1;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // As the program does: the windows' OpenGL views share their objects.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Quilvane::RegisterDocumentElementKinds();
    QuilvanixTest::InstallTestEnvironment();
    const int result = RUN_ALL_TESTS();
    // The shared context loads the driver, also on the offscreen platform.
    QuilvanixTest::CheckLeaksWhileTheDriverIsLoaded();
    return result;
}
