// The arrangement rows nested in the pattern page: which rows a selection
// shows, and the point, position and orientation edits with their undo steps
// in the page's own pattern editor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/ArrangementPropertyWidget.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/KqSpinSliderListT.h"
#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// The first row chooses the point, and the other five depend on it. Shape Style is the front
// dependent row and Orientation the back one, which is how the tests reach them; the list sliders
// lie between, with Position Y at index 1.
const QStringList kRowLabels = {QStringLiteral("Point Name"), QStringLiteral("Shape Style"),
                                QStringLiteral("Position X"), QStringLiteral("Position Y"),
                                QStringLiteral("Offset"),     QStringLiteral("Orientation")};

// The document's points "Front_L", "Front_R" (paired) and "Back".
class ArrangementPage : public QuilvanixTest::LibraryGarmentTest {
protected:
    // The order of the names fixes the indices the tests expect: Front_L is 0, Front_R is 1 and
    // Back is 2. The library's list gets plain pointers, while the fixture keeps the ownership.
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        for (const char* name : {"Front_L", "Front_R", "Back"}) {
            points.push_back(std::make_unique<Arrangement>());
            points.back()->SetName(QString::fromLatin1(name));
            Library::GetInstance()->GetArrangements().push_back(points.back().get());
        }
        points[0]->SetPartner(points[1].get());
        // The context names the fixture's editor and leaves its last two parts null, so the tests
        // count undo records in editor().
        page = std::make_unique<ArrangementPropertyWidget>(
            PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr}, nullptr);
        page->resize(320, 400);
    }

    void TearDown() override
    {
        // The page goes first, while the patterns and points it refers to still exist.
        page.reset();
        SymmetryPairVector unlinked;
        points[0]->Unlink(unlinked);
        for (Pattern* pattern : made)
            pattern->Unlink(unlinked);
        // The unique_ptrs in points own these objects, so the list has to be emptied without
        // deleting them.
        Library::GetInstance()->GetArrangements().Clear(false);
        // A test that ends with Undo leaves a record that could be redone. It is dropped before
        // the patterns are taken out of the editor.
        editor().DiscardRedoRecords();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        // The qualified name calls the ClothItems version itself, whatever the editor's own class
        // declares.
        editor().ClothItems::ReleaseAll();
    }

    // A pattern on the named point (any name), at the height.
    Pattern* AddPlaced(const char* point, float height = 0.0f)
    {
        // The offset is 200 times the number of patterns already made: 0 for the first and 200 for
        // the second.
        Pattern* pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 200.0f * float(made.size()));
        Arrangement placement;
        placement.SetName(QString::fromLatin1(point));
        placement.SetHeight(height);
        pattern->SetArrangement(placement, Mat4Identity(), false);
        return pattern;
    }
    // Adding a pattern clears the selection: the patterns are selected whole
    // once all are there.
    static void SelectWhole(const std::vector<Pattern*>& patterns)
    {
        for (Pattern* pattern : patterns)
            pattern->Select();
    }

    QComboBox* PointBox() const { return page->GetPointEditor()->comboBox; }
    using ListSlider = KqSpinSlider<PatternList, int>;
    // The cast gives null for a slider of another type, and SliderBox uses the result unchecked,
    // so a changed row type shows up as a crash rather than a failed expectation.
    ListSlider* Slider(int row) const { return dynamic_cast<ListSlider*>(page->GetListSliders().at(row)); }
    QSpinBox* SliderBox(int row) const { return Slider(row)->spinBox; }
    KqSpinSliderT<Pattern, int>* Orientation() const
    {
        return dynamic_cast<KqSpinSliderT<Pattern, int>*>(page->GetDependentRows().back()->GetContentWidget());
    }
    // Not the opposite of DependentRowsHidden: with some rows hidden and others shown both return
    // false, so a half-updated page fails either check.
    bool DependentRowsShown() const
    {
        for (KqPropertyItem* row : page->GetDependentRows()) {
            if (row->IsItemHidden())
                return false;
        }
        return true;
    }
    bool DependentRowsHidden() const
    {
        for (KqPropertyItem* row : page->GetDependentRows()) {
            if (!row->IsItemHidden())
                return false;
        }
        return true;
    }

    // Declared before the page so that it outlives it, as members are destroyed in reverse order.
    std::vector<std::unique_ptr<Arrangement>> points;
    std::unique_ptr<ArrangementPropertyWidget> page;
};

TEST_F(ArrangementPage, BuildsSixRowsOfWhichTwoTakeTheSelectionThemselves)
{
    EXPECT_EQ(page->objectName(), QStringLiteral("Arrangement Property"));
    EXPECT_TRUE(page->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(page->GetScrollArea(), nullptr);
    QStringList labels;
    for (QLabel* label : page->findChildren<QLabel*>())
        labels.push_back(label->text());
    for (const QString& label : kRowLabels)
        EXPECT_TRUE(labels.contains(label)) << label.toStdString();

    // Later tests take rows by front, back and index without checking, and rely on these counts.
    ASSERT_EQ(page->GetDependentRows().size(), 5u);
    ASSERT_EQ(page->GetListSliders().size(), 3u);
    // "Shape Style" and "Orientation".
    EXPECT_EQ(page->GetEditors().size(), 2u);
    // A twin does not get the same value from these two editors but the mirrored one: Front_R for
    // Front_L, or -20 degrees for 20.
    EXPECT_FALSE(page->GetPointEditor()->GetSymmetryFlag());
    EXPECT_FALSE(Orientation()->GetSymmetryFlag());
    EXPECT_EQ(SliderBox(0)->maximum(), 100);
    EXPECT_EQ(Slider(2)->hSlider->pageStep(), 10);
    EXPECT_EQ(Orientation()->spinBox->maximum(), 360);
    // The page step is a tenth of the maximum.
    EXPECT_EQ(Orientation()->hSlider->pageStep(), 36);
}

// "Side" is the name of no point in the library, so that pattern counts as unassigned although its
// record carries a name. The box has four entries: the three points and "not assigned".
TEST_F(ArrangementPage, APatternOnNoPointShowsNotAssignedAndHidesTheOtherRows)
{
    Pattern* loose = AddPlaced("Side");
    Pattern* back = AddPlaced("BACK", 0.2f);
    SelectWhole({loose, back});
    page->SetSelection({loose});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(PointBox()->currentText(), QStringLiteral("not assigned"));
    EXPECT_EQ(PointBox()->count(), 4);
    EXPECT_TRUE(DependentRowsHidden());

    // The record's name differs from the point's only in letter case.
    page->SetSelection({back});
    EXPECT_EQ(PointBox()->currentText(), QStringLiteral("Back"));
    EXPECT_TRUE(DependentRowsShown());
    // The field shows 50 plus a hundred times the height, so 0.2 gives 70 and a height of 0 gives
    // 50.
    EXPECT_EQ(SliderBox(1)->value(), 70);

    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
}

// Only a whole pattern counts: segments of a pattern leave the rows as they
// were, and a pattern listed twice is read once.
TEST_F(ArrangementPage, ASegmentSelectionLeavesTheRowsAndARepeatedPatternCountsOnce)
{
    Pattern* back = AddPlaced("Back", 0.2f);
    // Point and height differ from those of the other pattern on purpose: had the page read this
    // one, the box would show Front_L and the field 40.
    Pattern* front = AddPlaced("Front_L", -0.1f);
    SelectWhole({back});
    page->SetSelection({back, back});
    EXPECT_EQ(page->GetPointEditor()->GetSelectedElements().size(), 1u);
    EXPECT_EQ(SliderBox(1)->value(), 70);

    front->GetLineList().front()->Select();
    page->SetSelection({front});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(PointBox()->currentText(), QStringLiteral("Back"));
    EXPECT_EQ(SliderBox(1)->value(), 70);
    EXPECT_EQ(page->GetSelectedElements().size(), 1u);
}

// The page refreshes its rows for a whole pattern only, which the window's
// selection kinds tell from the element alone.
TEST_F(ArrangementPage, TheSelectionKindTellsAWholePatternFromItsSegmentsAndPoints)
{
    Pattern* pattern = AddPlaced("Back");
    Fabric fabric;
    struct Case {
        const char* what;
        std::function<void()> select;
        int kind;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"whole", [&] { pattern->Select(); }, ELEMENT_2D_PATTERN},
        {"segment", [&] { pattern->GetLineList().front()->Select(); }, ELEMENT_2D_LINE},
        {"point", [&] { pattern->GetPointList().front()->Select(); }, ELEMENT_2D_POINT},
    };
    // Each case starts from a deselected pattern, otherwise the selection of the case before would
    // still count.
    for (const Case& test : cases) {
        pattern->Deselect();
        test.select();
        EXPECT_EQ(Quilvanix::GetSelectionKind(pattern), test.kind) << test.what;
    }
    EXPECT_EQ(Quilvanix::GetSelectionKind(&fabric), ELEMENT_FABRIC);
    EXPECT_EQ(Quilvanix::GetSelectionKind(nullptr), 0);

    pattern->Deselect();
    pattern->GetLineList().front()->Select();
    Pattern* whole = AddPlaced("Back");
    // Adding the second pattern cleared the selection made above, so the segment is selected
    // again.
    pattern->GetLineList().front()->Select();
    whole->Select();
    // The fabric is of another kind and the first pattern has only a segment selected, so the
    // search has to pass over both.
    EXPECT_EQ(Quilvanix::FindFirstOfSelectionKind(ELEMENT_2D_PATTERN, {&fabric, pattern, whole}), whole);
    EXPECT_EQ(Quilvanix::FindFirstOfSelectionKind(ELEMENT_2D_PATTERN, {&fabric, pattern}), nullptr);
}

TEST_F(ArrangementPage, ChoosingNotAssignedFreesThePatternAndItsTwinInOneStepAndHidesTheRows)
{
    Pattern* left = AddPlaced("Front_L");
    Pattern* right = AddPlaced("Front_R");
    SelectWhole({left});
    left->SetPartner(right);
    page->SetSelection({left});
    ASSERT_TRUE(DependentRowsShown());
    const size_t before = editor().GetUndoRecordCount();

    // Changing the index emits the combo box's signal, so the edit runs as it does for a user's
    // choice.
    PointBox()->setCurrentIndex(PointBox()->findText(QStringLiteral("not assigned")));
    // An index of -1 means the pattern is on no point.
    EXPECT_EQ(left->GetArrangementPointIndex(), -1);
    EXPECT_EQ(right->GetArrangementPointIndex(), -1);
    // One record covers both patterns, so a single Undo brings the pair back to points 0 and 1.
    EXPECT_EQ(editor().GetUndoRecordCount(), before + 1);
    EXPECT_TRUE(DependentRowsHidden()) << "the page reads the selection again after a choice";

    editor().Undo();
    EXPECT_EQ(left->GetArrangementPointIndex(), 0);
    EXPECT_EQ(right->GetArrangementPointIndex(), 1);

    // Choosing a point shows the rows again.
    page->SetSelection({left});
    PointBox()->setCurrentIndex(PointBox()->findText(QStringLiteral("not assigned")));
    PointBox()->setCurrentIndex(PointBox()->findText(QStringLiteral("Back")));
    EXPECT_EQ(left->GetArrangementPointIndex(), 2);
    EXPECT_EQ(right->GetArrangementPointIndex(), -1) << "the point has no partner for the twin";
    EXPECT_TRUE(DependentRowsShown());
}

TEST_F(ArrangementPage, PositionYMovesTheAverageOfTheSelectedPatternsAsOneUndoStep)
{
    Pattern* low = AddPlaced("Back", 0.1f);
    Pattern* high = AddPlaced("Back", 0.3f);
    SelectWhole({low, high});
    page->SetSelection({low, high});
    QSpinBox* field = SliderBox(1);
    EXPECT_EQ(field->value(), 70);
    const size_t before = editor().GetUndoRecordCount();

    // The heights 0.1 and 0.3 average 0.2, shown as 70. Entering 60 asks for an average of 0.1, so
    // both patterns move down by 0.1 and keep their distance instead of taking one common height.
    field->setValue(60);
    EXPECT_NEAR(low->arrangement.GetHeight(), 0.0f, 1e-6f);
    EXPECT_NEAR(high->arrangement.GetHeight(), 0.2f, 1e-6f);
    EXPECT_EQ(editor().GetUndoRecordCount(), before + 1);

    editor().Undo();
    EXPECT_NEAR(low->arrangement.GetHeight(), 0.1f, 1e-6f);
    EXPECT_NEAR(high->arrangement.GetHeight(), 0.3f, 1e-6f);
}

TEST_F(ArrangementPage, AnOrientationTurnsATiedTwinTheOtherWayAndUndoesBoth)
{
    Pattern* left = AddPlaced("Front_L");
    Pattern* right = AddPlaced("Front_R");
    SelectWhole({left});
    left->SetPartner(right);
    left->arrangement.SetAngle(-30.7f);
    right->arrangement.SetAngle(30.7f);
    page->SetSelection({left});
    QSpinBox* field = Orientation()->spinBox;
    // The field shows the angle plus 180, with the fraction cut off before the shift: -30.7
    // becomes -30 and then 150. Cutting after the shift would turn 149.3 into 149.
    EXPECT_EQ(field->value(), 150);
    const size_t before = editor().GetUndoRecordCount();

    // 200 stands for 200 - 180 = 20 degrees, and the twin gets the negated angle.
    field->setValue(200);
    EXPECT_FLOAT_EQ(left->arrangement.GetAngle(), 20.0f);
    EXPECT_FLOAT_EQ(right->arrangement.GetAngle(), -20.0f);
    EXPECT_EQ(editor().GetUndoRecordCount(), before + 1);

    editor().Undo();
    EXPECT_FLOAT_EQ(left->arrangement.GetAngle(), -30.0f) << "the slider holds whole degrees";
    EXPECT_FLOAT_EQ(right->arrangement.GetAngle(), 30.0f);

    // The shape style reaches the twin through the twin rule.
    auto* style = dynamic_cast<KqComboBoxT<Pattern, int>*>(page->GetDependentRows().front()->GetContentWidget());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->comboBox->currentText(), QStringLiteral("Flat"));
    // The type's value is used directly as the box index, so the entries have to stand in the
    // order of the type values.
    style->comboBox->setCurrentIndex(Arrangement::kTypeCurved);
    EXPECT_EQ(left->GetArrangementShapeType(), Arrangement::kTypeCurved);
    EXPECT_EQ(right->GetArrangementShapeType(), Arrangement::kTypeCurved);
}

} // namespace
