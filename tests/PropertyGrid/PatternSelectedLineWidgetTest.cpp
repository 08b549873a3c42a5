// The pattern page's rows of the selected outline segments: which rows it
// builds, the length texts, which rows a selection shows, and an edit of
// the selected segments as one undo step that puts back each segment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "KqWidget/KqEditor.h"
#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckboxVT.h"
#include "PropertyGrid/KqDoubleSpinboxVT.h"
#include "PropertyGrid/KqSpinSliderVT.h"
#include "PropertyGrid/PagePhysical.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// The number handed to SetPlugInEnabled to switch seam taping off. Only the row-building test uses
// it.
constexpr int kSeamTapingFeature = 51;

// Each test makes patterns with AddPattern, selects some of their segments, hands the patterns to
// the page with SetSelection and then finds the page's editors by caption. Editor pointers belong
// to the current page, so they must be looked up again after each MakePage.
class PatternSelectedLine : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the plug-ins and the unit, and the page last. The
        // page chooses its rows while it is built, so switches set later would not change them.
        LibraryGarmentTest::SetUp();
        Library::GetInstance()->InitPlugIns(1);
        // Texts such as "100.0mm" rest on this code. The length text test changes it on the shared
        // Library, so it is set anew for each test.
        Library::GetInstance()->SetUnitCode(4); // millimetres
        MakePage();
    }

    void TearDown() override
    {
        // The page goes first because it works with raw pointers to the selected elements, which
        // the steps below take apart. Partners are then unlinked and patterns detached before the
        // editor is cleared and its items are released.
        page.reset();
        editor().DiscardRedoRecords();
        for (Pattern* pattern : made) {
            SymmetryPairVector unlinked;
            pattern->Unlink(unlinked);
            pattern->DetachFromParent();
        }
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    void MakePage()
    {
        // Without this reset the new page would be built while the old one still lives, since the
        // assignment destroys the old page only after make_unique has returned.
        page.reset();
        page = std::make_unique<PatternPropertyWidget>(
            PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr}, nullptr);
        page->resize(320, 900);
    }

    Pattern* AddPattern()
    {
        // The factor counts the patterns made before this one, so the second argument is 0 for the
        // first pattern, 200 for the second and 400 for the third. The sides of the square are 100
        // mm long.
        Pattern* pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 200.0f * float(made.size()));
        // A test starts with no segment selected and picks its own, so the expected lengths and
        // states cover exactly the segments it names.
        for (Line* line : pattern->GetLineList())
            line->Deselect();
        return pattern;
    }

    static KqPropertyItem* RowOf(QWidget* widget)
    {
        // The walk starts at the widget itself and stops at the nearest row, so an editor inside a
        // section gives its own row and not the row of the section title. A widget outside all
        // rows gives null.
        for (QWidget* up = widget; up != nullptr; up = up->parentWidget())
            if (auto* row = qobject_cast<KqPropertyItem*>(up))
                return row;
        return nullptr;
    }

    // The editors whose caption reads the label, in page order.
    template <class Editor>
    std::vector<Editor*> Editors(const QString& label) const
    {
        std::vector<Editor*> found;
        // The editor templates share their base's meta-object: the type is
        // told by dynamic_cast.
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            auto* editor = dynamic_cast<Editor*>(widget);
            if (editor == nullptr)
                continue;
            // The captions are searched at any depth below the editor. The break counts an editor
            // once even if two of its labels carry the same text.
            for (QLabel* caption : editor->template findChildren<QLabel*>())
                if (caption->text() == label) {
                    found.push_back(editor);
                    break;
                }
        }
        return found;
    }
    template <class Editor>
    Editor* EditorOf(const QString& label) const
    {
        // Null stands for no match and for several matches alike, so a caption that occurs twice
        // has to go through Editors and an index.
        const std::vector<Editor*> found = Editors<Editor>(label);
        return found.size() == 1 ? found.front() : nullptr;
    }
    QString Text(const QString& label, size_t which = 0) const
    {
        const std::vector<KqEditor*> found = Editors<KqEditor>(label);
        return which < found.size() ? found[which]->GetText() : QStringLiteral("<none>");
    }
    // A null editor counts as not shown. Any other editor must sit inside a KqPropertyItem,
    // because the row found is used without a check.
    bool Shown(QWidget* editor) const { return editor != nullptr && !RowOf(editor)->IsItemHidden(); }

    std::unique_ptr<PatternPropertyWidget> page;
};

TEST_F(PatternSelectedLine, BuildsTheRowsWithTheirRanges)
{
    const QString section = QStringLiteral("Selected Line");
    // The caption occurs twice, once for the 2D and once for the 3D length.
    EXPECT_EQ(Editors<KqEditor>(QStringLiteral("    + Symmetric Line Length")).size(), 2u);
    for (const char* label : {"Elastic", "Seam Taping", "Curved Side Geometry", "Double Sided"})
        EXPECT_NE(EditorOf<KqCheckboxVT<Shape2D>>(QString::fromLatin1(label)), nullptr) << label;
    const struct {
        const char* label;
        int minimum, maximum;
    } sliders[] = {{"Strength", 1, 100}, {"Ratio", 0, 200}, {"Curvature (%)", 0, 100}};
    for (const auto& row : sliders) {
        auto* slider = EditorOf<KqSpinSliderVT<Shape2D, int>>(QString::fromLatin1(row.label));
        ASSERT_NE(slider, nullptr) << row.label;
        EXPECT_EQ(slider->spinBox->minimum(), row.minimum) << row.label;
        EXPECT_EQ(slider->spinBox->maximum(), row.maximum) << row.label;
    }
    auto* width = EditorOf<KqSpinSliderVT<Shape2D, float>>(QStringLiteral("Width (mm)"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->spinBox->minimum(), 1);
    EXPECT_EQ(width->spinBox->maximum(), 20);
    auto* total = EditorOf<KqDoubleSpinboxT<Shape2D, float>>(QStringLiteral("Total Length (mm)"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->doubleSpinBox->decimals(), 1);
    EXPECT_TRUE(total->GetFirstValueOnly());
    EXPECT_FALSE(total->GetSymmetryFlag());
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_NE((EditorOf<KqDoubleSpinboxVT<Shape2D, float>>(QStringLiteral("Segment Length (mm)"))), nullptr);
    // The taping fabric's page, and the partial fabric's of "Bond".
    EXPECT_EQ(page->findChildren<PagePhysical*>().size(), 2u);

    // Without the seam taping switch the taping rows are not built.
    Library::GetInstance()->InitPlugIns(1);
    // The switch has to change before MakePage, as the rows are chosen during building. The
    // editors looked up above belong to the first page and must not be used after the rebuild.
    Library::GetInstance()->SetPlugInEnabled(kSeamTapingFeature, false);
    MakePage();
    EXPECT_EQ(EditorOf<KqCheckboxVT<Shape2D>>(QStringLiteral("Seam Taping")), nullptr);
    EXPECT_EQ((EditorOf<KqSpinSliderVT<Shape2D, float>>(QStringLiteral("Width (mm)"))), nullptr);
    // Only the page of "Bond" is left, so the switch takes away the taping fabric's page along
    // with the check box and the width.
    EXPECT_EQ(page->findChildren<PagePhysical*>().size(), 1u);
    EXPECT_NE(EditorOf<KqCheckboxVT<Shape2D>>(QStringLiteral("Elastic")), nullptr);
}

TEST_F(PatternSelectedLine, LengthTextsInTheDisplayUnitWithTheSymmetricTwin)
{
    Pattern* front = AddPattern();
    Pattern* twin = AddPattern();
    Pattern* other = AddPattern();
    front->GetLineList()[0]->Select();
    const QString symmetric = QStringLiteral("    + Symmetric Line Length");

    page->SetSelection({front});
    EXPECT_EQ(Text(QStringLiteral("2D Line Length")), QStringLiteral("100.0mm"));
    // Measured on the flat mesh the pattern has before any simulation.
    EXPECT_EQ(Text(QStringLiteral("3D Line Length")), QStringLiteral("100.0mm"));
    // Without a partner there is no twin segment to add, so the row stays hidden.
    EXPECT_FALSE(Shown(Editors<KqEditor>(symmetric)[0]));

    front->SetPartner(twin);
    // The selection is handed over again so that the page takes in the new partner. The symmetric
    // text is then the segment plus its twin, 100 + 100 = 200 mm.
    page->SetSelection({front});
    EXPECT_EQ(Text(symmetric, 0), QStringLiteral("200.0mm"));
    // The twin's segment measured on the twin's mesh.
    EXPECT_EQ(Text(symmetric, 1), QStringLiteral("200.0mm"));
    EXPECT_TRUE(Shown(Editors<KqEditor>(symmetric)[0]));
    EXPECT_TRUE(Shown(Editors<KqEditor>(symmetric)[1]));

    const struct {
        int unit;
        const char* text;
    } units[] = {{3, "10.00cm"}, {2, "3.937in"}};
    for (const auto& row : units) {
        Library::GetInstance()->SetUnitCode(row.unit);
        // No segment of the third pattern is selected, so it adds nothing and the length stays 100
        // mm: 10.00 cm, or 100 / 25.4 = 3.937 in. The twin does not count in this row either.
        page->SetSelection({front, other});
        EXPECT_EQ(Text(QStringLiteral("2D Line Length")), QString::fromLatin1(row.text));
    }
}

// Curved side geometry is for the outline of patterns and holes.
TEST_F(PatternSelectedLine, ShowsTheCurvedSideGeometryForSelectedSegmentsOfPatternsAndHoles)
{
    Pattern* front = AddPattern();
    auto* curved = EditorOf<KqCheckboxVT<Shape2D>>(QStringLiteral("Curved Side Geometry"));
    auto* taping = EditorOf<KqCheckboxVT<Shape2D>>(QStringLiteral("Seam Taping"));
    Shape2D pocket(std::vector<vec2>{vec2(10, 10), vec2(30, 10), vec2(30, 30)}, nullptr, true, false, false);
    // The pocket has a selected segment from the start, so the rows hidden below are due to the
    // kind of shape and not to a missing selection.
    pocket.GetLineList()[0]->Select();

    page->SetSelection({front});
    EXPECT_FALSE(Shown(curved)) << "no segment selected";
    // Seam taping depends on the kind of shape alone, while curved side geometry also needs a
    // selected segment.
    EXPECT_TRUE(Shown(taping));
    front->GetLineList()[1]->Select();
    page->SetSelection({front});
    EXPECT_TRUE(Shown(curved));
    page->SetSelection({&pocket});
    EXPECT_FALSE(Shown(curved));
    EXPECT_FALSE(Shown(taping));
    // Only the hole flag changes between the two hand-overs, with the same segment selected, so
    // the flag alone brings both rows back.
    pocket.SetHole(true);
    page->SetSelection({&pocket});
    EXPECT_TRUE(Shown(curved));
    EXPECT_TRUE(Shown(taping));
}

// The record names the segments: undo puts back each one's state even
// after the selection moved on.
TEST_F(PatternSelectedLine, ACheckedElasticReachesEverySelectedSegmentAndUndoPutsEachBack)
{
    Pattern* front = AddPattern();
    Pattern* twin = AddPattern();
    front->SetPartner(twin);
    Line* first = front->GetLineList()[0];
    Line* second = front->GetLineList()[2];
    first->Select();
    second->Select();
    // One selected segment is elastic already and the other is not. This makes the box mixed, and
    // it lets undo be told apart from simply turning elastic off everywhere.
    second->SetRubberBand(true, 0.8f, 10000000.0f);
    auto* elastic = EditorOf<KqCheckboxVT<Shape2D>>(QStringLiteral("Elastic"));
    ASSERT_NE(elastic, nullptr);

    page->SetSelection({front});
    EXPECT_TRUE(elastic->IsMixed());
    EXPECT_FALSE(elastic->checkBox->isChecked()) << "the first segment's state";
    const int before = editor().GetCurrentStackPosition();
    // The box shows the first segment's unchecked state, so a single click checks it and writes
    // "on" to both segments.
    elastic->checkBox->click();
    EXPECT_TRUE(first->IsRubberBand());
    EXPECT_TRUE(second->IsRubberBand());
    EXPECT_TRUE(twin->GetLineList()[0]->IsRubberBand()) << "the mirrored half follows";
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);

    // The selection moves from segment 0 to segment 1 before the undo. A record that went by the
    // current selection would miss segment 0 and change segment 1.
    first->Deselect();
    front->GetLineList()[1]->Select();
    editor().Undo();
    EXPECT_FALSE(first->IsRubberBand());
    EXPECT_TRUE(second->IsRubberBand());
    EXPECT_FALSE(twin->GetLineList()[0]->IsRubberBand());
    EXPECT_FALSE(front->GetLineList()[1]->IsRubberBand());
    editor().Redo();
    EXPECT_TRUE(first->IsRubberBand());
    EXPECT_FALSE(front->GetLineList()[1]->IsRubberBand());
}

// A typed segment length moves the end of each selected segment along it,
// the elastic ratio staying, as one step; undo gives back the outline
// whatever is selected by then.
TEST_F(PatternSelectedLine, ATypedSegmentLengthMovesTheOutlineAsOneStep)
{
    Pattern* front = AddPattern();
    front->GetLineList()[0]->Select();
    front->GetLineList()[1]->Select();
    auto* length = EditorOf<KqDoubleSpinboxVT<Shape2D, float>>(QStringLiteral("Segment Length (mm)"));
    auto* ratio = EditorOf<KqSpinSliderVT<Shape2D, int>>(QStringLiteral("Ratio"));
    ASSERT_NE(length, nullptr);
    page->SetSelection({front});
    EXPECT_DOUBLE_EQ(length->doubleSpinBox->value(), 100.0);
    const int before = editor().GetCurrentStackPosition();
    // The page is shown and active before the clicks and key presses that follow, so that the spin
    // box can take them.
    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    QuilvanixTest::Click(length->doubleSpinBox);
    // Selecting the old text first makes "50" replace it rather than add to it. Return then
    // commits the value.
    length->doubleSpinBox->selectAll();
    QuilvanixTest::Type(length->doubleSpinBox, QStringLiteral("50"));
    QuilvanixTest::Key(length->doubleSpinBox, Qt::Key_Return);
    const mat3 world = front->GetWorldMatrix();
    EXPECT_NEAR(front->GetLineList()[0]->GetLength(world), 50.0f, 1e-3f);
    EXPECT_NEAR(front->GetLineList()[1]->GetLength(world), 50.0f, 1e-3f);
    // Only the length changes. The ratio keeps the 0.8 a new segment has, which the slider shows
    // as 80 percent.
    EXPECT_FLOAT_EQ(front->GetLineList()[0]->GetRubberBandRatio(), 0.8f);
    EXPECT_EQ(ratio->spinBox->value(), 80);
    EXPECT_DOUBLE_EQ(length->doubleSpinBox->value(), 50.0);
    // Two segments moved, yet the stack grows by one record.
    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);

    for (Line* line : front->GetLineList())
        line->Deselect();
    // Segment 2 was not selected for the edit, so undo has to find the old outline from its record
    // and not from the selection.
    front->GetLineList()[2]->Select();
    editor().Undo();
    const PointList& points = front->GetPointList();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(points.size(), QuilvanixTest::kSquare.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i]->GetPosition2D().x, QuilvanixTest::kSquare[i].x, 1e-3f) << i;
        EXPECT_NEAR(points[i]->GetPosition2D().y, QuilvanixTest::kSquare[i].y, 1e-3f) << i;
    }
}

} // namespace

namespace {

// The taping page gets the taping fabric of every taped selected segment,
// its symmetric twin segment's too, and hides without one.
TEST_F(PatternSelectedLine, TheTapingPageGetsTheTapingFabricsOfTheSelectedSegments)
{
    Pattern* front = AddPattern();
    Pattern* twin = AddPattern();
    front->SetPartner(twin);
    front->GetLineList()[0]->Select();
    front->GetLineList()[1]->Select();
    // The taping fabric's page comes first of the two, ahead of the one for "Bond".
    auto* page2 = page->findChildren<PagePhysical*>().front();

    page->SetSelection({front});
    // isHidden reads the widget's own hidden state, so it gives an answer here although the whole
    // page was never shown.
    EXPECT_TRUE(page2->isHidden());

    front->GetLineList()[0]->SetSeamTaping(true);
    twin->GetLineList()[0]->SetSeamTaping(true);
    page->SetSelection({front});
    EXPECT_FALSE(page2->isHidden());
    // The comparison is ordered, with the selected segment's fabric ahead of its twin's. Segment 1
    // is selected but not taped and adds nothing.
    const std::vector<Element*> expected = {front->GetLineList()[0]->GetTapingFabric().get(),
                                            twin->GetLineList()[0]->GetTapingFabric().get()};
    EXPECT_EQ(page2->GetSelection(), expected);
}

// A typed total is shared out as one ratio over the selected segments and
// shown again as typed; a total of 0 changes nothing.
TEST_F(PatternSelectedLine, ATypedTotalLengthBecomesOneRatioOfTheSelectedSegments)
{
    Pattern* front = AddPattern();
    front->GetLineList()[0]->Select();
    front->GetLineList()[1]->Select();
    front->GetLineList()[1]->SetRubberBand(false, 0.5f, 1.0f);
    auto* total = EditorOf<KqDoubleSpinboxT<Shape2D, float>>(QStringLiteral("Total Length (mm)"));
    ASSERT_NE(total, nullptr);
    page->SetSelection({front});
    // The total is each length times its ratio: 100 * 0.8 + 100 * 0.5 = 130. It is one value for
    // the whole selection, so differing ratios do not make it mixed.
    EXPECT_DOUBLE_EQ(total->doubleSpinBox->value(), 130.0);
    EXPECT_FALSE(total->IsMixed());

    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    // 150 over 200 mm of selected outline gives the ratio 0.75 for both segments. The 0 typed next
    // leaves that ratio alone, and the box goes back to 150, so both rounds check the same
    // numbers.
    for (const char* typed : {"150", "0"}) {
        SCOPED_TRACE(typed);
        QuilvanixTest::Click(total->doubleSpinBox);
        total->doubleSpinBox->selectAll();
        QuilvanixTest::Type(total->doubleSpinBox, QString::fromLatin1(typed));
        QuilvanixTest::Key(total->doubleSpinBox, Qt::Key_Return);
        EXPECT_FLOAT_EQ(front->GetLineList()[0]->GetRubberBandRatio(), 0.75f);
        EXPECT_FLOAT_EQ(front->GetLineList()[1]->GetRubberBandRatio(), 0.75f);
        // Segment 2 is not selected and keeps the ratio a new segment has.
        EXPECT_FLOAT_EQ(front->GetLineList()[2]->GetRubberBandRatio(), 0.8f);
        EXPECT_DOUBLE_EQ(total->doubleSpinBox->value(), 150.0);
    }
}

} // namespace

namespace {

// The segments follow a dragged strength slider without records; the
// release leaves one record back to each segment's strength at the press.
TEST_F(PatternSelectedLine, ADraggedStrengthIsOneUndoStepBackToEachSegmentsStrength)
{
    Pattern* front = AddPattern();
    Line* first = front->GetLineList()[0];
    Line* second = front->GetLineList()[1];
    first->Select();
    second->Select();
    first->SetRubberBand(true, 0.8f, 10000000.0f);
    // One slider step stands for 1000000, so this strength lies between 25 and 26. Undo can bring
    // it back exactly only if the record holds the segment's own value and not the slider's whole
    // number.
    second->SetRubberBand(true, 0.8f, 25500000.0f);
    auto* strength = EditorOf<KqSpinSliderVT<Shape2D, int>>(QStringLiteral("Strength"));
    ASSERT_NE(strength, nullptr);
    page->SetSelection({front});
    EXPECT_EQ(strength->spinBox->value(), 10);

    const int before = editor().GetCurrentStackPosition();
    // The press opens the drag. Until the release, slider values go straight to the segments and
    // the stack position stays put.
    strength->OnSliderPress();
    strength->hSlider->setValue(30);
    EXPECT_FLOAT_EQ(second->GetRubberBandK(), 30000000.0f) << "the segments follow the slider";
    strength->hSlider->setValue(40);
    EXPECT_EQ(editor().GetCurrentStackPosition(), before);
    strength->OnSliderRelease();
    EXPECT_FLOAT_EQ(first->GetRubberBandK(), 40000000.0f);
    EXPECT_FLOAT_EQ(second->GetRubberBandK(), 40000000.0f);
    // The drag passed through 30 and 40 but left one record, so a single undo skips 30 and returns
    // to the strengths at the press.
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);
    editor().Undo();
    EXPECT_FLOAT_EQ(first->GetRubberBandK(), 10000000.0f);
    EXPECT_FLOAT_EQ(second->GetRubberBandK(), 25500000.0f);
}

} // namespace

namespace {

// Undoing "taping off" gives each segment back its own taping fabric with
// the user's settings; redo turns it off again.
TEST_F(PatternSelectedLine, UndoingTapingOffGivesBackEachSegmentsTapingFabric)
{
    Pattern* front = AddPattern();
    Pattern* twin = AddPattern();
    front->SetPartner(twin);
    Line* line = front->GetLineList()[0];
    line->Select();
    line->SetSeamTaping(true);
    twin->GetLineList()[0]->SetSeamTaping(true);
    // The copies keep both fabrics alive while taping is off and serve as the identity to compare
    // with. An undo that made new fabrics with equal settings would fail below.
    const std::shared_ptr<Fabric> fabric = line->GetTapingFabric();
    const std::shared_ptr<Fabric> twinFabric = twin->GetLineList()[0]->GetTapingFabric();
    auto* taping = EditorOf<KqCheckboxVT<Shape2D>>(QStringLiteral("Seam Taping"));
    ASSERT_NE(taping, nullptr);
    // Taping is on before the hand-over, so the box starts checked and the click turns it off for
    // the segment and its twin.
    page->SetSelection({front});
    ASSERT_TRUE(taping->checkBox->isChecked());

    const int before = editor().GetCurrentStackPosition();
    taping->checkBox->click();
    EXPECT_FALSE(line->IsSeamTaping());
    EXPECT_FALSE(twin->GetLineList()[0]->IsSeamTaping());
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);
    editor().Undo();
    EXPECT_TRUE(line->IsSeamTaping());
    EXPECT_EQ(line->GetTapingFabric(), fabric);
    EXPECT_EQ(twin->GetLineList()[0]->GetTapingFabric(), twinFabric);
    editor().Redo();
    EXPECT_FALSE(line->IsSeamTaping());
    // The neighbouring segment was neither taped nor selected, and the redo must not reach it.
    EXPECT_FALSE(front->GetLineList()[1]->IsSeamTaping());
}

} // namespace
