// Motion and animation files onto the scene: the reader chosen by the
// file's ending and the animation controller's load.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTables.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/AnimatedChain.h"
#include "support/AnimationProbe.h"
#include "support/CapsuleBody.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Reached through a static call and not through the scene, so the tests use it both to prepare
// instances and to see what a load left behind.
AnimationController& Playback()
{
    return *AnimationController::GetPlaybackController();
}

// Moves the hip by 20 along x between time 0 and end, so end is what a test later finds as the
// controller's end time. The animation points at the chain's own hip, so the chain has to outlive
// it.
ArticulatedBodyAnimation* Walk(const AnimatedChain& chain, float end)
{
    auto* walk = new ArticulatedBodyAnimation(QStringLiteral("Walk"));
    auto* hip = new TransformerAnimation(
        TransformAnimationType::Transform,
        {KeyPose(0.0f, Mat4Identity()), KeyPose(end, Mat4Translation(vec3(20.0f, 0.0f, 0.0f)))});
    hip->SetTarget(chain.hip.get());
    walk->AddTransformerAnimation(hip);
    return walk;
}

// Offers the chain's joint names as the library's avatar. It keeps only a reference, so the chain
// must exist for as long as this does.
class ChainAvatar : public AvatarManagerBase {
public:
    explicit ChainAvatar(const AnimatedChain& chainOnStage) : chain(chainOnStage) {}
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override { ++refreshes; }
    void CollectJointNames(JointNameTable& joints) const override { joints = chain.Joints(); }
    int refreshes = 0;

private:
    const AnimatedChain& chain;
};

// The motion-load dialog answers from the test.
class MotionDialogFrame : public MainFrameBase {
public:
    // Answers at once with 7, true and false, none of which is a default of MotionCall, so a value
    // that isn't passed on shows in the record. The return value is the user's choice: the test
    // uses 1 to go on and 2 to cancel.
    int ShowMotionLoadOptionsDialog(const QString& title, int& number, bool& first, bool& second) override
    {
        titles.push_back(title);
        number = 7;
        first = true;
        second = false;
        return answer;
    }
    int answer = 0;
    QStringList titles;
};

struct MotionCall {
    QString path;
    Transformer3D* root = nullptr;
    int choice = -1;
    int number = -1;
    bool first = false;
    bool second = true;
};
// The readers are free functions with nowhere to keep state, so their calls gather in these two
// lists, which SetUp empties for each test.
std::vector<MotionCall> motionCalls;
std::vector<QString> bvhCalls;

bool RecordMotion(const QString& path, Transformer3D* root, int choice, int number, bool first, bool second)
{
    motionCalls.push_back({path, root, choice, number, first, second});
    return true;
}

// Keeps the path alone; the number and the options are ignored.
bool RecordBvh(const QString& path, float, const SceneGraph::BvhOptions&)
{
    bvhCalls.push_back(path);
    return true;
}

class SceneGraphMotion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The library gets the address of a fixture member here, which TearDown has to take back.
        Library::GetInstance()->SetAvatar(&chainAvatar);
        Library::GetInstance()->GetSimulationProperties().SetTimeStep(1.0f / 30.0f);
        context.loadedElements = chain.Loaded();
        motionCalls.clear();
        bvhCalls.clear();
    }
    void TearDown() override
    {
        // Readers, avatar and window are set outside the fixture and would carry over into the
        // next test. TearDown also runs when an ASSERT ended the test early.
        SceneGraph::SetMotionFileReaders({});
        Library::GetInstance()->SetAvatar(nullptr);
        Library::GetInstance()->SetMainFrame(nullptr);
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // An animation file holding one walk of the given length.
    QString SaveWalk(const char* name, float end)
    {
        // Writes the file with the playback controller itself. The first Clear keeps other
        // animations out of the file, the second makes sure that instances counted later come from
        // a load. A test that wants instances beforehand has to add them after this call.
        AnimationController& controller = Playback();
        controller.Clear();
        controller.AddAnimation(Walk(chain, end), true, true);
        const QString path = Path(name);
        EXPECT_TRUE(controller.SaveAnimationFile(path, true, nullptr));
        controller.Clear();
        return path;
    }

    QTemporaryDir folder;
    AnimatedChain chain;
    // Declared after the chain it refers to, so it is built after the chain and destroyed before
    // it.
    ChainAvatar chainAvatar{chain};
    AnimationLoadContext context;
    SceneGraph scene;
};

} // namespace

TEST_F(SceneGraphMotion, TheEndingChoosesTheReaderInAnyCase)
{
    const QString saved = SaveWalk("walk.anm", 2.0f);
    const QString upper = Path("WALK.ANM");
    // The file is saved in small letters and then renamed, so the capitals are met only by the
    // load.
    ASSERT_TRUE(QFile::rename(saved, upper));
    scene.LoadAnimation(upper, context, 1.0f, {}, {});
    ASSERT_EQ(Playback().GetInstanceCount(), 1u);
    EXPECT_EQ(Playback().GetEndTime(), 2.0f);

    // Point caches are the point-cache readers'; other endings nothing.
    Playback().Clear();
    SceneGraph::SetMotionFileReaders({&RecordMotion, &RecordBvh});
    // Both readers are installed, so empty lists afterwards mean that none of these names was sent
    // to them. The last name is the bare word without a dot, which doesn't count as an ending.
    for (const char* name : {"a.mdd", "a.pc2", "a.mc", "a.txt", "anm"}) {
        scene.LoadAnimation(Path(name), context, 1.0f, {}, {});
        EXPECT_EQ(Playback().GetInstanceCount(), 0u) << name;
    }
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(motionCalls.empty());
    scene.LoadAnimation(Path("capture.BVH"), context, 2.5f, {}, {});
    EXPECT_EQ(bvhCalls, std::vector<QString>{Path("capture.BVH")});
    EXPECT_TRUE(motionCalls.empty());
}

TEST_F(SceneGraphMotion, AMotionGoesOntoTheLastAvatarRootWithTheDialogsOptions)
{
    SceneGraph::SetMotionFileReaders({&RecordMotion, &RecordBvh});
    // No avatar: nothing, not even the dialog.
    MotionDialogFrame frame;
    // The library still holds the chain avatar from SetUp, which has no root to offer, so the load
    // ends before the dialog even with a window present.
    Library::GetInstance()->SetMainFrame(&frame);
    scene.LoadAnimation(Path("idle.mtn"), context, 1.0f, {}, {});
    EXPECT_TRUE(motionCalls.empty());
    EXPECT_TRUE(frame.titles.isEmpty());

    Avatar avatar;
    // Two bodies, so that the last root differs from the first and the check on the root can tell
    // them apart.
    CapsuleBody first;
    CapsuleBody last;
    avatar.AddAvatarRoot(first.ReleaseRoot());
    avatar.AddAvatarRoot(last.ReleaseRoot());
    Library::GetInstance()->SetAvatar(&avatar);

    frame.answer = 2; // cancelled
    scene.LoadAnimation(Path("idle.mtn"), context, 1.0f, {}, {});
    EXPECT_TRUE(motionCalls.empty());
    EXPECT_EQ(frame.titles, QStringList{QStringLiteral("Open Motion")});

    frame.answer = 1;
    // The 1 arrives as the choice, and 7, true and false are the frame's answers handed on
    // unchanged.
    scene.LoadAnimation(Path("idle.MTN"), context, 1.0f, {}, {});
    ASSERT_EQ(motionCalls.size(), 1u);
    EXPECT_EQ(motionCalls[0].root, avatar.GetLastAvatarRoot());
    EXPECT_EQ(motionCalls[0].choice, 1);
    EXPECT_EQ(motionCalls[0].number, 7);
    EXPECT_TRUE(motionCalls[0].first);
    EXPECT_FALSE(motionCalls[0].second);

    // Without a window the dialog's defaults stand.
    Library::GetInstance()->SetMainFrame(nullptr);
    scene.LoadAnimation(Path("idle.mtn"), context, 1.0f, {}, {});
    ASSERT_EQ(motionCalls.size(), 2u);
    EXPECT_EQ(motionCalls[1].choice, 0);
    EXPECT_EQ(motionCalls[1].number, 0);
    // Taken out of the library before the local avatar is emptied and destroyed, since the library
    // would otherwise still point at it.
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

TEST_F(SceneGraphMotion, KindsWithoutAReaderAreReportedAsNotSupportedYet)
{
    Avatar avatar;
    // A root has to be there, or the .mtn file would be dropped in silence for want of an avatar
    // before the missing reader is noticed. This test installs no readers.
    CapsuleBody body;
    avatar.AddAvatarRoot(body.ReleaseRoot());
    Library::GetInstance()->SetAvatar(&avatar);
    for (const char* name : {"idle.mtn", "capture.bvh", "cache.abc"}) {
        Messages().Reset();
        scene.LoadAnimation(Path(name), context, 1.0f, {}, {});
        ASSERT_EQ(Messages().Count(), 1) << name;
        EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("not supported yet"))) << name;
        EXPECT_EQ(Playback().GetInstanceCount(), 0u) << name;
    }
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

TEST_F(SceneGraphMotion, LoadingReplacesTheInstancesAndKeepsThePlayStatus)
{
    const QString path = SaveWalk("walk.anm", 3.0f);
    AnimationController& controller = Playback();
    // Added after SaveWalk, which clears the controller. The single instance found after the load
    // is the walk, so this one was replaced.
    controller.AddAnimation(new ProbeAnimation(0.0f, 1.0f), true, true);
    // Both play settings are given values the load could visibly overwrite; they must come through
    // it unchanged.
    controller.bRealTime = true;
    controller.fSpeed = 2.0f;
    scene.LoadAnmFile(path, context, {});
    ASSERT_EQ(controller.GetInstanceCount(), 1u);
    EXPECT_NE(dynamic_cast<ArticulatedBodyAnimation*>(controller.GetInstanceAnimation(0)), nullptr);
    EXPECT_EQ(controller.GetEndTime(), 3.0f);
    EXPECT_EQ(controller.GetCurrentTime(), controller.GetStartTime());
    // The play settings the file does not hold stay the user's.
    EXPECT_TRUE(controller.bRealTime);
    EXPECT_EQ(controller.fSpeed, 2.0f);
}

TEST_F(SceneGraphMotion, DiscardingTheLoadedKeepsTheInstancesHeldBefore)
{
    const QString path = SaveWalk("walk.anm", 3.0f);
    AnimationController& controller = Playback();
    // Compared by pointer after the load, so the very same instance has to survive, not one like
    // it.
    auto* before = new ProbeAnimation(0.0f, 1.0f);
    controller.AddAnimation(before, true, true);
    SceneGraph::AnmLoadOptions options;
    // The walk is read and then dropped again, yet its length counts: the end time goes from the
    // probe's 1 to 3.
    options.discardLoaded = true;
    scene.LoadAnmFile(path, context, options);
    ASSERT_EQ(controller.GetInstanceCount(), 1u);
    EXPECT_EQ(controller.GetInstanceAnimation(0), before);
    // The time range the load set stays.
    EXPECT_EQ(controller.GetEndTime(), 3.0f);
}

TEST_F(SceneGraphMotion, ACorruptAnimationFileReportsItselfAndLoadsNothing)
{
    const QString path = Path("broken.anm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the second byte is zero and would end a plain C string, leaving
    // one byte in the file where two are meant.
    file.write(QByteArray("\x01\x00", 2));
    // Closed here so the bytes are flushed to disk before the load reads them.
    file.close();
    scene.LoadAnimation(path, context, 1.0f, {}, {});
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to load. Corrupted file."));
    EXPECT_EQ(Playback().GetInstanceCount(), 0u);
}
