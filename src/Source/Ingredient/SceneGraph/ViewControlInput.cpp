/*
 * Stores the mouse and key bindings of the 3D view in the settings and tests held input against
 * the bindings in use. A preset, from the built-in table or an AVPreset, becomes one row of floats
 * in key order, which is written to a settings group before the Library reloads its preset. The
 * navigation queries take their keys and buttons from that preset and share one matching function.
 * Settings hold small indices while the queries compare Qt bit values, so the two must not be
 * mixed.
 */
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"

#include <QSettings>

#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// The settings keys of a preset in the order they are written.
const char* const kPresetKeys[] = {
    "AVPanning_key1",     "AVPanning_key2",   "AVPanning_mouse",   "AVPanning_sub_mouse", "AxisMovementKey",
    "AVPopupMenu_key1",   "AVPopupMenu_key2", "AVPopupMenu_mouse", "AVRotation_key1",     "AVRotation_key2",
    "AVRotation_mouse",   "AVSelect_key1",    "AVSelect_key2",     "AVSelect_mouse",      "AVMultiSelect_key1",
    "AVMultiSelect_key2", "AVZoom_key1",      "AVZoom_key2",       "AVZoom_mouse",        "ZoomIncrement",
    "ZoomDirection",      "AVPresetComboBox",
};
// Also sets the width of the value rows; a row with too few values would be filled up with zeros
// without a compile error.
constexpr int kPresetKeyCount = static_cast<int>(sizeof(kPresetKeys) / sizeof(kPresetKeys[0]));
// Zero-based position of ZoomIncrement in kPresetKeys. It must follow that key if the list
// changes, or the increment would be cut to an integer when written.
constexpr int kZoomIncrementKey = 19;

// Settings indices (keys 0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Space; buttons
// 0 left, 1 right, 2 middle, 3 none), one row per preset 1 to 5, in the
// order of kPresetKeys; the zoom increment is the only float.
const float kPresetValues[5][kPresetKeyCount] = {
    {0, 0, 2, 2, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, 1, 2, 0, 0, 1.0f, 1, 1},
    {2, 0, 2, 2, 3, 0, 0, 1, 2, 0, 0, 0, 0, 0, 3, 0, 2, 0, 1, 1.0f, 0, 2},
    {0, 0, 2, 2, 3, 0, 0, 1, 2, 0, 2, 0, 0, 0, 1, 0, 1, 2, 2, 1.0f, 0, 3},
    {4, 0, 3, 2, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1.0f, 1, 4},
    {2, 0, 0, 0, 3, 0, 0, 1, 2, 0, 1, 0, 0, 0, 1, 0, 2, 0, 2, 1.0f, 0, 5},
};

void WriteValue(QSettings& settings, int keyIndex, const float* values)
{
    const QString key = QLatin1String(kPresetKeys[keyIndex]);
    if (keyIndex == kZoomIncrementKey)
        settings.setValue(key, values[keyIndex]);
    else
        settings.setValue(key, static_cast<int>(values[keyIndex]));
}

void WritePresetValues(QSettings& settings, const float* values)
{
    settings.beginGroup(QStringLiteral("3D ViewControl"));
    for (int i = 0; i < kPresetKeyCount; ++i)
        WriteValue(settings, i, values);
    settings.endGroup();
    Library::GetInstance()->ReloadAVPreset();
}

// Preset numbers start at 1 and rows at 0, so preset 3 reads row 2. The number is not checked
// here; callers must pass 1 to 5.
void WritePreset(QSettings& settings, int presetNumber)
{
    WritePresetValues(settings, kPresetValues[presetNumber - 1]);
}

constexpr int kCtrl = static_cast<int>(Qt::ControlModifier);
constexpr int kShift = static_cast<int>(Qt::ShiftModifier);
constexpr int kAlt = static_cast<int>(Qt::AltModifier);
constexpr int kLeftButton = static_cast<int>(Qt::LeftButton);
// Space is a key code rather than a modifier, but its bit does not overlap the modifier bits, so
// all four fit in one mask.
constexpr int kNavigationKeys = kCtrl | kShift | kAlt | static_cast<int>(Qt::Key_Space);

const AVPreset& Bindings()
{
    return *Library::GetInstance()->GetAVPreset();
}

} // namespace

void WriteViewControlPresetRegularMouse(QSettings& settings)
{
    WritePreset(settings, ViewControlRegularMouse);
}

void WriteViewControlPresetMaya(QSettings& settings)
{
    WritePreset(settings, ViewControlMaya);
}

void WriteViewControlPreset3dsMax(QSettings& settings)
{
    WritePreset(settings, ViewControl3dsMax);
}

void WriteViewControlPresetStyleCad(QSettings& settings)
{
    WritePreset(settings, ViewControlStyleCad);
}

void WriteViewControlPresetTablet(QSettings& settings)
{
    WritePreset(settings, ViewControlTablet);
}

// The range check keeps the table index valid; a number outside it writes nothing and returns
// false.
bool WriteViewControlPreset(QSettings& settings, int presetNumber)
{
    if (presetNumber < ViewControlRegularMouse || presetNumber > ViewControlTablet)
        return false;
    WritePreset(settings, presetNumber);
    return true;
}

void WriteViewControlPresetFrom(QSettings& settings, const AVPreset& preset)
{
    // Indices are held as floats to share the array with the zoom increment; such small integers
    // survive the trip exactly and WriteValue casts them back.
    const auto key = [](int code) { return static_cast<float>(AVPreset::KeyIndexFromCode(code)); };
    const auto mouse = [](int code) { return static_cast<float>(AVPreset::MouseIndexFromCode(code)); };
    // In the order of kPresetKeys.
    const float values[kPresetKeyCount] = {
        key(preset.GetAVPanningKey1()),
        key(preset.GetAVPanningKey2()),
        mouse(preset.GetAVPanningMouse()),
        mouse(preset.GetAVPanningSubMouse()),
        key(preset.GetAxisMovementKey()),
        key(preset.GetAVPopupMenuKey1()),
        key(preset.GetAVPopupMenuKey2()),
        mouse(preset.GetAVPopupMenuMouse()),
        key(preset.GetAVRotationKey1()),
        key(preset.GetAVRotationKey2()),
        mouse(preset.GetAVRotationMouse()),
        key(preset.GetAVSelectKey1()),
        key(preset.GetAVSelectKey2()),
        mouse(preset.GetAVSelectMouse()),
        key(preset.GetAVMultiSelectKey1()),
        key(preset.GetAVMultiSelectKey2()),
        key(preset.GetAVZoomKey1()),
        key(preset.GetAVZoomKey2()),
        mouse(preset.GetAVZoomMouse()),
        preset.GetZoomIncrement(),
        static_cast<float>(preset.GetZoomDirection()),
        static_cast<float>(ViewControlUserPreset),
    };
    WritePresetValues(settings, values);
}

// Fills in only the keys that are absent, so bindings already stored stay as they are. Unlike the
// preset writers it does not reload the Library's preset.
void WriteMissingViewControlDefaults(QSettings& settings)
{
    const float* values = kPresetValues[ViewControlRegularMouse - 1];
    settings.beginGroup(QStringLiteral("3D ViewControl"));
    // The last key is the preset number: the bindings are the user's own
    // from here on.
    for (int i = 0; i < kPresetKeyCount - 1; ++i) {
        if (!settings.contains(QLatin1String(kPresetKeys[i])))
            WriteValue(settings, i, values);
    }
    if (!settings.contains(QStringLiteral("AVPresetComboBox")))
        settings.setValue(QStringLiteral("AVPresetComboBox"), static_cast<int>(ViewControlUserPreset));
    settings.endGroup();
}

// Compares the whole held state for equality, so a further key or button normally breaks the
// match; the adjustments below are the exceptions.
bool MatchViewControlBinding(int keys, int button, bool maskAxisKey, bool maskPanningKeys)
{
    const Library* library = Library::GetInstance();
    const AVPreset& preset = Bindings();
    const int heldButtons = library->GetHeldMouseButtons();
    int bound = button;
    // A held left button is tolerated beside the bound one: a middle-button binding matches middle
    // alone or left with middle, but not left alone or right with middle.
    if ((bound & kLeftButton) == 0 && (heldButtons & kLeftButton) != 0)
        bound |= kLeftButton;
    const bool buttonsMatch = heldButtons == bound;

    int held = library->GetHeldKeyBits();
    // Masked keys are dropped from the held state before the comparison. With panning on Alt and
    // the axis key Shift, Alt and Shift held together count as Alt.
    if (maskAxisKey)
        held &= ~preset.GetAxisMovementKey();
    if (maskPanningKeys)
        held &= ~preset.GetAVPanningKeys();
    // A binding without a navigation key ignores Ctrl and Shift: with Shift held, 0 becomes Shift
    // and matches, while with Alt held it stays 0 and fails. Using the masked state keeps a masked
    // key from being added back.
    if ((keys & kNavigationKeys) == 0)
        keys |= held & (kCtrl | kShift);
    return held == keys && buttonsMatch;
}

// Masks the axis key, so panning goes on matching while that key is held.
bool IsPanningInput()
{
    const AVPreset& preset = Bindings();
    return MatchViewControlBinding(preset.GetAVPanningKeys(), preset.GetAVPanningMouse(), true, false);
}

bool IsRotationInput()
{
    const AVPreset& preset = Bindings();
    return MatchViewControlBinding(preset.GetAVRotationKeys(), preset.GetAVRotationMouse(), false, false);
}

bool IsZoomInput()
{
    const AVPreset& preset = Bindings();
    return MatchViewControlBinding(preset.GetAVZoomKeys(), preset.GetAVZoomMouse(), false, false);
}

bool IsPopupMenuInput()
{
    const AVPreset& preset = Bindings();
    return MatchViewControlBinding(preset.GetAVPopupMenuKeys(), preset.GetAVPopupMenuMouse(), false, false);
}

bool IsAxisConstrainedPanningInput()
{
    const AVPreset& preset = Bindings();
    const int axisKey = preset.GetAxisMovementKey();
    // Without this return, an unset axis key would be matched as a binding with no keys, and plain
    // panning would pass as constrained.
    if (axisKey == 0)
        return false;
    return MatchViewControlBinding(axisKey, preset.GetAVPanningMouse(), false, true) ||
           MatchViewControlBinding(axisKey, preset.GetAVPanningSubMouse(), false, true);
}

// Needs the left button alone. Keys may be held unless they equal the full key set of a navigation
// binding: where Alt is the panning key, Alt with the left button is refused, while Ctrl passes if
// no other binding uses it.
bool IsToolClickInput()
{
    const Library* library = Library::GetInstance();
    const int keys = library->GetHeldKeyBits();
    const int buttons = library->GetHeldMouseButtons();
    if (buttons != kLeftButton)
        return false;
    // Decided before the bindings are compared, so a binding that has no keys cannot block a plain
    // left click.
    if (keys == 0)
        return true;
    const AVPreset& preset = Bindings();
    return keys != preset.GetAVPanningKeys() && keys != preset.GetAVZoomKeys() && keys != preset.GetAVRotationKeys() &&
           keys != preset.GetAVPopupMenuKeys();
}

// Both comparisons are exact, so Alt with Shift does not count, and the preset's bindings play no
// part.
bool IsAltLeftClickInput()
{
    const Library* library = Library::GetInstance();
    return library->GetHeldMouseButtons() == kLeftButton && library->GetHeldKeyBits() == kAlt;
}

bool IsMeasureToolNumber(int tool)
{
    return tool >= 2 && tool <= 7;
}

bool IsAvatarSurfaceToolNumber(int tool)
{
    return tool == 24 || (tool >= 35 && tool <= 38);
}

bool IsChalkShapeToolNumber(int tool)
{
    return tool == 33;
}

} // namespace Quilvane
