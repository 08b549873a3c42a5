// The rectangle size dialog: lengths in the display unit stored in
// millimetres, the linked width and height, the copies, the graphic use and
// the frame's close paths and select-all click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "Dialog/DialogCreateRectangle.h"
#include "KqWidget/KqMeasureBox.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "ui_DialogCreateRectangle.h"

using namespace Quilvane;

namespace {

// The rectangle dialog is tested on its own: it gets the library, while the other two context
// pointers stay null.
DialogContext Context()
{
    return {Library::GetInstance(), nullptr, nullptr};
}

// Builds the dialog from sizes in millimetres and gives short access to its form. Mode 0 is the
// plain rectangle with its row of copies, mode 1 the graphic without them.
struct RectangleDialog {
    explicit RectangleDialog(float w = 100.0f, float h = 50.0f, bool constrain = false, int mode = 0,
                             const QString& title = QString())
        : dialog(Context(), nullptr, title, nullptr, w, h, constrain, nullptr, false, mode)
        , form(*dialog.GetForm())
    {
    }
    // Must stay declared before `form`: members are initialised in declaration order, and the
    // reference is taken from the finished dialog.
    DialogCreateRectangle dialog;
    Ui_CreateRect& form;
};

// Keeps the display unit for one test.
class UnitScope {
public:
    // `saved` is a plain int, filled before the body changes the unit, so it keeps the old code.
    // Declare the scope ahead of the dialog; locals are destroyed in reverse order, so the unit
    // then returns only after the dialog is gone.
    explicit UnitScope(int unit) : saved(Library::GetInstance()->GetCurrentUnitRef())
    {
        Library::GetInstance()->SetUnitCode(unit);
    }
    ~UnitScope() { Library::GetInstance()->SetUnitCode(saved); }

private:
    int saved;
};

// Sends a full left click to the middle of the field. sendEvent delivers at once and passes
// through event filters, so the result can be checked right after the call. The release reports no
// button held, since Qt gives the state after the event.
void Press(QWidget* field)
{
    const QPointF at(field->width() / 2.0, field->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(field, &release);
}

} // namespace

TEST(DialogCreateRectangle, StartsWithTheGivenSizeCopiesAlongXAndTheFrame)
{
    RectangleDialog d;
    EXPECT_EQ(d.dialog.windowTitle(), QStringLiteral("Create Rectangle"));
    EXPECT_EQ(d.dialog.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    EXPECT_NE(d.dialog.GetTitleBar(), nullptr);
    EXPECT_DOUBLE_EQ(d.form.RectWidth->value(), 100.0);
    EXPECT_DOUBLE_EQ(d.form.RectHeight->value(), 50.0);
    EXPECT_NEAR(d.form.RectWidth->minimum(), 1.3, 1e-6);
    EXPECT_DOUBLE_EQ(d.form.RectWidth->maximum(), 10000.0);
    // One and a half times the width of 100.
    EXPECT_DOUBLE_EQ(d.form.doubleSpinbox_Interval->value(), 150.0);
    EXPECT_DOUBLE_EQ(d.form.doubleSpinbox_Angle->value(), 90.0);
    EXPECT_EQ(d.form.customSpinbox_NumberOfShapes->value(), 1);
    EXPECT_DOUBLE_EQ(d.dialog.GetCopyInterval(), 150.0);
    EXPECT_DOUBLE_EQ(d.dialog.GetCopyDirection(), 0.0);
    // isHidden reads the widget's own hidden state, so it works although the dialog is never
    // shown.
    EXPECT_FALSE(d.form.frame_Replicate->isHidden());
    // Without the measure switch the box stays hidden.
    EXPECT_TRUE(d.form.frame_Measure->isHidden());

    // The row's direction: the angle counts clockwise from up.
    struct Case {
        double angle;
        double direction;
    };
    // The direction is 90 minus the angle, brought into the range from 0 up to 360: 180 gives -90
    // and so 270, while 360 gives -270 and so 90.
    for (const Case& c : {Case{0, 90}, Case{180, 270}, Case{-90, 180}, Case{360, 90}}) {
        d.form.doubleSpinbox_Angle->setValue(c.angle);
        EXPECT_DOUBLE_EQ(d.dialog.GetCopyDirection(), c.direction) << c.angle;
    }
}

TEST(DialogCreateRectangle, TheIntervalFollowsTheWidthUntilItIsTyped)
{
    RectangleDialog d;
    d.form.RectWidth->setValue(40.0);
    EXPECT_DOUBLE_EQ(d.form.doubleSpinbox_Interval->value(), 60.0);
    // The silent write did not count as typing the interval.
    d.form.RectWidth->setValue(60.0);
    EXPECT_DOUBLE_EQ(d.form.doubleSpinbox_Interval->value(), 90.0);
    EXPECT_DOUBLE_EQ(d.dialog.GetWidth(), 60.0);
    EXPECT_DOUBLE_EQ(d.dialog.GetHeight(), 50.0);
    // setValue on the interval field itself counts as typing. The width of 80 would otherwise have
    // made it 120.
    d.form.doubleSpinbox_Interval->setValue(25.0);
    d.form.RectWidth->setValue(80.0);
    EXPECT_DOUBLE_EQ(d.form.doubleSpinbox_Interval->value(), 25.0);
    EXPECT_DOUBLE_EQ(d.dialog.GetCopyInterval(), 25.0);
}

TEST(DialogCreateRectangle, ConstrainedSidesKeepTheirRatioWithoutReenteringEachOther)
{
    RectangleDialog d;
    // Calling the signal toggles the link and captures the current ratio, here a height of half
    // the width.
    d.form.constrainProportions->clicked();
    ASSERT_TRUE(d.dialog.IsConstrained());
    d.form.RectWidth->setValue(200.0);
    EXPECT_DOUBLE_EQ(d.form.RectHeight->value(), 100.0);
    EXPECT_DOUBLE_EQ(d.dialog.GetHeight(), 100.0);

    // Height three times the width: 100 gives a width of 33.3 in the field,
    // and a width slot run by that write would have made the height 99.9.
    RectangleDialog tall(30.0f, 90.0f, true);
    tall.form.RectHeight->setValue(100.0);
    EXPECT_DOUBLE_EQ(tall.form.RectWidth->value(), 33.3);
    EXPECT_DOUBLE_EQ(tall.form.RectHeight->value(), 100.0);
    EXPECT_DOUBLE_EQ(tall.dialog.GetHeight(), 100.0);

    // Switched off, the sides are free; the ratio is taken anew when it
    // comes back on.
    d.form.constrainProportions->clicked();
    EXPECT_FALSE(d.dialog.IsConstrained());
    d.form.RectWidth->setValue(90.0);
    EXPECT_DOUBLE_EQ(d.form.RectHeight->value(), 100.0);
    d.form.constrainProportions->clicked();
    // The ratio is now 90 to 100, so a height of 50 gives 45; the first ratio of 2 to 1 would have
    // given 100.
    d.form.RectHeight->setValue(50.0);
    EXPECT_DOUBLE_EQ(d.form.RectWidth->value(), 45.0);
}

TEST(DialogCreateRectangle, InchesShowAndStoreConvertedLengths)
{
    // Set before the dialog is built, so that its fields start out in inches.
    const UnitScope inches(kUnitInch);
    RectangleDialog d(100.0f, 25.4f);
    EXPECT_EQ(d.form.RectWidth->decimals(), 3);
    // 100 / 25.4 rounded to the field's three decimals.
    EXPECT_NEAR(d.form.RectWidth->value(), 3.937, 1e-9);
    EXPECT_NEAR(d.form.RectHeight->value(), 1.0, 1e-9);
    EXPECT_EQ(d.form.WidthUnitLabel->text(), QStringLiteral("in"));
    EXPECT_EQ(d.form.unitLabel_Interval->text(), QStringLiteral("in"));
    // The upper limit is converted as well: 10000 mm / 25.4.
    EXPECT_NEAR(d.form.RectWidth->maximum(), 393.701, 1e-3);
    d.form.RectWidth->setValue(2.0);
    EXPECT_NEAR(d.dialog.GetWidth(), 50.8, 1e-4);
    // The interval follows in millimetres: 1.5 x 50.8 = 76.2.
    EXPECT_NEAR(d.dialog.GetCopyInterval(), 76.2, 1e-3);
}

TEST(DialogCreateRectangle, AGraphicHidesTheCopiesAndStartsConstrained)
{
    RectangleDialog d(25.4f, 12.7f, true, 1, QStringLiteral("Add Graphic"));
    EXPECT_EQ(d.dialog.windowTitle(), QStringLiteral("Add Graphic"));
    EXPECT_TRUE(d.form.frame_Replicate->isHidden());
    EXPECT_TRUE(d.dialog.IsConstrained());
    EXPECT_DOUBLE_EQ(d.form.RectWidth->value(), 25.4);
    // The ratio of 2 to 1 comes from the opening size, so the link needs no click.
    d.form.RectWidth->setValue(50.8);
    EXPECT_DOUBLE_EQ(d.form.RectHeight->value(), 25.4);
}

TEST(DialogCreateRectangle, OnlyOkAcceptsAndStoresWhatTheFieldsShow)
{
    enum class Close { Ok, Cancel, Escape, TitleBar };
    for (Close how : {Close::Ok, Close::Cancel, Close::Escape, Close::TitleBar}) {
        RectangleDialog d;
        // exec() blocks in an event loop of its own, so the steps are queued beforehand and run
        // inside it. Capturing the locals by reference works because they live until exec() has
        // returned.
        QTimer::singleShot(0, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &d.dialog);
            d.form.RectHeight->setValue(70.0);
            switch (how) {
            case Close::Ok: d.form.okButton->click(); break;
            case Close::Cancel: d.form.cancelButton->click(); break;
            case Close::Escape: {
                // The key goes to the dialog itself, not to one of its fields.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d.dialog, &escape);
                break;
            }
            case Close::TitleBar: {
                // The title bar's button is looked up by its object name, which has to stay as it
                // is for this case.
                auto* close = d.dialog.findChild<QToolButton*>(QStringLiteral("closeButton"));
                ASSERT_NE(close, nullptr);
                close->click();
                break;
            }
            }
            // A modal run that did not end is ended here so the test goes on.
            QTimer::singleShot(0, &d.dialog, [&] {
                // This check is queued behind the close, so it runs once that was handled. With
                // the dialog as its context object it is dropped if the dialog is destroyed first.
                // The code 2 is neither Accepted nor Rejected.
                if (d.dialog.isVisible())
                    d.dialog.done(2);
            });
        });
        const int result = d.dialog.exec();
        EXPECT_EQ(result == QDialog::Accepted, how == Close::Ok) << static_cast<int>(how);
        // The height entered reaches the dialog in all four cases, so callers have to go by the
        // result code to tell a confirmed size from a cancelled one.
        EXPECT_DOUBLE_EQ(d.dialog.GetHeight(), 70.0);
    }
}

TEST(DialogCreateRectangle, TheFirstClickIntoAFieldSelectsItAndTheSecondPlacesTheCaret)
{
    RectangleDialog d;
    d.dialog.show();
    // Lets the events caused by showing the window run first, so they cannot disturb the selection
    // later.
    QApplication::processEvents();
    QLineEdit* width = d.form.RectWidth->findChild<QLineEdit*>();
    QLineEdit* height = d.form.RectHeight->findChild<QLineEdit*>();
    // Starts with nothing selected, so the selection checked next can only come from the click.
    width->deselect();
    Press(width);
    EXPECT_EQ(width->selectedText(), QStringLiteral("100.0"));
    // Cleared again, otherwise the selection left by the first click could be taken for one made
    // by the second.
    width->deselect();
    Press(width);
    EXPECT_FALSE(width->hasSelectedText());
    // The height has not been clicked yet, so its first click selects the whole text even though
    // the width has had its own.
    Press(height);
    EXPECT_EQ(height->selectedText(), QStringLiteral("50.0"));
}
