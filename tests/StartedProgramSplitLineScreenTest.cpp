// Split in the started program, as a user reaches it: a right click on a
// side of a pattern pops up the line menu, its "Split" entry clicked in the
// menu opens the Split Line dialog, the first part's length is typed, and
// the side is two lines until Undo. With QV_SCREENSHOT_DIR=<folder> the
// pictures of the open menu, the dialog and the result go there.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "Dialog/DialogSetLineLength.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"
#include "ui_DialogSetLineLength.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramSplitLine, TheLineMenusSplitCutsTheRightClickedSideWhereTheDialogSays)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const size_t lines = pattern->GetLineList().size();

    // The bottom side, from (-200, 0) to (200, 0), picked at x = -100.
    QuilvanixTest::EditClickOnPattern(*window, *editor, *pattern, vec2(0.0f, 200.0f), vec2(-100.0f, 0.0f));
    // The right click picks the line and pops up its menu.
    View2DWidget* host = window->Get2DViewWidget();
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    mouse.Send(QEvent::MouseButtonPress, map.ToPixel(vec2(-100.0f, 0.0f)), Qt::RightButton, Qt::RightButton);
    mouse.Send(QEvent::MouseButtonRelease, map.ToPixel(vec2(-100.0f, 0.0f)), Qt::RightButton, Qt::NoButton);
    Settle(10);
    ASSERT_NE(pattern->GetPickedLine(), nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu popped up";
    EXPECT_EQ(menu, window->GetContextMenus().lineMenu2D);
    ASSERT_TRUE(menu->actions().contains(window->action_SplitLine));
    ASSERT_TRUE(window->action_SplitLine->isVisible());
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*menu, QStringLiteral("line-context-menu-2d.png")));

    const int position = editor->GetCurrentStackPosition();
    bool answered = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<DialogSetLineLength*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->GetForm()->spShorterLineLength->setValue(150.0);
        window->Repaint2DWidget();
        Settle(10);
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("split-line-dialog.png")));
        answered = true;
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    const QPoint split = menu->actionGeometry(window->action_SplitLine).center();
    QuilvanixTest::SendMouse(menu, QEvent::MouseMove, Qt::NoButton, split);
    QuilvanixTest::SendMouse(menu, QEvent::MouseButtonPress, Qt::LeftButton, split);
    QuilvanixTest::SendMouse(menu, QEvent::MouseButtonRelease, Qt::LeftButton, split);
    Settle(10);
    ASSERT_TRUE(answered) << "no Split Line dialog";
    EXPECT_FALSE(menu->isVisible());

    // One more line, and a point 150 mm from one end of the 400 mm side.
    ASSERT_EQ(pattern->GetLineList().size(), lines + 1);
    bool found = false;
    const mat3 world = pattern->GetWorldMatrix();
    for (const Line* line : pattern->GetLineList()) {
        const float length = line->GetLength(world);
        found = found || std::abs(length - 150.0f) < 0.1f;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);
    window->Repaint2DWidget();
    Settle(10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("split-line-done.png")));

    QuilvanixTest::UndoTo(*window, *editor, position);
    EXPECT_EQ(pattern->GetLineList().size(), lines);
}
