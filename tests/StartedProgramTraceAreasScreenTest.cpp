// The started program's Trace as Internal Lines/Shapes, reached through the
// main window's own action: a line across a square closes two areas, each
// traced as an internal shape in one step that undo takes back. With
// QV_SCREENSHOT_DIR=<folder> the traced window's picture goes there.
#include <gtest/gtest.h>

#include <QAction>

#include "Quilvanix.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramTraceAreas, ALineAcrossASquareTracesBothHalvesUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    QuilvanixTest::AddInternalLine(*pattern, vec2(-200.0f, 200.0f), vec2(200.0f, 200.0f));
    Settle();
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);

    const int position = editor->GetCurrentStackPosition();
    window->action_Trace_as_Internal_Lines_Shapes->trigger();
    Settle(10);
    EXPECT_EQ(pattern->listInnerShape.size(), 3u);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("trace-areas-result.png")));

    QuilvanixTest::UndoTo(*window, *editor, position);
    EXPECT_EQ(pattern->listInnerShape.size(), 1u);
}
