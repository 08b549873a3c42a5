// The line-tack page over the lines of line tacks: which selections show it,
// the two lines of one line tack sharing its tacks, and edits that give
// every tack of the selected lines' pairs the length as one undo step whose
// undo gives each point pair of each tack back its own former length.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/LineTackPropertyWidget.h"
#include "PropertyGrid/ThreadLengthEditorT.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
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

// A line tack whose tacks hold the given pair lengths, one list per tack.
std::unique_ptr<TackLinePair> MakeLineTack(std::initializer_list<std::initializer_list<float>> tacks)
{
    auto pair = std::make_unique<TackLinePair>();
    for (const auto& lengths : tacks) {
        auto* tack = new TackOnAvatar;
        for (const float length : lengths)
            tack->AddPair(SolidParametricPoint(), ParametricPoint(), length);
        pair->AddBasting(tack);
    }
    return pair;
}

class LineTackPage : public ThreadLengthPageTest<LineTackPropertyWidget> {};

} // namespace

TEST_F(LineTackPage, ShowsForLinesAndHidesItsRowForEndPointsAlone)
{
    std::unique_ptr<TackLinePair> pair = MakeLineTack({{6.0f}});
    TackLinePoint end;
    EXPECT_EQ(page->objectName(), QStringLiteral("Line Tack Properties"));
    EXPECT_EQ(Row()->LabelWidget()->text(), QStringLiteral("Thread Length (mm)"));
    EXPECT_DOUBLE_EQ(Field()->maximum(), 1000.0);
    EXPECT_TRUE(page->isHidden());

    page->SetSelection({&end});
    EXPECT_FALSE(page->isHidden());
    EXPECT_FALSE(RowShown());

    page->SetSelection({&end, &pair->GetLine(1)});
    EXPECT_TRUE(RowShown());
    EXPECT_DOUBLE_EQ(Field()->value(), 6.0);

    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
}

TEST_F(LineTackPage, BothLinesOfAPairShowOneValueAndOneEditReachesEveryTackOfThePair)
{
    std::unique_ptr<TackLinePair> pair = MakeLineTack({{6.0f}, {6.0f, 6.0f}});
    page->SetSelection({&pair->GetLine(0), &pair->GetLine(1)});
    EXPECT_FALSE(Row()->IsMixed());

    TypeIn(QStringLiteral("0"));
    EXPECT_EQ(pair->GetPairThreadLengths(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Records(), 1u) << "one record lists both lines";
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(pair->GetLine(1).GetThreadLength(), 0.0f);
}

TEST_F(LineTackPage, UndoGivesEveryPairOfEveryTackItsOwnFormerLength)
{
    // The tacks of one line tack disagree: the row is mixed although it shows
    // the first tack's length.
    std::unique_ptr<TackLinePair> first = MakeLineTack({{4.0f, 5.0f}, {7.0f}});
    std::unique_ptr<TackLinePair> second = MakeLineTack({{9.0f}});
    page->SetSelection({&first->GetLine(0)});
    EXPECT_TRUE(Row()->IsMixed());
    EXPECT_DOUBLE_EQ(Field()->value(), 4.0);

    page->SetSelection({&first->GetLine(0), &second->GetLine(1)});
    TypeIn(QStringLiteral("11"));
    EXPECT_EQ(first->GetPairThreadLengths(), (std::vector<float>{11.0f, 11.0f, 11.0f}));
    EXPECT_EQ(second->GetPairThreadLengths(), std::vector<float>{11.0f});
    EXPECT_FALSE(Row()->IsMixed());
    EXPECT_EQ(Records(), 1u);

    editor.Undo();
    EXPECT_EQ(first->GetPairThreadLengths(), (std::vector<float>{4.0f, 5.0f, 7.0f}));
    EXPECT_EQ(second->GetPairThreadLengths(), std::vector<float>{9.0f});
    editor.Redo();
    EXPECT_EQ(first->GetPairThreadLengths(), (std::vector<float>{11.0f, 11.0f, 11.0f}));
}

TEST_F(LineTackPage, ALineWithoutTacksShowsZeroAndItsEditStillMakesARecord)
{
    TackLinePair empty;
    page->SetSelection({&empty.GetLine(0)});
    EXPECT_TRUE(RowShown());
    EXPECT_DOUBLE_EQ(Field()->value(), 0.0);
    TypeIn(QStringLiteral("3"));
    EXPECT_TRUE(empty.GetPairThreadLengths().empty());
    EXPECT_EQ(Records(), 1u);
}
