#pragma once

// How avatars are shown in the 3D window: whether avatar measures, joints,
// avatar tapes, arrangement points and arrangement volumes are visible, and
// the surface mode (1 filled and textured, 2 filled, any other value lines).
// The avatar carries it; a stand-alone copy keeps it while the avatars are
// rebuilt. Stored in the settings group "Status/Avatar Display State".

namespace Quilvane {

class AvatarDisplayState {
public:
    AvatarDisplayState() = default;
    AvatarDisplayState(const AvatarDisplayState& other) = default;
    AvatarDisplayState& operator=(const AvatarDisplayState& other) = default;
    virtual ~AvatarDisplayState() = default;

    // Copies the six fields, nothing else.
    void CopyFrom(const AvatarDisplayState& other);

    // A key missing from the settings (or a mode that is not a number) keeps
    // its field.
    void LoadSettings();
    void SaveSettings() const;

    bool ShowMeasure = false;
    bool ShowJoint = false;
    bool ShowAvatarTape = true;
    bool ShowArrangementPoint = false;
    bool ShowArrangementVolume = false;
    int DisplayMode = 1;
};

} // namespace Quilvane
