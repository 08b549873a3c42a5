#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairProperty.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

class QIcon;

namespace Quilvane {

class Controller;
class KqVariantMap;
class Library;
class Line;
class Pattern;
class PatternBlock;
class PatternBlockList;
class PatternBlockManager;
class PatternList;
class SeamLinePairGroupList;
class TopStitchStyleProperty;
class Shape2D;
class Texture;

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
    // The source's sewing on pasted or duplicated patterns: every side line
    // rebuilt on the pattern (or inner shape) of newPatterns that stands where
    // the source line's stands in oldPatterns, with the source's property
    // block and colour; with withTwin the twin is made too (reach it through
    // GetTwin). When a line cannot be placed both sides stay empty and the
    // colour and twin are left.
    SeamLinePairGroup(const PatternList& oldPatterns, const SeamLinePairGroup& source, const PatternList& newPatterns,
                      bool withTwin);
    // The same on copied shapes (shape i of oldShapes becomes shape i of
    // newShapes); the property block is not copied and the colour only when
    // every line was placed.
    SeamLinePairGroup(const std::vector<Shape2D*>& oldShapes, const SeamLinePairGroup& source,
                      const std::vector<Shape2D*>& newShapes);
    SeamLinePairGroup& operator=(const SeamLinePairGroup&) = delete;
    ~SeamLinePairGroup() override;

    // Takes over an existing 1:1 pair: its block and lines become the
    // group's, the pair its first primary pair.
    static SeamLinePairGroup* ConstructFromPair(SeamLinePair* pair, bool withTwin, bool addedByUser);

    // --- Element overrides: the selection is the side lines'. ---
    bool IsSelected() const override;
    void Select() override;
    // The element's own rule on the group, then on every side line; true
    // when a linked element of the group was selected.
    bool SelectUnlessLinkedSelected() override;
    // Also deselects the topstitch pairs on the seam.
    void Deselect() override;
    void DeselectPartial() override;
    void SetSelecting() override;
    void ClearSelecting() override;

    // --- Symmetry overrides (SeamLinePairGroupTwin.cpp). ---
    // Links the groups and their lines index by index; nothing when the
    // line counts of a side differ. Another kind of element is refused.
    void SetPartner(Symmetry* other) override;
    Symmetry* Unlink(SymmetryPairVector& record) override;
    SeamLinePairGroup* GetTwin() const;
    // Some side line carries the highlight (selecting) flag.
    bool AnyLineFlagged() const;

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
    bool IsAddedByUser() const { return bAddedByUser; }
    bool IsUseSubLayer() const { return bUseSubLayer; }
    bool GetSubLayerDirection() const { return bSubLayerDirection; }
    int GetSubLayerDirectionIndex() const { return bSubLayerDirection ? 0 : 1; }
    bool GetSubLayerFace() const { return bSubLayerFace; }
    int GetSubLayerFaceIndex() const { return bSubLayerFace ? 1 : 0; }
    // "Back", "Front": the entries of the face index, the same for every
    // group.
    QStringList GetSubLayerFaceNames() const;
    // Checked while the sub-layer direction is clear.
    bool IsReverseDirection() const { return !bSubLayerDirection; }
    SeamOn3D GetSeamOn3D() const { return enSeamOn3D; }
    float GetBKScale() const { return fBKScale; }
    // The "Fold Strength" value (0..100): the scale × 5, truncated.
    int GetFoldStrength() const;
    float GetRestSineAngle() const { return fRestSineAngle; }
    // The "Fold Angle" value (0..360, 180 flat).
    int GetFoldAngle() const;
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
    bool IsMultiBlock() const { return bMultiBlock; }
    void SetMultiBlock(bool value) { bMultiBlock = value; }
    bool IsFromBlock() const { return bFromBlock; }
    SeamLinePairGroup* GetOriginGroup() const { return pOriginGroup; }
    uint32_t GetSaveIndex() const { return uiSaveIndex; }
    void SetSaveIndex(uint32_t index) { uiSaveIndex = index; }
    // Clears bShow and copies the block into the pairs.
    void Hide();

    // --- Puckering normal map. ---
    // Every constructor makes one; null only while a reader replaces it.
    SeamLineNormalMapProperty* GetNormalMap() const { return normalMap.get(); }
    // A user-made seam hands its normal map to the side lines of the sides
    // that show puckering in 3D (enSeamOn3D) and none to the others; other
    // seams leave the lines alone.
    void ApplyNormalMaps();
    int GetSeamNormalIntensity() const;
    Texture* GetNormalMapTexture() const;
    // Millimetres, and in the current display unit (0 without a property).
    float GetNormalMapThickness() const;
    float GetSeamThickness() const;
    // Both seam lines of every primary pair, and the side lines, lay their
    // bands again for the normal map's values.
    void RefreshSeamLines();

    // --- Sewing line type (SeamLinePairGroupSewingType.cpp). ---
    // The group's flag, or a pair that counts as offset (pairs built first).
    bool IsOffsetOnBoundary() const;
    // 0 offset on boundary, 1 ordinary sewing.
    int GetSewingLineType() const;
    // Index 0 sets the offset flag, any other clears it; Apply.
    void SetSewingLineType(int index);
    // Two empty texts: the entries show their pictures only.
    QStringList GetSewingLineTypeNames() const;
    QList<QIcon> GetSewingLineTypeIcons() const;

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
    // Every pair's seam drawing buffers made anew for its current points.
    void PrepareSeamBuffers();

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
    // Whether the document's sewing-length check flags the group: a side
    // shorter than 0.00001 mm always; otherwise a test that is on and whose
    // length or ratio difference reaches its limit.
    bool FailsSewingLengthCheck(const Library& library) const;
    float GetPairedLength(int side, bool stored, bool skipLast);
    float GetSideFractionAt(int side, const Shape2D* shape, float t) const;
    bool AreAllSideLinesValid(bool stored) const;
    bool SidesOverlap() const;
    bool HasBalancedLengths(bool check) const;
    bool HasFailedMergePair();
    bool IsSimulatable(bool check);
    bool AreAllPairsUsable(bool stored, float value);
    bool AllPairParametersInRange() const;
    bool HasInvalidPairLine(int side, bool stored);
    bool HasExcludedPair();
    bool AnySeamLineMarked();
    bool IsOneToOneSewnIn3D();
    bool AllPairsHaveEqualPointCounts() const;
    // Exactly one side, both sides, or either has a line on a pattern
    // block's shape.
    bool OneSideOnPatternBlock() const;
    bool BothSidesOnPatternBlock() const;
    bool TouchesPatternBlock() const;
    // Generated from a block, and some side line's pattern belongs to one of
    // the blocks (by the editor's block list).
    bool IsInBlocks(const std::vector<PatternBlock*>& blocks) const;
    // The pattern editor's block list; null without an editor.
    static const PatternBlockManager* GetEditorBlocks();

private:
    void InitDefaults();
    // Rebuilds every source side line with place; takes them all, or none
    // (false) when one cannot be placed.
    bool CopyMappedLines(const SeamLinePairGroup& source,
                         const std::function<bool(ThickParametricLine& copy, const ThickParametricLine& line)>& place);
    // The origin of a mapped copy: the source, unless the source is itself
    // a copy.
    // The source's topstitch and puckering pairs made anew on this group.
    void CopyStitchPairsOf(const SeamLinePairGroup& source);
    void TakeOriginFrom(const SeamLinePairGroup& source);
    void LoadNormalMapOf(const SeamLinePairGroup& source);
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
    // Shared only so that side lines can tell when the group dropped it.
    std::shared_ptr<SeamLineNormalMapProperty> normalMap;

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
    // Pairs a reader made, taken into both lists of the kind (5 topstitch,
    // 8 puckering); with repairType a pair of another type is counted with
    // the Library and given the kind's type. The given list is emptied and
    // no longer owns anything.
    void TakeReadStitchPairs(SeamLineStitchPairList& read, int kind, bool repairType);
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

    // --- Saved forms (SeamLinePairGroupRecord.cpp). ---
    // The full form: both sides as thick and as plain line lists, the
    // block, draped flag, colour, pairs, ratios, stitch lists, normal map;
    // the thick lines name their styles in styles (Save: the document's).
    void Save(KqVariantMap& map) override;
    void Save(KqVariantMap& map, const ThickLineStyles& styles);
    // The same without the thick line lists.
    void SaveBlockForm(KqVariantMap& map, const ThickLineStyles& styles);
    // Reads the full form into this default-constructed group.
    void Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset, uint32_t groupOffset,
              int32_t springOffset, const QString& folder, bool append, const ThickLineStyles& styles);
    // The stream form of garment files from version 276. False when the
    // stream ends early or holds what no writer made; the group keeps what
    // was read.
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset, uint32_t groupOffset,
                    int32_t springOffset, const QString& folder, bool append, uint32_t pairOffset,
                    std::vector<TopStitchStyleProperty*>& newStyles);
    // The block form of one pattern block's group: side 0 on the block (or
    // its inner shapes), side 1 on editor patterns counted from blockIndex;
    // then the draped flag and the colour, which the lines take.
    void LoadPatternBlockForm(const KqVariantMap& map, int version, const PatternList& patterns, PatternBlock* block,
                              uint32_t blockIndex);
    // The block form of a block manager's group: both sides counted from
    // index in patterns, the property block, the draped flag and the colour
    // (stored, not handed to the lines).
    void LoadBlockManagerForm(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t index);

private:
    static void RemoveSelected(SeamLineStitchPairList& view, SeamLinePairGroup* group,
                               std::vector<SeamLinePairGroup*>& groups, std::vector<SeamLineStitchPairList>& copies);

    SeamLineStitchPairList listSLPGroupStitch{false};
    SeamLineStitchPairList listSLPGroupPuckering{false};
    SeamLineStitchPairList stitchPairs{true};
    SeamLineStitchPairList puckeringPairs{true};

    // Settings (SeamLinePairGroupSettings.cpp). "Apply" copies the property
    // block into every primary pair, building the pairs first when empty.
    // No setter clamps; recording for undo is the caller's task.
public:
    void SetActive(bool value); // Apply
    void SetShow(bool value); // Apply
    void Show(); // the reverse of Hide
    void SetShowSeam(bool value); // Apply
    void SetAddedByUser(bool value); // Apply
    void SetOffsetOnBoundary(); // Apply
    // Apply, then the scale goes into the draped seam's bending elements of
    // the Library's cloth controller.
    void SetBKScale(float value);
    // The "Fold Strength" value (0..100): scale = value / 5.
    void SetFoldStrength(int step);
    // On a draped, active group every primary pair takes the value and
    // pushes it into its bending elements; no Apply, so the pairs of another
    // group keep theirs until the next one.
    void SetRestSineAngle(float value);
    // The "Fold Angle" value (0..360, 180 flat): sin((degrees − 180) / 360 × π).
    void SetFoldAngle(int degrees);
    void SetUseSubLayer(bool value);
    void SetSubLayerDirection(bool value);
    // Index 0 sets the direction, any other clears it.
    void SetSubLayerDirectionIndex(int index);
    void SetSubLayerFace(bool value);
    // Index 0 clears the face, any other sets it.
    void SetSubLayerFaceIndex(int index);
    // Checked clears the direction, unchecked sets it.
    void SetReverseDirection(bool checked);
    void ClearDraped() { bDraped = false; }
    // The block colour of the style settings with true; else the next
    // palette colour, the palette advancing.
    void SetFromBlock(bool value);
    // The normal map's settings; nothing without a normal-map property. The
    // texture setter drops the old texture's count and takes one on the new.
    void SetSeamNormalIntensity(int value);
    void SetNormalMapTexture(Texture* texture);
    // In the display unit; stored in millimetres.
    void SetSeamThickness(float value);
    void Mark() { bMarked = true; }
    void Unmark() { bMarked = false; }

    // Upkeep (SeamLinePairGroupUpkeep.cpp).
    // Nothing without a controller or when not draped; else every primary
    // pair pushes its scale into its bending elements of that controller.
    void ApplyBKScaleToSolver(Controller* controller);
    // Both seam lines of every primary pair drop their topstitch style.
    void ReleasePairTopStitches();
    // The same for their puckering style.
    void ReleasePairPuckering();
    // Both seam lines of every primary pair are handed no normal map.
    void ClearPairNormalMaps();
    // Kinds 3 and 5 take the given list's items and owns flag as the
    // topstitch pairs, kinds 7 and 8 as the puckering pairs; other kinds do
    // nothing. The list given up no longer owns what it held.
    void SetStitchPairs(SeamLineStitchPairList& pairs, int kind);
    // Whether the stitch line (type 5 topstitch, 8 puckering) lies on one of
    // the group's pairs of its kind; the pick result is cleared first and,
    // when it does, holds the end hit of point within tolerance.
    bool PickStitch(const vec2& point, float tolerance, ThickParametricLine* stitchLine);
    int GetPickedStitchHit() const { return iPickedStitchHit; }
    Shape2D* GetPickedStitchShape() const { return pPickedStitchShape; }
    ThickParametricLine* GetPickedStitchLine() const { return pPickedStitchLine; }
    // Takes over an existing 1:1 pair as ConstructFromPair does: block and
    // lines copied, the pair the first primary pair, its colour the group's.
    void AdoptPair(SeamLinePair* pair);
    // Removes and returns the side's last line (null for an empty side or a
    // side other than 0 or 1); ratios and pairs are left; the caller owns it.
    ThickParametricLine* PopSideLine(int side);
    // Replaces the side's last line by a new default line of the same colour.
    void ResetLastSideLine(int side);
    // Lines in opposite order, each reversed; a 1:1 group with ratios
    // measures them from the other end; the pairs are rebuilt. With twin,
    // the twin's side too.
    void ReverseSide(bool withTwin, int side);
    // iConnectionKind from the shapes of each side's first line; with
    // blockCheck also UpdateMultiBlock.
    void UpdateConnectionKind(bool blockCheck);
    void UpdateMultiBlock();
    void SetPairSeamLineFlags(bool flag);
    // Exchanges the sides (lines and ratios); the pair lists stay.
    void SwapSides();

    // Unlinking and selection (SeamLinePairGroupUnlink.cpp).
    // Selects (toggle false) or flips the selection of (toggle true) the
    // groups; clearFirst or a group not yet selected clears the Library
    // selection first.
    static void SelectGroups(const std::vector<SeamLinePairGroup*>& groups, bool toggle, bool clearFirst);
    // One new 1:1 group per primary pair, each adopting its pair and taking
    // the next palette colour, appended to out (unless already there); the
    // primary list is emptied. withTwin: the twin's pairs likewise become the
    // mirrored groups, linked one to one; when the twin yields another count
    // (or there is no twin) the new groups get twins of their own instead.
    // Returns the number of groups made from this group's pairs.
    int UnlinkIntoPairGroups(std::vector<SeamLinePairGroup*>& out, bool withTwin);

private:
    int32_t iPickedStitchHit = 0;
    Shape2D* pPickedStitchShape = nullptr;
    ThickParametricLine* pPickedStitchLine = nullptr;
};

} // namespace Quilvane
