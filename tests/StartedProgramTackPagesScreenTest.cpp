// The tack pages in the started program. A tack between two patterns: the
// 2D view's Edit Tack command and a box over its ends select it, the
// property editor dock shows the basting page, a length typed there reaches
// every point pair of the tack as one undo step, and the Edit menu's Undo
// gives each pair back its own length. A line tack: once its line is
// selected the dock shows the line-tack page, a length typed there reaches
// every tack of the line tack as one undo step, and Undo gives each tack's
// pairs their own lengths back.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QDoubleSpinBox>
#include <QMenu>

#include "PropertyGrid/BastingPropertyWidget.h"
#include "PropertyGrid/LineTackPropertyWidget.h"
#include "PropertyGrid/ThreadLengthEditorT.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/PageRows.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::DockShows;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::KeepDockScreenshot;
using QuilvanixTest::RowInput;
using QuilvanixTest::Settle;
using QuilvanixTest::ShownPage;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::TypeInto;

namespace {

// The dock's page of the key, a Page, with its thread-length field shown at
// the first length and marked mixed.
template <class Page>
QDoubleSpinBox* MixedThreadLengthField(Quilvanix& window, const QString& key, double first)
{
    EXPECT_TRUE(DockShows(window, key));
    auto* page = ShownPage<Page>(window);
    if (page == nullptr) {
        ADD_FAILURE() << "the dock shows no " << qPrintable(key) << " page";
        return nullptr;
    }
    EXPECT_TRUE(page->isVisible());
    auto* field = RowInput<QDoubleSpinBox>(*page, QStringLiteral("Thread Length (mm)"));
    if (field == nullptr) {
        ADD_FAILURE() << "the page has no thread length row";
        return nullptr;
    }
    EXPECT_TRUE(field->isVisible());
    EXPECT_DOUBLE_EQ(field->value(), first);
    EXPECT_TRUE(page->GetThreadLengthEditor()->IsMixed()) << "the tack's lengths differ";
    return field;
}

// The Edit menu's Undo, which the menu lists and which is enabled.
void UndoFromEditMenu(Quilvanix& window)
{
    QAction* undo = window.action_EditUndo;
    ASSERT_TRUE(window.menu_Edit->actions().contains(undo));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
}

} // namespace

TEST(StartedProgramBastingPage, ATackSelectedInThe2DWindowTakesATypedThreadLengthThatTheEditMenuUndoesPairByPair)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    QtView2D* view = window->Get2DViewWidget()->GetScene();
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};
    Pattern* left = QuilvanixTest::AddPattern(*editor, {{-450, 0}, {-50, 0}, {-50, 400}, {-450, 400}});
    Pattern* right = QuilvanixTest::AddPattern(*editor, {{50, 0}, {450, 0}, {450, 400}, {50, 400}});

    // A tack of two pairs of different lengths, added as the program adds
    // one.
    const vec3 centre(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
    auto* tack = new Tack(ParametricPoint(left, 0, centre), ParametricPoint(right, 0, centre), 5.0f);
    tack->AddPair(ParametricPoint(left, 1, centre), ParametricPoint(right, 1, centre), 9.0f);
    ASSERT_TRUE(tack->GetPairs()[0].mapParamPoint0.IsValid());
    ASSERT_TRUE(tack->GetPairs()[1].mapParamPoint1.IsValid());
    editor->AddBasting(tack, nullptr);
    Settle(10);

    // The 2D view's Edit Tack command; the program has no tack tool to take
    // the mouse, so the box goes to the pattern editor's selection band as a
    // tool opens it on a press over empty space and closes it on release.
    view->OnEditTack();
    ASSERT_EQ(editor->GetEditMode(), EditModeEditTack);
    window->Repaint2DWidget();
    Settle(10);
    Library::GetInstance()->ClearSelection();
    editor->StartRubberBand(vec2(-500.0f, -50.0f));
    editor->SetRubberBandEnd(vec2(500.0f, 450.0f));
    editor->SelectByRubberBand(false, true);
    Settle(10);
    ASSERT_TRUE(tack->IsSelected());
    EXPECT_EQ(tack->GetSelectMode(), Basting::kBothEnds);

    QDoubleSpinBox* field =
        MixedThreadLengthField<BastingPropertyWidget>(*window, QStringLiteral("BastingProperty"), 5.0);
    ASSERT_NE(field, nullptr);

    const int before = editor->GetCurrentStackPosition();
    TypeInto(field, QStringLiteral("12,5"));
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{12.5f, 12.5f}));
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";
    EXPECT_EQ(field->text(), QStringLiteral("12.5"));

    KeepDockScreenshot(*window, QStringLiteral("PropertyEditorBastingPage.png"));

    ASSERT_NO_FATAL_FAILURE(UndoFromEditMenu(*window));
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{5.0f, 9.0f})) << "each pair gets its own length back";
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_DOUBLE_EQ(field->value(), 5.0) << "the page reads the tack again after the undo";
}

TEST(StartedProgramLineTackPage, ASelectedTackLineTakesATypedThreadLengthThatTheEditMenuUndoesTackByTack)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};

    // A line tack of two tacks on the avatar, added as the program adds one.
    auto* pair = new TackLinePair;
    for (const float length : {6.0f, 8.0f})
        pair->AddBasting(new TackOnAvatar(SolidParametricPoint(), ParametricPoint(), length));
    editor->AddTackLinePair(pair, nullptr);
    // The editor holds a count of its own; the one a new pair starts with is
    // this test's.
    pair->DecreaseUseCount();
    Settle(10);

    // The program has no tool that picks a tack line yet: the line is
    // selected as a tool selects it, and the window is told as a tool tells
    // it.
    TackLine& line = pair->GetLine(0);
    Library::GetInstance()->ClearSelection();
    line.Select();
    window->SyncSelection(&line);
    QDoubleSpinBox* field =
        MixedThreadLengthField<LineTackPropertyWidget>(*window, QStringLiteral("LineTackProperty"), 6.0);
    ASSERT_NE(field, nullptr);

    const int before = editor->GetCurrentStackPosition();
    TypeInto(field, QStringLiteral("3.5"));
    EXPECT_EQ(pair->GetPairThreadLengths(), (std::vector<float>{3.5f, 3.5f}));
    EXPECT_EQ(pair->GetLine(1).GetThreadLength(), 3.5f) << "the other line reads the same tacks";
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";

    KeepDockScreenshot(*window, QStringLiteral("PropertyEditorLineTackPage.png"));

    ASSERT_NO_FATAL_FAILURE(UndoFromEditMenu(*window));
    EXPECT_EQ(pair->GetPairThreadLengths(), (std::vector<float>{6.0f, 8.0f})) << "each tack gets its own length back";
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_DOUBLE_EQ(field->value(), 6.0) << "the page reads the line again after the undo";
}
