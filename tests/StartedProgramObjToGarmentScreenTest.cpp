// The started program's File > Import > OBJ to Garment: an OBJ file with its
// MTL library becomes one curved pattern of the file's triangles, cut from a
// fabric named after the material, and Undo takes it away again. With
// QV_SCREENSHOT_DIR=<folder> the window after the import goes there as
// "obj-garment.png". The OBJ import's garment type converts the file too.
#include <gtest/gtest.h>

#include <QFile>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"
#include "View2DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;
using QuilvanixTest::Settle;

namespace {

// A sleeve-like tube of four quads (eight triangles) in two groups, 200 mm
// across, in one material.
constexpr char kTubeObj[] = "mtllib tube.mtl\n"
                            "v -100 1000 -100\nv 100 1000 -100\nv 100 1000 100\nv -100 1000 100\n"
                            "v -100 1300 -100\nv 100 1300 -100\nv 100 1300 100\nv -100 1300 100\n"
                            "usemtl denim\n"
                            "g front\nf 1 2 6 5\nf 2 3 7 6\n"
                            "g back\nf 3 4 8 7\nf 4 1 5 8\n";
constexpr char kTubeMtl[] = "newmtl denim\nKd 0.1 0.2 0.6\n";
constexpr unsigned int kTubeTriangles = 8;

std::vector<CurvedPattern*> CurvedPatternsOf(PatternEditor& editor)
{
    std::vector<CurvedPattern*> curved;
    for (Shape2D* shape : editor.GetPatterns())
        if (auto* pattern = dynamic_cast<CurvedPattern*>(shape))
            curved.push_back(pattern);
    return curved;
}

using StartedProgramObjToGarment = QuilvanixTest::StartedMeshExportTest;

} // namespace

TEST_F(StartedProgramObjToGarment, TheImportMakesOneCurvedPatternThatUndoTakesAway)
{
    const QString path = folder.filePath(QStringLiteral("tube.obj"));
    for (const auto& [name, bytes] :
         {std::pair{QStringLiteral("tube.obj"), kTubeObj}, std::pair{QStringLiteral("tube.mtl"), kTubeMtl}}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int openAsked = 0;
    QuilvanixTest::AnswerOpenFileWith(*window, path, &openAsked);
    std::vector<int> modes;
    window->askImportOptions = [&](int mode, const QString&, bool add) {
        modes.push_back(mode);
        Quilvanix::ImportOptions options;
        options.add = add;
        return options;
    };
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const size_t messages = QuilvanixTest::Messages().Entries().size();

    ASSERT_NE(window->actionOBJ_to_Garment, nullptr);
    window->actionOBJ_to_Garment->trigger();
    Settle(30);

    EXPECT_EQ(openAsked, 1);
    // The dialog's OBJ-to-garment mode.
    EXPECT_EQ(modes, std::vector<int>{8});
    EXPECT_EQ(QuilvanixTest::Messages().Entries().size(), messages)
        << QuilvanixTest::Messages().Texts().join(" | ").toStdString();
    std::vector<CurvedPattern*> patterns = CurvedPatternsOf(*editor);
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0]->GetTriangleCount3D(), kTubeTriangles);
    ASSERT_TRUE(patterns[0]->GetFabric());
    EXPECT_EQ(patterns[0]->GetFabric()->GetFabricName(), QStringLiteral("denim"));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window, QStringLiteral("obj-garment.png")));

    window->action_EditUndo->trigger();
    Settle(20);
    EXPECT_TRUE(CurvedPatternsOf(*editor).empty());

    // The OBJ import's garment type reads the file the same way.
    window->askImportOptions = [&](int mode, const QString&, bool add) {
        modes.push_back(mode);
        Quilvanix::ImportOptions options;
        options.add = add;
        options.objectType = 2;
        return options;
    };
    window->action_ImportOBJ->trigger();
    Settle(30);
    patterns = CurvedPatternsOf(*editor);
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0]->GetTriangleCount3D(), kTubeTriangles);
    ASSERT_TRUE(patterns[0]->GetFabric());
    EXPECT_EQ(patterns[0]->GetFabric()->GetFabricName(), QStringLiteral("denim"));
}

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
