// The glue data's record inside a 3D node's record.

#include "Source/Ingredient/Trim/GlueData.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Save and Load share these keys, so renaming one makes Load miss that value in records already
// written.
constexpr const char* kPatternIndexKey = "iPatternIndex";
constexpr const char* kTriangleKey = "iGluedPatternTriangleIndex";
constexpr const char* kWeightsKey = "v3GluedPatternTriangleABC";
constexpr const char* kTriangleMatrixKey = "m4LocalMatrixOnGluedPatternTriangle";
constexpr const char* kPositionKey = "v2LocalPositionOnGluedPattern";
constexpr const char* kAxisKey = "v2LocalAxisXOnGluedPattern";
constexpr const char* kOtherPatternKey = "bGlueToOtherPatternPossible";

} // namespace

void GlueData::Save(KqVariantMap& map) const
{
    // The garment reader resolves the index in the garment's pattern list,
    // so it is the position there (in the cloth's list without a garment).
    int index = -1;
    if (IPatternPiece* pattern = GetGluedPatternPiece()) {
        if (const Shape2D* shape = pattern->GetPatternShape()) {
            const Library* library = Library::GetInstance();
            const ClothItems* garment = library->GetPatternEditorItems();
            const Controller* cloth = library->GetClothController();
            // The garment's list comes first; the cloth's simulation list serves only when there
            // is no garment. IndexOf then gives a position in whichever list was chosen.
            const PatternList* patterns = garment != nullptr ? &garment->GetPatterns()
                                          : cloth != nullptr ? cloth->GetSimulationPatternList()
                                                             : nullptr;
            index = patterns != nullptr ? patterns->IndexOf(shape) : -1;
        }
    }
    // An unglued node still writes every key, with the index -1, which Load reads back as unglued.
    KqVariantMapInsert(map, kPatternIndexKey, KqVariantFromInt(index));
    KqVariantMapInsert(map, kTriangleKey, KqVariantFromInt(iGluedPatternTriangleIndex));
    KqVariantMapInsert(map, kWeightsKey, KqVariantFromVec3(v3GluedPatternTriangleABC));
    KqVariantMapInsert(map, kTriangleMatrixKey, KqVariantFromMat4(m4LocalMatrixOnGluedPatternTriangle));
    KqVariantMapInsert(map, kPositionKey, KqVariantFromVec2(v2LocalPositionOnGluedPattern));
    KqVariantMapInsert(map, kAxisKey, KqVariantFromVec2(v2LocalAxisXOnGluedPattern));
    KqVariantMapInsert(map, kOtherPatternKey, KqVariantFromBool(bGlueToOtherPatternPossible));
}

// Rebuilds the glue from a record that stores a list position, not a pattern ID. offset shifts
// that position: with offset 3 a stored index 2 means patterns[5], whose ID is taken. A missing
// key, a negative index or offset, a null list, a position past the end or a null entry leaves
// patternID at 0.
void GlueData::Load(const KqVariantMap& map, const PatternList* patterns, int offset)
{
    // An index that names no pattern of the list leaves the node unglued.
    patternID = 0;
    int index = -1;
    if (KqVariantMapGetInt(map, kPatternIndexKey, index) && index >= 0 && offset >= 0 && patterns != nullptr) {
        // Both parts are known to be non-negative here, so the casts are exact and the sum is made
        // in size_t, not in int.
        const size_t at = static_cast<size_t>(offset) + static_cast<size_t>(index);
        if (at < patterns->size() && (*patterns)[at] != nullptr)
            patternID = (*patterns)[at]->GetID();
    }
    KqVariantMapGetInt(map, kTriangleKey, iGluedPatternTriangleIndex);
    vec3 weights;
    // The value goes through a local, so a missing or non-finite one leaves the member as it was.
    // The matrix and both vectors below follow the same rule.
    if (KqVariantMapGetVec3(map, kWeightsKey, weights) && IsFinite(weights))
        v3GluedPatternTriangleABC = weights;
    mat4 m;
    if (KqVariantMapGetMat4(map, kTriangleMatrixKey, m) && IsFinite(m))
        m4LocalMatrixOnGluedPatternTriangle = m;
    vec2 v;
    if (KqVariantMapGetVec2(map, kPositionKey, v) && IsFinite(v))
        v2LocalPositionOnGluedPattern = v;
    // v may still hold the position read above; testing the result of the read keeps it from being
    // taken for the axis when that key is missing.
    if (KqVariantMapGetVec2(map, kAxisKey, v) && IsFinite(v))
        v2LocalAxisXOnGluedPattern = v;
    KqVariantMapGetBool(map, kOtherPatternKey, bGlueToOtherPatternPossible);
}

} // namespace Quilvane
