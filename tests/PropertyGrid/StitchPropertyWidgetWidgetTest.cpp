// The stitch page over the stitch entries of a topstitch style of the
// document's library: its rows and captions, which entries an edit reaches,
// the one record each edit makes and what undo puts back, the signals that
// go to the host, and stitch preset files.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditObjT.h"
#include "PropertyGrid/PageMaterial.h"
#include "PropertyGrid/StitchPropertyWidget.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSetStitchProperty.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// One listed topstitch style (beside the store's default) with five stitch
// entries; each test builds the page of the position it needs.
class StitchPage : public ::testing::Test {
protected:
    // Builds the shared state in a fixed order. The store gets its default style first, then the
    // test's style, and only then moves into the library, after which the local store pointer is
    // empty. The listed styles are rebuilt last so that they are taken from the new store. The raw
    // style pointer stays usable in the tests after the move.
    StitchPage()
    {
        Library* library = Library::GetInstance();
        auto store = std::make_unique<TopStitchStylePropertyLibrary>(true);
        store->push_back(store->CreateNew());
        style = new TopStitchStyleProperty(QStringLiteral("Twin"));
        MultiStitchProperty* multi = style->GetMultiStitch();
        multi->CreateDefaultStitches(QStringLiteral("None"));
        for (int i = 0; i < multi->GetStitchCount(); ++i) {
            // Every entry starts enabled because a disabled one locks the rows of its page and is
            // left out of a same-specification edit. Tests that need a disabled entry switch it
            // off themselves.
            Stitch(i)->SetEnabled(true);
            // Unit 4 is the one whose row reads "Thread Thickness (mm)", so the captions and
            // limits checked in millimetres do not depend on the entry's starting unit.
            Stitch(i)->SetThreadThicknessUnit(4);
        }
        // Held, as the document's list holds its styles, so that a purge
        // of unused styles keeps it.
        style->IncreaseReferCount();
        store->push_back(style);
        library->SetTopStitchStore(std::move(store));
        library->RebuildListedTopStitchStyles();
    }
    // The order matters. The page goes first because it was handed the style and points to the
    // editor and main frame. The redo records go next, while the style is still held. Then the
    // constructor's reference is given back and a fresh store replaces the test's one, so the next
    // test does not meet this style in the singleton library.
    ~StitchPage() override
    {
        page.reset();
        editor.DiscardRedoRecords();
        style->DecreaseReferCount();
        Library::GetInstance()->SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(true));
        Library::GetInstance()->RebuildListedTopStitchStyles();
    }

    // Indexes count from zero while captions count from one: Stitch(2) is the entry a caption
    // calls "Stitch 3". The entry is looked up through the style on each call, so a test reads the
    // present state and not a kept pointer.
    StitchProperty* Stitch(int index) const { return style->GetMultiStitch()->GetStitch(index); }

    // Builds a page with no selection yet, so its selection-dependent lists are still empty. The
    // new page replaces the fixture's one, so a reference returned by an earlier Build or Shown
    // dangles after this call.
    StitchPropertyWidget& Build(int index, int kind = StitchPropertyWidget::kTopStitchPageKind)
    {
        PropertyPageContext context;
        context.library = Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        page = std::make_unique<StitchPropertyWidget>(context, nullptr, index, kind);
        page->resize(320, 900);
        return *page;
    }
    // Hands over the selection straight after building. Values a test wants to see in the rows are
    // therefore set on the stitch before this call, or followed by another SetSelection.
    StitchPropertyWidget& Shown(int index)
    {
        StitchPropertyWidget& built = Build(index);
        built.SetSelection({style});
        return built;
    }

    // This is the position in the undo history, not its length: it rises by one with a recorded
    // edit and falls by one with Undo. Tests compare it with a value taken just before the edit.
    size_t Records() const { return editor.GetUndoPosition(); }
    const UnReFunction* LastRecord() const
    {
        // The last applied record lies one below the position. The check for zero keeps the
        // unsigned subtraction from wrapping round on an empty history.
        return Records() > 0 ? editor.GetUndoRecord(editor.GetUndoPosition() - 1) : nullptr;
    }
    // The stitch record the last step holds alone; null for any other step.
    const UnReSetStitchProperty* LastStitchRecord() const
    {
        // A dynamic_cast of a null pointer gives null, so an empty history ends in the same null
        // result as a step of another type or a group with more than one child.
        const auto* group = dynamic_cast<const UnReMultipleOperations*>(LastRecord());
        if (group == nullptr || group->Count() != 1)
            return nullptr;
        return dynamic_cast<const UnReSetStitchProperty*>(group->GetChild(0));
    }
    // isVisibleTo asks about the row relative to the page, so the answer does not depend on the
    // page itself being on screen. The row must belong to the current page, and a null row counts
    // as not shown.
    bool Shows(KqPropertyItem* row) const { return row != nullptr && row->isVisibleTo(page.get()); }

    // Members are destroyed in reverse order, so the page declared last would go before the editor
    // and main frame it points to, even without the reset in the destructor.
    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    TopStitchStyleProperty* style = nullptr;
    std::unique_ptr<StitchPropertyWidget> page;
};

// Builds pages without a selection, so everything checked here is fixed by the constructor
// arguments and the display unit, not by a stitch.
TEST_F(StitchPage, RowsCaptionsAndRangesFollowThePositionKindAndUnit)
{
    struct Case {
        int index;
        int kind;
        size_t rows;
        QString distanceCaption;
        bool normalMap;
    };
    // Position 0 has no previous stitch, so it lacks the distance-from rows and has 7 rows instead
    // of 9. The caption names the previous stitch counted from one: position 3 gives "Stitch 3".
    // Only kind 44 carries the normal map editor and page.
    const Case cases[] = {
        {0, 44, 7, QString(), true},
        {3, 44, 9, QStringLiteral("Distance from Stitch 3"), true},
        {1, 31, 9, QStringLiteral("Distance from Stitch 1"), false},
    };
    for (const Case& c : cases) {
        StitchPropertyWidget& built = Build(c.index, c.kind);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(built.GetRowList().size(), c.rows);
        EXPECT_EQ(built.GetRowList().front(), built.GetDimensionsSection());
        EXPECT_EQ(built.GetRowList().back(), built.GetFaceRow());
        EXPECT_EQ(built.GetDistanceTabEditor() != nullptr, c.index != 0);
        if (built.GetDistanceTabEditor() != nullptr) {
            EXPECT_EQ(built.GetDistanceTabEditor()->GetLabel(), c.distanceCaption);
            // The row exists but its choices are filled when a selection arrives; with a selected
            // style the same list has 12 entries.
            EXPECT_EQ(built.GetDistanceTabEditor()->comboBox->count(), 0);
        }
        EXPECT_EQ(built.GetNormalMapEditor() != nullptr, c.normalMap);
        EXPECT_EQ(built.GetNormalMapPage() != nullptr, c.normalMap);
        EXPECT_EQ(built.GetMaterialPage()->GetKind(), c.kind == 44 ? 44 : 31);
    }

    // A position above 0 is needed here, since the first position has no distance-tab spin row
    // whose caption could be read.
    StitchPropertyWidget& built = Build(2);
    EXPECT_EQ(built.GetLengthEditor()->LabelWidget()->text(), QStringLiteral("Length(mm)"));
    EXPECT_EQ(built.GetWidthEditor()->LabelWidget()->text(), QStringLiteral("Width (mm)"));
    EXPECT_EQ(built.GetSpaceEditor()->LabelWidget()->text(), QStringLiteral("Space (mm)"));
    EXPECT_EQ(built.GetThreadThicknessEditor()->LabelWidget()->text(), QStringLiteral("Thread Thickness (mm)"));
    EXPECT_EQ(built.GetDistanceTabSpinEditor()->LabelWidget()->text(), QStringLiteral("(mm)"));
    EXPECT_EQ(built.GetDistanceSpinEditor()->LabelWidget()->text(), QStringLiteral("(mm)"));
    const QDoubleSpinBox* length = built.GetLengthEditor()->doubleSpinBox;
    EXPECT_EQ(length->decimals(), 1);
    // The spin box works in double and the limits are floats, so both sides are compared as float;
    // 0.1 as a double and 0.1f are not the same number.
    EXPECT_FLOAT_EQ(float(length->minimum()), 0.1f);
    EXPECT_FLOAT_EQ(float(length->maximum()), 100.0f);
    EXPECT_FLOAT_EQ(float(built.GetThreadThicknessEditor()->doubleSpinBox->maximum()), 101.6f);
    EXPECT_DOUBLE_EQ(built.GetSpaceEditor()->doubleSpinBox->singleStep(), 0.1);
    EXPECT_FALSE(built.isVisible());
}

TEST_F(StitchPage, InchesGiveThreeDecimalsAndConvertedRanges)
{
    Library* library = Library::GetInstance();
    const int unit = library->GetCurrentUnitRef();
    library->SetUnitCode(kUnitInch);
    StitchPropertyWidget& built = Build(1);
    // The unit is put back before the first check. A failing check then cannot leave the singleton
    // library in inches, and the inch captions read afterwards show that the page took its unit
    // while it was being built.
    library->SetUnitCode(unit);
    const QDoubleSpinBox* length = built.GetLengthEditor()->doubleSpinBox;
    EXPECT_EQ(built.GetLengthEditor()->LabelWidget()->text(), QStringLiteral("Length(in)"));
    EXPECT_EQ(length->decimals(), 3);
    // The limits are the millimetre ones divided by 25.4: 100 / 25.4 is about 3.937, and 101.6 /
    // 25.4 is 4.0. The tolerance allows for rounding to three decimals.
    EXPECT_NEAR(length->maximum(), 3.937, 1e-3);
    EXPECT_NEAR(built.GetThreadThicknessEditor()->doubleSpinBox->maximum(), 4.0, 1e-3);
    EXPECT_EQ(built.GetDistanceTabSpinEditor()->doubleSpinBox->decimals(), 3);
}

TEST_F(StitchPage, ShownValuesAndListsComeFromTheEntryAtThePagePosition)
{
    // Entry 2 gets values set before the page is shown, and the page is built for position 2, so a
    // page reading the first entry by mistake would fail on the face, the length and the distance
    // choice.
    Stitch(2)->SetRenderType(2);
    Stitch(2)->SetStitchLength(4.5f);
    Stitch(2)->SetDistanceTabIndex(3);
    StitchPropertyWidget& shown = Shown(2);
    EXPECT_FALSE(shown.isHidden());
    EXPECT_EQ(shown.CollectEditedStitches(), std::vector<StitchProperty*>{Stitch(2)});
    EXPECT_EQ(shown.GetFaceEditor()->comboBox->currentIndex(), 2);
    EXPECT_EQ(shown.GetFaceEditor()->comboBox->count(), 3);
    EXPECT_DOUBLE_EQ(shown.GetLengthEditor()->doubleSpinBox->value(), 4.5);
    EXPECT_EQ(shown.GetDistanceTabEditor()->comboBox->count(), 12);
    EXPECT_EQ(shown.GetDistanceTabEditor()->comboBox->currentIndex(), 3);
    EXPECT_EQ(shown.GetDistanceEditor()->comboBox->count(), 11);
    EXPECT_EQ(shown.GetNumberOfLinesEditor()->comboBox->count(), 6);
    // Pending layout events have to run before heights are compared; without this the section
    // could still have its height from before the layout.
    QCoreApplication::processEvents();
    // The embedded material page takes the height of its rows, not the
    // page's spare height.
    EXPECT_EQ(shown.GetMaterialSection()->height(), shown.GetMaterialSection()->sizeHint().height());
    EXPECT_TRUE(KeepScreenshot(shown, QStringLiteral("StitchPropertyPage.png")));

    // An empty selection and one whose only object is null both hide the page, so the null must be
    // checked before it is used.
    shown.SetSelection({});
    EXPECT_TRUE(shown.isHidden());
    shown.SetSelection({nullptr});
    EXPECT_TRUE(shown.isHidden());
}

TEST_F(StitchPage, LengthEditClearsTheChoicesRenamesAndOneUndoPutsAllBack)
{
    StitchProperty* stitch = Stitch(0);
    stitch->SetSTPName(QStringLiteral("Jeans"));
    // Words 6 and 7 are the raw store of the two choices: they read back as GetSpiIndex 8 and
    // GetPickIntervalIndex 3 after the undo below. Values other than 0 are needed to see the edit
    // clear them.
    stitch->SetStitchDataWord6(8);
    stitch->SetStitchDataWord7(3);
    stitch->SetStitchLength(3.0f);
    StitchPropertyWidget& shown = Shown(0);
    // Taken after the page is shown, so the difference counts the edit alone.
    const size_t before = Records();

    shown.GetLengthEditor()->doubleSpinBox->setValue(5.5);

    EXPECT_FLOAT_EQ(stitch->GetStitchLength(), 5.5f);
    // The pitch is derived as length plus space, so a new length has to move it too even though
    // the space was not touched.
    EXPECT_FLOAT_EQ(stitch->GetPitch(), 5.5f + stitch->GetStitchSpace());
    EXPECT_EQ(stitch->GetSpiIndex(), 0);
    EXPECT_EQ(stitch->GetPickIntervalIndex(), 0);
    EXPECT_EQ(stitch->GetSTPName(), QStringLiteral("Custom"));
    // Length, both choices and the name change together in one step, so a single Undo must restore
    // all of them. The step carries the caption of the edited row as its text.
    ASSERT_EQ(Records(), before + 1);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("Length(mm)"));
    ASSERT_NE(LastStitchRecord(), nullptr);
    EXPECT_TRUE(LastStitchRecord()->UpdatesLines());
    EXPECT_EQ(LastStitchRecord()->GetUpdateLevel(), 4);

    editor.Undo();
    EXPECT_FLOAT_EQ(stitch->GetStitchLength(), 3.0f);
    EXPECT_EQ(stitch->GetSpiIndex(), 8);
    EXPECT_EQ(stitch->GetPickIntervalIndex(), 3);
    EXPECT_EQ(stitch->GetSTPName(), QStringLiteral("Jeans"));
    editor.Redo();
    EXPECT_FLOAT_EQ(stitch->GetStitchLength(), 5.5f);
}

TEST_F(StitchPage, StitchesPerInchAndPickSpacingSetLengthAndSpace)
{
    StitchProperty* stitch = Stitch(0);
    stitch->SetStitchSpace(1.0f);
    StitchPropertyWidget& shown = Shown(0);
    const size_t before = Records();

    shown.OnSelectedSPI(0);
    EXPECT_EQ(Records(), before);
    EXPECT_FLOAT_EQ(stitch->GetStitchSpace(), 1.0f);

    shown.OnSelectedSPI(8);
    EXPECT_EQ(stitch->GetStitchLength(), 3.175f);
    EXPECT_EQ(stitch->GetStitchSpace(), 0.0f);
    EXPECT_EQ(stitch->GetSpiIndex(), 8);
    EXPECT_EQ(Records(), before + 1);

    shown.OnSelectedPickStitch(6);
    EXPECT_EQ(stitch->GetStitchLength(), 0.79375f);
    EXPECT_EQ(stitch->GetStitchSpace(), 0.79375f);
    EXPECT_EQ(stitch->GetPickIntervalIndex(), 6);
    EXPECT_EQ(Records(), before + 2);
}

TEST_F(StitchPage, DistanceFromThePreviousStitchByChoiceAndTyped)
{
    StitchProperty* stitch = Stitch(1);
    StitchPropertyWidget& shown = Shown(1);
    // The starting distance is read and not assumed, because choice 0 must store its index and
    // leave this value as it is.
    const float kept = stitch->GetStitchDistanceTab();

    shown.OnSelectedStitchDistanceTab(0);
    EXPECT_EQ(stitch->GetDistanceTabIndex(), 0);
    EXPECT_EQ(stitch->GetStitchDistanceTab(), kept);
    // Choice 1 is a true zero distance, unlike choice 0, which stands for a custom value and keeps
    // the distance.
    shown.OnSelectedStitchDistanceTab(1);
    EXPECT_EQ(stitch->GetDistanceTabIndex(), 1);
    EXPECT_EQ(stitch->GetStitchDistanceTab(), 0.0f);
    // Through the row as the user picks it: "1"" is the last entry.
    shown.GetDistanceTabEditor()->comboBox->setCurrentIndex(11);
    EXPECT_EQ(stitch->GetDistanceTabIndex(), 11);
    EXPECT_FLOAT_EQ(stitch->GetStitchDistanceTab(), 25.4f);

    // A typed value matches no listed choice, so the index falls back from 11 to 0 while the
    // distance takes the typed 3.0.
    shown.GetDistanceTabSpinEditor()->doubleSpinBox->setValue(3.0);
    EXPECT_EQ(stitch->GetDistanceTabIndex(), 0);
    EXPECT_EQ(stitch->GetStitchDistanceTab(), 3.0f);
}

// The stitch type decides what a width edit reaches. For "Basic" the width is also written to the
// thread thickness, and its Width row is hidden; for "Zigzag" the row shows and the thread
// thickness keeps its 0.25.
TEST_F(StitchPage, WidthOfAThreadStitchIsItsThreadThicknessToo)
{
    Stitch(0)->SetStitchTypeName(QStringLiteral("Basic"));
    Stitch(0)->SetStitchDataWord3(2);
    Stitch(0)->SetThreadThickness(0.25f);
    StitchPropertyWidget& basic = Shown(0);
    EXPECT_FALSE(Shows(basic.GetWidthRow()));
    // The row is hidden, but its editor still commits when its value changes, which lets the test
    // drive the edit without showing it.
    basic.GetWidthEditor()->doubleSpinBox->setValue(0.5);
    EXPECT_FLOAT_EQ(Stitch(0)->GetThickness(), 0.5f);
    EXPECT_FLOAT_EQ(Stitch(0)->GetThreadThickness(), 0.5f);
    // Word 3 was set to 2 above, so the 0 shows that the width edit clears it.
    EXPECT_EQ(Stitch(0)->GetStitchData()[3], 0);

    Stitch(1)->SetStitchTypeName(QStringLiteral("Zigzag"));
    Stitch(1)->SetThreadThickness(0.25f);
    // Replaces the page, so the reference named basic must not be used from here on.
    StitchPropertyWidget& zigzag = Shown(1);
    EXPECT_TRUE(Shows(zigzag.GetWidthRow()));
    zigzag.GetWidthEditor()->doubleSpinBox->setValue(2.0);
    EXPECT_FLOAT_EQ(Stitch(1)->GetThickness(), 2.0f);
    EXPECT_FLOAT_EQ(Stitch(1)->GetThreadThickness(), 0.25f);
}

TEST_F(StitchPage, SameSpecificationReachesTheEnabledStitchesAsOneRecord)
{
    // With the same specification on, the edited set is the enabled entries 0 and 2, whatever the
    // page's position. The page is built for position 4, which is disabled, so its own entry has
    // to stay untouched.
    style->SetSameSpecification(true);
    Stitch(1)->SetEnabled(false);
    Stitch(3)->SetEnabled(false);
    Stitch(4)->SetEnabled(false);
    const std::vector<StitchProperty*> enabled{Stitch(0), Stitch(2)};
    // The two entries start with different faces, so the undo below must restore a value per
    // stitch and not one common value.
    Stitch(0)->SetRenderType(1);
    Stitch(2)->SetRenderType(0);
    StitchPropertyWidget& shown = Shown(4);
    EXPECT_EQ(shown.CollectEditedStitches(), enabled);
    const size_t before = Records();

    shown.GetFaceEditor()->comboBox->setCurrentIndex(2);
    EXPECT_EQ(Stitch(0)->GetRenderType(), 2);
    EXPECT_EQ(Stitch(2)->GetRenderType(), 2);
    EXPECT_EQ(Stitch(4)->GetRenderType(), 1);
    ASSERT_EQ(Records(), before + 1);
    const UnReSetStitchProperty* record = LastStitchRecord();
    ASSERT_NE(record, nullptr);
    // One record holds both stitches. Two records would need two undo steps for what the user did
    // once.
    EXPECT_EQ(record->GetStitchCount(), 2u);
    EXPECT_EQ(record->GetText(), QStringLiteral("Face"));
    editor.Undo();
    EXPECT_EQ(Stitch(0)->GetRenderType(), 1);
    EXPECT_EQ(Stitch(2)->GetRenderType(), 0);

    // With no enabled stitch the page's own position is the one edited.
    for (int i = 0; i < 5; ++i)
        Stitch(i)->SetEnabled(false);
    shown.SetSelection({style});
    EXPECT_EQ(shown.CollectEditedStitches(), std::vector<StitchProperty*>{Stitch(4)});
}

TEST_F(StitchPage, AMultiStitchOrAStitchEntrySelectedItselfIsEdited)
{
    // The page sits at position 1. A selected multi-stitch is resolved through that position and
    // gives entry 1, while a stitch selected itself is taken as it is, so entry 3 is edited from a
    // page of position 1.
    StitchPropertyWidget& built = Build(1);
    built.SetSelection({style->GetMultiStitch()});
    EXPECT_EQ(built.CollectEditedStitches(), std::vector<StitchProperty*>{Stitch(1)});
    built.SetSelection({Stitch(3)});
    EXPECT_EQ(built.CollectEditedStitches(), std::vector<StitchProperty*>{Stitch(3)});
    // Without a style the model and material rows have nothing to show.
    EXPECT_FALSE(Shows(built.GetObjRow()));
    built.OnSelectedSPI(5);
    // Five stitches per inch give 25.4 / 5 = 5.08 mm. Entry 1, at the page's position, keeps its
    // 3.0 because it is not selected.
    EXPECT_FLOAT_EQ(Stitch(3)->GetStitchLength(), 5.08f);
    EXPECT_FLOAT_EQ(Stitch(1)->GetStitchLength(), 3.0f);
}

TEST_F(StitchPage, AShortMultiStitchGivesANullEntryAndCommitsNothing)
{
    // Two entries and a page for position 3 make the lookup miss. The result is a list holding one
    // null, not an empty list, so code that walks the edited stitches has to check each pointer.
    MultiStitchProperty two;
    two.AppendStitch(std::make_unique<SewingStyleStitchProperty>());
    two.AppendStitch(std::make_unique<SewingStyleStitchProperty>());
    auto shortStyle = std::make_unique<TopStitchStyleProperty>(QStringLiteral("Short"));
    shortStyle->SetMultiStitch(&two);
    ASSERT_EQ(shortStyle->GetMultiStitch()->GetStitchCount(), 2);
    StitchPropertyWidget& built = Build(3);
    built.SetSelection({shortStyle.get()});
    const QString caption = built.GetThreadThicknessEditor()->LabelWidget()->text();
    EXPECT_EQ(built.CollectEditedStitches(), std::vector<StitchProperty*>{nullptr});
    const size_t before = Records();
    // The handlers are called directly, as the rows would call them. With only a null entry to
    // edit they must leave no record and not touch the caption.
    built.OnLengthChangedByUser();
    built.OnSelectedSPI(4);
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(built.GetThreadThicknessEditor()->LabelWidget()->text(), caption);
    // The page belongs to the fixture and outlives this function, while the short style and its
    // entries are local. Emptying the selection lets go of them before they are destroyed.
    built.SetSelection({});
}

// The refresh used to write millimetres into the stitch's thread unit with
// no record; the unit is the stitch's, and the row follows it.
TEST_F(StitchPage, RefreshLeavesTheThreadUnitAloneAndTheRowFollowsIt)
{
    struct Case {
        int unit;
        QString caption;
        int decimals;
        double maximum;
    };
    // The Tex and Den limits belong together: 20320 * 9 = 182880, as a denier number is nine times
    // the tex number. Only the millimetre unit has a decimal.
    const Case cases[] = {
        {0, QStringLiteral("Thread Thickness (Tex)"), 0, 20320.0},
        {1, QStringLiteral("Thread Thickness (Tkt)"), 0, 150.0},
        {3, QStringLiteral("Thread Thickness (Den)"), 0, 182880.0},
        {4, QStringLiteral("Thread Thickness (mm)"), 1, 101.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Stitch(0)->SetThreadThicknessUnit(c.unit);
        // Taken before the page is built, unlike in most tests here, so that a record made by
        // building or refreshing the page would be noticed.
        const size_t before = Records();
        StitchPropertyWidget& shown = Shown(0);
        EXPECT_EQ(Stitch(0)->GetThreadThicknessUnit(), c.unit);
        EXPECT_EQ(Records(), before);
        const KqDoubleSpinboxT<StitchProperty, float>* row = shown.GetThreadThicknessEditor();
        EXPECT_EQ(row->LabelWidget()->text(), c.caption);
        EXPECT_EQ(row->doubleSpinBox->decimals(), c.decimals);
        EXPECT_NEAR(row->doubleSpinBox->maximum(), c.maximum, 1e-4);
        // The undo step keeps the row's first caption.
        EXPECT_EQ(row->GetLabel(), QStringLiteral("Thread Thickness (mm)"));
    }
}

TEST_F(StitchPage, LineCountDecidesTheDistanceRowsAndGoesToTheHost)
{
    // One line has no neighbour to keep a distance from, so the distance choice and spin box are
    // disabled and their row is folded. The combo index equals the line count, hence index 1.
    Stitch(0)->SetNumberOfLines(1);
    StitchPropertyWidget& shown = Shown(0);
    EXPECT_EQ(shown.GetNumberOfLinesEditor()->comboBox->currentIndex(), 1);
    EXPECT_FALSE(shown.GetDistanceEditor()->comboBox->isEnabled());
    EXPECT_FALSE(shown.GetDistanceSpinEditor()->doubleSpinBox->isEnabled());
    EXPECT_FALSE(Shows(shown.GetDistanceRow()));
    // The folded rows give their space back to the page.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.GetNumberOfLinesRow()->height(), shown.GetNumberOfLinesRow()->sizeHint().height());

    // The stitch is changed behind the page's back, so the selection is handed over again to make
    // the rows read it anew.
    Stitch(0)->SetNumberOfLines(2);
    shown.SetSelection({style});
    EXPECT_TRUE(shown.GetDistanceEditor()->comboBox->isEnabled());
    EXPECT_TRUE(Shows(shown.GetDistanceRow()));

    QStringList heard;
    QObject::connect(&shown, &StitchPropertyWidget::StitchNumberOfLinesChanged,
                     [&heard](const QString& text, int count, int index) {
                         heard << QStringLiteral("%1 %2 %3").arg(text).arg(count).arg(index);
                     });
    QObject::connect(&shown, &StitchPropertyWidget::StitchDistanceChanged,
                     [&heard](const QString& text, int choice, int index) {
                         heard << QStringLiteral("%1 %2 %3").arg(text).arg(choice).arg(index);
                     });
    const size_t before = Records();
    shown.GetNumberOfLinesEditor()->comboBox->setCurrentIndex(3);
    shown.GetDistanceEditor()->comboBox->setCurrentIndex(4);
    EXPECT_EQ(heard, QStringList({QStringLiteral("Number of Lines 3 0"), QStringLiteral("Distance 4 0")}));
    // The page only announces these two edits: the stitch keeps its 2 lines and nothing is
    // recorded. The topstitch style page takes the signals and makes the change with its undo
    // step.
    EXPECT_EQ(Stitch(0)->GetNumberOfLines(), 2);
    EXPECT_EQ(Records(), before);
}

// A disabled entry locks and hides its rows at position 2. Position 0 is exempt: its rows stay
// usable even when its entry is disabled.
TEST_F(StitchPage, ADisabledStitchDisablesTheRowsExceptOnTheFirstPosition)
{
    Stitch(2)->SetEnabled(false);
    StitchPropertyWidget& second = Shown(2);
    EXPECT_FALSE(second.GetShapeEditor()->comboBox->isEnabled());
    EXPECT_FALSE(Shows(second.GetLengthRow()));

    Stitch(0)->SetEnabled(false);
    Stitch(0)->SetNumberOfLines(1);
    StitchPropertyWidget& first = Shown(0);
    EXPECT_TRUE(first.GetShapeEditor()->comboBox->isEnabled());
    EXPECT_TRUE(Shows(first.GetLengthRow()));
}

TEST_F(StitchPage, CustomShapeRenamesEveryEditedStitchUnderOneRecord)
{
    style->SetSameSpecification(true);
    for (int i = 0; i < 3; ++i)
        Stitch(i)->SetSTPName(QStringLiteral("Jeans"));
    for (int i = 3; i < 5; ++i)
        Stitch(i)->SetEnabled(false);
    StitchPropertyWidget& shown = Shown(0);
    int thumbnails = 0;
    QObject::connect(&shown, &StitchPropertyWidget::UpdateThumbnailSignal, [&thumbnails] { ++thumbnails; });
    const size_t before = Records();
    // Both handlers get choice 0, the custom shape, one after the other. Together they may leave
    // only one record and one thumbnail signal, although three stitches are renamed.
    shown.OnSTPChanged(0);
    shown.OnSelectedPreset(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Stitch(i)->GetSTPName(), QStringLiteral("Custom"));
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(thumbnails, 1);
    editor.Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Stitch(i)->GetSTPName(), QStringLiteral("Jeans"));
}

// A preset picked in Shape: its values but the stitch's own line count and
// distance, one record, and the Width row by the preset's type.
TEST_F(StitchPage, PickingAPresetTakesItsValuesButKeepsTheLines)
{
    // This list belongs to the singleton library, so the preset added here is removed again at the
    // end. It has to be added before the page is shown, because the Shape choices are read from
    // the list then.
    auto& presets = Library::GetInstance()->GetStitchPresets();
    auto preset = std::make_unique<StitchProperty>();
    preset->SetSTPName(QStringLiteral("Zig.STP"));
    preset->SetStitchTypeName(QStringLiteral("Zigzag"));
    preset->SetStitchLength(2.5f);
    preset->SetEnabled(true);
    presets.push_back(std::move(preset));
    Stitch(0)->SetNumberOfLines(3);
    Stitch(0)->SetStitchDistance(4.0f);
    StitchPropertyWidget& shown = Shown(0);
    // Item 0 is the custom shape, so a preset sits one above its place in the list: the last of n
    // presets is item n. The item text drops the ".STP" suffix of the name.
    EXPECT_EQ(shown.GetShapeEditor()->comboBox->itemText(presets.size()), QStringLiteral("Zig"));
    EXPECT_FALSE(Shows(shown.GetWidthRow()));
    int thumbnails = 0;
    QObject::connect(&shown, &StitchPropertyWidget::UpdateThumbnailSignal, [&thumbnails] { ++thumbnails; });
    const size_t before = Records();

    shown.GetShapeEditor()->comboBox->setCurrentIndex(static_cast<int>(presets.size()));
    EXPECT_FLOAT_EQ(Stitch(0)->GetStitchLength(), 2.5f);
    EXPECT_EQ(Stitch(0)->GetStitchTypeName(), QStringLiteral("Zigzag"));
    // The preset brings its own length and type, but the 3 lines and the 4.0 distance set on the
    // stitch before must survive the pick.
    EXPECT_EQ(Stitch(0)->GetNumberOfLines(), 3);
    EXPECT_FLOAT_EQ(Stitch(0)->GetStitchDistance(), 4.0f);
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(thumbnails, 1);
    EXPECT_TRUE(Shows(shown.GetWidthRow()));
    editor.Undo();
    EXPECT_FLOAT_EQ(Stitch(0)->GetStitchLength(), 3.0f);
    presets.pop_back();
}

// With normal maps and shaders on, the "3D" row shows on the style's page;
// ticking it gives the stitch a normal map as one step.
TEST_F(StitchPage, TheThreeDRowAddsAndRemovesTheNormalMap)
{
    // These are application-wide options. Both are read first and written back at the end, so that
    // later tests find them as they were.
    GraphicOption* graphics = GraphicOption::GetInstance();
    const bool normalBump = graphics->GetUseNormalBump();
    const bool shader = graphics->GetUseShader();
    graphics->SetUseNormalBump(false);
    StitchPropertyWidget& plain = Shown(0);
    EXPECT_FALSE(Shows(plain.GetNormalMapRow()));

    graphics->SetUseNormalBump(true);
    graphics->SetUseShader(true);
    // The page is built again after the options change, so the row is checked on a page made under
    // the new settings.
    StitchPropertyWidget& shown = Shown(0);
    EXPECT_TRUE(Shows(shown.GetNormalMapRow()));
    const size_t before = Records();
    // click() toggles the box and sends its signals as a mouse click would, so the edit takes the
    // same path as a user's.
    shown.GetNormalMapEditor()->checkBox->click();
    EXPECT_TRUE(Stitch(0)->HasNormalMap());
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("3D"));
    editor.Undo();
    EXPECT_FALSE(Stitch(0)->HasNormalMap());
    graphics->SetUseNormalBump(normalBump);
    graphics->SetUseShader(shader);
}

// Each pick of a readable file is one record; a file that cannot be read
// changes nothing.
TEST_F(StitchPage, CustomObjPickIsOneRecordAndAnUnreadableFileNone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stitch.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Closing the file flushes the single triangle to disk before the page tries to read the
    // model.
    file.close();
    // A style drawn with textures takes no model.
    style->SetTextureStitch(true);
    EXPECT_FALSE(Shown(0).GetObjEditor()->GetModifyButton()->isEnabled());
    style->SetTextureStitch(false);
    StitchPropertyWidget& shown = Shown(0);
    EXPECT_TRUE(shown.GetObjEditor()->GetModifyButton()->isEnabled());
    const size_t before = Records();

    // The editor's own signal is sent, which stands in for picking a file. The missing file must
    // leave both the history and the stitch as they were.
    Q_EMIT shown.GetObjEditor()->OBJChanged(folder.filePath(QStringLiteral("missing.obj")));
    EXPECT_EQ(Records(), before);
    EXPECT_FALSE(Stitch(0)->IsCustomStitchObj());

    Q_EMIT shown.GetObjEditor()->OBJChanged(path);
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(LastRecord()->GetText(), QStringLiteral("Changed Custom OBJ"));
    EXPECT_EQ(Stitch(0)->GetStitchObjSource(), path);
    EXPECT_EQ(shown.GetObjEditor()->GetPath(), path);
    // Picking the same path again still counts as an edit, so two undo steps are needed to get
    // back before the first pick.
    Q_EMIT shown.GetObjEditor()->OBJChanged(path);
    EXPECT_EQ(Records(), before + 2);
    editor.Undo();
    editor.Undo();
    EXPECT_NE(Stitch(0)->GetStitchObjSource(), path);
}

TEST_F(StitchPage, SavingAPresetAddsTheSuffixUnlessItHasOne)
{
    QTemporaryDir folder;
    StitchPropertyWidget& shown = Shown(0);
    QString answer;
    bool saving = true;
    // The chooser replaces the file dialog and answers with whatever the test last put into
    // answer. It captures the locals by reference, so changing answer or saving is enough to steer
    // the next press. An empty answer stands for a cancelled dialog.
    shown.SetFileChooser([&](QWidget*, const QString&, const QString&, const QString&, bool save) {
        EXPECT_EQ(save, saving);
        return answer;
    });
    answer = folder.filePath(QStringLiteral("plain"));
    shown.OnPressSave();
    EXPECT_EQ(shown.GetFilePath(), answer + QStringLiteral(".STP"));
    EXPECT_TRUE(QFileInfo(answer + QStringLiteral(".STP")).isFile());

    // The suffix check ignores case: "plain" becomes "plain.STP", while "lower.stp" is kept and
    // does not turn into "lower.stp.STP".
    answer = folder.filePath(QStringLiteral("lower.stp"));
    shown.OnPressSave();
    EXPECT_EQ(shown.GetFilePath(), answer);
    EXPECT_TRUE(QFileInfo(answer).isFile());

    // A cancelled dialog keeps the last path.
    answer.clear();
    shown.OnPressSave();
    EXPECT_EQ(shown.GetFilePath(), folder.filePath(QStringLiteral("lower.stp")));

    // Opening only remembers the file: the stitches stay as they are.
    saving = false;
    answer = folder.filePath(QStringLiteral("plain.STP"));
    const size_t before = Records();
    // The file was saved before this change, so it does not hold the 7.0. If opening loaded the
    // preset, the length would change and the check below would fail.
    Stitch(0)->SetStitchLength(7.0f);
    shown.OnPressOpen();
    EXPECT_EQ(shown.GetFilePath(), answer);
    EXPECT_FLOAT_EQ(Stitch(0)->GetStitchLength(), 7.0f);
    EXPECT_EQ(Records(), before);
}

TEST_F(StitchPage, MaterialAndDistanceChangesGoToTheHost)
{
    Stitch(0)->SetStitchDistance(6.0f);
    StitchPropertyWidget& shown = Shown(0);
    int recalculations = 0;
    QObject::connect(&shown, &StitchPropertyWidget::RecalculateAndUpdateThumbnailSignal,
                     [&recalculations] { ++recalculations; });
    std::vector<std::pair<float, float>> distances;
    QObject::connect(
        &shown, &StitchPropertyWidget::StitchDistanceMMChanged,
        [&distances](const QString&, float distance, float last, int) { distances.emplace_back(distance, last); });
    // Each of the two material page signals must lead to one recalculation request, hence a count
    // of 2.
    Q_EMIT shown.GetMaterialPage()->PropertyChange();
    Q_EMIT shown.GetMaterialPage()->ColorChange();
    EXPECT_EQ(recalculations, 2);

    // The signal carries the new distance and the one before it, 9.0 and 6.0, so that the host can
    // undo. The stitch itself still has 6.0, since the page does not write it.
    shown.GetDistanceSpinEditor()->doubleSpinBox->setValue(9.0);
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_FLOAT_EQ(distances.front().first, 9.0f);
    EXPECT_FLOAT_EQ(distances.front().second, 6.0f);
    EXPECT_FLOAT_EQ(Stitch(0)->GetStitchDistance(), 6.0f);
}

} // namespace
