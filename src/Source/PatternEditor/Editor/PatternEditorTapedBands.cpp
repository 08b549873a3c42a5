// Seam-taped lines enter the pattern mesh as bands of the tape's width:
// while the meshes are rebuilt, each region of a taped line's thick line
// stands in the pattern as a temporary inner shape.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorTapedBands";

// One band to make: the region, the tape's fabric and the line.
struct BandNote {
    // Borrowed from the thick line, which has to outlive the note and the band made from it.
    ThickRegion* region = nullptr;
    std::shared_ptr<Fabric> fabric;
    Line* line = nullptr;
};

// Samples along a curved line; a straight line needs only its ends.
constexpr int kCurveSamples = 16;

// The closed outline of the tape along the line: the line offset by half
// the tape's width to either side, in the line's shape's frame.
std::vector<vec2> BandOutline(const Line& line)
{
    // A straight line gives two centre points, a curved one 17.
    const int samples = line.GetType() == 0 ? 1 : kCurveSamples;
    std::vector<vec2> centre;
    for (int k = 0; k <= samples; ++k)
        centre.push_back(line.EvaluateAt(static_cast<float>(k) / static_cast<float>(samples)));
    const float half = 0.5f * line.GetSeamTapingWidth();
    std::vector<vec2> left;
    std::vector<vec2> right;
    for (size_t k = 0; k < centre.size(); ++k) {
        // The direction at a sample runs from its predecessor to its successor; at the two ends
        // the sample itself stands in for the missing neighbour.
        const vec2 along = centre[std::min(k + 1, centre.size() - 1)] - centre[k > 0 ? k - 1 : 0];
        const float length = Vec2Length(along);
        // Where neighbouring samples coincide there is no direction, so both sides fall on the
        // centre instead of dividing by zero.
        const vec2 normal = length > 0.0f ? vec2(-along.y / length, along.x / length) : vec2(0.0f, 0.0f);
        left.push_back(centre[k] + normal * half);
        right.push_back(centre[k] - normal * half);
    }
    // The right side is added backwards to make one ring. A line from (0, 0) to (100, 0) with
    // width 10 gives (0, 5), (100, 5), (100, -5), (0, -5); the first point is not repeated.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

// Adds one note per region of the line's thick line. Lines without an entry in the taped lines map
// add nothing, so thick lines must be made before this runs.
void NoteRegions(PatternEditor& editor, Line* line, std::vector<BandNote>& notes)
{
    const auto found = editor.GetTapedThickLines().find(line);
    if (found == editor.GetTapedThickLines().end() || !found->second)
        return;
    const ThickParametricLine* thick = found->second;
    kqAssert(thick->GetShape() && thick->GetShape()->GetOwnerPattern(), kSource, __LINE__);
    for (ThickRegion* region : thick->GetRegions())
        notes.push_back({region, line->GetTapingFabric(), line});
}

} // namespace

// Turns the regions into temporary inner shapes. Record i of a pattern describes its inner shape
// i, so a band and its record are always appended together, and both maps are keyed by the band.
void PatternEditor::CollectTapedLineBands(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                                          BandRegionMap& regions, BandLineMap& lines)
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        // The notes are complete before the first band is added, so the bands do not become part
        // of the shapes being searched.
        std::vector<BandNote> notes;
        for (Line* line : pattern->GetLineList())
            NoteRegions(*this, line, notes);
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            for (Line* line : shape->GetLineList())
                NoteRegions(*this, line, notes);
        }

        std::vector<ChildShapeRecord>& records = childRecords[pattern];
        for (const BandNote& note : notes) {
            // The pattern's inner shape list holds the band until RemoveTapedLineBands deletes it.
            auto* band = new Shape2D(BandOutline(*note.line), pattern, true, false, false);
            regions[band] = note.region;
            lines[band] = note.line;
            pattern->listInnerShape.push_back(band);
            pattern->AddChild(band);
            records.push_back({1, note.fabric});
            kqAssert(records.size() == pattern->listInnerShape.size(), kSource, __LINE__);
        }
    }
}

// First of three steps: this adds the bands, RebuildChildShapeMeshes uses them and
// RemoveTapedLineBands takes them out. The inner shape lists must not change otherwise in between,
// as the records refer to them by index.
void PatternEditor::PrepareTapedLineBands(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                                          BandRegionMap& regions, BandLineMap& lines)
{
    if (!tapeBandStyle) {
        // One enabled stitch: one region along the whole taped line.
        tapeBandStyle = std::make_shared<TopStitchStyleProperty>();
        auto stitch = std::make_unique<StitchProperty>();
        stitch->SetEnabled(true);
        stitch->SetNumberOfLines(1);
        tapeBandStyle->GetMultiStitch()->AppendStitch(std::move(stitch));
    }
    const auto makeThickLine = [this](Shape2D* shape, Line* line) {
        // A line that already has a thick line keeps it, and that one is not owned by this pass.
        if (!line || !line->IsSeamTaping() || tapedThickLines.count(line))
            return;
        auto thick = std::make_unique<ThickParametricLine>();
        thick->Initialize(shape, line, line, 0.0f, 1.0f, true);
        thick->SetTopStitchStyle(tapeBandStyle.get());
        // The map only points to the thick line; preparedTapeLines owns it.
        tapedThickLines[line] = thick.get();
        preparedTapeLines.push_back(std::move(thick));
    };
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        std::vector<ChildShapeRecord>& records = childRecords[pattern];
        // Entries left from an earlier pass would shift the indices against the inner shape list.
        records.clear();
        for (Shape2D* inner : pattern->listInnerShape) {
            std::shared_ptr<Fabric> partial = inner ? inner->GetPartialFabricRef() : nullptr;
            // Kind 2 is an inner shape with its own added fabric, kind 3 one without; kind 1 is
            // kept for the bands. Null shapes get a record too, to hold their place.
            if (partial && inner->IsPartialFabricAdded())
                records.push_back({2, std::move(partial)});
            else
                records.push_back({3, nullptr});
        }
        for (Line* line : pattern->GetLineList())
            makeThickLine(pattern, line);
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            for (Line* line : shape->GetLineList())
                makeThickLine(shape, line);
        }
    }
    CollectTapedLineBands(patterns, childRecords, regions, lines);
}

// Passes on the indices and fabrics of bands and of shapes with added fabric. Kinds 3, 2, 1, 1
// give the positions 1, 2 and 3. The mesh caches are cleared even for a pattern without records.
void PatternEditor::RebuildChildShapeMeshes(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                                            BandRegionMap& regions, BandLineMap& lines)
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        pattern->ClearChildShapeMeshCaches();
        const auto found = childRecords.find(pattern);
        if (found == childRecords.end())
            continue;
        std::vector<size_t> positions;
        std::vector<std::shared_ptr<Fabric>> fabrics;
        for (size_t i = 0; i < found->second.size(); ++i) {
            const ChildShapeRecord& record = found->second[i];
            if (record.kind == 1 || record.kind == 2) {
                positions.push_back(i);
                fabrics.push_back(record.fabric);
            }
        }
        pattern->RebuildChildShapeMeshes(positions, fabrics, regions, lines);
    }
}

// Restores the inner shape lists to what they were before the bands: kinds 3, 2, 1, 1 shrink to 3,
// 2.
void PatternEditor::RemoveTapedLineBands(const std::vector<Pattern*>& patterns, ChildShapeRecordMap& childRecords,
                                         BandRegionMap& regions, BandLineMap& lines)
{
    for (Pattern* pattern : patterns) {
        const auto found = childRecords.find(pattern);
        if (!pattern || found == childRecords.end())
            continue;
        std::vector<ChildShapeRecord>& records = found->second;
        // From the back, so that the indices of the records ahead still hold.
        for (size_t i = std::min(records.size(), pattern->listInnerShape.size()); i-- > 0;) {
            if (records[i].kind != 1)
                continue;
            Shape2D* band = pattern->listInnerShape[i];
            pattern->listInnerShape.erase(pattern->listInnerShape.begin() + static_cast<std::ptrdiff_t>(i));
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            // Both maps forget the band before it is deleted, so neither is left with a key to a
            // dead shape.
            regions.erase(band);
            lines.erase(band);
            if (band) {
                band->DetachFromParent();
                delete band;
            }
        }
    }
    // The regions the bands were made from go with their thick lines.
    for (const std::unique_ptr<ThickParametricLine>& thick : preparedTapeLines) {
        for (auto it = tapedThickLines.begin(); it != tapedThickLines.end();) {
            // Matching by thick line removes just the entries made in this pass. It has to happen
            // before the owners are cleared below, or the map would keep dangling pointers.
            it = it->second == thick.get() ? tapedThickLines.erase(it) : std::next(it);
        }
    }
    preparedTapeLines.clear();
    regions.clear();
}

} // namespace Quilvane
