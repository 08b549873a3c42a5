// A tack between two patterns in the started program: the 2D view's Edit
// Tack command and a box over its ends select it, the property editor dock
// shows the basting page, a length typed there reaches every point pair of
// the tack as one undo step, and the Edit menu's Undo gives each pair back
// its own length.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/BastingPropertyWidget.h"
#include "PropertyGrid/ThreadLengthEditorT.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/PageRows.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::RowInput;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

TEST(StartedProgramBastingPage, ATackSelectedInThe2DWindowTakesATypedThreadLengthThatTheEditMenuUndoesPairByPair)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    QtView2D* view = window->Get2DViewWidget()->GetScene();
    PatternEditor* editor = view->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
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

    ASSERT_TRUE(
        WaitFor([window] { return window->GetCurrentPropertyPageKey() == QLatin1String("BastingProperty"); }, 5000))
        << "the dock shows " << qPrintable(window->GetCurrentPropertyPageKey());
    auto* page = dynamic_cast<BastingPropertyWidget*>(window->GetPropertyPageStack()->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    auto* field = RowInput<QDoubleSpinBox>(*page, QStringLiteral("Thread Length (mm)"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_DOUBLE_EQ(field->value(), 5.0);
    EXPECT_TRUE(page->GetThreadLengthEditor()->IsMixed()) << "the pairs hold 5 and 9 mm";

    const int before = editor->GetCurrentStackPosition();
    QuilvanixTest::Click(field);
    field->selectAll();
    QuilvanixTest::Type(field, QStringLiteral("12,5"));
    QuilvanixTest::Key(field, Qt::Key_Return);
    Settle(10);
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{12.5f, 12.5f}));
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";
    EXPECT_EQ(field->text(), QStringLiteral("12.5"));

    KeepScreenshot(window->GetPropertyEditorDock()->grab().toImage(), QStringLiteral("PropertyEditorBastingPage.png"));

    QAction* undo = window->action_EditUndo;
    ASSERT_TRUE(window->menu_Edit->actions().contains(undo));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_EQ(tack->GetPairThreadLengths(), (std::vector<float>{5.0f, 9.0f})) << "each pair gets its own length back";
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_DOUBLE_EQ(field->value(), 5.0) << "the page reads the tack again after the undo";
}
