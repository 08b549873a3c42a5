// The colour dialog in the started program: the Display menu's background
// colour command opens it, a drag in its colour field and a typed hex code
// change the colour, OK gives the 3D view that background.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/KqColorPaletteColorView.h"
#include "KqWidget/KqColorPalette/KqColorPicker.h"
#include "Quilvanix.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/ModalDialogRecord.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

// Delivers one left-button mouse event to the widget directly. The point is in the widget's own
// coordinates, and the global position is worked out from it. sendEvent returns only after the
// widget has handled the event, so an event on the stack is enough.
void SendDrag(QWidget* widget, QEvent::Type type, const QPoint& at)
{
    // Qt reports the buttons still down after the event, so a release carries none while a press
    // or a move carries the left button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Picks the hex field out of the dialog's line edits by its limit of six characters, one per hex
// digit. The result is null when no edit has that limit, and the first match wins if several do.
QLineEdit* HexEdit(KqColorPalette& dialog)
{
    for (QLineEdit* edit : dialog.GetValueView()->findChildren<QLineEdit*>()) {
        if (edit->maxLength() == 6)
            return edit;
    }
    return nullptr;
}

} // namespace

TEST(StartedProgramColorDialog, TheBackgroundCommandOpensTheDialogAndItsColourFillsThe3DView)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View3DWidget* host3D = window->Get3DViewWidget();
    ASSERT_NE(host3D, nullptr);

    auto* display = window->window()->findChild<QMenu*>(QStringLiteral("menuDisplay"));
    ASSERT_NE(display, nullptr);
    QAction* command = nullptr;
    for (QAction* action : display->actions()) {
        if (action->objectName() == QLatin1String("actionChange_Background_Color"))
            command = action;
    }
    ASSERT_NE(command, nullptr) << "the Display menu holds the background colour command";

    // The shipped studio draws a background image over the colour: it goes,
    // so that the colour shows.
    window->Get3DView()->SetBackgroundImageShown(false);

    // The lambda only records results here. A failed ASSERT inside it would leave the lambda and
    // not the test, so the checks follow once the command has returned.
    bool seen = false;
    bool dragged = false;
    bool markerUnderPointer = false;
    // Queued before the command runs, because the lambda has to work inside the dialog's own event
    // loop while trigger() is still waiting.
    QTimer::singleShot(0, [&] {
        WaitFor([] { return qobject_cast<KqColorPalette*>(QApplication::activeModalWidget()) != nullptr; }, 10000);
        auto* dialog = qobject_cast<KqColorPalette*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen = IsModalDialogOfClass("Quilvane::KqColorPalette");
        // The native window may not exist yet when the dialog becomes modal, so the handle is
        // tested for null before its exposure.
        WaitFor([dialog] { return dialog->windowHandle() != nullptr && dialog->windowHandle()->isExposed(); }, 5000);
        Settle(20);

        KqColorPicker* field = dialog->GetColorField();
        const QColor before = dialog->GetCurrentEntryColor();
        const QRect area = field->contentsRect();
        // Both points are fractions of the field, so the drag fits whatever size the layout gives
        // it. An area of 200 by 100 starts at offset (40, 20) and ends at (150, 50).
        const QPoint start = area.topLeft() + QPoint(area.width() / 5, area.height() / 5);
        const QPoint end = area.topLeft() + QPoint(area.width() * 3 / 4, area.height() / 2);
        SendDrag(field, QEvent::MouseButtonPress, start);
        // Multiplying before dividing makes the fifth move land exactly on the end point.
        for (int step = 1; step <= 5; ++step)
            SendDrag(field, QEvent::MouseMove, start + (end - start) * step / 5);
        SendDrag(field, QEvent::MouseButtonRelease, end);
        Settle(5);
        dragged = dialog->GetCurrentEntryColor() != before;
        markerUnderPointer = (field->GetMarker() - end).manhattanLength() <= 2;

        QLineEdit* hex = HexEdit(*dialog);
        if (hex == nullptr)
            return;
        QuilvanixTest::Click(hex);
        // Typing then replaces the old code; a field already holding six characters would take no
        // more.
        hex->selectAll();
        QuilvanixTest::Type(hex, QStringLiteral("3366cc"));
        Settle(10);

        // The dialog beside the main window, as the user sees it.
        if (QScreen* screen = dialog->screen()) {
            // Window 0 means the whole screen, so the main window is in the picture too. Both
            // pictures must be taken before OK closes the dialog.
            const QImage shot = screen->grabWindow(0).toImage();
            KeepScreenshot(shot, QStringLiteral("ColorDialogScreen.png"));
        }
        KeepScreenshot(dialog->grab().toImage(), QStringLiteral("ColorDialog.png"));
        QuilvanixTest::Click(dialog->GetOkButton());
    });
    command->trigger();

    EXPECT_TRUE(seen) << "the dialog ran as the recorded modal dialog";
    EXPECT_TRUE(dragged) << "a drag in the colour field changes the colour";
    EXPECT_TRUE(markerUnderPointer) << "the field's marker stays under the pointer";
    EXPECT_EQ(GetModalDialog(), nullptr);

    const vec4 background = window->Get3DView()->GetBackgroundColor();
    // The view keeps its colour as fractions of one: 3366cc is 0.2, 0.4 and 0.8.
    EXPECT_EQ(QColor::fromRgbF(background.x, background.y, background.z), QColor(0x33, 0x66, 0xcc));

    Settle(5);
    QPaintEvent paint(host3D->rect());
    QCoreApplication::sendEvent(host3D, &paint);
    const QImage frame = host3D->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(frame.isNull());
    KeepScreenshot(frame, QStringLiteral("ColorDialogBackground.png"));
    // The top rows of the view hold no avatar: nearly all of them show the
    // chosen colour.
    int matching = 0;
    int counted = 0;
    // Samples rows 2 to 11 at every fourth column, so a frame 800 pixels wide gives 10 * 200 =
    // 2000 samples.
    for (int y = 2; y < 12; ++y) {
        for (int x = 0; x < frame.width(); x += 4) {
            ++counted;
            const QColor pixel = frame.pixelColor(x, y);
            if (std::abs(pixel.red() - 0x33) <= 2 && std::abs(pixel.green() - 0x66) <= 2 &&
                std::abs(pixel.blue() - 0xcc) <= 2)
                ++matching;
        }
    }
    // Integer form of more than 80 percent: of 2000 samples at least 1601 must match. With no
    // samples at all the check fails, as 0 is not greater than 0.
    EXPECT_GT(matching * 10, counted * 8) << matching << " of " << counted << " pixels show the colour";
}
