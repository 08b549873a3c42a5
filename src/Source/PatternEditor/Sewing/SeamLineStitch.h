#pragma once

#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"

namespace Quilvane {

class Element;
class PatternList;
class PuckeringProperty;
class SeamLinePair;
class SeamLinePairGroup;
class TopStitchStyleProperty;

// A topstitch or puckering laid along one side line of a seam: a thick line
// on that line's shape (element type code 54 until its type is set).
class SeamLineStitch : public ThickParametricLine {
public:
    static constexpr int kElementType = 54;

    // The thick line's defaults with the Library's default styles, code 54.
    SeamLineStitch();
};

// One topstitch (thick-line type 5) or puckering (type 8) placed on a seam
// group: the stretch of the group's sides between two ratios of their length
// (the line's own start and end parameters) and the stitches it lays on the
// lines of each side. The pair owns its stitches; the group's owning list
// owns the pair. Types 6, 10, 11 and 12 are the tools' temporary pairs,
// which may have empty sides.
class SeamLineStitchPair : public ThickParametricLine {
public:
    static constexpr int kTopstitchPairType = 55;
    static constexpr int kPuckeringPairType = 61;
    static constexpr int kTopstitch = 5;
    static constexpr int kPuckering = 8;

    SeamLineStitchPair();
    // On the group, a copy of source: a topstitch copy takes its styles to
    // the sides (and, with balance, rebalances them); a puckering copy is
    // renamed; any other type only takes the group. Without a group or a
    // source the pair stays as constructed.
    SeamLineStitchPair(SeamLinePairGroup* group, const SeamLineStitchPair* source, bool balance);
    // Deletes the stitches.
    ~SeamLineStitchPair() override;

    // Styles released, code 55, no stitches (none deleted), no owner,
    // stretch 0 … 1, "SeamLine_Topstitch_<ID>", flags false, both sides.
    void Init();
    // Owner, stretch, flags, direction type and type of the source, the
    // stitches built again and each taking its counterpart's members. Null:
    // no stitches and no owner.
    void CopyFrom(const SeamLineStitchPair* source);

    SeamLinePairGroup* GetOwnerGroup() const { return pOwnerGroup; }
    void SetOwnerGroup(SeamLinePairGroup* group) { pOwnerGroup = group; }
    // Side 0 or 1; another side is a programming error and gives side 0.
    const std::vector<SeamLineStitch*>& GetStitches(int side) const;
    // Takes the stitch as the last of the side; null is ignored.
    void AddStitch(int side, SeamLineStitch* stitch);
    void DeleteStitches();
    bool HasStitchesOnSide(int side) const;
    // Temporary pairs (types 6, 10, 11, 12) may have an empty side.
    bool AllowsEmptySides() const;

    // Lays the stitches of both sides from the owner's side lines and the
    // stretch; styles are left to the caller. Nothing without an owner.
    void RebuildStitches();
    // Places the pair on the group over min(a, b) … max(a, b), keeping its
    // styles; preview stitches take type 6, otherwise the style is applied
    // again and the sides balanced. Nothing without a group or when a side
    // line of the group has no shape.
    void Attach(SeamLinePairGroup* group, float a, float b, bool preview);
    // The whole seam, stitches rebuilt; no styles applied.
    void AttachWhole(SeamLinePairGroup* group);
    // A new stretch without rebuilding the stitches; nothing without a
    // group, without side-0 stitches or when a line has no shape.
    void SetRatios(SeamLinePairGroup* group, float a, float b);

    // The type on the pair and every stitch.
    void SetStitchType(int type);
    // The style of the first stitch of the first non-empty side.
    TopStitchStyleProperty* GetStitchStyle() const;
    PuckeringProperty* GetPuckeringStyle() const;
    void SetStitchStyle(TopStitchStyleProperty* style);
    void ApplyStitchStyle(TopStitchStyleProperty* style, bool flag);
    void SetPuckeringStyle(PuckeringProperty* style);
    void ApplyPuckeringStyle(PuckeringProperty* style, bool flag);
    // Hands the style of the first stitch that has one to the sides that
    // the direction type chooses (the others get none), then balances.
    void ApplyStitchStyleToSides(bool flag);
    void ApplyPuckeringToSides(bool flag);
    // By type: 5 the stitch style to the sides, 8 the puckering.
    void ReapplyStyle();
    // Stretches the style along the shorter side so that both sides show
    // as many repeats.
    void BalanceSides();

    // 0 none, 1 the start of a side's first stitch picked, 2 the end of a
    // side's last stitch, 3 the pair selected.
    int GetPickedEnd() const;
    // Every stitch of the side lies on a shape of type 17 that is not a
    // pattern (true for an empty side).
    bool IsSideOnInnerShapes(int side) const;

    // Per-stitch forms: side 0 first, then side 1.
    void RebuildRegions(bool flag);
    void RefreshColorway();
    void SetHighlight(int order);
    void ClearHighlight();
    // Appends the Element part of every stitch whose pick state is set.
    void CollectSelectedStitches(std::vector<Element*>& out) const;
    // The thick line's region operations on every stitch, side 0 first;
    // Pick stops at the first stitch that reports a hit. The counts are the
    // totals over the stitches (the pair itself lays no bands).
    void VisitRegions(const std::function<void(ThickRegion&)>& visit) const;
    void CollectRegionMeshes(std::vector<MatShape*>& shapes, std::vector<QString>& names) const;
    void ExportRegions(std::map<IndexPair, uint32_t>& numbers, std::set<IndexPair>& used, uint32_t& meshCounter,
                       uint32_t& vertexCounter) const;
    MatShape* Pick(const ThickRegionPickQuery& query, int& hit) const;
    uint32_t CountQuads() const;
    uint32_t CountTriangles() const;
    uint32_t CountVertices() const;
    // 2D drawing (SeamLineStitchDraw.cpp, render library): every stitch's
    // DrawRegions(bands, path, …) with its pick state as highlight mode (3
    // for an unpicked stitch of a selected pair) and the end points at the
    // ends of its side; a highlighted stitch shows in the pair's colour.
    void Draw(bool bands, bool path) const;
    // Calls f on every non-null stitch, side 0 first.
    template <class F>
    void ForEachStitch(F f) const
    {
        for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
            for (SeamLineStitch* stitch : *side) {
                if (stitch != nullptr)
                    f(*stitch);
            }
        }
    }

    // --- Thick-line overrides: the pair answers for its stitches. ---
    void PickDefaultTopStitchStyle() override;
    void PickDefaultPuckering() override;
    void ReleaseTopStitchStyle() override;
    void ReleasePuckering() override;
    void SetExtendStart(bool value) override;
    // The AND of the stitches (true without stitches), stored.
    bool GetExtendStart() const override;
    void SetExtendEnd(bool value) override;
    bool GetExtendEnd() const override;
    void SetFlip(bool value) override;
    bool GetFlip() const override;
    void SetCurved(bool value) override;
    void SetSideFlip(int side, bool value) override;
    bool GetSideFlip(int side) const override;
    // A new value applies the style again.
    void SetTopStitchStyleDirectionType(int type) override;
    // "SeamLine Stitch Pair_<ID>" (type 5), "SeamLine Puckering Pair_<ID>"
    // (type 8).
    void UpdateName() override;
    // 5 → 55, 8 → 61.
    void UpdateElementType() override;

    // --- Element overrides. ---
    // A stitch with a pick state, else the pair's own flag.
    bool IsSelected() const override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;

    // --- Saved forms (SeamLineStitchRecord.cpp). ---
    // The pair's record: both sides' stitches, the stretch and the flags;
    // the type and styles travel with the stitches, named by their place in
    // styles (the document's for Save).
    using ThickParametricLine::Save;
    void Save(KqVariantMap& map) override;
    void Save(KqVariantMap& map, const ThickLineStyles& styles);
    // Reads a record onto a pair fresh from Init. Stitches that name no
    // shape are dropped with a log line.
    using ThickParametricLine::Load;
    void Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner, const PatternList& patterns,
              unsigned int baseIndex, const QString& folder, const ThickLineStyles& styles);
    // The older stream form onto a pair fresh from Init; the stitches lie
    // on the shapes of the seam line pair's sides. False when the stream
    // ended early (what was read stays).
    bool LoadLegacy(FILE* file, int version, const SeamLinePair* seamLinePair, SeamLinePairGroup* owner);
    // The stream form LoadLegacy reads.
    bool WriteLegacy(FILE* file) const;

private:
    std::vector<SeamLineStitch*>& Side(int side);
    // Both sides non-empty unless the type allows empty sides; a failed
    // check is reported (and the caller goes on).
    void CheckSides(int line) const;
    // False when the group is null or a line of a side has no shape.
    static bool IsPlaceable(const SeamLinePairGroup* group);
    // The stitches of one side over the group side's lines.
    void BuildSide(int side);
    // The AND of a flag over the stitches; true without stitches.
    template <class Get>
    bool AllStitches(Get get) const;

    SeamLinePairGroup* pOwnerGroup = nullptr;
    std::vector<SeamLineStitch*> listSeamLineStitch0;
    std::vector<SeamLineStitch*> listSeamLineStitch1;
};

// The topstitch or puckering pairs of a seam. The owning lists of a group
// delete their pairs; its view lists do not.
class SeamLineStitchPairList : public ElementVector<SeamLineStitchPair*> {
public:
    explicit SeamLineStitchPairList(bool ownsItems = true) : ElementVector<SeamLineStitchPair*>(ownsItems) {}
    SeamLineStitchPairList(const SeamLineStitchPairList&) = default;
    // The pointers and the owns-items flag.
    SeamLineStitchPairList& operator=(const SeamLineStitchPairList&) = default;

    void ApplyStitchStyleToSides(bool flag);
    void ApplyPuckeringToSides(bool flag);
    void RebuildRegions(bool flag);
    // Every pair refreshes its stitches for the current colourway.
    void RefreshColorway();
    // For pair i of n: every stitch highlighted; the pair's and its
    // stitches' highlight order n + base − i.
    void SetHighlight(int base);
    void ClearHighlight();
    // Appends the Element part of every picked stitch of every pair;
    // returns the number of pairs.
    int CollectSelectedStitches(std::vector<Element*>& out) const;
    // Element::Select on every pair.
    void SelectAll();

    // The pair operations of the same names over every pair; Pick stops at
    // the first pair that reports a hit.
    void Draw(bool bands, bool path) const;
    void VisitRegions(const std::function<void(ThickRegion&)>& visit) const;
    void CollectRegionMeshes(std::vector<MatShape*>& shapes, std::vector<QString>& names) const;
    void ExportRegions(std::map<IndexPair, uint32_t>& numbers, std::set<IndexPair>& used, uint32_t& meshCounter,
                       uint32_t& vertexCounter) const;
    MatShape* Pick(const ThickRegionPickQuery& query, int& hit) const;
    // The pairs' region totals of one kind, summed (buffer sizes of the
    // cloth's stitch meshes).
    enum class RegionCount { Quads, Triangles, Vertices };
    uint32_t SumRegionCounts(RegionCount kind) const;

    // One map per pair, appended in list order.
    void Save(KqVariantArray& out, const ThickLineStyles& styles) const;
    // One new pair per entry (an entry that is not a map reads as an empty
    // map), appended.
    void Load(const KqVariantArray& in, int version, SeamLinePairGroup* owner, const PatternList& patterns,
              unsigned int baseIndex, const QString& folder, const ThickLineStyles& styles);
    // A 32-bit count, then that many pairs; a stream that ends early keeps
    // the pairs read so far (the last one as far as it was read). The count
    // is bounded by the bytes left. False when the stream ended early.
    bool LoadLegacy(FILE* file, int version, const SeamLinePair* seamLinePair, SeamLinePairGroup* owner);
    bool WriteLegacy(FILE* file) const;
};

} // namespace Quilvane
