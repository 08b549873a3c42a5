// Notches selected in the started program: the program ships its notch
// switch off, so a box over two notches selects them and the dock, which has
// no notch page then, stays on a page it has.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

std::vector<uint32_t> Codes(const std::vector<Notch*>& notches)
{
    std::vector<uint32_t> codes;
    for (const Notch* notch : notches)
        codes.push_back(notch->GetNotchInfo().uiNotchType);
    return codes;
}

} // namespace

TEST(StartedProgramNotchPage, BoxSelectedNotchesCallForNoPageWhileTheProgramShipsTheNotchSwitchOff)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    // Two notches on the bottom side, a quarter from each end.
    Line* bottom = pattern->GetLineList()[0];
    const std::vector<Notch*> notches{bottom->AddNotch(0.25f, NotchInfo()), bottom->AddNotch(0.75f, NotchInfo())};
    pattern->ApplyToAllLines();
    const std::vector<uint32_t> before = Codes(notches);
    ASSERT_EQ(before, (std::vector<uint32_t>{4u, 4u}));

    // The program starts with switch 111 off, so it has no notch button, and
    // mode 69 has no tool to take the mouse: the box goes straight to the
    // pattern editor's selection band that the tool opens on a press over
    // empty space and finishes on release.
    editor->SetEditMode(EditModeEditNotch, true, false);
    window->Repaint2DWidget();
    Settle(10);
    Library::GetInstance()->ClearSelection();
    const mat3 world = pattern->GetWorldMatrix();
    auto toWorld = [&world](const vec2& p) {
        return vec2(world[0] * p.x + world[3] * p.y + world[6], world[1] * p.x + world[4] * p.y + world[7]);
    };
    const vec2 left = toWorld(notches[0]->GetPosition2D());
    const vec2 right = toWorld(notches[1]->GetPosition2D());
    const int selectionStep = editor->GetCurrentStackPosition();
    editor->StartRubberBand(vec2(left.x - 40.0f, left.y - 40.0f));
    editor->SetRubberBandEnd(vec2(right.x + 40.0f, right.y + 40.0f));
    editor->SelectByRubberBand(false, true);
    Settle(10);
    EXPECT_EQ(editor->GetCurrentStackPosition(), selectionStep + 1) << "the box's selection is its own undo step";
    ASSERT_TRUE(notches[0]->IsSelected());
    ASSERT_TRUE(notches[1]->IsSelected());

    // The page is built only with the notch switch, which the program ships
    // off: the selection calls for no page the dock lacks.
    Settle(10);
    EXPECT_FALSE(Library::GetInstance()->IsPlugInEnabled(111));
    EXPECT_LT(window->GetPropertyPageIndex(QStringLiteral("NotchProperty")), 0);
    EXPECT_NE(window->GetCurrentPropertyPageKey(), QLatin1String("NotchProperty"));
    EXPECT_EQ(Codes(notches), before);
}
