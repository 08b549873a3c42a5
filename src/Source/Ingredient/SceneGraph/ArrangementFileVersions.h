#pragma once

// The versions of the arrangement point file and the pan (arrangement
// bounding volume) file, in one place. The arrangement point records read
// their own form from the file's version (Arrangement::kBinaryStreamVersion
// and its siblings).

#include <cstdint>

namespace Quilvane {

// Arrangement point file: the version the writer stores; higher ones are
// refused.
constexpr uint32_t kArrangementFileVersion = 1000;

// Pan file: the version the writer stores; higher ones are refused.
constexpr uint32_t kPanFileVersion = 3;
// Pan file, text form: the only version with a line break between the header
// fields and an int closing each record (later, "|^^|" marks).
constexpr uint32_t kPanLineBreakVersion = 1;
// Pan file: binary records (earlier, text).
constexpr uint32_t kPanBinaryRecordVersion = 3;

} // namespace Quilvane
