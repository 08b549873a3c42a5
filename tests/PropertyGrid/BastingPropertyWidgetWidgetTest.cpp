// The basting page over tacks and tacks on the avatar: its one row in each
// display unit, which selections show it, mixed lengths, and edits that give
// every selected basting the length as one undo step whose undo gives each
// point pair back its own former length.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/BastingPropertyWidget.h"
#include "PropertyGrid/ThreadLengthEditorT.h"
#include "Source/GuiBase/StyledMenu.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "support/widgets/ThreadLengthPageTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Unit codes as Build takes them. A code that is neither the centimetre nor the millimetre one
// reads as inch, which the first test checks with 0.
constexpr int kInch = 2;
constexpr int kCentimetre = 3;
constexpr int kMillimetre = 4;

// Answers the row's context menu with its one entry.
class ChoosingMenu : public StyledMenu {
public:
    // Stands for a pick of the first entry. No popup opens, so a right click in a test runs
    // through to the action without waiting for a user.
    int Run(int, int) override { return 0; }
    int GetStyleSource() const override { return 7; }
};

class MenuFrame : public RecordingMainFrame {
public:
    // Keeps the entry texts for each menu the page asks for, so a test can check both how often a
    // menu was built and what it offered.
    StyledMenu* CreateStyledMenu(const QStringList& texts, int) override
    {
        menuTexts.push_back(texts);
        return new ChoosingMenu;
    }
    std::vector<QStringList> menuTexts;
};

// Adds one point pair per length, in the order given, which is also the order GetPairThreadLengths
// is compared in. The points stay at their defaults because these tests look at lengths alone.
std::unique_ptr<Tack> MakeTack(std::initializer_list<float> millimetres)
{
    auto tack = std::make_unique<Tack>();
    for (const float length : millimetres)
        tack->AddPair(ParametricPoint(), ParametricPoint(), length);
    return tack;
}

// Same as MakeTack, except that the first point of a pair is a solid one, as AddPair of a tack on
// the avatar takes it.
std::unique_ptr<TackOnAvatar> MakeTackOnAvatar(std::initializer_list<float> millimetres)
{
    auto tack = std::make_unique<TackOnAvatar>();
    for (const float length : millimetres)
        tack->AddPair(SolidParametricPoint(), ParametricPoint(), length);
    return tack;
}

// The shared base brings the page, the editor, the frame and helpers such as Build, TypeIn,
// PressReturn and Records. Tests that don't call Build themselves work on a page in millimetres.
class BastingPage : public ThreadLengthPageTest<BastingPropertyWidget, MenuFrame> {};

} // namespace

TEST_F(BastingPage, EachDisplayUnitHasItsCaptionRangeAndDecimals)
{
    struct Case {
        int unit;
        const char* caption;
        int decimals;
        double maximum;
        const char* shownFor1234;
    };
    // The three rows describe one thread: the limit of 1000 mm is 100 cm or 1000 / 25.4 = 39.370
    // inch, and 123.4 mm is 12.34 cm or 4.858 inch after rounding to the decimals of the unit.
    const Case cases[] = {
        {kMillimetre, "Thread Length (mm)", 1, 1000.0, "123.4"},
        {kCentimetre, "Thread Length (cm)", 2, 100.0, "12.34"},
        {kInch, "Thread Length (inch)", 3, 39.370, "4.858"},
    };
    // One tack serves all rounds. Its stored length stays in millimetres and just the shown text
    // depends on the unit.
    std::unique_ptr<Tack> tack = MakeTack({123.4f});
    for (const Case& row : cases) {
        SCOPED_TRACE(row.caption);
        Build(row.unit);
        EXPECT_EQ(page->objectName(), QStringLiteral("Basting Properties"));
        EXPECT_TRUE(page->isHidden());
        EXPECT_EQ(Row()->LabelWidget()->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(Field()->decimals(), row.decimals);
        EXPECT_DOUBLE_EQ(Field()->minimum(), 0.0);
        EXPECT_DOUBLE_EQ(Field()->maximum(), row.maximum);
        EXPECT_EQ(Records(), 0u) << "building the page applies nothing";
        page->SetSelection({tack.get()});
        EXPECT_EQ(Field()->text(), QString::fromLatin1(row.shownFor1234));
    }
    // Codes other than mm and cm read as inch.
    EXPECT_EQ(BastingThreadLengthEditor::Caption(0), QStringLiteral("Thread Length (inch)"));
}

TEST_F(BastingPage, HidesForNoSelectionAndHidesItsRowWithoutBastings)
{
    std::unique_ptr<Tack> tack = MakeTack({5.0f});
    // A tack line is no basting: it keeps the page open but gives the thread length row nothing to
    // show.
    TackLine line;
    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());

    page->SetSelection({&line});
    EXPECT_FALSE(page->isHidden());
    EXPECT_FALSE(RowShown());

    page->SetSelection({&line, tack.get()});
    EXPECT_TRUE(RowShown());
    EXPECT_DOUBLE_EQ(Field()->value(), 5.0);

    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
}

TEST_F(BastingPage, MixedTacksTakeATypedLengthAsOneStepThatUndoAndRedoTakeBackAndForth)
{
    // A tack on the avatar among them: both kinds are edited together.
    std::unique_ptr<Tack> five = MakeTack({5.0f});
    std::unique_ptr<TackOnAvatar> seven = MakeTackOnAvatar({7.0f});
    std::unique_ptr<Tack> nine = MakeTack({9.0f});
    TackLine line;
    // Handed over in the reverse of the order they were made in, with a foreign element between,
    // so that a page reading the first list entry would show 9 and not 5.
    page->SetSelection({nine.get(), &line, seven.get(), five.get()});
    EXPECT_TRUE(Row()->IsMixed());
    EXPECT_DOUBLE_EQ(Field()->value(), 5.0) << "the first by ID";

    TypeIn(QStringLiteral("10"));
    EXPECT_EQ(five->GetPairThreadLengths(), std::vector<float>{10.0f});
    EXPECT_EQ(seven->GetPairThreadLengths(), std::vector<float>{10.0f});
    EXPECT_EQ(nine->GetPairThreadLengths(), std::vector<float>{10.0f});
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(LastRecordText(), QStringLiteral("Thread Length (mm)"));
    EXPECT_FALSE(Row()->IsMixed()) << "every basting holds the typed length";

    // The three former lengths differ, so a step that remembered one common value could not pass
    // here.
    editor.Undo();
    EXPECT_EQ(five->GetPairThreadLengths(), std::vector<float>{5.0f});
    EXPECT_EQ(seven->GetPairThreadLengths(), std::vector<float>{7.0f});
    EXPECT_EQ(nine->GetPairThreadLengths(), std::vector<float>{9.0f});
    editor.Redo();
    // Each basting has a single pair, so its one length says everything.
    EXPECT_EQ(five->GetThreadLength(), 10.0f);
    EXPECT_EQ(seven->GetThreadLength(), 10.0f);
    EXPECT_EQ(nine->GetThreadLength(), 10.0f);
}

TEST_F(BastingPage, UndoGivesEveryPointPairItsOwnFormerLength)
{
    // The first pair alone would read 4 for the first tack: its pairs differ,
    // so the row is mixed even over this one tack.
    std::unique_ptr<Tack> tack = MakeTack({4.0f, 6.0f, 6.5f});
    std::unique_ptr<TackOnAvatar> onAvatar = MakeTackOnAvatar({8.0f, 3.0f});
    page->SetSelection({tack.get()});
    EXPECT_TRUE(Row()->IsMixed());
    // For a mixed row the field still shows a number, here that of the first pair.
    EXPECT_DOUBLE_EQ(Field()->value(), 4.0);

    page->SetSelection({tack.get(), onAvatar.get()});
    // Typed with a comma, which the field takes as the decimal separator: 12,5 becomes 12.5.
    TypeIn(QStringLiteral("12,5"));
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{12.5f, 12.5f, 12.5f}));
    EXPECT_EQ(onAvatar->GetPairThreadLengths(), (std::vector<float>{12.5f, 12.5f}));
    EXPECT_EQ(Records(), 1u);

    // Three pairs and two pairs come back from one record, so it has to hold a list of lengths per
    // basting. One length per basting would give 4, 4, 4 here.
    editor.Undo();
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{4.0f, 6.0f, 6.5f}));
    EXPECT_EQ(onAvatar->GetPairThreadLengths(), (std::vector<float>{8.0f, 3.0f}));
    editor.Redo();
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{12.5f, 12.5f, 12.5f}));
    // A second undo after the redo proves that redoing did not overwrite the stored former lengths
    // with 12.5.
    editor.Undo();
    EXPECT_EQ(onAvatar->GetPairThreadLengths(), (std::vector<float>{8.0f, 3.0f}));
}

TEST_F(BastingPage, ReturnOnTheShownValueEvensOutTwoOrMoreElementsOnly)
{
    // Both hold 12.34 mm and show 12.3: the exact values differ from it.
    std::unique_ptr<Tack> first = MakeTack({12.34f});
    std::unique_ptr<Tack> second = MakeTack({12.34f});
    TackLine line;

    page->SetSelection({first.get()});
    // With one element selected, Return on the unchanged text must not round the stored 12.34 down
    // to the shown 12.3.
    PressReturn();
    EXPECT_EQ(first->GetThreadLength(), 12.34f);
    EXPECT_EQ(Records(), 0u);

    // An element of another kind counts toward the two.
    page->SetSelection({first.get(), &line});
    PressReturn();
    // Now the shown text counts as input, so the tack takes exactly 12.3.
    EXPECT_EQ(first->GetThreadLength(), 12.3f);
    EXPECT_EQ(Records(), 1u);

    // Set on the tack directly, past the page, so the count of records stays at 1 and both tacks
    // start from 12.34 again.
    first->SetThreadLength(12.34f);
    page->SetSelection({first.get(), second.get()});
    PressReturn();
    EXPECT_EQ(first->GetThreadLength(), 12.3f);
    EXPECT_EQ(second->GetThreadLength(), 12.3f);
    EXPECT_EQ(Records(), 2u);
    // Nothing differs any more.
    PressReturn();
    EXPECT_EQ(Records(), 2u);
}

TEST_F(BastingPage, ZeroIsTakenWithoutAMessageAndTooLongAThreadStopsAtTheMaximum)
{
    std::unique_ptr<Tack> tack = MakeTack({5.0f});
    page->SetSelection({tack.get()});
    TypeIn(QStringLiteral("0"));
    EXPECT_EQ(tack->GetThreadLength(), 0.0f);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Records(), 1u);

    // A value beyond the range cannot be typed and is held at the maximum.
    TypeIn(QStringLiteral("2000"));
    // Just the upper limit is checked, since the length left behind depends on which of the typed
    // digits the field accepts.
    EXPECT_LE(tack->GetThreadLength(), 1000.0f);
    // Setting the value in code bypasses the typing check. The spin box then clamps 2000 to its
    // maximum of 1000, and that value reaches the tack.
    Field()->setValue(2000.0);
    EXPECT_FLOAT_EQ(tack->GetThreadLength(), 1000.0f);
}

TEST_F(BastingPage, SelectAllWithSamePropertySelectsEveryBastingShowingTheValue)
{
    std::unique_ptr<Tack> shown = MakeTack({10.0f});
    std::unique_ptr<TackOnAvatar> same = MakeTackOnAvatar({10.04f});
    std::unique_ptr<Tack> other = MakeTack({11.0f});
    TackLine line;
    // Selected beforehand, so that the test can see the old selection being replaced and later
    // brought back by undo.
    other->Select();
    // Handing a tack to the page does not select it in the editor: after the undo below it is
    // expected to be unselected.
    page->SetSelection({shown.get()});

    // Releasing the right button on the row opens the menu, ChoosingMenu answers with its entry,
    // and the selection is made before this call returns.
    SendMouse(Row(), QEvent::MouseButtonRelease, Qt::RightButton);
    ASSERT_EQ(frame.menuTexts.size(), 1u);
    EXPECT_EQ(frame.menuTexts[0], QStringList{"Select All with Same Property"});
    EXPECT_TRUE(shown->IsSelected());
    EXPECT_TRUE(same->IsSelected()) << "10.04 shows as 10.0";
    // The basting found by its value is selected as a whole, not at one of its ends.
    EXPECT_EQ(same->GetSelectMode(), Basting::kBothEnds);
    EXPECT_FALSE(other->IsSelected());
    EXPECT_FALSE(line.IsSelected());
    ASSERT_EQ(Records(), 1u);

    // The same selection again makes no record.
    SendMouse(Row(), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(Records(), 1u);

    editor.Undo();
    EXPECT_TRUE(other->IsSelected());
    EXPECT_FALSE(shown->IsSelected());
    EXPECT_FALSE(same->IsSelected());
}
