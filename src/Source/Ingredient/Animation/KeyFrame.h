#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class KqVariantMap;

// A timed event on the animation time line: at its frame something in the
// simulation is switched. The playback controller owns the key frames and
// deletes them through this base.
class KeyFrame {
public:
    // The kinds saved under "KeyType".
    static constexpr int kPinKey = 0;
    static constexpr int kWindKey = 1;

    KeyFrame() = default;
    virtual ~KeyFrame() = default;

    // Acts when time lies in the key's own frame; the base does nothing.
    virtual void Apply(float /*time*/) {}
    virtual void Save(KqVariantMap& /*map*/) const {}
    virtual void Load(const KqVariantMap& /*map*/) {}

    float GetTime() const { return time; }
    void SetTime(float value) { time = value; }
    int GetKeyType() const { return keyType; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    bool IsHighlighted() const { return highlighted; }
    void SetHighlighted(bool value) { highlighted = value; }
    void Reset()
    {
        time = 0.0f;
        selected = false;
        highlighted = false;
    }

    // The whole frame of a time at the playback controller's frame rate:
    // time / (1.0f / fps) in single precision, truncated toward zero.
    static int32_t WholeFrame(float time, uint32_t framesPerSecond);

protected:
    explicit KeyFrame(int type) : keyType(type) {}

    float time = 0.0f;
    int32_t keyType = kPinKey;
    bool selected = false;
    bool highlighted = false;
};

// What a pin key frame needs of the simulated garment's pins: the pins of
// the cloth controller's patterns (a pattern's own pins first, then those
// of its lines, in order). The cloth layer installs it; without one, pin
// keys switch nothing and every group counts as active.
class PinGroupAccess {
public:
    virtual ~PinGroupAccess() = default;
    // The activation of the first pin of the group; false when none has it.
    virtual bool FindGroupState(uint32_t group, bool& active) const = 0;
    // Switches every pin of the group on or off, fixing or freeing its
    // solver vertex.
    virtual void SetGroupActive(uint32_t group, bool active) = 0;
    // The distinct group indices of the selected pins, ascending.
    virtual std::vector<uint32_t> SelectedGroups() const = 0;
};

void SetPinGroupAccess(PinGroupAccess* access);
PinGroupAccess* GetPinGroupAccess();

// Switches a group of the garment's pins on or off from its frame on.
class PinKeyFrame : public KeyFrame {
public:
    // Time 0, group 0, active: the form a loader fills.
    PinKeyFrame() : KeyFrame(kPinKey) {}
    PinKeyFrame(uint32_t group, float keyTime, bool activate);

    void Apply(float applyTime) override;
    void Save(KqVariantMap& map) const override;
    void Load(const KqVariantMap& map) override;

    uint32_t GetGroupIndex() const { return groupIndex; }
    void SetGroupIndex(uint32_t value) { groupIndex = value; }
    bool GetActivate() const { return activate; }
    void SetActivate(bool value) { activate = value; }
    void Reset()
    {
        KeyFrame::Reset();
        groupIndex = 0;
        activate = true;
    }

private:
    uint32_t groupIndex = 0;
    bool activate = true;
};

} // namespace Quilvane
