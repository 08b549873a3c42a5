#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Element/ICopyVertexBufferHandler.h"
#include "Source/Ingredient/Element/IRenderable.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairProperty.h"

namespace Quilvane {

class BendingWing;
class IndexPair;
class KqVariantMap;
class Texture;
class TopStitchStyleProperty;
class Controller;
class Line;
class ParametricLine;
class Pattern;
class PatternList;
class SeamLinePairGroup;
class Shape2D;
class VertexBuffers;

// The cloth mesh of one side as the fold queries read it: triangles (three
// vertex indices each) and 3D positions in millimetres, which a fold moves.
struct SeamSideMesh {
    const uint32_t* triangles = nullptr;
    uint32_t triangleCount = 0;
    vec3* positions = nullptr;
    uint32_t vertexCount = 0;

    bool IsValid() const { return triangles != nullptr && positions != nullptr; }
    // The cloth mesh of the pattern; empty (not valid) without one.
    static SeamSideMesh OfPattern(Pattern* pattern);
};

// One 1:1 sewing: side 0 and side 1, mesh point i of side 0 sewn to mesh
// point i of side 1. A group derives its pairs and copies its property
// block into them; the pair records the solver springs and bending wings
// made for it and pushes its rest fold and bending scale into those wings.
class SeamLinePair : public SeamLinePairProperty, public IRenderable, public ICopyVertexBufferHandler {
public:
    SeamLinePair();
    // ConstructFromLines: the defaults, then copies of the two lines.
    SeamLinePair(const SeamLine& side0, const SeamLine& side1);
    SeamLinePair(const SeamLinePair&) = delete;
    SeamLinePair& operator=(const SeamLinePair&) = delete;
    ~SeamLinePair() override;

    // Resets a fresh pair: property defaults, no solver binding, both sides
    // reset as seam lines, side 0 marked as the first side.
    void Init();

    SeamLine& GetSide(int side) { return side == 1 ? arrSeamLine[1] : arrSeamLine[0]; }
    const SeamLine& GetSide(int side) const { return side == 1 ? arrSeamLine[1] : arrSeamLine[0]; }
    SeamLine& GetSide1() { return arrSeamLine[0]; }
    SeamLine& GetSide2() { return arrSeamLine[1]; }
    const SeamLine& GetSide1() const { return arrSeamLine[0]; }
    const SeamLine& GetSide2() const { return arrSeamLine[1]; }
    void SetLines(const SeamLine& line0, const SeamLine& line1);
    void MarkSides();
    // Neither side keeps a puckering normal map (the group hands out its
    // own afterwards).
    void ClearNormalMaps();
    void Show();
    void Hide();

    bool IsEnabled() const { return bActive; }
    void SetEnabled(bool value) { bActive = value; }
    float GetBKScale() const { return fBKScale; }
    // Stores the scale without pushing it to the solver.
    void SetBKScale(float value) { fBKScale = value; }
    bool IsSkipped() const { return bSkip; }
    void SetSkipped(bool value) { bSkip = value; }
    // Active, both sides valid and not skipped: the pair joins the welding.
    bool TakesPart() const { return bActive && arrSeamLine[0].IsValid() && arrSeamLine[1].IsValid() && !bSkip; }
    bool IsPuckeringShown() const { return bPuckeringShow; }
    void SetPuckeringShow(bool value) { bPuckeringShow = value; }
    SeamOn3D GetSeamOn3D() const { return enSeamOn3D; }

    SeamLinePairGroup* GetOwnerGroup() const { return pOwnerGroup; }
    void SetOwnerGroup(SeamLinePairGroup* group) { pOwnerGroup = group; }
    SeamLinePair* GetSourcePair() const { return pSourcePair; }
    int32_t GetListIndex() const { return uiListIndex; }
    void SetListIndex(int32_t index) { uiListIndex = index; }
    bool HasPointMergeFailed() const { return bPointMergeFailed; }
    void SetPointMergeFailed(bool value) { bPointMergeFailed = value; }
    ElementOrigin& GetOrigin() { return origin; }

    // --- Solver binding. ---
    bool HasShapes() const;
    bool IsExcludedFromSimulation() const;
    bool HasSeamWings() const { return iSeamWingStart >= 0 && uiSeamWingCount != 0; }
    int32_t GetSeamWingStart() const { return iSeamWingStart; }
    uint32_t GetSeamWingCount() const { return uiSeamWingCount; }
    // What the cloth controller's rebuild made for the pair.
    void BindSeamWings(int32_t start, uint32_t count);
    std::vector<uint32_t>& GetSpringIndices() { return arrSpringIndex; }
    const std::vector<uint32_t>& GetSpringIndices() const { return arrSpringIndex; }
    // The sides take the cloth-mesh vertices under them from their shapes'
    // current meshes (covered segments, then mesh point indices), each side
    // that lies on meshed, or both when it is null; a side not meshed yet,
    // or given by its vertices alone, is left as it is. A pair that is not
    // usable, or a side whose segments do not match it, loses its indices.
    void RebuildMeshPointIndices(const Pattern* meshed);
    // Both sides' mesh point counts when they are equal; otherwise 0, the
    // pair is flagged and a log line names the counts: the pair then gets
    // neither springs nor bending wings.
    size_t GetSewnPointCount() const;
    bool HasPointCountMismatch() const { return bPointCountMismatch; }

    void SetRestSineAngle(float s);
    void SetFoldAngleDegrees(int degrees);
    int GetFoldAngleDegrees() const;
    // Pushes fBKScale into the wings of the controller's solver.
    void ApplyBendingScale(Controller* controller);
    void SetBendingScale(float f);
    void SetBendingLevel(int level);
    int GetBendingLevel() const;

    // --- Queries over the two sides (SeamLinePairQueries.cpp). ---
    bool UsesPattern(const Shape2D* pattern) const;
    bool InvolvesPatternOf(const Shape2D* shape) const;
    bool ConnectsPatternsIn(const std::vector<Shape2D*>& patterns, bool requireSelected) const;
    bool LiesOnLine(const SeamLine* line) const;
    bool OverlapsLine(const ParametricLine* line) const;
    bool TouchesOutlineLine(const Shape2D* shape, const Line* line) const;
    bool IsSameAs(const SeamLinePair& other) const;
    bool IsUsable(bool stored, bool checkLengths) const;
    bool HasComparableLengths(bool check) const;
    bool AreOutlineParametersInRange() const;
    // Both sides lie on a pattern or on a hole of one.
    bool IsBetweenPatterns() const;
    // Kept 1 mm apart when sewn: not between patterns, or offset along the
    // boundary.
    bool IsOffsetSeam() const { return bOffsetOnBoundary || !IsBetweenPatterns(); }
    // Side number 1 or 2 picks side (number − 1) mod 2.
    void FindOutlineLineOfSide(int sideNumber, Pattern*& pattern, Line*& line) const;

    // --- Fold geometry (SeamLinePairFold.cpp). The forms without meshes
    // read the sides' patterns. ---
    int FindSegmentTriangle(int side, int j) const;
    int FindSegmentTriangle(const SeamSideMesh& mesh, int side, int j) const;
    bool AreWindingsAligned() const;
    bool AreWindingsAligned(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1) const;
    // Radians in [0, 2π]; π is flat.
    float GetFoldAngle(int j) const;
    float GetFoldAngle(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1, int j) const;
    bool IsSewnIn3D() const;
    bool IsSewnIn3D(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1) const;
    void FoldOtherSide(int side, int j, float target);
    void FoldOtherSide(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1, int side, int j, float target);
    void SetRestFoldFromMesh();
    void SetRestFoldFromMesh(const SeamSideMesh& mesh0, const SeamSideMesh& mesh1);
    // Set when a fold query found the two sides not meeting in 3D (or not
    // meshed alike); the query then answered its fallback.
    bool HasFoldFault() const { return bFoldFault; }
    void ClearFoldFault() { bFoldFault = false; }

    // --- Saved forms (SeamLinePairRecord.cpp). ---
    // Both seam lines, the origin's line index, the solver binding's spring
    // list and six fields of the block; the group saves the rest. The seam
    // lines name their styles in styles.
    void Save(KqVariantMap& map, const ThickLineStyles& styles);
    // Reads a pair into this fresh one for the owner group (null: logged
    // and nothing read). Topstitch and puckering lists of older files go to
    // the owner.
    void Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner, const PatternList& patterns,
              uint32_t offset, const QString& folder, const ThickLineStyles& styles);
    // The stream form of older garment files: text to version 49, binary
    // from 50. False when the stream ends early or holds what no writer
    // made; the pair then keeps what was read.
    bool LoadLegacy(FILE* file, int version, SeamLinePairGroup* owner, const PatternList& patterns, uint32_t offset,
                    int32_t springOffset, const QString& folder, std::vector<TopStitchStyleProperty*>& newStyles);
    // One topstitch record of versions 84 to 251, laid onto the owner's
    // seam with a style of the Library (new styles are appended to
    // newStyles). False when the stream ends early.
    bool LoadLegacyTopstitch(FILE* file, int version, const QString& folder,
                             std::vector<TopStitchStyleProperty*>& newStyles);
    // The "SeamLinePair" element of the mesh metadata document; each side's
    // pattern is keyed by its position in the pattern list.
    void WriteXml(QXmlStreamWriter& writer, std::map<IndexPair, uint32_t>& vertexNumbers,
                  std::map<int, uint32_t>& patternOffsets, bool offsetMode) const;

    // --- Ribbon buffers (SeamLinePairRibbon.cpp). The ribbon along the seam
    // on the cloth: 2n vertices for the n mesh points of side 0. ---
    // Fresh arrays for side 0's point count; nothing below two points.
    void AllocateDrawBuffers();
    // Frees the arrays, empties the spring list, clears both sides.
    void ReleaseRenderData();
    bool HasRenderBuffers() const { return !pIndexBuffer.empty(); }
    const std::vector<float>& GetPositionBuffer() const { return pPositionBuffer; }
    const std::vector<float>& GetTexCoordBuffer() const { return pTexCoordBuffer; }
    const std::vector<uint32_t>& GetIndexBuffer() const { return pIndexBuffer; }
    // The ribbon's vertices from the side's cloth mesh positions and vertex
    // normals (one vec3 per mesh vertex): 1 mm to either side of each mesh
    // point, lifted 0.5 along its normal. Nothing without a texture, or
    // when a mesh point lies outside the arrays.
    void UpdateRibbonGeometry(const Texture* texture, const std::vector<vec3>& positions,
                              const std::vector<vec3>& normals);
    // The same from the cloth mesh of the side that lies on a pattern.
    void UpdateRibbonGeometry(const Texture* texture);
    // --- Buffer objects of the ribbon (SeamLinePairRibbon.cpp), made
    // through the installed buffer backend while vertex buffer objects are
    // in use: positions of 2n vertices in slot 0, their texture
    // coordinates in slot 3 and 2n indices. ---
    VertexBuffers* GetVertexBuffers() const { return pVertexBuffers; }
    bool HasVertexBuffers() const { return pVertexBuffers != nullptr; }
    void CreateVertexBuffers();
    void DeleteVertexBuffers();
    // A pair has no render name: asking for one is a programming error.
    void SetRenderName(const QString& name) override;
    QString GetRenderName() const override;
    bool HasBuffers() const override { return HasVertexBuffers(); }
    void CreateBuffers() override { CreateVertexBuffers(); }
    void ReleaseBuffers() override { DeleteVertexBuffers(); }
    // count indices from indices + first: through the buffers (n position
    // components) when there are any, else from the client arrays.
    void DrawElements(int n, unsigned int mode, int first, int count, const uint32_t* indices) override;
    // Into the slot's buffer when there is one, else as the client array;
    // nothing for null data. The ribbon has no normals or colours: handing
    // them is a programming error.
    void CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyNormals(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyColors(int n, int m, int k, int componentBytes, const float* data) override;
    void CopyTextureCoordinates(int n, int m, int k, int componentBytes, const float* data) override;

    // Width and colour of the 2D connector lines for the drawing mode.
    void GetConnectorStyle(int mode, bool selected, bool highlighted, bool twinSelected, float& width,
                           vec3& color) const;

    // --- Drawing (SeamLinePairDraw.cpp, render library). ---
    void DrawRibbon3D(const Texture* texture);
    void DrawSeam2D(int mode, bool emphasised, bool selected, bool highlighted, bool twinSelected, bool showAlways,
                    float view, bool a, bool b);
    void DrawSeam3D(bool useColor, const vec4& color, float width);
    void DrawConnectors2D(int mode, bool selected, bool highlighted, bool twinSelected, bool showAlways);
    void DrawBlockBand2D(bool frozen, bool selecting, bool selected);

private:
    // The two common last steps of both stream forms.
    void FinishLegacyRead();

    // The wings of the controller's solver, when a push may go there.
    std::vector<BendingWing>* GetPushTarget(Controller* controller) const;
    // Flags the pair and logs the first time.
    void ReportFoldFault(const char* what) const;
    bool IsFoldIndexInRange(const SeamSideMesh& mesh, int side, int j) const;

    SeamLine arrSeamLine[2];
    int32_t iSeamWingStart = -1;
    int32_t uiListIndex = 0;
    std::vector<uint32_t> arrSpringIndex;
    bool bPointMergeFailed = false;
    ElementOrigin origin;
    uint32_t uiSeamWingCount = 0;
    SeamLinePair* pSourcePair = nullptr;
    SeamLinePairGroup* pOwnerGroup = nullptr;
    bool bSkip = false;
    mutable bool bPointCountMismatch = false;
    mutable bool bFoldFault = false;
    std::vector<float> pPositionBuffer;
    std::vector<float> pTexCoordBuffer;
    std::vector<uint32_t> pIndexBuffer;
    VertexBuffers* pVertexBuffers = nullptr;
};

} // namespace Quilvane
