#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Simulation/DeforQuilvane.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/PatternEditor/ClothItems.h"
#include "Source/PatternEditor/PatternList.h"

namespace Quilvane {

class Pattern;
class Texture;
class Transformer3D;

// (pattern index, vertex or triangle index of that pattern); ordered
// pattern first. (-1, -1) is none.
using PLIndex = PatternIndexKey;

inline constexpr PLIndex kInvalidPLIndex{-1, -1};

inline bool IsValidPLIndex(const PLIndex& index)
{
    return index.first >= 0 && index.second >= 0;
}

// The simulated garment: at once the scene's cloth controller, the cloth
// solver with its simulation mesh, and the set of garment items (patterns,
// seam groups, trims) it simulates. The Library holds at most one.
//
// The patterns belong to the pattern editor; the controller only refers to
// them (counted through the item set) and gives them a back-pointer that it
// clears when it goes.
//
// The operation groups live in files of their own, named by topic
// (ClothControllerRebuild.cpp, ClothControllerSimulate.cpp, ...).
class ClothController : public Controller, public DeforQuilvane, public ClothItems {
public:
    // The element name every cloth controller carries.
    static constexpr const char* kName = "Cloth Controller";
    // The controller kind code by which the Library steps cloth.
    static constexpr ElementType kControllerKind = ELEMENT_CLOTH_CONTROLLER;

    ClothController();
    // Adopts the items: the item set takes over the given lists with their
    // references, every pattern points at this controller, the index maps
    // are copied, the seam groups build their missing pairs, and the
    // colliders and solver parameters become the solver's.
    ClothController(const ClothItems& items, const std::vector<Mesh*>& colliders,
                    const DeforQuilvaneProperty& parameters);
    ~ClothController() override;
    ClothController(const ClothController&) = delete;
    ClothController& operator=(const ClothController&) = delete;

    // Identity, empty lists (not owning), picked pairs none, fit-map state
    // reset, switched off, no render node.
    void Init();

    // --- Controller overrides. ---
    // The solver's vertex positions exist and both index maps are filled.
    bool HasSimulationMesh() const override;
    DeforQuilvane* GetSolver() const override;
    const PatternList* GetSimulationPatternList() const override { return &listPattern; }
    int GetPatternIndex(const Pattern* pattern) const override;
    bool SimulatesPattern(const Pattern* pattern) const override;
    // Frees every solver record, empties both index maps and every pattern's
    // seam-twin sets. The collider list stays.
    void ClearSimulation() override;
    // The solver's list of collision solids (not owned).
    void AddCollider(Mesh* collider) override { DeforQuilvane::AddCollider(collider); }
    void RemoveCollider(Mesh* collider) override { DeforQuilvane::RemoveCollider(collider); }

    // --- Element overrides. ---
    // Clears the selection flag, every pattern's pick state and the picked
    // triangle.
    void Deselect() override;

    // --- Solver overrides. ---
    // The sum of the simulated patterns' 3D vertex counts.
    uint32_t GetVertexCount() const override;
    // Only with a simulation mesh.
    void ResetMotion() override;

    // --- Core state. ---
    // Every pattern forgets its selected vertices, pins and picked triangle;
    // the picked pairs and barycentric weights are reset.
    void ClearPatternSelectionState();
    // The pattern at a list position, or null.
    Pattern* GetPatternAt(int index) const;
    int GetPatternCount() const { return static_cast<int>(listPattern.size()); }

    // --- Picked point on a render mesh (ClothControllerPick.cpp). ---
    // Stores the pick as (pattern index, triangle) and (pattern index,
    // vertex) of the mesh's pattern, with the barycentric point, the world
    // point and the mesh; a negative triangle or vertex, or a mesh of no
    // pattern of this cloth, clears it.
    void SetPickedPoint(MatMesh* mesh, const vec3& point, int32_t triangle, const vec2& barycentric,
                        int32_t vertex) override;
    MatMesh* GetPickedMesh() const { return pickedMesh; }
    const vec3& GetPickedWorldPoint() const { return v3PickedPoint; }

    const vec2& GetPickedBarycentric() const { return v2PickedBarycentric; }
    const PLIndex& GetPickedVertex() const { return pairPickedVertex; }
    const PLIndex& GetPickedTriangle() const { return pairPickedTriangle; }
    Transformer3D* GetClothNode() const { return pClothNode; }
    Texture* GetSeamTexture() const { return pSeamTexture; }
    bool IsMergedGraphValid() const { return bMergedGraphValid != 0; }
    void SetMergedGraphValid(bool valid) { bMergedGraphValid = valid ? 1 : 0; }
    bool GetShowSelectionOverlay() const { return bShowSelectionOverlay != 0; }
    void SetShowSelectionOverlay(bool show) { bShowSelectionOverlay = show ? 1 : 0; }
    int32_t GetRimSegmentCount() const { return uiRimSegmentCount; }

    // --- Simulation mesh rebuild, solver set-up, activation and set-up from
    // a garment (ClothControllerRebuild.cpp, ClothControllerSolverSetup.cpp,
    // ClothControllerActivation.cpp, ClothControllerSetup.cpp). ---
    // Rebuilds the solver mesh with the controller's own collider list.
    void RebuildSimulationMesh() override;
    // Numbers the simulated patterns' vertices and triangles into one solver
    // mesh with seam springs, bending wings and triangle attributes, hands it
    // to the solver and brings the seam spring indices, vertex flags and
    // layers up to date. Nothing changes when no pattern takes part.
    void RebuildSimulationMesh(const std::vector<Mesh*>& colliders);
    // One wing across every interior mesh edge of every active pattern and
    // one across every sewn segment of every draped seam. A wing whose
    // triangles have no solver triangle keeps its place in the numbering but
    // is recorded in GetInertWings and made inert once the solver exists.
    std::vector<BendingWing> BuildBendingWings();
    // Fills a wing from two pattern triangles and the hinge on each side;
    // false (the wing untouched) when either triangle or a vertex has no
    // solver counterpart or the hinge is not a side of its triangle.
    bool FillBendingWing(BendingWing& wing, const PLIndex& triangle0, const PLIndex& triangle1, const PLIndex& hinge0a,
                         const PLIndex& hinge0b, const PLIndex& hinge1a, const PLIndex& hinge1b) const;
    const std::vector<uint32_t>& GetInertWings() const { return arrInertWing; }
    // Gives the wings across the fold lines of every active pattern's inner
    // shapes that shape's fold angle and strength, and lists them in the
    // shape. Nothing without a simulation mesh or wings.
    void ApplyFoldLinesToBendingWings();
    // Activates (or deactivates) the selected patterns and the buttons
    // anchored to them; the outputs grow by one entry per pattern changed.
    void ActivatePatterns(bool activate, PatternList& changed, std::vector<bool>& oldActive,
                          std::vector<bool>& oldFreeze);
    // Saves every pattern's and seam group's flags, then freezes what is not
    // to be folded and loosens the seams of the patterns that fold.
    void PreparePrePhase();
    // Replaces the items, discards the simulation and adopts the colliders
    // and solver parameters.
    void SetUpFromItems(const ClothItems& items, const std::vector<Mesh*>& colliders,
                        const DeforQuilvaneProperty& parameters);
    // Hands the sub-layer relations of patterns and sewn seams to the solver.
    void UpdateLayerRelations();
    void SetSubLayers(const std::vector<SubLayer>& layers);
    void ClearDrapedState();
    // Each pattern's render mesh state from its dynamics flags (4 for all in
    // cloth render mode 3).
    void ApplyPatternRenderStates();
    // The curved patterns that keep their rest angles, with the solver wings
    // whose rest angles they keep.
    const std::map<const Pattern*, std::vector<uint32_t>>& GetKeptRestAngleWings() const
    {
        return mapKeptRestAngleWings;
    }

protected:
    // Drops what the controller refers to before its members go: the
    // patterns' second link sets, the item references (every pattern's
    // back-pointer cleared) and the seam texture.
    void ReleaseForDestruction();

    vec2 v2PickedBarycentric{0.0f, 0.0f};
    MatMesh* pickedMesh = nullptr; // not owned
    vec3 v3PickedPoint{0.0f, 0.0f, 0.0f};
    PLIndex pairPickedVertex = kInvalidPLIndex;
    PLIndex pairPickedTriangle = kInvalidPLIndex;
    Transformer3D* pClothNode = nullptr; // not owned
    Texture* pSeamTexture = nullptr; // owned
    std::map<PLIndex, PLIndex> mapRepresentativeVertex;
    uint8_t bMergedGraphValid = 0;
    std::vector<bool> arrSavedPatternActive;
    std::vector<bool> arrSavedPatternFreeze;
    std::vector<bool> arrSavedSeamGroupActive;
    std::vector<float> arrFitMapValue;
    // Per fit level (0 "Can't Wear", 1 "Tight"), the regions of the last fit
    // map: each an ordered set of solver triangles.
    std::array<std::vector<std::set<int>>, 2> arrFitMapRegionLists;
    std::array<int32_t, 2> arrFitMapRegionCursor{-1, -1};
    std::array<float, 2> arrFitMapRegionRatio{0.0f, 0.0f};
    int32_t iFitMapRegionRow = -1;
    uint8_t bShowSelectionOverlay = 1;
    int32_t uiRimSegmentCount = 18;

    // --- Rebuild state (ClothControllerRebuild.cpp). ---
    // Wings of the last build that could not be filled.
    std::vector<uint32_t> arrInertWing;
    std::map<const Pattern*, std::vector<uint32_t>> mapKeptRestAngleWings;
};

} // namespace Quilvane
