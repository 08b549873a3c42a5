#pragma once

#include <cstdint>
#include <vector>

#include <QStringList>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Symmetry.h"
#include "Source/PatternEditor/ParametricLineGroup.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLinePairList.h"
#include "Source/PatternEditor/SeamLinePairProperty.h"
#include "Source/PatternEditor/SeamLineStitch.h"

namespace Quilvane {

class Line;
class Pattern;
class Shape2D;

// One M:N sewing between two sides, each an ordered group of thick lines
// along pattern outlines. The group derives its 1:1 pairs from the sides on
// first use (cutting both at matching length ratios) and drops them whenever
// a side line changes; its property block is copied into every pair. Its
// symmetry partner is the twin group on the mirrored patterns.
class SeamLinePairGroup : public Symmetry, public Element, public SeamLinePairProperty, public SeamLinePairGroupLink {
public:
    // Element type 58, named "SeamLinePairGroup_<ID>", the defaults, and the
    // palette's current colour (the palette does not advance).
    SeamLinePairGroup();
    // The source's side lines copied; the next palette colour when newColor
    // is set (the palette advances), else the source's colour. Property
    // block, ratios, pairs and stitches are not copied.
    SeamLinePairGroup(const SeamLinePairGroup& source, bool newColor);
    SeamLinePairGroup& operator=(const SeamLinePairGroup&) = delete;
    ~SeamLinePairGroup() override;

    // Takes over an existing 1:1 pair: its block and lines become the
    // group's, the pair its first primary pair.
    static SeamLinePairGroup* ConstructFromPair(SeamLinePair* pair, bool withTwin, bool addedByUser);

    // --- Element overrides: the selection is the side lines'. ---
    bool IsSelected() const override;
    void Select() override;
    void Deselect() override;
    void SetSelecting() override;
    void ClearSelecting() override;

    // --- Symmetry overrides (SeamLinePairGroupTwin.cpp). ---
    // Links the groups and their lines index by index; nothing when the
    // line counts of a side differ. Another kind of element is refused.
    void SetPartner(Symmetry* other) override;
    Symmetry* Unlink(SymmetryPairVector& record) override;
    SeamLinePairGroup* GetTwin() const;

    // --- Sides and colour. ---
    // Any index other than 1 gives side 0.
    ParametricLineGroup& GetSide(int index) { return index == 1 ? side1 : side0; }
    const ParametricLineGroup& GetSide(int index) const { return index == 1 ? side1 : side0; }
    ThickParametricLineList& GetSideLines(int side);
    // Index above 1: side 1. Null for an empty side.
    ThickParametricLine* GetLastLineOfSide(int index) const;
    // Appends the line (the group takes it) to side 0 or 1; a higher index
    // does nothing. With alsoTwin, its mirror joins the twin's side. False
    // when the mirror cannot be placed: the twin is then left as it was,
    // the group flagged and a log line written.
    bool AddSideLine(ThickParametricLine* line, int side, bool alsoTwin);
    void SetColor(const vec3& color);
    const vec3& GetColor() const { return v3Color; }
    bool HasMirrorFault() const { return bMirrorFault; }

    // --- Plain state. ---
    bool IsShown() const { return bShow; }
    bool IsSeamShown() const { return bShowSeam; }
    bool IsActive() const { return bActive; }
    void SetActive(bool value) { bActive = value; }
    bool IsAddedByUser() const { return bAddedByUser; }
    bool IsSubLayerUsed() const { return bUseSubLayer; }
    bool GetSubLayerDirection() const { return bSubLayerDirection; }
    int GetSubLayerDirectionIndex() const { return bSubLayerDirection ? 0 : 1; }
    bool GetSubLayerFace() const { return bSubLayerFace; }
    int GetSubLayerFaceIndex() const { return bSubLayerFace ? 1 : 0; }
    static QStringList GetSubLayerFaceItems();
    SeamOn3D GetSeamOn3D() const { return enSeamOn3D; }
    float GetBKScale() const { return fBKScale; }
    // Stores the scale and copies it into the pairs already built.
    void SetBKScale(float value);
    int GetBKScaleStep() const;
    float GetRestSineAngle() const { return fRestSineAngle; }
    int GetRestAngleDegrees() const;
    bool IsDraped() const { return bDraped; }
    void SetDraped(bool value) { bDraped = value; }
    bool IsUseRatio() const { return bUseRatio; }
    void SetUseRatio(bool value) { bUseRatio = value; }
    // The side's start ratio followed by its end ratio.
    float* GetRatioPair(int side) { return side == 1 ? &fSecondStartRatio : &fFirstStartRatio; }
    void SetRatios(float firstStart, float firstEnd, float secondStart, float secondEnd);
    bool IsMarked() const { return bMarked; }
    void SetMarked(bool value) { bMarked = value; }
    int GetConnectionKind() const { return iConnectionKind; }
    bool IsFromBlock() const { return bFromBlock; }
    void SetFromBlock(bool value) { bFromBlock = value; }
    SeamLinePairGroup* GetOriginGroup() const { return pOriginGroup; }
    uint32_t GetSaveIndex() const { return uiSaveIndex; }
    void SetSaveIndex(uint32_t index) { uiSaveIndex = index; }
    // Clears bShow and copies the block into the pairs.
    void Hide();

    // --- The 1:1 pairs (SeamLinePairGroupPairs.cpp). ---
    // Deletes the target's pairs, then cuts both sides at their merged
    // length ratios into pairs; an impossible matching leaves it empty.
    void BuildSeamLinePairs(SeamLinePairList& target);
    void RebuildSeamLinePairs() { BuildSeamLinePairs(listSeamLinePair); }
    // Built first when empty.
    SeamLinePairList& GetSeamLinePairs();
    // The primary list as it stands.
    const SeamLinePairList& GetBuiltPairs() const { return listSeamLinePair; }
    void BuildPairsIfEmpty(int& state);
    void BuildSecondaryPairs() { BuildSeamLinePairs(secondaryPairs); }
    SeamLinePairList& GetSecondaryPairs();
    bool HasPairs(bool primary);
    // Deletes both lists' pairs; the next request rebuilds.
    void InvalidatePairs() override;
    void ApplyPropertyToPairs();
    int GetPairLengthRatios(std::vector<float>& out);
    // Takes ownership of a built pair (null is ignored).
    void AddSeamLinePair(SeamLinePair* pair);

    // --- Twin (SeamLinePairGroupTwin.cpp). ---
    // The twin on the mirrored patterns, or null when none may be made; the
    // caller lists it.
    SeamLinePairGroup* CreateSymmetricTwin();
    bool CanCreateTwin() const;
    bool AllLinesOnMirroredShapes() const;
    bool JoinsMirroredPatterns() const;
    bool IsMirrorConsistent() const;
    // False when the twin no longer mirrors the group; lines that drifted a
    // little are mirrored again.
    bool SyncWithTwin();

    // --- Checks and measures (SeamLinePairGroupChecks.cpp). ---
    bool IsOneToOne() const;
    bool IsManyToMany() const;
    void GetSideShapes(std::vector<std::vector<Shape2D*>>& out) const;
    bool HasSameSides(const SeamLinePairGroup& other) const;
    bool CoversLine(const Shape2D* shape, const Line* line) const;
    bool UsesOutlineLine(const Line* line) const;
    bool UsesPattern(const Shape2D* pattern) const;
    bool UsesAnyPattern(const std::vector<Shape2D*>& patterns) const;
    bool AnyPairUsesPattern(const Shape2D* pattern);
    float GetSideLength(int side, bool stored, bool skipLast) const;
    float GetPairedLength(int side, bool stored, bool skipLast);
    float GetSideFractionAt(int side, const Shape2D* shape, float t) const;
    bool AreAllSideLinesValid(bool stored) const;
    bool SidesOverlap() const;
    bool HasBalancedLengths(bool check) const;
    bool HasFailedMergePair();
    bool IsSimulatable(bool check);
    bool AllPairsUsable(bool stored, float value);
    bool AllPairParametersInRange() const;
    bool HasInvalidPairLine(int side, bool stored);
    bool HasExcludedPair();
    bool AnySeamLineMarked();
    bool IsOneToOneSewnIn3D();
    bool AllPairsHaveEqualPointCounts() const;

private:
    void InitDefaults();
    // Appends the line to the side with the colour, ratios and owner.
    void TakeSideLine(ParametricLineGroup& side, ThickParametricLine* line);
    static void DeletePairs(SeamLinePairList& list);
    // The line's shape and both its Lines have mirror partners.
    static bool CanBeMirrored(const ParametricLine& line);
    // Calls f on every side line, side 0 first.
    template <class F>
    void ForEachSideLine(F f)
    {
        for (ParametricLineGroup* side : {&side0, &side1}) {
            for (ThickParametricLine* line : *side) {
                if (line)
                    f(*line);
            }
        }
    }

    ParametricLineGroup side0{true};
    ParametricLineGroup side1{true};
    SeamLinePairList listSeamLinePair{false};
    SeamLinePairList secondaryPairs{false};
    uint32_t uiSaveIndex = 0;
    SeamLinePairGroup* pOriginGroup = nullptr;
    bool bDraped = false;
    vec3 v3Color{0.0f, 0.0f, 0.0f};
    bool bUseRatio = false;
    float fFirstStartRatio = 0.0f;
    float fFirstEndRatio = 1.0f;
    float fSecondStartRatio = 0.0f;
    float fSecondEndRatio = 1.0f;
    bool bMarked = false;
    int32_t iConnectionKind = 0;
    bool bMultiBlock = false;
    bool bFromBlock = false;
    bool bMirrorFault = false;

    // Topstitch and puckering pairs (SeamLinePairGroupStitches.cpp)
public:
    // Kinds as callers pass them: 3 and 5 topstitch, 7 and 8 puckering.
    static bool IsTopstitchKind(int kind) { return kind == 3 || kind == 5; }
    static bool IsPuckeringKind(int kind) { return kind == 7 || kind == 8; }

    // The owning lists: they keep a pair alive while its removal can be
    // undone, and delete their pairs with the group.
    SeamLineStitchPairList& GetStitchPairs() { return stitchPairs; }
    SeamLineStitchPairList& GetPuckeringPairs() { return puckeringPairs; }
    // The pairs now on the seam, in placement order (not owning).
    SeamLineStitchPairList& GetStitchViewPairs() { return listSLPGroupStitch; }
    SeamLineStitchPairList& GetPuckeringViewPairs() { return listSLPGroupPuckering; }
    const SeamLineStitchPairList& GetStitchViewPairs() const { return listSLPGroupStitch; }
    const SeamLineStitchPairList& GetPuckeringViewPairs() const { return listSLPGroupPuckering; }
    // Appends the pair to the view list of its kind and, unless viewOnly,
    // to the owning list; other kinds add nothing.
    void AddStitchPair(SeamLineStitchPair* pair, int kind, bool viewOnly);
    // Appends the view list's pairs of the kind that out does not hold yet;
    // out then does not own its items.
    void CollectStitchPairs(SeamLineStitchPairList& out, int kind);
    // Kind 5 or 8 only: the stitches of that view list lying on the shape,
    // or on a shape whose owning pattern it is.
    void CollectStitchLinesOn(const Shape2D* shape, std::vector<SeamLineStitch*>& out, int kind) const;
    bool AnyStitchPairSelected() const { return listSLPGroupStitch.AnySelected(); }
    bool AnyPuckeringPairSelected() const { return listSLPGroupPuckering.AnySelected(); }
    // When a pair of the view list is selected: the group goes to groups,
    // a copy of the view list to copies, and the selected pairs leave the
    // view list (the owning list keeps them for undo).
    void RemoveSelectedStitchPairs(std::vector<SeamLinePairGroup*>& groups,
                                   std::vector<SeamLineStitchPairList>& copies);
    void RemoveSelectedPuckeringPairs(std::vector<SeamLinePairGroup*>& groups,
                                      std::vector<SeamLineStitchPairList>& copies);
    // Every pair of the view list placed again on this group from its own
    // stretch and rebalanced; with reapplyStyle its style applied again;
    // with alsoTwin the same on the twin.
    void RefreshStitchPairs(bool alsoTwin, bool reapplyStyle);
    void RefreshPuckeringPairs(bool alsoTwin, bool reapplyStyle);
    // Empties the view lists and the owning lists, deleting the pairs.
    void ClearStitchPairLists();
    // Both owning lists and every side line take the materials of the
    // current colourway.
    void RefreshColorway();

private:
    static void RemoveSelected(SeamLineStitchPairList& view, SeamLinePairGroup* group,
                               std::vector<SeamLinePairGroup*>& groups, std::vector<SeamLineStitchPairList>& copies);

    SeamLineStitchPairList listSLPGroupStitch{false};
    SeamLineStitchPairList listSLPGroupPuckering{false};
    SeamLineStitchPairList stitchPairs{true};
    SeamLineStitchPairList puckeringPairs{true};
};

} // namespace Quilvane
