// The fixed view-control presets and the tests of the held keys and buttons
// against the Library's bindings.
#include <gtest/gtest.h>

#include <QSettings>

#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/ViewControlCodes.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Writes the preset as the preferences dialog does: the old sub-group goes
// first.
void UsePreset(int number)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    settings.remove(QStringLiteral("3D ViewControl"));
    // A failed ASSERT leaves this helper only; the calling test would go on with whatever bindings
    // are in force.
    ASSERT_TRUE(WriteViewControlPreset(settings, number));
}

// Sets the held state in the library, where the input tests read it. It stays in force until it is
// set again, so a test must set both parts.
void Hold(int keys, int buttons)
{
    Library::GetInstance()->SetHeldKeyBits(keys);
    Library::GetInstance()->SetHeldMouseButtons(buttons);
}

} // namespace

// Calls the five writers directly, then checks both the stored settings and the record the library
// holds afterwards.
TEST(ViewControlPresets, EachWriterStoresItsColumnAndTheLibraryReloadsIt)
{
    struct Case {
        void (*write)(QSettings&);
        int number;
        // Codes as the record holds them.
        int panningKeys, panningMouse, rotationKeys, rotationMouse, zoomKeys, zoomMouse, zoomDirection;
    };
    // Each row pairs a writer with its preset number and the bindings expected from it. In preset
    // 4, for instance, panning has Space but no mouse button, which matters for the input cases
    // further down.
    const Case cases[] = {
        {&WriteViewControlPresetRegularMouse, 1, 0, kMiddle, 0, kRight, kAlt, kLeft, 1},
        {&WriteViewControlPresetMaya, 2, kAlt, kMiddle, kAlt, kLeft, kAlt, kRight, 0},
        {&WriteViewControlPreset3dsMax, 3, 0, kMiddle, kAlt, kMiddle, kCtrl | kAlt, kMiddle, 0},
        {&WriteViewControlPresetStyleCad, 4, kSpace, AVPreset::kNoMouseButton, 0, kRight, kCtrl, kLeft, 1},
        {&WriteViewControlPresetTablet, 5, kAlt, kLeft, kAlt, kRight, kAlt, kMiddle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        c.write(settings);
        EXPECT_EQ(settings.value(QStringLiteral("3D ViewControl/AVPresetComboBox")).toInt(), c.number);
        EXPECT_EQ(settings.value(QStringLiteral("3D ViewControl/ZoomIncrement")).toDouble(), 1.0);
        // No reload is called in this test, so the values below are right only if the writer
        // itself made the library read the new settings.
        const AVPreset& preset = *Library::GetInstance()->GetAVPreset();
        EXPECT_EQ(preset.GetAVPanningKeys(), c.panningKeys);
        EXPECT_EQ(preset.GetAVPanningMouse(), c.panningMouse);
        EXPECT_EQ(preset.GetAVRotationKeys(), c.rotationKeys);
        EXPECT_EQ(preset.GetAVRotationMouse(), c.rotationMouse);
        EXPECT_EQ(preset.GetAVZoomKeys(), c.zoomKeys);
        EXPECT_EQ(preset.GetAVZoomMouse(), c.zoomMouse);
        EXPECT_EQ(preset.GetZoomDirection(), c.zoomDirection);
        // Common to all: the right button opens the menu, the left selects,
        // Shift constrains to an axis.
        EXPECT_EQ(preset.GetAVPopupMenuMouse(), kRight);
        EXPECT_EQ(preset.GetAVPopupMenuKeys(), 0);
        EXPECT_EQ(preset.GetAVSelectMouse(), kLeft);
        EXPECT_EQ(preset.GetAxisMovementKey(), kShift);
    }
    QSettings settings;
    EXPECT_FALSE(WriteViewControlPreset(settings, 0)); // the user's own bindings have no writer
    // The presets run from 1 to 5, so 0 and 6 are the nearest numbers outside and both are
    // refused.
    EXPECT_FALSE(WriteViewControlPreset(settings, 6));
}

// Filling in the defaults writes only the bindings that are missing. The result is the bindings of
// preset 1 except where the user had stored something else.
TEST(ViewControlInput, AFirstRunNavigatesAsRegularMouseAndKeepsWhatIsStored)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    settings.remove(QStringLiteral("3D ViewControl"));
    // The user moved the rotation to the middle button before.
    settings.setValue(QStringLiteral("3D ViewControl/AVRotation_mouse"), 2);
    // Must come after the stored rotation above: with the order reversed, that line would
    // overwrite a default instead of showing that a stored value survives.
    WriteMissingViewControlDefaults(settings);
    Library::GetInstance()->ReloadAVPreset();
    const AVPreset& preset = *Library::GetInstance()->GetAVPreset();
    EXPECT_EQ(preset.GetAVPanningMouse(), kMiddle);
    EXPECT_EQ(preset.GetAVRotationMouse(), kMiddle) << "a stored binding stays";
    EXPECT_EQ(preset.GetAVZoomKeys(), kAlt);
    EXPECT_EQ(preset.GetAVPopupMenuMouse(), kRight);
    EXPECT_EQ(preset.GetZoomDirection(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("3D ViewControl/AVPresetComboBox")).toInt(), 0);

    // A plain left click is then the tool's, not a navigation.
    Library::GetInstance()->SetHeldKeyBits(0);
    Library::GetInstance()->SetHeldMouseButtons(static_cast<int>(Qt::LeftButton));
    EXPECT_TRUE(IsToolClickInput());
    // Panning is bound to the middle button and zooming to Alt with the left one, so a left button
    // without keys matches neither.
    EXPECT_FALSE(IsPanningInput());
    EXPECT_FALSE(IsZoomInput());
    // The library and the settings outlast the test, so the button is released, the group removed
    // and the bindings read again.
    Library::GetInstance()->SetHeldMouseButtons(0);
    settings.remove(QStringLiteral("3D ViewControl"));
    Library::GetInstance()->ReloadAVPreset();
}

// Runs a table of held keys and buttons through the input tests; the preset numbers are those of
// the writer table above.
TEST(ViewControlInput, HeldInputAgainstThePresetBindings)
{
    enum Test { Panning, Rotation, Zoom, Popup, AxisPanning, ToolClick, AltLeftClick };
    struct Case {
        const char* what;
        int preset;
        int keys;
        int buttons;
        Test test;
        bool expected;
    };
    // A binding without keys accepts Shift and Ctrl but not Alt or Space, while one with keys
    // needs exactly those. An extra left button is tolerated unless the binding is the left button
    // itself: in preset 2, left and right with Alt still zoom, but left and middle with Alt do not
    // rotate. For axis panning the axis key must be held; it is then masked along with the panning
    // keys, so Shift and Space with the middle button match in preset 4.
    const Case cases[] = {
        {"keyless binding, no keys", 1, 0, kMiddle, Panning, true},
        {"the axis key is masked for panning", 1, kShift, kMiddle, Panning, true},
        {"a keyless binding tolerates Ctrl", 1, kCtrl, kMiddle, Panning, true},
        {"but not Alt", 1, kAlt, kMiddle, Panning, false},
        {"nor Space", 1, kSpace, kMiddle, Panning, false},
        {"wrong button", 1, 0, kRight, Panning, false},
        {"keys bound: exactly those", 2, kAlt, kLeft, Rotation, true},
        {"keys bound: one more spoils it", 2, kAlt | kCtrl, kLeft, Rotation, false},
        {"keys bound: missing", 2, 0, kLeft, Rotation, false},
        {"an added left button is tolerated", 2, kAlt, kLeft | kRight, Zoom, true},
        {"a binding to the left alone needs it alone", 2, kAlt, kLeft | kMiddle, Rotation, false},
        {"two bound keys", 3, kCtrl | kAlt, kMiddle, Zoom, true},
        {"one of two bound keys", 3, kAlt, kMiddle, Zoom, false},
        {"a button bound to none never matches", 4, kSpace, kMiddle, Panning, false},
        {"nor with no button", 4, kSpace, 0, Panning, false},
        {"axis panning with the alternative button", 4, kShift, kMiddle, AxisPanning, true},
        {"axis panning masks the panning keys", 4, kShift | kSpace, kMiddle, AxisPanning, true},
        {"axis panning needs the axis key", 4, 0, kMiddle, AxisPanning, false},
        {"axis panning with the panning button", 1, kShift, kMiddle, AxisPanning, true},
        {"the menu with the right button", 1, 0, kRight, Popup, true},
        {"the menu tolerates Shift", 1, kShift, kRight, Popup, true},
        {"left alone is a tool click", 5, 0, kLeft, ToolClick, true},
        {"the panning keys are no tool click", 5, kAlt, kLeft, ToolClick, false},
        {"keys no binding uses are", 5, kCtrl, kLeft, ToolClick, true},
        {"another button is none", 5, 0, kLeft | kRight, ToolClick, false},
        {"the zoom keys are no tool click", 1, kAlt, kLeft, ToolClick, false},
        {"Alt with the left button", 5, kAlt, kLeft, AltLeftClick, true},
        {"Alt and Ctrl with the left button", 5, kAlt | kCtrl, kLeft, AltLeftClick, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preset is written anew for each case, so no case depends on the bindings left by the
        // one before it.
        UsePreset(c.preset);
        Hold(c.keys, c.buttons);
        bool result = false;
        switch (c.test) {
        case Panning: result = IsPanningInput(); break;
        case Rotation: result = IsRotationInput(); break;
        case Zoom: result = IsZoomInput(); break;
        case Popup: result = IsPopupMenuInput(); break;
        case AxisPanning: result = IsAxisConstrainedPanningInput(); break;
        case ToolClick: result = IsToolClickInput(); break;
        case AltLeftClick: result = IsAltLeftClickInput(); break;
        }
        EXPECT_EQ(result, c.expected);
    }
}

TEST(ViewControlInput, NoAxisKeyMeansNoAxisPanning)
{
    UsePreset(1);
    QSettings settings;
    // The full path names the same entry that the writers reach through their group.
    settings.setValue(QStringLiteral("preference/View Control/3D ViewControl/AxisMovementKey"), 0);
    // The value was written past the preset writers, so the library has to be told to read it.
    Library::GetInstance()->ReloadAVPreset();
    Hold(0, kMiddle);
    // An axis key of 0 means none. Comparing the held keys with it alone would match when nothing
    // is held, and plain panning would then count as constrained.
    EXPECT_FALSE(IsAxisConstrainedPanningInput());
    EXPECT_TRUE(IsPanningInput());
}

// Checks the tool ranges at their edges: the measuring tools are 2 to 7, and the avatar surface
// tools are 24 and 35 to 38.
TEST(ViewControlInput, ToolNumbers)
{
    EXPECT_FALSE(IsMeasureToolNumber(1));
    EXPECT_TRUE(IsMeasureToolNumber(2));
    EXPECT_TRUE(IsMeasureToolNumber(7));
    EXPECT_FALSE(IsMeasureToolNumber(8));
    for (int tool : {24, 35, 36, 37, 38})
        EXPECT_TRUE(IsAvatarSurfaceToolNumber(tool)) << tool;
    // These numbers lie directly beside the accepted ones, so a range that is one too wide would
    // fail here.
    for (int tool : {23, 25, 34, 39})
        EXPECT_FALSE(IsAvatarSurfaceToolNumber(tool)) << tool;
    EXPECT_TRUE(IsChalkShapeToolNumber(33));
    EXPECT_FALSE(IsChalkShapeToolNumber(47));
}
