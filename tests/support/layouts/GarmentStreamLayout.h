#pragma once

// The fabric, topstitch and puckering lists of the older garment streams
// (versions 202 to 299), record by record, with the fields each version
// added or dropped. The stream version decides the layout; the readers get
// it from the document's header.

#include <cstdint>
#include <string>
#include <vector>

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

// A sentinel written after a list shows that a reader consumed exactly its
// records.
inline constexpr uint32_t kStreamSentinel = 0x5EA1ED00u;

// A material as garment streams hold it: no colour, one texture of the
// kind when a file name is given.
void WriteStreamMaterial(ByteLayout& w, int version, int kind, const std::string& texture);
// The face flags block of versions 217 to 226 and the material.
void WriteFaceMaterial(ByteLayout& w, int version, const std::string& texture, int kind = 0);
// Colourway rows with a front face each, and back and side faces when asked;
// the row-list header from version 249 (its two fields swap at 269).
void WriteColorwayRows(ByteLayout& w, int version, const std::vector<std::string>& fronts, bool back, bool side);

struct FabricFields {
    std::string name;
    float density;
    float bucklingU;
    float bucklingV;
    float thickness;
};
// One fabric record: its physical values are 1000 to 1005 for the
// stiffnesses, friction 0.2, buckling stiffness 0.9 (0.7 for weft from 225).
void WriteFabric(ByteLayout& w, int version, const FabricFields& f);

struct StitchFields {
    std::string texture;
    float offset;
    bool enabled;
};
// One stitch line; its stitch data are 100 to 117 from version 212.
void WriteStitch(ByteLayout& w, int version, const StitchFields& s);

struct PuckeringFields {
    std::string name;
    int32_t legacyWidth;
    int32_t density;
};
void WritePuckering(ByteLayout& w, int version, const PuckeringFields& p);

// A topstitch style: name, preset name, its stitch lines, one puckering
// entry, and up to version 261 an embedded seam-allowance style.
void WriteTopStitch(ByteLayout& w, int version, const std::string& name, const std::string& preset,
                    const std::vector<StitchFields>& lines);

// Five stitch lines of the texture, the first two enabled.
std::vector<StitchFields> FiveStitchLines(const std::string& texture);

} // namespace QuilvanixTest
