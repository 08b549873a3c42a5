// The one main of every test executable: a Qt application object for the
// code that needs one, then GoogleTest. The user's data, settings and cache
// folders point into a temporary folder of this run, so tests never touch
// the real ones. The environment installed here turns programming-error
// assertions into test failures, answers message boxes, and resets the
// document singletons between tests.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    QTemporaryDir userFolders;
    if (!userFolders.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("cache"))));

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QuilvanixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("QuilvanixTests"));
    ::testing::InitGoogleTest(&argc, argv);
    QuilvanixTest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
