#pragma once

#include <cstdint>
#include <vector>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/ElementOrigin.h"
#include "Source/PatternEditor/SeamLine.h"
#include "Source/PatternEditor/SeamLinePairProperty.h"

namespace Quilvane {

class BendingWing;
class Controller;
class Line;
class ParametricLine;
class Pattern;
class PatternList;
class SeamLinePairGroup;
class Shape2D;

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
class SeamLinePair : public SeamLinePairProperty {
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

private:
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
};

} // namespace Quilvane
