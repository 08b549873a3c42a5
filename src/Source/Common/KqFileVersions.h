#pragma once

// The versions of the container file's header (the word after the
// signature), in one place. Each constant is the first version whose writer
// made the change in its comment; readers test "version >= k" for the new
// form and "version < k" for the old one.

#include <cstdint>

namespace Quilvane {

// The image directory: front, left and back previews.
constexpr uint32_t kKqFilePreviewsVersion = 2;
// The fabric thumbnail and the fabric information pairs.
constexpr uint32_t kKqFileFabricInfoVersion = 3;
// The topstitch front and back previews.
constexpr uint32_t kKqFileTopstitchPreviewVersion = 4;

} // namespace Quilvane
