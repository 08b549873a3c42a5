// The ellipse tool of the started program's 2D window, chosen through the
// window's own action: a click without a drag opens "Create Ellipse", and
// its OK with three shapes makes a row of three ellipse patterns, which one
// Undo of the window takes away together.
// With QV_SCREENSHOT_DIR=<folder> the dialog's picture goes there.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "Dialog/DialogCreateCircle.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::WaitFor;

TEST(StartedProgramEllipseDialog, AClickOpensTheDialogAndThreeShapesAreOneUndoStep)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    View2DWidget* host = window->Get2DViewWidget();
    ASSERT_TRUE(editor->GetPatterns().empty());

    window->actionCreate_Circle_Pattern->trigger();
    Settle(10);
    ASSERT_EQ(editor->GetEditMode(), EditModeEllipse);
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    const QPoint pixel(host->width() / 2, host->height() / 2);
    const vec2 clicked = map.ToModel(QPointF(pixel));

    // The dialog runs from the release; the answer is armed just before it.
    mouse.Move(pixel);
    mouse.Press(pixel);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        WaitFor([] { return qobject_cast<DialogCreateCircle*>(QApplication::activeModalWidget()) != nullptr; }, 10000);
        auto* dialog = qobject_cast<DialogCreateCircle*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen = true;
        WaitFor([dialog] { return dialog->windowHandle() != nullptr && dialog->windowHandle()->isExposed(); }, 5000);
        Settle(10);
        ::Ui::CircleDialog& ui = dialog->Form();
        ui.lineEdit_DiameterWidth->setValue(40.0);
        ui.lineEdit_DiameterHeight->setValue(25.0);
        ui.customSpinbox_Circle_NumberOfShapes->setValue(3);
        Settle(5);
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("EllipseDialog.png")));
        ui.okButton->click();
    });
    mouse.Release(pixel);
    Settle(10);
    ASSERT_TRUE(seen) << "no ellipse dialog came up for the click";

    // Three ellipses 40 by 25, 60 mm apart along +x (the interval followed
    // the width), the first around the clicked point.
    ASSERT_EQ(editor->GetPatterns().size(), 3u);
    std::vector<vec2> centres;
    for (Shape2D* pattern : editor->GetPatterns()) {
        pattern->RefreshBounds(true, false);
        const BoundingRectangle box = pattern->GetBoundingRectangle();
        EXPECT_NEAR(box.GetWidth(), 40.0f, 0.1f);
        EXPECT_NEAR(box.GetHeight(), 25.0f, 0.1f);
        centres.push_back(box.GetCenter());
    }
    EXPECT_NEAR(centres[0].x, clicked.x, 2.0f);
    EXPECT_NEAR(centres[0].y, clicked.y, 2.0f);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(centres[i].x - centres[i - 1].x, 60.0f, 1e-3f) << i;
        EXPECT_NEAR(centres[i].y, centres[0].y, 1e-3f) << i;
    }

    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_TRUE(editor->GetPatterns().empty()) << "one undo left some of the ellipses";
}
