// The seam line's older stream form and its export to the mesh metadata
// document.

#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/IndexPair.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"

namespace Quilvane {

namespace {

// Save writes under these keys and Load looks them up, so changing one makes stored seam lines
// lose that part on reading.
const char* const kParamLine = "mapParamLine";
const char* const kMeshPoints = "arrMeshPointIndex";
const char* const kThickLine = "mapThickParamLine";

} // namespace

void SeamLine::Save(KqVariantMap& map)
{
    Save(map, ThickLineStyles::OfLibrary(*Library::GetInstance()));
}

// The plain line and the thick line go into separate nested maps, with the mesh point indices
// beside them. Load can therefore restore the line first and then use its shape for the thick
// part.
void SeamLine::Save(KqVariantMap& map, const ThickLineStyles& styles)
{
    KqVariantMap plain;
    ParametricLine::Save(plain);
    KqVariantMapInsert(map, kParamLine, KqVariantFromMap(plain));
    KqVariantMapInsert(map, kMeshPoints, KqVariantFromArrayOf(arrMeshPointIndex));
    KqVariantMap thick;
    ThickParametricLine::Save(thick, false, styles);
    KqVariantMapInsert(map, kThickLine, KqVariantFromMap(thick));
}

bool SeamLine::Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset,
                    const ThickLineStyles& styles)
{
    // The reset comes first because the mesh point indices are appended below, not assigned.
    ResetAsSeamLine();
    bool placed = true;
    KqVariantMap plain;
    if (KqVariantMapGetMap(map, kParamLine, plain))
        placed = ParametricLine::Load(plain, version, patterns, offset);
    std::vector<unsigned int> indices;
    if (KqVariantMapGetArrayOf(map, kMeshPoints, indices))
        arrMeshPointIndex.insert(arrMeshPointIndex.end(), indices.begin(), indices.end());
    KqVariantMap thick;
    // This must follow the plain line's load, since the thick part is given the shape found there.
    if (KqVariantMapGetMap(map, kThickLine, thick))
        ThickParametricLine::Load(thick, version, GetShape(), false, styles);
    // The return value tells only whether the line could be placed, so it can be true while bValid
    // is false for want of a shape. An absent entry is skipped and is no failure.
    bValid = placed && GetShape() != nullptr;
    return placed;
}

// The stream holds the line, the mesh points and, from a certain version on, the thick block, and
// must be read in that order. If the line fails, the mesh points are not read.
bool SeamLine::LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset)
{
    ResetAsSeamLine();
    if (!ParametricLine::LoadLegacy(file, version, patterns, offset) || !LoadLegacyMeshPoints(file, version))
        return false;
    bValid = GetShape() != nullptr;
    if (version >= kGarmentSeamLineThickBlockVersion)
        return ThickParametricLine::ReadLegacyStream(file, version, GetShape(), false,
                                                     ThickLineStyles::OfLibrary(*Library::GetInstance()));
    return true;
}

bool SeamLine::LoadLegacyMeshPoints(FILE* file, int version)
{
    // Streams older than this hold no mesh points, so nothing is consumed and the read succeeds.
    if (version < kGarmentSeamLineMeshPointsVersion)
        return true;
    if (version >= kGarmentBinaryVersion) {
        uint32_t count = 0;
        // Each index takes 4 bytes, so 40 bytes left allow at most 10. Dividing the bytes avoids
        // the overflow that count * 4 could have in 32 bits, and an absurd count is refused before
        // the loop starts.
        if (!ReadStreamUInt32(file, count) || count > StreamBytesLeft(file) / 4) {
            qCWarning(lcModel, "Seam line stream: mesh point count %u does not fit the stream", count);
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t index = 0;
            if (!ReadStreamUInt32(file, index))
                return false;
            arrMeshPointIndex.push_back(index);
        }
        return true;
    }
    int count = 0;
    // In the text form an index needs at least one character, so a count above the bytes left
    // cannot be true.
    if (ScanStreamText(file, "\nMeshPointCount: %d\n", {&count}) != 1 || count < 0 ||
        static_cast<uint64_t>(count) > StreamBytesLeft(file)) {
        qCWarning(lcModel, "Seam line stream: no readable mesh point count");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        int index = 0;
        if (ScanStreamText(file, "%d ", {&index}) != 1 || index < 0)
            return false;
        arrMeshPointIndex.push_back(static_cast<unsigned int>(index));
    }
    return MatchStreamText(file, "\n");
}

void SeamLine::WriteXml(QXmlStreamWriter& writer, int patternKey, std::map<IndexPair, uint32_t>& vertexNumbers,
                        std::map<int, uint32_t>& patternOffsets, bool offsetMode) const
{
    // Fewer than two points make no line, so no element is written.
    if (arrMeshPointIndex.size() < 2)
        return;
    writer.writeStartElement(QStringLiteral("SeamLine"));
    QStringList numbers;
    for (unsigned int index : arrMeshPointIndex) {
        // Numbers in the document start at 1. In offset mode, index 4 of a pattern with offset 100
        // becomes 105; otherwise the number comes from the map entry for pattern and index.
        // Widening to 64 bits first keeps the sum from wrapping. The lookups use operator[], which
        // may add entries, so the maps cannot be const.
        const uint64_t number = offsetMode
                                    ? uint64_t(index) + patternOffsets[patternKey] + 1
                                    : uint64_t(vertexNumbers[IndexPair(patternKey, static_cast<int32_t>(index))]) + 1;
        numbers << QString::number(number);
    }
    writer.writeAttribute(QStringLiteral("MeshPointIndexes "), numbers.join(QLatin1Char('/')));
    writer.writeEndElement();
}

} // namespace Quilvane
