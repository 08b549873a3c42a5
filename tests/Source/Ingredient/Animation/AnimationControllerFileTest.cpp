/*
 * Checks that animations survive the trip from a playback controller to a file or stream and back,
 * and that damaged input is refused. The fixture supplies a joint chain, an avatar that reports
 * its joints, a temporary folder and the load context. Tests add short walks to the controller,
 * save them or build the bytes of older formats by hand, then load and compare times, counts and
 * messages. The controller and the Library are shared by the whole process, so where a load
 * follows a save, Restart comes between them to keep old instances from passing for loaded ones.
 */
#include <memory>

#include <zlib.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Animation/WindKeyFrame.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/AnimatedChain.h"
#include "support/AnimationProbe.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/layouts/AnimationFileLayout.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

AnimationController& Playback()
{
    return *AnimationController::GetPlaybackController();
}

// Builds a two-second motion in which the hip goes 20 units along x by 1 s and is back at 2 s. The
// expected end times below rest on that length: an instance added at offset 0.5 ends at 0.5 + 2 =
// 2.5. The result is a raw pointer, which tests either hand to the controller or hold in a
// unique_ptr when they just need its bytes.
ArticulatedBodyAnimation* Walk(const AnimatedChain& chain)
{
    auto* walk = new ArticulatedBodyAnimation(QStringLiteral("Walk"));
    auto* hip = new TransformerAnimation(TransformAnimationType::Transform,
                                         {KeyPose(0.0f, Mat4Identity()),
                                          KeyPose(1.0f, Mat4Translation(vec3(20.0f, 0.0f, 0.0f))),
                                          KeyPose(2.0f, Mat4Identity())});
    hip->SetTarget(chain.hip.get());
    walk->AddTransformerAnimation(hip);
    return walk;
}

// Minimal avatar whose one working method answers with the joint names of the chain. It keeps a
// reference, not a copy, so the chain has to outlive it.
class ChainAvatar : public AvatarManagerBase {
public:
    explicit ChainAvatar(const AnimatedChain& chainOnStage) : chain(chainOnStage) {}
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    void CollectJointNames(JointNameTable& joints) const override { joints = chain.Joints(); }

private:
    const AnimatedChain& chain;
};

// Factory for the controller's animation maker hook. It knows a single file type and gives null
// for other types, and the caller receives a raw pointer to the new object.
Animation* MakeCamera(int fileType)
{
    return fileType == AnimationController::kCameraFileType ? new ProbeAnimation(0.0f, 1.0f, false, true) : nullptr;
}

// Succeeds only if the file opens and the full byte count is accepted; an existing file is
// replaced, which lets a test reuse one path for many contents.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives an empty array, the same as a file with no content.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AnimationFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Library::GetInstance()->SetAvatar(&avatar);
        // A step of 1/30 s corresponds to 30 frames per second. It is set again for each test
        // because one of them changes it to 1/25 s.
        Library::GetInstance()->GetSimulationProperties().SetTimeStep(1.0f / 30.0f);
        context.loadedElements = chain.Loaded();
    }
    // Both settings live outside the fixture. The avatar pointer has to go before the avatar
    // member is destroyed, and the maker must not carry over into tests that don't expect it.
    void TearDown() override
    {
        AnimationController::SetAnimationMaker(nullptr);
        Library::GetInstance()->SetAvatar(nullptr);
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Empties the playback controller as a loader does, keeping its status.
    void Restart()
    {
        AnimationController& controller = Playback();
        controller.Clear();
        // Copies just the status base class out of the controller. Assigning it back through a
        // base reference after Reset restores those fields and leaves the rest as Reset made them.
        const AnimationControllerStatus status = controller;
        controller.Reset();
        static_cast<AnimationControllerStatus&>(controller) = status;
    }

    QTemporaryDir folder;
    // Declared ahead of the avatar, which refers to it: members are built in this order and
    // destroyed in reverse, so the reference stays valid for the avatar's whole life.
    AnimatedChain chain;
    ChainAvatar avatar{chain};
    AnimationLoadContext context;
};

} // namespace

// Range, current time, repeat flag, instance offset and both kinds of key frame come back from the
// file. The end time isn't set by hand: it is 2.5 because the two-second walk starts at 0.5.
TEST_F(AnimationFile, SavedFileReadsBack)
{
    AnimationController& controller = Playback();
    controller.AddAnimationAt(Walk(chain), 0.5f, true, true);
    controller.SetStartTime(0.25f);
    controller.SetCurrentTimeValue(1.0f);
    controller.bRepeat = true;
    controller.AppendKeyFrame(new PinKeyFrame(2, 0.5f, false));
    controller.AppendKeyFrame(new WindKeyFrame);
    const QString path = Path("walk.anm");
    ASSERT_TRUE(controller.SaveAnimationFile(path, true, nullptr));
    // A successful save also makes its path the Library's current animation file.
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord)->path, path);

    Restart();
    // Set after Restart and expected unchanged after the load, which shows that loading a file
    // leaves real-time mode and speed as the user has them.
    controller.bRealTime = true;
    controller.fSpeed = 4.0f;
    ASSERT_TRUE(controller.LoadAnimationFile(path, context, true, true));
    EXPECT_EQ(controller.GetStartTime(), 0.25f);
    EXPECT_EQ(controller.GetEndTime(), 2.5f);
    EXPECT_EQ(controller.GetCurrentTime(), 1.0f);
    EXPECT_TRUE(controller.bRepeat);
    EXPECT_TRUE(controller.bRealTime);
    EXPECT_EQ(controller.fSpeed, 4.0f);
    ASSERT_EQ(controller.GetInstanceCount(), 1u);
    EXPECT_EQ(controller.GetInstances()[0].fOffsetTime, 0.5f);
    ASSERT_EQ(controller.GetKeyFrames().size(), 2u);
    EXPECT_EQ(controller.GetKeyFrames()[0]->GetKeyType(), KeyFrame::kPinKey);
    EXPECT_EQ(controller.GetKeyFrames()[1]->GetKeyType(), KeyFrame::kWindKey);
}

// The first walk covers 0 to 2 s and the second 10 to 12 s. With the range ending at 3 s and the
// second argument false, the list in the map holds the first one alone.
TEST_F(AnimationFile, SaveWithoutWholeLeavesOutInstancesOutsideTheRange)
{
    AnimationController& controller = Playback();
    controller.AddAnimationAt(Walk(chain), 0.0f, true, true);
    controller.AddAnimationAt(Walk(chain), 10.0f, true, true);
    controller.SetEndTime(3.0f);
    KqVariantMap map;
    controller.SaveToMap(map, false, nullptr);
    KqVariantArray list;
    KqVariantMapGetList(map, "listAnimationInstance", list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(AnimationFile, FailedSaveReportsAndKeepsTheRecord)
{
    AnimationController& controller = Playback();
    controller.AddAnimation(Walk(chain), true, true);
    // A plain file stands where the target path needs a folder, so opening the file below it must
    // fail whatever the user's permissions are.
    const QString blocker = Path("plain");
    ASSERT_TRUE(WriteFile(blocker, "not a folder"));
    FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord);
    // A known marker in the record makes it visible if the failed save were to change the path.
    record->SetFromPath(QStringLiteral("NULL"));
    EXPECT_FALSE(controller.SaveAnimationFile(blocker + QStringLiteral("/walk.anm"), true, nullptr));
    EXPECT_EQ(record->path, QStringLiteral("NULL"));
    EXPECT_EQ(ReadFile(blocker), QByteArray("not a folder"));
}

// Tries each proper prefix of a file, from zero bytes to one byte short of the end, in both the
// saved format and the version 6 legacy format. A load has to return false and leave no instances
// behind, however far it got before the data ran out.
TEST_F(AnimationFile, TruncatedFilesFailCleanly)
{
    AnimationController& controller = Playback();
    controller.AddAnimationAt(Walk(chain), 0.5f, true, true);
    controller.AppendKeyFrame(new PinKeyFrame(2, 0.5f, false));
    const QString whole = Path("whole.anm");
    ASSERT_TRUE(controller.SaveAnimationFile(whole, true, nullptr));
    const QByteArray container = ReadFile(whole);
    std::unique_ptr<ArticulatedBodyAnimation> legacyWalk(Walk(chain));
    // The arguments after the version are start, end and current time, then the frame rate and the
    // instances. An instance gives its offset, its type number and the animation, which stays
    // owned by the test.
    const QByteArray legacy = LegacyAnimationFile(6, 0.0f, 2.0f, 0.0f, 30, {{0.5f, 0, legacyWalk.get()}});

    const QString cut = Path("cut.anm");
    for (const QByteArray& bytes : {container, legacy}) {
        for (qsizetype size = 0; size < bytes.size(); ++size) {
            ASSERT_TRUE(WriteFile(cut, bytes.left(size)));
            // Without emptying the controller first, the walk added for the save would still be
            // counted and the zero below could not hold.
            Restart();
            EXPECT_FALSE(controller.LoadAnimationFile(cut, context, true, true)) << size;
            EXPECT_EQ(controller.GetInstanceCount(), 0u) << size;
        }
    }
    EXPECT_GT(Messages().Count(), 0);
    // After many failed loads from this path, the record must not name it.
    EXPECT_NE(Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord)->path, cut);
    // The whole legacy file reads.
    ASSERT_TRUE(WriteFile(cut, legacy));
    Restart();
    EXPECT_TRUE(controller.LoadAnimationFile(cut, context, true, true));
    EXPECT_EQ(controller.GetInstanceCount(), 1u);
}

// Loads two early versions that store less than later ones. The instance tables get a null
// animation here, and the walk's record is appended after the table by hand because its bytes must
// first be altered.
TEST_F(AnimationFile, OldestFormsTakeRangeAndFrameRateFromTheirInstances)
{
    std::unique_ptr<ArticulatedBodyAnimation> walk(Walk(chain));
    QByteArray record = StreamBytes([&](FILE* f) { walk->WriteRecord(f, 0.0f, 2.0f); });
    record.remove(0, 4 + 4); // up to version 5 no name precedes the count
    AnimationController& controller = Playback();
    const QString path = Path("old.anm");

    // Version 1 stores no range: the instances give it.
    ASSERT_TRUE(WriteFile(path, LegacyAnimationFile(1, 0.0f, 0.0f, 0.0f, 0, {{0.5f, 0, nullptr}}) + record));
    Restart();
    ASSERT_TRUE(controller.LoadAnimationFile(path, context, true, false));
    // With no stored range, the start is the instance offset 0.5 and the end is 0.5 + 2 = 2.5.
    EXPECT_EQ(controller.GetStartTime(), 0.5f);
    EXPECT_EQ(controller.GetEndTime(), 2.5f);

    // Version 5 stores no frame rate: the added motion sets it from the
    // simulation time step.
    ASSERT_TRUE(WriteFile(path, LegacyAnimationFile(5, 0.0f, 3.0f, 1.0f, 0, {{0.0f, 0, nullptr}}) + record));
    Restart();
    // A value that differs from the expected 25, so the check can't pass merely because the load
    // left the rate alone.
    controller.uiFPS = 24;
    Library::GetInstance()->GetSimulationProperties().SetTimeStep(1.0f / 25.0f);
    ASSERT_TRUE(controller.LoadAnimationFile(path, context, true, false));
    EXPECT_EQ(controller.uiFPS, 25u);
    // The stored end of 3 wins over the 2 s at which the walk itself stops, unlike in version 1.
    EXPECT_EQ(controller.GetEndTime(), 3.0f);
    EXPECT_EQ(controller.GetCurrentTime(), 1.0f);
}

// Wraps version 6 bytes in gzip and expects the ordinary load call to read them without being told
// of the compression.
TEST_F(AnimationFile, GzipCompressedLegacyFileReads)
{
    std::unique_ptr<ArticulatedBodyAnimation> walk(Walk(chain));
    const QByteArray legacy = LegacyAnimationFile(6, 0.0f, 2.5f, 0.0f, 24, {{0.5f, 0, walk.get()}});
    const QString path = Path("packed.anm");
    gzFile packed = gzopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_NE(packed, nullptr);
    ASSERT_EQ(gzwrite(packed, legacy.constData(), static_cast<unsigned>(legacy.size())), legacy.size());
    // gzclose flushes the remaining compressed data and the trailer, so the file is complete only
    // once it has succeeded.
    ASSERT_EQ(gzclose(packed), Z_OK);
    AnimationController& controller = Playback();
    ASSERT_TRUE(controller.LoadAnimationFile(path, context, true, false));
    ASSERT_EQ(controller.GetInstanceCount(), 1u);
    EXPECT_EQ(controller.GetInstances()[0].fOffsetTime, 0.5f);
    EXPECT_EQ(controller.GetEndTime(), 2.5f);
}

// Each bad file must produce one message with the exact text for its kind of failure, and must
// leave the file record alone.
TEST_F(AnimationFile, DamagedAndUnreadableFilesGiveTheirMessages)
{
    AnimationController& controller = Playback();
    // The byte strings are given explicit lengths because a zero byte would otherwise end the
    // first one early.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"short.anm", QByteArray("\x01\x00", 2), QStringLiteral("Failed to load. Corrupted file.")},
        {"later.anm", LegacyAnimationFile(12, 0.0f, 1.0f, 0.0f, 30, {}),
         QStringLiteral("Failed to load. The file was created in a higher version.")},
        {"plain-map.anm", QByteArray("\x08\x07\x0c\x08 and more", 14),
         QStringLiteral("Failed to load. Corrupted file.")},
    };
    FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord);
    record->SetFromPath(QStringLiteral("NULL"));
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        ASSERT_TRUE(WriteFile(path, c.bytes));
        // Cleared before every load so that a count of one means this load reported once.
        Messages().Reset();
        EXPECT_FALSE(controller.LoadAnimationFile(path, context, true, true)) << c.name;
        ASSERT_EQ(Messages().Count(), 1) << c.name;
        EXPECT_EQ(Messages().Last().text, c.message);
        // A file that was not read never becomes the one a save overwrites.
        EXPECT_EQ(record->path, QStringLiteral("NULL")) << c.name;
    }
    Messages().Reset();
    const QString missing = Path("missing.anm");
    EXPECT_FALSE(controller.LoadAnimationFile(missing, context, true, true));
    ASSERT_EQ(Messages().Count(), 1);
    // For a file that doesn't exist, the message text is the path itself.
    EXPECT_EQ(Messages().Last().text, missing);
}

// The third load argument, false here, shuts out skeletal motion. A saved file holding a walk and
// a camera then fails as a whole with nothing loaded, while the legacy file skips the walk, keeps
// the camera and counts as loaded.
TEST_F(AnimationFile, SkeletalExclusionFailsTheMapButNotTheLegacyForm)
{
    // Lets the loader create the camera animation it finds in the file; TearDown takes the hook
    // away again.
    AnimationController::SetAnimationMaker(&MakeCamera);
    AnimationController& controller = Playback();
    controller.AddAnimation(Walk(chain), true, true);
    controller.AddAnimation(new ProbeAnimation(0.0f, 1.0f, false, true), true, true);
    const QString path = Path("both.anm");
    ASSERT_TRUE(controller.SaveAnimationFile(path, true, nullptr));
    Restart();
    EXPECT_FALSE(controller.LoadAnimationFile(path, context, false, false));
    EXPECT_EQ(controller.GetInstanceCount(), 0u);

    std::unique_ptr<ArticulatedBodyAnimation> walk(Walk(chain));
    ProbeAnimation camera(0.0f, 1.0f, false, true);
    ASSERT_TRUE(
        WriteFile(path, LegacyAnimationFile(6, 0.0f, 2.0f, 0.0f, 30, {{0.0f, 0, walk.get()}, {0.0f, 2, &camera}})));
    Restart();
    EXPECT_TRUE(controller.LoadAnimationFile(path, context, false, false));
    ASSERT_EQ(controller.GetInstanceCount(), 1u);
    EXPECT_TRUE(controller.HasCameraAnimation());
}

// A motion body is a stream section without the file around it. The camera added beside the walk
// isn't part of it, so one instance comes back, with its offset and an end time of 0.5 + 2 = 2.5.
TEST_F(AnimationFile, MotionBodiesReadBackInEveryForm)
{
    AnimationController& controller = Playback();
    controller.AddAnimationAt(Walk(chain), 0.5f, true, true);
    controller.AddAnimation(new ProbeAnimation(0.0f, 1.0f, false, true), true, true);
    const QByteArray body = StreamBytes([&](FILE* f) { EXPECT_TRUE(controller.SaveMotionBody(f, true)); });
    JointNameTable joints = chain.Joints();

    AnimationController loaded;
    StreamFile stream = StreamOf(body);
    EXPECT_TRUE(loaded.LoadMotionBody(stream.get(), QStringLiteral("Walk"), 4, joints));
    ASSERT_EQ(loaded.GetInstanceCount(), 1u);
    EXPECT_EQ(loaded.GetInstances()[0].fOffsetTime, 0.5f);
    EXPECT_EQ(loaded.GetEndTime(), 2.5f);

    // Cut anywhere, the body fails without a crash.
    for (qsizetype size = 0; size < body.size(); size += 7) {
        // A new controller for each length keeps an earlier partial read from affecting the next.
        // Steps of 7 bytes sample the body instead of trying every cut.
        AnimationController cut;
        StreamFile part = StreamOf(body.left(size));
        EXPECT_FALSE(cut.LoadMotionBody(part.get(), QStringLiteral("Walk"), 4, joints)) << size;
    }

    // The text forms of versions 1 and 3 around the record corpus's motions.
    for (const auto& [version, name, separator] :
         {std::tuple<uint32_t, const char*, const char*>{1, "motion-v1.txt", "\n"},
          std::tuple<uint32_t, const char*, const char*>{3, "motion-v3.txt", "|^^|"}}) {
        // Takes the matching corpus file without its first two bytes, since the text header built
        // below goes in front instead. If no name matches, the record stays empty.
        QByteArray record;
        for (const CorpusFile& file : CorpusOf(QStringLiteral("Animation")))
            if (file.name == QLatin1String(name))
                record = file.build().mid(2);
        const QByteArray text = QByteArray("0.000000 2.000000 1 1") + separator + "AnimationInstanceCount: 1" +
                                separator + "AnimationInstanceStartTime: 0.250000" + separator + record;
        AnimationController fromText;
        // Set beforehand to show that the text body doesn't switch repeat on, although it does set
        // the motion flag.
        fromText.bRepeat = false;
        StreamFile textStream = StreamOf(text);
        EXPECT_TRUE(fromText.LoadMotionBody(textStream.get(), QStringLiteral("Walk"), version, joints)) << name;
        EXPECT_EQ(fromText.GetInstanceCount(), 1u) << name;
        EXPECT_TRUE(fromText.GetMotionFlag());
        EXPECT_FALSE(fromText.bRepeat);
    }

    // Nothing skeletal in the range: nothing is written.
    controller.SetStartTime(50.0f);
    controller.SetEndTime(60.0f);
    // The walk ends at 2.5 s, far before this range. The save returns false and must not leave
    // even a partial header in the stream.
    const QByteArray none = StreamBytes([&](FILE* f) { EXPECT_FALSE(controller.SaveMotionBody(f, false)); });
    EXPECT_TRUE(none.isEmpty());
}
