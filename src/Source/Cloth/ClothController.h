#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/DeforQuilvane.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

class AvatarTapeLine;
class Binding;
class Piping;
class Zipper;
class Camera;
class ClothShape;
class MatShape;
class Material;
class Line;
struct MeshExchangeOption;
class MeshIndexMaps;
class Mesh2D;
class Pattern;
class Pin;
class PrintTexture;
class SeamLinePair;
class Shape;
class Texture;
class ThickParametricLine;
class ThickRegion;
class Transformer3D;
class TrimObject;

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
    // Sewn vertices at most this far apart (mm) lie on one place: they may
    // be linked or welded as one vertex.
    static constexpr float kCoincidentSewnDistance = 1.0f;

    ClothController();
    // Adopts the items: the item set takes over the given lists with their
    // references, every pattern points at this controller, the index maps
    // are copied, the seam groups build their missing pairs, and the
    // colliders and solver parameters become the solver's.
    ClothController(const ClothItems& items, const std::vector<Mesh*>& colliders,
                    const DeforQuilvaneProperty& parameters);
    // A stored controller: from the value map of a current file (no
    // stream), or from an older file's stream (LoadState).
    ClothController(FILE* stream, const KqVariantMap& map, int version, const ClothItems& items,
                    const std::vector<Mesh*>& colliders, const DeforQuilvaneProperty& parameters, bool applyAvatarSize,
                    bool& avatarMismatch);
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
    // The solver's list of collision solids (not owned). A skin the scene
    // listed when the cloth was made is not listed again when its avatar
    // joins the cloth: it would collide twice.
    void AddCollider(Mesh* collider) override
    {
        if (collider && std::find(listCollider.begin(), listCollider.end(), collider) == listCollider.end())
            DeforQuilvane::AddCollider(collider);
    }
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
    // Every pattern of the garment in list order, empty places left out.
    std::vector<Pattern*> CollectPatterns() const;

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
    // is recorded in GetInertWings and made inert when the solver is set up.
    std::vector<BendingWing> BuildBendingWings();
    // Fills a wing from two pattern triangles and the hinge on each side;
    // false (the wing untouched) when either triangle or a vertex has no
    // solver counterpart or the hinge is not a side of its triangle.
    bool FillBendingWing(BendingWing& wing, const PLIndex& triangle0, const PLIndex& triangle1, const PLIndex& hinge0a,
                         const PLIndex& hinge0b, const PLIndex& hinge1a, const PLIndex& hinge1b) const;
    const std::vector<uint32_t>& GetInertWings() const { return arrInertWing; }
    // The cloth edge springs along every active pattern's lines take the
    // line's 2D segment length (times the rubber-band ratio of a rubber-band
    // line) as their rest length, and each line lists them. Nothing without
    // a simulation mesh.
    void ApplyLineRestLengths();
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
    // The controller from a stored garment: its solver state (the legacy
    // stream's below version 200, else empty with the colliders and
    // parameters), the items, the stored avatar size, the pins relinked and
    // each seam group draped when all its pairs were sewn. A refused solver
    // record only means the cloth is built anew.
    void LoadState(FILE* stream, const KqVariantMap& map, int version, const ClothItems& items,
                   const std::vector<Mesh*>& colliders, const DeforQuilvaneProperty& parameters, bool applyAvatarSize,
                   bool& avatarMismatch);
    // The stored avatar size of a garment: from the legacy stream above
    // version 64 (centimetres up to version 92), else from "mapAvatar". A
    // count the stream cannot hold, or a value that is not finite, drops the
    // record (logged). False when the garment is not sizable.
    // cut tells a stream record that was not read to its end.
    static bool ReadAvatarSizeRecord(FILE* stream, const KqVariantMap& map, int version, std::vector<float>& values,
                                     bool* cut = nullptr);
    bool IsAvatarSizable() const { return bAvatarSizable; }
    // After LoadState from a stream: its solver state was refused or the
    // stream ended inside the controller's records, so that nothing after
    // them can be found.
    bool IsStreamRefused() const { return bStreamRefused; }
    const std::vector<float>& GetAvatarSizeParameters() const { return arrAvatarSizeParameters; }
    // Hands the sub-layer relations of patterns and sewn seams to the solver.
    void UpdateLayerRelations();
    void SetSubLayers(const std::vector<SubLayer>& layers);
    void ClearDrapedState();
    // The render shapes of every pattern refilled, while shapes hang under
    // the cloth node.
    void UpdateAllRenderMeshes();
    // Every chalk shape of the patterns places its chalk points anew.
    static void UpdateChalkShapes(const std::vector<Pattern*>& patterns);
    // The pattern shapes rebuilt in the current cloth render mode, while
    // shapes hang under the cloth node.
    void ReapplyRenderMode();
    // Each pattern's render mesh state from its dynamics flags (4 for all in
    // cloth render mode 3).
    void ApplyPatternRenderStates();
    // The curved patterns that keep their rest angles, with the solver wings
    // whose rest angles they keep.
    const std::map<const Pattern*, std::vector<uint32_t>>& GetKeptRestAngleWings() const
    {
        return mapKeptRestAngleWings;
    }
    // --- Queries, lookups, vertex selection and picking. ---
    // Bounding boxes are (maximum, minimum) corner pairs; the empty box is
    // (-FLT_MAX, FLT_MAX).
    struct Box {
        vec3 maximum{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
        vec3 minimum{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
        void Merge(const Box& other);
        bool IsEmpty() const { return minimum.x > maximum.x; }
    };
    // The centre of the box of the patterns and trims; the origin without
    // patterns.
    vec3 GetCenter() const override;
    // The patterns' 3D box merged with the trims' box.
    void GetBoundingBox(Box& box) const;
    Box GetTrimsBoundingBox() const;
    Box GetSelectedTrimsBoundingBox() const;
    Box GetShownTrimsBoundingBox() const;
    // The patterns whose render mesh is shown; the camera's pattern fit
    // frames these.
    Box GetShownPatternsBoundingBox() const;

    // Appending collections, in pattern-list order.
    void CollectSelectedPatterns(PatternList& out) const;
    void CollectSelectedPatterns(std::vector<Pattern*>& out) const;
    void CollectPatternsWithSelectedTwin(PatternList& out) const;
    void CollectPatternsWithSelectedTwin(std::vector<Pattern*>& out) const;
    void CollectPinsOfGroupInPattern(int patternIndex, unsigned int group, std::vector<Pin*>& out) const;
    void CollectPinsOfGroup(unsigned int group, std::vector<Pin*>& out) const;
    void CollectSelectedPinGroups(std::set<unsigned int>& out) const;
    // Element counts summed over the patterns.
    uint32_t GetPatternTriangleCount() const;
    uint32_t GetPatternQuadCount() const;
    // The drawn stitches: the decorative stitch lines of every pattern and
    // its inner shapes, then the seam stitches of every seam group, counted
    // over the render objects of their stitch rows.
    uint32_t GetStitchQuadCount() const;
    uint32_t GetStitchTriangleCount() const;
    uint32_t GetStitchVertexCount() const;
    // How much nearer the camera could come before the cloth leaves its
    // view: the running minimum, from 3000, over every pattern vertex
    // (across the width, then the height) and every trim's vertices.
    float GetPatternsCameraClearance(const Camera& camera) const;
    static float GetTrimsCameraClearance(const Camera& camera, std::vector<TrimObject*> trims);
    float GetCameraClearance(const Camera& camera) const;
    float GetSelectedTrimsCameraClearance(const Camera& camera) const;
    float GetShownTrimsCameraClearance(const Camera& camera) const;
    // The item that draws the render shape: a trim, a decorative stitch line
    // or a seam stitch; null, found clear, when none does.
    Element* FindItemOwningShape(const Shape* shape, bool& found) const;
    // The cloth node exists and is shown.
    bool AreRenderShapesShown() const;
    // The display state's fit-map mode is not -1.
    static bool IsFitMapShown();
    // Fit-map summary per fit level (0 or 1); 0 for any other level.
    float GetFitMapRatio(int level) const;
    // Some seam pair joins a line of a to a line of b (either way round).
    bool AreSewnTogether(const Pattern* a, const Pattern* b) const;
    // The seam pairs (two mesh points a side, two different patterns) that
    // join the pattern to an unselected one; for a binding every such pair
    // touching it. Appends.
    void CollectSeamPairsToUnselected(const Pattern* pattern, std::vector<SeamLinePair*>& out) const;
    bool HasSelectedPatternSewnToUnselected() const;
    // Advances the Library's pin group counter; returns the new group.
    static unsigned int NextPinGroup();

    // The pattern at a list position, or null (GetPatternAt).
    Pattern* GetPattern(int index) const { return GetPatternAt(index); }
    // For each mesh in order, the first pattern whose render mesh it is.
    void CollectPatternsOfRenderMeshes(const std::vector<MatShape*>& meshes, std::vector<Pattern*>& out) const;
    // The picked vertex pair (or triangle pair), reset to none first when it
    // no longer names a vertex (triangle) of its pattern.
    const PLIndex& GetCurrentIndexPair(bool asVertex);
    // The nearest hit of the segment on the colliders: the collider's
    // position and (triangle, barycentric) on it; -1 and untouched outputs
    // when nothing is hit.
    int PickCollider(const vec3& rayStart, const vec3& rayEnd, uint32_t& triangle, vec3& barycentric) const;
    // Steps the camera through the fit-map regions of a row: eye and target
    // of the next (or previous) region, cyclically.
    bool StepFitMapRegion(int row, bool forward, vec3& eye, vec3& target);
    // Test and fit-map access to the regions.
    std::vector<std::set<int>>& GetFitMapRegions(int row) { return arrFitMapRegionLists[row & 1]; }
    int GetFitMapRegionCursor(int row) const { return arrFitMapRegionCursor[row & 1]; }
    // Area-weighted vertex normals of the listed patterns, shared across
    // welded seams (curved patterns keep their own). One array per
    // controller pattern, by its index.
    void ComputeSeamMergedNormals(const std::vector<Pattern*>& patterns, std::vector<std::vector<vec3>>& normals);
    // Seam pairs of the pattern: pairs with two mesh points a side on two
    // patterns, where the pattern is a binding on either side or the other
    // side's pattern is not selected. Clears the output first.
    void CollectSeamPairsOfPattern(const Pattern* pattern, std::vector<SeamLinePair*>& out) const;

    // The representative of a vertex's link group.
    PLIndex GetRepresentativeVertex(const PLIndex& v) const;
    void SelectVertex(const PLIndex& v);
    // Adds the unpinned vertices to their patterns' selections.
    void AddToVertexSelection(const std::set<PLIndex>& vertices);
    bool IsVertexSelected(const PLIndex& v) const;
    bool HasSelectedVertices() const;
    // Whether the vertex, or one welded to it, carries one of the asked
    // flags (fixed, pinned, frozen). Needs a simulation mesh.
    bool IsVertexConstrained(const PLIndex& v, bool fixed, bool pinned, bool frozen) const;
    bool IsVertexPinned(const PLIndex& v) const;
    // The first vertex welded to v that is pinned.
    bool FindPinnedLinkedVertex(const PLIndex& v, PLIndex& pinned) const;
    // The vertices of the pattern's pins (own pins, then line pins).
    void CollectPinVertices(int patternIndex, std::set<uint32_t>& out) const;
    void CollectPinVerticesOfPatterns(const std::set<int>& patternIndices, std::vector<std::set<uint32_t>>& out) const;
    // The selected vertices of every pattern (only pinned ones with
    // pinnedOnly), as (pattern index, vertex) pairs. Clears the set first.
    void CollectSelectedVertices(std::set<PLIndex>& out, bool pinnedOnly);
    // Pins each vertex that carries no pin of its pattern yet; with
    // newGroup the pins share a fresh group number, else the current one.
    // Nothing at all for an empty set.
    void AddPinsInGroup(bool newGroup, const std::set<PLIndex>& vertices);
    // Pins the vertex into the group unless its pattern pins it already,
    // leaving the library's group counter where it stood. The pattern
    // reports the line the pin hangs on and the pins it replaced. Null when
    // nothing was pinned.
    Pin* PinVertexInGroup(const PLIndex& v, unsigned int group, Pattern*& pattern, Line*& line,
                          std::vector<Pin*>& previous);
    // Marks the vertex fixed and holds its solver vertex still.
    void FixVertex(const PLIndex& v);
    void FixSelectedVertices();
    // Position and normal of the picked point; false without a picked
    // triangle (outputs (0, 0, 0) and (0, 1, 0)).
    bool GetPickedPoint(vec3& position, vec3& normal) const;
    void SetPickedTriangle(const PLIndex& triangle, const vec2& weights)
    {
        pairPickedTriangle = triangle;
        v2PickedBarycentric = weights;
    }
    void SetPickedVertex(const PLIndex& vertex) { pairPickedVertex = vertex; }
    // The pattern (of the pattern editor's, the last that matches) with a
    // print drawn by printShape, provided shape hangs under the cloth node;
    // null otherwise. FindPrintOfShape gives that print.
    Pattern* FindPatternOfPrintShape(const Shape* shape, const Shape* printShape) const;
    PrintTexture* FindPrintOfShape(const Shape* shape, const Shape* printShape) const;
    // The last print of the pattern drawn by the shape, or null.
    static PrintTexture* FindPrintOf(const Pattern& pattern, const Shape* printShape);
    // The interactive mesh's hook: keeps the two values, resets the solver's
    // motion and, while shapes hang under the cloth node, refreshes them.
    void ReservedHookC(void* object, int32_t value, float amount) override;
    int32_t GetHookValue() const { return iHookValue; }
    float GetHookAmount() const { return fHookAmount; }
    // The angle from v to w in degrees, in [0, 360).
    static float Vec2AngleFromTo(const vec2& v, const vec2& w);
    // The position of the first pattern whose render mesh draws the shape;
    // -1 when none does.
    int FindPatternIndexByShape(const Shape* shape) const;
    Pattern* FindPatternByShape(const Shape* shape) const { return GetPatternAt(FindPatternIndexByShape(shape)); }
    // The 2D pattern point under a window position (y from the top) on the
    // pattern's cloth, seen from the active 3D camera; (0, 0) on a miss.
    vec2 PickPatternPoint(const vec2& windowPoint, float windowHeight, Pattern* pattern) const;
    // Per pattern, its cloth vertices in viewport coordinates; only shown,
    // active garment patterns are refilled.
    void ProjectPatternVertices(std::vector<std::vector<vec2>>& lists, const Camera& camera) const;

    // --- Render shapes, render objects, vertex splitting and thickness
    // offsets (ClothControllerRenderShapes.cpp, ClothControllerRenderObjects.cpp,
    // ClothControllerRenderSplit.cpp, ClothControllerThickness.cpp). ---
    // The index arrays of one primitive kind of a pattern shape in the thick
    // render mode: front, back and rim, with their counts.
    struct RenderIndexRecord {
        uint32_t primitiveSize = 3;
        uint32_t primitiveCount = 0;
        // The front vertex count F (the back copies start there) and the
        // rim ring size B.
        uint32_t frontVertexCount = 0;
        uint32_t ringSize = 0;
        std::vector<uint32_t> groupCounts;
        std::vector<uint32_t> secondCounts;
        std::vector<std::vector<uint32_t>> arrays;
    };
    // The side strips of the thick display: the rim segment count.
    uint32_t GetSideCount() const override { return static_cast<uint32_t>(uiRimSegmentCount); }
    // Binds the controller to the node and rebuilds the shapes of the
    // patterns (the node's shapes of other or rebuilt patterns go), then
    // refreshes their vertex data and display states.
    void AttachToClothNode(bool rebuildExtras, const PatternList& patterns, Transformer3D* node);
    // Takes the render shapes of the controller's patterns and their prints
    // off the cloth node, so that none outlives the garment it shows; the
    // patterns must still exist.
    void DropRenderShapes();
    // Makes the render shape of one pattern and hangs it under the cloth
    // node; null when it cannot be made (no mesh; no fabric, logged).
    MatShape* BuildPatternShape(Pattern* pattern);
    // Fills the front, back and rim index arrays of the thick render mode;
    // a curved pattern or another render mode leaves the record untouched.
    void BuildRenderIndices(RenderIndexRecord& record, Pattern* pattern) const;
    // A shape whose vertices follow the pattern's triangles through the
    // mesh's triangle points; face type 0 both sides, 1 front, 2 back.
    ClothShape* BuildBoundMeshShape(Mesh2D* mesh, int faceType, int patternIndex);
    // Wraps a trim's shape with its material and hangs it under the node;
    // null without a shape.
    MatShape* CreateTrimMatShape(ClothShape* shape, int faceSide, Material* material, Pattern* pattern,
                                 ThickRegion* owner);
    // Whether the pair names a vertex (vertexFlag) or triangle of a pattern.
    bool IsValidIndexPair(const PLIndex& pair, bool vertexFlag) const;
    // The render objects of the pattern's prints, depth offset 0.5 apart.
    void BuildPrintShapes(Pattern* pattern);

    // --- Thick lines on the cloth (ClothControllerRenderObjects.cpp). ---
    // The pattern's own thick lines of the kind (3 decorative stitches),
    // then those of each of its inner shapes.
    void BuildPatternThickLineTrims(Pattern* pattern, int kind);
    // The seam groups' stitch lines of the kind (5) that lie on the pattern.
    void BuildSeamThickLineTrims(Pattern* pattern, int kind);
    // Each line's old stitch objects go; then either one row of 3D stitch
    // objects per stitch layer of its style, or one flat band per enabled
    // region.
    void BuildThickLineTrims(Pattern* pattern, const std::vector<ThickParametricLine*>& lines);
    // The bound shape as BuildBoundMeshShape makes it, left to the caller
    // (the Library's shape list does not take it).
    ClothShape* MakeBoundMeshShape(Mesh2D* mesh, int faceType, int patternIndex);
    // The vertices that the lines of the pattern's non-hole inner shapes
    // add to its render mesh, in render order (a shared line end once).
    static std::vector<uint32_t> CollectInnerLineRenderPoints(const Pattern& pattern);
    // The mesh points of the outline lines, then of the hole lines: the rim
    // ring size B.
    static uint32_t CountRimPoints(const Pattern& pattern);
    // Per pattern vertex, its split copy (-1 for none); splitCounts gets one
    // entry per inner shape. The render vertex count is the vertex count
    // plus the sum of the split counts.
    static std::vector<int32_t> BuildSplitNumbering(const Pattern& pattern, std::vector<uint32_t>* splitCounts);
    static uint32_t GetRenderVertexCount(const Pattern& pattern);
    // Rewrites the front and back index groups of the patterns' render
    // shapes so that folded inner lines split the surface.
    void SplitRenderVertices(const std::vector<Pattern*>& patterns);
    // The rim texture coordinates of the patterns' thick render shapes:
    // ring i of a rim point maps its flat position moved outwards by
    // i / S of the rendering thickness through the grain transform.
    void UpdateSideTexCoords(const std::vector<Pattern*>& patterns);
    // The per-vertex offsets of the thick display (front +T/2, back -T/2)
    // of the patterns' render shapes and prints; nothing outside cloth
    // render mode 0 or without a cloth node.
    void UpdateRenderThicknessOffsets(const PatternList& patterns);
    // The offset array of one pattern shape: [front F][back F][rim rings].
    static std::vector<float> BuildThicknessOffsets(Pattern& pattern, uint32_t rimSegments);
    // The thickness offsets of the patterns anew, then their render meshes
    // are refilled.
    void UpdateRenderingThickness(const PatternList& patterns) override;

    // --- Simulation driving, post-step updates and pattern transforms
    // (ClothControllerSimulate.cpp, ClothControllerPostStep.cpp,
    // ClothControllerTransforms.cpp). ---
    // One solver step with the parameters (null: the solver's own); false
    // while the controller is switched off.
    bool Simulate(float timeStep, const DeforQuilvaneProperty* parameters) override;
    // Without a simulation mesh: true and nothing else. Switched off: the
    // parameters and the time step are taken, nothing moves, false.
    bool SimulateStep(float timeStep, const DeforQuilvaneProperty* parameters, bool timing, float& firstTime,
                      float& secondTime);
    // count solver steps in the mode, preparing the collision structures
    // first; the active flag is not consulted.
    void SimulateSteps(int mode, unsigned count, float timeStep, const DeforQuilvaneProperty* parameters);
    // After the solver moved: every pattern is draped, the patterns, render
    // shapes and fit-map values follow.
    void FollowStep();
    void SimulateSteps(int mode, unsigned count, float timeStep, const DeforQuilvaneProperty& parameters) override
    {
        SimulateSteps(mode, count, timeStep, &parameters);
    }
    // Switching on records the garment's state as one undo step; switching
    // off puts the trims back on their patterns and restores the activation
    // saved for folding.
    void SetActive(bool active) override;
    // The scene's run state is the controller's switch.
    bool IsSimulating() const override { return IsActive(); }
    bool SetSimulating(bool start) override
    {
        SetActive(start);
        return IsActive() == start;
    }
    // The solver's phase seconds of its last step.
    void GetPhaseTimes(double (&times)[5]) const override;
    // Active sewing not draped yet, or an active undraped pattern with a fold.
    bool NeedsArrangement() const override;
    bool HasFoldedInnerShape() const;
    // An active seam group with pairs is not sewn yet.
    bool HasSeamsToSew() const override;
    bool HasUndrapedFoldedPattern() const;
    // Saves the activation of every pattern and seam group (by identity),
    // then freezes what is not to fold.
    void PrepareFolding() override;
    // The saved activation back on the patterns and seam groups that still
    // exist; the simulation is cleared. Nothing when nothing was saved.
    void RestoreActivation();
    // The active sewing is marked draped and the simulation cleared. Only
    // the seam pairs whose sewn vertices have come together (every pair of
    // them within kCoincidentSewnDistance) are welded by the next rebuild;
    // the others are left out of the welding, keep their seam springs, and
    // one log line names them.
    void FinishArrangement();
    // The largest distance between two sewn vertices of the pair (0 without
    // any; infinite for a point beyond its pattern's mesh).
    float WidestSeamGap(const SeamLinePair& pair) const;
    bool HasPendingFolds() const override { return HasUndrapedFoldedPattern(); }
    bool HasFoldAngles() const override { return HasFoldedInnerShape(); }
    void FinishFolding() override { RestoreActivation(); }
    void MarkSeamsSewn() override { FinishArrangement(); }
    // Each inactive pattern's and each frozen pattern's state once more; with
    // clearPrepared the collision structures are rebuilt before the next step.
    void ReapplyPatternStates(bool clearPrepared);
    // Also the cloth mesh's own hook: the collision structures of the cloth
    // and its colliders, fully when not prepared yet or forced, and the
    // initial solid contacts; else only the colliders refresh.
    void PrepareCollision(bool force) override;
    // The hook on every collider of the solver, in collider-list order: the
    // skins the cloth collides with move with their avatars this way.
    void RunColliderHook(ColliderHook hook, float time) override;

    // Solver positions into the active and frozen patterns' 3D vertices;
    // then every button places itself on the moved cloth.
    void UpdatePatternsFromSimulation();
    void UpdatePatternsFromSimulation(const PatternList& patterns);
    // Pinned flags from the pins (a pin beyond its pattern's mesh is dropped
    // with a warning), then the fixed states.
    void RelinkPins();
    // The solver's fixed states from the fixed, frozen and pinned flags, the
    // linked vertices and the pins' own active flags; pins held on the
    // avatar are attached to their colliders.
    void ApplyFixedVertices();
    // Holds the pin's vertex on its collider's triangle, so that it moves
    // with the avatar; nothing when the collider no longer has the pin's
    // counts or triangle.
    void AttachPinToCollider(const PLIndex& vertex, const Pin& pin);

    // --- Pins glued to the avatar (ClothControllerPinAttachment.cpp). ---
    // The collider triangle nearest to the vertex (the first collider among
    // equally near ones) with its weights; the vertex moves onto it, half
    // its pattern's collision thickness out, and its solver vertex is held
    // there. False, nothing moved, for an invalid pair, without colliders or
    // when none has a triangle.
    bool FindNearestColliderPoint(const PLIndex& vertex, uint32_t& collider, uint32_t& triangle, vec3& weights);
    // The first free pin on the vertex (the pattern's own pins first) is
    // glued where FindNearestColliderPoint puts it; true when it was.
    bool AttachPinToAvatar(const PLIndex& vertex);
    // Every free pin, or every selected free pin, is glued to the avatar as
    // one undo step (with the cloth's shape while it simulates); false, no
    // step, when no pin was glued.
    bool AttachAllPinsToAvatar();
    bool AttachSelectedPinsToAvatar();
    // The first glued pin on the vertex lets go of the avatar (it still
    // pins its vertex); true when there was one.
    bool DetachPin(const PLIndex& vertex);
    // Every glued pin, or every selected glued pin, lets go as one undo
    // step; false, no step, when none was glued.
    bool DetachAllPinsFromAvatar();
    bool DetachSelectedPinsFromAvatar();
    // The solver vertex of the pair, when it has one, is no longer held on
    // a collider.
    void DetachSolverVertex(const PLIndex& vertex);
    // The collider an attached pin holds on: the stored one while it still
    // has the stored counts and the triangle; otherwise the collider of
    // those counts whose point (triangle, barycentric) lies nearest to the
    // target, the earlier on equal distances. False, the index unchanged,
    // when none matches.
    static bool FindPinColliderMesh(std::vector<Mesh*> colliders, uint32_t& index, uint32_t triangleCount,
                                    uint32_t vertexCount, uint32_t triangle, const vec3& barycentric,
                                    const vec3& target);
    // A pattern's 3D vertices into the solver where they differ, each such
    // vertex losing its motion (and with resetState a contact state).
    void PushPatternToSolver(Pattern* pattern, bool resetState, bool refreshNormals);
    void PushPatternToSolver(int patternIndex, bool resetState, bool refreshNormals);
    void PushPatternsToSolver();
    // Undo and redo of a 3D change: every pattern whose vertex count still
    // fits takes its stored positions (and the optional extras); one that
    // no longer fits is left as it is with a warning. The solver is always
    // brought up to date. Returns how many patterns were skipped.
    int RestoreGarmentGeometry(const PatternList& patterns, const std::vector<uint32_t>& counts,
                               const std::vector<std::vector<vec3>>& positions, const std::vector<bool>& draped,
                               const std::vector<mat4>& offsetMatrices, const std::vector<Arrangement>& arrangements,
                               bool refreshRender);
    int RestoreGarmentGeometry(const PatternList& patterns, const std::vector<uint32_t>& counts,
                               const std::vector<std::vector<vec3>>& positions, bool refreshRender)
    {
        return RestoreGarmentGeometry(patterns, counts, positions, {}, {}, {}, refreshRender);
    }
    // The whole garment moved rigidly by M; sewing that joins selected to
    // unselected patterns is undraped first (the simulation is cleared).
    void TransformPatterns(const mat4& m);

    // --- Trims laid on the cloth again (ClothControllerTrimRefresh.cpp).
    // The list forms clear each trim's usable flag and lay it again (a trim
    // along a pattern this cloth does not hold is left as it is); the All
    // forms take every trim of the kind from the pattern editor, which must
    // exist. The render meshes are refilled after a non-empty list. ---
    void RefreshBindings(const std::vector<Binding*>& bindings);
    void RefreshPipings(const std::vector<Piping*>& pipings);
    void RefreshZippers(const std::vector<Zipper*>& zippers);
    void RefreshAllBindings();
    void RefreshAllPipings();
    void RefreshAllZippers();
    // After lines of the patterns changed without a new cloth: the patterns
    // are marked updated, what rides on them follows, and the springs of
    // rubber-band and taped lines take the lines' settings again.
    void RefreshPatterns(const std::vector<Pattern*>& patterns);
    // After the cloth was rebuilt: the bindings on a pattern rebuilt with
    // it (level above 4) and every piping and zipper are laid again.
    void ClearTrimMarks();
    // The trim pattern moved with the mean shift of its seam to the cloth,
    // its seam vertices onto their partners, and pushed to the solver; false,
    // nothing changed, without such a seam or along a pattern not held here.
    bool LayTrimPatternOnCloth(Pattern* trim);

    // --- Render shapes after a step or a change of geometry
    // (ClothControllerPostStep.cpp). ---
    // The cloth node holds at least one render object.
    bool HasRenderShapes() const;
    // Each listed pattern's render shape takes its 3D vertices anew: copies
    // of a vertex share one normal, the thick display pushes its front and
    // back apart along it, and the prints riding on the pattern follow.
    // Nothing without render shapes; a pattern without one is passed over,
    // and a button's shape is placed by the button itself.
    void UpdateRenderMeshes(const std::vector<Pattern*>& patterns);
    void RefreshPatternRenderMeshes(const std::vector<Pattern*>& patterns) override { UpdateRenderMeshes(patterns); }
    // Every render vertex of the listed patterns (button heads excepted)
    // and of their prints moved by M.
    void TransformRenderMeshes(const std::vector<Pattern*>& patterns, const mat4& m);
    // Marks the listed patterns as updated (the marks of the last call go);
    // the seam ribbons, and the stitch objects and bands of the seam
    // stitches, seam sides and thick lines on the listed patterns, follow
    // the cloth.
    void RefreshAttachedItems(const std::vector<Pattern*>& patterns, bool transformed, const mat4& m);
    // The seam ribbons drawn along the sewing take the cloth's new shape
    // with the controller's seam texture.
    void ApplySeamTexture();
    // The stitch objects and bands of the thick lines that lie on the moved
    // patterns follow their triangles: the seam groups' topstitches and
    // puckering, their side lines, and each pattern's decorative stitches
    // and puckering with those of its inner shapes. Patterns without their
    // own drawn cloth carry none (ClothControllerRenderObjects.cpp).
    void FollowThickLines(const std::set<const Pattern*>& moved);
    // FollowThickLines on every pattern of the controller.
    void UpdateSurfaceTrims();
    // Whether the pattern was among those the last attached-item refresh
    // listed.
    bool IsPatternMarkedUpdated(const Pattern* pattern) const;
    // Each render object draws in the mode; the render meshes are refilled.
    void SetRenderShapesMode(int mode);
    // Pushes an undo step that keeps the garment's 3D shape; false without
    // an undo stack.
    bool RecordClothShapeUndo(int flag);
    // The seam groups that join the pattern to one of the others by a pair
    // with two mesh points a side go into groups (emptied first) and stop
    // being simulated: their offset-on-boundary flag is set and passed on
    // to their pairs. Returns, per group, whether it was simulated before
    // (the undo value).
    std::vector<bool> SetSeamsOffsetOnBoundary(const Pattern* pattern, const std::vector<const Pattern*>& others,
                                               std::vector<SeamLinePairGroup*>& groups);

    // --- Cloth render mode and display switches
    // (ClothControllerRenderMode.cpp). The modes and switches live in the
    // Library's display state. ---
    // Switching into or out of the thick mode 0 rebuilds every pattern
    // shape (front, back and rim, or one surface); then ApplyClothRenderMode.
    void SetClothRenderMode(int mode);
    // Stores the mode; with render shapes, every render shape and 3D trim
    // takes the mode's polygon mode and second draw flag, the trims and the
    // patterns their display states (all highlighted in mode 3), and the
    // render meshes are refilled. The render-shape build ends with it.
    void ApplyClothRenderMode(int mode);
    // How a render mode draws: GL_FILL or GL_LINE, and whether each mesh
    // takes its second (texture) pass.
    struct RenderModeLook {
        uint32_t polygonMode = 6914;
        bool secondDraw = false;
    };
    static RenderModeLook GetRenderModeLook(int mode);
    // The fit map turns to the mode, or off when it already shows it; only
    // while there are render shapes.
    void ToggleFitMapMode(int mode);
    // Stores "ShowSeamLine"; switching it on lays the seam texture again.
    // Either way the main frame's 3D view refreshes its seam display.
    void SetShowSeamLine(bool on);
    void ShowSeamLineIfHidden();
    // The main frame's 3D view draws its seam display again.
    void RefreshSeamDisplay() const;
    // Before an image of the 3D view is taken: with garment measures shown,
    // each measure's plane display flag is appended to bits and cleared and
    // the measure is selected; the pins and both cut-line overlays are
    // switched off.
    void HideOverlaysForCapture(std::vector<bool>& bits);
    // Each stores its switch in the display state; the next redraw shows it.
    void SetShowUserSpecifiedConstraint(bool on);
    void SetShowGarmentMeasure(bool on);
    void SetShowCutLine3DPattern(bool on);
    void SetShowCutLine3DAvatar(bool on);

    // --- Fit map and cloth drawing (ClothControllerFitMap.cpp; the OpenGL
    // side in ClothControllerDrawingGL.cpp, reached through ClothControllerDrawing). ---
    // Recomputes the fit values of the display state's fit-map kind (one per
    // solver vertex), and for the fit kind its spots and area ratios. Nothing
    // while the mode is -1 or without a simulation mesh. The colliders are
    // the controller's own; the list is taken for the callers' sake.
    void UpdateFitMapData(const std::vector<Mesh*>& colliders);
    const std::vector<float>& GetFitMapValues() const { return arrFitMapValue; }
    // 0 for a vertex outside the values.
    float GetFitMapValue(uint32_t vertex) const;
    // Per fit level (0 "Can't Wear", 1 "Tight"); empty, 0 or -1 for another.
    const std::vector<std::set<int>>& GetFitMapSpots(int level) const;
    int GetFitMapSpotCount(int level) const;
    float GetFitMapAreaRatio(int level) const;
    int GetSelectedFitMapLevel() const { return iFitMapRegionRow; }
    int GetSelectedFitMapSpot(int level) const;
    // Picks a spot of a level (-1, -1 picks none); false, nothing changed,
    // for a level or spot that does not exist.
    bool SelectFitMapSpot(int level, int spot);
    // The read-out of the picked point: the largest fit value of the picked
    // triangle's solver vertices, shown 50 mm off the cloth along the
    // triangle's normal. False without a picked triangle in the solver or
    // without one fit value per solver vertex.
    bool GetFitMapReadout(vec3& position, float& value) const;
    bool IsFitMapContactPrepared() const { return bFitMapContactPrepared; }
    void SetFitMapContactPrepared(bool prepared) { bFitMapContactPrepared = prepared; }
    // One line of the sewing overlay and its RGBA colour.
    struct SewingThread {
        vec3 from;
        vec3 to;
        vec4 color;
    };
    // The sewing threads: for every shown seam group its 1:1 pairs with mesh
    // points on two simulated patterns, point k of the longer side joined to
    // the proportional point of the other (red when the group is active,
    // white at 0.2 otherwise); while the sewing is not built on the cloth,
    // the solver's seam and layer springs in red.
    std::vector<SewingThread> CollectSewingThreads() const;
    // A pattern is displayed when its render mesh exists and is shown.
    static bool IsPatternDisplayed(const Pattern* pattern);
    // The cloth's render shapes exist and are shown: else nothing of the
    // cloth is drawn, not even its pins.
    bool IsRenderShapeDisplayed() const;
    // The marker (quad) and point colours of a pin on the pattern: frozen,
    // inactive, switched-off, attached, selected and plain pins differ.
    static void GetPinColors(const Pattern& pattern, const Pin& pin, vec4& marker, vec4& point);
    // The pins of the displayed patterns in drawing order (each pattern's
    // own pins, then those of its outline lines), with their patterns.
    std::vector<std::pair<const Pattern*, const Pin*>> CollectDisplayedPins() const;
    // The colour of an intersection path from its two end codes; a skipped
    // path is light grey.
    static vec4 GetIntersectionColor(int32_t s, int32_t t, bool skipped);
    // The polylines of the cloth's line overlays, one per line, as 3D mesh
    // points of displayed patterns: the internal lines (inner shapes that
    // are not holes), the style lines (outline lines, then the inner shapes
    // whose style line is shown), or every outline, inner and seam line for
    // the outline rendering.
    enum class LineOverlay { Internal, Style, Outline };
    std::vector<std::vector<vec3>> CollectLinePolylines(LineOverlay overlay) const;
    // The pattern's lines of the overlay (seam lines aside), in that order.
    static std::vector<const Line*> CollectOverlayLines(const Pattern& pattern, LineOverlay overlay);
    // The world points of the anchors of the selected render meshes (a
    // selected pattern stands for the meshes of its render shape) that
    // are shown and carry an anchor (their picked triangle) or ride on a
    // zipper part (its node's position, the first mesh's node for all);
    // none while tool 8 or 9 or a selection or pinning tool is current.
    static std::vector<vec3> CollectSelectedAnchors();
    // Whether selected patterns show their arrangement ghosts (on at start).
    bool IsArrangementGhostShown() const { return bArrangementGhostShown; }
    void SetArrangementGhostShown(bool shown) override { bArrangementGhostShown = shown; }
    // The patterns whose ghost at their arrangement is drawn: the selected
    // ones and those whose symmetric twin is selected, in that order, that
    // hold ghost positions, while the flag is on and the avatar shows its
    // arrangement points.
    std::vector<const Pattern*> CollectArrangementGhostPatterns() const;
    // The length labels of the outline lines of the patterns with a render
    // mesh: the line's length along its 3D mesh points in the display unit
    // with the unit's decimals and name, at its middle mesh point.
    struct LengthLabel {
        vec3 position;
        QString text;
    };
    std::vector<LengthLabel> CollectLineLengthLabels() const;
    // The same for one pattern's outline lines.
    static std::vector<LengthLabel> CollectLineLengthLabels(const Pattern& pattern);
    // The scene graph's overlay pass: the threads, lines, pins, solver
    // records and fit map drawn over the cloth surfaces.
    void DrawOverlay(bool outline, Camera* camera, bool shaderInUse) override { Draw(outline, camera, shaderInUse); }
    using Controller::Draw;
    // Draws through the installed ClothControllerDrawing; nothing without one.
    void Draw(bool outline, Camera* camera, bool shaderOn);

    // --- Spring and wing tables, line settings in the springs
    // (ClothControllerLineSprings.cpp). ---
    // The solver's own tables; null without a simulation mesh.
    std::vector<DeforQuilvaneSpring>* GetSpringTable() override;
    std::vector<BendingWing>* GetBendingWingTable() override;
    // Every spring loses its line mark; with alsoLines the lines list their
    // springs anew. Then the springs along each rubber-band or taped line of
    // the active and frozen patterns are marked and take the line's rest
    // ratio over their 2D segment and its stiffness (taped: ratio 1,
    // stiffness 1e7); a spring two lines share keeps the shorter length.
    void ReapplyLineSettings(bool alsoLines);
    void RefreshLineSprings(bool full) override { ReapplyLineSettings(full); }
    // The sum of the last step's assembled forces on the solver vertices of
    // the outline line's mesh points, in kilogram-force; zero for a line
    // that does not exist or has no point in the solver.
    vec3 GetLineForce(int patternIndex, int lineIndex) const;

    // --- Direct moves of patterns and vertices
    // (ClothControllerVertexMoves.cpp). ---
    // In vertex mode a step longer than 100 mm is shortened to 100 mm.
    void Translate(const vec3& delta, bool vertexMode) override;
    // About the axis through the pivot.
    void Rotate(const vec3& axis, float angle, const vec3& pivot, bool vertexMode) override;
    // Vertex mode: the selected vertices, else the picked vertex unless a
    // pin holds it (a button's always). Otherwise the selected patterns.
    void TransformSelection(const mat4& m, bool vertexMode);
    // The selected patterns, with the buttons sewn on them (a selected
    // button alone too); the whole garment when nothing is selected.
    void TransformSelectedPatterns(const mat4& m);
    // Each vertex of an active pattern that is pinned, or welded neither to
    // a pin nor to an inactive pattern, moves, and its weld partners with
    // it; a button moves as a whole. The solver and render shapes follow.
    void TransformVertices(const mat4& m, const std::set<PLIndex>& vertices);
    // Rolls the selected cloth vertices (not the picked one) about the axis
    // through the centre by the angle, as TransformVertices moves them; false
    // when no vertex is selected.
    bool RollUpVertices(const vec3& axis, float angle, const vec3& centre);
    // The pattern vertex, and while running its solver vertex (its motion
    // and contact forgotten).
    void SetPatternVertexPosition(const PLIndex& v, const vec3& position);
    // After a drag: every vertex the user held loses its fix flag, and its
    // solver vertex goes free unless a pin, a freeze or a weld partner still
    // holds it.
    void ReleaseUserFixedVertices();
    void CommitMovedVertices() { ReleaseUserFixedVertices(); }
    // Marks not draped every draped seam group joining a selected to an
    // unselected pattern, clearing the simulation when one was; true then.
    bool UndrapeGroupsAcrossSelection();
    // Every pattern's render mesh refilled when any trim was refreshed.
    void RefreshTrimRenderMeshes(bool any);

    // --- Welded vertex numbering (ClothControllerWelding.cpp). ---
    // One number per class of vertices joined by the draped seams (offset
    // seams excepted), counted in pattern and vertex order of the classes'
    // representatives.
    void BuildRepresentativeVertexList(std::map<PLIndex, int>& out, bool showProgress);
    // The file vertex numbers of a mesh export of the patterns (their render
    // vertices in the thick display; a button's model always): with weld
    // type 2 the seams between given patterns share vertices, with 3 only
    // those touching a selected one, otherwise none; a class is numbered at
    // its smallest member, the only one marked representative. Then trims,
    // prints (unless they go on their own pages), decorative and seam
    // stitches and zipper sliders, one pattern index each above the given.
    void BuildExportVertexNumbering(const std::vector<Pattern*>& patterns, std::map<PLIndex, int>& numbers,
                                    std::map<PLIndex, bool>& representatives, int weldType, int printOption);
    // The kept numbering built anew; the number of classes (at least 1).
    int CountMergedVertices();
    const std::map<PLIndex, int>& GetRepresentativeVertexMap() const { return mapRepresentativeVertex; }
    // Blended cache positions a + t (b - a) into the patterns: per vertex in
    // list order, or per welded class (the kept numbering, built when
    // missing; classes from count on stay). Then the solver follows and
    // forgets its motion.
    void ApplyCachedPositions(bool perVertex, uint32_t count, const vec3* a, const vec3* b, float t);

    // --- Upkeep when the scene, the document or a pattern changes
    // (ClothControllerUpkeep.cpp). ---
    void SetSolverThreadCount(unsigned count) override;
    // The scene's solids join the cloth's colliders (the skins stay), the
    // collision structures are prepared anew and the pins relinked.
    void UpdateColliders(PatternEditor* editor, const std::vector<Mesh*>& colliders,
                         const DeforQuilvaneProperty& parameters) override;
    // After a pattern changed: the simulation and the welded numbering go.
    void ResetItemState() override;
    // The pattern itself while this cloth simulates it.
    Pattern* GetClothPiece(const Pattern* pattern) const override;
    // Every wing's share of the weft and warp bending from its hinge's
    // direction in its pattern's current grain; curved pieces keep theirs.
    void RefreshBendingRestData() override;

    // --- Tacks and tacks on the avatar (ClothControllerTacks.cpp). ---
    // The cloth-to-cloth tack records of the bastings, then of the valid
    // tack-line pairs, then of the button arbiters: one per pair whose two
    // points take part in the simulation and whose triangles are both
    // numbered.
    std::vector<TackSpring> GatherTackSprings() const;
    // The same for the tacks on the avatar: pairs whose avatar point still
    // fits its collider or tape and whose cloth point is simulated. A point
    // on a tape follows the nearest tape of its point count.
    std::vector<SolidTackSpring> GatherSolidTackSprings(const std::vector<const AvatarTapeLine*>& tapes);
    // Among the tapes with pointCount points and more than segment + 1, the
    // one whose point on the segment lies nearest to clothPoint (the first
    // of equal distances); index unchanged when none qualifies.
    static void FindNearestAvatarTape(const std::vector<const AvatarTapeLine*>& tapes, uint32_t& index,
                                      uint32_t pointCount, uint32_t segment, float parameter, const vec3& clothPoint);
    // Avatar ends of every simulated tack on the avatar find their collider
    // or tape again after the avatar or the colliders changed.
    void RelinkAvatarTacks();
    // Every tack-line pair is valid while both of its lines can be placed.
    void UpdateTackLinePairValidity();
    // Per tape, in tape order, its surface points on its collider (an empty
    // list for a tape whose collider is not in the list, so that tape
    // indices stay aligned); no lists without colliders or without tapes.
    std::vector<std::vector<SolidPointOnTriangle>>
    GatherTapePointLists(const std::vector<const AvatarTapeLine*>& tapes) const;
    // One record per mesh point of every line attached to a tape, on the
    // active, unfrozen patterns: outline lines, then inner shapes' lines.
    // A tape without a point list among the tapeLists first (no colliders,
    // no tapes reachable) pins nothing: the solver refuses a whole garment
    // for one pin on a missing polyline.
    std::vector<LinePinPair> GatherLinePins(size_t tapeLists) const;

    // --- Selection, pin toggling, picking fixes, sewn partners, export
    // index maps and the merged edge graph (ClothControllerSelection.cpp,
    // ClothControllerPick.cpp, ClothControllerLookups.cpp,
    // ClothControllerWelding.cpp, ClothControllerMergedGraph.cpp). ---
    // With clearFirst every pattern forgets its selected vertices first;
    // then the unpinned vertices of the set are selected.
    void SelectVertices(const std::set<PLIndex>& vertices, bool clearFirst);
    // The part of dir orthogonal to the triangle's normal, normalised; when
    // dir is (nearly) along the normal the z axis, then the y axis stands
    // in. A degenerate triangle counts as facing x.
    static void ProjectOntoTrianglePlane(vec3& out, const vec3& a, const vec3& b, const vec3& c, const vec3& dir);
    // Per pattern vertex, the vertices of other or the same patterns sewn to
    // it by a seam pair (with coincidentOnly only pairs closer than 1 mm).
    // A pattern whose lists exist for its present vertex count keeps them.
    void BuildSewnVertexLinks(bool coincidentOnly) override;
    // The sewn partners of (pattern index, vertex), ordered by pattern
    // index; empty before the lists are built.
    std::set<PLIndex> FindSewnPartners(const PLIndex& v) const;
    // Releases every fixed vertex of the user (see ReleaseUserFixedVertices).
    void UnfixAllVertices() { ReleaseUserFixedVertices(); }
    // A pick on a pattern's render mesh: triangle t with its weights and the
    // render vertex k. A negative t or k clears the pick. Unless the gizmo
    // key is held, the selection tools hold the selected vertices and the
    // picked one still, and every tool but the pin tools the picked vertex
    // alone.
    void PickOnRenderMesh(MatMesh* mesh, int32_t triangle, const vec2& weights, int32_t vertex);
    // Takes the pin of the vertex away (the pattern's own pins first, then
    // its lines' pins); the container that lost it, with its pin list
    // before. False when no pin sits there. The solver vertex goes free
    // unless another constraint holds it.
    bool RemovePin(const PLIndex& v, Pattern*& pattern, Line*& line, std::vector<Pin*>& previous);
    // Each vertex of an active pattern loses its pin, or gains one in the
    // group of the first selected pin (else the current group), as one undo
    // step. Nothing changes for vertices of inactive patterns.
    void TogglePins(const std::set<PLIndex>& vertices);
    // Each listed vertex of an active pattern without a pin gets one in the
    // current group, as one undo step; no step when none was made.
    void AddPins(const std::set<PLIndex>& vertices);
    // The listed vertices lose their pins, as one undo step; no step when
    // none carried one.
    void RemovePins(const std::set<PLIndex>& vertices);
    void TogglePinsIfAny(const std::set<PLIndex>& vertices)
    {
        if (!vertices.empty())
            TogglePins(vertices);
    }
    // The selected pins of every pattern and its outline lines leave the
    // cloth as one undo step, their vertices free unless another constraint
    // holds them; false (no step) when no pin was selected.
    bool RemoveSelectedPins();
    // The selected vertices lose their selection and gain pins of one new
    // group, as one undo step; false (no step) when no selected vertex was
    // left without a pin.
    bool PinSelectedVertices();
    // Every pin of the patterns (of the selected ones only with
    // selectedOnly) leaves the cloth as one undo step; false when none did.
    bool ReleasePins(bool selectedOnly);
    // The selected pins that are not in the state take it, as one undo
    // step; false when none changed.
    bool SetSelectedPinsActive(bool active);
    // The vertex numbering of a mesh export for the weld type (2 all sewn
    // patterns, 3 seams touching a selected pattern, else none) and the
    // print option, with the pattern count.
    void FillMeshIndexMaps(MeshIndexMaps& maps, int weldType, int printOption);
    // The numbering of an export of the options' objects: the patterns among
    // them in their order, welded by the options' weld type, the further
    // shapes under the keys MeshIndexMaps::KeyOfShape gives back, and the
    // unit vertex normals of the exported patterns.
    void FillMeshIndexMaps(const MeshExchangeOption& options, MeshIndexMaps& maps);
    // The stored avatar size onto the avatar nearest to the cloth; false
    // (a mismatch) without one, when its sizing does not fit its skeleton,
    // when it keeps its size or cannot take this one.
    bool ApplyAvatarSize() const;
    // The outline-edge graph across the user's seams, built from the
    // present cloth.
    std::unique_ptr<MergedGraph> BuildMergedGraph() const override;
    bool IsMergedGraphStale() const override { return bMergedGraphValid == 0; }
    void SetMergedGraphCurrent() override { bMergedGraphValid = 1; }

    // ===== Superimpose (ClothControllerSuperimpose.cpp) =====
    // The selected patterns (mode 0 over, 1 under, 2 side) laid onto the
    // unselected patterns they are sewn to, as one undo step; no step when
    // none could be placed.
    void SuperimposeSelected(int mode);
    // The same for one pattern, without undo; nothing for null.
    void SuperimposePattern(Pattern* pattern, int mode);
    // Unrolls the pattern's flat mesh over its partners' surfaces from the
    // seams and pushes it to the solver; false, nothing moved, without a
    // seam to a partner that has mesh points on both lines.
    bool Superimpose(Pattern* pattern, int mode);
    // Every pattern's own edge table, per-edge and per-vertex triangle lists
    // (Pattern::BuildEdgeTable, Pattern::BuildVertexTriangleLists) built anew
    // for the surface walk; released after it.
    void BuildEdgeTables();
    void ReleaseEdgeTables();
    // Between BuildEdgeTables and ReleaseEdgeTables.
    bool bEdgeTablesBuilt = false;
    // ===== end Superimpose =====

    // ===== Best-fit rotation to the seams (ClothControllerSeamFit.cpp) =====
    // The rotation of a fixed grid of Euler angles (32 steps a turn per
    // axis) that best lays a onto b about their means, the first of equal
    // errors; the translation is the difference of the means. a and b:
    // equal sizes, not empty.
    static void FitPointSetRotation(const std::vector<vec3>& a, const std::vector<vec3>& b, mat4& m);
    // The grid rotation m (no translation) that best turns the pattern's
    // seam points about its centre onto their partners once moved by the
    // mean seam displacement; moving a point p is centre + m·(p − centre) +
    // displacement. The pairs need mesh points.
    void FitPatternToSeams(const Pattern* pattern, const std::vector<SeamLinePair*>& pairs, mat4& m, vec3& displacement,
                           vec3& centre) const;
    // ===== end Best-fit rotation to the seams =====

    // ===== Smart arrangement (ClothControllerSmartArrange.cpp) =====
    // Places the pattern rigidly (turned by the seam fit, moved onto the
    // seams) so that its sewn lines lie along its partners' sewn lines, a
    // small clearance off them towards its own body, or back to the side it
    // came from when it lies on its partners as a layer. The seam points
    // count from active sewings to active partners of this cloth that have
    // a 3D mesh. fresh: a new smart placement (the pattern is marked
    // smart-placed and keeps the option); otherwise the follow-up of a
    // rearrange, which marks it again only when it keeps its option. false,
    // nothing moved, for null, for a pattern without a 3D mesh or without
    // such a partner.
    bool SmartArrangePattern(Pattern* pattern, bool fresh);
    // Half the summed collision thicknesses, at least this (mm).
    static constexpr float kSmartArrangeMinimumClearance = 1.0f;
    // ===== end Smart arrangement =====

    // ===== Line tacks (ClothControllerLineTacks.cpp) =====
    // The pattern editor reverses the selected line tacks (one undo step)
    // and both views redraw; nothing without a pattern editor.
    void FlipSelectedLineTacks();
    // ===== end Line tacks =====

    // ===== 3D context-menu queries (ClothControllerMenuQueries.cpp) =====
    // A selected pattern is sewn to another pattern by at least one seam
    // line pair.
    bool HasSelectedSewnPattern() const;
    // Clears the list, then the selected pins of every pattern: its own pins
    // first, then those of its lines, in the pattern order.
    void CollectSelectedPins(std::vector<Pin*>& out) const;
    // Every garment pattern (no trim pattern) shows its 3D render mesh.
    bool AreAllPatternsShown() const;
    // ===== end 3D context-menu queries =====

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
    // Welded vertex numbers, built on first need (ClothControllerWelding.cpp).
    std::map<PLIndex, int> mapRepresentativeVertex;
    bool bArrangementGhostShown = true;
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
    // Appends the items; every pattern points at this controller, and one
    // stored both frozen and active is kept frozen (logged).
    void AdoptItems(const ClothItems& items);

    // --- Stored avatar size of the garment (ClothControllerSetup.cpp). ---
    bool bAvatarSizable = false;
    bool bStreamRefused = false;
    std::vector<float> arrAvatarSizeParameters;
    // --- Queries, lookups, vertex selection and picking. ---
    int32_t iHookValue = 0;
    float fHookAmount = 0.0f;

    // --- Simulation driving state (ClothControllerSimulate.cpp). ---
    // Which pattern and seam group each saved activation bit belongs to.
    std::vector<const Pattern*> arrSavedPatternKey;
    std::vector<const SeamLinePairGroup*> arrSavedSeamGroupKey;

    // --- Sewn partners (ClothControllerLookups.cpp). ---
    // Per pattern index, per vertex, the sewn partners.
    std::vector<std::vector<std::set<PLIndex>>> arrSewnVertexLinks;

    // --- Fit map (ClothControllerFitMap.cpp). ---
    // Whether the collision contacts have been prepared for the fit map.
    bool bFitMapContactPrepared = false;
    // The patterns the last attached-item refresh listed.
    std::set<const Pattern*> setUpdatedPattern;
};

// The stretch ratio at which a fabric of the stiffness counts as fully
// stretched: 1.6 for soft fabrics down to 1.1 for stiff ones, piecewise
// linear between the knots 10000, 100000, 300000 and 600000.
float GetMaxStretchRatio(float stiffness);

} // namespace Quilvane
