#pragma once

namespace Quilvane {

// What the scene's play, recording and simulation states ask of the avatar
// manager (the avatars under their container node). The avatar code
// installs it on the Library; without one the avatars are left alone.
class AvatarManagerBase {
public:
    virtual ~AvatarManagerBase() = default;

    // The arrangement points shown on the current avatar.
    virtual bool IsShowArrangementPoint() const = 0;
    virtual void SetShowArrangementPoint(bool show) = 0;
    // Every avatar root refreshes its skinning from its current pose.
    virtual void RefreshSkinning() = 0;
};

} // namespace Quilvane
