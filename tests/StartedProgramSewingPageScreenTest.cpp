// The sewing page of the started program's Property Editor dock: two
// rectangles drawn and sewn in the 2D window, the new seam's page shown at
// once, the seam clicked with the seam-edit tool, its fold strength typed and
// its sewing line type chosen in the dock, each one undo step that the Edit
// menu's Undo takes back. With QV_SCREENSHOT_DIR=<folder> the dock's picture
// goes there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/SeamLinePairGroupPropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "View2DWidget.h"
#include "support/DrapeFigures.h"
#include "support/widgets/PageRows.h"
#include "support/widgets/ScreenPlaces.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Corners;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::RowInput;
using QuilvanixTest::Settle;
using QuilvanixTest::SideEdge;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

// A point on the outline line, the share t of the way down from its upper
// end: a seam runs from the end nearer the click, so that top meets top.
vec2 FromTop(const std::vector<vec2>& corners, size_t k, float t)
{
    const vec2 a = corners[k];
    const vec2 b = corners[(k + 1) % corners.size()];
    return a.y > b.y ? a + t * (b - a) : b + t * (a - b);
}

} // namespace

TEST(StartedProgramSewingPage, ASeamClickedInThe2DWindowTakesItsFoldStrengthAndLineTypeFromTheDockUntilUndone)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host2D = window->Get2DViewWidget();
    PatternEditor* editor = host2D->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);

    // Two rectangles dragged corner to corner, side by side.
    window->Repaint2DWidget();
    Settle(20);
    window->action_CreateRectanglePattern->setChecked(false);
    window->action_CreateRectanglePattern->trigger();
    QuilvanixTest::ViewMap map(*host2D);
    QuilvanixTest::Mouse mouse(*host2D);
    mouse.Drag(map.ToPixel(vec2(-550.0f, 300.0f)), map.ToPixel(vec2(-150.0f, 0.0f)));
    mouse.Drag(map.ToPixel(vec2(150.0f, 300.0f)), map.ToPixel(vec2(550.0f, 0.0f)));
    ASSERT_EQ(editor->GetPatterns().size(), 2u) << "two rectangles drawn";
    const std::vector<vec2> cornersA = Corners(*editor->GetPatterns()[0]);
    const std::vector<vec2> cornersB = Corners(*editor->GetPatterns()[1]);
    ASSERT_EQ(cornersA.size(), 4u);
    ASSERT_EQ(cornersB.size(), 4u);

    // The right side of the first sewn to the left side of the second.
    const size_t rightA = SideEdge(cornersA, true);
    const size_t leftB = SideEdge(cornersB, false);
    window->actionSegment_Sewing->setChecked(false);
    window->actionSegment_Sewing->trigger();
    ASSERT_EQ(editor->GetEditMode(), 5);
    mouse.Click(map.ToPixel(FromTop(cornersA, rightA, 0.3f)));
    mouse.Click(map.ToPixel(FromTop(cornersB, leftB, 0.3f)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 1u) << "the seam is sewn";
    SeamLinePairGroup* seam = editor->GetSeamLinePairGroups()[0];
    ASSERT_EQ(seam->GetSewingLineType(), 1);
    const int strengthBefore = seam->GetFoldStrength();
    const int pageIndex = window->GetPropertyPageIndex(QStringLiteral("SeamLinePairGroupProperty"));
    ASSERT_GT(pageIndex, 0) << "the dock has the sewing page";
    auto* page = dynamic_cast<SeamLinePairGroupPropertyWidget*>(window->GetPropertyPageStack()->widget(pageIndex));
    ASSERT_NE(page, nullptr);

    // The sewing leaves the new seam selected, and the dock shows its page.
    ASSERT_TRUE(seam->IsSelected()) << "the sewing selects the new seam";
    EXPECT_TRUE(WaitFor([page] { return page->isVisible(); }, 5000))
        << "after the sewing the dock shows " << qPrintable(window->GetCurrentPropertyPageKey());

    // The seam, still selected, clicked on its first side with the seam-edit
    // tool: the selection stays as it was and so does the page.
    window->action_SeamModify->trigger();
    window->Repaint2DWidget();
    Settle(10);
    mouse.Click(map.ToPixel(FromTop(cornersA, rightA, 0.5f)));
    Settle(10);
    ASSERT_TRUE(seam->IsSelected()) << "the click keeps the seam selected";
    ASSERT_TRUE(WaitFor([page] { return page->isVisible(); }, 5000))
        << "the dock shows " << qPrintable(window->GetCurrentPropertyPageKey());

    // Fold Strength typed as a user types it.
    auto* strength = RowInput<QSpinBox>(*page, QStringLiteral("Fold Strength"));
    ASSERT_NE(strength, nullptr);
    ASSERT_TRUE(strength->isVisible());
    EXPECT_EQ(strength->value(), strengthBefore);
    const int before = editor->GetCurrentStackPosition();
    QuilvanixTest::Click(strength->findChild<QLineEdit*>());
    strength->selectAll();
    QuilvanixTest::Type(strength, QStringLiteral("40"));
    QuilvanixTest::Key(strength, Qt::Key_Return);
    Settle(10);
    EXPECT_EQ(seam->GetFoldStrength(), 40);
    EXPECT_EQ(seam->GetBKScale(), 8.0f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";

    // The sewing line type: the entry above, chosen with the arrow key.
    auto* type = RowInput<QComboBox>(*page, QStringLiteral("Sewing Line Type"));
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->currentIndex(), 1);
    type->setFocus();
    QuilvanixTest::Key(type, Qt::Key_Up);
    Settle(10);
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(seam->GetSewingLineType(), 0);
    EXPECT_TRUE(seam->bOffsetOnBoundary);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 2);
    EXPECT_FALSE(strength->isEnabled()) << "an offset seam does not fold";
    EXPECT_TRUE(KeepScreenshot(*window->GetPropertyEditorDock(), QStringLiteral("SewingPage.png")));

    QAction* undo = window->action_EditUndo;
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_EQ(seam->GetSewingLineType(), 1);
    EXPECT_FALSE(seam->bOffsetOnBoundary);
    EXPECT_EQ(seam->GetFoldStrength(), 40);
    undo->trigger();
    Settle(10);
    EXPECT_EQ(seam->GetFoldStrength(), strengthBefore);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_EQ(strength->value(), strengthBefore) << "the page reads the seam again after the undo";
}
