#pragma once

// The stream form of topstitch and puckering pair lists as bytes, shared by
// the record tests and the corpus builders.

#include <cstdint>
#include <vector>

namespace Quilvane {
class SeamLinePair;
class SeamLinePairGroup;
class SeamLineStitchPair;
class SeamLineStitchPairList;
} // namespace Quilvane

namespace QuilvanixTest {

// What SeamLineStitchPairList::WriteLegacy writes; empty when it fails.
std::vector<uint8_t> StreamBytesOf(const Quilvane::SeamLineStitchPairList& list);
// A list of that one pair, whose side-1 presence byte is 0 (no side-1
// stitch follows).
std::vector<uint8_t> StreamOfPairWithoutSide1(const Quilvane::SeamLineStitchPair& pair);
// SeamLineStitchPairList::LoadLegacy over the bytes.
bool ReadStitchPairStream(const std::vector<uint8_t>& bytes, int version, const Quilvane::SeamLinePair* seamLinePair,
                          Quilvane::SeamLinePairGroup* owner, Quilvane::SeamLineStitchPairList& out);

} // namespace QuilvanixTest
