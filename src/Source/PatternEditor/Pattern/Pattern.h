#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/HashTable.h"
#include "Simulation/PhysicalProperty.h"
#include "Simulation/Voxel.h"
#include "Source/Ingredient/Element/ICopyVertexBufferHandler.h"
#include "Source/Ingredient/Element/IRenderable.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Fabric/TextureShape.h"
#include "Source/PatternEditor/Garment/ImportedPieceInfo.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Shape/Annotation2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/GrainLine.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"

namespace Quilvane {

class Camera;
struct ClothPickRecord;
class ParametricPoint;
class Segment;
class ClothController;
class Controller;
class DeforQuilvane;
class DXFBlock;
class DXFPiece;
enum class FabricValue : int;
class Texture;
class FabricLibrary;
class IndexBuffer;
class KqGradingRuleData;
class KqVariantMap;
class Line;
class Pan;
class PatternPhysicalProperty;
class SeamLinePairGroup;
class SeamLinePairGroupList;
class SteamStroke;
class ThickRegion;
struct TriangulateIO;
class UndoPatternAndShape;
class UndoShapePointLine;
class UnReMultipleOperations;
class VertexBuffer;
class VertexBuffers;
class VirtualSeamPointPair;

// A (pattern list index, vertex index) pair; ordered by pattern, then vertex.
using GarmentVertexPair = std::pair<uint32_t, uint32_t>;

// A set of triangles whose physical values override the fabric's; the
// property is not owned through this pair.
using TriangleListPair = std::pair<PatternPhysicalProperty*, std::vector<int>>;

// What the pattern record's reader needs of the file it reads: the folder of
// files stored beside the document (with a trailing slash), the automatic
// draping mode (0 off), the offsets of what the document held before this
// file was read, the fabric library read from the same file (for prints) and
// the garment's HD mode, which picks one of two stored particle distances.
struct PatternRecordOptions {
    QString folder;
    int autoDrapingMode = 0;
    int patternIndexOffset = 0;
    int shapeIndexOffset = 0;
    const FabricLibrary* fileFabrics = nullptr;
    unsigned int fabricIndexOffset = 0;
    int buttonHeadStyleOffset = 0;
    int buttonHoleStyleOffset = 0;
    int printExtra = 0;
    bool hdGarmentMode = false;
    // The document's fabric list, in which fabricIndexOffset and the stored
    // fabric indices count, and its pin group counter; null names the
    // Library's. A walk over patterns that gives its own sets them once at
    // its top.
    const FabricLibrary* documentFabrics = nullptr;
    unsigned int* pinGroupCounter = nullptr;
};

// A label of the 2D drawing refresh: an annotation child of the pattern.
struct PatternDisplayLabel {
    Annotation2D* annotation = nullptr;
};

// IPatternPiece with its triangle count under another name: the 3D mesh
// part of a pattern has a GetTriangleCount of its own (another return type).
class PatternPieceInterface : public IPatternPiece {
public:
    int GetTriangleCount() const final { return GetPieceTriangleCount(); }

protected:
    // The triangle count of the 3D mesh when in use, else of the 2D mesh.
    virtual int GetPieceTriangleCount() const = 0;
};

// One garment panel: a fabric shape with its dynamics record, its render
// interfaces, everything placed on it (inner shapes, dummy shapes, reference
// lines, texture shapes, pins, prints, memos, steam strokes), its placement
// on the avatar and the caches of meshing, topology and drawing.
//
// Paired lists: each kind of item is kept twice. The current list is what
// the pattern shows, edits and saves; the owned list receives the same
// pointers whenever the current list is filled from a record, a copy or a
// cut, and the destructor deletes the owned list's items only. In between,
// editing changes the current lists; an item taken out of a current list
// stays owned until the owned list is brought in step again.
class Pattern : public FabricShape2D,
                public PatternDynamicsProperties,
                public IRenderable,
                public ICopyVertexBufferHandler,
                public PatternPieceInterface {
public:
    static constexpr int kElementType = 15;
    // The element kind of a button head, a pattern of a higher folder.
    static constexpr const char* kButtonHeadVariant = "ButtonHead";
    // The least particle distance a pattern meshes with.
    static constexpr float kMinEdgeLength = 0.8f;

    // --- Construction (PatternConstruction.cpp). ---
    // 1: an empty pattern.
    Pattern();
    // 2: every point a corner; texture coordinates refreshed.
    explicit Pattern(const std::vector<vec2>& positions);
    // 3: from points and kinds with the lines' extra data; keepName keeps
    // the name the shape has.
    Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
            const std::vector<ElementOrigin>& lineOrigins, bool keepName);
    // 4: with the indices of collapsed-handle and corner points.
    Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
            const std::vector<unsigned int>& collapsedIndices, const std::vector<unsigned int>& cornerIndices);
    // 5: from points and kinds.
    Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds);
    // 6: with per-size positions; the default grading size is set first.
    Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
            const std::vector<std::vector<vec2>>& sizePositions, unsigned int defaultGradingSize);
    // 7: as 6 with smooth-corner flags.
    Pattern(const std::vector<vec2>& positions, const std::vector<int>& kinds,
            const std::vector<std::vector<vec2>>& sizePositions, unsigned int defaultGradingSize,
            const std::vector<bool>& smoothFlags);
    // 8: a rectangle of width × height turned by angle (radians) about the
    // origin and moved to centre.
    Pattern(const vec2& centre, float width, float height, float angleRadians,
            const std::vector<ElementOrigin>& lineOrigins);
    // 10: the instanced or symmetric copy of source, with the look of
    // reference.
    Pattern(Pattern& source, Pattern& reference, bool mirror, bool symmetricSewing);
    // 11: the outline record of a shape, with the settings and meshes of
    // settingsSource (when given).
    Pattern(const ShapeOutline& outline, Pattern* settingsSource);
    // 12: the outline of a shape, mirrored and moved by offset.
    Pattern(Shape2D& source, bool mirror, const vec2& offset, bool linkCopy);
    // 13: an empty pattern on a fabric shape of the given kind (the five
    // fabric-shape flags).
    struct FabricKind {
        bool copyKind = false;
        bool printKind = false;
        bool buttonKind = false;
        bool noDefaultFabric = false;
        bool withoutOwnFabric = false;
    };
    explicit Pattern(const FabricKind& kind);
    // 14: the full copy. normalOffsetMode: 0 none, 1 along the normals by
    // the source's collision thickness, other values against them. Button
    // holes need prints (asserted).
    Pattern(Pattern& source, bool mirror, const vec3* offset, const vec2& centre2D, const vec2& origin2D,
            bool withMeshes, int normalOffsetMode, bool linkCopy, const FabricKind& kind, bool copyButtonHoles,
            bool copyPrints);
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    ~Pattern() override;

    // The members' start values; keepName keeps the shape's name.
    void InitMembers(bool keepName);

    // --- Class tests (slots 1 to 5 and 44, and the subclass code). ---
    virtual bool IsPipingPattern() const { return false; }
    virtual bool IsBindingPattern() const { return false; }
    virtual bool IsZipperTeethPattern() const { return false; }
    bool IsCurvedPattern() const override { return false; }
    // A curved pattern's own vertices on the boundary it shares with the
    // other curved pattern, in the same order on both; empty when they share
    // none (always for plain patterns).
    virtual std::vector<uint32_t> GetSharedVertices(const Pattern& /*other*/) const { return {}; }
    virtual Element* GetOwnerBinding() const { return nullptr; }
    virtual bool IsUVDummy() const { return false; }
    virtual bool IsButtonHeadPattern() const { return false; }
    // 2 button head, 3 curved, 1 piping, 4 zipper teeth, 5 binding, else 0,
    // tested in that order.
    int GetPatternSubclassCode() const;
    bool IsTrimKind() const override;
    // Neither a button head nor a piping, zipper-teeth or binding strip.
    bool IsGarmentPattern() const { return !IsButtonHeadPattern() && !IsTrimKind(); }
    bool IsButtonHead() const { return IsButtonHeadPattern(); }

    // --- The pattern's virtual slots (6 to 43). Operations of other work
    // have no-op or least bodies here. ---
    // Texture coordinates normalised to the rectangle: (M·p − min) / size
    // per 2D mesh vertex; a side of zero extent maps to 0.
    virtual void ComputeTextureCoordinates(const BoundingRectangle& rectangle, const mat3& matrix);
    // The offset that stands the flat pattern upright in front of the
    // avatar at its 2D position, above the floor; the arrangement point is
    // kept.
    virtual void ResetArrangement();
    virtual void AssignMeshVerticesToLines();
    // Places the pattern's own 3D positions by its arrangement
    // (PlaceOnArrangement).
    virtual void PlaceAtArrangement(bool flat);
    // Binds every pin (of listPin by its 2D position, of an outline line by
    // its point on the line) to the 2D mesh vertex nearest to transform·p,
    // the lower index on ties.
    virtual void BindPinsToMesh(const mat3& transform);
    // Decorative stitches (then puckering) of the pattern and its inner
    // shapes lay their bands again, then re-bind to the mesh.
    virtual void RebuildThickLines();
    virtual void RebuildThickLines2();
    virtual void OnMeshChangedHook() {}
    virtual void UpdateInstructionLines();
    virtual void RefreshAfterMeshChange(const mat3& transform);
    virtual void OnShapeChangedHook() {}
    // Slot 17: the pin, its line (or null) and the pin list before.
    virtual Pin* AddPinAtVertex(uint32_t vertex, Line*& line, std::vector<Pin*>& previous);
    virtual Line* RemovePinAtVertex(uint32_t vertex, std::vector<Pin*>& previous);
    virtual bool IsOutlineValid();
    virtual void SetArrangement(const Arrangement& point, const mat4& offsetMatrix, bool place);
    virtual void RenderTextured(Element* extraItem);
    virtual void Render();
    // Slots 24 to 27 are declared in the drawing block below.
    virtual vec3 GetPickedPointPosition3D() const;
    virtual vec3 GetPickedPointNormal3D() const;
    virtual bool UsesSurfaceOffset() const;
    // Slots 30 and 31 (Remesh, GenerateMesh) are declared in the meshing
    // block below.
    // Re-binds what is placed on the mesh after a re-mesh: with prints, each
    // print vertex takes its triangle point on the 2D mesh; with seams, the
    // seam lines on this pattern of every seam group the document holds
    // take the mesh vertices under them. Nothing when the pattern carries no
    // prints, stitches or puckering and the garment has no seam groups.
    virtual void UpdateMeshAttachments(bool prints, bool stitches, bool puckering, bool seams);
    virtual void UpdateLineMeshPoints();
    // Slot 34: the pattern record (PatternRecord.cpp); see the record block
    // below for LoadRecord's options.
    virtual bool LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options);
    // Slot 35: one pattern of the older garment stream (PatternLegacyStream.cpp),
    // text lines below kGarmentBinaryVersion and binary fields from it, with
    // the offsets, folder and fabrics of the record's options; the pattern
    // must be newly made. False when the stream is cut, malformed or holds
    // what the reader does not take (prints, decorative lines); the stream
    // cannot be followed past it then, and the caller drops the pattern.
    virtual bool ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options);
    // Slot 36: the full record, its fabric shape and prints written against
    // the stores. compactSteam writes only the steamed triangles
    // ("listSteamUsedTriangle") in place of one entry per triangle.
    virtual void SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores);
    // The same against the document's stores.
    void SaveRecord(KqVariantMap& map, bool compactSteam);
    // Slot 37: the shape part of a pattern block's record ("mapShape2D");
    // a missing or unreadable entry leaves the pattern as it was.
    virtual bool LoadBlockShape(const KqVariantMap& map);
    // Slot 38: the 2D measures of the button heads anchored on the pattern
    // (in the pattern editor), of the inner shapes and of the prints (a
    // button hole its anchor measures). Nothing without a pattern editor.
    virtual void UpdateMeasures();
    // Slot 39, with the mesh topology; true when the topology was built.
    virtual bool RebuildMeshAdjacency();
    virtual GarmentVertexPair MapIndexPair(const GarmentVertexPair& pair) const { return pair; }
    virtual vec3 GetVertexPosition3D(uint32_t vertex) const;
    // The outer seam allowances of the pattern (not of its inner shapes) lay
    // their bands again.
    virtual void RebuildThickLineRegions();
    virtual void ApplyToAllLines();

    // --- Support operations. ---
    // For the pattern, each inner shape, each print and each dummy shape:
    // every outline point and line control point gains its current position
    // as a further size position.
    void AppendGradingSizePositions();
    // --- Placement values of the arrangement copy. Each setter stores its
    // value; where it takes an apply flag, only with it set is the pattern
    // placed again (bDraped cleared, arranged, its cloth refreshed). ---
    void SetArrangementType(int type);
    int GetArrangementType() const { return arrangement.GetShapeType(); }
    void SetArrangementTypeFromPage(int value) { SetArrangementType(value); }
    void SetArrangementArcLength(float value, bool apply);
    void SetArrangementHeight(float value, bool apply);
    void SetArrangementOffset(float value, bool apply);
    // Degrees, wrapped once towards [−180, 180]; the symmetric twin placed on
    // the mirrored point takes −angle.
    void SetArrangementAngle(float angle, bool apply);
    void SetArrangementAngleOfPattern(float angle, bool apply);
    // The page shows 0 to 360 with 180 meaning no rotation.
    void SetArrangementAngleFromPage(int value) { SetArrangementAngle(static_cast<float>(value - 180), true); }
    void SetArrangementUpDownReverse(bool value);
    void SetArrangementLeftRightReverse(bool value);
    void SetArrangementSpiralType(uint32_t value);
    uint32_t GetArrangementSpiralType() const { return arrangement.GetSpiralType(); }
    // Into the preview buffer (the copy, the mesh and bDraped unchanged), or
    // as the pattern's own arrangement with the identity offset. A button
    // head is never placed.
    void AssignArrangement(const Arrangement& point, bool intoBuffer, bool apply);
    // The document's point of that index (and its twin on the point's twin);
    // any other index resets the pattern and its twin to a default point.
    void SetArrangementIndex(int index);
    // The twin's arrangement point mirrors this one's by name.
    bool IsTwinArrangementMirrored() const;
    // Makes target the symmetric twin of source (its outline mirrored,
    // symmetric sewing as withSewing says) or a member of source's instance
    // ring (its outline the same), recording into composite. False, with
    // nothing changed, when either is no pattern or the outlines do not
    // match, when a twin would get a second partner, or when instances are
    // already in one ring (PatternClones.cpp).
    static bool LinkAsSymmetryOrInstance(Shape2D* source, Shape2D* target, bool symmetrize, bool withSewing, int flags,
                                         UnReMultipleOperations* composite);
    // --- The arrangement page's values (PatternArrangementValues.cpp). ---
    // The names of the document's arrangement points in list order, then
    // "not assigned".
    QStringList ArrangementPointNames() const;
    // The index of the first document point named as the pattern's
    // arrangement, letter case aside; -1 when none is.
    int GetArrangementPointIndex() const;
    // A point's index places the pattern on it (and the twin on the point's
    // twin); any other index, "not assigned" among them, takes the
    // arrangement from the pattern and its twin.
    void SetArrangementPointIndex(int index);
    // "Flat" and "Curved": the shape types 0 and 1.
    QStringList ArrangementShapeTypeNames() const;
    int GetArrangementShapeType() const { return arrangement.GetShapeType(); }
    void SetArrangementShapeType(int type) { SetArrangementType(type); }
    // 0 to 360 for -180 to 180 degrees: the truncated angle plus 180; a
    // value gives the angle value - 180 and a mirrored twin the negated one.
    int GetArrangementOrientationSliderValue() const;
    void SetArrangementOrientationSliderValue(int value) { SetArrangementAngleFromPage(value); }
    // Places the 3D positions by the arrangement and refreshes the cloth.
    void Arrange(bool flat);

    // The frame of the arrangement point on its pan, evaluated on a copy of
    // the pan grown by the offset; identity without a pan of that name.
    mat4 GetArrangementFrame() const;
    // The fabric's thickness plus fAdditionalCollisionThickness.
    float GetCollisionThickness();
    // The fabric's thickness plus fAdditionalRenderingThickness.
    float GetRenderingThickness();
    // The simulated garment that holds the pattern (not owned; may be null).
    void SetClothController(Controller* controller) { clothController = controller; }
    Controller* GetClothController() const { return clothController; }
    // Per-triangle factor; 1 while the array does not exist.
    int GetTriangleFactor(uint32_t index) const;
    // Pins whose vertex index is not below the 3D vertex count are dropped
    // (with a log line); returns how many were dropped.
    unsigned int DropPinsBeyondMesh();
    // Rebuilds arrPinnedVertex from the pins of listPin and of the outline
    // lines.
    void RebuildPinnedVertices();
    // The frozen flags (and with alsoFixed the fixed flags) made anew, all
    // clear, for the 3D vertex count; then the pinned flags from the pins.
    void ResetVertexFlags(bool alsoFixed);

    // --- Element, Shape2D and Transformer overrides. ---
    // The shape is selected or a mesh vertex is.
    bool IsSelected() const override;
    // Also lets the cloth show the arrangement ghosts again.
    void Select() override;
    // Deselects the shape, releases the arranged preview and empties the
    // vertex selection; the cloth shows the arrangement ghosts again.
    void Deselect() override;
    void DeselectPartial() override;
    // The centre of the 3D bounding box, else the 2D centre at depth 1.
    vec3 GetCenter() const override;
    // The normalised sum of the 3D triangle normals.
    vec3 GetNormal() const override;
    // The largest distance from the centre to a 3D vertex; 0 without one.
    float GetRadius() const override;
    // Appends to the children, makes this the parent, refreshes the child's
    // transforms and records this pattern as owner of a shape child.
    void AddChild(Transformer* child) override;
    bool IsPattern() const override { return true; }
    void CollectInnerShapes(std::vector<Shape2D*>& out) const override;
    void RenumberDummyShapes() override;
    // IRenderable: the render name.
    void SetRenderName(const QString& name) override { qsRenderName = name; }
    QString GetRenderName() const override { return qsRenderName; }
    void ReleaseBuffers() override;
    // Marks the pattern's 3D position buffer for upload (when the drawing
    // made one): its render mesh's positions moved.
    void InvalidatePositionBuffer();

    // --- IPatternPiece. ---
    Shape2D* GetPatternShape() override { return this; }
    unsigned int GetSelfIndex() const override { return uiSelfIndex; }
    void SetSelfIndex(unsigned int index) override { uiSelfIndex = index; }
    int GetMesh2DTriangleCount() const override;
    bool GetTriangleVertices(int triangle, int (&vertices)[3]) const override;
    int GetMesh2DVertexCount() const override;
    vec2 GetMesh2DPosition(int vertex) const override;
    int GetMesh3DVertexCount() const override;
    vec3 GetMesh3DPosition(int vertex) const override;
    void LocateWithHint(const vec2& point, int& triangle, vec3& barycentric) const override;
    bool IsRenderMeshFlagged() const override;
    // Shows or hides the render mesh in the 3D window; nothing without one.
    void SetRenderMeshShown(bool shown);
    PatternDynamicsProperties& GetDynamicsProperties() override { return *this; }
    using IPatternPiece::GetDynamicsProperties;
    int GetPieceTriangleCount() const override;
    float GetEdgeLength() const override { return fEdgeLength; }
    // Stores at least 0.8.
    void SetEdgeLength(float value) override;
    QString GetGradingTableName() const override { return qsGradeRuleName; }
    // The sizes of the pattern's grading rule table; 1 without one
    // (PatternSizes.cpp).
    unsigned int GetSizeCount() const override;

    // --- Point counts and degenerate lines (PatternSegmentPointCounts.cpp,
    // PatternDegenerateLine.cpp). ---
    // Every segment of the outline and inner shapes gets length / particle
    // distance mesh points (truncated); a curved one at least 1, the lone
    // segment of a shape at least 2.
    void ComputeSegmentPointCounts();
    // A line of the outline (withInnerShapes: also of an inner shape) whose
    // ends lie less than 0.1 mm apart.
    bool HasDegenerateLine(bool withInnerShapes);

    // --- Meshing (PatternMeshing.cpp, PatternOutlineCheck.cpp) ---
    // The quad-mesh wish as the pattern's own members: undo records keep
    // pointers to them, and a member pointer into the mesh base, which is
    // not the first base, fails the sanitizer's object-type check.
    bool GetQuadMeshWish() const { return Mesh2D::GetQuadMeshWish(); }
    void SetQuadMesh(bool quad) override { Mesh2D::SetQuadMesh(quad); }
    // The pattern first, then its inner shapes in list order: the shapes
    // whose segments the pattern's mesh is built from.
    std::vector<Shape2D*> GetOutlineAndInnerShapes();
    // The segment graph anew: the outlines of the pattern and of its inner
    // shapes cut at their line ends, each segment given as many interior
    // points as fEdgeLength allows (length / fEdgeLength, truncated), and
    // the boundary points of all of them in listUBP, coinciding ones merged.
    void BuildSegmentGraph();
    // The boundary points anew from the segments as they stand (their ends
    // and point counts): every segment's places and listUBP, coinciding
    // points merged, the points of unmarked segments in the mesh.
    void LaySegmentPoints();

    // --- Virtual seams (PatternVirtualSeamGroups.cpp). ---
    // Temporary one-to-one groups, appended to out (which owns them), where
    // two junction pairs of listVirtualSeamPointPair tie the same two lines
    // over stretches of equal length whose middles coincide: both lines of
    // such a seam are flagged virtual.
    void CollectVirtualSeamGroups(SeamLinePairGroupList& out);
    // Every junction pair shares one boundary point between its two lines
    // (segments laid); the pairs are deleted afterwards.
    void ConnectVirtualSeamPoints();
    // The triangulation input from the segment graph: the positions of the
    // numbered mesh vertices of listUBP, then the segments of the pattern and
    // of each inner shape in order (one marker number per shape from
    // markerCounter on, negated for holes). The counts advance from the
    // caller's values; the arrays must hold what the caller counted.
    void FillTriangulationInput(int& pointCount, int& segmentCount, double* points, int* segments, int* markers,
                                int& markerCounter, bool bRecordIndices);
    // Numbers the mesh vertices of listUBP, prepares the triangulation input
    // from the segment graph and meshes it (below). False, with the mesh
    // unchanged, when the graph cannot be meshed.
    bool GenerateMesh();
    // Triangulates a prepared graph (points, segments, hole points; the input
    // is not changed and stays the caller's) with no triangle larger than an
    // equilateral one of side fEdgeLength and no point added on a segment,
    // and takes the result as the 2D mesh, or in quad mode hands it to the
    // quad conversion with the segment markers (one per input segment).
    // False, with the mesh unchanged, when the triangulation fails.
    virtual bool GenerateMesh(const TriangulateIO& input, const int* segmentMarkers);
    // The triangulation switches for a particle distance: "pa<A>zenYYQ",
    // A = sin(π/3) · 0.5 · e² in single precision with six decimals.
    static std::string FormatMeshSwitches(float edgeLength);
    // With a closed outline (PatternRemesh.cpp): the segment graph (kept when
    // laid for sewing, see EnsureSegmentGraph) and the 2D mesh anew, the
    // outline lines' mesh points, fresh steam data; the 3D positions carried
    // over from the old mesh with keepShape (and a mesh to keep), else the
    // flat mesh placed at the arrangement, whose offset is reset on the
    // first meshing (unless the arrangement has a name) or with
    // forcePlacement; then the refresh after a mesh change and an empty
    // vertex selection. False when nothing was meshed (the pattern is left as
    // it was).
    virtual bool Remesh(bool keepShape, bool forcePlacement);
    // Every 2D vertex's 3D position from the old mesh: barycentric in the old
    // triangle that holds it, else the nearest old vertex's position.
    void InterpolateFromOldMesh(const std::vector<vec3>& oldPositions, Mesh2D& oldMesh);
    // The one check before meshing, sewing or simulating: the pattern's
    // instance ring (and with bIncludeSymmetric its twin's) has clean
    // outlines, holes inside and apart, prints on the pattern. The first
    // failure shows its message (with bShowMessage) and gives false.
    virtual bool IsOutlineValid(bool bShowMessage, bool bIncludeSymmetric);
    // A line of the outline or of an inner shape whose ends lie closer than
    // 0.1; with bReport the crossed-points message names it.
    bool HasTooShortLine(bool bReport);
    bool HasCloseLinesOrPoints();
    // False when the outline and the hole outlines cross each other.
    bool CheckOutlineIntersection(bool bShowMessage);
    void ReportCrossedPoints(unsigned int patternNumber, unsigned int pointA, unsigned int pointB);
    // --- end meshing ---
    // --- Mesh placement (PatternMeshPlacement.cpp), mesh bookkeeping
    // (PatternMeshBookkeeping.cpp) and render data (PatternRenderData.cpp).
    // The slots above filled there: BindPinsToMesh, PlaceAtArrangement,
    // UpdateMeshAttachments, ComputeTextureCoordinates, RebuildThickLines,
    // RebuildThickLines2, RebuildThickLineRegions. ---
    // Every 3D position becomes M·p; an undraped pattern's arrangement
    // offset takes the move too, conjugated by the arrangement frame.
    void TransformMesh3D(const mat4& m);
    void TransformMeshPositions3D(const mat4& m);
    // Nothing for a vertex out of range.
    void TransformMeshVertex3D(uint32_t vertex, const mat4& m);
    // The selected vertices only, and only inside a simulated garment.
    void TransformSelectedVertices3D(const mat4& m);
    // Moves the pattern (and its twins) by a world offset, or its outline
    // points by it, carrying the 2D mesh along. A trim pattern moves only in
    // the trim-editing mode: false, with nothing moved, otherwise. The
    // pattern editor must exist.
    bool PlaceAt2D(const vec2& offset);
    bool MoveOutlineBy2D(const vec2& offset);
    // Moves the 2D meshes of the pattern and its prints by the change from
    // the previous world matrix to the current one.
    void CarryMesh2D(const mat3& previous);
    // One position per 3D vertex. Without the point's pan (or with flat):
    // m4OffsetMatrix · (p − outline centre, 0). On a pan grown by the offset:
    // the outline turned by −angle and mirrored as the point says, laid on
    // the tangent plane at the point ("Flat") or wrapped onto the surface
    // ("Curved"). A curved pattern is never arranged (out unchanged).
    void PlaceOnArrangement(const Arrangement& point, std::vector<vec3>& out, bool flat);
    // Pushes the boundary vertices of the 2D mesh (and their front texture
    // coordinates) out along the boundary normal by distance, holes inward,
    // replacing the displacement applied before (kept in mapVertexOffset2D).
    void SetBoundaryOffset(float distance);
    // The triangulation output becomes the 2D mesh; a zipper strip turned
    // over takes it with reversed winding.
    void SetMeshFromTriangulation(const TriangulateIO& triangulation);
    // Adds the vertex to the selection, or takes it out when it is in.
    void ToggleMeshVertexSelection(uint32_t vertex);
    // Toggles each unpinned vertex of the set; pinned ones stay as they are.
    void ToggleMeshVerticesSelection(const std::set<uint32_t>& vertices);
    // Per vertex of a mesh lying on the pattern (a print, a band, stitch
    // objects), the triangle and weights where it lies on this pattern's 2D
    // mesh (the nearest triangle for a vertex outside).
    void RebindPrintToMesh(Mesh2D& print);
    // The fabric's grain (rotation and translation) under the piece's rigid
    // placement: maps 2D mesh positions to texture coordinates.
    mat3 GetGrainTransform() const;
    // Front-face texture coordinates of the pattern and its instanced
    // copies from their grain; with *keepImageCoordinates set, a copy whose
    // front base texture holds an image keeps its coordinates.
    void UpdateTextureCoordinates(int* keepImageCoordinates) override;
    using FabricShape2D::UpdateTextureCoordinates;
    // A new array (owned by the caller) of one pair per 2D mesh vertex: the
    // texture coordinates held, else those of the fabric's grain; null
    // without a mesh, or without either of them.
    vec2* CreateTextureCoordinates(int face) override;
    // Texture coordinates normalised to the rectangle ((M·p − min) / size)
    // written into the render object's cloth shape: the 2D mesh vertices,
    // then the mesh points of the lines of the inner shapes that are not
    // holes; a cloth drawn with a surface offset takes each again for its
    // back layer. The mesh and a render object with a cloth shape must
    // exist (asserted). A side of zero extent maps to 0.
    void SetNormalizedTextureCoordinates(const mat3& matrix, const BoundingRectangle& rectangle);
    // The side-face indices: six per mesh-point segment of every outline
    // line and every line of a hole, times the cloth's side count. The
    // pattern must belong to a cloth (asserted).
    uint32_t CountSideIndices() const;
    // The side-face triangles between the cloth's layers along those
    // segments, CountSideIndices of them.
    std::vector<uint32_t> BuildSideIndices() const;
    // The geometry of the render object's faces from the 3D mesh (front
    // and back) and the outline segments (side), then the cloth refreshes
    // the pattern's render meshes. Nothing unless the pattern belongs to a
    // cloth; a face is skipped while the front texture coordinates do not
    // exist.
    void UploadRenderMeshes();
    // The triangle of the pattern's cloth hit by the ray from start to end
    // (−1 for none), recorded in record and handed to the cloth as its
    // picked point. The front face must be a pattern mesh (asserted).
    int32_t PickClothAtRay(const vec3& start, const vec3& end, ClothPickRecord& record);
    // Every outline line of the pattern and of its inner shapes lists the
    // segments of its shape that lie on it.
    void RebuildLineSegmentLinks();
    // The element hook with three arguments, handed to the pattern's cloth;
    // nothing without one.
    void ForwardHook(int a, int b, int c);
    // The shape's partial deselect, then the cloth is told to refresh.
    void DeselectAll();
    // Each button head of the pattern editor anchored on this pattern, in
    // list order, puts its style mesh at its anchor again. Nothing without
    // a pattern editor.
    void RefreshAnchoredButtons();
    // Button heads answer for their anchor and style mesh.
    // The pattern (or line's pattern) the first anchor lies on; null
    // without one.
    virtual IPatternPiece* GetAnchorLine() const { return nullptr; }
    // Places the style mesh at the point, or at the current anchor for null.
    virtual void ApplyStyleMesh(const ParametricPoint* /*point*/) {}
    // The 2D measure of every valid anchor at its position.
    virtual void UpdateAnchorMeasures() {}
    // 4 highlighted, else 0 active, 3 frozen, 1 deactivated.
    uint32_t GetDisplayState(bool highlight) const;
    // Gives the display state to the render meshes of the pattern and of its
    // prints; the number of prints (0 without a render shape).
    int RefreshRenderState(bool highlight);
    // The grain arrow at the centre of the bounds (in placement-on-fabric
    // mode mapped by the placement and not turned), turned by the world
    // rotation plus the grain angle.
    void UpdateGrainLine();
    // Zipper strips answer for their turned-over and mirrored-texture flags.
    virtual bool IsNormalFlipped() const { return false; }
    virtual bool IsTextureUMirrored() const { return false; }

protected:
    // The thick lines of one list of the pattern and of its inner shapes lay
    // their bands again.
    void RebuildBandsOf(ThickParametricLineList& (Shape2D::*lines)());
    bool HasMeshDependents() const;
    // The editor exists (asserted) and the pattern may move in 2D now.
    bool MayMoveIn2D() const;

public:
    // --- end mesh placement, bookkeeping and render data ---
    // --- Mesh topology (PatternTopology.cpp, PatternMeshQueries.cpp) ---
    // "None" for a vertex or triangle index result.
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
    // Per 3D vertex, the 3D triangles that use it in increasing order, built
    // anew.
    void BuildVertexTriangleLists();
    // Empties the mesh topology and its 3D grid; triangle offset 0.
    void ClearMeshAdjacency();
    // Empties the simulation edge table, its per-edge and per-triangle lists
    // and the weld groups.
    void ClearSimulationEdgeTable();
    // Unit normal of a 3D triangle, (1, 0, 0) when degenerate.
    vec3& GetTriangleNormal3D(vec3& normal, uint32_t triangle) const;
    // Angle (radians, in (0, 2π)) across the edge of the triangle opposite
    // the vertex; π for a border edge or a flat pair. The table and lists
    // are over the 2D triangles.
    float GetBendingAngle(uint32_t triangle, uint32_t vertex, const HashTable& table,
                          const std::vector<std::vector<uint32_t>>& edgeTriangles) const;
    // 3D estimate of a vertex from one triangle, keeping its 2D distances to
    // the corners.
    vec3& EstimateVertexInTriangle(vec3& out, uint32_t triangle, uint32_t vertex) const;
    // The estimate turned by angle − π about the triangle's edge opposite
    // the corner vertex `opposite`.
    vec3& EstimateVertexAcrossEdge(vec3& out, uint32_t triangle, uint32_t opposite, uint32_t vertex, float angle) const;
    // Mean of the estimates of the vertex from its known neighbours across
    // the edges of its 2D triangles; its current 3D position without one.
    vec3& ReconstructVertexPosition(vec3& out, uint32_t vertex, const HashTable& table,
                                    const std::vector<std::vector<uint32_t>>& edgeTriangles,
                                    const std::vector<float>& edgeAngles,
                                    const std::vector<uint8_t>& knownTriangles) const;
    // Dense edge ids in order of first appearance and the triangles of each
    // edge. Plain: 2D triangles; welded: 3D triangles over weld
    // representatives (collapsed triangles and edges only they use left out).
    void BuildEdgeTable(HashTable& table, std::vector<std::vector<uint32_t>>& edgeTriangles, bool welded) const;
    // Weld groups from the vertex links, then the welded simulation table.
    void RebuildWeldedTopology();
    // Appends each pair of triangles sharing a simulation edge to both
    // neighbour lists.
    void BuildTriangleNeighbours();
    // The first 2D triangle around the vertex and the vertex's weights in it
    // ((1, 0, 0), (0, 1, 0) or (0, 0, 1)); kNoIndex when there is none.
    uint32_t GetFirstTriangleOfVertex(uint32_t vertex, vec3& weights) const;
    // Adds mapVertexOffset2D to the rest positions and texture coordinates.
    void ApplyVertexOffsets2D();
    // Joins the weld groups of two 3D vertices; the smaller root stays root.
    void MergeWeldGroups(uint32_t a, uint32_t b);
    uint32_t GetWeldRepresentative(uint32_t vertex) const;
    // The garment-wide representative of a (pattern, vertex) pair, from
    // arrVertexLink or arrVertexLink2.
    GarmentVertexPair GetLinkRepresentative(const GarmentVertexPair& pair) const;
    GarmentVertexPair GetLinkRepresentative2(const GarmentVertexPair& pair) const;
    // The table's record of the 2D edge from corner k to corner (k + 1) mod 3.
    ElementInfo GetCornerEdgeInfo(uint32_t triangle, int corner, const HashTable& table) const;
    // 2D area below 0.01 mm².
    bool IsTinyTriangle2D(uint32_t triangle) const;
    // For a sliver triangle, the 3D corners (a, b) of the edge to collapse.
    bool FindCollapsingEdge(uint32_t triangle, uint32_t& a, uint32_t& b) const;
    // Rebuilds the weld groups from the vertex links and lists the welded
    // edges (first[j], second[j]) that only collapsed triangles use.
    void CollectCollapsedEdges(std::vector<uint32_t>& first, std::vector<uint32_t>& second);
    // Two corners of the 3D triangle share a weld representative.
    bool IsCollapsedTriangle3D(uint32_t triangle) const;
    // Empties the per-vertex seam-twin sets of the simulation side, or of
    // the render side (the second table).
    void ClearVertexLinks();
    void ClearVertexLinks2();
    // Forgets the pick state: selected vertices, selected pins (the
    // pattern's and its outline lines') and the picked triangle.
    void ResetPickState();
    // --- end mesh topology ---

    // --- Record and bookkeeping operations (PatternRecord.cpp,
    // PatternBookkeeping.cpp) ---
    // The reduced record a pattern block stores: the keys of SaveRecord
    // without the 3D positions, the superimposed flag, the grading keys and
    // the symmetric-sewing flag, always with one steam entry per triangle.
    void SaveBlockRecord(KqVariantMap& map, const PieceWriteStores& stores);
    void SaveBlockRecord(KqVariantMap& map);
    // Splits the children into those that are no button holes and the
    // button holes, keeps that order, renumbers the children's positions and
    // sorts the print list by them; nothing without a button hole.
    void OrderChildrenButtonHolesLast();
    // Joins two per-vertex groups of arrWeldGroup: the group of the smaller
    // index r takes the other's members and both indices, and every other
    // member's group becomes {r}. Nothing when a equals b or an index lies
    // outside the groups.
    void MergeVertexGroups(uint32_t a, uint32_t b);
    // Rebuilds the pattern from imported outline rows: row 0 for its own
    // outline, and for each inner shape and then each dummy shape the row of
    // its origin's shape index (when below the row count), all recentred on
    // the centre of the pattern's bounds, which becomes the pattern's
    // translation. False, with nothing changed, for no rows.
    bool ApplyDxfShapeRows(const std::vector<ShapeOutline>& rows);
    // Stores the grading table's name; with a non-zero conversion the
    // Bezier lines of the pattern and of its inner shapes, chalk shapes and
    // sketches become curves through points, so that grading moves them.
    void AssignGradingRuleTable(const QString& name, int conversion);
    // Collects what every outline line and then every line of every inner
    // shape brings to the overlapping-sewing check (their segments).
    void ForEachLine(std::vector<Segment*>& collection) const;
    // The curve points of the pattern, its inner shapes and its dummy shapes
    // optimised with the density (Shape2D::OptimizeCurvePoints).
    void OptimizeCurvePoints(float density);

protected:
    // The keys of both record forms in their order.
    void WriteRecordKeys(KqVariantMap& map, bool blockForm, bool compactSteam, const PieceWriteStores& stores);
    // "arrEdgeLengthArray" (one distance per garment mode), else
    // "fEdgeLength"; at least 0.8.
    void ReadRecordEdgeLength(const KqVariantMap& map, const PatternRecordOptions& options);
    // One position per mesh vertex; "baPosition3D" of another size lays
    // the mesh flat. False when the stored positions did not fit.
    bool ReadRecordPositions(const KqVariantMap& map);
    // The fabric of a stored index among the document's fabrics after the
    // options' offset; false (the fabric kept) when the index names none.
    bool AssignStoredFabric(uint32_t fabricIndex, const PatternRecordOptions& options);
    // The owned twins of the item lists take the lists as read.
    void AdoptReadLists();
    // The two forms of ReadLegacyStream and the end they share.
    bool ReadLegacyText(FILE* file, int version, const PatternRecordOptions& options);
    bool ReadLegacyBinary(FILE* file, int version, const PatternRecordOptions& options);
    void FinishLegacyStream();

public:
    // --- end record and bookkeeping operations ---

    // --- Solver parameters and steam shrinkage (PatternSolver.cpp) ---
    // The pattern's solver when it is in a simulation: its cloth controller
    // has built the simulation mesh and, with skipDeactivated, the pattern
    // is active or frozen. Null otherwise.
    DeforQuilvane* GetSimulationSolver(bool skipDeactivated) const;
    // visit(triangle, solver triangle) for each listed 2D mesh triangle, in
    // list order, that the controller's (pattern index, triangle) map sends
    // to a triangle of the solver; the others are skipped.
    void ForEachSolverTriangle(const std::vector<int>& triangles,
                               const std::function<void(int triangle, uint32_t solverTriangle)>& visit) const;
    // Those solver triangles, in list order.
    std::vector<uint32_t> GatherSolverTriangles(const std::vector<int>& triangles) const;
    // 0, 1, … for every 2D mesh triangle.
    std::vector<int> GetAllTriangleIndices() const;
    // The solver push of every per-triangle setting: write gets the solver
    // and the gathered triangles while GetSimulationSolver(skipDeactivated)
    // gives a solver.
    using SolverWrite = std::function<void(DeforQuilvane& solver, uint32_t count, const uint32_t* triangles)>;
    void WriteToSolverTriangles(bool skipDeactivated, const SolverWrite& write) const;
    // A solver value setter over (count, triangles, value), sent through
    // WriteToSolverTriangles to a pattern that is not deactivated.
    using SolverValueSetter = void (DeforQuilvane::*)(uint32_t count, const uint32_t* triangles, float value);
    void SendValueToSolver(SolverValueSetter setter, float value) const;
    // The solver triangles the controller mapped for the pattern when it
    // built the mesh; empty without a controller or a mapping.
    const std::vector<uint32_t>& GetMappedSolverTriangles() const;
    // All of the fabric's values, in one pass, into the triangles.
    void WriteFabricMaterial(DeforQuilvane& solver, const std::vector<uint32_t>& triangles) const;
    // Whether an inner region of the pattern is cut from the fabric.
    bool HasRegionOfFabric(const Fabric& fabric) const;
    // Sends the fabric's physical parameters (and the partial-fabric
    // regions after them); the pattern's own values do not change.
    void ApplyFabricPhysicalProperties();
    // The changed value of the fabric into the pattern's mapped solver
    // triangles, when the pattern is cut from it (a value of the stiffness
    // or the density also when an inner region is: the regions are written
    // again over the pattern's own fabric). Nothing for a deactivated
    // pattern.
    void TakeFabricChange(DeforQuilvane& solver, const std::vector<uint32_t>& triangles, const Fabric& fabric,
                          FabricValue value);
    // One per parameter: writes the value (and curve) into the pattern's
    // solver triangles while the pattern is simulated, active or frozen;
    // nothing is stored in the pattern.
    void SetSolverDensity(float value);
    void SetSolverStretchWeft(float value, const std::vector<NonlinearStiffness>& curve);
    void SetSolverStretchWarp(float value, const std::vector<NonlinearStiffness>& curve);
    void SetSolverShear(float value, const std::vector<NonlinearStiffness>& curve);
    void SetSolverBendingWeft(float value);
    void SetSolverBendingWarp(float value);
    void SetSolverBucklingRatioWeft(float value);
    void SetSolverBucklingRatioWarp(float value);
    void SetSolverInternalDamping(float value);
    void SetSolverFriction(float value);
    void SetSolverBucklingStiffnessWeft(float value);
    void SetSolverBucklingStiffnessWarp(float value);
    // The partial-fabric regions write their own values over their
    // triangles, later regions over earlier ones.
    void ApplyPartialFabricsToSolver();
    // The rest shape of the solver triangles from the flat 2D mesh in the
    // grain frame (world rotation plus grain angle); not for a frozen or
    // deactivated pattern.
    void UpdateSolverRestShape();
    // Copies the shrinkage pairs of the listed triangles to the solver.
    void SendShrinkageToSolver(const std::vector<int>& triangles);
    // Every pair back to (fLu, fLv), the steam strokes applied again, the
    // steamed-triangle list and the steam display rebuilt, and the pairs
    // that changed sent to the solver.
    void ReapplySteamStrokes();
    // The steam colours of the steamed triangles' vertices.
    void UpdateSteamColors();
    // A fabric assigned during a simulation reaches the solver at once.
    void OnFabricAssigned() override;
    // The bending stiffness a reinforced pattern sends in both directions.
    static constexpr float kReinforcedBending = 70000.0f;
    // --- end solver parameters ---

    // --- Dynamics settings (PatternDynamics.cpp) ---
    // Each stores the value, then sends it to the solver triangles while the
    // pattern is simulated, active or frozen.
    void SetShrinkageWeft(float factor);
    void SetShrinkageWarp(float factor);
    // factor = percent × 0.01, then the setter above and ReapplySteamStrokes.
    void SetShrinkageWeftPercent(float percent);
    void SetShrinkageWarpPercent(float percent);
    void SetLayer(int layer);
    int GetLayer() const { return iLayer; }
    float GetShrinkageWeftPercent() const { return fLu * 100.0f; }
    float GetShrinkageWarpPercent() const { return fLv * 100.0f; }
    float GetAdditionalCollisionThickness() const { return fAdditionalCollisionThickness; }
    float GetPressure() const { return fPressure; }
    float GetAdditionalRenderingThickness() const { return fAdditionalRenderingThickness; }
    float GetSolidifyIntensity() const { return fSolidifyIntensity; }
    // The quads when the mesh has quad faces, else the triangles.
    QString GetFaceCountText() const
    {
        return QString::number(Mesh2D::IsQuadMesh() ? Mesh2D::GetQuadCount() : Mesh2D::uiTriangleCount);
    }
    QString GetVertexCountText() const { return QString::number(GetMesh2DVertexCount()); }
    // Sends the collision thickness (fabric thickness plus the addition).
    void SetAdditionalCollisionThickness(float value) override;
    void SetPressure(float value);
    // Stores; the controller refreshes the rendering thickness.
    void SetAdditionalRenderingThickness(float value);
    // Store; the controller's whole simulation is cleared.
    void SetSolidified(bool value);
    bool IsSolidified() const { return bSolidified; }
    void SetSolidifyIntensity(float value);
    // Adds fSolidifyIntensity to the bending of the solver triangles when
    // solidified; after the fabric's bending values were written.
    void ApplySolidify();
    void SetActiveFlag(bool value);
    // Freezing clears bActive; the int is not used.
    void SetFreeze(bool value, int unused = 0);
    // Copies the nine settings, then ReapplyDynamics.
    void AssignDynamicsProperties(PatternDynamicsProperties values);
    // The fabric parameters and every dynamics setting sent again.
    void ReapplyDynamics();
    // --- end dynamics settings ---

    // --- Steam data and simulation-state hooks (PatternSteam.cpp) ---
    void ResetSteamTriangles();
    void ResetVertexColors();
    void RebuildSteamTriangleIndex();
    void BuildSteamVertexIndices();
    // Strokes removed, shrinkage sent again, pairs and indices rebuilt.
    void ResetSteam();
    void SaveSimulationState();
    // Positions back only when the saved copy fits the 3D mesh.
    void RestoreSimulationState();
    // bDraped cleared, the mesh placed at the arrangement again; the second
    // resets the arrangement's offset first.
    void ResetToArrangement();
    void ResetArrangementAndRearrange();
    // Placed rigidly beside its sewn partners by smart arrangement; every
    // re-arrangement clears it. With the option kept, a rearrange places the
    // pattern so again.
    bool IsSmartPlaced() const { return ucSmartPlaced != 0; }
    void SetSmartPlaced(bool value) { ucSmartPlaced = value ? 1 : 0; }
    bool KeepsSmartArrangement() const { return ucSmartArrangementOption != 0; }
    void SetSmartArrangementOption(bool value) { ucSmartArrangementOption = value ? 1 : 0; }
    // Stores bReinforced and sends the bending it implies.
    void SetReinforced(bool value);
    bool IsReinforced() const { return bReinforced; }
    // The cloth controller turns its selected vertices.
    void Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag) override;
    // Appends every 2D mesh position.
    void SnapshotMesh2D(std::vector<vec2>& out) const;
    // The steam pairs and indices of the pattern record: the full form
    // "listSteamTriangle" (one pair per triangle) or the compact form
    // "listSteamUsedTriangle" (the steamed triangles' pairs), and
    // "arrSteamTriangleIndex".
    void WriteSteamTriangleRecord(KqVariantMap& map, bool compact) const;
    // Reads them and rebuilds the steam display. False when something was
    // refused: an index outside the mesh, a pair that is not finite, a pair
    // list of another length than the mesh (cut or padded to it) or a compact
    // list that does not match the indices (the indices are then dropped).
    bool ReadSteamTriangleRecord(const KqVariantMap& map);
    // --- end steam data ---

    // --- Grain, face texture and piece information (PatternGrain.cpp) ---
    // The grain angle, then the solver rest shapes and bending rest data.
    void SetGrainAngle(float degrees);
    // The grain angle of the property row: 0, and nothing to set, on a piece
    // without a grain line.
    float GetGrainDirection() const { return GetGrainLineCount() > 0 ? GetGrainAngle() : 0.0f; }
    void SetGrainDirection(float degrees)
    {
        if (GetGrainLineCount() > 0)
            SetGrainAngle(degrees);
    }
    void StoreGrainReference(const vec3& point);
    void RestoreGrainReference();
    // Sizes the face texture of the texture's kind after the image and
    // places it centred on the pattern origin, unless a back or side face
    // follows an image texture of the front face.
    void AssignFaceTextureImage(int face, const Texture& texture);
    void SetGradeRuleName(const QString& name) { qsGradeRuleName = name; }
    void AssignGradingRule(const Element& rule);
    // Creates an annotation at the world position, appends it to the memos
    // (owned by the pattern) and makes it a child of the pattern.
    Annotation2D* AddAnnotation(const QString& text, const vec2& worldPosition, bool flag);
    // Name, category, quantity and grade rule of the piece; its non-empty
    // texts as annotations (the main text at the world origin with the flag
    // clear, the others with it set); then its grain angle as SetGrainAngle.
    void ApplyImportedPieceInfo(const ImportedPieceInfo& info);
    // The rest of a DXF piece in the block's size (PatternDXFPiece.cpp):
    // internal lines as inner or dummy shapes, drill holes as dummy shapes
    // of type 3, notches on their nearest outline line, and the per-size
    // positions of the outline points. Each line made is stamped with the
    // origin (path, its shape index, lineIndex), lineIndex growing by one
    // per line. ownOrAutoTrace: the file is the program's own or auto-trace
    // is on.
    void ImportDXFPiece(const DXFPiece& piece, const DXFBlock& block, const QString& path, int& lineIndex,
                        bool ownOrAutoTrace, bool autoTrace);
    // Not saved.
    vec2 v2GrainReferencePoint = vec2(0.0f, 0.0f);
    float fGrainReferenceAngle = 0.0f;
    QString qsImportedName;
    std::vector<Annotation2D*> listImportedAnnotation;
    bool bImported = false;
    // --- end grain ---

    // --- Edits carried to inner shapes, prints and stitches
    // (PatternCarriedEdits.cpp). ---
    // The selected-line setters run on the pattern, then with the same value
    // (each receiver its own copy of a list) on every inner shape in order.
    void SetSelectedLinesRubberBand(bool on) override;
    void SetLinesRubberBand(std::vector<bool> values) override;
    void SetSelectedLinesRubberBandK(int value) override;
    void SetLinesRubberBandK(std::vector<int> values) override;
    void SetSelectedLinesSeamTaping(bool on) override;
    void SetLinesSeamTaping(std::vector<bool> values) override;
    void SetSelectedLinesSeamTapingWidth(float width) override;
    void SetLinesSeamTapingWidth(std::vector<float> values) override;
    void SetSelectedLinesSeamTapingStretch(float slider) override;
    void SetLinesSeamTapingStretch(std::vector<float> values) override;
    void SetSelectedLinesSeamTapingShear(float slider) override;
    void SetLinesSeamTapingShear(std::vector<float> values) override;
    void SetSelectedLinesSeamTapingBending(float slider) override;
    void SetLinesSeamTapingBending(std::vector<float> values) override;
    void SetSelectedLinesSideGeometry(bool on) override;
    // Nothing at all on a zipper-teeth pattern.
    void SetLinesSideGeometry(std::vector<bool> values) override;
    void SetSelectedLinesSideRadius(int percent) override;
    void SetLinesSideRadius(std::vector<int> values) override;
    void SetSelectedLinesDoubleSide(bool on) override;
    void SetLinesDoubleSide(std::vector<bool> values) override;
    void SetSelectedLinesRubberBandLength(float length) override;
    void SetLinesRubberBandLength(std::vector<float> values) override;
    void SetSelectedLinesRubberBandRatio(int percent) override;
    void SetLinesRubberBandRatio(std::vector<int> values) override;
    // The fabric's face opacity, then each print's.
    void SetOpacity(float alpha) override;
    // A new shown flag is stored and given to every print; an equal one
    // changes nothing.
    void SetDisplayFlag(bool shown);
    bool GetDisplayFlag() const { return bDisplayFlag; }
    bool IsSuperimposed() const { return bSuperimposed; }
    void SetPatternSuperimposed(bool value) { bSuperimposed = value; }
    // The shown flag of the render regions of every decorative stitch of the
    // pattern and of its inner shapes.
    void SetDecorativeStitchesShown(bool shown);
    // The pattern (and with linked its twin and instance copies) takes its
    // matrix from transforms (each must be there) and carries its flat mesh
    // along; with carryPrints the prints keep their place in the world and
    // the button holes theirs on the pattern.
    void SetTransforms(const std::map<const Shape2D*, mat3>& transforms, bool linked, bool carryPrints);
    // Every print's matrix becomes current⁻¹ × previous × print, so that it
    // stays where it was in the world after the pattern's world matrix
    // changed from previous; a button hole then follows the pattern.
    void CarryPrints(const mat3& previous);
    // Turns the pattern over in place: the outline and the flat meshes
    // mirrored in x about the centre of the bounds, the prints' faces
    // swapped, every flat triangle wound the other way and every fold bent
    // the other way. The 3D positions stay, so the cloth's normals turn
    // round. Doing it twice gives the pattern back. A pattern without a
    // flat mesh is a programming error.
    void FlipNormal();
    // The font size of every annotation of the pattern.
    void SetAnnotationFontSize(int size);
    // Face sizes (points at 72 dots per inch) of the two label fonts that
    // every pattern's labels share; the last call wins.
    void SetLabelFontSize(int size);
    void SetLargeLabelFontSize(int size);
    static int GetLabelFontSize();
    static int GetLargeLabelFontSize();
    // --- end carried edits ---

    // --- Drawing on the cloth in the 3D window (Pattern3DDraw.cpp, render
    // library: only the render layer and above call these). Lines follow
    // their 3D mesh points. ---
    // The 3D positions of the listed mesh vertices (a line's or a seam
    // line's points), those beyond the mesh left out.
    std::vector<vec3> GetMeshPolyline3D(const std::vector<uint32_t>& vertices) const;
    // Nothing when the render mesh is hidden; the outline lines, then the
    // holes (with holes) and the other inner shapes (with others).
    void DrawOutline3D(bool holes, bool others, int unused = 0) const;
    // The lines of the inner shapes that are not holes, in the colour and
    // width; only with a render mesh.
    void DrawInternalLines3D(const vec4& color, float width, const mat4& view) const;
    // The partial-fabric regions, translucent: orange where the weft
    // stretch is positive, grey where negative, none where 0.
    void DrawInnerPolygons3D() const;
    // The name in black at the middle of the cloth (not for pipings,
    // bindings and zipper teeth).
    void DrawName3D() const;
    // The length of each outline line at its middle, in the display unit.
    void DrawLineLengths3D() const;
    // The cloth nearer to each selected vertex than to any other, as quads
    // in the current colour.
    void DrawSelectedVertexQuads() const;
    // The same patch around one vertex.
    void DrawVertexMarker(uint32_t vertex) const;
    // The ghost at the arrangement point, filled and pulled towards the eye.
    void DrawArrangementGhost() const;
    // For the 3D tools: nothing when the render mesh is hidden; the outline
    // when the pattern is selected or force is set (widened by highlight
    // pixels), the inner shapes' outlines with inner, and with overlay (and
    // selected or forced) the cloth filled in the selected-overlay colour.
    void DrawForTool(int highlight, bool inner, bool force, bool overlay) const;

    // --- Drawing in the 2D window (PatternDrawSlots.cpp; the OpenGL work in
    // PatternDrawingGL.cpp, render library, which installs it through
    // SetPatternDrawing: until then the virtual operations draw nothing). ---
    // Draw-flag bits of Draw2D; bits not named here pass on unchanged.
    static constexpr unsigned int kDrawShaded = 0x1;
    static constexpr unsigned int kDrawWireframe = 0x2;
    static constexpr unsigned int kDrawHighlighted = 0x20;
    static constexpr unsigned int kDrawDummyShapes = 0x40;
    static constexpr unsigned int kDrawNotches = 0x80;
    static constexpr unsigned int kDrawGrainLine = 0x100;
    static constexpr unsigned int kDrawInnerShapes = 0x200;
    static constexpr unsigned int kDrawReferenceLines = 0x400;
    static constexpr unsigned int kDrawOutline = 0x1000;
    static constexpr unsigned int kDrawFilled = 0x8000;
    static constexpr unsigned int kDrawTriangleRegions = 0x20000;
    static constexpr unsigned int kDrawInnerHighlight = 0x80000;
    static constexpr unsigned int kDrawFilledWhite = 0x800000;
    // The pattern counts as in step with its cloth up to this update level.
    static constexpr int kInSyncUpdateLevel = 5;
    // Draws the pattern as the flag word says: the filled mesh (fabric
    // material, or the lock / in-step / out-of-step colour), the wireframe,
    // the outline with the highlight of the moment, inner shapes, pins and
    // the triangle regions. state is the caller's display state; table (may
    // be null) draws the outline's graded sizes. Restores what it changes of
    // the OpenGL state. Nothing for a hidden pattern.
    virtual void Draw2D(unsigned int flags, bool inSync, int state, Camera* camera, const KqGradingRuleData* table);
    virtual void Draw2DSimple(unsigned int flags, bool inSync, int state, Camera* camera);
    // The outline of a symmetric (instanced) pattern and a line from its
    // partner's (previous copy's) box centre to this one's.
    virtual void DrawSymmetryLink2D();
    virtual void DrawInstanceLink2D();
    // The picked point of a selected pattern on its picked triangle.
    virtual void DrawPickedSurfacePoint2D();
    // The 2D mesh cells around each selected mesh vertex.
    virtual void DrawSelectedVertexCells2D();
    // The OpenGL bodies of the virtual operations above.
    void Draw2DGL(unsigned int flags, bool inSync, int state, Camera* camera, const KqGradingRuleData* table);
    void DrawSymmetryLink2DGL();
    void DrawInstanceLink2DGL();
    void DrawPickedSurfacePoint2DGL();
    void DrawSelectedVertexCells2DGL();
    // Triangles of regions with their own physical property: orange where
    // fSuK > 0, grey where it is negative, none where it is 0.
    void DrawPhysicalRegions2D();
    // The steamed triangles in their per-vertex colours.
    void DrawSteamColors2D();
    // Every 2D triangle filled, moved by −offset.
    void DrawMeshTriangles2D(const vec2& offset);
    // The mesh wireframe (flags 0x2) and the outline, for the cloth-window
    // preview; nothing for trim patterns.
    void DrawMeshPreview2D(unsigned int flags);
    // Placement on fabric: the fabric's view of the pattern (rotation by
    // the negated grain angle after the negated grain translation); times
    // the grain transform it lays the pattern on the fabric.
    mat3 GetPlacementMatrix() const;
    mat3 GetPlacementOnFabricMatrix() const override;
    // A selected tack of the pattern editor's basting refers to the pattern.
    bool HasSelectedTack() const;
    // The outline in world coordinates: the start of each line (kind 0) and
    // its shaping points (kind 2); an open outline ends with its last end.
    void GetOutlinePolyline(std::vector<vec2>& points, std::vector<int>& kinds) const;
    // The shape painted with the painter (flags as Shape2D's); nothing for
    // a hidden pattern.
    void PaintWithPainter(QPainter* painter, unsigned int flags) const;
    // The pattern as the pattern list's image output shows it: its fabric's
    // front texture over the mesh in the fabric's frame (with a cloth link),
    // then its outline in the selection colours. Nothing for a hidden
    // pattern.
    virtual void DrawTexturedForImage();
    void DrawTexturedForImageGL();
    // The annotations, outer seam allowances and instruction lines laid on
    // the fabric (placement-on-fabric mode).
    void DrawAnnotationsPlaced(Camera* camera);
    void DrawSeamAllowancesPlaced();
    void DrawInstructionLinesPlaced();
    // --- end drawing ---

    // --- Taking selected inner items out (PatternInnerItemRemoval.cpp). ---
    // Appends a snapshot of the inner lists of the pattern's family when
    // something inside the pattern goes (an unlocked internal shape, a
    // dummy shape taken wholly or nearly wholly by the selection, a selected
    // print that is not a button hole, a selected annotation), and an
    // outline snapshot of each unlocked shape of it (itself, internal and
    // dummy shapes) with selected outline points or lines that stays. What
    // a listed snapshot's ring covers already is left out.
    void CaptureSelectedInnerItems(std::vector<std::unique_ptr<UndoPatternAndShape>>& patternSnapshots,
                                   std::vector<std::unique_ptr<UndoShapePointLine>>& shapeSnapshots);
    // Each takes those items out of the pattern's current lists and its
    // children, appending them to the snapshot's removed lists; the owned
    // lists keep them. The snapshot must be one of the pattern taken before.
    void RemoveSelectedInternalShapes(UndoPatternAndShape& snapshot);
    // The internal shapes linked (symmetric twin, instances as asked) to
    // those the snapshot lists as removed leave their patterns too.
    void RemoveLinkedInternalShapes(UndoPatternAndShape& snapshot, bool symmetric, bool instanced);
    void RemoveSelectedPrintTextures(UndoPatternAndShape& snapshot);
    void RemoveSelectedDummyShapes(UndoPatternAndShape& snapshot);
    void RemoveSelectedAnnotations(UndoPatternAndShape& snapshot);

    // --- Data (Part of the pattern record where a key is named). ---
    Shape2DList listInnerShapeOwned{false};
    Shape2DList listInnerShape{false}; // "listInnerShape"
    DummyShape2DList listDummyShape; // "listDummyShape"
    DummyShape2DList listDummyShapeOwned;
    DummyShape2DList listReferenceLine; // "listReferenceLine"
    DummyShape2DList listReferenceLineOwned;
    TextureShapeList* listTextureShapeOwned = nullptr;
    TextureShapeList* listTextureShape = nullptr;
    PinList* listPin = nullptr; // "listPin"
    PinList* listPinOwned = nullptr;
    // 3D-mesh vertices selected on the pattern.
    std::set<uint32_t> setSelectedVertex;
    float fAdditionalRenderingThickness = 0.0f; // "fAdditionalRenderingThickness"
    // Preview of the mesh at an arrangement point; released on deselection.
    std::vector<vec3> arrArrangedPosition3D;
    float fEdgeLength = 20.0f; // "fEdgeLength"
    bool bDisplayFlag = true;
    bool bSuperimposed = false; // "bSuperimposed"
    uint8_t ucSmartPlaced = 0;
    uint8_t ucSmartArrangementOption = 1;
    std::vector<vec3> arrSavedPosition3D;
    bool bSavedDraped = false;
    std::map<uint32_t, vec2> mapVertexOffset2D;
    QString qsGradeRuleName; // "qsGradeRuleName"
    uint32_t uiDefaultGradingSize = 0; // "uiDefaultGradingSize"
    // Simulation topology: edge table, per-edge triangles, per-triangle
    // neighbours.
    HashTable edgeTableSim;
    std::vector<std::vector<uint32_t>> arrEdgeTrianglesSim;
    std::vector<std::vector<uint32_t>> arrTriangleNeighboursSim;
    // Mesh topology and the first triangle in the garment numbering.
    HashTable edgeTable;
    std::vector<std::vector<uint32_t>> arrEdgeTriangles;
    std::vector<uint32_t> arrTriangleEdges; // three edge ids per triangle
    std::vector<std::vector<uint32_t>> arrVertexTriangles;
    uint32_t uiTriangleOffset = 0;
    Voxel voxel;
    // The patterns that replace this one, with their 2D offsets.
    std::vector<std::pair<FabricShape2D*, vec2>> listSourcePattern;
    std::vector<SteamStroke*> listSteamStrokeOwned;
    std::vector<SteamStroke*> listSteamStroke; // "listSteamStroke"
    // One shrinkage pair per 2D mesh triangle; the pattern's (fLu, fLv)
    // where nothing was steamed.
    std::vector<SteamStrokeTriangle> listSteamTriangle;
    // The triangles whose pair differs from (fLu, fLv).
    std::vector<int> arrSteamTriangleIndex;
    // Three 2D vertex indices per steamed triangle.
    std::vector<uint32_t> arrSteamDrawIndex;
    // One RGBA colour per 2D vertex.
    std::vector<vec4> arrSteamDrawColor;
    // Set when arrSteamDrawColor changed, for the drawing to upload it.
    bool bSteamColorsChanged = false;
    Arrangement arrangement; // "mapArrange"
    // Not owned.
    Controller* clothController = nullptr;
    // One per 2D vertex, from the old stream format.
    std::vector<int32_t> arrVertexIntLegacy;
    bool bDraped = false; // "bDraped"
    mat4 m4OffsetMatrix; // "m4OffsetMatrix"
    PrintTextureList listPrintTexture{false}; // "listPrintTexture"
    PrintTextureList listPrintTextureOwned{false};
    // Notch marks for the pattern exchange, in (start, end) pairs.
    std::vector<vec2> arrNotchSegment2D;
    int iPickedTriangle = -1;
    float fPickedWeight1 = 0.0f;
    float fPickedWeight2 = 0.0f;
    // Owns its points.
    UBPList* listUBP = nullptr;
    std::vector<VirtualSeamPointPair*>* listVirtualSeamPointPair = nullptr;
    std::vector<std::set<GarmentVertexPair>> arrVertexLink;
    std::vector<std::set<GarmentVertexPair>> arrVertexLink2;
    std::vector<std::set<uint32_t>> arrWeldGroup;
    std::vector<std::vector<uint32_t>> arrVertexTriangles2D;
    bool bMarkedForUpdate = false;
    std::vector<uint8_t> arrVertexFlag1;
    std::vector<uint8_t> arrVertexFlag2;
    std::vector<uint8_t> arrPinnedVertex;
    bool bReinforced = false; // "bReinforced"
    int iHoverVertex = -1;
    bool bShowHoverVertex = false;
    GrainLine grainLine;
    QString qsCategoryForDXF; // "qsCategoryForDXF"
    uint32_t uiQuantityForDXF = 1; // "uiQuantityForDXF"
    Annotation2DList listMemoOwned{false};
    Annotation2DList listMemo{false}; // "listMemo"
    bool bNeedsInitialPlacement = true;
    // Made by the drawing on first use (none before).
    VertexBuffers* overlayBufferSet = nullptr;
    VertexBuffer* overlayPositionBuffer = nullptr;
    VertexBuffer* overlayBuffer2 = nullptr;
    IndexBuffer* overlayIndexBuffer = nullptr;
    std::vector<IndexBuffer*> arrOverlayIndexBuffer2D;
    std::vector<IndexBuffer*> arrOverlayIndexBuffer3D;
    QString qsRenderName;
    bool bSymmetricSewing = false; // "bSymmetricSewing"
    // Empty: every factor is 1.
    std::vector<int32_t> arrTriangleFactor;
    std::vector<TriangleListPair> listTriangleListPair; // "listTriangleListPair"
    // --- Child shapes' triangle sets (PatternChildShapeMeshes.cpp). ---
    // The triangle sets that inner shapes with a fabric of their own (a
    // partial fabric, a taped line's band) made on the 2D mesh go; sets read
    // from a file stay.
    void ClearChildShapeMeshCaches();
    // For the inner shapes at the positions (of listInnerShape), each with
    // its fabric: the triangles of the 2D mesh whose centre lies in the
    // shape become a set with the fabric's physical property. A band shape
    // must be found in lines.
    void RebuildChildShapeMeshes(const std::vector<size_t>& positions,
                                 const std::vector<std::shared_ptr<Fabric>>& fabrics,
                                 const std::map<Shape2D*, ThickRegion*>& regions,
                                 const std::map<Shape2D*, Line*>& lines);
    // The sets RebuildChildShapeMeshes made, with their properties.
    std::vector<std::shared_ptr<PatternPhysicalProperty>> childShapeProperties;
    std::vector<std::vector<uint32_t>> arrOverlayIndex2D;
    std::vector<std::vector<uint32_t>> arrOverlayIndex3D;
    std::vector<PatternPhysicalProperty*> listOwnedPhysicalProperty;
    std::vector<DummyShape2D*> listDisplayShapeThickLine1;
    std::vector<DummyShape2D*> listDisplayShapeThickLine2;
    std::vector<DummyShape2D*> listDisplayShapeNotch;
    std::vector<DummyShape2D*> listDisplayShapeButtonHead;
    std::vector<DummyShape2D*> listDisplayShapeButton;
    std::vector<DummyShape2D*> listDisplayShapeButtonMark;
    std::vector<DummyShape2D*> listDisplayShapePrint;
    Annotation2DList listDisplayAnnotation{false};
    DummyShape2D* grainLineDisplayShape = nullptr;
    Annotation2D* displayAnnotation = nullptr;
    std::vector<PatternDisplayLabel> listDisplayLabel;
    // Position in the garment's pattern list.
    uint32_t uiSelfIndex = 0;

protected:
    // Deletes the display shapes and takes the display annotations out of
    // the children and deletes them.
    void ClearDisplayObjects();
    // Deletes the per-set index buffers and empties the triangle sets.
    void ClearTriangleSetOverlays();
    // Steps 2 to 17 of the full copy.
    void CopyFromSource(Pattern& source, bool mirror, const vec3* offset, const vec2& centre2D, const vec2& origin2D,
                        bool withMeshes, int normalOffsetMode, bool linkCopy, bool copyButtonHoles, bool copyPrints);
    // Pins of the source's link (when not a link copy) and the pin-group
    // shift; steps 10 to 12 of the full copy.
    void CopyPinsFromLinkSource(const Pattern& source, bool linkCopy);
    // The source's outline in this pattern's point and line stores, mirrored
    // about the vertical line x = mirrorX when asked, its local matrix moved
    // by the offset.
    void CopyOutlineFrom(const Shape2D& source, bool mirror, float mirrorX, const vec2& offset);
    // Copies of the source's dummy shapes (and reference lines), owned by
    // this pattern through the owned twin list.
    void CopyDummyShapesFrom(const Pattern& source);
    void CopyReferenceLinesFrom(const Pattern& source);
    // The rendering thickness and the particle distance (at least 0.8).
    void CopyThicknessesFrom(const Pattern& source);
    // Deletes every owned item; the first steps of the destructor.
    void ReleaseOwnedItems();
    // The texture-coordinate refresh of constructors 2, 4 to 7 and 12.
    void RefreshTextureCoordinatesOfTwins();

    // Attached trims (PatternAttachedTrims.cpp).
public:
    // The button heads anchored on this pattern and the buttonholes on it
    // are placed again at their anchors; nothing without a pattern editor.
    void UpdateAttachedTrims();

    // --- Meshing from the segments laid for sewing (PatternMeshing.cpp). ---
public:
    // Set by the editor once the sewing re-mesh has laid this pattern's
    // segments and points: Remesh then meshes from them, since cutting the
    // outline anew at the pattern's own particle distance would lose the
    // point counts both sides of each seam were given. Dropped when the
    // pattern builds its own segment graph, when its segments are emptied
    // and when it is marked for a re-mesh.
    bool HasSegmentsLaidForSewing() const { return bSegmentsLaidForSewing; }
    void SetSegmentsLaidForSewing(bool value) { bSegmentsLaidForSewing = value; }
    // The segment graph Remesh meshes from: the laid one while it holds,
    // else BuildSegmentGraph.
    void EnsureSegmentGraph();
    void ReleaseCaches() override;

private:
    bool bSegmentsLaidForSewing = false;

    // Inner-shape segment marks (PatternInnerShapeSegments.cpp)
public:
    // After the outline points are laid for sewing: the segments of inner
    // shapes (holes aside) that lie outside the pattern or inside one of its
    // holes are marked and left out of the mesh with their points; the
    // points they share with the outline or a hole stay in it.
    void UpdateInternalShapeSegments();
};

// The drawing of patterns in the 2D window, from the render library.
struct PatternDrawing {
    void (*draw2D)(Pattern& pattern, unsigned int flags, bool inSync, int state, Camera* camera,
                   const KqGradingRuleData* table) = nullptr;
    void (*drawSymmetryLink2D)(Pattern& pattern) = nullptr;
    void (*drawInstanceLink2D)(Pattern& pattern) = nullptr;
    void (*drawPickedSurfacePoint2D)(Pattern& pattern) = nullptr;
    void (*drawSelectedVertexCells2D)(Pattern& pattern) = nullptr;
    void (*drawTexturedForImage)(Pattern& pattern) = nullptr;
};
// Installs the drawing (null removes it); the table must outlive its use.
void SetPatternDrawing(const PatternDrawing* drawing);

// The groups of the list, in order and each once, that have a seam-line
// pair with a side on the pattern.
std::vector<SeamLinePairGroup*> FindSeamGroupsOfPattern(const Pattern* pattern, const SeamLinePairGroupList& groups);

// Sets the bending scale of every group of the list that touches the
// pattern (each group once); the group passes it on to its pairs.
void SetSeamBKScaleForPattern(const Pattern* pattern, float value, const SeamLinePairGroupList& groups);

} // namespace Quilvane
