// The main of the widget tests: as the shared test main, but with a widget
// application object. They run on the offscreen platform.
#include <QApplication>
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QuilvanixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("QuilvanixTests"));
    ::testing::InitGoogleTest(&argc, argv);
    QuilvanixTest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
