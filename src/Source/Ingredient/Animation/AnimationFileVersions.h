#pragma once

// The versions of the animation file (the first word of its content), in
// one place: the older binary form up to kAnimationFileLastBinaryVersion,
// the value-map form from kAnimationFileRecordVersion ("uiVersion" of the
// map). Each constant is the first version whose writer made the change in
// its comment; readers test "version >= k" for the new form and
// "version < k" for the old one.

#include <cstdint>

namespace Quilvane {

// The first binary form: no range; the instances give it.
constexpr uint32_t kAnimationFileFirstVersion = 1;
// The range and the current time.
constexpr uint32_t kAnimationFileRangeVersion = 2;
// A spare byte after each instance's kind.
constexpr uint32_t kAnimationFileInstanceByteVersion = 3;
// The frames per second.
constexpr uint32_t kAnimationFileFpsVersion = 6;
// Articulated body records carry the animation's name.
constexpr uint32_t kAnimationFileRecordNameVersion = 6;
// The newest binary form this program reads.
constexpr uint32_t kAnimationFileLastBinaryVersion = 11;
// The value-map form; the version this program writes.
constexpr uint32_t kAnimationFileRecordVersion = 100;

} // namespace Quilvane
