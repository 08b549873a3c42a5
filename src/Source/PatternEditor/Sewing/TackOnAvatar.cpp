/*
 * Holds pairs that tie an avatar end to a cloth end, and edits, loads, writes and measures them.
 * Pairs enter through AddPair, from the constructor or from either loader, and each carries its
 * own thread length. Cloth ends give their position by themselves, while avatar ends need the
 * cloth controller's collision meshes and the avatar tapes, which GetSolids gathers anew for each
 * query. The tapes come from one function pointer shared by all tacks, so it has to be installed
 * before taped ends can be evaluated.
 */
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Line/ParametricPointPair.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Basting";

TackOnAvatar::TapeSource tapeSource = nullptr;

} // namespace

void TackOnAvatar::SetTapeSource(TapeSource source)
{
    // Replaces any source installed earlier; null goes back to having no tapes.
    tapeSource = source;
}

std::vector<const AvatarTapeLine*> TackOnAvatar::CollectTapes()
{
    return tapeSource ? tapeSource() : std::vector<const AvatarTapeLine*>();
}

TackOnAvatar::TackOnAvatar(const SolidParametricPoint& solid, const ParametricPoint& cloth, float length)
{
    AddPair(solid, cloth, length);
}

TackOnAvatar::TackOnAvatar(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset)
{
    // Load needs somewhere to put these two results; they are not used after the call. Although
    // Load is virtual, the call from a constructor runs this class's version.
    bool found = false;
    float length = 0.0f;
    Load(map, version, patterns, offset, found, length);
}

void TackOnAvatar::CopyFrom(const TackOnAvatar& source)
{
    CopyPairsFrom(source);
}

void TackOnAvatar::AddPair(const SolidParametricPoint& solid, const ParametricPoint& cloth, float length)
{
    listParametricPointPair.emplace_back(solid, cloth, length);
}

void TackOnAvatar::SetClothEnd(IPatternPiece* pattern, int triangle, const vec3& barycentric)
{
    // A null pattern is reported and then ignored. Without a pattern or a pair nothing changes,
    // and the simulation is not cleared either.
    kqAssert(pattern != nullptr, kSource, __LINE__);
    if (!pattern || listParametricPointPair.empty())
        return;
    listParametricPointPair.front().mapClothParamPoint.SetFromMesh(pattern, triangle, barycentric);
    ClearSimulationAfterTackEdit();
}

void TackOnAvatar::SetAvatarEnd(uint32_t meshIndex, uint32_t triangle, const vec3& barycentric, uint32_t triangleCount,
                                uint32_t vertexCount)
{
    if (listParametricPointPair.empty())
        return;
    SolidParametricPoint& solid = listParametricPointPair.front().mapSolidParamPoint;
    solid.SetMeshAnchor(meshIndex, triangle, barycentric, triangleCount, vertexCount);
    // The end now sits on a collision mesh, so it must no longer be marked as taped.
    solid.bAvatarTaped = false;
    ClearSimulationAfterTackEdit();
}

void TackOnAvatar::Reanchor()
{
    // Only the cloth ends are relocated; the avatar ends stay as they are.
    for (SolidClothParametricPointPair& pair : listParametricPointPair)
        pair.mapClothParamPoint.Relocate();
}

void TackOnAvatar::Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset,
                        bool& found, float& threadLength)
{
    // Comes first because threadLength is passed to it by reference and is then given to each pair
    // of the older list.
    Basting::Load(map, version, patterns, offset, found, threadLength);
    KqVariantArray points;
    if (KqVariantMapGetList(map, "listSolidParamPoint", points) && points.size() > 1) {
        // Entries alternate between avatar end and cloth end. The condition k + 1 < size drops an
        // unpaired last entry, so five entries give two pairs.
        for (size_t k = 0; k + 1 < points.size(); k += 2) {
            SolidParametricPoint solid;
            ParametricPoint cloth;
            KqVariantMap point;
            // An entry that is not a map leaves its end at the default, but the pair is still
            // added, so later entries keep their partners.
            if (points[k].toMap(point))
                solid.Load(point, version, true);
            if (points[k + 1].toMap(point))
                cloth.Load(point, version, patterns, offset, false, true);
            AddPair(solid, cloth, threadLength);
        }
    }
    LoadPairRecords(map, version, patterns, offset);
}

bool TackOnAvatar::LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int offset, bool& found,
                              float& threadLength)
{
    if (!Basting::LoadLegacy(file, version, patterns, offset, found, threadLength))
        return false;
    uint32_t count = 0;
    if (!ReadLegacyPairCount(file, count))
        return false;
    // The stream must be read in the order WriteLegacy puts out the pairs, avatar end before cloth
    // end. When a read fails, the pairs added before it stay in the list, so the caller has to go
    // by the return value.
    for (uint32_t i = 0; i < count; ++i) {
        SolidParametricPoint solid;
        ParametricPoint cloth;
        if (!solid.ReadStream(file, version, true) || !ReadLegacyTackPoint(file, version, patterns, offset, cloth))
            return false;
        AddPair(solid, cloth, threadLength);
    }
    return true;
}

bool TackOnAvatar::WriteLegacy(FILE* file) const
{
    // Once one write fails, the && skips the remaining ones, so nothing more is written after a
    // gap.
    bool ok = WriteLegacyHeader(file);
    for (const SolidClothParametricPointPair& pair : listParametricPointPair)
        ok = ok && pair.mapSolidParamPoint.WriteStream(file) && pair.mapClothParamPoint.WriteStream(file);
    return ok;
}

bool TackOnAvatar::IsOnCurvedPattern() const
{
    // One cloth end on a curved pattern is enough; the avatar ends have no say.
    for (const SolidClothParametricPointPair& pair : listParametricPointPair) {
        if (pair.mapClothParamPoint.IsOnCurvedPattern())
            return true;
    }
    return false;
}

bool TackOnAvatar::GetSolids(std::vector<const Mesh*>& meshes, std::vector<const AvatarTapeLine*>& tapes)
{
    Library* library = Library::GetInstance();
    Controller* controller = library ? library->GetClothController() : nullptr;
    if (!controller)
        return false;
    // A controller without a solver still counts as success: meshes stays as the caller passed it
    // and the tapes are collected. On false neither list is touched, which is why callers start
    // with empty ones.
    if (const DeforQuilvane* solver = controller->GetSolver())
        meshes.assign(solver->listCollider.begin(), solver->listCollider.end());
    tapes = CollectTapes();
    return true;
}

void TackOnAvatar::PickEnd(const Camera* camera, const vec2& windowPoint)
{
    std::vector<const Mesh*> meshes;
    std::vector<const AvatarTapeLine*> tapes;
    // The result is not needed: without a cloth controller the mesh list stays empty, and the
    // cloth ends can still be offered for picking.
    GetSolids(meshes, tapes);
    PickEnd(camera, windowPoint, meshes);
}

void TackOnAvatar::PickEnd(const Camera* camera, const vec2& windowPoint, const std::vector<const Mesh*>& meshes)
{
    const std::vector<const AvatarTapeLine*> tapes = CollectTapes();
    // The two lists run in parallel, entry i of each belonging to pair i. Invalid ends are
    // therefore kept and flagged instead of being left out, which would shift the later entries.
    std::vector<PickableEnd> avatarEnds;
    std::vector<PickableEnd> clothEnds;
    for (const SolidClothParametricPointPair& pair : listParametricPointPair) {
        const SolidParametricPoint& solid = pair.mapSolidParamPoint;
        avatarEnds.push_back({solid.GetPosition3D(meshes, tapes), solid.IsValid(meshes, tapes)});
        clothEnds.push_back({pair.mapClothParamPoint.GetPosition3D(), pair.mapClothParamPoint.IsValid()});
    }
    PickNearestEnd(camera, windowPoint, avatarEnds, clothEnds);
}

vec3 TackOnAvatar::GetCenter() const
{
    std::vector<const Mesh*> meshes;
    std::vector<const AvatarTapeLine*> tapes;
    // The check for an empty list also protects the division by the number of pairs at the end.
    if (listParametricPointPair.empty() || !GetSolids(meshes, tapes))
        return vec3(0.0f, 0.0f, 0.0f);
    vec3 sum(0.0f, 0.0f, 0.0f);
    // Averages the midpoints of the pairs. Midpoints (1, 0, 0) and (5, 0, 0) give the centre (3,
    // 0, 0).
    for (const SolidClothParametricPointPair& pair : listParametricPointPair)
        sum += (pair.mapSolidParamPoint.GetPosition3D(meshes, tapes) + pair.mapClothParamPoint.GetPosition3D()) * 0.5f;
    return sum * (1.0f / static_cast<float>(listParametricPointPair.size()));
}

vec3 TackOnAvatar::GetNormal() const
{
    if (listParametricPointPair.empty())
        return vec3(0.0f, 0.0f, 1.0f);
    // The first pair's cloth end stands for the whole tack; without pairs the z axis is returned.
    return listParametricPointPair.front().mapClothParamPoint.GetNormal3D();
}

float TackOnAvatar::GetRadius() const
{
    std::vector<const Mesh*> meshes;
    std::vector<const AvatarTapeLine*> tapes;
    // With no pairs or no cloth controller there is nothing to measure, so a fixed radius is
    // returned instead of 0.
    if (listParametricPointPair.empty() || !GetSolids(meshes, tapes))
        return 100.0f;
    float sum = 0.0f;
    for (const SolidClothParametricPointPair& pair : listParametricPointPair)
        sum +=
            Vec3Length(pair.mapSolidParamPoint.GetPosition3D(meshes, tapes) - pair.mapClothParamPoint.GetPosition3D());
    // Half the mean distance between the ends: pairs 4 and 8 long give 12 * 0.5 / 2 = 3.
    return sum * 0.5f / static_cast<float>(listParametricPointPair.size());
}

} // namespace Quilvane
