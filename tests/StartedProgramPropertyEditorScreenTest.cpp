// The Property Editor dock of the started program: a click on a pattern in
// the 2D window shows the pattern page, a value typed into it changes the
// pattern as one undo step, and the Edit menu's Undo takes it back.
#include <gtest/gtest.h>

#include <cstdint>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedLayout>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/PageRows.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::ClickIn2DWindow;
using QuilvanixTest::DockShows;
using QuilvanixTest::KeepDockScreenshot;
using QuilvanixTest::RowInput;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::TypeInto;

// Selection drives the test: the click selects the pattern, the dock then shows its page, and the
// edit goes through the page's own field. The pattern, the undo stack and the field are each
// compared with their values from before the edit, once after typing and again after Undo.
TEST(StartedProgramPropertyEditor, AClickedPatternsParticleDistanceIsTypedInTheDockAndUndoneByTheEditMenu)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const float distance = pattern->GetEdgeLength();
    // The later checks rest on this start value: 12.5 is finer than 20, and the field has to show
    // 20 again at the end.
    ASSERT_FLOAT_EQ(distance, 20.0f);

    ClickIn2DWindow(*window, vec2(0.0f, 200.0f));
    ASSERT_TRUE(pattern->IsSelected());

    PatternPropertyWidget* page = window->GetPatternPropertyPage();
    ASSERT_NE(page, nullptr);
    // A page object exists whether or not it is in front, so the dock is asked separately which
    // page it shows.
    ASSERT_TRUE(DockShows(*window, QStringLiteral("BasicProperty")));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(window->GetPropertyEditorDock()->isVisible());

    auto* name = RowInput<QLineEdit>(*page, QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), pattern->GetName());
    // The row is found by its label text, so renaming the label on the page makes this null.
    auto* field = RowInput<QDoubleSpinBox>(*page, QStringLiteral("Particle Distance (mm)"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_DOUBLE_EQ(field->value(), 20.0);

    // Typed as a user types: a click into the field, its text replaced, Return.
    const int before = editor->GetCurrentStackPosition();
    // Read after the click, as is the stack position, so the selection does not count towards the
    // edit. Going from 20 to 12.5 puts 1.6 times as many points along a length, roughly 2.5 times
    // as many over an area; the check only asks for more.
    const uint32_t verticesBefore = pattern->GetVertexCount();
    TypeInto(field, QStringLiteral("12.5"));
    EXPECT_FLOAT_EQ(pattern->GetEdgeLength(), 12.5f);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before + 1) << "one edit is one undo step";
    EXPECT_GT(pattern->GetVertexCount(), verticesBefore) << "the cloth is meshed anew with the finer distance";

    // The result is not checked, so a picture that could not be kept does not fail the test.
    KeepDockScreenshot(*window, QStringLiteral("PropertyEditorPatternPage.png"));

    QAction* undo = window->action_EditUndo;
    // Triggering the action would work even if no menu held it, so its place in the Edit menu is
    // checked on its own.
    ASSERT_TRUE(window->menu_Edit->actions().contains(undo));
    // Qt ignores a trigger on a disabled action, which would otherwise surface only as wrong
    // values further down.
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    Settle(10);
    EXPECT_FLOAT_EQ(pattern->GetEdgeLength(), distance);
    EXPECT_EQ(editor->GetCurrentStackPosition(), before);
    // An equal count shows that the mesh went back too, not just the stored distance.
    EXPECT_EQ(pattern->GetVertexCount(), verticesBefore);
    EXPECT_DOUBLE_EQ(field->value(), 20.0) << "the page reads the pattern again after the undo";
}
