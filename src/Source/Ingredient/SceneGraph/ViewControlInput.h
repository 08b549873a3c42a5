#pragma once

class QSettings;

namespace Quilvane {

class AVPreset;

// The fixed 3D view-control presets and the tests of the held input against
// the Library's bindings (its AVPreset). The tests read the Library's key
// word and mouse-button word as the views last refreshed them.

// The preferences dialog's preset numbers: 0 is the user's own bindings.
enum ViewControlPresetNumber : int {
    ViewControlUserPreset = 0,
    ViewControlRegularMouse = 1,
    ViewControlMaya = 2,
    ViewControl3dsMax = 3,
    ViewControlStyleCad = 4,
    ViewControlTablet = 5,
};

// Each writes its preset's values (settings indices) and number into the
// sub-group "3D ViewControl" of settings, which the caller has positioned in
// "preference/View Control", then has the Library reload its bindings.
void WriteViewControlPresetRegularMouse(QSettings& settings);
void WriteViewControlPresetMaya(QSettings& settings);
void WriteViewControlPreset3dsMax(QSettings& settings);
void WriteViewControlPresetStyleCad(QSettings& settings);
void WriteViewControlPresetTablet(QSettings& settings);
// The writer of a preset number from 1 to 5; false (nothing written) for
// any other number.
bool WriteViewControlPreset(QSettings& settings, int presetNumber);
// The user's own bindings: every binding of the record, as settings indices,
// and the number 0 into "3D ViewControl" (settings positioned as above),
// then the Library reloads. The bindings the preferences do not show are
// written too, so none of them is left missing until the next start.
void WriteViewControlPresetFrom(QSettings& settings, const AVPreset& preset);
// A first run: every binding missing from "3D ViewControl" (settings
// positioned as above) gets its "Regular Mouse" value, and the preset number
// 0 when it is missing, so that the program navigates as "Regular Mouse"
// while the preferences show the user's own preset. Stored values stay.
void WriteMissingViewControlDefaults(QSettings& settings);

// The held input against one binding (keys as key1 | key2 codes, one button
// code). An additionally held left button does not spoil a match. A
// binding without keys also matches while Ctrl or Shift are held, never
// while Alt or Space are; a binding with keys needs exactly them. The masks
// leave the axis-movement key, or the panning keys, out of the held keys.
bool MatchViewControlBinding(int keys, int button, bool maskAxisKey, bool maskPanningKeys);

bool IsPanningInput();
bool IsRotationInput();
bool IsZoomInput();
bool IsPopupMenuInput();
// The axis-movement key with the panning button (or the alternative one);
// never while no axis-movement key is bound.
bool IsAxisConstrainedPanningInput();
// A click meant for the current tool: the left button alone, or with keys
// that no navigation binding or the pop-up menu uses.
bool IsToolClickInput();
bool IsAltLeftClickInput();

// 3D tool numbers: the measure tools (2 to 7); the tools that work on the
// avatar's surface (tack on avatar, the three avatar tapes, line pin); the
// chalk shape tool.
bool IsMeasureToolNumber(int tool);
bool IsAvatarSurfaceToolNumber(int tool);
bool IsChalkShapeToolNumber(int tool);

} // namespace Quilvane
