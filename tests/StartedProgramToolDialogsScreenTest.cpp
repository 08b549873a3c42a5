// The started program's tool dialogs: a click of the rectangle tool opens
// the size dialog, whose typed width and height make the new pattern. With
// QV_SCREENSHOT_DIR=<folder> the dialog's picture goes there.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTimer>

#include "Dialog/DialogCreateRectangle.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "View2DWidget.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "ui_DialogCreateRectangle.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

TEST(StartedProgramToolDialogs, AClickOfTheRectangleToolTakesTheTypedSize)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const QuilvanixTest::GarmentClearedAtEnd cleared{editor};
    const size_t before = editor->GetPatterns().size();

    window->action_CreateRectanglePattern->trigger();
    ASSERT_EQ(editor->GetEditMode(), 1);
    window->Repaint2DWidget();
    Settle(20);
    View2DWidget* host = window->Get2DViewWidget();
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);

    bool answered = false;
    vec2 press(0.0f, 0.0f);
    bool pictured = false;
    // The dialog runs modally inside the release: it is answered from a
    // timer that looks for it once the loop is open.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<DialogCreateRectangle*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(20, answer);
            return;
        }
        answered = true;
        press = editor->GetPressPoint();
        Ui_CreateRect* form = dialog->GetForm();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create Rectangle"));
        EXPECT_DOUBLE_EQ(form->RectWidth->value(), 500.0);
        form->RectWidth->setValue(320.0);
        form->RectHeight->setValue(180.0);
        QApplication::processEvents();
        pictured = QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("tool-dialog-rectangle.png"));
        form->okButton->click();
    };
    QTimer::singleShot(0, answer);
    mouse.Click(map.ToPixel(vec2(0.0f, 300.0f)));
    Settle(10);

    ASSERT_TRUE(answered) << "the rectangle dialog never opened";
    EXPECT_TRUE(pictured);
    ASSERT_EQ(editor->GetPatterns().size(), before + 1);
    Shape2D* made = editor->GetPatterns().back();
    made->RefreshBounds(true, false);
    const BoundingRectangle box = made->GetBoundingRectangle();
    EXPECT_NEAR(box.GetWidth(), 320.0f, 0.01f);
    EXPECT_NEAR(box.GetHeight(), 180.0f, 0.01f);
    // Centred on the press, which lies within a few pixels of the click.
    EXPECT_NEAR(box.GetCenter().x, press.x, 1e-3f);
    EXPECT_NEAR(box.GetCenter().y, press.y, 1e-3f);
    EXPECT_NEAR(press.x, 0.0f, 10.0f);
    EXPECT_NEAR(press.y, 300.0f, 10.0f);
}
