// The started program's log: the real start-up writes it into the user's
// state folder, where a message of the running program lands too.
#include <gtest/gtest.h>

#include <QFile>

#include "GuiLog.h"
#include "Source/Common/LogFile.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedWindow.h"

using QuilvanixTest::StartedWindow;

TEST(StartedProgramLog, TheStartUpLogsIntoTheStateFolderOfTheUser)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    const QString path = program.home.filePath("xdg_state_home/quilvanix/quilvanix.log");
    EXPECT_EQ(Quilvane::GetProgramLogPath(), path);

    qCWarning(Quilvane::lcGui) << "The 3D view lost its context";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.contains(" info quilvanix.gui: Quilvanix ")) << log.constData();
    EXPECT_TRUE(log.contains(" warning quilvanix.gui: The 3D view lost its context")) << log.constData();
}
