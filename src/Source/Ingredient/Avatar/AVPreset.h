#pragma once

#include <QString>

namespace Quilvane {

// The mouse and key bindings that drive the 3D view's camera and selection.
// The record holds Qt codes (modifier flags, Qt::Key_Space, mouse button
// flags); the settings and the preference combo boxes hold small indices:
// keys 0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Space; buttons 0 left, 1 right,
// 2 middle, 3 none. Setters take indices, getters give codes.
class AVPreset {
public:
    // Code of a button bound to nothing: it matches no button state.
    static constexpr int kNoMouseButton = 99;

    AVPreset();
    virtual ~AVPreset() = default;
    AVPreset(const AVPreset&) = default;
    AVPreset& operator=(const AVPreset&) = default;

    // Every field but the axis-movement key back to its default.
    void Reset();

    // Index to code and back; an index or code outside the tables gives 0.
    static int KeyCodeFromIndex(int index);
    static int KeyIndexFromCode(int code);
    static int MouseCodeFromIndex(int index);
    static int MouseIndexFromCode(int code);

    void SetAVPanningKey1(int index) { panningKey1 = KeyCodeFromIndex(index); }
    void SetAVPanningKey2(int index) { panningKey2 = KeyCodeFromIndex(index); }
    void SetAVPopupMenuKey1(int index) { popupMenuKey1 = KeyCodeFromIndex(index); }
    void SetAVPopupMenuKey2(int index) { popupMenuKey2 = KeyCodeFromIndex(index); }
    void SetAVRotationKey1(int index) { rotationKey1 = KeyCodeFromIndex(index); }
    void SetAVRotationKey2(int index) { rotationKey2 = KeyCodeFromIndex(index); }
    void SetAVSelectKey1(int index) { selectKey1 = KeyCodeFromIndex(index); }
    void SetAVSelectKey2(int index) { selectKey2 = KeyCodeFromIndex(index); }
    void SetAVMultiSelectKey1(int index) { multiSelectKey1 = KeyCodeFromIndex(index); }
    void SetAVMultiSelectKey2(int index) { multiSelectKey2 = KeyCodeFromIndex(index); }
    void SetAVZoomKey1(int index) { zoomKey1 = KeyCodeFromIndex(index); }
    void SetAVZoomKey2(int index) { zoomKey2 = KeyCodeFromIndex(index); }
    void SetAxisMovementKey(int index) { axisMovementKey = KeyCodeFromIndex(index); }

    void SetAVPanningMouse(int index) { panningMouse = MouseCodeFromIndex(index); }
    void SetAVPanningSubMouse(int index) { panningSubMouse = MouseCodeFromIndex(index); }
    void SetAVPopupMenuMouse(int index) { popupMenuMouse = MouseCodeFromIndex(index); }
    void SetAVRotationMouse(int index) { rotationMouse = MouseCodeFromIndex(index); }
    void SetAVZoomMouse(int index) { zoomMouse = MouseCodeFromIndex(index); }
    void SetAVSelectMouse(int index) { selectMouse = MouseCodeFromIndex(index); }

    int GetAVPanningKey1() const { return panningKey1; }
    int GetAVPanningKey2() const { return panningKey2; }
    int GetAVPopupMenuKey1() const { return popupMenuKey1; }
    int GetAVPopupMenuKey2() const { return popupMenuKey2; }
    int GetAVRotationKey1() const { return rotationKey1; }
    int GetAVRotationKey2() const { return rotationKey2; }
    int GetAVSelectKey1() const { return selectKey1; }
    int GetAVSelectKey2() const { return selectKey2; }
    int GetAVMultiSelectKey1() const { return multiSelectKey1; }
    int GetAVMultiSelectKey2() const { return multiSelectKey2; }
    int GetAVZoomKey1() const { return zoomKey1; }
    int GetAVZoomKey2() const { return zoomKey2; }
    float GetZoomIncrement() const { return zoomIncrement; }
    // Passed through as stored; the views' zoom code interprets it.
    int GetZoomDirection() const { return zoomDirection; }
    int GetAVPanningMouse() const { return panningMouse; }
    int GetAVPanningSubMouse() const { return panningSubMouse; }
    int GetAVPopupMenuMouse() const { return popupMenuMouse; }
    int GetAVRotationMouse() const { return rotationMouse; }
    int GetAVZoomMouse() const { return zoomMouse; }
    int GetAVSelectMouse() const { return selectMouse; }
    int GetAxisMovementKey() const { return axisMovementKey; }

    // The modifiers (and Space) a binding requires, as one value: key1 | key2.
    int GetAVPanningKeys() const { return panningKey1 | panningKey2; }
    int GetAVPopupMenuKeys() const { return popupMenuKey1 | popupMenuKey2; }
    int GetAVRotationKeys() const { return rotationKey1 | rotationKey2; }
    int GetAVZoomKeys() const { return zoomKey1 | zoomKey2; }

    // The settings group of the bindings, inside the "preference" group.
    static QString SettingsGroup();
    // Every field from the settings: a missing key gives code 0, a missing
    // button the left button, a missing or non-finite zoom increment 1.0
    // and a missing zoom direction 0. The preset number is not read.
    void LoadFromSettings();
    // What the preferences write back on acceptance, as indices: the
    // panning, pop-up menu, rotation and zoom bindings, the zoom increment
    // and direction, the axis-movement key and the chosen preset number.
    // The selection, multiple-selection and alternative panning bindings
    // are left as stored.
    void SaveToSettings(int presetNumber) const;

private:
    int panningKey1 = 0;
    int panningKey2 = 0;
    int popupMenuKey1 = 0;
    int popupMenuKey2 = 0;
    int rotationKey1 = 0;
    int rotationKey2 = 0;
    int selectKey1 = 0;
    int selectKey2 = 0;
    int multiSelectKey1 = 0;
    int multiSelectKey2 = 0;
    int zoomKey1 = 0;
    int zoomKey2 = 0;
    float zoomIncrement = 1.0f;
    int zoomDirection = 1;
    int panningMouse = 0;
    int panningSubMouse = 0;
    int popupMenuMouse = 0;
    int rotationMouse = 0;
    int zoomMouse = 0;
    int selectMouse = 0;
    int axisMovementKey = 0;
};

} // namespace Quilvane
