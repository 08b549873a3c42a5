// The sewing page over seam groups, one of them with a mirrored twin: what
// it shows for a selection, and edits that reach the selected groups and
// their twins as one undo step of the page's pattern editor, with the
// record and update level of each row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/SeamLinePairGroupPropertyWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapProperty.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using IntRecord = UnReSetParameter<SeamLinePairGroup, int>;
using BoolRecord = UnReSetParameter<SeamLinePairGroup, bool>;

// Group A, sewn between two patterns, has the twin A' on two more; group B
// has none. The page is built by each test, after it chose the unit and the
// switches the page reads then.
class SewingPage : public WithFabric {
protected:
    // The two groups that become twins, and group B, each get two patterns of their own, so an
    // edit that reaches a wrong group shows up in that group's own values. SetPartner is called on
    // group A only.
    void SetUp() override
    {
        WithFabric::SetUp();
        for (auto& pattern : patterns)
            pattern = MakeEdgePattern({0, 100});
        groupA.reset(SewLines(*patterns[0], 1, *patterns[1], 1));
        twinA.reset(SewLines(*patterns[2], 1, *patterns[3], 1));
        groupB.reset(SewLines(*patterns[4], 1, *patterns[5], 1));
        groupA->SetPartner(twinA.get());
        // A fatal failure here makes gtest skip the test body, so no test runs with an A that
        // lacks its twin.
        ASSERT_EQ(groupA->GetTwin(), twinA.get());
    }
    // The page holds pointers to the editor, the main frame and the selected groups. It is
    // destroyed here, while all of those fixture members still exist.
    void TearDown() override { page.reset(); }

    // The context carries the addresses of the fixture's own editor and main frame, so undo steps
    // made by the page can be read back through Records and Newest. The page is sized but not
    // shown; tests that type call ShowPage as well.
    void MakePage()
    {
        PropertyPageContext context;
        context.library = Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        page = std::make_unique<SeamLinePairGroupPropertyWidget>(context, nullptr);
        page->resize(320, 600);
    }
    // Shown and active, for edits typed into a field.
    void ShowPage()
    {
        // The failure is not fatal: the test runs on, and later checks on typed values may then
        // fail for lack of focus.
        if (!ShowActive(*page))
            ADD_FAILURE() << "the page did not become active";
    }
    // The order of the vector is passed on unchanged, which lets a test select groups in another
    // order than that of their IDs.
    void Select(const std::vector<SeamLinePairGroup*>& groups) { page->SetSelection({groups.begin(), groups.end()}); }

    // This is a position and not a total: Undo lowers it, so after one step is undone it reads 0
    // again and the next edit brings it back to 1.
    size_t Records() const { return editor.GetUndoPosition(); }
    // The record the newest step wraps.
    const UnReFunction* Newest() const
    {
        // Records() - 1 is unsigned and would wrap at zero, so call this through NewestAs, which
        // checks for an empty history first.
        const auto* group = dynamic_cast<const UnReMultipleOperations*>(editor.GetUndoRecord(Records() - 1));
        // A step that wraps two or more records gives null as well, so a test that gets a record
        // here has also shown that the edit made exactly one.
        return group != nullptr && group->Count() == 1 ? group->GetChild(0) : nullptr;
    }
    // Null stands for three cases: no step at all, a step that doesn't wrap exactly one record, or
    // a record of another type. Tests therefore assert on the pointer before they read from it.
    template <class Record>
    const Record* NewestAs() const
    {
        return Records() > 0 ? dynamic_cast<const Record*>(Newest()) : nullptr;
    }
    // Enters text as a user would: the click gives the inner line edit the focus, selecting
    // everything makes the typed text replace the old value, and Return commits it. The page has
    // to be shown and active first.
    static void Commit(QAbstractSpinBox* box, const QString& text)
    {
        Click(box->findChild<QLineEdit*>());
        box->findChild<QLineEdit*>()->selectAll();
        Type(box, text);
        Key(box, Qt::Key_Return);
    }

    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    // Members are destroyed in reverse order, so the groups go before the patterns they sew
    // together, and the patterns before the editor.
    std::unique_ptr<Pattern> patterns[6];
    std::unique_ptr<SeamLinePairGroup> groupA, twinA, groupB;
    std::unique_ptr<SeamLinePairGroupPropertyWidget> page;
};

} // namespace

TEST_F(SewingPage, ShowsTheFirstGroupsValuesAndFoldsOnlyForOrdinarySewing)
{
    MakePage();
    EXPECT_TRUE(page->isHidden());
    // The program builds the page with the sub-layer switch off.
    EXPECT_EQ(page->GetSubLayerRow(), nullptr);
    EXPECT_EQ(page->GetSubLayerEditor(), nullptr);

    // Fold strength is five times this scale with the fraction dropped: 2.5 gives 12.5, which the
    // row shows as 12. The other way round, a strength of 40 gives a scale of 8.
    groupA->fBKScale = 2.5f;
    groupA->SetFoldAngle(90);
    Select({groupA.get()});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->GetFoldStrengthEditor()->spinBox->value(), 12);
    EXPECT_EQ(page->GetFoldAngleEditor()->spinBox->value(), 90);
    // Intensity 10, thickness 1.5 and line type 1 are not set by this test; they are what the
    // group has after SetUp.
    EXPECT_EQ(page->GetIntensityEditor()->spinBox->value(), 10);
    EXPECT_DOUBLE_EQ(page->GetThicknessEditor()->doubleSpinBox->value(), 1.5);
    QComboBox* type = page->GetSewingLineTypeEditor()->comboBox;
    EXPECT_EQ(type->count(), 2);
    // The index of an entry is the line type itself: 1 is ordinary sewing and 0 is offset on the
    // boundary.
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(type->iconSize(), QSize(80, 20));
    // The entries show pictures only, each a shipped drawing.
    for (int entry : {0, 1}) {
        EXPECT_TRUE(type->itemText(entry).isEmpty());
        EXPECT_FALSE(type->itemIcon(entry).pixmap(80, 20).isNull()) << entry;
    }
    EXPECT_TRUE(page->GetFoldStrengthEditor()->spinBox->isEnabled());

    // Offset on the boundary: the fold rows are shown but take no input.
    groupB->SetSewingLineType(0);
    Select({groupB.get()});
    EXPECT_EQ(type->currentIndex(), 0);
    for (KqSpinSliderT<SeamLinePairGroup, int>* fold : {page->GetFoldStrengthEditor(), page->GetFoldAngleEditor()}) {
        // The two halves of a row are locked in different ways: the slider is disabled, while the
        // spin box turns read-only.
        EXPECT_FALSE(fold->hSlider->isEnabled());
        EXPECT_TRUE(fold->spinBox->isReadOnly());
    }

    // Slider pages: a tenth of each range.
    EXPECT_EQ(page->GetFoldStrengthEditor()->hSlider->pageStep(), 10);
    EXPECT_EQ(page->GetFoldAngleEditor()->hSlider->pageStep(), 36);
    EXPECT_EQ(page->GetIntensityEditor()->hSlider->pageStep(), 40);
    // A page step of 40 means a range of 400, which from a minimum of -200 ends at 200.
    EXPECT_EQ(page->GetIntensityEditor()->spinBox->minimum(), -200);

    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
}

TEST_F(SewingPage, ATypedFoldStrengthReachesTheTwinAsOneStepThatUndoesAndRedoes)
{
    MakePage();
    ShowPage();
    // The twins start with different strengths, so an undo that copied one group's old value to
    // both would be noticed.
    groupA->SetFoldStrength(20);
    twinA->SetFoldStrength(30);
    Select({groupA.get()});

    // Only A is selected; the page itself adds the twin to the edit.
    Commit(page->GetFoldStrengthEditor()->spinBox, QStringLiteral("40"));
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(groupA->GetFoldStrength(), 40);
    EXPECT_EQ(twinA->GetFoldStrength(), 40);
    // The strength is handed down to the sewn pairs as a scale: 40 / 5 = 8.
    EXPECT_EQ(groupA->GetSeamLinePairs()[0]->GetBKScale(), 8.0f);
    const auto* record = NewestAs<IntRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Fold Strength"));
    EXPECT_EQ(record->GetUpdateLevel(), 0);
    // The selected group comes first in the record and its twin after it.
    EXPECT_EQ(record->GetElements(), (std::vector<SeamLinePairGroup*>{groupA.get(), twinA.get()}));

    editor.Undo();
    EXPECT_EQ(groupA->GetFoldStrength(), 20);
    EXPECT_EQ(twinA->GetFoldStrength(), 30) << "the twin gets its own value back";
    editor.Redo();
    EXPECT_EQ(groupA->GetFoldStrength(), 40);
    EXPECT_EQ(twinA->GetFoldStrength(), 40);
}

TEST_F(SewingPage, AGroupSelectedWithItsTwinIsWrittenTwiceAndUndoneConsistently)
{
    MakePage();
    // Different angles again, so that the undo below can tell the two groups apart.
    groupA->SetFoldAngle(170);
    twinA->SetFoldAngle(190);
    Select({groupA.get(), twinA.get()});
    ShowPage();
    Commit(page->GetFoldAngleEditor()->spinBox, QStringLiteral("200"));
    const auto* record = NewestAs<IntRecord>();
    ASSERT_NE(record, nullptr);
    // Each of the two selected groups brings itself and its twin, so A and A' both appear twice.
    // The old values must all be read before the first write: a second entry read afterwards would
    // hold 200, and undo could then leave 200 behind instead of 170 or 190.
    EXPECT_EQ(record->GetElements().size(), 4u);
    EXPECT_EQ(groupA->GetFoldAngle(), 200);
    EXPECT_EQ(twinA->GetFoldAngle(), 200);
    editor.Undo();
    EXPECT_EQ(groupA->GetFoldAngle(), 170);
    EXPECT_EQ(twinA->GetFoldAngle(), 190);
}

TEST_F(SewingPage, ADraggedFoldAngleWritesLiveAndLeavesOneRecordFromThePress)
{
    MakePage();
    // Group A keeps its starting angle of 180, so the two selected groups differ and the row is
    // mixed.
    groupB->SetFoldAngle(150);
    Select({groupA.get(), groupB.get()});
    EXPECT_TRUE(page->GetFoldAngleEditor()->IsMixed());
    QSlider* slider = page->GetFoldAngleEditor()->hSlider;
    EXPECT_EQ(slider->value(), 180) << "the first group's value";

    // Pressing the slider is where the old values are taken. The undo below returns to 180 and
    // 150, not to the 190 passed on the way.
    slider->setSliderDown(true);
    slider->setValue(190);
    EXPECT_EQ(twinA->GetFoldAngle(), 190);
    EXPECT_EQ(groupB->GetFoldAngle(), 190);
    slider->setValue(200);
    EXPECT_EQ(Records(), 0u) << "no record while the slider moves";
    // The release turns the whole drag into one step.
    slider->setSliderDown(false);

    ASSERT_EQ(Records(), 1u);
    const auto* record = NewestAs<IntRecord>();
    ASSERT_NE(record, nullptr);
    // Selected groups come first and twins after them. B has no twin, so there are three elements
    // and not four.
    EXPECT_EQ(record->GetElements(), (std::vector<SeamLinePairGroup*>{groupA.get(), groupB.get(), twinA.get()}));
    // The groups already have their new angle when the record is made, and it holds 200 for each
    // element; undo still brings back 180, 180 and 150.
    EXPECT_EQ(record->GetHeldValues(), (std::vector<int>{200, 200, 200}));
    editor.Undo();
    EXPECT_EQ(groupA->GetFoldAngle(), 180);
    EXPECT_EQ(twinA->GetFoldAngle(), 180);
    EXPECT_EQ(groupB->GetFoldAngle(), 150);

    // A press and a release without a move still records one step.
    slider->setSliderDown(true);
    slider->setSliderDown(false);
    // The undo above took the position back to 0, so this 1 is a new step and not the one from the
    // drag.
    EXPECT_EQ(Records(), 1u);
    EXPECT_NE(NewestAs<IntRecord>(), nullptr);
}

TEST_F(SewingPage, AnotherSewingLineTypeRecreatesTheClothAndFreezesTheFoldRows)
{
    MakePage();
    Select({groupA.get()});
    // Setting the index from code emits the combo box's change signal, so the page needs no focus
    // and is never shown here.
    page->GetSewingLineTypeEditor()->comboBox->setCurrentIndex(0);
    const auto* record = NewestAs<IntRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Sewing Line Type"));
    // Level 5 is the highest these tests see; the fold strength row records at 0, the sub-layer
    // rows at 3 and the normal map rows at 4.
    EXPECT_EQ(record->GetUpdateLevel(), 5);
    EXPECT_EQ(groupA->GetSewingLineType(), 0);
    EXPECT_EQ(twinA->GetSewingLineType(), 0);
    // The type also reaches each sewn pair, as a flag that is true for type 0 and false for type
    // 1.
    for (const SeamLinePair* pair : twinA->GetSeamLinePairs())
        EXPECT_TRUE(pair->bOffsetOnBoundary);
    EXPECT_FALSE(page->GetFoldStrengthEditor()->hSlider->isEnabled()) << "the page follows the choice";

    editor.Undo();
    EXPECT_EQ(groupA->GetSewingLineType(), 1);
    EXPECT_EQ(twinA->GetSewingLineType(), 1);
    for (const SeamLinePair* pair : twinA->GetSeamLinePairs())
        EXPECT_FALSE(pair->bOffsetOnBoundary);
}

TEST_F(SewingPage, MixedFoldStrengthsShowTheFirstAndEnterGivesAllOfThemIt)
{
    MakePage();
    groupA->SetFoldStrength(25);
    groupB->SetFoldStrength(60);
    // B is passed first on purpose: the row must still show 25 from A, which was made earlier, and
    // not 60 from B.
    Select({groupB.get(), groupA.get()});
    KqSpinSliderT<SeamLinePairGroup, int>* strength = page->GetFoldStrengthEditor();
    EXPECT_TRUE(strength->IsMixed());
    EXPECT_EQ(strength->spinBox->value(), 25) << "the first group by ID";
    // A mixed row is marked by the style of its label. The fold angle serves as the plain example,
    // since both groups still have the same angle.
    EXPECT_NE(strength->LabelWidget()->styleSheet(), page->GetFoldAngleEditor()->LabelWidget()->styleSheet());
    // Thicknesses that differ beyond the shown decimals are mixed too.
    EXPECT_FALSE(page->GetThicknessEditor()->IsMixed());
    // The comparison uses the stored values: 1.5001 and 1.5 differ although both read "1.5".
    // Selecting again makes the page gather the values anew.
    groupB->GetNormalMap()->SetThickness(1.5001f);
    Select({groupB.get(), groupA.get()});
    EXPECT_TRUE(page->GetThicknessEditor()->IsMixed());
    EXPECT_EQ(page->GetThicknessEditor()->doubleSpinBox->text(), QStringLiteral("1.5"));

    ShowPage();
    // Nothing is typed, so the spin box value stays at 25 and no change of value can trigger the
    // write. Return alone has to commit the shown number to B, which had 60, and to A's twin.
    Click(strength->spinBox->findChild<QLineEdit*>());
    Key(strength->spinBox, Qt::Key_Return);
    ASSERT_EQ(Records(), 1u);
    EXPECT_EQ(groupB->GetFoldStrength(), 25);
    EXPECT_EQ(twinA->GetFoldStrength(), 25);
}

TEST_F(SewingPage, ThicknessInCentimetresKeepsWholeNormalMapsAndTheSliderRecordsAParameter)
{
    // The unit has to be set before MakePage, because caption, decimals and range are fixed as the
    // page is built.
    Library::GetInstance()->SetUnitCode(3);
    MakePage();
    KqDoubleSpinboxT<SeamLinePairGroup, float>* thickness = page->GetThicknessEditor();
    EXPECT_EQ(thickness->LabelWidget()->text(), QStringLiteral("Thickness (cm)"));
    EXPECT_EQ(thickness->doubleSpinBox->decimals(), 2);
    EXPECT_DOUBLE_EQ(thickness->doubleSpinBox->maximum(), 10.0);
    EXPECT_DOUBLE_EQ(thickness->doubleSpinBox->minimum(), 0.0);

    groupA->SetSeamNormalIntensity(30);
    Select({groupA.get()});
    // The group stores ten times what the row shows in centimetres: 1.5 appears as 0.15.
    EXPECT_NEAR(thickness->doubleSpinBox->value(), 0.15, 1e-6);
    ShowPage();
    // A comma is accepted as the decimal separator. The typed 0.3 is stored as 3.0.
    Commit(thickness->doubleSpinBox, QStringLiteral("0,3"));
    ASSERT_EQ(Records(), 1u);
    const auto* record = NewestAs<UnReSetSeamLineNormalMapProperty>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetUpdateLevel(), 4);
    EXPECT_EQ(record->GetGroups(), (std::vector<SeamLinePairGroup*>{groupA.get(), twinA.get()}));
    EXPECT_FLOAT_EQ(groupA->GetNormalMapThickness(), 3.0f);
    EXPECT_FLOAT_EQ(twinA->GetNormalMapThickness(), 3.0f);

    // The intensity changed meanwhile outside the page comes back with the
    // whole normal map.
    groupA->SetSeamNormalIntensity(90);
    editor.Undo();
    EXPECT_FLOAT_EQ(groupA->GetNormalMapThickness(), 1.5f);
    EXPECT_EQ(groupA->GetSeamNormalIntensity(), 30);
    editor.Redo();
    EXPECT_FLOAT_EQ(twinA->GetNormalMapThickness(), 3.0f);

    // A typed intensity keeps normal maps too; a dragged one records the
    // parameter, at the same level.
    Commit(page->GetIntensityEditor()->spinBox, QStringLiteral("-120"));
    EXPECT_NE(NewestAs<UnReSetSeamLineNormalMapProperty>(), nullptr);
    EXPECT_EQ(twinA->GetSeamNormalIntensity(), -120);
    QSlider* slider = page->GetIntensityEditor()->hSlider;
    // The same row makes two kinds of record: typing -120 stored whole normal maps, while this
    // drag stores just the int.
    slider->setSliderDown(true);
    slider->setValue(50);
    slider->setSliderDown(false);
    const auto* dragged = NewestAs<IntRecord>();
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->GetUpdateLevel(), 4);
    EXPECT_EQ(twinA->GetSeamNormalIntensity(), 50);
}

TEST_F(SewingPage, WithTheSubLayerSwitchTheSubLayerRowsRecordAtLevelThree)
{
    // The switch is read when the page is built, so it comes before MakePage; without it the
    // sub-layer editors are null.
    Library::GetInstance()->InitPlugIns(1);
    MakePage();
    ASSERT_NE(page->GetSubLayerEditor(), nullptr);
    // The check box shows the opposite of the stored flag: direction true is unchecked, and
    // checking the box below stores false.
    groupA->SetSubLayerDirection(true);
    Select({groupA.get()});
    EXPECT_FALSE(page->GetReverseDirectionEditor()->checkBox->isChecked());
    EXPECT_EQ(page->GetSubLayerFaceEditor()->comboBox->itemText(1), QStringLiteral("Front"));

    page->GetSubLayerEditor()->checkBox->setChecked(true);
    const auto* record = NewestAs<BoolRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetUpdateLevel(), 3);
    EXPECT_TRUE(twinA->IsUseSubLayer());
    // The flag is also passed down to the sewn pairs of the twin.
    EXPECT_TRUE(twinA->GetSeamLinePairs()[0]->bUseSubLayer);

    page->GetReverseDirectionEditor()->checkBox->setChecked(true);
    EXPECT_FALSE(groupA->bSubLayerDirection);
    EXPECT_FALSE(twinA->bSubLayerDirection);
    // The face starts on the front: "Back" is the change.
    ASSERT_EQ(page->GetSubLayerFaceEditor()->comboBox->currentIndex(), 1);
    page->GetSubLayerFaceEditor()->comboBox->setCurrentIndex(0);
    EXPECT_FALSE(twinA->bSubLayerFace);
    ASSERT_NE(NewestAs<IntRecord>(), nullptr);
    // The face row records an int, unlike the sub-layer check box with its bool, yet at the same
    // level.
    EXPECT_EQ(NewestAs<IntRecord>()->GetUpdateLevel(), 3);

    // Three steps were made. Two undos take back the face and then the direction, and leave the
    // use of the sub-layer in place.
    editor.Undo();
    editor.Undo();
    EXPECT_TRUE(groupA->bSubLayerDirection);
    EXPECT_TRUE(twinA->bSubLayerFace);
}
