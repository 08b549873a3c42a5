// The one main of every test executable: a Qt application object for the
// code that needs one, then GoogleTest. The user's data, settings and cache
// folders point into a temporary folder of this run, so tests never touch
// the real ones. The environment installed here turns programming-error
// assertions into test failures, answers message boxes, and resets the
// document singletons between tests.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/ThreadWaiting.h"
#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    // First, as the program does: it may start the tests again.
    Quilvane::ChooseThreadWaiting(argv);
    QTemporaryDir userFolders;
    if (!QuilvanixTest::UseTemporaryUserFolders(userFolders))
        return 1;

    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Quilvane::RegisterDocumentElementKinds();
    QuilvanixTest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
