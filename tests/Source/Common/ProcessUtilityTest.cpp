/*
 * Checks the search for other running processes against the real process table: first that the
 * test program leaves itself out, then that a started copy of the sleep program is found by its
 * full name and by nothing shorter.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "Source/Common/ProcessUtility.h"

using namespace Quilvane;

TEST(ProcessUtilityTest, OwnProcessIsNeverListed)
{
    const QString ownId = QString::number(QCoreApplication::applicationPid());
    EXPECT_FALSE(FindOtherProcessIds().contains(ownId));
    // Searching by its own file name is the case where the program would match itself.
    EXPECT_FALSE(FindOtherProcessIds(QFileInfo(QCoreApplication::applicationFilePath()).fileName()).contains(ownId));
    EXPECT_TRUE(FindOtherProcessIds("no-such-program-on-this-machine").isEmpty());
}

TEST(ProcessUtilityTest, RunningCopiesAreFoundByTheirExactExecutableName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A name longer than the kernel's command names, so only the executable
    // link can match it exactly.
    const QString name = QStringLiteral("qv_copy_of_sleep_%1").arg(QCoreApplication::applicationPid());
    const QString program = folder.path() + "/" + name;
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

    QProcess copy;
    copy.start(program, {"30"});
    ASSERT_TRUE(copy.waitForStarted());
    const QString copyId = QString::number(copy.processId());
    const QStringList found = FindOtherProcessIds(name);
    // One character short, so a search by prefix or by part of the name would find the copy and
    // fail.
    const QStringList foundByPrefix = FindOtherProcessIds(name.left(name.size() - 1));
    // Stopped before the checks, so a failed one doesn't leave the copy running.
    copy.kill();
    copy.waitForFinished();

    EXPECT_EQ(found, QStringList{copyId});
    EXPECT_TRUE(foundByPrefix.isEmpty());
}
