#pragma once

// The versions of the avatar size file, in one place. Each constant is the
// first version whose writer made the change in its comment; readers test
// "version >= k" for the new form and "version < k" for the old one.

#include <cstdint>

namespace Quilvane {

// The first row's sample bodies carry right head and neck values (version 0
// wrote two of them wrong; the reader mends them).
constexpr uint32_t kAvatarSizeFileHeadValuesVersion = 1;
// The avatar identification ahead of the sizing data.
constexpr uint32_t kAvatarSizeFileAvatarVersion = 2;
// The newest version this program reads, and the one it writes.
constexpr uint32_t kAvatarSizeFileNewestVersion = kAvatarSizeFileAvatarVersion;

} // namespace Quilvane
