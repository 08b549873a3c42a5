// The started program's Offset Pattern Outline, reached through the 2D
// window's own action after a click of the edit tool on a side. With
// QV_SCREENSHOT_DIR=<folder> the dialog's picture goes there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "Dialog/DialogExtrudeByLength.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "ui_DialogExtrudeByLength.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramOutlineOffset, TheClickedSideGrowsOutwardsByTheTypedStepsUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);

    // The pattern selected, then its bottom side (y = 0) picked with the
    // edit tool.
    QuilvanixTest::EditClickOnPattern(*window, *editor, *pattern, vec2(0.0f, 200.0f), vec2(0.0f, 0.0f));
    Line* bottom = pattern->GetLineList()[0];
    ASSERT_TRUE(bottom->IsSelected());

    const int position = editor->GetCurrentStackPosition();
    bool answered = false;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<DialogExtrudeByLength*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        Ui_DialogExtrudeByLength* form = dialog->GetForm();
        form->Extrude_Length->setValue(20.0);
        form->Extrude_Size->setValue(2);
        Settle(10);
        EXPECT_TRUE(dialog->LastPreviewSucceeded());
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("offset-outline-dialog.png")));
        answered = true;
        form->okButton->click();
    });
    window->action_ExtrudeLine->trigger();
    Settle(10);
    ASSERT_TRUE(answered);
    // Two steps of 20 mm take the bottom side down to y = -40.
    float lowest = 0.0f;
    for (const Line* line : pattern->GetLineList())
        lowest = std::min(lowest, line->GetStartPoint()->GetPosition2D().y);
    EXPECT_NEAR(lowest, -40.0f, 1e-2f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("offset-outline-result.png")));

    QuilvanixTest::UndoTo(*window, *editor, position);
    lowest = 0.0f;
    for (const Line* line : pattern->GetLineList())
        lowest = std::min(lowest, line->GetStartPoint()->GetPosition2D().y);
    EXPECT_NEAR(lowest, 0.0f, 1e-3f);
}
