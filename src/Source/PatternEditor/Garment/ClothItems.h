#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/ElementKindList.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/CutLineShapeList.h"

namespace Quilvane {

class Basting;
class GarmentMeasure;
class Pattern;
class PrintTexture;
class TackLinePair;

// A (pattern list index, vertex index) pair, as the patterns' link tables
// hold it; ordered by pattern, then vertex.
using GarmentVertexPair = std::pair<uint32_t, uint32_t>;

// The items that make up a garment: patterns, seam groups, trims and the
// other sewn or attached items. The 2D editors keep their items in it, the
// simulated garment the items it simulates, and undo records swap snapshots
// of it in and out. Item lists hold pointers (sub-layers excepted, held by
// value); the pattern and seam-group lists never own their items, whose
// lifetime is the document library's, kept through reference counts.
//
// The kinds that higher folders make (pipings, zippers, bindings, button
// pairings, 3D trim objects …) are kept in one list per registered kind
// (ElementKindRegistry), which the container copies, appends and deletes
// without knowing their classes; GetKindItems<T> is the typed view.
//
// It also welds the 3D meshes of its patterns into the one triangle mesh
// that the cloth solver simulates (ClothItemsWelding.cpp).
class ClothItems {
public:
    ClothItems();
    // Copies every list (pointers, not items); no reference count changes.
    ClothItems(const ClothItems& other);
    ClothItems& operator=(const ClothItems&) = delete;
    virtual ~ClothItems();

    // --- The lists. ---
    PatternList& GetPatterns() { return listPattern; }
    const PatternList& GetPatterns() const { return listPattern; }
    SeamLinePairGroupList& GetSeamLinePairGroups() { return listSeamLinePairGroup; }
    const SeamLinePairGroupList& GetSeamLinePairGroups() const { return listSeamLinePairGroup; }
    std::vector<Basting*>& GetBastings() { return listBasting; }
    std::vector<TackLinePair*>& GetTackLinePairs() { return listTackLine; }
    const std::vector<Basting*>& GetBastings() const { return listBasting; }
    const std::vector<TackLinePair*>& GetTackLinePairs() const { return listTackLine; }
    std::vector<SubLayer>& GetSubLayers() { return listSubLayer; }
    CutLineShapeList& GetCutLineShapes() { return listCutLineShape; }
    const CutLineShapeList& GetCutLineShapes() const { return listCutLineShape; }
    PatternBlockManager& GetPatternBlocks() { return mapPatternBlockManager; }
    std::vector<GarmentMeasure*>& GetGarmentMeasures() { return list3DGarmentMeasure; }
    const std::vector<GarmentMeasure*>& GetGarmentMeasures() const { return list3DGarmentMeasure; }

    // --- The lists of registered kinds. ---
    // The items of class T, whose list key is T::kGarmentListKey. Asking
    // for a kind that no folder registered is a programming error.
    template <class T>
    std::vector<T*>& GetKindItems();
    // The same, read only; empty while the container has no such list.
    template <class T>
    const std::vector<T*>& GetKindItems() const;
    // The list under a key, or null while the container has none.
    ElementKindList* FindKindList(std::string_view listKey);
    const ElementKindList* FindKindList(std::string_view listKey) const;
    // Every kind list, in the order of registration.
    const std::vector<std::unique_ptr<ElementKindList>>& GetKindLists() const { return kindLists; }

    // --- Whole-container operations. ---
    // Appends every item of other, list by list, and raises the reference
    // count of every appended pattern and seam group (block ones included).
    void AppendAll(const ClothItems& other);
    // Appends the items of second that lie at or beyond the length of the
    // same list in first: what was added between two snapshots. No
    // reference count changes.
    void CollectNewItems(const ClothItems& first, const ClothItems& second);
    // With release, first lowers the reference count of every pattern and
    // seam group (block ones included); then empties every list. Only the
    // sub-layers are destroyed.
    void Clear(bool release);
    // Every list becomes a copy of other's (owns flags and block name
    // included); with addReference the copied patterns and seam groups
    // (block ones included) gain one reference.
    void AssignFrom(const ClothItems& other, bool addReference);
    // Exchanges every list, owns flag and the block name with editor's.
    void SwapWith(ClothItems& editor);
    // Deletes the trims and other attached items, drops one use of each
    // tack pair (deleting those no longer used), then ReleaseAll.
    void DeleteAll();
    // Detaches every pattern from its simulated garment and returns the
    // references of the patterns and seam groups (block ones included)
    // through the document library; empties these four lists.
    void ReleaseAll();
    // The patterns that are button heads, in list order.
    void CollectButtonHeads(std::vector<Pattern*>& out) const;
    // The prints of every pattern that are button holes, in list order.
    void CollectButtonHoles(std::vector<PrintTexture*>& out) const;

    // --- Vertex welding and the simulation mesh. ---
    // Keys are (pattern self index, vertex index of that pattern's 3D mesh).
    // The representative of the key's link group; the key itself when its
    // pattern or vertex does not exist.
    GarmentVertexPair GetLinkRepresentative(const GarmentVertexPair& key) const;
    // The same on the patterns' second link tables.
    GarmentVertexPair GetLinkRepresentative2(const GarmentVertexPair& key) const;
    // Merges the link groups of a and b; the smaller representative stays.
    // Nothing when either key names no pattern or vertex of the garment.
    void LinkVertices(const GarmentVertexPair& a, const GarmentVertexPair& b);
    // Rebuilds every link group of the garment: tiny and sliver triangles,
    // draped seams and (with collapsedEdges) the edges that only collapsed
    // triangles use; then the patterns' welded topology.
    void BuildVertexLinks(bool collapsedEdges);
    // The first member of key's group whose pattern is not active or whose
    // vertex is pinned: its position holds the group. None for a key on a
    // button head.
    bool FindAnchorMember(const GarmentVertexPair& key, GarmentVertexPair& anchor) const;
    // Gives every member of every group the group's 3D position: the
    // anchor member's, else the mean of the members'.
    void AverageLinkedPositions();
    // Numbers the garment's vertices (one per link group) and triangles and
    // fills positions (3 floats per vertex) and triangles (3 global vertex
    // indices each). With onlySimulated, only active patterns (and what they
    // are sewn to) count as simulated; frozen patterns follow them, and
    // false is returned, nothing built, when no pattern is active or frozen.
    bool BuildSimulationIndex(unsigned int& simulatedVertexCount, unsigned int& simulatedTriangleCount,
                              unsigned int& totalVertexCount, unsigned int& totalTriangleCount,
                              std::vector<float>& positions, std::vector<int>& triangles, bool onlySimulated);
    // The vertex count of the flat rest mesh that FillRestShape fills.
    unsigned int GetRestVertexCount() const;
    // The flat rest mesh after BuildSimulationIndex, unwelded: positions
    // (x, y, 1) in millimetres, three rest-vertex indices per global
    // triangle and, when angles is given, each rest vertex's grain angle in
    // degrees.
    void FillRestShape(std::vector<float>& positions, std::vector<int>& corners, std::vector<float>* angles) const;

protected:
    // The pattern at a list position, or null.
    Pattern* GetKeyPattern(uint32_t patternIndex) const;
    // Raises or lowers the reference counts of the counted items: the
    // patterns and seam line pair groups, listed and in pattern blocks.
    void ChangeItemReferences(bool increase);
    // The list of the key; made through the registry when missing (null
    // when no folder registered the key).
    ElementKindList* GetOrMakeKindList(std::string_view listKey);

    PatternList listPattern;
    SeamLinePairGroupList listSeamLinePairGroup;
    std::vector<Basting*> listBasting;
    std::vector<TackLinePair*> listTackLine;
    std::vector<SubLayer> listSubLayer;
    CutLineShapeList listCutLineShape;
    PatternBlockManager mapPatternBlockManager;
    std::vector<GarmentMeasure*> list3DGarmentMeasure;
    std::vector<std::unique_ptr<ElementKindList>> kindLists;
};

template <class T>
std::vector<T*>& ClothItems::GetKindItems()
{
    ElementKindList* list = GetOrMakeKindList(T::kGarmentListKey);
    const bool usable = list != nullptr && list->GetItemType() == typeid(T);
    kqAssertWithMessage(
        usable, "Source/PatternEditor/ClothItems", __LINE__,
        QStringLiteral("no garment list %1 of this class is registered").arg(QLatin1String(T::kGarmentListKey)));
    if (!usable) {
        // Only reached when the assertion hook returns (tests).
        static std::vector<T*> scratch;
        scratch.clear();
        return scratch;
    }
    return static_cast<TypedElementKindList<T>*>(list)->GetItems();
}

template <class T>
const std::vector<T*>& ClothItems::GetKindItems() const
{
    static const std::vector<T*> none;
    const ElementKindList* list = FindKindList(T::kGarmentListKey);
    if (list == nullptr || list->GetItemType() != typeid(T))
        return none;
    return static_cast<const TypedElementKindList<T>*>(list)->GetItems();
}

} // namespace Quilvane
