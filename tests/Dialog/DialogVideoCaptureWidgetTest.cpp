// The video capture panel without a main window: its titles and layouts per
// mode, the size request held to the size boxes, the even capture size, the
// recording-time display, and that a rescale of its tree opens nothing.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Dialog/DialogVideoCapture.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// Drives one video capture panel directly through its public calls and its child widgets, with no
// main window behind it. googletest builds the fixture anew for each test, so a test starts from a
// fresh panel, while the cases of a table inside one test share it and start from what the case
// before left. Child widgets are looked up by object name, which ties these tests to the names in
// the form. Values typically go in through a spin box or a call and are read back through the
// getters, labels or frame states.
class DialogVideoCaptureTest : public testing::Test {
protected:
    template <class T>
    T* Child(const char* name) const
    {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void; the name is
        // reported before the caller uses the pointer.
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QSpinBox* Width() const { return Child<QSpinBox>("widthSpinBox"); }
    QSpinBox* Height() const { return Child<QSpinBox>("heightSpinBox"); }

    DialogVideoCapture dialog{DialogContext{Library::GetInstance()}, nullptr};
};

} // namespace

TEST_F(DialogVideoCaptureTest, StartsHiddenWithTheFormsTitleAndEveryPanel)
{
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Video Capture"));
    EXPECT_EQ(dialog.GetCaptureMode(), DialogVideoCapture::TurntableMode);
    EXPECT_FLOAT_EQ(dialog.GetDuration(), 3.0f);
    EXPECT_EQ(Child<QComboBox>("avatarSizeWindowComboBox")->currentText(), QStringLiteral("Current"));
    EXPECT_EQ(Child<QComboBox>("codecComboBox")->count(), 2);
    // isHidden() is asked instead of isVisible(), since the children of a panel that is not shown
    // are never visible, even when nothing has hidden them.
    for (const char* name : {"frame_Size", "frame_Option", "frame_Duration", "frame_Codec", "frame_Button"})
        EXPECT_FALSE(Child<QFrame>(name)->isHidden()) << name;
    // The encoders behind both codec entries are part of the program.
    EXPECT_TRUE(dialog.AreCodecsInstalled());
}

TEST_F(DialogVideoCaptureTest, SetUpLayoutFollowsTheMode)
{
    const struct {
        int mode;
        const char* title;
        bool options;
    } cases[] = {{DialogVideoCapture::TurntableMode, "Turntable Video Capture", true},
                 {DialogVideoCapture::AnimationMode, "Animation", false}};
    // Turntable is already the starting mode, yet the title then is still "Video Capture", so the
    // first case also proves a change. The second must hide the options frame that the first left
    // showing.
    for (const auto& c : cases) {
        dialog.SetCaptureMode(c.mode);
        dialog.OnCancelRecording();
        EXPECT_EQ(dialog.GetTitle(), QLatin1String(c.title));
        EXPECT_EQ(Child<QFrame>("frame_Option")->isHidden(), !c.options) << c.title;
        EXPECT_TRUE(Child<QFrame>("frame_Duration")->isHidden());
        EXPECT_FALSE(Child<QFrame>("frame_Size")->isHidden());
        EXPECT_FALSE(Child<QFrame>("frame_Codec")->isHidden());
        EXPECT_FALSE(Child<QPushButton>("startBtn")->isChecked());
    }
}

TEST_F(DialogVideoCaptureTest, ARescaleOfTheTreeOpensNoCapture)
{
    static_cast<KqResizingWidgetInterface&>(dialog).OnResized();
    KqResizingWidget::ScaleWidgetTree(&dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetCaptureRect(), QRect(0, 0, 0, 0));
}

TEST_F(DialogVideoCaptureTest, RequestIsHeldToTheSizeBoxesBeforeTheRectangle)
{
    // Without a main window the dock has no chrome: dw = dh = -1.
    const struct {
        QRect requested;
        int width, height;
    } cases[] = {
        {QRect(0, 0, 6000, 6000), 5000, 5000}, // wider than any box allows
        {QRect(10, 20, 0, 0), 220, 100}, // "Current" before any dock rectangle
        {QRect(10, 20, 800, 450), 800, 450},
    };
    // The origin passes through untouched and only the size is limited. A request of 0 x 0 is
    // raised to 220 x 100 and then gives a 219 x 99 rectangle; subtracting first would start from
    // -1.
    for (const auto& c : cases) {
        dialog.ApplyCaptureRect(c.requested);
        EXPECT_EQ(Width()->value(), c.width);
        EXPECT_EQ(Height()->value(), c.height);
        const QRect rect = dialog.GetCaptureRect();
        EXPECT_EQ(rect.topLeft(), c.requested.topLeft());
        EXPECT_EQ(rect.width(), c.width - 1) << c.width;
        EXPECT_EQ(rect.height(), c.height - 1) << c.height;
    }
}

TEST_F(DialogVideoCaptureTest, OddCaptureSizesGrowToEven)
{
    const struct {
        int width, height, evenWidth, evenHeight;
    } cases[] = {{801, 451, 802, 452}, {800, 450, 800, 450}, {4999, 101, 5000, 102}};
    // The inputs lie within the boxes' limits, as setValue() would otherwise clamp them before the
    // rounding. 4999 grows to 5000, which is still allowed.
    for (const auto& c : cases) {
        Width()->setValue(c.width);
        Height()->setValue(c.height);
        dialog.MakeCaptureSizeEven();
        EXPECT_EQ(dialog.GetCaptureWidth(), c.evenWidth);
        EXPECT_EQ(dialog.GetCaptureHeight(), c.evenHeight);
    }
}

TEST_F(DialogVideoCaptureTest, DurationShowsAsTypedAndTimeDigitsPickTheirImages)
{
    // No call follows setValue(), so the change of value alone has to reach the label.
    Child<QDoubleSpinBox>("durationSpinBox")->setValue(7.9);
    EXPECT_FLOAT_EQ(dialog.GetDuration(), 7.9f);
    EXPECT_EQ(Child<QLabel>("label_Duration")->text(), QStringLiteral("7.9"));

    dialog.UpdateRecordingTime(12.4);
    EXPECT_EQ(Child<QLabel>("SecondLabel_2")->text(), QStringLiteral("12"));

    // A missing tens digit reads as 0, so "1" gives 0 and then 1. Text of three digits or none
    // gives 9.
    const struct {
        const char* number;
        bool tens;
        char digit;
    } digits[] = {{"1", true, '0'},  {"1", false, '1'}, {"59", true, '5'},   {"59", false, '9'},
                  {"0", false, '0'}, {"8", false, '8'}, {"123", false, '9'}, {"", false, '9'}};
    for (const auto& d : digits)
        EXPECT_TRUE(DialogVideoCapture::GetDigitImagePath(QLatin1String(d.number), d.tens)
                        .endsWith(QStringLiteral("ani_img_num_0%1.svg").arg(QLatin1Char(d.digit))))
            << d.number << " " << d.tens;
}

TEST_F(DialogVideoCaptureTest, WithoutAMainWindowCloseGoesThroughAndEscapeDoesNothing)
{
    // Escape is sent while the panel is open, because after close() the visibility check would
    // prove nothing.
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.close());
    EXPECT_FALSE(dialog.isVisible());
}
