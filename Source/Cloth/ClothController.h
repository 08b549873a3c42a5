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

protected:
    // Drops what the controller refers to before its members go: the
    // patterns' second link sets, the item references (every pattern's
    // back-pointer cleared) and the seam texture.
    void ReleaseForDestruction();

    vec2 v2PickedBarycentric{0.0f, 0.0f};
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
};

} // namespace Quilvane
