/*
 * Keeps what hangs off a pattern in step with it: weld groups, child and print order, geometry
 * rebuilt from DXF rows, and curve points. The shape-wide operations handle the pattern's own
 * outline or lines first and then go on to its inner shapes, and some also reach the dummy shapes.
 * Null entries in those lists are skipped, so callers need not compact them. The DXF rebuild is
 * the one operation here that also moves the pattern's local matrix and refreshes its bounds.
 */
#include <algorithm>

#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

// The lower index holds the joined set and each other member holds only that index. Merging 5 with
// 2 while both entries are empty leaves {2, 5} at 2 and {2} at 5. Equal or out-of-range indices
// change nothing.
void Pattern::MergeVertexGroups(uint32_t a, uint32_t b)
{
    if (a == b || a >= arrWeldGroup.size() || b >= arrWeldGroup.size())
        return;
    const uint32_t root = std::min(a, b);
    const uint32_t other = std::max(a, b);
    std::set<uint32_t>& group = arrWeldGroup[root];
    group.insert(arrWeldGroup[other].begin(), arrWeldGroup[other].end());
    group.insert(other);
    group.insert(root);
    for (uint32_t member : group) {
        // The root is skipped because group refers to its entry, and assigning to it would replace
        // the set being walked.
        if (member != root && member < arrWeldGroup.size())
            arrWeldGroup[member] = {root};
    }
}

void Pattern::OrderChildrenButtonHolesLast()
{
    auto isHole = [](Transformer* child) {
        const auto* print = dynamic_cast<PrintTexture*>(child);
        return print && print->IsButtonHole();
    };
    SuperVector<Transformer*>& children = GetChildren();
    if (std::none_of(children.begin(), children.end(), isHole))
        return;
    std::stable_partition(children.begin(), children.end(), [&](Transformer* child) { return !isHole(child); });
    // The print list follows the children's new order.
    auto position = [&children](PrintTexture* print) {
        // A print that is not among the children gets the position one past the last child, so it
        // sorts to the end.
        return std::find(children.begin(), children.end(), static_cast<Transformer*>(print)) - children.begin();
    };
    std::stable_sort(listPrintTexture.begin(), listPrintTexture.end(),
                     [&](PrintTexture* x, PrintTexture* y) { return position(x) < position(y); });
}

bool Pattern::ApplyDxfShapeRows(const std::vector<ShapeOutline>& rows)
{
    if (rows.empty())
        return false;
    RefreshBounds(true, false);
    // The rows are recentred on the pattern's bounds, whose centre becomes
    // the pattern's translation.
    const vec2 centre = GetBounds().GetCenter();
    const vec2 shift(-centre.x, -centre.y);
    RebuildFromDxfRow(rows, 0, shift);
    auto rebuild = [&rows, &shift](Shape2D* shape) {
        if (!shape)
            return;
        // A shape whose index is negative or beyond the last row keeps its present geometry.
        const int index = shape->GetElementOrigin().iShapeIndex;
        if (index >= 0 && static_cast<size_t>(index) < rows.size())
            shape->RebuildFromDxfRow(rows, static_cast<size_t>(index), shift);
    };
    for (Shape2D* inner : listInnerShape)
        rebuild(inner);
    for (DummyShape2D* dummy : listDummyShape)
        rebuild(dummy);
    ApplyToAllLines();
    // Only the translation entries change, so rotation and scale survive. With centre (30, 40) the
    // shift is (-30, -40), and this translation makes up for it.
    mat3 matrix = GetLocalMatrix();
    matrix[6] = centre.x;
    matrix[7] = centre.y;
    SetLocalMatrix(matrix);
    RefreshBounds(true, false);
    return true;
}

void Pattern::AssignGradingRuleTable(const QString& name, int conversion)
{
    // The rule name is kept on the pattern alone; the children only have their curve points
    // converted.
    qsGradeRuleName = name;
    ConvertCurvePoints(conversion);
    // Inner shapes, chalk shapes and sketches grade with the pattern.
    constexpr int kGradedChildTypes[] = {17, 24, 31};
    for (Transformer* child : GetChildren()) {
        auto* shape = dynamic_cast<Shape2D*>(child);
        if (shape && std::find(std::begin(kGradedChildTypes), std::end(kGradedChildTypes), shape->GetType()) !=
                         std::end(kGradedChildTypes))
            shape->ConvertCurvePoints(conversion);
    }
}

// Hands one collection to each line in turn, so results of the outline and the inner shapes gather
// in the same vector. Dummy shapes take no part.
void Pattern::ForEachLine(std::vector<Segment*>& collection) const
{
    for (const Line* line : GetLineList()) {
        if (line)
            line->CollectOverlaps(collection);
    }
    for (const Shape2D* inner : listInnerShape) {
        if (!inner)
            continue;
        for (const Line* line : inner->GetLineList()) {
            if (line)
                line->CollectOverlaps(collection);
        }
    }
}

void Pattern::OptimizeCurvePoints(float density)
{
    // The qualified call handles the pattern's own outline.
    Shape2D::OptimizeCurvePoints(density);
    for (Shape2D* inner : listInnerShape) {
        if (inner)
            inner->OptimizeCurvePoints(density);
    }
    for (DummyShape2D* dummy : listDummyShape) {
        if (dummy)
            dummy->OptimizeCurvePoints(density);
    }
}

} // namespace Quilvane
