// The outer-seam-allowance tool of the started program's 2D window, reached
// through the window's mode switch: a click on an outline line puts an
// allowance on that line of the pattern and of its instance copy in one
// "Seam Allowance" step; a second click on it only selects it; a double
// click fills the rest of the outline; the right-click menu's "Delete" and
// Delete take the selected ones off both copies, and undo brings them back.
// With QV_SCREENSHOT_DIR=<folder> the window's picture goes there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Action/PatternWindowOuterSeamAllowanceAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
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

// The outline index of each outer seam allowance, which must span its line.
std::vector<int> AllowanceLines(const Shape2D& pattern)
{
    std::vector<int> out;
    const LineList& outline = pattern.GetLineList();
    for (const ThickParametricLine* allowance : pattern.GetOuterSeamAllowanceLines()) {
        EXPECT_EQ(allowance->GetThickLineType(), ThickParametricLine::kOuterSeamAllowance);
        EXPECT_EQ(allowance->GetStartLine(), allowance->GetEndLine());
        const auto found = std::find(outline.begin(), outline.end(), allowance->GetStartLine());
        out.push_back(found == outline.end() ? -1 : static_cast<int>(found - outline.begin()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

int LineAt(const Shape2D& pattern, const vec2& from, const vec2& to)
{
    const LineList& outline = pattern.GetLineList();
    for (size_t k = 0; k < outline.size(); ++k) {
        const vec2 a = outline[k]->EvaluateAt(0.0f);
        const vec2 b = outline[k]->EvaluateAt(1.0f);
        const auto same = [](const vec2& p, const vec2& q) { return std::hypot(p.x - q.x, p.y - q.y) < 0.5f; };
        if ((same(a, from) && same(b, to)) || (same(a, to) && same(b, from)))
            return static_cast<int>(k);
    }
    return -1;
}

// The 2D window's pixels in the hover colour.
int HoverPixels(Quilvanix& window)
{
    window.Repaint2DWidget();
    Settle(5);
    const QImage image = window.Get2DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(69, 187, 255) ? 1 : 0;
    return count;
}

// The press of a double click alone, then its release.
void DoubleClickPress(View2DWidget& host, QPoint at)
{
    QuilvanixTest::Mouse mouse(host);
    mouse.Move(at);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(host.mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&host, &event);
    mouse.Release(at);
    Settle(5);
}

void ShiftClick(View2DWidget& host, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), QPointF(host.mapToGlobal(at)), button, held, Qt::ShiftModifier);
        QApplication::sendEvent(&host, &event);
        Settle(2);
    }
}

} // namespace

TEST(StartedProgramOuterSeamAllowance, AClickGivesEachCopyOneInOneStep)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = host->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Library* library = Library::GetInstance();

    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    Pattern* copy = QuilvanixTest::AddPattern(*editor, {{300, 0}, {700, 0}, {700, 400}, {300, 400}});
    copy->LinkWith(pattern);
    ASSERT_EQ(copy->GetLineList().size(), 4u);
    const int lower = LineAt(*pattern, vec2(-200, 0), vec2(200, 0));
    ASSERT_GE(lower, 0);

    // The 2D window's mode switch makes the registered tool. (The window
    // starts with the seam-allowance commands switched off, so that their
    // menu action does not exist.)
    EXPECT_EQ(window->actionOuter_Seam_Allowance, nullptr);
    editor->SetEditMode(EditModeEditOuterSeamAllowance, true, false);
    window->Repaint2DWidget();
    Settle(20);
    EXPECT_EQ(editor->GetEditMode(), 68);
    ASSERT_NE(dynamic_cast<PatternWindowOuterSeamAllowanceAction*>(editor->GetCompanionTool()), nullptr)
        << "the outer-seam-allowance mode made no tool";

    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    library->ClearSelection();
    // The line under the pointer shows in the hover colour.
    const int plain = HoverPixels(*window);
    mouse.Move(map.ToPixel(vec2(0, 400)));
    const int hovering = HoverPixels(*window);
    EXPECT_GT(hovering, plain + 20) << "the hovered line is not highlighted";
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(window->Get2DViewWidget()->grabFramebuffer(),
                                              QStringLiteral("OuterSeamAllowanceHover2D.png")));
    const int64_t steps = editor->GetUndoRecordCount();
    mouse.Click(map.ToPixel(vec2(0, 0)));
    Settle(10);
    EXPECT_EQ(AllowanceLines(*pattern), std::vector<int>{lower});
    EXPECT_EQ(AllowanceLines(*copy), std::vector<int>{lower}) << "the instance copy got no allowance";
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1) << "one step, no separate selection step";
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Seam Allowance"));
    ThickParametricLine* made = pattern->GetOuterSeamAllowanceLines().front();
    EXPECT_TRUE(made->IsSelected());

    // A second click on the line picks the allowance: no second one.
    library->ClearSelection();
    mouse.Click(map.ToPixel(vec2(50, 0)));
    Settle(10);
    EXPECT_EQ(AllowanceLines(*pattern), std::vector<int>{lower});
    EXPECT_EQ(AllowanceLines(*copy), std::vector<int>{lower});
    EXPECT_TRUE(made->IsSelected());
    EXPECT_EQ(made->GetSelectedPart(), 3);

    // A double click on a free line: its first press puts an allowance on
    // the line, its second picks that allowance and selects every allowance
    // of the pattern and its copy.
    const int right = LineAt(*pattern, vec2(200, 0), vec2(200, 400));
    library->ClearSelection();
    mouse.Click(map.ToPixel(vec2(200, 200)));
    DoubleClickPress(*host, map.ToPixel(vec2(200, 200)));
    std::vector<int> two{lower, right};
    std::sort(two.begin(), two.end());
    EXPECT_EQ(AllowanceLines(*pattern), two);
    EXPECT_EQ(AllowanceLines(*copy), two);
    for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines())
        EXPECT_TRUE(allowance->IsSelected());

    // A double-click press on a line without an allowance fills the rest
    // of the outline, on both copies.
    const int64_t beforeDouble = editor->GetUndoRecordCount();
    DoubleClickPress(*host, map.ToPixel(vec2(0, 400)));
    EXPECT_EQ(AllowanceLines(*pattern), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(AllowanceLines(*copy), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_GT(editor->GetUndoRecordCount(), beforeDouble);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*host, QStringLiteral("OuterSeamAllowance2D.png")));

    // A right click on an allowance offers "Delete", which takes it off
    // both copies.
    QStringList offered;
    host->GetScene()->SetMenuRunner([&offered](QMenu& menu, const QPoint&) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->text();
            if (action->text() == QStringLiteral("Delete"))
                chosen = action;
        }
        return chosen;
    });
    std::vector<std::pair<int, int>> corners;
    for (const ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines())
        corners.emplace_back(allowance->GetStartOuterSeamAllowanceType(), allowance->GetEndOuterSeamAllowanceType());
    library->ClearSelection();
    mouse.Move(map.ToPixel(vec2(-100, 0)));
    mouse.Send(QEvent::MouseButtonPress, map.ToPixel(vec2(-100, 0)), Qt::RightButton, Qt::RightButton);
    mouse.Send(QEvent::MouseButtonRelease, map.ToPixel(vec2(-100, 0)), Qt::RightButton, Qt::NoButton);
    Settle(5);
    host->GetScene()->SetMenuRunner({});
    EXPECT_EQ(offered, QStringList{QStringLiteral("Delete")});
    std::vector<int> rest{0, 1, 2, 3};
    rest.erase(std::find(rest.begin(), rest.end(), lower));
    EXPECT_EQ(AllowanceLines(*pattern), rest);
    EXPECT_EQ(AllowanceLines(*copy), rest);
    // Undo puts it back with its neighbours' corners; redo takes it again.
    window->OnEditUndo();
    Settle(5);
    ASSERT_EQ(pattern->GetOuterSeamAllowanceLines().size(), corners.size());
    for (size_t k = 0; k < corners.size(); ++k) {
        const ThickParametricLine* allowance = pattern->GetOuterSeamAllowanceLines()[k];
        EXPECT_EQ(
            std::make_pair(allowance->GetStartOuterSeamAllowanceType(), allowance->GetEndOuterSeamAllowanceType()),
            corners[k])
            << "allowance " << k;
    }
    window->OnEditRedo();
    Settle(5);
    EXPECT_EQ(AllowanceLines(*pattern), rest);

    // The window's Select All and Delete take every allowance off both
    // copies as one step, and leave the patterns; undo puts them back.
    window->OnSelectAll();
    for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines())
        EXPECT_TRUE(allowance->IsSelected());
    const int64_t beforeDelete = editor->GetUndoRecordCount();
    window->OnDelete();
    Settle(5);
    EXPECT_TRUE(pattern->GetOuterSeamAllowanceLines().empty());
    EXPECT_TRUE(copy->GetOuterSeamAllowanceLines().empty());
    EXPECT_EQ(editor->GetPatterns().size(), 2u);
    EXPECT_EQ(editor->GetUndoRecordCount(), beforeDelete + 1);
    auto* tool = dynamic_cast<PatternWindowOuterSeamAllowanceAction*>(editor->GetCompanionTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->Delete()) << "nothing selected is left to delete";
    EXPECT_EQ(editor->GetUndoRecordCount(), beforeDelete + 1);
    window->OnEditUndo();
    Settle(10);
    EXPECT_EQ(AllowanceLines(*pattern), rest);
    EXPECT_EQ(AllowanceLines(*copy), rest);
}

// A box drawn from empty space over the whole pattern puts an allowance on
// each of its lines that has none, on the instance copy too, as one step
// "Outer SeamAllowance", and so does a lasso. Clicks select an allowance by
// a corner or whole.
TEST(StartedProgramOuterSeamAllowance, ABoxOrALassoCoversTheLinesItCatchesInOneStep)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = host->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    Pattern* copy = QuilvanixTest::AddPattern(*editor, {{300, 0}, {700, 0}, {700, 400}, {300, 400}});
    copy->LinkWith(pattern);
    const int lower = LineAt(*pattern, vec2(-200, 0), vec2(200, 0));
    editor->SetEditMode(EditModeEditOuterSeamAllowance, true, false);
    window->Repaint2DWidget();
    Settle(20);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    mouse.Click(map.ToPixel(vec2(0, 0)));
    Settle(5);
    ASSERT_EQ(AllowanceLines(*pattern), std::vector<int>{lower});

    const ThickParametricLine* existing = pattern->GetOuterSeamAllowanceLines().front();
    const int startCorner = existing->GetStartOuterSeamAllowanceType();
    const int endCorner = existing->GetEndOuterSeamAllowanceType();
    // The new allowance is selected; a press on empty space would record
    // clearing it as a step of its own.
    Library::GetInstance()->ClearSelection();
    const int64_t steps = editor->GetUndoRecordCount();
    mouse.Drag(map.ToPixel(vec2(-260, 460)), map.ToPixel(vec2(240, -60)));
    Settle(10);
    EXPECT_EQ(AllowanceLines(*pattern), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(AllowanceLines(*copy), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Outer SeamAllowance"));
    EXPECT_FALSE(editor->IsRubberBandActive());

    // A box over empty space catches nothing: its press only clears the
    // selection the box left, as a selection step.
    mouse.Drag(map.ToPixel(vec2(-900, 900)), map.ToPixel(vec2(-700, 700)));
    Settle(5);
    EXPECT_EQ(AllowanceLines(*pattern), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 2);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Select"));
    window->OnEditUndo();
    Settle(5);
    window->OnEditUndo();
    Settle(10);
    EXPECT_EQ(AllowanceLines(*pattern), std::vector<int>{lower});
    EXPECT_EQ(AllowanceLines(*copy), std::vector<int>{lower});
    // The corners the new neighbours gave it go back too.
    EXPECT_EQ(existing->GetStartOuterSeamAllowanceType(), startCorner);
    EXPECT_EQ(existing->GetEndOuterSeamAllowanceType(), endCorner);

    // A click on an allowance's start corner selects that corner; a Shift
    // click there again deselects it; a Shift click on its body after a
    // corner click selects it whole.
    ThickParametricLine* allowance = pattern->GetOuterSeamAllowanceLines().front();
    const QPoint corner = map.ToPixel(allowance->GetStartLine()->EvaluateAt(0.0f));
    const QPoint body = map.ToPixel(allowance->GetStartLine()->EvaluateAt(0.5f));
    Library::GetInstance()->ClearSelection();
    mouse.Click(corner);
    EXPECT_TRUE(allowance->IsSelected());
    EXPECT_EQ(allowance->GetSelectedPart(), 1);
    ShiftClick(*host, corner);
    EXPECT_FALSE(allowance->IsSelected());
    mouse.Click(corner);
    ShiftClick(*host, body);
    EXPECT_TRUE(allowance->IsSelected());
    EXPECT_EQ(allowance->GetSelectedPart(), 3);

    // A double click on empty space opens a lasso; clicks add its corners
    // and a click at its first corner closes it over the pattern's lines.
    Library::GetInstance()->ClearSelection();
    const int32_t beforeLasso = editor->GetCurrentStackPosition();
    const vec2 first(-300, 500);
    DoubleClickPress(*host, map.ToPixel(first));
    EXPECT_TRUE(editor->IsLassoActive());
    for (const vec2& corner : {vec2(250, 500), vec2(250, -100), vec2(-300, -100)})
        mouse.Click(map.ToPixel(corner));
    EXPECT_TRUE(editor->IsLassoActive()) << "the lasso closed before its first corner";
    EXPECT_EQ(AllowanceLines(*pattern), std::vector<int>{lower});
    mouse.Click(map.ToPixel(first));
    Settle(5);
    EXPECT_FALSE(editor->IsLassoActive());
    EXPECT_EQ(AllowanceLines(*pattern), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(AllowanceLines(*copy), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(editor->GetCurrentStackPosition(), beforeLasso + 1);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Outer SeamAllowance"));
}
