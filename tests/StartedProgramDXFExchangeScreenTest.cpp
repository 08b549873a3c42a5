// The started program's pattern drawing exchange: the File menu's DXF export
// and import, the merge of a drawing written by an outside writer and the
// refresh of the garment from its changed drawing, each as one undo step.
// The drawing commands' switches are off in the shipped start-up, so each
// test turns them on; where the start-up took a command's action away the
// test runs its slot, as the action would.
// With QV_SCREENSHOT_DIR=<folder> the window's pictures go there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "View2DWidget.h"
#include "support/IndependentReaders.h"
#include "support/OutsideDrawing.h"
#include "support/PatternOutline.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DrawingCommands.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::EditorOf;
using QuilvanixTest::kDoNotSave;
using QuilvanixTest::NotchCount;
using QuilvanixTest::OutlineCorners;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

bool HasCorner(const Pattern& pattern, const vec2& corner, float within)
{
    for (const vec2& p : OutlineCorners(pattern)) {
        if (Vec2Distance(p, corner) < within)
            return true;
    }
    return false;
}

Pattern* PatternNamed(PatternEditor& editor, const QString& name)
{
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && pattern->GetName() == name)
            return pattern;
    }
    return nullptr;
}

QAction* FileMenuAction(Quilvanix& window, QAction* action)
{
    if (window.menu_File == nullptr || action == nullptr)
        return nullptr;
    for (QMenu* menu : window.menu_File->findChildren<QMenu*>()) {
        if (menu->actions().contains(action))
            return action;
    }
    return window.menu_File->actions().contains(action) ? action : nullptr;
}

class StartedProgramDXFExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
        QuilvanixTest::SwitchOnDrawingCommands(*window, &optionsAsked);
        window->askOpenFileName = [this](const QString&, const QString&, QString*) {
            ++openAsked;
            return openPath;
        };
        ASSERT_TRUE(folder.isValid());
    }

    // The command through its action, or through its slot where the
    // start-up left the action unconnected.
    void Run(QAction* action, void (Quilvanix::*slot)(), int& asked)
    {
        const int before = asked;
        if (action != nullptr)
            action->trigger();
        Settle(10);
        if (asked == before)
            (window->*slot)();
        Settle(10);
    }

    bool WriteDrawing(const QString& path, float width)
    {
        const QuilvanixTest::ProcessOutput written = QuilvanixTest::WriteOutsideDrawing(path, width);
        EXPECT_TRUE(written.finished) << qPrintable(written.err);
        return written.finished;
    }

    StartedWindow program;
    Quilvanix* window = nullptr;
    QTemporaryDir folder;
    QString openPath;
    int openAsked = 0;
    int optionsAsked = 0;
};

// The File menu's export writes the garment's pattern, and its import
// ("Open") brings the same outline and notch back as one "Import DXF" step.
TEST_F(StartedProgramDXFExchange, ExportDXFThroughTheFileMenuReadsBack)
{
    PatternEditor* editor = EditorOf(*window);
    ASSERT_NE(editor, nullptr);
    const std::vector<vec2> positions = {{-200, 0}, {200, 0}, {200, 400}, {100, 440}, {-100, 440}, {-200, 400}};
    auto* made = new Pattern(positions, std::vector<int>{0, 0, 0, 2, 2, 0});
    made->SetName(QStringLiteral("BACK"));
    PatternList added(false);
    added.push_back(made);
    editor->AddPatterns(added, false, nullptr);
    made->GetLineList()[0]->AddNotch(0.5f, NotchInfo{});
    Settle(10);
    const std::vector<vec2> original = OutlineCorners(*made);
    ASSERT_EQ(original.size(), 4u);

    const QString path = folder.filePath(QStringLiteral("out.dxf"));
    int saveAsked = 0;
    window->GetSaveDispatcher()->askSaveFileName = [&](const QString&, const QString&, QString*) {
        ++saveAsked;
        return path;
    };
    if (window->action_ExportDXF != nullptr)
        EXPECT_NE(FileMenuAction(*window, window->action_ExportDXF), nullptr);
    Run(window->action_ExportDXF, &Quilvanix::OnExportDxf, saveAsked);
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the export wrote no file";

    openPath = path;
    QuilvanixTest::Messages().QueueAnswer(kDoNotSave);
    if (window->action_ImportDXF != nullptr)
        EXPECT_NE(FileMenuAction(*window, window->action_ImportDXF), nullptr);
    Run(window->action_ImportDXF, &Quilvanix::OnImportDXF, openAsked);
    editor = EditorOf(*window);
    EXPECT_EQ(optionsAsked, 1);
    ASSERT_EQ(editor->GetPatterns().size(), 1u);
    auto* read = dynamic_cast<Pattern*>(editor->GetPatterns()[0]);
    ASSERT_NE(read, nullptr);
    for (const vec2& corner : original)
        EXPECT_TRUE(HasCorner(*read, corner, 0.01f)) << corner.x << ", " << corner.y;
    EXPECT_EQ(NotchCount(*read), 1u);
    ASSERT_FALSE(editor->GetUndoStack().empty());
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Import DXF"));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("DXFExportReadBack.png")));
}

// A drawing written by an outside writer merges beside the garment: its
// piece with the outline, the curve points and the notch, as one step that
// Undo takes back.
TEST_F(StartedProgramDXFExchange, ImportDXFBuildsThePatternsOfTheFile)
{
    if (!QuilvanixTest::PythonHasModule(QStringLiteral("ezdxf")))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;
    openPath = folder.filePath(QStringLiteral("ezdxf.dxf"));
    ASSERT_TRUE(WriteDrawing(openPath, 400.0f));
    PatternEditor* editor = EditorOf(*window);
    const size_t before = editor->GetPatterns().size();
    const int64_t steps = editor->GetUndoRecordCount();

    Run(window->action_MergeDXF, &Quilvanix::OnMergeDXF, openAsked);
    // One command run: the action reaches the import once.
    EXPECT_EQ(openAsked, 1);
    Pattern* back = PatternNamed(*editor, QStringLiteral("BACK"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(editor->GetPatterns().size(), before + 1);
    for (const vec2& corner : {vec2(0, 0), vec2(400, 0), vec2(400, 400), vec2(0, 400)})
        EXPECT_TRUE(HasCorner(*back, corner, 0.01f)) << corner.x << ", " << corner.y;
    std::vector<vec2> points;
    std::vector<int> kinds;
    back->GetOutlinePolyline(points, kinds);
    for (const vec2& curvePoint : {vec2(300, 430), vec2(100, 430)}) {
        bool near = false;
        for (const vec2& p : points)
            near = near || Vec2Distance(p, curvePoint) < 0.1f;
        EXPECT_TRUE(near) << curvePoint.x << ", " << curvePoint.y;
    }
    EXPECT_EQ(NotchCount(*back), 1u);
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Import DXF"));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("DXFImportOutside.png")));

    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_EQ(editor->GetPatterns().size(), before);
}

// The refresh from the changed drawing moves the pattern's corner, makes no
// new pattern and records one step.
TEST_F(StartedProgramDXFExchange, RefreshFromTheChangedDXFMovesThePattern)
{
    if (!QuilvanixTest::PythonHasModule(QStringLiteral("ezdxf")))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;
    openPath = folder.filePath(QStringLiteral("refreshed.dxf"));
    ASSERT_TRUE(WriteDrawing(openPath, 400.0f));
    QuilvanixTest::Messages().QueueAnswer(kDoNotSave);
    Run(window->action_ImportDXF, &Quilvanix::OnImportDXF, openAsked);
    PatternEditor* editor = EditorOf(*window);
    ASSERT_EQ(editor->GetPatterns().size(), 1u);
    const int64_t steps = editor->GetUndoRecordCount();

    ASSERT_TRUE(WriteDrawing(openPath, 450.0f));
    window->OnRefreshFile();
    Settle(10);
    ASSERT_EQ(editor->GetPatterns().size(), 1u);
    auto* back = dynamic_cast<Pattern*>(editor->GetPatterns()[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(HasCorner(*back, vec2(450, 0), 0.01f));
    EXPECT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("DXFRefresh.png")));
}

} // namespace
