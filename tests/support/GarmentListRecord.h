#pragma once

// The fabric, topstitch and puckering lists of a garment record ("listFabric",
// "listTopStitchStyleProperty", "listPuckeringProperty") in the byte form of
// one value map, as a file carries them.

#include <cstdint>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"

namespace QuilvanixTest {

// The record of the three lists; false when the map has no byte form.
bool GarmentListRecordBytes(const Quilvane::KqVariantArray& fabrics, const Quilvane::KqVariantArray& topStitches,
                            const Quilvane::KqVariantArray& puckerings, std::vector<uint8_t>& bytes);

// The record of the document's lists, as the Library's list writers give
// them.
bool LibraryGarmentListRecordBytes(std::vector<uint8_t>& bytes);

} // namespace QuilvanixTest
