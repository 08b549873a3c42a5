// The started program's COLLADA reads write the reader's diagnostic lines
// into the document's log category, and so into the program's log file: the
// faults as warnings, the progress steps as debug entries, at most a bounded
// number of lines per read.
#include <string>

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "Quilvanix.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/MeshExchange/ColladaLog.h"
#include "support/ColladaQuadText.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedMeshExchange.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// More refused elements than a read may log.
constexpr size_t kRefusedElements = kMaxColladaLogLinesPerRead + 50;

// A quad under a node that instances a library node instancing itself, and
// a node with more unsupported elements than a read logs.
std::string FaultyDocument()
{
    std::string lookats;
    for (size_t i = 0; i < kRefusedElements; ++i)
        lookats += "<lookat>0 0 1 0 0 0 0 1 0</lookat>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">"
           "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>" +
           QuilvanixTest::ColladaQuadGeometries() +
           "<library_nodes><node id=\"lib\" name=\"lib\"><instance_node url=\"#lib\"/></node></library_nodes>"
           "<library_visual_scenes><visual_scene id=\"s\">"
           "<node id=\"top\" name=\"top\"><instance_node url=\"#lib\"/><instance_geometry url=\"#g\"/></node>"
           "<node id=\"fussy\" name=\"fussy\">" +
           lookats +
           "</node></visual_scene></library_visual_scenes>"
           "<scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>";
}

QByteArray ReadLog()
{
    QFile file(GetProgramLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(StartedProgramColladaLog, AReadLogsItsFaultsAsWarningsAndItsStepsAsDebugEntriesUpToTheCap)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    Quilvanix* window = program.window;
    const QString path = program.home.filePath(QStringLiteral("faulty.dae"));
    const std::string text = FaultyDocument();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text.data(), qint64(text.size())), qint64(text.size()));
    file.close();
    QuilvanixTest::AnswerImportWith(*window, path);
    QAction* load = QuilvanixTest::FindAction(*window, "action_LoadAvatar");
    ASSERT_NE(load, nullptr);

    const QByteArray cycle = " warning quilvanix.model: COLLADA: Skipped node instance cycle at (lib)";
    const QByteArray refused = " warning quilvanix.model: COLLADA: Unsupported element type: lookat in COLLADA scene!";
    const QByteArray leftOut = " warning quilvanix.model: COLLADA: further lines of this read are left out";
    ASSERT_EQ(ReadLog().count(cycle), 0);

    load->trigger();
    Settle(20);
    const QByteArray first = ReadLog();
    EXPECT_TRUE(first.contains(" debug quilvanix.model: COLLADA: Start Collada File (")) << first.constData();
    EXPECT_GE(first.count(cycle), 1) << first.constData();
    // The refused elements fill the read's lines; one entry says so.
    EXPECT_GE(first.count(refused), 1);
    EXPECT_LT(first.count(refused), qsizetype(kRefusedElements));
    EXPECT_EQ(first.count(leftOut), 1);
    EXPECT_EQ(first.count(" quilvanix.model: COLLADA: "), qsizetype(kMaxColladaLogLinesPerRead) + 1);

    // The next read starts its count anew.
    load->trigger();
    Settle(20);
    const QByteArray second = ReadLog();
    EXPECT_EQ(second.count(cycle), 2 * first.count(cycle));
    EXPECT_EQ(second.count(leftOut), 2);
}
