/*
 * Answers the editor tools' questions about the garment: which shape or seam group is still
 * current, which item carries an id, how long or how high something is. The pointers currentShape
 * and editedSeamGroup can outlive what they point to, so the IfValid methods first look them up in
 * the garment's lists. Internal shapes are reached through the patterns, by OwnerOfInternalShape
 * or by collecting the inner shapes of each pattern.
 */
#include <algorithm>
#include <cmath>

#include "Source/Cloth/Trim/Piping.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

namespace {

// The pattern of the garment that keeps the shape among its internal
// shapes; null when none does.
Shape2D* OwnerOfInternalShape(const PatternList& patterns, const Shape2D* shape)
{
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : patterns) {
        if (!pattern)
            continue;
        // One buffer serves the whole loop; cleared per pattern, it can only give a match from the
        // pattern being tested.
        inner.clear();
        pattern->CollectInnerShapes(inner);
        if (std::find(inner.begin(), inner.end(), shape) != inner.end())
            return pattern;
    }
    return nullptr;
}

// The outline parameter at the shape's picked point: where the line
// starting there begins, else where the line ending there ends; -1 (on no
// span) without one.
float PickedOutlineParameter(const Shape2D& shape)
{
    const Point* picked = shape.GetPickedPoint();
    if (!picked)
        return -1.0f;
    for (const Line* line : shape.GetLineList()) {
        if (line && line->GetStartPoint() == picked)
            return line->ToOutlineParameter(0.0f);
    }
    for (const Line* line : shape.GetLineList()) {
        if (line && line->GetEndPoint() == picked)
            return line->ToOutlineParameter(1.0f);
    }
    return -1.0f;
}

// The mean y of the mesh vertices under the line (as simulated when the
// pattern has a 3D mesh); 0 for a line without any.
float MeanMeshY(const Pattern& pattern, const Line* line)
{
    if (!line || line->GetMeshPointIndices().empty())
        return 0.0f;
    const int count3D = pattern.GetMesh3DVertexCount();
    const int count2D = pattern.GetMesh2DVertexCount();
    double sum = 0.0;
    for (uint32_t index : line->GetMeshPointIndices()) {
        const int v = static_cast<int>(index);
        // The 3D mesh is preferred wherever it has the vertex; the flat mesh serves the other
        // indices, which is all of them when the 3D count is 0.
        if (v < count3D)
            sum += pattern.GetMesh3DPosition(v).y;
        else if (v < count2D)
            sum += pattern.GetMesh2DPosition(v).y;
    }
    return static_cast<float>(sum / static_cast<double>(line->GetMeshPointIndices().size()));
}

} // namespace

Element* PatternEditor::FindByID(unsigned int id)
{
    // The editor's own id comes first, then the seam groups in list order, then the children, so
    // the earliest holder of an id is the one returned.
    if (id == GetID())
        return static_cast<Transformer2D*>(this);
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        if (Element* found = group->FindByID(id))
            return found;
    }
    return FindInChildren(id);
}

// Gives currentShape when it is a pattern of the garment, and the owning pattern when it is an
// internal shape, so the result can differ from currentShape. The pointer is only compared here,
// not dereferenced.
Shape2D* PatternEditor::GetCurrentPatternIfValid() const
{
    if (!currentShape)
        return nullptr;
    const PatternList& patterns = GetPatterns();
    if (std::find(patterns.begin(), patterns.end(), currentShape) != patterns.end())
        return currentShape;
    return OwnerOfInternalShape(patterns, currentShape);
}

// Gives the internal shape itself, where GetCurrentPatternIfValid gives the pattern that owns it.
Shape2D* PatternEditor::GetCurrentInternalShapeIfValid() const
{
    if (!currentShape || !OwnerOfInternalShape(GetPatterns(), currentShape))
        return nullptr;
    return currentShape;
}

// The first match wins. A null argument matches the first piping whose own pattern is null.
Piping* PatternEditor::FindPipingByPattern(const Element* pattern)
{
    for (Piping* piping : GetKindItems<Piping>()) {
        if (piping && piping->GetPattern() == pattern)
            return piping;
    }
    return nullptr;
}

float PatternEditor::GetPleatsSewingLength(bool firstSide) const
{
    return editedSeamGroup ? editedSeamGroup->GetSideLength(firstSide ? 0 : 1, false, false) : 0.0f;
}

// An index outside the stack stands for no record and counts as level 0. With pending changes the
// higher level wins: pending 1 and a record of level 2 give 2. A negative index then gives the
// pending level alone.
int PatternEditor::GetUndoRecordLevel(bool withPending, int index) const
{
    const UnReFunction* record = index >= 0 && static_cast<size_t>(index) < undoStack.size()
                                     ? undoStack[static_cast<size_t>(index)].get()
                                     : nullptr;
    if (!withPending)
        return record ? record->GetUpdateLevel() : 0;
    if (index < 0)
        return pendingUpdateLevel;
    return std::max(pendingUpdateLevel, record ? record->GetUpdateLevel() : 0);
}

// Appends the copied patterns and then the copied shapes; what the vector already holds stays.
void PatternEditor::GetCopiedShapes(std::vector<Shape2D*>& out) const
{
    out.insert(out.end(), copiedPatterns.begin(), copiedPatterns.end());
    out.insert(out.end(), copiedShapes.begin(), copiedShapes.end());
}

bool PatternEditor::HasSelectedClosedInternalShapeOnly() const
{
    bool closedFound = false;
    std::vector<Shape2D*> inner;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        // One selected pattern settles the answer as false, even after a closed inner shape has
        // been found.
        if (pattern->IsSelected())
            return false;
        inner.clear();
        pattern->CollectInnerShapes(inner);
        for (const Shape2D* shape : inner)
            closedFound = closedFound || (shape && shape->IsSelected() && shape->GetLineList().IsClosed());
    }
    return closedFound;
}

// More than a getter: a group that fails a check is also dropped from editedSeamGroup, so later
// calls give null at once.
SeamLinePairGroup* PatternEditor::GetCurrentSeamGroupIfValid()
{
    if (!editedSeamGroup)
        return nullptr;
    const SeamLinePairGroupList& groups = GetSeamLinePairGroups();
    bool sound = std::find(groups.begin(), groups.end(), editedSeamGroup) != groups.end();
    // A line whose shape has left the garment would make the tools act on
    // freed items.
    const PatternList& patterns = GetPatterns();
    // The loop condition tests the flag first, so a group no longer in the list is not
    // dereferenced, and side 1 is skipped once side 0 has failed.
    for (int side = 0; sound && side < 2; ++side) {
        for (const ThickParametricLine* line : editedSeamGroup->GetSide(side)) {
            const Shape2D* shape = line ? line->GetShape() : nullptr;
            const bool inGarment = shape && (std::find(patterns.begin(), patterns.end(), shape) != patterns.end() ||
                                             OwnerOfInternalShape(patterns, shape));
            // A null line has no shape and so counts as outside the garment, which keeps IsValid
            // from being called on it.
            if (!inGarment || !line->IsValid(false)) {
                sound = false;
                break;
            }
        }
    }
    if (!sound)
        editedSeamGroup = nullptr;
    return editedSeamGroup;
}

SeamLinePairGroup* PatternEditor::FindSeamPairAtCurrentShape(const vec2& point, int& pairIndex)
{
    pairIndex = -1;
    if (!currentShape)
        return nullptr;
    const float u = PickedOutlineParameter(*currentShape);
    // The reach is 18 pixels in millimetres but at least 0.55: if the pixels come to 0.36, 0.55 is
    // used.
    const float radius = std::fmax(PixelsToMillimetres(18.0f), 0.55f);
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group)
            continue;
        SeamLinePairList& pairs = group->GetSeamLinePairs();
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (!pairs[i])
                continue;
            for (int side = 0; side < 2; ++side) {
                const SeamLine& line = pairs[i]->GetSide(side);
                if (line.GetShape() == currentShape && line.HitTestEnds(point, u, radius, false) > 0) {
                    // The index counts within the returned group's own pairs; it stays -1 whenever
                    // null is returned.
                    pairIndex = static_cast<int>(i);
                    return group;
                }
            }
        }
    }
    return nullptr;
}

bool PatternEditor::AnyPatternHasDegenerateLine(const std::vector<Pattern*>& patterns)
{
    // The child indices are refreshed before the test, so this query also changes the editor's
    // state.
    UpdateChildIndices(0);
    return std::any_of(patterns.begin(), patterns.end(), [](Pattern* pattern) {
        return pattern && !pattern->IsPipingPattern() && pattern->HasDegenerateLine(true);
    });
}

// Compares the mean heights of the first and third outline lines: means of 110 and 10 give 100, in
// either order. A line that is missing or has no mesh points counts as height 0.
float PatternEditor::MeasureSwatchElongation(int patternIndex) const
{
    const PatternList& patterns = GetPatterns();
    const auto* swatch = patternIndex >= 0 && static_cast<size_t>(patternIndex) < patterns.size()
                             ? dynamic_cast<const Pattern*>(patterns[static_cast<size_t>(patternIndex)])
                             : nullptr;
    if (!swatch)
        return 0.0f;
    const Pattern& pattern = *swatch;
    const LineList& lines = pattern.GetLineList();
    const Line* first = lines.size() > 0 ? lines[0] : nullptr;
    const Line* third = lines.size() > 2 ? lines[2] : nullptr;
    return std::fabs(MeanMeshY(pattern, first) - MeanMeshY(pattern, third));
}

bool PatternEditor::LocateFractionOnLinePath(Shape2D* shape, float fraction, Line*& line, float& parameter,
                                             float& total) const
{
    line = nullptr;
    parameter = 0.0f;
    total = 0.0f;
    if (!shape || linePath.empty())
        return false;
    const mat3 world = shape->GetWorldMatrix();
    std::vector<float> lengths;
    for (const Line* entry : linePath) {
        lengths.push_back(entry ? entry->GetLength(world) : 0.0f);
        total += lengths.back();
    }
    const float target = fraction * total;
    float running = 0.0f;
    for (size_t i = 0; i < linePath.size(); ++i) {
        // With lengths 30 and 50, a fraction of 0.5 gives a target of 40, which falls on the
        // second line at (40 - 30) / 50 = 0.2. The strict comparison puts a target of exactly 30
        // at the start of the second line.
        if (target < running + lengths[i]) {
            line = linePath[i];
            parameter = lengths[i] > 0.0f ? (target - running) / lengths[i] : 0.0f;
            break;
        }
        running += lengths[i];
    }
    // A target at or past the total, such as fraction 1, leaves the line null although the result
    // is true, so callers have to test the line as well.
    return true;
}

} // namespace Quilvane
