#pragma once

// The fabric, topstitch and puckering lists of the older garment streams
// (versions 202 to 299), record by record, with the fields each version
// added or dropped. The stream version decides the layout; the readers get
// it from the document's header.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/layouts/ByteLayout.h"
#include "support/layouts/MaterialLayout.h"

namespace QuilvanixTest {

// A sentinel written after a list shows that a reader consumed exactly its
// records.
inline constexpr uint32_t kStreamSentinel = 0x5EA1ED00u;
// Whether the next value of the stream is the sentinel (read past it).
bool AtStreamSentinel(FILE* file);

// A material as garment streams hold it: no colour, one texture of the
// kind when a file name is given.
void WriteStreamMaterial(ByteLayout& w, int version, int kind, const std::string& texture);
// The face flags block of versions 217 to 226 and the material.
void WriteFaceMaterial(ByteLayout& w, int version, const LegacyMaterialFields& material);
void WriteFaceMaterial(ByteLayout& w, int version, const std::string& texture, int kind = 0);
// The row-list header of colourway rows from version 249: the row count and
// the current row, which swap places at 269.
void WriteColorwayRowListHeader(ByteLayout& w, int version, uint32_t count);
// Colourway rows with a front face each, and back and side faces when asked,
// after the row-list header.
void WriteColorwayRows(ByteLayout& w, int version, const std::vector<std::string>& fronts, bool back, bool side);

// The physical block of a fabric record: the physical property's name and
// type, the density, the stiffnesses, the buckling ratio (one per direction
// from version 225), the friction, the buckling stiffness (one per direction
// from 225), below 207 the pressure, from 266 the thickness, and from 206 to
// 216 the front texture mapping.
struct StreamPhysicalFields {
    std::string name;
    int32_t type = 0;
    float density = 0.0f;
    // Weft and warp stretch, shear, weft and warp bending, damping.
    float stiffness[6] = {};
    float bucklingRatioU = 0.0f;
    float bucklingRatioV = 0.0f;
    float friction = 0.0f;
    float bucklingStiffnessU = 0.0f;
    float bucklingStiffnessV = 0.0f;
    float pressure = 0.0f;
    float thickness = 0.0f;
    // Width, height and angle.
    float textureMapping[3] = {};
};
void WriteStreamPhysical(ByteLayout& w, int version, const StreamPhysicalFields& p);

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

namespace QuilvanixTest {

// The 2D garment of the pattern-and-cloth stream as the pattern editor reads
// it after the file header, section by section as the version holds them.
// Every list is empty but those given; the raw patterns are written as they
// are after their count (class codes included), then from 238 one partner
// position (none) per pattern. A count without raw patterns is written alone,
// as a stream that ends inside its patterns.
struct Garment2DStreamFields {
    std::vector<FabricFields> fabrics;
    std::vector<std::string> topStitchStyles;
    uint32_t patternCount = 0;
    std::vector<uint8_t> rawPatterns;
    uint32_t dummyShapeCount = 0;
    Quilvane::vec2 uvGuideMin{0.0f, 0.0f};
    Quilvane::vec2 uvGuideMax{0.0f, 0.0f};
    bool uvGuideLock = false;
};
ByteLayout Garment2DStream(int version, const Garment2DStreamFields& f);
// The same with one fabric ("Shell") and one topstitch style ("Edge"), the
// UV guide box (10, 20)-(110, 220), locked; then the sentinel.
ByteLayout SampleGarment2DStream(int version);

} // namespace QuilvanixTest
