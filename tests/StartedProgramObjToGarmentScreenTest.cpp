// The started program's File > Import > OBJ to Garment.
#include <gtest/gtest.h>

#include <QFile>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;
using QuilvanixTest::Settle;

namespace {

using StartedProgramObjToGarment = QuilvanixTest::StartedMeshExportTest;

} // namespace

// A file that does not read is reported with the reader's reason and adds
// nothing.
TEST_F(StartedProgramObjToGarment, AFileThatDoesNotReadAddsNothing)
{
    const QString path = folder.filePath(QStringLiteral("broken.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v 0 0 0\nv 1 0 0\n# no face\n");
    file.close();
    QuilvanixTest::AnswerImportWith(*window, path);
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const size_t patterns = editor->GetPatterns().size();
    const size_t undo = editor->GetUndoRecordCount();
    QuilvanixTest::Messages().Reset();

    window->actionOBJ_to_Garment->trigger();
    Settle(20);

    EXPECT_EQ(editor->GetPatterns().size(), patterns);
    EXPECT_EQ(editor->GetUndoRecordCount(), undo);
    // The reader's own reason, as a read of the same file gives it.
    const ObjLoader reference(path);
    ASSERT_FALSE(reference.GetError().isEmpty());
    EXPECT_TRUE(QuilvanixTest::Messages().Texts().contains(reference.GetError()))
        << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
}
