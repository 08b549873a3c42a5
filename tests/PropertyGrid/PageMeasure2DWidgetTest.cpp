// The 2D measurement rows nested in a host page: which sections a selection
// shows, and a ticked direction written to every selected shape as one undo
// step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/PageMeasure2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

// The numbers that IsDirectionShown takes don't follow the rows. Row 0, "Left" to the center, is
// direction 1, while row 1, "Right", is direction 3; the outline rows use the same numbers plus 4.
enum { CenterLeft = 1 };

// Fixture with a page on the test editor and two closed square shapes. The page gets raw pointers
// through SetSelection, so the fixture must keep the shapes alive for as long as the page may look
// at them.
class MeasurePage : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        page = std::make_unique<PageMeasure2D>(PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr},
                                               nullptr, nullptr);
        page->resize(320, 400);
        page->show();
        // The third argument of BuildPolygon closes the outline; the section test passes false
        // there to get an open shape.
        for (int i = 0; i < 2; ++i) {
            auto shape = std::make_unique<Shape2D>();
            shape->BuildPolygon(QuilvanixTest::kSquare, nullptr, true, false, false);
            shapes.push_back(std::move(shape));
        }
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, shapes before page. Resetting the page here lets
        // it go while the shapes it was given still exist.
        page.reset();
        // The segment test ends on an Undo, so its step is still waiting to be redone, and that
        // record refers to measures inside the shapes.
        editor().DiscardRedoRecords();
        // The switch belongs to the editor and not to the page, so destroying the page doesn't
        // turn it off.
        editor().SetViewSwitch(PatternEditor::kMeasureFeedback, false);
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The qualified name calls the ClothItems version, whatever a derived class declares under
        // the same name.
        editor().ClothItems::ReleaseAll();
    }

    void SetFeedback(bool on) { editor().SetViewSwitch(PatternEditor::kMeasureFeedback, on); }
    bool CenterShown() const { return !page->GetCenterSection()->IsItemHidden(); }
    bool OutlineShown() const { return !page->GetOutlineSection()->IsItemHidden(); }
    // The rows in page order: "To Center" Left, Right, Up, Down, then
    // "To Outline" the same.
    QCheckBox* Box(int row) const
    {
        // A row past the end makes at() throw; a row whose editor is of another type gives null.
        auto* editor = dynamic_cast<KqCheckboxT<Shape2D>*>(page->GetEditors().at(static_cast<size_t>(row)));
        return editor ? editor->checkBox : nullptr;
    }

    std::unique_ptr<PageMeasure2D> page;
    std::vector<std::unique_ptr<Shape2D>> shapes;
};

TEST_F(MeasurePage, HoldsEightDirectionRowsUnderTwoSections)
{
    // An assertion that stops the test, because the loop below indexes the list without a bounds
    // check.
    ASSERT_EQ(page->GetEditors().size(), 8u);
    const char* labels[] = {"Left", "Right", "Up", "Down"};
    for (int row = 0; row < 8; ++row) {
        auto* editor = dynamic_cast<KqCheckboxT<Shape2D>*>(page->GetEditors()[static_cast<size_t>(row)]);
        ASSERT_NE(editor, nullptr) << row;
        // Both sections repeat the four labels: row 5 gives 5 % 4 = 1, "Right" again.
        EXPECT_EQ(editor->GetLabel(), QString::fromLatin1(labels[row % 4])) << row;
    }
    EXPECT_EQ(page->objectName(), QStringLiteral("Measure2DProperty"));
    EXPECT_FALSE(page->IsOnButtonPage());
}

// Each case: the selection, whether feedback is on, and the sections shown.
TEST_F(MeasurePage, ShowsTheSectionsTheSelectionHas)
{
    Pattern* pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 0.0f);
    // The window hands a pattern over with what is selected of it.
    Pattern* segmentOf = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 200.0f);
    segmentOf->Deselect();
    segmentOf->GetLineList()[0]->Select();
    pattern->Select();
    Shape2D* closed = shapes[0].get();
    closed->Select();
    auto open = std::make_unique<Shape2D>();
    open->BuildPolygon(QuilvanixTest::kSquare, nullptr, false, false, false);
    open->Select();
    Shape2D* partial = shapes[1].get();
    // One edge is selected and the shape itself is not, which sets this closed shape apart from
    // the wholly selected one.
    partial->GetLineList()[0]->Select();

    struct Case {
        const char* name;
        std::vector<Element*> selection;
        bool feedback;
        bool center;
        bool outline;
    };
    // Outline rows need three things at once: feedback on, a closed shape, and all of it selected.
    // Each other case breaks one of them, and a whole pattern gets neither section.
    const Case cases[] = {
        {"feedback off", {closed}, false, false, false},
        {"one segment of a pattern", {segmentOf}, true, true, false},
        {"a wholly selected closed shape", {closed}, true, true, true},
        {"an open shape", {open.get()}, true, true, false},
        {"a shape selected in part", {partial}, true, true, false},
        {"a whole pattern", {pattern}, true, false, false},
    };
    for (const Case& c : cases) {
        // The switch is set before the selection is handed over, so it already holds when the page
        // picks its sections.
        SetFeedback(c.feedback);
        page->SetSelection(c.selection);
        // Hiding both sections doesn't hide the page, as the first and last cases show; only the
        // empty selection below does.
        EXPECT_FALSE(page->isHidden()) << c.name;
        EXPECT_EQ(CenterShown(), c.center) << c.name;
        EXPECT_EQ(OutlineShown(), c.outline) << c.name;
    }

    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
}

TEST_F(MeasurePage, ATickedDirectionReachesEverySelectedShapeAsOneUndoStep)
{
    SetFeedback(true);
    for (auto& shape : shapes)
        shape->Select();
    // The second shape shows the direction already.
    shapes[1]->GetMeasure().SetDirectionShown(CenterLeft, true);
    page->SetSelection({shapes[0].get(), shapes[1].get()});
    QCheckBox* left = Box(0);
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->isChecked()) << "the first shape's value";

    const int before = editor().GetCurrentStackPosition();
    // click() acts as a user's press and emits clicked, which setChecked() would not.
    left->click();
    ASSERT_TRUE(left->isChecked());
    EXPECT_TRUE(shapes[0]->GetShowCenterMeasureLeft());
    EXPECT_TRUE(shapes[1]->GetShowCenterMeasureLeft());
    EXPECT_FALSE(shapes[0]->GetShowCenterMeasureRight());
    // Stops here on a wrong count, since Undo below would otherwise take back some other step or
    // only part of this one.
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);

    // The record names the measures it changed: undo reaches them after the
    // selection moved on.
    for (auto& shape : shapes)
        shape->Deselect();
    editor().Undo();
    // Undo restores what each shape had and doesn't just invert the tick: the first goes back to
    // off, the second was on before the click and stays on.
    EXPECT_FALSE(shapes[0]->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(shapes[1]->GetMeasure().IsDirectionShown(CenterLeft));

    editor().Redo();
    EXPECT_TRUE(shapes[0]->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(shapes[1]->GetMeasure().IsDirectionShown(CenterLeft));
}

// Segments: each selected segment's measure keeps its own state for undo.
TEST_F(MeasurePage, UndoPutsBackEachSegmentsOwnState)
{
    SetFeedback(true);
    Shape2D& shape = *shapes[0];
    Line* first = shape.GetLineList()[0];
    Line* second = shape.GetLineList()[1];
    first->Select();
    second->Select();
    second->GetMeasure().SetDirectionShown(CenterLeft, true);
    page->SetSelection({&shape});
    ASSERT_TRUE(CenterShown());

    Box(0)->click();
    EXPECT_TRUE(first->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(second->GetMeasure().IsDirectionShown(CenterLeft));
    // With only segments selected, the tick goes to their measures and leaves the shape's own
    // measure alone.
    EXPECT_FALSE(shape.GetMeasure().IsDirectionShown(CenterLeft));

    shape.Deselect();
    editor().Undo();
    EXPECT_FALSE(first->GetMeasure().IsDirectionShown(CenterLeft));
    EXPECT_TRUE(second->GetMeasure().IsDirectionShown(CenterLeft));
}

TEST_F(MeasurePage, TheOutlineRowsSwitchTheOutFlagOfTheWholeShape)
{
    SetFeedback(true);
    shapes[0]->Select();
    page->SetSelection({shapes[0].get()});
    ASSERT_TRUE(OutlineShown());
    // Row 5 is the second outline row, "Right", so it must set direction 4 + 3 = 7 and leave its
    // center counterpart, 3, off.
    Box(5)->click();
    EXPECT_TRUE(shapes[0]->GetMeasure().IsDirectionShown(4 + 3)) << "to the outline, right";
    EXPECT_FALSE(shapes[0]->GetMeasure().IsDirectionShown(3));
}

} // namespace
