// The pin and wind key frames of the animation controller: adding and
// removing keys, and what the keys around the current frame make of the
// pins and the wind.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Animation/WindKeyFrame.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Gives null when the library's wind controller is absent or of another class, so callers have to
// test the result.
WindController* DocumentWind()
{
    return dynamic_cast<WindController*>(Library::GetInstance()->GetWindController());
}

// time / (1.0f / fps) in single precision, the duration taken afresh.
float FrameNumber(float time, uint32_t fps)
{
    // At 30 frames a second, 0.5 gives about 15. The result is not rounded, which is why callers
    // compare frame numbers with a tolerance. A rate of 0 puts all times on frame 0.
    return fps == 0 ? 0.0f : time / (1.0f / static_cast<float>(fps));
}

mat4 TranslationOnly(float x, float y, float z)
{
    // Elements 12 to 14 hold the translation, the same places that InterpolateWindTransform reads
    // and writes.
    mat4 m = Mat4Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

} // namespace

// Starts with nothing keyed but the whole key. That entry is set after the loop, so the loop
// cannot clear it again.
WindKeyedSet AnimationController::CreateDefaultKeyedSet()
{
    WindKeyedSet set;
    for (int i = 0; i <= WindKeyFrame::kRotate; ++i)
        set[i] = false;
    set[WindKeyFrame::kWholeKey] = true;
    return set;
}

// The list takes the pointer over: unless the keys are borrowed, ReplaceKeyFrames deletes it. No
// search for duplicates is made here.
void AnimationController::AppendKeyFrame(KeyFrame* key)
{
    if (key != nullptr)
        keyFrames.push_back(key);
}

// Pins come before the wind. If at least one pin group is selected, each selected group gets a key
// and the function returns; the wind gets a key only when no group is selected and the wind itself
// is.
void AnimationController::AddKeyFrames(float time)
{
    Library* library = Library::GetInstance();
    PinGroupAccess* pins = GetPinGroupAccess();
    if (library->GetClothController() != nullptr && pins != nullptr) {
        const std::vector<uint32_t> groups = pins->SelectedGroups();
        if (!groups.empty()) {
            for (uint32_t group : groups) {
                // The key stores the state the group has now, so it has to be read before any
                // later change to the pins.
                auto* key = new PinKeyFrame(group, time, IsPinGroupActive(group));
                RemoveDuplicateKeyFrame(key);
                keyFrames.push_back(key);
            }
            return;
        }
    }
    WindController* wind = DocumentWind();
    MainFrameBase* frame = library->GetMainFrame();
    if (wind == nullptr || !wind->IsSelected() || frame == nullptr)
        return;
    WindKeyedSet keyed = CreateDefaultKeyedSet();
    // The frame receives the default set and can alter which parameters count as keyed before the
    // key is built from it.
    frame->GetWindKeyedParameters(keyed);
    auto* key = new WindKeyFrame(*wind, keyed, fCurrentTime);
    RemoveDuplicateKeyFrame(key);
    keyFrames.push_back(key);
}

// Keys clash when type and whole frame agree, and for pins the group must agree as well. Two pin
// keys on frame 15 for groups 2 and 3 both stay, while a second wind key on that frame replaces
// the first. The added key itself is spared if it is already in the list.
void AnimationController::RemoveDuplicateKeyFrame(const KeyFrame* added)
{
    if (added == nullptr)
        return;
    const int32_t frame = KeyFrame::WholeFrame(added->GetTime(), uiFPS);
    const auto* addedPin = dynamic_cast<const PinKeyFrame*>(added);
    for (size_t i = 0; i < keyFrames.size();) {
        KeyFrame* key = keyFrames[i];
        bool duplicate = false;
        if (key != added && key->GetKeyType() == added->GetKeyType() &&
            KeyFrame::WholeFrame(key->GetTime(), uiFPS) == frame) {
            const auto* pin = dynamic_cast<const PinKeyFrame*>(key);
            duplicate = addedPin == nullptr || (pin != nullptr && pin->GetGroupIndex() == addedPin->GetGroupIndex());
        }
        if (duplicate) {
            // After erasing, the next key slides into position i, so the index stays put. Stepping
            // on here would skip that key.
            keyFrames.erase(keyFrames.begin() + static_cast<std::ptrdiff_t>(i));
            delete key;
        } else {
            ++i;
        }
    }
}

// Walks the list like RemoveDuplicateKeyFrame: the pointer leaves the list before the key is
// deleted, and the index moves on only past a key that stays.
void AnimationController::RemoveSelectedKeyFrames()
{
    for (size_t i = 0; i < keyFrames.size();) {
        KeyFrame* key = keyFrames[i];
        if (key->IsSelected()) {
            keyFrames.erase(keyFrames.begin() + static_cast<std::ptrdiff_t>(i));
            delete key;
        } else {
            ++i;
        }
    }
}

// Appends without clearing, so a caller that reuses a vector has to empty it first, as
// FindWindKeys does.
void AnimationController::CollectWindKeyFrames(std::vector<WindKeyFrame*>& out) const
{
    for (KeyFrame* key : keyFrames) {
        if (auto* wind = dynamic_cast<WindKeyFrame*>(key))
            out.push_back(wind);
    }
}

// Without a cloth controller no group is active. With one, a group counts as active unless the pin
// access knows its state and says otherwise.
bool AnimationController::IsPinGroupActive(uint32_t group) const
{
    if (Library::GetInstance()->GetClothController() == nullptr)
        return false;
    bool active = true;
    if (const PinGroupAccess* pins = GetPinGroupAccess(); pins != nullptr && pins->FindGroupState(group, active))
        return active;
    return true;
}

// Finds the nearest keys before and after the current frame among those keyed for the parameter,
// or -1 where there is none. With keys on frames 5, 10 and 20 and the current frame 12, they are
// those on 10 and 20. The list need not be sorted. The indices refer to the vector filled by the
// same call.
void AnimationController::FindWindKeys(int& earlier, int& later, std::vector<WindKeyFrame*>& keys, int parameter) const
{
    earlier = later = -1;
    keys.clear();
    CollectWindKeyFrames(keys);
    const float current = FrameNumber(fCurrentTime, uiFPS);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i]->IsKeyed(parameter))
            continue;
        const float k = FrameNumber(keys[i]->GetTime(), uiFPS);
        if (k < current - kTolerance) {
            if (earlier < 0 || FrameNumber(keys[earlier]->GetTime(), uiFPS) < k - kTolerance)
                earlier = static_cast<int>(i);
        } else if (k > current) {
            if (later < 0 || FrameNumber(keys[later]->GetTime(), uiFPS) > k + kTolerance)
                later = static_cast<int>(i);
        }
    }
}

// The two times must differ, since their difference is the divisor. From 2 at time 1 to 6 at time
// 3, the value at time 2 is 4 / 2 * 1 + 2 = 4.
float AnimationController::InterpolateLinear(float a, float b, float timeA, float timeB) const
{
    return (b - a) / (timeB - timeA) * (fCurrentTime - timeA) + a;
}

void AnimationController::InterpolateWindTransform(mat4& out, const mat4& a, const mat4& b, float timeA, float timeB,
                                                   int parameter) const
{
    out = Mat4Identity();
    const WindController* wind = DocumentWind();
    const mat4 current = wind != nullptr ? wind->GetMatrix() : Mat4Identity();
    const float t[3] = {current[12], current[13], current[14]};
    mat4 first = Mat4Identity();
    mat4 second = Mat4Identity();
    if (parameter >= WindKeyFrame::kTranslateX && parameter <= WindKeyFrame::kTranslateZ) {
        const int axis = parameter - WindKeyFrame::kTranslateX;
        // Both ends start from the wind's present position and differ in the one keyed axis. The
        // steps for X, Y and Z can thus follow one another without undoing each other's result.
        float fromA[3] = {t[0], t[1], t[2]};
        float fromB[3] = {t[0], t[1], t[2]};
        fromA[axis] = a[12 + axis];
        fromB[axis] = b[12 + axis];
        first = TranslationOnly(fromA[0], fromA[1], fromA[2]);
        second = TranslationOnly(fromB[0], fromB[1], fromB[2]);
    } else if (parameter == WindKeyFrame::kRotate) {
        first = a;
        second = b;
        // Rotation keys must not move the wind, so both ends take its present translation instead
        // of the one stored in the keys.
        for (int axis = 0; axis < 3; ++axis)
            first[12 + axis] = second[12 + axis] = t[axis];
    } else {
        return;
    }
    // With keys at times 1 and 3 and the current time 1.5, the factor is 0.5 / 2 = 0.25. A single
    // key comes in with the current time for both ends and keeps the factor 1.
    float factor = 1.0f;
    const bool sameKey = std::fabs(fCurrentTime - timeA) <= kTolerance && std::fabs(timeA - timeB) <= kTolerance;
    // Two keys never share a time; a zero span is held at the later key.
    if (!sameKey && timeB != timeA)
        factor = (fCurrentTime - timeA) / (timeB - timeA);
    out = Mat4Interpolate(first, second, factor);
}

void AnimationController::EvaluateWindKeyFrames()
{
    AnimationController* playback = GetPlaybackController();
    if (playback != nullptr && playback != this) {
        // Copies the pointers, not the keys. The flag records that they belong to the playback
        // controller, so that ReplaceKeyFrames does not delete them.
        keyFrames = playback->keyFrames;
        borrowedKeyFrames = true;
    }
    if (keyFrames.empty())
        return;
    std::vector<WindKeyFrame*> keys;
    int earlier = -1;
    int later = -1;

    Library* library = Library::GetInstance();
    if (MainFrameBase* frame = library->GetMainFrame()) {
        FindWindKeys(earlier, later, keys, WindKeyFrame::kWholeKey);
        const int chosen = earlier >= 0 ? earlier : later;
        // The frame is given a keyed set only when there are at least two wind keys. The earlier
        // key is preferred, and the later one serves before the first key.
        if (keys.size() >= 2 && chosen >= 0)
            frame->SetWindKeyedParameters(keys[static_cast<size_t>(chosen)]->GetKeyedSet());
    }
    WindController* wind = DocumentWind();
    if (wind == nullptr)
        return;

    // Activation and type hold the earlier key's value.
    for (int parameter : {WindKeyFrame::kActivate, WindKeyFrame::kType}) {
        FindWindKeys(earlier, later, keys, parameter);
        const int chosen = earlier >= 0 ? earlier : later;
        if (chosen < 0)
            continue;
        const WindKeyFrame* key = keys[static_cast<size_t>(chosen)];
        if (parameter == WindKeyFrame::kActivate)
            wind->SetActivated(key->GetActivate());
        else
            wind->SetPlanar(key->GetWindType());
    }

    using Getter = float (WindKeyFrame::*)() const;
    using Setter = void (WindController::*)(float);
    // Pairs each parameter with the getter of the key and the setter of the wind, so one loop
    // handles all values that blend linearly. A new one of this sort needs just a row here.
    const struct {
        int parameter;
        Getter get;
        Setter set;
    } linear[] = {
        {WindKeyFrame::kStrength, &WindKeyFrame::GetStrength, &WindController::SetStrength},
        {WindKeyFrame::kDecay, &WindKeyFrame::GetDecay, &WindController::SetDecay},
        {WindKeyFrame::kFrequency, &WindKeyFrame::GetFrequency, &WindController::SetFrequency},
        {WindKeyFrame::kTurbulence, &WindKeyFrame::GetTurbulence, &WindController::SetTurbulence},
    };
    for (const auto& entry : linear) {
        FindWindKeys(earlier, later, keys, entry.parameter);
        if (earlier >= 0 && later >= 0) {
            const WindKeyFrame* a = keys[static_cast<size_t>(earlier)];
            const WindKeyFrame* b = keys[static_cast<size_t>(later)];
            (wind->*entry.set)(InterpolateLinear((a->*entry.get)(), (b->*entry.get)(), a->GetTime(), b->GetTime()));
        } else if (earlier >= 0 || later >= 0) {
            (wind->*entry.set)((keys[static_cast<size_t>(earlier >= 0 ? earlier : later)]->*entry.get)());
        }
    }

    // Rotation has to come last: the translation steps build matrices without rotation, and the
    // rotation step then keeps the position they have set.
    for (int parameter :
         {WindKeyFrame::kTranslateX, WindKeyFrame::kTranslateY, WindKeyFrame::kTranslateZ, WindKeyFrame::kRotate}) {
        FindWindKeys(earlier, later, keys, parameter);
        if (earlier < 0 && later < 0)
            continue;
        // If one side is missing, both pointers name the same key, and the equal times passed
        // below make the result that key's value.
        const WindKeyFrame* a = keys[static_cast<size_t>(earlier >= 0 ? earlier : later)];
        const WindKeyFrame* b = keys[static_cast<size_t>(later >= 0 ? later : earlier)];
        const bool both = earlier >= 0 && later >= 0;
        mat4 out;
        InterpolateWindTransform(out, a->GetMatrix(), b->GetMatrix(), both ? a->GetTime() : fCurrentTime,
                                 both ? b->GetTime() : fCurrentTime, parameter);
        wind->SetMatrix(out);
    }
}

void AnimationController::ApplyPinKeyFrames()
{
    const AnimationController* playback = GetPlaybackController();
    // The list is copied, so the loops below do not depend on the controller's own list staying
    // the same while keys are applied.
    const std::vector<KeyFrame*> keys = playback != nullptr ? playback->keyFrames : keyFrames;
    std::set<uint32_t> groups;
    for (KeyFrame* key : keys) {
        if (const auto* pin = dynamic_cast<const PinKeyFrame*>(key))
            groups.insert(pin->GetGroupIndex());
    }
    const float current = FrameNumber(fCurrentTime, uiFPS);
    for (uint32_t group : groups) {
        PinKeyFrame* earlier = nullptr;
        PinKeyFrame* later = nullptr;
        for (KeyFrame* key : keys) {
            auto* pin = dynamic_cast<PinKeyFrame*>(key);
            if (pin == nullptr || pin->GetGroupIndex() != group)
                continue;
            const float k = FrameNumber(pin->GetTime(), uiFPS);
            if (k < current - kTolerance) {
                if (earlier == nullptr || FrameNumber(earlier->GetTime(), uiFPS) < k - kTolerance)
                    earlier = pin;
            } else if (k > current) {
                if (later == nullptr || FrameNumber(later->GetTime(), uiFPS) > k + kTolerance)
                    later = pin;
            }
            // An earlier key wins and holds until the next one is passed. With keys on frames 10
            // and 20, frame 15 takes the first and frame 25 the second; frame 5 has no earlier key
            // and takes the one on 10.
            if (PinKeyFrame* candidate = earlier != nullptr ? earlier : later)
                candidate->Apply(candidate->GetTime());
        }
    }
}

void AnimationController::LoadKeyFrames(const KqVariantMap& map)
{
    std::vector<std::unique_ptr<KeyFrame>> keys;
    if (ReadKeyFrames(map, keys))
        ReplaceKeyFrames(keys);
}

// The result tells whether the map holds a list at all, not whether keys were found: false means
// keep the present keys, true with no keys means remove them. Entries of an unknown type or
// without one are skipped.
bool AnimationController::ReadKeyFrames(const KqVariantMap& map, std::vector<std::unique_ptr<KeyFrame>>& keys)
{
    keys.clear();
    if (!KqVariantMapContains(map, "listKeyFrame"))
        return false;
    KqVariantArray list;
    if (!KqVariantMapGetList(map, "listKeyFrame", list))
        return false;
    for (const KqVariant& element : list) {
        KqVariantMap keyMap;
        if (element.Kind() != KQVARIANT_MAP || !element.toMap(keyMap))
            continue;
        int type = -1;
        if (!KqVariantMapContains(keyMap, "KeyType") || !KqVariantMapGetInt(keyMap, "KeyType", type))
            continue;
        std::unique_ptr<KeyFrame> key;
        if (type == KeyFrame::kPinKey)
            key = std::make_unique<PinKeyFrame>();
        else if (type == KeyFrame::kWindKey)
            key = std::make_unique<WindKeyFrame>();
        else
            continue;
        key->Load(keyMap);
        keys.push_back(std::move(key));
    }
    return true;
}

// Takes over the keys passed in and leaves that vector empty. Afterwards the list is the
// controller's own, so the borrowed flag is cleared along with the old pointers.
void AnimationController::ReplaceKeyFrames(std::vector<std::unique_ptr<KeyFrame>>& keys)
{
    // Borrowed keys belong to the playback controller.
    if (!borrowedKeyFrames) {
        for (KeyFrame* key : keyFrames)
            delete key;
    }
    keyFrames.clear();
    borrowedKeyFrames = false;
    for (std::unique_ptr<KeyFrame>& key : keys)
        keyFrames.push_back(key.release());
    keys.clear();
}

void AnimationController::SaveKeyFrames(KqVariantMap& map) const
{
    KqVariantArray list;
    for (const KeyFrame* key : keyFrames) {
        KqVariantMap keyMap;
        key->Save(keyMap);
        list.push_back(KqVariantFromMap(keyMap));
    }
    // The list is written even when it is empty, so that loading the map clears the keys rather
    // than leaving old ones in place.
    KqVariantMapInsert(map, "listKeyFrame", KqVariantFromList(list));
}

} // namespace Quilvane
