#pragma once

#include <vector>

namespace Quilvane {

// What the 2D side asks of the current avatar's tape measures: a line or a
// tack attached to a tape stays valid only while the tape at its index has
// the vertex count it was attached with. The avatar side installs its source
// when an avatar exists; without one there are no tapes.
class AvatarTapeSource {
public:
    virtual ~AvatarTapeSource() = default;

    // Appends the vertex count of each tape measure of the current avatar,
    // in the order that tape indices refer to.
    virtual void CollectTapeVertexCounts(std::vector<unsigned int>& out) const = 0;
};

// Not owned; null uninstalls.
void SetAvatarTapeSource(const AvatarTapeSource* source);
const AvatarTapeSource* GetAvatarTapeSource();

// The vertex counts of the current avatar's tapes; empty without a source.
std::vector<unsigned int> CollectAvatarTapeVertexCounts();

} // namespace Quilvane
