/*
 * Checks the slot that reverses selected line tacks, reached through a triggered action, by name
 * through the meta-object system, and in the main window's own wiring. The fixture lays one tack
 * pair over two squares, and the tests read the outcome from the order of each line's draw points
 * and from the number of undo steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QMetaObject>

#include "QtView3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "support/FreshQuilvanixForm.h"
#include "support/View3DClothTest.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// One line tack across two squares of the cloth: line 0 over both
// triangles of square 0, line 1 on square 1.
class QtView3DLineTackCommandsTest : public View3DClothTest {
protected:
    void SetUp() override
    {
        View3DClothTest::SetUp();
        AddSquare(0, 0, vec3(0, 0, 0));
        AddSquare(200, 0, vec3(200, 0, 0));
        pair = new TackLinePair();
        for (int l = 0; l < 2; ++l) {
            for (int t = 0; t < 2; ++t) {
                // Each line holds triangle 0 first and triangle 1 second, so its first draw point
                // tells the direction: 0 as built, 1 once reversed.
                auto* point = new TackLinePoint(P(l), t, vec3(1, 0, 0), TackLinePoint::kStraight);
                pair->GetLine(l).AddDrawPoint(point, true);
                pair->GetLine(l).AddPickPoint(point, false);
            }
            pair->GetLine(l).Renumber();
        }
        pair->RebuildTacks();
        // The two lists only point to the pair; the fixture owns it and deletes it in TearDown.
        garment.editor.GetTackLinePairs().push_back(pair);
        items.GetTackLinePairs().push_back(pair);
        StartCloth();
    }
    void TearDown() override
    {
        // The records let go of the pair before it goes.
        garment.editor.ClearEditor();
        garment.editor.GetTackLinePairs().clear();
        items.GetTackLinePairs().clear();
        View3DClothTest::TearDown();
        delete pair;
    }

    int FirstTriangle(int line) const { return pair->GetLine(line).GetDrawPoint(0)->GetTriangleIndex(); }

    TackLinePair* pair = nullptr;
};

} // namespace

// The action reverses the selected line as one step; undo turns it back.
TEST_F(QtView3DLineTackCommandsTest, TheActionReversesTheSelectedLineAsOneStep)
{
    pair->GetLine(1).Select();
    const int before = Steps();
    auto* action = new QAction(QStringLiteral("Reverse Line Tack"), &mainWindow);
    QObject::connect(action, SIGNAL(triggered()), view.get(), SLOT(OnLineTackFlip()));
    action->trigger();
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(FirstTriangle(0), 0);
    EXPECT_EQ(FirstTriangle(1), 1);
    garment.editor.Undo();
    EXPECT_EQ(FirstTriangle(1), 0);
}

TEST_F(QtView3DLineTackCommandsTest, WithoutAClothControllerNothingHappens)
{
    pair->GetLine(1).Select();
    Library::GetInstance()->SetClothController(nullptr);
    const int before = Steps();
    // A direct call runs the slot before returning, and gives false if no slot has this name, so
    // the unchanged step count cannot come from a slot that never ran.
    ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), "OnLineTackFlip", Qt::DirectConnection));
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(FirstTriangle(1), 0);
}

class QtView3DLineTackActions : public FreshQuilvanixForm {};

TEST_F(QtView3DLineTackActions, TheMainWindowsActionReachesTheSlot)
{
    SetSwitch(115, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("action_LineTackFlip"), Scene3D(), "OnLineTackFlip()"));
}
