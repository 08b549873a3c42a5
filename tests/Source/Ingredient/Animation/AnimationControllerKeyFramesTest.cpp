/*
 * Tests how pin and wind key frames are stored, replaced, evaluated and loaded by the shared
 * playback controller. Keys go in through AppendKeyFrame or AddKeyFrames, the current time is set,
 * and an evaluate or apply call pushes the result into a wind controller or a fake set of pin
 * groups, where the test reads it. The fixture registers both receivers before a test, as they are
 * reached through global access points. Many expected values depend on how a time in seconds maps
 * to a whole frame.
 */
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Animation/WindKeyFrame.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/AnimationProbe.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

AnimationController& Playback()
{
    return *AnimationController::GetPlaybackController();
}

// Pin groups by index, with their switch history.
class FakePins : public PinGroupAccess {
public:
    // An unknown group gives false and leaves the output untouched, so a caller's initial value
    // stands.
    bool FindGroupState(uint32_t group, bool& active) const override
    {
        const auto it = state.find(group);
        if (it == state.end())
            return false;
        active = it->second;
        return true;
    }
    // Creates the entry if the group is new, so an empty map proves that no group was switched.
    void SetGroupActive(uint32_t group, bool active) override { state[group] = active; }
    std::vector<uint32_t> SelectedGroups() const override { return selected; }

    std::map<uint32_t, bool> state;
    std::vector<uint32_t> selected;
};

// Starts from the controller's default keyed set and turns on the listed parameters, so anything
// unlisted keeps its default. The raw pointer is meant to be handed to the controller.
WindKeyFrame* WindKey(float time, float strength, std::initializer_list<int> keyed)
{
    auto* key = new WindKeyFrame;
    key->SetTime(time);
    key->SetStrength(strength);
    WindKeyedSet set = AnimationController::CreateDefaultKeyedSet();
    for (int parameter : keyed)
        set[parameter] = true;
    key->SetKeyedSet(set);
    return key;
}

class KeyFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wind controller goes into the Library's controller list and is also named as its
        // wind controller. The fixture keeps a plain pointer for reading results and doesn't
        // delete it.
        wind = new WindController;
        Library::GetInstance()->GetControllers().push_back(wind);
        Library::GetInstance()->SetWindController(wind);
        SetPinGroupAccess(&pins);
    }
    // The fake is a member of the fixture, so the global pointer to it must be cleared before it
    // is destroyed.
    void TearDown() override { SetPinGroupAccess(nullptr); }

    WindController* wind = nullptr;
    FakePins pins;
};

} // namespace

TEST(PinKeyFrame, SavesFourKeysAndActsInItsFrameOnly)
{
    PinKeyFrame key(3, 1.0f, false);
    KqVariantMap map;
    key.Save(map);
    EXPECT_EQ(map.Size(), 4u);
    // A map without "Activate" leaves the flag as it was.
    KqVariantMap partial;
    KqVariantMapInsert(partial, "GroupIndex", KqVariantFromUInt(3));
    KqVariantMapInsert(partial, "KeyFrameTime", KqVariantFromFloat(1.0f));
    // Activation is on in a newly made key, which is why it is still true after loading a map that
    // lacks it.
    PinKeyFrame loaded;
    loaded.Load(partial);
    EXPECT_EQ(loaded.GetGroupIndex(), 3u);
    EXPECT_EQ(loaded.GetTime(), 1.0f);
    EXPECT_TRUE(loaded.GetActivate());

    // 1.0 s lies in frame 29 at 30 frames per second, 1.02 s in frame 30.
    EXPECT_EQ(KeyFrame::WholeFrame(1.0f, 30), 29);
    // 1.0 × 30 is exactly 30 yet gives 29, while 1.02 × 30 = 30.6 gives 30: a time on a frame
    // boundary belongs to the frame before it.
    EXPECT_EQ(KeyFrame::WholeFrame(1.02f, 30), 30);
    FakePins pins;
    SetPinGroupAccess(&pins);
    key.Apply(1.02f);
    EXPECT_TRUE(pins.state.empty());
    key.Apply(1.0f);
    EXPECT_FALSE(pins.state.at(3));
    SetPinGroupAccess(nullptr);
}

// Times 1.02 and 1.03 are 30.6 and 30.9 frames, both in frame 30. A pin key replaces an older one
// of the same group in that frame, a wind key replaces a wind key, and the two kinds leave each
// other alone. Removing the duplicate and appending the new key are separate calls, made in that
// order.
TEST_F(KeyFrames, DuplicatesOnAWholeFrameAreReplaced)
{
    AnimationController& controller = Playback();
    controller.AppendKeyFrame(new PinKeyFrame(1, 1.02f, true));
    auto* newer = new PinKeyFrame(1, 1.03f, false);
    controller.RemoveDuplicateKeyFrame(newer);
    controller.AppendKeyFrame(newer);
    auto* otherGroup = new PinKeyFrame(2, 1.03f, false);
    controller.RemoveDuplicateKeyFrame(otherGroup);
    controller.AppendKeyFrame(otherGroup);
    auto* windA = WindKey(1.02f, 1.0f, {});
    controller.RemoveDuplicateKeyFrame(windA);
    controller.AppendKeyFrame(windA);
    auto* windB = WindKey(1.03f, 2.0f, {});
    controller.RemoveDuplicateKeyFrame(windB);
    controller.AppendKeyFrame(windB);
    // 1.00 s is frame 29, apart from the others.
    auto* windC = WindKey(1.00f, 3.0f, {});
    controller.RemoveDuplicateKeyFrame(windC);
    controller.AppendKeyFrame(windC);
    EXPECT_EQ(controller.GetKeyFrames(), (std::vector<KeyFrame*>{newer, otherGroup, windB, windC}));

    // Removal by selection takes out this one key and keeps the order of the rest.
    windB->SetSelected(true);
    controller.RemoveSelectedKeyFrames();
    EXPECT_EQ(controller.GetKeyFrames(), (std::vector<KeyFrame*>{newer, otherGroup, windC}));
}

// Halfway between the keys at 1 s and 3 s the strength is 0 + (10 - 0) × 0.5 = 5. Past the last
// key its value of 10 holds, and before the first key that key's 0 is used.
TEST_F(KeyFrames, WindStrengthIsInterpolatedBetweenKeys)
{
    AnimationController& controller = Playback();
    controller.AppendKeyFrame(WindKey(1.0f, 0.0f, {WindKeyFrame::kStrength}));
    controller.AppendKeyFrame(WindKey(3.0f, 10.0f, {WindKeyFrame::kStrength}));
    const struct {
        float time;
        float strength;
    } cases[] = {{2.0f, 5.0f}, {4.0f, 10.0f}, {0.5f, 0.0f}};
    for (const auto& c : cases) {
        controller.SetCurrentTimeValue(c.time);
        controller.EvaluateWindKeyFrames();
        EXPECT_FLOAT_EQ(wind->GetStrength(), c.strength) << c.time;
    }
    // A key on the current frame is neither before nor after it.
    int earlier = 0;
    int later = 0;
    std::vector<WindKeyFrame*> keys;
    controller.SetCurrentTimeValue(3.0f);
    controller.FindWindKeys(earlier, later, keys, WindKeyFrame::kStrength);
    // At 3 s the key at index 1 lies on the current frame and is passed over, leaving index 0 as
    // the earlier key and -1 for no later one.
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, -1);
}

// The wind starts with a quarter turn about z, and the key drives x translation alone. Evaluating
// it must still write a matrix with an unrotated diagonal and 100 in element 12, the x
// translation, so the old turn doesn't survive.
TEST_F(KeyFrames, KeyedTranslationLeavesNoRotation)
{
    AnimationController& controller = Playback();
    mat4 turned = Mat4Identity();
    turned[0] = 0.0f;
    turned[1] = 1.0f;
    turned[4] = -1.0f;
    turned[5] = 0.0f;
    wind->SetMatrix(turned);
    WindKeyFrame* key = WindKey(1.0f, 0.0f, {WindKeyFrame::kTranslateX});
    mat4 moved = Mat4Translation(vec3(100.0f, 0.0f, 0.0f));
    key->SetMatrix(moved);
    controller.AppendKeyFrame(key);
    controller.SetCurrentTimeValue(2.0f);
    controller.EvaluateWindKeyFrames();
    const mat4 result = wind->GetMatrix();
    EXPECT_FLOAT_EQ(result[0], 1.0f);
    EXPECT_FLOAT_EQ(result[5], 1.0f);
    EXPECT_FLOAT_EQ(result[12], 100.0f);
}

// Key times sit in the middle of frames 10 and 20, clear of the boundary rule. Frame 15.5 takes
// the first key's false and 25.5 the second's true; 5.5 has no key before it and takes the first
// key's false.
TEST_F(KeyFrames, PinGroupsTakeTheLastKeyBefore)
{
    AnimationController& controller = Playback();
    controller.uiFPS = 30;
    controller.AppendKeyFrame(new PinKeyFrame(4, 10.5f / 30.0f, false));
    controller.AppendKeyFrame(new PinKeyFrame(4, 20.5f / 30.0f, true));
    const struct {
        float frame;
        bool active;
    } cases[] = {{15.5f, false}, {25.5f, true}, {5.5f, false}};
    for (const auto& c : cases) {
        // Cleared so that each case must switch the group itself; otherwise the lookup below
        // throws instead of reading an old result.
        pins.state.clear();
        controller.SetCurrentTimeValue(c.frame / 30.0f);
        controller.ApplyPinKeyFrames();
        EXPECT_EQ(pins.state.at(4), c.active) << c.frame;
    }
}

TEST_F(KeyFrames, AddKeyFramesKeysTheSelectedPinGroups)
{
    Library* library = Library::GetInstance();
    AnimationController& controller = Playback();
    // Handed to the Library's controller list without a delete here. The cloth pointer is set back
    // to null at the end so that it doesn't outlast this test.
    auto* cloth = new Controller;
    library->GetControllers().push_back(cloth);
    library->SetClothController(cloth);
    pins.selected = {2, 5};
    pins.state[5] = false;
    // 1.02 s and 1.03 s lie in one frame: the second keys replace the first.
    controller.AddKeyFrames(1.02f);
    controller.AddKeyFrames(1.03f);
    ASSERT_EQ(controller.GetKeyFrames().size(), 2u);
    const auto* first = dynamic_cast<const PinKeyFrame*>(controller.GetKeyFrames()[0]);
    const auto* second = dynamic_cast<const PinKeyFrame*>(controller.GetKeyFrames()[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetGroupIndex(), 2u);
    // Group 2 has no entry in the fake, and its key is made active; group 5 is known to be off,
    // and its key records that.
    EXPECT_TRUE(first->GetActivate());
    EXPECT_EQ(second->GetGroupIndex(), 5u);
    EXPECT_FALSE(second->GetActivate());
    library->SetClothController(nullptr);
}

// A map without the list leaves existing keys alone, a list replaces them, and an empty list
// removes them all.
TEST_F(KeyFrames, LoadingReplacesOnlyWithAList)
{
    AnimationController& controller = Playback();
    controller.AppendKeyFrame(new PinKeyFrame(1, 0.5f, true));
    controller.AppendKeyFrame(WindKey(0.7f, 4.0f, {WindKeyFrame::kStrength, WindKeyFrame::kRotate}));
    KqVariantMap saved;
    controller.SaveKeyFrames(saved);

    controller.LoadKeyFrames(KqVariantMap());
    EXPECT_EQ(controller.GetKeyFrames().size(), 2u);

    KqVariantMap withOdd = saved;
    KqVariantArray list;
    KqVariantMapGetList(saved, "listKeyFrame", list);
    KqVariantMap odd;
    KqVariantMapInsert(odd, "KeyType", KqVariantFromInt(7));
    list.push_back(KqVariantFromMap(odd));
    // Neither an unknown key type nor an entry that isn't a map may stop the load: both are
    // skipped and the two good keys still arrive.
    list.push_back(KqVariantFromInt(3));
    KqVariantMapInsert(withOdd, "listKeyFrame", KqVariantFromList(list));
    controller.LoadKeyFrames(withOdd);
    ASSERT_EQ(controller.GetKeyFrames().size(), 2u);
    // Fetched anew from the controller, as the load has put newly read keys in place of the
    // earlier ones.
    const auto* wind = dynamic_cast<const WindKeyFrame*>(controller.GetKeyFrames()[1]);
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->GetStrength(), 4.0f);
    EXPECT_TRUE(wind->IsKeyed(WindKeyFrame::kRotate));
    EXPECT_FALSE(wind->IsKeyed(WindKeyFrame::kDecay));
    EXPECT_TRUE(wind->IsKeyed(WindKeyFrame::kWholeKey));

    KqVariantMap empty;
    KqVariantMapInsert(empty, "listKeyFrame", KqVariantFromList(KqVariantArray()));
    controller.LoadKeyFrames(empty);
    EXPECT_TRUE(controller.GetKeyFrames().empty());
}
