// One number per group of sewn-together cloth vertices: the point caches of
// cloth animations store one position per such group.

#include <algorithm>
#include <map>
#include <vector>

#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

// Every vertex starts as a group of its own, and each welded seam point then merges two groups.
// Representatives are numbered first, in key order, and the other members copy their number. With
// two patterns of three vertices and (0,2) sewn to (1,0), the result is (0,0)=0, (0,1)=1, (0,2)=2,
// (1,1)=3, (1,2)=4, and (1,0) shares 2.
void ClothController::BuildRepresentativeVertexList(std::map<PLIndex, int>& out, bool showProgress)
{
    out.clear();
    listPattern.RenumberSelfIndex();
    // A null library doubles as the switch that keeps report() silent.
    Library* library = showProgress ? Library::GetInstance() : nullptr;
    const QString title = QStringLiteral("Representative Vertex List");
    const int patterns = GetPatternCount();
    const auto report = [&](int percent) {
        if (library)
            library->SetProgress(title, percent);
    };
    // The two maps mirror each other: members[r] lists the group of r, and representative leads
    // from a vertex to its r. A merge has to update both.
    std::map<PLIndex, std::vector<PLIndex>> members;
    std::map<PLIndex, PLIndex> representative;
    for (int i = 0; i < patterns; ++i) {
        if (const Pattern* pattern = GetPatternAt(i)) {
            for (uint32_t j = 0; j < pattern->GetVertexCount(); ++j) {
                const PLIndex v{i, static_cast<int>(j)};
                members[v] = {v};
                representative[v] = v;
            }
        }
        // This loop covers 0 to 39 percent. The division is harmless because the body does not run
        // for zero patterns.
        report(i * 40 / patterns);
    }
    const int groups = static_cast<int>(listSeamLinePairGroup.size());
    for (int g = 0; g < groups; ++g) {
        SeamLinePairGroup* group = listSeamLinePairGroup[static_cast<size_t>(g)];
        // Seams of an undraped group are left out, so their two sides keep separate numbers.
        if (!group || !group->IsDraped())
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            // A pair the arrangement left open is not welded.
            if (!pair || pair->bOffsetOnBoundary || pair->IsSkipped())
                continue;
            // A side whose pattern is not in the list gives a negative index, for which the maps
            // hold no key.
            const int a = listPattern.IndexOf(pair->GetSide1().GetPattern());
            const int b = listPattern.IndexOf(pair->GetSide2().GetPattern());
            if (a < 0 || b < 0)
                continue;
            const std::vector<unsigned int>& first = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& second = pair->GetSide2().GetMeshVertices();
            // Sides of unequal length join only as far as both reach.
            for (size_t k = 0; k < first.size() && k < second.size(); ++k) {
                const PLIndex x{a, static_cast<int>(first[k])};
                const PLIndex y{b, static_cast<int>(second[k])};
                // Ordering the two points first makes the outcome independent of which side of the
                // pair is side 1.
                const auto px = representative.find(std::min(x, y));
                const auto py = representative.find(std::max(x, y));
                // A seam point beyond its pattern's mesh joins nothing.
                if (px == representative.end() || py == representative.end())
                    continue;
                // Both are copies on purpose: the merge below overwrites the map entries that px
                // and py point at.
                const PLIndex p = px->second;
                const PLIndex q = py->second;
                // The points may already be joined through another seam. Going on would append a
                // list to itself while it is being read.
                if (p == q)
                    continue;
                // The group of the smaller point survives, but its representative need not be the
                // smallest member. With 1 and 5 joined under 1, welding 3 to 5 puts all three
                // under 3.
                std::vector<PLIndex>& into = members[p];
                for (const PLIndex& member : members[q]) {
                    into.push_back(member);
                    // Once this loop is done no vertex refers to q any more, so the old list left
                    // in members[q] is not read again.
                    representative[member] = p;
                }
            }
            // Seam groups take the range from 40 up to 59: group 3 of 4 reports 55.
            report(g * 20 / groups + 40);
        }
    }
    // Numbers are handed out without gaps from 0, which lets CountMergedVertices take the largest
    // plus one as the group count.
    int counter = 0;
    for (const auto& [v, r] : representative) {
        if (r == v)
            out[v] = counter++;
    }
    report(80);
    // This needs a second pass, since a member can sort before its representative, whose number
    // would not exist yet in a single pass.
    for (const auto& [v, r] : representative) {
        if (r != v)
            out[v] = out[r];
    }
    report(100);
}

namespace {

// The print pages of the unified layout are exported on their own.
constexpr int kSeparatePrintExportFeature = 120;

// A missing shape counts as zero vertices, so callers can pass on whatever pointer they hold.
uint32_t ShapeVertexCount(const MatShape* shape)
{
    return shape ? shape->GetVertexCount() : 0u;
}

} // namespace

// Numbers the vertices of the given patterns for an export and flags one representative per welded
// class. Weld type 2 joins across seams between two given patterns, type 3 across those with at
// least one side selected, and other values weld nothing. The drawn items follow under pattern
// indices above the largest one given, with numbers that continue the same count.
void ClothController::BuildExportVertexNumbering(const std::vector<Pattern*>& patterns, std::map<PLIndex, int>& numbers,
                                                 std::map<PLIndex, bool>& representatives, int weldType,
                                                 int printOption)
{
    numbers.clear();
    representatives.clear();
    listPattern.RenumberSelfIndex();
    const bool thickDisplay = Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() == 0;
    std::map<PLIndex, std::vector<PLIndex>> members;
    std::map<PLIndex, PLIndex> representative;
    // Keeps the caller's order of patterns, which decides the numbers. Walking the maps instead
    // would number by pattern index.
    std::vector<std::pair<int, uint32_t>> exported;
    int largest = -1;
    for (Pattern* pattern : patterns) {
        const int index = listPattern.IndexOf(pattern);
        // A pattern outside this controller's list gets no keys, and its seams are then passed
        // over by the weld lookups.
        if (index < 0)
            continue;
        // The thick display writes its render vertices (front, back and
        // rim); a button always writes its model's.
        uint32_t n = pattern->GetVertexCount();
        if (pattern->IsButtonHeadPattern() || thickDisplay)
            n = ShapeVertexCount(pattern->GetRenderMesh());
        exported.emplace_back(index, n);
        largest = std::max(largest, index);
        for (uint32_t j = 0; j < n; ++j) {
            const PLIndex v{index, static_cast<int>(j)};
            members[v] = {v};
            representative[v] = v;
        }
    }
    if (weldType == 2 || weldType == 3) {
        const auto given = [&](const Pattern* p) {
            return std::find(patterns.begin(), patterns.end(), p) != patterns.end();
        };
        for (SeamLinePairGroup* group : listSeamLinePairGroup) {
            if (!group)
                continue;
            int state = 0;
            // Has to run before the pairs are read, so that a group whose pairs are not built yet
            // still welds. The state argument is not looked at afterwards.
            group->BuildPairsIfEmpty(state);
            for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
                const Pattern* a = pair ? pair->GetSide1().GetPattern() : nullptr;
                const Pattern* b = pair ? pair->GetSide2().GetPattern() : nullptr;
                // Both sides must be part of the export, because a pattern left out has no entries
                // to join.
                if (!a || !b || !given(a) || !given(b))
                    continue;
                // One selected side is enough for type 3 to weld the seam.
                if (weldType == 3 && !a->IsSelected() && !b->IsSelected())
                    continue;
                const int ia = listPattern.IndexOf(a);
                const int ib = listPattern.IndexOf(b);
                const std::vector<unsigned int>& first = pair->GetSide1().GetMeshVertices();
                const std::vector<unsigned int>& second = pair->GetSide2().GetMeshVertices();
                for (size_t k = 0; k < first.size() && k < second.size(); ++k) {
                    const auto ra = representative.find({ia, static_cast<int>(first[k])});
                    const auto rb = representative.find({ib, static_cast<int>(second[k])});
                    // A seam point at or beyond the vertex count taken for its pattern has no
                    // entry and joins nothing.
                    if (ra == representative.end() || rb == representative.end())
                        continue;
                    // The smaller representative survives: every class is
                    // numbered at its smallest member.
                    const PLIndex keep = std::min(ra->second, rb->second);
                    // Copied, not referenced, because the loop below rewrites the entries behind
                    // ra and rb.
                    const PLIndex gone = std::max(ra->second, rb->second);
                    // Already one class. Merging it with itself would grow the list under the loop
                    // that reads it and then clear it.
                    if (keep == gone)
                        continue;
                    std::vector<PLIndex>& into = members[keep];
                    for (const PLIndex& member : members[gone]) {
                        into.push_back(member);
                        representative[member] = keep;
                    }
                    members[gone].clear();
                }
            }
        }
    }
    // Suppose pattern 1 is given before pattern 0, two vertices each, with (0,1) welded to (1,0).
    // Then (1,0) comes first and gives its representative (0,1) number 0, (1,1) gets 1, (0,0) gets
    // 2, and (0,1) finds its 0 waiting.
    int counter = 0;
    for (const auto& [index, n] : exported) {
        for (uint32_t j = 0; j < n; ++j) {
            const PLIndex v{index, static_cast<int>(j)};
            const PLIndex r = representative[v];
            // True for exactly one member of each class, so a writer that follows the flag emits
            // each number once.
            representatives[v] = r == v;
            // Given out of list order, a class may meet a member before its
            // representative: the representative takes the number then.
            auto [at, fresh] = numbers.try_emplace(r, counter);
            // The counter moves on only for a class not met before, which keeps the numbers free
            // of gaps.
            if (fresh)
                ++counter;
            numbers[v] = at->second;
        }
    }
    // Everything drawn on the patterns follows, one pattern index per item,
    // each vertex its own.
    int next = largest + 1;
    // An item with zero vertices still uses up a pattern index, whereas a null item is skipped by
    // the callers and uses none.
    const auto addItem = [&](uint32_t n) {
        for (uint32_t j = 0; j < n; ++j) {
            const PLIndex v{next, static_cast<int>(j)};
            numbers[v] = counter++;
            representatives[v] = true;
        }
        ++next;
    };
    // The order of the blocks from here on is part of the result: trims, prints, stitches on
    // patterns and their inner shapes, seam stitches, zipper sliders. Moving one shifts the keys
    // and numbers of those after it.
    for (const TrimObject* trim : GetKindItems<TrimObject>()) {
        if (trim)
            addItem(ShapeVertexCount(trim->GetTrimShape()));
    }
    // With the feature on and print option 1 the prints get no numbers here. Either condition
    // missing numbers them with the rest.
    if (!(Library::GetInstance()->IsPlugInEnabled(kSeparatePrintExportFeature) && printOption == 1)) {
        for (const Pattern* pattern : patterns) {
            for (const PrintTexture* print : pattern->listPrintTexture) {
                const MatShape* render = print ? print->GetRenderMesh() : nullptr;
                if (render && render->GetShape())
                    addItem(render->GetVertexCount());
            }
        }
    }
    // A pattern's own stitches and those of its inner shapes are finished before the next pattern
    // begins.
    for (const Pattern* pattern : patterns) {
        for (const ThickParametricLine* line : pattern->GetDecorStitches()) {
            if (line)
                addItem(line->CountVertices());
        }
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (!inner)
                continue;
            for (const ThickParametricLine* line : inner->GetDecorStitches()) {
                if (line)
                    addItem(line->CountVertices());
            }
        }
    }
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (const SeamLineStitchPair* stitch : group->GetStitchViewPairs()) {
            if (stitch)
                addItem(stitch->CountVertices());
        }
    }
    for (const Zipper* zipper : GetKindItems<Zipper>()) {
        // Slider and puller share one pattern index: 100 and 40 vertices take the keys 0 to 139
        // under it.
        if (const ZipperSlider* slider = zipper ? zipper->GetSlider() : nullptr)
            addItem(ShapeVertexCount(slider->GetSliderShape()) + ShapeVertexCount(slider->GetPullerShape()));
    }
}

// Rebuilds the kept numbering as a side effect, and ApplyCachedPositions goes on using that
// numbering until it is built again.
int ClothController::CountMergedVertices()
{
    BuildRepresentativeVertexList(mapRepresentativeVertex, false);
    // Never 0: a point cache needs room for one vertex.
    int largest = 0;
    for (const auto& [v, number] : mapRepresentativeVertex)
        largest = std::max(largest, number);
    return largest + 1;
}

// Sets the garment to a blend of two cached frames, a at t = 0 and b at t = 1. Both must hold
// count entries: one per vertex, pattern after pattern, when perVertex is set, otherwise one per
// welded group.
void ClothController::ApplyCachedPositions(bool perVertex, uint32_t count, const vec3* a, const vec3* b, float t)
{
    if (!a || !b)
        return;
    // Linear per coordinate: from 10 to 20 at t = 0.25 gives 12.5.
    const auto blend = [&](uint32_t n) { return a[n] + (b[n] - a[n]) * t; };
    if (perVertex) {
        // Runs on across the patterns. A pattern without positions uses up no entries, so the
        // frame has to be laid out the same way.
        uint32_t n = 0;
        for (int i = 0; i < GetPatternCount(); ++i) {
            Pattern* pattern = GetPatternAt(i);
            if (!pattern || !pattern->HasPositions())
                continue;
            // A frame that is too short ends the writing early, and the remaining vertices keep
            // their places.
            for (uint32_t j = 0; j < pattern->GetVertexCount() && n < count; ++j, ++n)
                pattern->GetPositions()[j] = blend(n);
        }
    } else {
        // Built only when there is none. An existing numbering is kept, since it is the one the
        // cache was counted with.
        if (mapRepresentativeVertex.empty())
            BuildRepresentativeVertexList(mapRepresentativeVertex, false);
        for (const auto& [v, r] : mapRepresentativeVertex) {
            // A group number past the end of the frame leaves its vertices where they are.
            if (r < 0 || static_cast<uint32_t>(r) >= count)
                continue;
            // The kept numbering may be older than a re-mesh: entries that
            // no longer name a vertex are passed over.
            Pattern* pattern = GetPatternAt(v.first);
            if (pattern && pattern->HasPositions() && static_cast<uint32_t>(v.second) < pattern->GetVertexCount())
                pattern->GetPositions()[v.second] = blend(static_cast<uint32_t>(r));
        }
    }
    // Comes after the last position is written, so the solver receives the complete frame, and
    // before the motion reset.
    PushPatternsToSolver();
    if (HasSimulationMesh())
        ResetMotion();
}

// Fills the maps for the whole garment, with the controller's own items numbered above the
// patterns.
void ClothController::FillMeshIndexMaps(MeshIndexMaps& maps, int weldType, int printOption)
{
    maps.Clear();
    const std::vector<Pattern*> patterns = CollectPatterns();
    BuildExportVertexNumbering(patterns, maps.vertexMap, maps.writtenMap, weldType, printOption);
    // Starting at -1 makes an empty garment count 0 vertices, unlike CountMergedVertices, which
    // gives at least 1.
    int largest = -1;
    for (const auto& entry : maps.vertexMap)
        largest = std::max(largest, entry.second);
    maps.vertexCount = static_cast<uint32_t>(largest + 1);
    ComputeSeamMergedNormals(patterns, maps.normals);
    maps.patternCount = static_cast<uint32_t>(GetPatternCount());
}

// Fills the maps for an export's object list. Patterns are taken from the listed shapes and
// numbered first, then the remaining shapes get keys and numbers in list order.
void ClothController::FillMeshIndexMaps(const MeshExchangeOption& options, MeshIndexMaps& maps)
{
    maps.Clear();
    listPattern.RenumberSelfIndex();
    // Runs parallel to maps.patterns: entry k is the place in the object list where pattern k was
    // first found.
    std::vector<int> patternObjects;
    for (size_t i = 0; i < options.objects.size(); ++i) {
        const auto* shape = dynamic_cast<const MatShape*>(options.objects[i]);
        Pattern* pattern = shape ? shape->GetPattern() : nullptr;
        // When several listed shapes belong to one pattern, the first one stands for it and the
        // others get no key.
        if (!pattern || listPattern.IndexOf(pattern) < 0 ||
            std::find(maps.patterns.begin(), maps.patterns.end(), pattern) != maps.patterns.end())
            continue;
        maps.patterns.push_back(pattern);
        patternObjects.push_back(static_cast<int>(i));
    }
    const bool separatePrints =
        options.unifiedTexture && Library::GetInstance()->IsPlugInEnabled(kSeparatePrintExportFeature);
    BuildExportVertexNumbering(maps.patterns, maps.vertexMap, maps.writtenMap, options.weldType,
                               separatePrints ? 1 : 0);
    int largest = -1;
    for (size_t k = 0; k < maps.patterns.size(); ++k) {
        const int key = listPattern.IndexOf(maps.patterns[k]);
        // Matches the limit used by the numbering, so a larger pattern index can only be one of
        // the items it added.
        largest = std::max(largest, key);
        maps.objectKeys[patternObjects[k]] = key;
    }
    // The numbering registers the controller's own items above the
    // patterns; an export writes the items of its object list instead, so
    // those keys are given again in the list's order, where KeyOfShape
    // finds them.
    int counter = 0;
    // The erase hands back the next valid iterator, so the loop must not step again. With patterns
    // on 0 to 99 and items on 100 to 149, the items go and counter ends at 100.
    for (auto it = maps.vertexMap.begin(); it != maps.vertexMap.end();) {
        if (it->first.first > largest) {
            maps.writtenMap.erase(it->first);
            it = maps.vertexMap.erase(it);
            continue;
        }
        counter = std::max(counter, it->second + 1);
        ++it;
    }
    int next = largest + 1;
    for (size_t i = 0; i < options.objects.size(); ++i) {
        const auto* shape = dynamic_cast<const MatShape*>(options.objects[i]);
        // A pattern of another controller is numbered by no one here.
        if (!shape || maps.objectKeys.count(static_cast<int>(i)) != 0 || shape->GetPattern() ||
            IsSkinDeformedShape(shape))
            continue;
        const uint32_t n = shape->GetVertexCount();
        // A shape without vertices gets neither a key nor a pattern index, so next stays free for
        // the following one.
        if (n == 0)
            continue;
        for (uint32_t j = 0; j < n; ++j) {
            const MeshIndexMaps::VertexKey v{next, static_cast<int>(j)};
            maps.vertexMap[v] = counter++;
            maps.writtenMap[v] = true;
        }
        maps.objectKeys[static_cast<int>(i)] = next++;
    }
    // Counter stands one past the last number given, counting the pattern classes and the listed
    // shapes together.
    maps.vertexCount = static_cast<uint32_t>(counter);
    ComputeSeamMergedNormals(maps.patterns, maps.normals);
    maps.patternCount = static_cast<uint32_t>(GetPatternCount());
}

} // namespace Quilvane
