#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// Runs scripts/setup.sh with apt-get and sudo replaced by stand-ins that only
// note their arguments in the returned text; exitCode gets the script's code.
QString RunSetupNotingAptCalls(int& exitCode)
{
    QTemporaryDir fakes;
    if (!fakes.isValid())
        return QStringLiteral("<no temporary folder>");
    const QString calls = fakes.filePath(QStringLiteral("calls"));
    for (const char* name : {"apt-get", "sudo"}) {
        QFile fake(fakes.filePath(QString::fromLatin1(name)));
        if (!fake.open(QIODevice::WriteOnly))
            return QStringLiteral("<no stand-in>");
        fake.write("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + QFile::encodeName(calls) + "\"\n");
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       fakes.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    QProcess script;
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("bash"), {QStringLiteral(QV_TEST_DATA_DIR "/../../scripts/setup.sh")});
    if (!script.waitForFinished(60000))
        return QStringLiteral("<setup did not finish>");
    exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    QFile noted(calls);
    return noted.open(QIODevice::ReadOnly) ? QString::fromUtf8(noted.readAll()) : QString();
}

} // namespace

// The tests run after the set-up installed everything, so every name of its
// list must now be reported installed and the set-up must do nothing. A
// virtual package name in the list never is, and made each run install again.
TEST(SetupScript, DoesNothingOnceEverythingIsInstalled)
{
    int exitCode = -1;
    const QString calls = RunSetupNotingAptCalls(exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(calls.isEmpty()) << "the set-up called: " << calls.toStdString();
}
