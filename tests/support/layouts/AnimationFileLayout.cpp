/*
 * Writes an older animation file of a chosen version into memory, leaving out the fields that
 * version did not have yet. The version decides first on the file's own fields and then on those
 * of each instance, whose animation adds its record to the same stream.
 */
#include "support/layouts/AnimationFileLayout.h"

#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "support/AnimatedChain.h"

namespace QuilvanixTest {

QByteArray LegacyAnimationFile(uint32_t version, float start, float end, float current, uint32_t fps,
                               const std::vector<LegacyAnimationInstance>& instances)
{
    using namespace Quilvane;
    return StreamBytes([&](FILE* f) {
        WriteStreamUInt32(f, version);
        // Version 1 goes straight from its number to the ignored byte; version 5 has the range but
        // no frame rate.
        if (version >= 2) {
            WriteStreamFloat(f, start);
            WriteStreamFloat(f, end);
            WriteStreamFloat(f, current);
        }
        std::fputc(0, f);
        if (version >= 6)
            WriteStreamUInt32(f, fps);
        // Counts instances without an animation too, since their offset and kind are still
        // written.
        WriteStreamUInt32(f, static_cast<uint32_t>(instances.size()));
        for (const LegacyAnimationInstance& instance : instances) {
            WriteStreamFloat(f, instance.offset);
            WriteStreamUInt32(f, instance.kind);
            if (version >= 3)
                std::fputc(0, f);
            if (instance.animation != nullptr)
                instance.animation->WriteRecord(f, instance.animation->GetStartTime(),
                                                instance.animation->GetEndTime());
        }
    });
}

} // namespace QuilvanixTest
