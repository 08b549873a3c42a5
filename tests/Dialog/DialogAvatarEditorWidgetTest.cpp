// The avatar editor window offscreen: its tabs with and without the avatar
// size flag, the tab switch's display flags, keys, the wheel filter and the
// body shape pairs on a small sized avatar.
#include <limits>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWheelEvent>

#include "Dialog/DialogAvatarEditor.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/SizedAvatar.h"

using namespace Quilvane;
using QuilvanixTest::SizedAvatar;

namespace {

// A sized avatar made current in an avatar manager that the Library hands
// out for the test's life. To Neck (length record 2) gets the example range
// 1505 to 1802 mm.
struct EditorAvatar {
    EditorAvatar() : sized(3, 3)
    {
        AvatarRoot& root = *sized.root;
        // Every length record first gets a wide range, because a record whose ends are equal
        // disables its controls. Record 2 is narrowed after the loops, as the loop would otherwise
        // overwrite it.
        for (auto& record : root.GetLengthMeasures()) {
            record.fMin = 1.0f;
            record.fMax = 3000.0f;
        }
        for (auto& record : root.GetFatnessMeasures()) {
            record.fMin = 100.0f;
            record.fMax = 1500.0f;
        }
        root.GetLengthMeasures()[2].fMin = 1505.0f;
        root.GetLengthMeasures()[2].fMax = 1802.0f;
        avatar.SetCurrentAvatarRoot(&root);
        // The earlier avatar has to be read before it is replaced, so that the destructor can hand
        // it back to the library.
        previous = Library::GetInstance()->GetAvatar();
        Library::GetInstance()->SetAvatar(&avatar);
    }
    ~EditorAvatar()
    {
        // The manager lets go of the root first, then the library lets go of the manager, so
        // neither keeps a pointer into this fixture.
        avatar.SetCurrentAvatarRoot(nullptr);
        Library::GetInstance()->SetAvatar(previous);
    }
    AvatarRoot& Root() { return *sized.root; }

    // Declared before avatar, so it is destroyed after it: the manager never outlives the root it
    // pointed to.
    SizedAvatar sized;
    Avatar avatar;
    AvatarManagerBase* previous = nullptr;
};

DialogContext Context()
{
    // Only the library is filled in. The main window and the editor are null, so these tests run
    // the dialog without either.
    return DialogContext{Library::GetInstance(), nullptr, nullptr};
}

// Lists the pages' object names in tab order, so one comparison covers which tabs exist and where
// they stand.
QStringList TabNames(const DialogAvatarEditor& dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.avatarEditor->count(); ++i)
        names << dialog.avatarEditor->widget(i)->objectName();
    return names;
}

void PressKey(QWidget& widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack, and
    // the widget needs no focus.
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(DialogAvatarEditor, TabsFollowTheAvatarSizeFlag)
{
    DialogAvatarEditor without(Context(), nullptr, false);
    EXPECT_EQ(TabNames(without), QStringList({"Measure", "Arrangement"}));
    EXPECT_EQ(without.avatarEditor->currentWidget(), without.Measure);
    EXPECT_EQ(without.windowTitle(), QStringLiteral("Avatar Editor"));
    // The reset button shows on the Arrangement tab only, and both dialogs open on another tab.
    EXPECT_TRUE(without.resetButton->isHidden());

    DialogAvatarEditor with(Context(), nullptr, true);
    EXPECT_EQ(TabNames(with), QStringList({"avatarSize", "Measure", "Arrangement"}));
    EXPECT_EQ(with.avatarEditor->currentWidget(), with.avatarSize);
    EXPECT_EQ(with.GetDisplayUnit(), 3);
    // Both names of the shoulder row stay as the form gives them.
    EXPECT_NE(with.findChild<QSlider*>("horizontalSliderShoulderWidth"), nullptr);
    EXPECT_NE(with.findChild<QDoubleSpinBox*>("doubleSpinBoxShoulderLength"), nullptr);
}

TEST(DialogAvatarEditor, TabSwitchSavesAndRestoresTheDisplayFlags)
{
    // Created before the dialog, so it is destroyed after it, and the library still hands out this
    // avatar while the dialog closes down.
    EditorAvatar fixture;
    Avatar& avatar = fixture.avatar;
    // Measure and points start off but the volume starts on. Restoring must therefore return each
    // flag to its own saved value and not simply switch all of them off.
    avatar.SetShowMeasure(false);
    avatar.SetShowArrangementPoint(false);
    avatar.SetShowArrangementVolume(true);
    DialogAvatarEditor dialog(Context(), nullptr, true);
    // As the main window does before it shows the editor.
    dialog.SetSavedShowArrangementPoint(false);
    dialog.SetSavedShowArrangementVolume(true);
    dialog.SetSavedShowMeasure(false);
    dialog.show();

    dialog.avatarEditor->setCurrentWidget(dialog.Measure);
    EXPECT_TRUE(avatar.IsShowMeasure());
    // The saved flag keeps the state from before the tab was entered, although the avatar's own
    // flag is now on.
    EXPECT_FALSE(dialog.GetSavedShowMeasure());
    // Between the two measure tabs the saved flag is not overwritten.
    dialog.avatarEditor->setCurrentWidget(dialog.avatarSize);
    EXPECT_FALSE(dialog.GetSavedShowMeasure());
    EXPECT_TRUE(dialog.resetButton->isHidden());

    // Leaving the measure tabs puts the saved measure flag back, and entering Arrangement turns
    // both arrangement flags on.
    dialog.avatarEditor->setCurrentWidget(dialog.Arrangement);
    EXPECT_FALSE(avatar.IsShowMeasure());
    EXPECT_TRUE(avatar.IsShowArrangementPoint());
    EXPECT_TRUE(avatar.IsShowArrangementVolume());
    EXPECT_FALSE(dialog.resetButton->isHidden());

    dialog.avatarEditor->setCurrentWidget(dialog.Measure);
    EXPECT_FALSE(avatar.IsShowArrangementPoint());
    // The volume stays on because it was saved as on, while the points go back to off.
    EXPECT_TRUE(avatar.IsShowArrangementVolume());

    // Escape closes with the restorations; OnClose only hides.
    PressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(avatar.IsShowMeasure());
    dialog.show();
    // The flag is switched on by hand so that a restoring OnClose would show up as a change back
    // to false.
    avatar.SetShowMeasure(true);
    dialog.OnClose();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(avatar.IsShowMeasure());
}

TEST(DialogAvatarEditor, ReturnEnterAndOtherKeysLeaveTheWindowOpen)
{
    DialogAvatarEditor dialog(Context(), nullptr, false);
    dialog.show();
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_A), int(Qt::Key_Delete)}) {
        PressKey(dialog, key);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
}

TEST(DialogAvatarEditor, TheWheelNeverMovesASlider)
{
    DialogAvatarEditor dialog(Context(), nullptr, true);
    QSlider* slider = dialog.horizontalSliderToNeck;
    // The slider starts away from both ends, so a wheel step in either direction could move it.
    slider->setValue(40);
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 40);
    // The event stays ignored, so it can travel on to a parent widget instead of ending at the
    // slider.
    EXPECT_FALSE(wheel.isAccepted());
}

TEST(DialogAvatarEditor, SliderSpansTheUntruncatedRangeAndSpinKeepsItsPercentage)
{
    EditorAvatar fixture;
    DialogAvatarEditor dialog(Context(), nullptr, true);
    dialog.UpdateAvatarSizeTab();
    // The reference looks at the live body, so each check sees the value the controls have just
    // written.
    const Body& body = fixture.Root().GetCurrentBody();

    struct Case {
        int position;
        float expected;
    };
    // Whole centimetres would cut the bounds to 1500 and 1800 mm.
    for (const Case& c : {Case{1, 1505.0f}, Case{100, 1802.0f}, Case{50, 1505.0f + 297.0f * 49.0f / 99.0f}}) {
        // A slider signals only when its value really changes. Going to another position first
        // makes sure that the position under test is a change.
        dialog.horizontalSliderToNeck->setValue(c.position == 1 ? 2 : 1);
        dialog.horizontalSliderToNeck->setValue(c.position);
        // Position p maps to 1505 + 297 × (p - 1) / 99, which makes a step 3 mm. Position 50 gives
        // 1505 + 147 = 1652.
        EXPECT_NEAR(body.GetHeightToNeck(), c.expected, 0.01f) << c.position;
        EXPECT_GE(body.GetHeightToNeck(), 1505.0f);
        EXPECT_LE(body.GetHeightToNeck(), 1802.0f);
    }
    EXPECT_EQ(dialog.horizontalSliderToNeck->value(), 50);

    dialog.doubleSpinBoxToNeck->setValue(50.0);
    // The spin box counts from 0, the slider from 1, so 50 percent is 1505 + 148.5 = 1653.5 and
    // not the slider's 1652. Rounding to a slider step would lose the typed percentage.
    EXPECT_NEAR(body.GetHeightToNeck(), 1653.5f, 0.01f);
    EXPECT_NEAR(dialog.doubleSpinBoxToNeck->value(), 50.0, 0.005);
    dialog.doubleSpinBoxToNeck->setValue(100.0);
    EXPECT_NEAR(body.GetHeightToNeck(), 1802.0f, 0.01f);
}

TEST(DialogAvatarEditor, AnEmptyRangeDisablesItsPairAndOutOfRangeValuesClamp)
{
    EditorAvatar fixture;
    AvatarRoot& root = fixture.Root();
    // With both ends at 450 the range has no width, so no percentage can be placed in it.
    root.GetLengthMeasures()[3].fMin = 450.0f;
    root.GetLengthMeasures()[3].fMax = 450.0f;
    // Values far beyond either end have to show as the nearest end: 100 for the huge one and
    // position 1, the slider's lowest, for the negative one.
    root.GetCurrentBody().listBodyFatnessMeasurement[0] = std::numeric_limits<float>::max();
    root.GetCurrentBody().listBodyFatnessMeasurement[1] = -1e30f;
    DialogAvatarEditor dialog(Context(), nullptr, true);
    dialog.UpdateAvatarSizeTab();

    EXPECT_FALSE(dialog.horizontalSliderToKnee->isEnabled());
    EXPECT_FALSE(dialog.doubleSpinBoxToKnee->isEnabled());
    EXPECT_TRUE(dialog.horizontalSliderToNeck->isEnabled());
    EXPECT_EQ(dialog.horizontalSliderHead->value(), 100);
    EXPECT_DOUBLE_EQ(dialog.doubleSpinBoxHead->value(), 100.0);
    EXPECT_EQ(dialog.horizontalSliderNeck->value(), 1);

    // A stray signal on the disabled pair stores nothing.
    const float knee = root.GetCurrentBody().GetKneeToHeight();
    // The handlers are called directly, because a disabled widget would not pass on a user's
    // input.
    dialog.OnUpdateToKneeFromSlider(70);
    dialog.OnUpdateToKneeFromSpin();
    EXPECT_EQ(root.GetCurrentBody().GetKneeToHeight(), knee);
}

TEST(DialogAvatarEditor, RefreshNeverFeedsBackIntoTheAvatar)
{
    EditorAvatar fixture;
    DialogAvatarEditor dialog(Context(), nullptr, true);
    AvatarRoot& root = fixture.Root();
    // A value between two slider steps: a connected slider would write its
    // rounded position back.
    root.GetCurrentBody().listBodyLengthMeasurement[2] = 1600.123f;
    dialog.UpdateAvatarSizeTab();
    // The second refresh runs after the first has reconnected the controls. With 3 mm steps the
    // nearest positions hold 1598 and 1601, so any write-back would be visible.
    dialog.UpdateAvatarSizeTab();
    EXPECT_FLOAT_EQ(root.GetCurrentBody().GetHeightToNeck(), 1600.123f);
    // Connected again afterwards, and only once.
    dialog.horizontalSliderToNeck->setValue(1);
    EXPECT_FLOAT_EQ(root.GetCurrentBody().GetHeightToNeck(), 1505.0f);
}

TEST(DialogAvatarEditor, WithoutTheSizeFlagTheControlsChangeNothing)
{
    EditorAvatar fixture;
    DialogAvatarEditor dialog(Context(), nullptr, false);
    // An avatar with valid ranges is present, so an unchanged value shows that the missing flag
    // blocked the write and not a missing avatar.
    const float neck = fixture.Root().GetCurrentBody().GetHeightToNeck();
    dialog.horizontalSliderToNeck->setValue(77);
    EXPECT_EQ(fixture.Root().GetCurrentBody().GetHeightToNeck(), neck);
}
