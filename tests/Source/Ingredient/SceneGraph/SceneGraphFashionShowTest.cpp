// The fashion show's avatar switch over fakes of the avatar manager, the
// playback controller and the cloth.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarSwitchTarget.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/IdleTimeline.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Writes into the log of the avatar fake, so that the order of calls across the two objects can be
// checked in one list. The pointer must be set before the scene uses the timeline.
class FakeTimeline : public QuilvanixTest::IdleTimeline {
public:
    void RemoveBodyAnimations() override { log->push_back("remove body animations"); }
    std::vector<std::string>* log = nullptr;
};

// Is both the manager handed to the Library and the target of the switch, so one object sees all
// the calls. The steps that matter for the order append a line to the log.
class FakeAvatars : public AvatarManagerBase, public AvatarSwitchTarget {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}

    Transformer3D* GetAvatarContainer() const override { return container; }
    // Looks only at the direct children of the node, so the result depends on which avatar hangs
    // in the container at the time of the call.
    void CollectSkinControllers(Transformer3D* node, std::vector<Controller*>& out) const override
    {
        for (Transformer* child : node->GetChildren()) {
            const auto found = skins.find(child);
            if (found != skins.end())
                out.insert(out.end(), found->second.begin(), found->second.end());
        }
    }
    // The keys of the skin map serve as the list of avatar roots. Erasing an entry therefore turns
    // a node into one that is no avatar.
    bool IsAvatarRoot(const Transformer3D* node) const override { return skins.count(node) != 0; }
    void RefreshJointReference(Transformer3D* root) override { log.push_back("joints of " + Name(root)); }
    void LoadAvatarSizeFile(const QString& path, bool apply, bool refresh) override
    {
        log.push_back("size " + path.toStdString() + (apply ? " apply" : "") + (refresh ? " refresh" : ""));
    }
    void RemoveSkinColliders(Controller*, Transformer3D* root) override { log.push_back("uncollide " + Name(root)); }
    void AddSkinColliders(Controller*, Transformer3D* root) override { log.push_back("collide " + Name(root)); }
    void RebuildJointList() override { log.push_back("joint list"); }

    static std::string Name(const Transformer* node) { return node->GetName().toStdString(); }

    Transformer3D* container = nullptr;
    std::map<const Transformer*, std::vector<Controller*>> skins;
    std::vector<std::string> log;
};

class SceneGraphFashionShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        avatars.container = new Transformer3D;
        scene.AddToSimulationRoot(avatars.container);
        for (int i = 0; i < 2; ++i) {
            auto* root = new Transformer3D;
            root->SetName(QStringLiteral("avatar%1").arg(i));
            skins[i].SetType(ELEMENT_SKIN_CONTROLLER);
            avatars.skins[root] = {&skins[i]};
            // Avatars and size files are matched by index, so both lists are filled in the same
            // step.
            scene.GetSwitchableAvatars().push_back(root);
            scene.GetAvatarSizeFiles().push_back(QStringLiteral("size%1.sz").arg(i));
        }
        // Only the first avatar hangs in the scene at the start. The second has no parent until it
        // is switched to.
        avatars.container->AddChild(scene.GetSwitchableAvatars()[0]);
        auto timeline = std::make_unique<FakeTimeline>();
        // Set before the timeline is moved into the Library, while it can still be reached here.
        timeline->log = &avatars.log;
        library->SetAnimationController(std::move(timeline));
        library->SetAvatar(&avatars);
    }
    // The Library holds the address of a member, so it is taken out before the fixture is
    // destroyed.
    void TearDown() override { library->SetAvatar(nullptr); }

    Transformer3D* Avatar(int i) { return scene.GetSwitchableAvatars()[static_cast<size_t>(i)]; }

    Library* library = Library::GetInstance();
    // Plain members declared before the avatars and the scene, so they outlive both.
    Controller skins[2];
    FakeAvatars avatars;
    SceneGraph scene;
};

TEST_F(SceneGraphFashionShow, SwitchHangsTheChosenAvatarAloneWithItsSkinsAndSize)
{
    // The cloth controller is what brings the collision steps into play. Without one they are left
    // out, as the next test shows.
    auto* cloth = new Controller();
    cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
    library->AddController(cloth);

    scene.SwitchAvatar(1);
    ASSERT_EQ(avatars.container->GetChildren().size(), 1u);
    EXPECT_EQ(avatars.container->GetChildren()[0], Avatar(1));
    EXPECT_EQ(Avatar(0)->GetParent(), nullptr);
    // The avatar that left keeps its skin switched off.
    EXPECT_FALSE(skins[0].IsActive());
    EXPECT_TRUE(skins[1].IsActive());
    // Both avatars lose their colliders, the leaving one first. The new one gets them back only
    // after its size file has been loaded, and the joint list is rebuilt last.
    const std::vector<std::string> expected{
        "remove body animations", "uncollide avatar0", "uncollide avatar1", "joints of avatar1",
        "size size1.sz apply",    "collide avatar1",   "joint list"};
    EXPECT_EQ(avatars.log, expected);
    // The detached avatar is the scene graph's: the test environment fails a
    // leak when the scene goes.
}

TEST_F(SceneGraphFashionShow, WithoutClothOrSizeFileOnlyTheAvatarAndJointsChange)
{
    // Leaves only the size file of avatar 0, so index 1 is past the end of that list though still
    // valid among the avatars. No size step may appear in the log.
    scene.GetAvatarSizeFiles().resize(1);
    scene.SwitchAvatar(1);
    EXPECT_EQ(avatars.container->GetChildren()[0], Avatar(1));
    EXPECT_EQ(avatars.log, (std::vector<std::string>{"remove body animations", "joints of avatar1", "joint list"}));
}

TEST_F(SceneGraphFashionShow, IndexPastTheListOrNoAvatarSideChangesNothing)
{
    // The list holds two avatars, so 2 is the first index past its end.
    scene.SwitchAvatar(2);
    library->SetAvatar(nullptr);
    // The index is valid this time, so only the missing avatar side can stop the switch.
    scene.SwitchAvatar(1);
    EXPECT_EQ(avatars.container->GetChildren()[0], Avatar(0));
    EXPECT_TRUE(avatars.log.empty());
    EXPECT_TRUE(skins[0].IsActive());
}

TEST_F(SceneGraphFashionShow, ChoosingANodeThatIsNoAvatarRootIsAProgrammingError)
{
    // The node stays in the list of avatars to choose from, but IsAvatarRoot now answers false for
    // it.
    avatars.skins.erase(Avatar(1));
    // Must exist before the switch, so that the assertion is counted by this object.
    QuilvanixTest::ExpectAssertions assertions;
    scene.SwitchAvatar(1);
    EXPECT_EQ(assertions.Count(), 1);
}

} // namespace
