#pragma once

// The versions of the motion file, which also select the form of its
// motion body and motion records, in one place. Each constant is the first
// version whose writer made the change in its comment; readers test
// "version >= k" for the new form and "version < k" for the old one.

#include <cstdint>

namespace Quilvane {

// The first text form: lines end in "\n".
constexpr uint32_t kMotionFileFirstVersion = 1;
// Text lines end in "|^^|".
constexpr uint32_t kMotionFileSeparatorVersion = 2;
// Binary records in place of text, matrices row by row.
constexpr uint32_t kMotionFileBinaryVersion = 4;

} // namespace Quilvane
