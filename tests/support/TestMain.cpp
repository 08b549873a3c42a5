// The one main of every test executable: a Qt application object for the
// code that needs one, then GoogleTest. The global environment installed
// here turns programming-error assertions into test failures and resets the
// document singletons between tests.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QuilvanixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("QuilvanixTests"));
    ::testing::InitGoogleTest(&argc, argv);
    QuilvanixTest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
