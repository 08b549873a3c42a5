// The outline-edge graph across the user's seams, which the 3D trim, tack
// and cut-line tools route over.
#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

using GraphPoint = MergedGraph::Point;

// Sewn classes while the graph is built: a representative maps to all its
// members (itself included), every other member to its representative.
class SewnClasses {
public:
    void Merge(GraphPoint a, GraphPoint b)
    {
        a = Representative(a);
        b = Representative(b);
        if (a == b)
            return;
        const bool hasA = classes.count(a) != 0;
        const bool hasB = classes.count(b) != 0;
        const GraphPoint lo = std::min(a, b);
        const GraphPoint hi = std::max(a, b);
        if (!hasA && !hasB) {
            classes[lo] = {a, b};
            classes[hi] = {lo};
        } else if (hasA && hasB) {
            std::set<GraphPoint>& merged = classes[lo];
            const std::set<GraphPoint> moved = classes[hi];
            merged.insert(moved.begin(), moved.end());
            for (const GraphPoint& member : merged) {
                if (member != lo)
                    classes[member] = {lo};
            }
        } else {
            const GraphPoint kept = hasA ? a : b;
            const GraphPoint joined = hasA ? b : a;
            classes[kept].insert(joined);
            classes[joined] = {kept};
        }
    }
    const std::map<GraphPoint, std::set<GraphPoint>>& Get() const { return classes; }

private:
    GraphPoint Representative(const GraphPoint& p) const
    {
        const auto found = classes.find(p);
        return found != classes.end() && found->second.size() == 1 ? *found->second.begin() : p;
    }
    std::map<GraphPoint, std::set<GraphPoint>> classes;
};

// The lines of a pattern whose mesh points the graph takes: the outline,
// then every inner shape's (holes and internal lines alike). The flag tells
// the outline and hole lines, whose ends are route ends.
template <typename F>
void ForEachGraphLine(const Pattern& pattern, F&& f)
{
    for (const Line* line : pattern.GetLineList()) {
        if (line)
            f(*line, true);
    }
    for (const Shape2D* inner : pattern.listInnerShape) {
        if (!inner)
            continue;
        for (const Line* line : inner->GetLineList()) {
            if (line)
                f(*line, inner->IsHole());
        }
    }
}

vec3 CurrentClothPoint(const GraphPoint& point)
{
    const auto* cloth = dynamic_cast<const ClothController*>(Library::GetInstance()->GetClothController());
    const Pattern* pattern = cloth ? cloth->GetPatternAt(point.first) : nullptr;
    return pattern ? pattern->GetMesh3DPosition(point.second) : vec3(0.0f, 0.0f, 0.0f);
}

} // namespace

std::unique_ptr<MergedGraph> ClothController::BuildMergedGraph() const
{
    auto graph = std::make_unique<MergedGraph>();
    graph->SetPositionSource(CurrentClothPoint);
    const_cast<PatternList&>(listPattern).RenumberSelfIndex();

    // The pairs of the seams the user made (the program's own seams do not
    // join outlines), with the pattern index of each side.
    auto forEachUserSeamPair = [this](auto&& f) {
        for (SeamLinePairGroup* group : listSeamLinePairGroup) {
            if (!group || !group->IsAddedByUser())
                continue;
            for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (pair)
                    f(*pair, listPattern.IndexOf(pair->GetSide1().GetPattern()),
                      listPattern.IndexOf(pair->GetSide2().GetPattern()));
            }
        }
    };

    // Points that the user's seams sew together become one node.
    SewnClasses classes;
    forEachUserSeamPair([&](const SeamLinePair& pair, int pa, int pb) {
        const std::vector<unsigned int>& first = pair.GetSide1().GetMeshVertices();
        const std::vector<unsigned int>& second = pair.GetSide2().GetMeshVertices();
        // Sides of unequal length are not sewn point by point.
        if (first.size() != second.size()) {
            qCWarning(lcModel) << "ClothController::BuildMergedGraph: a seam pair's sides differ in length; not merged";
            return;
        }
        if (pa < 0 || pb < 0)
            return;
        for (size_t k = 0; k < first.size(); ++k)
            classes.Merge({pa, static_cast<int>(first[k])}, {pb, static_cast<int>(second[k])});
    });

    // Sewn classes take the lowest node numbers, then every line point.
    uint32_t counter = 0;
    for (const auto& [representative, members] : classes.Get()) {
        if (members.size() < 2)
            continue;
        for (const GraphPoint& member : members) {
            const bool mapped = graph->MapPoint(member, counter);
            KQ_ASSERT(mapped);
        }
        ++counter;
    }
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        ForEachGraphLine(*pattern, [&](const Line& line, bool) {
            for (uint32_t index : line.GetMeshPointIndices()) {
                if (graph->MapPoint({i, static_cast<int>(index)}, counter))
                    ++counter;
            }
        });
    }
    graph->CreateNodes(counter);

    // Consecutive mesh points of a line whose edge lies on the mesh.
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        ForEachGraphLine(*pattern, [&](const Line& line, bool) {
            const std::vector<uint32_t>& points = line.GetMeshPointIndices();
            const std::vector<bool>& onMesh = line.GetMeshEdgeFlags();
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                if (k + 1 >= onMesh.size() || !onMesh[k + 1])
                    continue;
                const bool added =
                    graph->AddMeshEdge({i, static_cast<int>(points[k])}, {i, static_cast<int>(points[k + 1])}, &line);
                KQ_ASSERT(added);
            }
        });
    }

    // The shortest mesh edge of each graph edge in the pattern plane and on
    // the cloth; the shortest on the cloth stands for the edge.
    auto length = [this](const MergedGraph::MeshEdge& e, bool flat) {
        const Pattern* a = GetPatternAt(e.first.first);
        const Pattern* b = GetPatternAt(e.second.first);
        if (!a || !b)
            return 0.0f;
        if (flat)
            return Vec2Length(a->GetMesh2DPosition(e.first.second) - b->GetMesh2DPosition(e.second.second));
        return Vec3Length(a->GetMesh3DPosition(e.first.second) - b->GetMesh3DPosition(e.second.second));
    };
    for (MergedGraph::Edge* edge : graph->GetEdges()) {
        for (size_t k = 0; k < edge->meshEdges.size(); ++k) {
            const float d = length(edge->meshEdges[k], true);
            if (k == 0 || d < edge->length2D)
                edge->length2D = d;
        }
        for (size_t k = 0; k < edge->meshEdges.size(); ++k) {
            const float d = length(edge->meshEdges[k], false);
            if (k == 0 || d < edge->length3D) {
                edge->length3D = d;
                edge->representative = static_cast<int32_t>(k);
            }
        }
    }
    graph->NumberNodes();

    // Where a seam side or a line starts or ends, a route may stop.
    auto markEnd = [&](const GraphPoint& point) {
        if (MergedGraph::Node* node = graph->GetNodeOfPoint(point))
            node->endFlag = true;
    };
    forEachUserSeamPair([&](const SeamLinePair& pair, int pa, int pb) {
        for (const auto& [side, p] : {std::pair{&pair.GetSide1(), pa}, std::pair{&pair.GetSide2(), pb}}) {
            const std::vector<unsigned int>& points = side->GetMeshVertices();
            if (points.empty() || p < 0)
                continue;
            markEnd({p, static_cast<int>(points.front())});
            markEnd({p, static_cast<int>(points.back())});
        }
    });
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        ForEachGraphLine(*pattern, [&](const Line& line, bool endsCount) {
            const std::vector<uint32_t>& points = line.GetMeshPointIndices();
            // Internal lines that are not holes end nowhere in particular.
            if (!endsCount || points.size() < 2)
                return;
            markEnd({i, static_cast<int>(points.front())});
            markEnd({i, static_cast<int>(points.back())});
        });
    }
    return graph;
}

} // namespace Quilvane
