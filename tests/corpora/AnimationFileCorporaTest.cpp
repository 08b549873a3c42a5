// Every file of the animation file corpus loads as its row says.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Ingredient/AnimationController.h"
#include "Source/Ingredient/AvatarManagerBase.h"
#include "Source/Ingredient/KeyFrame.h"
#include "Source/Ingredient/Library.h"
#include "support/AnimatedChain.h"
#include "support/corpora/AnimationCorpus.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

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

} // namespace

TEST(AnimationFileCorpus, EachFileLoadsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        size_t instances;
        size_t keyFrames;
        float end;
    };
    const std::vector<Row> rows = {
        {"animation.anm", Expect::Loads, 1, 2, 2.5f},
        {"legacy-v6.anm", Expect::LoadsAsOld, 1, 0, 2.5f},
        {"legacy-v5.anm", Expect::LoadsAsOld, 1, 0, 2.5f},
        {"broken-cut.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-map.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-higher-version.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-legacy-count.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-legacy-cut.anm", Expect::Refused, 0, 0, 0.0f},
        {"broken-short.anm", Expect::Refused, 0, 0, 0.0f},
    };
    ExpectTableCoversCorpus("AnimationFile", NamesOf(rows));
    AnimatedChain chain;
    ChainAvatar avatar(chain);
    Library::GetInstance()->SetAvatar(&avatar);
    AnimationLoadContext context;
    // The corpus's value maps save the chain as 1, 2, 3.
    context.loadedElements = {
        {kCorpusHipID, chain.hip.get()}, {kCorpusHipID + 1, chain.knee.get()}, {kCorpusHipID + 2, chain.ankle.get()}};
    auto* controller = AnimationController::GetPlaybackController();
    FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        controller->Clear();
        controller->Reset();
        record->SetFromPath(QStringLiteral("NULL"));
        const QString path = CorpusPath(QStringLiteral("AnimationFile"), row.name);
        const bool loaded = controller->LoadAnimationFile(path, context, true, true);
        EXPECT_EQ(loaded, row.expect != Expect::Refused);
        EXPECT_EQ(controller->GetInstanceCount(), row.instances);
        EXPECT_EQ(controller->GetKeyFrames().size(), row.keyFrames);
        // Only a file that was read becomes the current animation file.
        EXPECT_EQ(record->path == path, loaded);
        if (loaded) {
            EXPECT_FLOAT_EQ(controller->GetEndTime(), row.end);
        }
    }
    controller->Clear();
    Library::GetInstance()->SetAvatar(nullptr);
}
