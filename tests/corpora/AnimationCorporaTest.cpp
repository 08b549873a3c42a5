// Every file of the animation record corpus reads as its row says, with the
// tracks and keys it should keep (of a motion body: its first motion's).
#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "support/AnimatedChain.h"
#include "support/WarningCapture.h"
#include "support/corpora/AnimationCorpus.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(AnimationCorpus, EachRecordReadsAsItsRowSays)
{
    // A refused record still goes through the name, track count and end time checks, so its row
    // holds what a record without tracks reports: 0 tracks and an end of -1. The name can survive
    // a refusal: broken-map-row.bin expects Walk.
    struct Row {
        QString name;
        Expect expect;
        QString animationName;
        size_t tracks;
        size_t keys; // of the first track
        float end;
    };
    const std::vector<Row> rows = {
        {"record-v6.bin", Expect::Loads, "Walk", 2, 3, 2.0f},
        {"record-v5.bin", Expect::LoadsAsOld, "Read", 2, 3, 2.0f},
        {"motion-v4.bin", Expect::Loads, "Read", 2, 3, 2.0f},
        {"motion-v3.txt", Expect::LoadsAsOld, "Read", 2, 2, 2.0f},
        {"motion-v1.txt", Expect::LoadsAsOld, "Read", 1, 2, 1.0f},
        {"map.bin", Expect::Loads, "Walk", 2, 3, 2.0f},
        {"broken-record-cut.bin", Expect::Refused, "Read", 0, 0, -1.0f},
        {"broken-record-count.bin", Expect::Refused, "Read", 0, 0, -1.0f},
        {"broken-motion-type.bin", Expect::LoadsPartly, "Read", 1, 3, 2.0f},
        {"broken-motion-nan-key.bin", Expect::LoadsPartly, "Read", 2, 2, 2.0f},
        {"broken-text-header.txt", Expect::Refused, "Read", 0, 0, -1.0f},
        {"broken-map-row.bin", Expect::Refused, "Walk", 0, 0, -1.0f},
        // Motion bodies: the first motion on the time line.
        {"motion-body-v4.bin", Expect::Loads, "Read", 2, 3, 2.0f},
        {"motion-body-v3.txt", Expect::LoadsAsOld, "Read", 2, 2, 2.0f},
        {"broken-motion-body-cut.bin", Expect::Refused, "", 0, 0, -1.0f},
    };
    ExpectTableCoversCorpus("Animation", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Declared before the record and the timeline, so it is destroyed after them: the tracks
        // they hold point at this chain's elements.
        AnimatedChain chain;
        JointNameTable joints = chain.Joints();
        const LoadedElementTable loaded = {{1, chain.hip.get()}, {2, chain.knee.get()}, {3, chain.ankle.get()}};
        // The record starts out named Read, so a Walk row proves that the name came from the
        // bytes.
        ArticulatedBodyAnimation record(QStringLiteral("Read"));
        AnimationController timeline;
        WarningCapture warnings;
        const QByteArray bytes = ReadCorpusFile("Animation", row.name);
        // The bytes themselves, not the row, pick the reader. A motion body fills the timeline and
        // finds its targets by joint name alone; other forms fill the record and get the ID table
        // as well.
        const bool body = FormOfEnvelope(bytes) == AnimationForm::MotionBody;
        EXPECT_EQ(body ? ReadMotionBodyEnvelope(bytes, timeline, joints)
                       : ReadAnimationEnvelope(bytes, record, joints, loaded),
                  row.expect != Expect::Refused);
        // Together with the return value this tells the outcomes apart: a partly loaded file
        // returns true but warns, a refused one returns false and warns, and a full load, old or
        // current, stays silent.
        EXPECT_EQ(warnings.Warnings().isEmpty(), row.expect == Expect::Loads || row.expect == Expect::LoadsAsOld);
        if (body) {
            // The cut body must add no instance at all, and its row ends here because there is no
            // instance 0 to look at.
            ASSERT_EQ(timeline.GetInstanceCount(), row.tracks > 0 ? 1u : 0u);
            if (row.tracks == 0)
                continue;
        }
        // Both arms are lvalues, so the reference binds to the object itself without a copy. An
        // instance of another animation type would throw std::bad_cast here.
        const auto& animation =
            body ? dynamic_cast<const ArticulatedBodyAnimation&>(*timeline.GetInstanceAnimation(0)) : record;
        EXPECT_EQ(animation.GetName(), row.animationName);
        ASSERT_EQ(animation.GetTransformerAnimationCount(), row.tracks);
        EXPECT_EQ(animation.GetEndTime(), row.end);
        // Rows without tracks stop before the access to element 0.
        if (row.tracks == 0)
            continue;
        const TransformerAnimation* first = animation.GetTransformerAnimations()[0];
        EXPECT_EQ(first->GetKeyCount(), row.keys);
        EXPECT_NE(first->GetTarget(), nullptr);
    }
}
