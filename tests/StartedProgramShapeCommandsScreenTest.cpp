// The shape editing commands of the started program's 2D window, reached
// through the window's own actions: "Flip Horizontally" mirrors a clicked
// pattern about the transform box's pivot as one undo step and the drawn
// window changes; undo puts the pattern and the picture back. An eighth turn
// does the same through its own action.
// With QV_SCREENSHOT_DIR=<folder> the window's pictures go there.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QImage>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// Applies the world matrix by hand: m[0], m[1] and m[3], m[4] are the images of the x and y axes,
// and m[6], m[7] the translation. The results are copies in point-list order, so a list taken
// before a command can be compared index by index with one taken after it.
std::vector<vec2> WorldCorners(const Pattern& pattern)
{
    const mat3 m = pattern.GetWorldMatrix();
    std::vector<vec2> out;
    for (const Point* point : pattern.GetPointList()) {
        const vec2& q = point->GetPosition2D();
        out.emplace_back(m[0] * q.x + m[3] * q.y + m[6], m[1] * q.x + m[4] * q.y + m[7]);
    }
    return out;
}

// The repaint and the settling come before the grab, so that the picture shows the pattern's
// present state. Every picture gets the same format, one without alpha, so that comparing pixels
// compares colours only.
QImage Picture(Quilvanix& window)
{
    window.Repaint2DWidget();
    Settle(5);
    return window.Get2DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    // Pictures of unlike size cannot be compared pixel by pixel, so the whole area of the first
    // counts as different. This also keeps the loops from reading outside the second.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

TEST(StartedProgramShapeCommands, FlipHorizontallyMirrorsTheClickedPatternAndUndoPutsItBack)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = host->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(window->action_ReflectLR, nullptr);

    // A right triangle, so that its mirror image differs from it.
    Pattern* pattern = QuilvanixTest::AddPattern(*editor, {{-200, 0}, {200, 0}, {-200, 400}});
    window->Repaint2DWidget();
    Settle(20);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    // With nothing selected beforehand, the selection asserted below can only come from the click.
    // The click at (-120, 100) is inside the triangle, whose slanted side runs along x + y = 200.
    Library::GetInstance()->ClearSelection();
    mouse.Click(map.ToPixel(vec2(-120, 100)));
    Settle(10);
    ASSERT_TRUE(pattern->IsWhollySelected(true)) << "the click did not select the pattern";

    const std::vector<vec2> start = WorldCorners(*pattern);
    const QImage before = Picture(*window);
    // Read before the command runs, so that the expected corners rest on the pivot the flip starts
    // from.
    const float pivotX = editor->GetSelectionBoxReference().x;
    const int64_t steps = editor->GetUndoRecordCount();
    window->action_ReflectLR->trigger();
    Settle(10);
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    // Unless set separately, iconText is the action's text without its mnemonic ampersand, so it
    // can be compared with the undo step's plain text.
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), window->action_ReflectLR->iconText());
    const std::vector<vec2> mirrored = WorldCorners(*pattern);
    ASSERT_EQ(mirrored.size(), start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        // A mirror keeps the distance to the pivot and swaps the side: with a pivot at x = 0, a
        // corner at -200 goes to 200. The y coordinate stays.
        EXPECT_NEAR(mirrored[i].x, 2.0f * pivotX - start[i].x, 1e-2f) << i;
        EXPECT_NEAR(mirrored[i].y, start[i].y, 1e-2f) << i;
    }
    const QImage after = Picture(*window);
    EXPECT_GT(DifferingPixels(before, after), 200) << "the window still shows the pattern unmirrored";
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(before, QStringLiteral("ShapeCommandsBeforeFlip2D.png")));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(after, QStringLiteral("ShapeCommandsFlipped2D.png")));

    window->OnEditUndo();
    Settle(10);
    const std::vector<vec2> undone = WorldCorners(*pattern);
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(undone[i].x, start[i].x, 1e-2f) << i;
        EXPECT_NEAR(undone[i].y, start[i].y, 1e-2f) << i;
    }
    // Pixels are compared exactly, so a few stray differences are allowed here, while the flip had
    // to change more than 200.
    EXPECT_LT(DifferingPixels(before, Picture(*window)), 50) << "undo left the picture mirrored";

    // An eighth turn counterclockwise about the box's pivot.
    ASSERT_NE(window->actionTurn_Left_in_45, nullptr);
    // Selected directly this time, and before the pivot is read, because the pivot belongs to the
    // selection's box.
    pattern->Select();
    const vec2 pivot = editor->GetSelectionBoxPivot();
    window->actionTurn_Left_in_45->trigger();
    Settle(10);
    const float c = std::cos(3.1415927f / 4.0f);
    const std::vector<vec2> turned = WorldCorners(*pattern);
    for (size_t i = 0; i < start.size(); ++i) {
        // Sine and cosine of 45 degrees are equal, so one factor c serves both: an offset of (100,
        // 0) turns to about (70.7, 70.7).
        const vec2 d = start[i] - pivot;
        EXPECT_NEAR(turned[i].x, pivot.x + c * (d.x - d.y), 1e-2f) << i;
        EXPECT_NEAR(turned[i].y, pivot.y + c * (d.x + d.y), 1e-2f) << i;
    }
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(Picture(*window), QStringLiteral("ShapeCommandsTurned2D.png")));
    window->OnEditUndo();
    Settle(10);
    // One coordinate is enough to tell the turn from its undo: with a pivot at (0, 200), the turn
    // would bring the corner (-200, 400) down to y = 200.
    EXPECT_NEAR(WorldCorners(*pattern)[2].y, start[2].y, 1e-2f);
}
