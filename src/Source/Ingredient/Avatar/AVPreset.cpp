/*
 * Holds the 3D view's mouse and key bindings and moves them between Qt codes and the small indices
 * kept in the settings. Setters turn an index into a code on the way in, and SaveToSettings turns
 * codes back into indices on the way out, so each pair of conversion functions must stay inverse
 * for the listed choices. Reset gives the built-in bindings and LoadFromSettings overwrites them
 * with the stored ones. Loading covers more fields than saving, so the unsaved ones return to
 * whatever the settings already held.
 */
#include "Source/Ingredient/Avatar/AVPreset.h"

#include <QSettings>
#include <Qt>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

// Indices of the combo boxes and the settings.
constexpr int kKeyNone = 0, kKeyCtrl = 1, kKeyAlt = 2, kKeyShift = 3, kKeySpace = 4;
// These numbers are what the settings store, so renumbering them would change the meaning of
// bindings already saved.
constexpr int kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2, kMouseNone = 3;

} // namespace

AVPreset::AVPreset()
{
    // axisMovementKey is not set by this call and starts from its in-class value 0.
    Reset();
}

void AVPreset::Reset()
{
    SetAVPanningKey1(kKeyNone);
    SetAVPanningKey2(kKeyNone);
    SetAVPopupMenuKey1(kKeyNone);
    SetAVPopupMenuKey2(kKeyNone);
    SetAVRotationKey1(kKeyNone);
    SetAVRotationKey2(kKeyNone);
    SetAVSelectKey1(kKeyNone);
    SetAVSelectKey2(kKeyNone);
    // The setters expect indices, so kKeyShift (3) goes in and multiSelectKey1 ends up holding
    // Qt::ShiftModifier.
    SetAVMultiSelectKey1(kKeyShift);
    SetAVMultiSelectKey2(kKeyCtrl);
    SetAVZoomKey1(kKeyNone);
    SetAVZoomKey2(kKeyNone);
    zoomIncrement = 1.0f;
    zoomDirection = 1;
    SetAVPanningMouse(kMouseMiddle);
    SetAVPanningSubMouse(kMouseMiddle);
    SetAVPopupMenuMouse(kMouseRight);
    SetAVRotationMouse(kMouseRight);
    SetAVZoomMouse(kMouseNone);
    SetAVSelectMouse(kMouseLeft);
}

// Space is a key code rather than a modifier, but its value 0x20 shares no bit with the modifier
// flags, so combining two keys with | loses neither. An unknown index gives 0, which adds nothing
// to such a combination.
int AVPreset::KeyCodeFromIndex(int index)
{
    switch (index) {
    case kKeyCtrl: return Qt::ControlModifier;
    case kKeyAlt: return Qt::AltModifier;
    case kKeyShift: return Qt::ShiftModifier;
    case kKeySpace: return Qt::Key_Space;
    default: return 0;
    }
}

int AVPreset::KeyIndexFromCode(int code)
{
    switch (code) {
    case Qt::ControlModifier: return kKeyCtrl;
    case Qt::AltModifier: return kKeyAlt;
    case Qt::ShiftModifier: return kKeyShift;
    case Qt::Key_Space: return kKeySpace;
    default: return kKeyNone;
    }
}

// kNoMouseButton is 99, whose bits include those of the left (1) and right (2) buttons, so a
// binding has to be compared for equality and not tested as a bit mask.
int AVPreset::MouseCodeFromIndex(int index)
{
    switch (index) {
    case kMouseLeft: return Qt::LeftButton;
    case kMouseRight: return Qt::RightButton;
    case kMouseMiddle: return Qt::MiddleButton;
    case kMouseNone: return kNoMouseButton;
    default: return 0;
    }
}

int AVPreset::MouseIndexFromCode(int code)
{
    switch (code) {
    case Qt::RightButton: return kMouseRight;
    case Qt::MiddleButton: return kMouseMiddle;
    case kNoMouseButton: return kMouseNone;
    // Code 0, which MouseCodeFromIndex gives for an unknown index, lands here too: index 7 becomes
    // code 0 and then index 0.
    default: return kMouseLeft;
    }
}

QString AVPreset::SettingsGroup()
{
    return QStringLiteral("preference/View Control/3D ViewControl");
}

// The fallback for a missing binding is index 0, not the value from Reset: without
// "AVPanning_mouse" the panning button becomes left, where Reset chooses middle.
void AVPreset::LoadFromSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsGroup());
    SetAVPanningKey1(ReadSettingIntOr(settings, QLatin1String("AVPanning_key1"), 0));
    SetAVPanningKey2(ReadSettingIntOr(settings, QLatin1String("AVPanning_key2"), 0));
    SetAVPanningMouse(ReadSettingIntOr(settings, QLatin1String("AVPanning_mouse"), 0));
    SetAVPanningSubMouse(ReadSettingIntOr(settings, QLatin1String("AVPanning_sub_mouse"), 0));
    SetAxisMovementKey(ReadSettingIntOr(settings, QLatin1String("AxisMovementKey"), 0));
    SetAVPopupMenuKey1(ReadSettingIntOr(settings, QLatin1String("AVPopupMenu_key1"), 0));
    SetAVPopupMenuKey2(ReadSettingIntOr(settings, QLatin1String("AVPopupMenu_key2"), 0));
    SetAVPopupMenuMouse(ReadSettingIntOr(settings, QLatin1String("AVPopupMenu_mouse"), 0));
    SetAVRotationKey1(ReadSettingIntOr(settings, QLatin1String("AVRotation_key1"), 0));
    SetAVRotationKey2(ReadSettingIntOr(settings, QLatin1String("AVRotation_key2"), 0));
    SetAVRotationMouse(ReadSettingIntOr(settings, QLatin1String("AVRotation_mouse"), 0));
    SetAVSelectKey1(ReadSettingIntOr(settings, QLatin1String("AVSelect_key1"), 0));
    SetAVSelectKey2(ReadSettingIntOr(settings, QLatin1String("AVSelect_key2"), 0));
    SetAVSelectMouse(ReadSettingIntOr(settings, QLatin1String("AVSelect_mouse"), 0));
    SetAVMultiSelectKey1(ReadSettingIntOr(settings, QLatin1String("AVMultiSelect_key1"), 0));
    SetAVMultiSelectKey2(ReadSettingIntOr(settings, QLatin1String("AVMultiSelect_key2"), 0));
    SetAVZoomKey1(ReadSettingIntOr(settings, QLatin1String("AVZoom_key1"), 0));
    SetAVZoomKey2(ReadSettingIntOr(settings, QLatin1String("AVZoom_key2"), 0));
    SetAVZoomMouse(ReadSettingIntOr(settings, QLatin1String("AVZoom_mouse"), 0));
    // The helper fills a double while the field is a float; the initial 1.0 is what remains when
    // no usable value is read.
    double increment = 1.0;
    ReadSettingDouble(settings, QStringLiteral("ZoomIncrement"), increment);
    zoomIncrement = static_cast<float>(increment);
    zoomDirection = ReadSettingIntOr(settings, QLatin1String("ZoomDirection"), 0);
    settings.endGroup();
}

void AVPreset::SaveToSettings(int presetNumber) const
{
    QSettings settings;
    settings.beginGroup(SettingsGroup());
    // LoadFromSettings expects indices, so codes are converted before writing. Qt::AltModifier
    // goes out as 2; stored raw, it would match no index and load as 0.
    const auto key = [&settings](const char* name, int code) {
        settings.setValue(QLatin1String(name), KeyIndexFromCode(code));
    };
    // An unbound button, code 99, goes out as 3 and so loads as unbound again.
    const auto mouse = [&settings](const char* name, int code) {
        settings.setValue(QLatin1String(name), MouseIndexFromCode(code));
    };
    key("AVPanning_key1", panningKey1);
    key("AVPanning_key2", panningKey2);
    mouse("AVPanning_mouse", panningMouse);
    key("AVPopupMenu_key1", popupMenuKey1);
    key("AVPopupMenu_key2", popupMenuKey2);
    mouse("AVPopupMenu_mouse", popupMenuMouse);
    key("AVRotation_key1", rotationKey1);
    key("AVRotation_key2", rotationKey2);
    mouse("AVRotation_mouse", rotationMouse);
    key("AVZoom_key1", zoomKey1);
    key("AVZoom_key2", zoomKey2);
    mouse("AVZoom_mouse", zoomMouse);
    // The increment and direction are plain numbers, so they bypass both converters.
    settings.setValue(QStringLiteral("ZoomIncrement"), zoomIncrement);
    settings.setValue(QStringLiteral("ZoomDirection"), zoomDirection);
    key("AxisMovementKey", axisMovementKey);
    // The object does not keep the preset number, so the caller has to supply it on each save.
    settings.setValue(QStringLiteral("AVPresetComboBox"), presetNumber);
    settings.endGroup();
}

} // namespace Quilvane
