// A line tack in the started program: once its line is selected the
// property editor dock shows the line-tack page, a length typed there
// reaches every tack of the line tack as one undo step, and the Edit menu's
// Undo gives each tack's pairs their own lengths back.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/LineTackPropertyWidget.h"
#include "PropertyGrid/ThreadLengthEditorT.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "View2DWidget.h"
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

TEST(StartedProgramLineTackPage, ASelectedTackLineTakesATypedThreadLengthThatTheEditMenuUndoesTackByTack)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);

    // A line tack of two tacks on the avatar, added as the program adds one.
    auto* pair = new TackLinePair;
    for (const float length : {6.0f, 8.0f})
        pair->AddBasting(new TackOnAvatar(SolidParametricPoint(), ParametricPoint(), length));
    editor->AddTackLinePair(pair, nullptr);
    Settle(10);

    // The program has no tool that picks a tack line yet: the line is
    // selected as a tool selects it, and the window is told as a tool tells
    // it.
    TackLine& line = pair->GetLine(0);
    Library::GetInstance()->ClearSelection();
    line.Select();
    window->SyncSelection(&line);
    ASSERT_TRUE(
        WaitFor([window] { return window->GetCurrentPropertyPageKey() == QLatin1String("LineTackProperty"); }, 5000))
        << "the dock shows " << qPrintable(window->GetCurrentPropertyPageKey());
    auto* page = dynamic_cast<LineTackPropertyWidget*>(window->GetPropertyPageStack()->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    auto* field = RowInput<QDoubleSpinBox>(*page, QStringLiteral("Thread Length (mm)"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_DOUBLE_EQ(field->value(), 6.0);
    EXPECT_TRUE(page->GetThreadLengthEditor()->IsMixed()) << "the tacks hold 6 and 8 mm";

    const int before = editor->GetCurrentStackPosition();
    QuilvanixTest::Click(field);
    field->selectAll();
    QuilvanixTest::Type(field, QStringLiteral("3.5"));
    QuilvanixTest::Key(field, Qt::Key_Return);
    Settle(10);
    EXPECT_EQ(pair->GetPairThreadLengths(), (std::vector<float>{3.5f, 3.5f}));
    EXPECT_EQ(pair->GetLine(1).GetThreadLength(), 3.5f) << "the other line reads the same tacks";
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";

    KeepScreenshot(window->GetPropertyEditorDock()->grab().toImage(), QStringLiteral("PropertyEditorLineTackPage.png"));

    QAction* undo = window->action_EditUndo;
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_EQ(pair->GetPairThreadLengths(), (std::vector<float>{6.0f, 8.0f})) << "each tack gets its own length back";
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    EXPECT_DOUBLE_EQ(field->value(), 6.0) << "the page reads the line again after the undo";
}
