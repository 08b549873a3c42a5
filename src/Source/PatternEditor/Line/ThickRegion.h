#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ICopyVertexBufferHandler.h"
#include "Source/Ingredient/Element/IRenderable.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Line/ThickRegionEdge.h"
#include "Source/PatternEditor/Line/ThickRegionQuad.h"
#include "Source/PatternEditor/Line/ThickRegionVertex.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"

namespace Quilvane {

class IndexBuffer;
class Line;
class MatMesh;
class MatShape;
class Material;
class PuckeringProperty;
class SeamLineNormalMapProperty;
class Shape2D;
class StitchNormalMapProperty;
class StitchProperty;
class Texture;
class ThickParametricLine;
class VertexBuffers;
class glShader;
struct MeshExportOptions;

// What a band shows. Code 5 is never used.
enum class ThickRegionKind : int32_t {
    Stitch = 0,
    Puckering = 1,
    SeamNormalMap = 2,
    WidthBand = 3,
    StitchNormalMap = 4,
    InstructionSymbol = 6,
};

// The visible band one style lays along one thick line: a stitch row, a
// puckering band, a seam or stitch normal-map band, a width band (outer seam
// allowance, instruction line body) or an instruction symbol. Its geometry is
// derived from the line and the style and never saved; the owner line creates,
// rebuilds and deletes it. Builders work in pattern (world) space and map the
// result into the shape's local space at the end. Its Mesh2D part is the
// band's render mesh once it is bound to the cloth.
class ThickRegion : public Element, public Mesh2D, public IRenderable, public ICopyVertexBufferHandler {
public:
    // ---- construction, records and coordinates --------------------------
    ThickRegion();
    ThickRegion(ThickParametricLine* line, PuckeringProperty* puckering, int side, bool rebuild);
    ThickRegion(ThickParametricLine* line, int64_t value, ThickRegionKind kind, int side, bool rebuild);
    ThickRegion(ThickParametricLine* line, SeamLineNormalMapProperty* seamNormalMap, const int& side, bool rebuild);
    ThickRegion(ThickParametricLine* line, StitchNormalMapProperty* stitchNormalMap, bool rebuild);
    ThickRegion(ThickParametricLine* line, StitchProperty* stitch, bool asNormalMap, int side, bool clip, bool rebuild);
    // Takes ownership of ownedWidth.
    ThickRegion(ThickParametricLine* line, float* ownedWidth, const int& side, float widthValue, bool rebuild);
    ThickRegion(const ThickRegion&) = delete;
    ThickRegion& operator=(const ThickRegion&) = delete;
    ~ThickRegion() override;

    void Init();
    // Deletes edges and vertices and destroys the quads; the render mesh,
    // the quad-of-vertex table, the owned width and the buffers stay.
    void Clear();
    // The first vertex within 1e-5 of the point, or a new one appended.
    static ThickRegionVertex* FindOrAddVertex(const vec2& point, ThickRegionVertexList& vertices);
    void TransformVerticesToShape();
    void TransformQuadsToShape();
    // The point in pattern space lies on the line's shape.
    bool IsPointInsideShape(const vec2& point) const;

    ThickRegionKind GetKind() const { return kind; }
    int GetSide() const { return side; }
    ThickParametricLine* GetLine() const { return line; }
    int GetRenderLayer() const { return renderLayer; }
    void SetRenderLayer(int layer) { renderLayer = layer; }
    uint32_t GetRow() const { return row; }
    void SetRow(uint32_t value) { row = value; }
    int GetStitchIndex() const { return stitchIndex; }
    void SetStitchIndex(int index) { stitchIndex = index; }
    bool GetTexCoordsOnBind() const { return texCoordsOnBind; }
    void SetTexCoordsOnBind(bool on) { texCoordsOnBind = on; }
    float GetWidthScale() const { return widthScale; }
    void SetWidthScale(float scale) { widthScale = scale; }
    bool GetClipToPattern() const { return clipToPattern; }
    void SetClipToPattern(bool on) { clipToPattern = on; }
    float GetWidthValue() const { return widthValue; }
    const float* GetOwnedWidth() const { return ownedWidth; }
    const vec2& GetStartCap() const { return startCap; }
    const vec2& GetEndCap() const { return endCap; }
    PuckeringProperty* GetPuckering() const { return puckering; }
    StitchProperty* GetStitch() const { return stitch; }
    StitchNormalMapProperty* GetStitchNormalMap() const { return stitchNormalMap; }
    SeamLineNormalMapProperty* GetSeamNormalMap() const { return seamNormalMap; }
    ThickRegionEdgeList& GetEdges() { return edges; }
    const ThickRegionEdgeList& GetEdges() const { return edges; }
    ThickRegionVertexList& GetVertices() { return vertices; }
    const ThickRegionVertexList& GetVertices() const { return vertices; }
    std::vector<ThickRegionQuad>& GetQuads() { return quads; }
    const std::vector<ThickRegionQuad>& GetQuads() const { return quads; }

    // ---- style parameters -------------------------------------------------
    // Values by kind, from the region's style (0 or null without one).
    // Distance of the band from the line.
    float GetOffset() const;
    float GetOffsetValue() const;
    // Band width; width bands and instruction symbols report their owned
    // width negated (they lie away from the line).
    float GetWidth() const;
    // Band length per texture repeat.
    float GetTextureLength() const;
    float GetTextureScaleV() const;
    float GetTextureExtentV() const;
    Material* GetMaterial() const;
    Texture* GetTexture() const;
    Texture* GetNormalMapTexture() const;
    int GetNormalMapIntensity() const;
    void SetNormalMapIntensity(int percent);
    int GetRenderSide() const;
    float GetOuterSeamAllowanceWidth() const;
    void SetOuterSeamAllowanceWidth(float width);
    bool IsOuterSeamAllowance() const;
    bool IsInstructionLineRegion() const;
    bool UsesRightAngledCorners() const;
    bool IsWholeLoop() const;
    bool ExtendsEnd() const;
    bool IsJunctionLine(const Line* outlineLine, bool outer) const;

    void SetUpAsPuckering(ThickParametricLine* line, PuckeringProperty* puckering, ThickRegionKind kind, int side,
                          bool rebuild);
    void SetUpWithValue(ThickParametricLine* line, int64_t value, ThickRegionKind kind, int side, bool rebuild);
    void SetUpAsSeamNormalMap(ThickParametricLine* line, SeamLineNormalMapProperty* seamNormalMap, ThickRegionKind kind,
                              const int& side, bool rebuild);
    void SetUpAsStitchNormalMap(ThickParametricLine* line, StitchNormalMapProperty* stitchNormalMap,
                                ThickRegionKind kind, bool rebuild);
    void SetUpAsStitch(ThickParametricLine* line, StitchProperty* stitch, ThickRegionKind kind, int side, bool rebuild);
    void SetUpAsWidthBand(ThickParametricLine* line, float* ownedWidth, ThickRegionKind kind, const int& side,
                          float widthValue, bool rebuild);

    // ---- rebuild ------------------------------------------------------------
    // Derives edges, vertices and quads from the line and the style. A span of
    // no length keeps what the region had; a width or texture repeat that is
    // not a finite value of at least 0.01 mm leaves the region empty. The
    // argument has no effect.
    void Rebuild(bool flag);
    void BuildInstructionSymbol();
    void UpdateInstructionWidth();
    // Samples the owner's span of its shape's outline into edges between
    // points in pattern space, walking in the line's direction; pieces of no
    // length give no edge. Width bands keep each edge's outline line.
    void CollectLinePolyline(ThickParametricLine* owner, ThickRegionEdgeList& sourceEdges,
                             ThickRegionVertexList& sourcePoints, bool flag);
    // Reverses the edge chain; the normals stay.
    void ReverseDirection();
    // One texture per stitch dash; one continuous strip along other bands,
    // ended on a whole repeat (puckering excepted).
    void ComputeQuadTexCoords();
    void CollectOwnerLineEdges(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints);
    void CollectMeshEdges(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints);

    // ---- band outline ---------------------------------------------------------
    void ComputeEdgeNormals(ThickParametricLine* owner, ThickRegionEdgeList& sourceEdges,
                            ThickRegionVertexList& sourcePoints);
    void AddOffsetEdges(const ThickRegionEdgeList& sourceEdges, const ThickRegionVertexList& sourcePoints,
                        float offset);
    void BuildBandOutline(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints);
    void JoinOffsetEdges();
    void TrimEnds(ThickRegionEdge* firstEdge, ThickRegionEdge* lastEdge, const vec2& newStart, const vec2& newEnd,
                  const vec2& startCapDirection, const vec2& endCapDirection);
    float CollectEdgeBounds(std::vector<vec2>& minima, std::vector<vec2>& maxima, float margin) const;

    // ---- outline clean-up -------------------------------------------------------
    void RemoveCollapsingEdges(ThickRegionEdgeList& sourceEdges, ThickRegionVertexList& sourcePoints, float offset);
    void MergeShortEdges();
    void SplitAtSelfIntersections();
    void SplitEdgeAtPoints(const std::vector<vec2>& points, ThickRegionEdgeList::iterator& position);
    void RemoveEdgesNearOutline();
    bool IsClearOfOutline(const vec2& segmentStart, const vec2& segmentEnd) const;
    void RoundCorners();
    void SetEdgeNormalToward(ThickRegionEdge& edge, const vec2& direction) const;
    void MakeStitchQuad(const vec2& dashStart, const vec2& dashEnd, const vec2& sideDirection,
                        std::vector<vec2>& corners) const;

    // ---- end caps -------------------------------------------------------------
    void ComputeEndCaps(bool skipStart, bool skipEnd, bool adjacentLineOnly);
    void ComputeCornerEndCaps(bool capStart, bool capEnd, bool mirrorStart, bool mirrorEnd);
    void ComputeLineEndCaps(bool startEdgeWanted, bool endEdgeWanted);
    ThickRegionEdge* FindEndEdgeInsideShape(bool first) const;
    bool FindOutlineCrossing(const std::vector<int>& outlineLineIndices, const mat3& world, const mat3& inverseWorld,
                             const vec2& p, const vec2& s, vec2& crossing, vec2& pieceStart, vec2& pieceEnd) const;

    // ---- outer seam allowance ---------------------------------------------------
    void BuildOuterSeamAllowance();
    bool CutCornerAtLineJunction(ThickRegionEdgeList::iterator& t, ThickRegionEdgeList::iterator& u);
    bool JoinAtLineJunction(ThickRegionEdgeList::iterator& t, ThickRegionEdgeList::iterator& u);

    // ---- quads and stitch dashes ----------------------------------------------
    // One piece of a stitch row's layout along the chain: a dash (isStitch)
    // or a gap. sideDirection is the piece's direction turned a quarter turn
    // counter-clockwise, toward the normal of the edge the piece ends on.
    struct StitchDash {
        vec2 start{0.0f, 0.0f};
        vec2 end{0.0f, 0.0f};
        vec2 sideDirection{0.0f, 0.0f};
        bool isStitch = false;
    };
    // The most quads one band holds; far above any garment's, it bounds the
    // work a bad record can ask for.
    static constexpr size_t kMaxQuads = 200000;
    // Stitch lengths, gaps and band widths below this (mm) are refused.
    static constexpr float kMinBandLength = 0.01f;
    // The clip test, then, with split, a body quad cut into pieces of about
    // five band widths while it is longer than ten; nothing past kMaxQuads.
    void AddQuad(ThickRegionQuad quad, bool flag, bool split);
    void BuildBandQuads();
    void BuildStitchQuads(bool flag);
    // Dashes of dashLength and gaps of gapLength along the chain (positions
    // of points). A real corner (a turn of more than 10 degrees) ends the
    // piece in progress; a rest shorter than half a piece joins the one
    // before. Empty when a length is not a finite number, is negative, lies
    // below kMinBandLength without being 0, or both are 0.
    static std::vector<StitchDash> LayOutStitchDashes(const ThickRegionEdgeList& chain,
                                                      const ThickRegionVertexList& points, float dashLength,
                                                      float gapLength);
    // New shapes from the band outline (quads in the shape's local space);
    // the caller owns them.
    void BuildOutlineShapes(std::vector<Shape2D*>& closedShapes, std::vector<Shape2D*>& openShapes) const;

    // ---- instruction symbols ----------------------------------------------------
    // The points of a gather wave along the chain: a crest 5 to alternate
    // sides between marks 10 apart, the last mark moved to the chain's end.
    static std::vector<vec2> LayOutGatherWave(const ThickRegionEdgeList& chain, const ThickRegionVertexList& points);
    void BuildFoldArcs();
    void BuildFoldBracket();
    void BuildEndArrow(bool atStart);
    void BuildShrinkArrows();
    void BuildGatherWave();
    void BuildCutLineSymbol();

    // ---- mesh on the cloth ------------------------------------------------------
    // Rebuilds the band, then cuts its quads along the cloth triangles of the
    // owner pattern (triangles: the pattern's triangle records, their flag
    // used as a visit mark and 0 again on return; hash: their cell grid).
    void BindToCloth(std::vector<Mesh2DTriangleBox>& triangles, const Voxel& hash);
    // The cut alone, of the quads as they stand.
    void BindQuadsToCloth(std::vector<Mesh2DTriangleBox>& triangles, const Voxel& hash);
    // 3D positions, normals and render indices from the pattern's render
    // shape. The back side is written only into double-sided arrays; a
    // binding that names a vertex the render shape lacks is skipped.
    void UpdateFromCloth(bool doubleSided);
    // offsets: 2 × vertex count values, front then back; makes the arrays
    // double-sided.
    void SetThicknessOffsets(const float* offsets);
    // Texture coordinates of the render vertices from their quads; the
    // argument has no effect.
    virtual void ComputeTexCoords(float unused);
    // A stitch band's render-shape positions, placed and axis-mapped; a new
    // array for the caller, null for other bands or without a render shape.
    vec3* GetExportPositions(const MeshExportOptions& mapping, uint32_t& count) const;
    void ApplyStitchMaterial();
    MatMesh* GetMatMesh(const unsigned int& index) override;
    MatShape* GetMatShape() const { return matShape; }
    void SetMatShape(MatShape* shape) { matShape = shape; }
    // The owner pattern's render shape; null without a pattern.
    MatShape* GetPatternRenderMesh() const;
    // Per render vertex, the quad it was cut from and the cloth triangle it
    // lies on.
    const std::vector<uint32_t>& GetQuadOfVertex() const { return quadOfVertex; }
    const std::vector<uint32_t>& GetBoundTriangles() const { return boundTriangles; }
    // n after binding, 2n once double-sided.
    uint32_t GetRenderEntryCount() const { return renderEntryCount; }
    const vec3* GetRenderPositions() const { return renderPositions; }
    const vec3* GetRenderNormals() const { return renderNormals; }
    const std::vector<uint32_t>& GetRenderIndices() const { return renderIndices; }

    // ---- render interfaces --------------------------------------------------------
    // The render model's calls map onto the interfaces as: CreateBuffers,
    // ReleaseBuffers and HasBuffers the buffer set; CopyVertexPositions,
    // CopyNormals and CopyTextureCoordinates the three streams (colours are
    // refused); DrawElements the indexed draw. Sizes are fixed for 2n
    // vertices, n = the binding count.
    VertexBuffers* GetVertexBuffers() const { return vertexBuffers; }
    bool HasVertexBuffers() const { return vertexBuffers != nullptr; }
    void CreateVertexBuffers();
    void DeleteVertexBuffers();
    void SetRenderName(const QString& name) override;
    QString GetRenderName() const override;
    bool HasBuffers() const override { return HasVertexBuffers(); }
    void CreateBuffers() override { CreateVertexBuffers(); }
    void ReleaseBuffers() override { DeleteVertexBuffers(); }
    void DrawElements(int n, unsigned int mode, int first, int count, const uint32_t* indices) override;
    void DrawElementsWithIndexBuffer(int n, unsigned int mode, int first, int count, const uint32_t* indices,
                                     IndexBuffer* buffer) override;
    void CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyNormals(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyColors(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyTextureCoordinates(int n, int m, int k, int componentBytes, const float* data) override;
    // Flags the position, normal and index buffers for upload.
    void InvalidateRenderBuffers();

    // ---- 2D drawing and picking ---------------------------------------------------
    // The band in the pattern window (GL/ThickRegionDraw.cpp): stitch rows
    // as textured quads (only with the flag and a material), instruction
    // lines and outer seam allowances as outlines.
    void Draw2D(bool flag);
    void DrawInstructionOutline(const vec4& colour);
    void DrawOuterSeamAllowanceOutline();
    // Normal-map quads under the pattern's placement (which must be in the
    // map); program may be null.
    void DrawTexturedQuads(glShader* program, const std::map<const Shape2D*, mat3>& placements);
    // The outline as a point list, in the shape's space or (local false) in
    // pattern space.
    void GetOutlinePolyline(std::vector<vec2>& points, bool local) const;
    vec2 GetStartPoint() const;
    vec2 GetEndPoint() const;
    // 1 near the first end, 2 near the last, 3 on a quad, else 0; point in
    // the shape's space; a distance equal to the tolerance does not hit.
    int HitTest(const vec2& point, float tolerance, float& ratio, Line*& hitLine) const;

    // ---- colourway ------------------------------------------------------------
    // The material a stitch row was last shown with (held with one count), so
    // that a colourway switch reaches the bands that draw it; null before the
    // first refresh.
    Material* GetShownMaterial() const;
    void RefreshColorway();

private:
    ThickRegionKind kind = ThickRegionKind::Stitch;
    int32_t side = 0;
    int32_t renderLayer = 2;
    ThickParametricLine* line = nullptr;
    ThickRegionEdgeList edges;
    ThickRegionVertexList vertices;
    vec3* renderPositions = nullptr;
    vec3* renderNormals = nullptr;
    std::vector<ThickRegionQuad> quads;
    std::vector<uint32_t> quadOfVertex;
    int64_t value = 0;
    PuckeringProperty* puckering = nullptr;
    StitchProperty* stitch = nullptr;
    float* ownedWidth = nullptr;
    StitchNormalMapProperty* stitchNormalMap = nullptr;
    SeamLineNormalMapProperty* seamNormalMap = nullptr;
    MatShape* matShape = nullptr;
    uint32_t row = 0;
    bool texCoordsOnBind = false;
    vec2 startCap{0.0f, 0.0f};
    vec2 endCap{0.0f, 0.0f};
    float widthScale = 1.0f;
    VertexBuffers* vertexBuffers = nullptr;
    bool flagA = true;
    bool flagB = true;
    bool clipToPattern = false;
    float widthValue = 0.0f;
    int32_t stitchIndex = 0;

    // ---- private state of the builders ------------------------------------------

    // mesh on the cloth
    std::vector<uint32_t> boundTriangles;
    std::vector<uint32_t> renderIndices;
    uint32_t renderEntryCount = 0;

    // colourway
    HeldElement shownMaterial;
};

} // namespace Quilvane
