/*
 * Checks that pin groups are selected, read and switched through the pins of the registered cloth
 * controller, and that pin key frames act on those same pins. The fixture swaps its own pin list
 * into the pattern and registers the cloth and the groups globally, so each test starts from three
 * active pins.
 */
#include <gtest/gtest.h>

#include "Source/Cloth/ClothPinGroups.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"

using namespace Quilvane;

namespace {

// A square with pins of groups 7 (two, the first selected) and 9, as the
// document's cloth controller, and the pin groups installed.
class ClothPinGroupsTest : public QuilvanixTest::ClothControllerFixture {
protected:
    void SetUp() override
    {
        ClothControllerFixture::SetUp();
        pattern = MakeFlatSquare(0.0f);
        cloth = Adopt({pattern.get()});
        pins.push_back(new Pin(1.0f, 0, 7, 0));
        pins.push_back(new Pin(1.0f, 1, 7, 0));
        pins.push_back(new Pin(1.0f, 2, 9, 0));
        pins[0]->Select();
        own = pattern->listPin;
        pattern->listPin = &pins;
        Library::GetInstance()->SetClothController(cloth.get());
        SetPinGroupAccess(&groups);
    }
    void TearDown() override
    {
        // The globals and the pattern point at members of this fixture, so they are reset before
        // those members go. The pin list is destroyed before the pattern, which must have its own
        // list back by then.
        SetPinGroupAccess(nullptr);
        Library::GetInstance()->SetClothController(nullptr);
        pattern->listPin = own;
        ClothControllerFixture::TearDown();
    }

    ClothPinGroups groups;
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ClothController> cloth;
    PinList pins{true};
    PinList* own = nullptr;
};

} // namespace

TEST_F(ClothPinGroupsTest, GroupsAreSwitchedAndReadThroughTheirPins)
{
    EXPECT_EQ(groups.SelectedGroups(), (std::vector<uint32_t>{7}));
    // Starts false, so the true below can only come from the lookup.
    bool active = false;
    ASSERT_TRUE(groups.FindGroupState(7, active));
    EXPECT_TRUE(active);
    EXPECT_FALSE(groups.FindGroupState(8, active));

    groups.SetGroupActive(7, false);
    EXPECT_FALSE(pins[0]->IsActive());
    EXPECT_FALSE(pins[1]->IsActive());
    EXPECT_TRUE(pins[2]->IsActive());
    ASSERT_TRUE(groups.FindGroupState(7, active));
    EXPECT_FALSE(active);
}

TEST_F(ClothPinGroupsTest, PinKeyFramesSwitchTheGarmentsPins)
{
    AnimationController& controller = *AnimationController::GetPlaybackController();
    // The playback controller is shared, and a key left in it would upset the count of one below.
    controller.Clear();
    // Keying records the selected group's present state.
    controller.AddKeyFrames(0.5f);
    ASSERT_EQ(controller.GetKeyFrames().size(), 1u);
    const auto* key = dynamic_cast<const PinKeyFrame*>(controller.GetKeyFrames()[0]);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetGroupIndex(), 7u);
    EXPECT_TRUE(key->GetActivate());

    // Applied directly, without being added to the controller. Group 9 has only the third pin, so
    // group 7 stays active.
    PinKeyFrame off(9, 1.0f, false);
    off.Apply(1.0f);
    EXPECT_FALSE(pins[2]->IsActive());
    EXPECT_FALSE(controller.IsPinGroupActive(9));
    EXPECT_TRUE(controller.IsPinGroupActive(7));
    controller.Clear();
}
