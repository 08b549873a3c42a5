// The 3D window's button commands in the started program, run through the
// window's actions: Flip Button reverses the selected button's anchors, Set
// Number of Sewing Layers asks through its dialog and applies the answer,
// Reset 3D Position puts a moved button back on its anchor; each is one undo
// step that the editor's Undo takes back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "KqWidget/DialogCreateButtonHeadHole.h"
#include "Quilvanix.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxButtonStyle.h"
#include "support/PatternPoint.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::PointOn;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

std::vector<const IPatternPiece*> AnchorPatterns(const ButtonBase& item)
{
    std::vector<const IPatternPiece*> out;
    for (const ButtonSewingArea& area : item.GetSewingAreas())
        out.push_back(area.center.GetPattern());
    return out;
}

QString LastStep(const PatternEditor& editor)
{
    return editor.GetUndoStack().empty() ? QString() : editor.GetUndoStack().back()->GetText();
}

} // namespace

TEST(StartedProgramButtonCommands, FlipSewingLayersAndResetRunThroughTheWindowsActions)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle();
    const GarmentClearedAtEnd cleared{editor};

    Pattern* front = QuilvanixTest::AddSquarePattern(*editor);
    Pattern* back = QuilvanixTest::AddSquarePattern(*editor);
    auto* button = new ButtonHead(style.get(), {PointOn(*front, vec2(0, 200)), PointOn(*back, vec2(0, 200))}, {1, 0});
    ASSERT_TRUE(button->IsAnchoredOnLine());
    editor->GetPatterns().AddPattern(button, nullptr);
    editor->AddChild(button);
    button->Select();
    const int64_t steps = editor->GetUndoRecordCount();

    window->actionFlipButton->trigger();
    Settle();
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{back, front}));
    EXPECT_EQ(button->GetSewingAreas()[0].attachedSide, 1);
    EXPECT_EQ(button->GetSewingAreas()[1].attachedSide, 0);
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(LastStep(*editor), QStringLiteral("Flip buttons"));

    // The dialog opens with the button's two layers; one is chosen.
    button->GetSewingAreas()[0].selected = true;
    int shown = 0;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DialogCreateButtonHeadHole*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answer.stop();
        shown = dialog->spinBoxNOL->value();
        dialog->spinBoxNOL->setValue(1);
        dialog->pushButtonOK->click();
    });
    answer.start();
    window->actionSetSewingLayers->trigger();
    Settle();
    answer.stop();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(AnchorPatterns(*button), std::vector<const IPatternPiece*>{back});
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 2);
    EXPECT_EQ(LastStep(*editor), QStringLiteral("Edit Button"));

    // A button moved in 3D goes back onto its anchor.
    const mat4 placed = button->ButtonBase::GetTransformMatrix();
    mat4 moved = placed;
    moved[13] += 25.0f;
    button->SetTransformMatrix(moved);
    window->actionResetButtonPosition3D->trigger();
    Settle();
    EXPECT_NEAR(button->ButtonBase::GetTransformMatrix()[13], placed[13], 1e-3f);
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 3);
    EXPECT_EQ(LastStep(*editor), QStringLiteral("Reset 3D Position"));

    editor->Undo();
    EXPECT_NEAR(button->ButtonBase::GetTransformMatrix()[13], moved[13], 1e-3f);
    editor->Undo();
    editor->Undo();
    Settle();
    EXPECT_EQ(AnchorPatterns(*button), (std::vector<const IPatternPiece*>{front, back}));
}
