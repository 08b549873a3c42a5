/*
 * Sets up, empties and tears down the cloth controller, and answers basic questions about its
 * pattern list and simulation mesh. The constructors all run Init, load the seam texture, and then
 * optionally adopt items or a stored state. Pattern lookups go through GetPatternAt, so the loops
 * over patterns skip places that hold none. Solver access depends on HasSimulationMesh, which
 * turns false once ClearSimulation empties the index maps.
 */
#include "Source/Cloth/ClothController.h"

#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

Texture* LoadSeamTexture()
{
    auto* texture = new Texture(GetAssetsFolderPath() + QStringLiteral("Preferences/c0.png"), QString());
    DeleteTextureIfImageMissing(texture);
    return texture;
}

} // namespace

ClothController::ClothController()
{
    Init();
    pSeamTexture = LoadSeamTexture();
}

ClothController::ClothController(const ClothItems& items, const std::vector<Mesh*>& colliders,
                                 const DeforQuilvaneProperty& parameters)
{
    Init();
    pSeamTexture = LoadSeamTexture();
    SetUpFromItems(items, colliders, parameters);
}

// Init has to come before LoadState: it empties the item lists, so running it afterwards would
// drop what was just loaded.
ClothController::ClothController(FILE* stream, const KqVariantMap& map, int version, const ClothItems& items,
                                 const std::vector<Mesh*>& colliders, const DeforQuilvaneProperty& parameters,
                                 bool applyAvatarSize, bool& avatarMismatch)
{
    Init();
    pSeamTexture = LoadSeamTexture();
    LoadState(stream, map, version, items, colliders, parameters, applyAvatarSize, avatarMismatch);
}

ClothController::~ClothController()
{
    ReleaseForDestruction();
    delete pSeamTexture;
}

// Leaves pSeamTexture alone, so the constructors load it separately. The switch-off names
// Controller's SetActive explicitly, because this class's override also handles trims and saved
// activation.
void ClothController::Init()
{
    SetType(kControllerKind);
    SetName(QString::fromLatin1(kName));
    listPattern.Clear(false);
    listPattern.ClearIndexMaps();
    listPattern.GetSizeNames().clear();
    listPattern.SetCurrentSizeIndex(0);
    listPattern.SetOwnsItems(false);
    listSeamLinePairGroup.Base::clear();
    listSeamLinePairGroup.SetOwnsItems(false);
    pairPickedTriangle = kInvalidPLIndex;
    pairPickedVertex = kInvalidPLIndex;
    for (auto& regions : arrFitMapRegionLists)
        regions.clear();
    arrFitMapRegionCursor = {-1, -1};
    arrFitMapRegionRatio = {0.0f, 0.0f};
    iFitMapRegionRow = -1;
    // A new cloth starts switched off; the user starts the simulation.
    Controller::SetActive(false);
    uiRimSegmentCount = 18;
    pClothNode = nullptr;
    bMergedGraphValid = 0;
    bShowSelectionOverlay = 1;
}

bool ClothController::HasSimulationMesh() const
{
    return !arrPosition.empty() && !listPattern.GetVertexIndexMap().empty() &&
           !listPattern.GetTriangleIndexMap().empty();
}

// Null tells callers there is no mesh to work on. The const_cast lets a const query hand out a
// solver that can be changed.
DeforQuilvane* ClothController::GetSolver() const
{
    return HasSimulationMesh() ? const_cast<ClothController*>(this) : nullptr;
}

int ClothController::GetPatternIndex(const Pattern* pattern) const
{
    // List places can be empty, so null is turned away here rather than looked up.
    if (!pattern)
        return -1;
    return listPattern.IndexOf(pattern);
}

bool ClothController::SimulatesPattern(const Pattern* pattern) const
{
    return GetPatternIndex(pattern) >= 0;
}

Pattern* ClothController::GetPatternAt(int index) const
{
    if (index < 0 || index >= GetPatternCount())
        return nullptr;
    return dynamic_cast<Pattern*>(listPattern[static_cast<size_t>(index)]);
}

// Positions in the result can differ from list indices: a list of A, empty, B gives A, B, so B
// moves from index 2 to 1.
std::vector<Pattern*> ClothController::CollectPatterns() const
{
    std::vector<Pattern*> patterns;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i))
            patterns.push_back(pattern);
    }
    return patterns;
}

uint32_t ClothController::GetVertexCount() const
{
    uint32_t count = 0;
    for (size_t i = 0; i < listPattern.size(); ++i) {
        // Negative counts become 0 before the cast, since -1 would wrap to 4294967295. Counts of
        // 120, -1 and 80 give 200.
        if (const IPatternPiece* piece = listPattern.GetPatternPiece(i))
            count += static_cast<uint32_t>(std::max(0, piece->GetMesh3DVertexCount()));
    }
    return count;
}

void ClothController::ResetMotion()
{
    // The qualified call reaches the solver's version; unqualified, it would call this override
    // again without end.
    if (HasSimulationMesh())
        DeforQuilvane::ResetMotion();
}

void ClothController::ClearSimulation()
{
    // The parameters and colliders outlive the simulation mesh.
    const std::vector<Mesh*> colliders = listCollider;
    DeforQuilvaneProperty parameters;
    // The cast copies just the parameter part of this object, which must happen before ClearAll.
    parameters = static_cast<const DeforQuilvaneProperty&>(*this);
    ClearAll();
    CopyParameters(parameters);
    listCollider = colliders;
    listPattern.ClearIndexMaps();
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i))
            pattern->ClearVertexLinks();
    }
}

void ClothController::Deselect()
{
    Controller::Deselect();
    ClearPatternSelectionState();
    pairPickedTriangle = kInvalidPLIndex;
}

// The mesh is not owned, so its pointer is merely dropped. v3PickedPoint keeps its last value, so
// check the picked triangle or mesh before using it.
void ClothController::ClearPatternSelectionState()
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i))
            pattern->ResetPickState();
    }
    pairPickedTriangle = kInvalidPLIndex;
    pairPickedVertex = kInvalidPLIndex;
    v2PickedBarycentric = vec2(0.0f, 0.0f);
    pickedMesh = nullptr;
}

void ClothController::ReleaseForDestruction()
{
    // Must precede ReleaseAll, which gives up the references through which the patterns are
    // reached.
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i))
            pattern->ClearVertexLinks2();
    }
    ReleaseAll();
    delete pSeamTexture;
    // With the pointer null, the destructor's own delete does nothing.
    pSeamTexture = nullptr;
}

} // namespace Quilvane
