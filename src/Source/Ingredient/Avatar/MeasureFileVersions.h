#pragma once

// The versions of the measure file and the avatar tape file (one envelope
// and one body reader), in one place. Each constant is the first version
// whose writer made the change in its comment; readers test "version >= k"
// for the new form and "version < k" for the old one.

#include <cstdint>

namespace Quilvane {

// Measures read are rebuilt on the skin (those of version 0 move their
// stored points with it).
constexpr uint32_t kMeasureFileRebuildVersion = 1;
// The avatar identification ahead of the elements.
constexpr uint32_t kMeasureFileAvatarVersion = 4;
// The newest version this program reads, and the one it writes.
constexpr uint32_t kMeasureFileNewestVersion = kMeasureFileAvatarVersion;

} // namespace Quilvane
