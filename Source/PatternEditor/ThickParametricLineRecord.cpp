// The record a sewing keeps of a thick line (seam lines, group side lines,
// stitches of stitch pairs): the thick-line keys beside the parametric line's
// record, and the older stream form.

#include "Simulation/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/ThickParametricLine.h"

namespace Quilvane {

namespace {

// Save and both map loaders share these keys, so changing a string here cuts the link to records
// already written.
const char* const kParamLine = "mapParamLine";
const char* const kType = "enThickLineType";
const char* const kExtendStart = "bExtendStart";
const char* const kExtendEnd = "bExtendEnd";
const char* const kStartCorner = "enStartOuterSeamAllowanceType";
const char* const kEndCorner = "enEndOuterSeamAllowanceType";

} // namespace

// The parametric line's record goes into a nested map under its own key, which keeps its keys
// apart from the thick-line ones. Without includePlain only the five thick-line keys are written.
void ThickParametricLine::Save(KqVariantMap& map, bool includePlain)
{
    if (includePlain) {
        KqVariantMap plain;
        ParametricLine::Save(plain);
        KqVariantMapInsert(map, kParamLine, KqVariantFromMap(plain));
    }
    KqVariantMapInsert(map, kType, KqVariantFromInt(enThickLineType));
    KqVariantMapInsert(map, kExtendStart, KqVariantFromBool(bExtendStart));
    KqVariantMapInsert(map, kExtendEnd, KqVariantFromBool(bExtendEnd));
    KqVariantMapInsert(map, kStartCorner, KqVariantFromInt(enStartOuterSeamAllowanceType));
    KqVariantMapInsert(map, kEndCorner, KqVariantFromInt(enEndOuterSeamAllowanceType));
}

// Reads the plain part through the pattern list, then leaves the thick-line keys to LoadOnShape.
// The result is false only if a plain record was present and could not be placed, or if
// LoadOnShape reports failure.
bool ThickParametricLine::Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset,
                               bool includePlain)
{
    bool placed = true;
    KqVariantMap plain;
    if (includePlain && KqVariantMapGetMap(map, kParamLine, plain))
        placed = ParametricLine::Load(plain, version, patterns, offset);
    // LoadOnShape stands left of the && so that the thick-line keys are read even when placed is
    // false. It gets false for includePlain because the plain part has been read above.
    return LoadOnShape(map, version, nullptr, false) && placed;
}

bool ThickParametricLine::LoadOnShape(const KqVariantMap& map, int /*version*/, Shape2D* shape, bool includePlain)
{
    bool placed = true;
    KqVariantMap plain;
    if (includePlain && KqVariantMapGetMap(map, kParamLine, plain))
        placed = ParametricLine::LoadOnShape(plain, shape);
    int32_t type = enThickLineType;
    // The setter runs only when the key exists, so a record without a type leaves the line's type
    // alone.
    if (KqVariantMapGetInt(map, kType, type))
        SetThickLineType(type);
    KqVariantMapGetBool(map, kExtendStart, bExtendStart);
    KqVariantMapGetBool(map, kExtendEnd, bExtendEnd);
    KqVariantMapGetInt(map, kStartCorner, enStartOuterSeamAllowanceType);
    KqVariantMapGetInt(map, kEndCorner, enEndOuterSeamAllowanceType);
    return placed;
}

// The stream has no keys, so the order is fixed: the plain line if included, the type as an int32,
// then the two extend flags. The corner types are not part of this form and keep their values.
bool ThickParametricLine::LoadLegacy(FILE* file, int version, Shape2D* shape, bool includePlain)
{
    if (includePlain && !ParametricLine::LoadLegacyOnShape(file, version, shape))
        return false;
    int32_t type = 0;
    // Reading into locals keeps the type and flags unchanged when the stream ends early, though
    // the plain part may have been loaded by then.
    bool extendStart = bExtendStart;
    bool extendEnd = bExtendEnd;
    if (!ReadStreamInt32(file, type) || !ReadStreamBool(file, extendStart) || !ReadStreamBool(file, extendEnd))
        return false;
    SetThickLineType(type);
    bExtendStart = extendStart;
    bExtendEnd = extendEnd;
    return true;
}

} // namespace Quilvane
