#pragma once

// The older binary form of the animation file (versions 1 to 11), which the
// program only reads: version, range and current time (from 2), an ignored
// byte, frames per second (from 6), the instance count, then per instance
// its offset, kind, an ignored byte (from 3) and the animation's record.

#include <cstdint>
#include <vector>

#include <QByteArray>

namespace Quilvane {
class Animation;
}

namespace QuilvanixTest {

struct LegacyAnimationInstance {
    float offset = 0.0f;
    uint32_t kind = 0;
    // Written with its WriteRecord over its own range; null writes no body.
    Quilvane::Animation* animation = nullptr;
};

QByteArray LegacyAnimationFile(uint32_t version, float start, float end, float current, uint32_t fps,
                               const std::vector<LegacyAnimationInstance>& instances);

} // namespace QuilvanixTest
