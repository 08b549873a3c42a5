// Every file of the animation file corpus loads as its row says.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "fuzz/AnimationControllerFixture.h"
#include "support/AnimatedChain.h"
#include "support/corpora/AnimationCorpus.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Gives the library an avatar whose joints are those of the chain; the other overrides do nothing.
// It keeps only a reference, so the chain must outlive it.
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

// The chain on stage as the avatar, and the corpus's value maps' IDs of it
// (1, 2, 3).
struct ChainStage {
    // A file's targets can be found in two ways, and both are set up here: by joint name through
    // the library's avatar, and by element ID through the context's table.
    ChainStage()
    {
        Library::GetInstance()->SetAvatar(&avatar);
        context.loadedElements = {{kCorpusHipID, chain.hip.get()},
                                  {kCorpusHipID + 1, chain.knee.get()},
                                  {kCorpusHipID + 2, chain.ankle.get()}};
    }
    // The library is a singleton that outlives the stage. This body runs before the members are
    // destroyed, so the library lets go of the avatar while it still exists.
    ~ChainStage() { Library::GetInstance()->SetAvatar(nullptr); }
    // A copied avatar would still refer to the first stage's chain, and whichever stage ended
    // first would unregister the avatar for both.
    ChainStage(const ChainStage&) = delete;
    ChainStage& operator=(const ChainStage&) = delete;

    // Must stay above the avatar: members are built in the order of declaration and destroyed in
    // reverse, so the chain exists for as long as the avatar refers to it.
    AnimatedChain chain;
    ChainAvatar avatar{chain};
    AnimationLoadContext context;
};

// The counts are compared for refused files too, where the emptied controller must stay at 0
// instances and 0 key frames; the end time is compared only after a load.
struct Row {
    QString name;
    Expect expect;
    size_t instances;
    size_t keyFrames;
    float end;
};

// What each file gives a controller that was emptied before the load.
const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        {"animation.anm", Expect::Loads, 1, 2, 2.5f},
        {"legacy-v6.anm", Expect::LoadsAsOld, 1, 0, 2.5f},
        {"legacy-camera-v6.anm", Expect::LoadsAsOld, 2, 0, 2.5f},
        {"legacy-v5.anm", Expect::LoadsAsOld, 1, 0, 2.5f},
        {"broken-cut.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-map.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-higher-version.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-legacy-count.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-legacy-cut.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-short.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-map-bad-instance.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-legacy-bad-instance.anm", Expect::Refused, 0, 0, 0.0f},
    };
    return rows;
}

} // namespace

TEST(AnimationFileCorpus, EachFileLoadsAsItsRowSays)
{
    const std::vector<Row>& rows = Rows();
    ExpectTableCoversCorpus("AnimationFile", NamesOf(rows));
    ChainStage stage;
    // One controller serves all rows and the other test as well, so what a row leaves behind would
    // count towards the next unless it is emptied first.
    auto* controller = AnimationController::GetPlaybackController();
    FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        controller->Clear();
        controller->Reset();
        // No corpus file has this path, so if the record holds the row's path after the load, this
        // load put it there.
        record->SetFromPath(QStringLiteral("NULL"));
        const QString path = CorpusPath(QStringLiteral("AnimationFile"), row.name);
        const bool loaded = controller->LoadAnimationFile(path, stage.context, true, true);
        EXPECT_EQ(loaded, row.expect != Expect::Refused);
        EXPECT_EQ(controller->GetInstanceCount(), row.instances);
        EXPECT_EQ(controller->GetKeyFrames().size(), row.keyFrames);
        // Only a file that was read becomes the current animation file.
        EXPECT_EQ(record->path == path, loaded);
        if (loaded) {
            EXPECT_FLOAT_EQ(controller->GetEndTime(), row.end);
        }
    }
    // The controller outlives the stage, so it is emptied while the chain its animations may
    // target still exists.
    controller->Clear();
}

// Complements the test above, where the controller is empty before each load and a refused file
// that wiped it would go unnoticed. Here it is filled first, and its state is captured before and
// after each of the eight refused files.
TEST(AnimationFileCorpus, ARefusedFileLeavesTheWholeControllerAsItWas)
{
    ChainStage stage;
    auto* controller = AnimationController::GetPlaybackController();
    for (const Row& row : Rows()) {
        if (row.expect != Expect::Refused)
            continue;
        const QString& name = row.name;
        SCOPED_TRACE(name.toStdString());
        controller->Clear();
        controller->Reset();
        QuilvanixAnimationFixture::FillController(*controller, *stage.chain.hip);
        // Taken after the filling and before the load, so that any difference from the second
        // capture is the load's doing.
        const QuilvanixAnimationFixture::ControllerState before(*controller);
        EXPECT_FALSE(controller->LoadAnimationFile(CorpusPath(QStringLiteral("AnimationFile"), name), stage.context,
                                                   true, true));
        const QuilvanixAnimationFixture::ControllerState after(*controller);
        // The single comparisons name the part that changed when the test fails; the last one
        // covers the state as a whole.
        EXPECT_EQ(after.start, before.start);
        EXPECT_EQ(after.fps, before.fps);
        EXPECT_EQ(after.keys, before.keys);
        EXPECT_EQ(after.instances, before.instances);
        EXPECT_TRUE(after == before);
    }
    controller->Clear();
}
