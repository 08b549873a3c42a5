/*
 * Builds a graph whose nodes group points and whose edges gather the mesh edges between two
 * groups, and answers lookups on it. MapPoint has to number the points first, CreateNodes then
 * allocates the nodes and hands out the points mapped so far, and AddMeshEdge links them. The
 * graph owns nodes and edges through its two lists; the maps and neighbour lists only refer to
 * them.
 */
#include "Source/Ingredient/Mesh/MergedGraph.h"

#include <algorithm>

namespace Quilvane {

namespace {

// Puts the smaller index first so that both directions share one key: (7, 3) and (3, 7) both give
// (3, 7).
std::pair<uint32_t, uint32_t> PairKey(uint32_t a, uint32_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

MergedGraph::~MergedGraph()
{
    Clear();
}

void MergedGraph::Clear()
{
    for (Node* node : nodes)
        delete node;
    for (Edge* edge : edges)
        delete edge;
    nodes.clear();
    edges.clear();
    pointToNode.clear();
    nodePairToEdge.clear();
}

bool MergedGraph::MapPoint(const Point& point, uint32_t node)
{
    // An existing entry is left untouched, so a point's first mapping wins.
    return pointToNode.emplace(point, node).second;
}

void MergedGraph::CreateNodes(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        nodes.push_back(new Node);
    for (const auto& [point, node] : pointToNode) {
        if (node < nodes.size())
            nodes[node]->points.insert(point);
    }
}

bool MergedGraph::AddMeshEdge(const Point& a, const Point& b, const Element* line)
{
    const auto foundA = pointToNode.find(a);
    const auto foundB = pointToNode.find(b);
    if (foundA == pointToNode.end() || foundB == pointToNode.end())
        return false;
    const uint32_t na = foundA->second;
    const uint32_t nb = foundB->second;
    // Two points sewn together: no edge from a node to itself.
    if (na == nb)
        return true;
    if (Edge* edge = GetEdge(na, nb)) {
        // The mesh edge runs the edge's way round.
        if (edge->firstNode == na)
            edge->meshEdges.push_back({a, b, line});
        else
            edge->meshEdges.push_back({b, a, line});
        return true;
    }
    auto* edge = new Edge;
    edge->firstNode = na;
    edge->secondNode = nb;
    edge->meshEdges.push_back({a, b, line});
    edges.push_back(edge);
    nodePairToEdge[PairKey(na, nb)] = edge;
    // Neighbours are linked only when the edge is made, so a pair is linked once however many mesh
    // edges it gathers.
    if (na < nodes.size() && nb < nodes.size()) {
        nodes[na]->neighbours.push_back(nodes[nb]);
        nodes[nb]->neighbours.push_back(nodes[na]);
    }
    return true;
}

void MergedGraph::NumberNodes()
{
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->index = static_cast<int32_t>(i);
}

MergedGraph::Edge* MergedGraph::GetEdge(uint32_t a, uint32_t b) const
{
    const auto found = nodePairToEdge.find(PairKey(a, b));
    return found == nodePairToEdge.end() ? nullptr : found->second;
}

MergedGraph::Node* MergedGraph::GetNode(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= nodes.size())
        return nullptr;
    return nodes[static_cast<size_t>(index)];
}

int MergedGraph::GetNodeIndex(const Point& point) const
{
    const auto found = pointToNode.find(point);
    return found == pointToNode.end() ? -1 : static_cast<int>(found->second);
}

vec3 MergedGraph::GetPosition3D(const Node& node) const
{
    if (node.points.empty() || !positionOf)
        return vec3(0.0f, 0.0f, 0.0f);
    // The set is ordered, so this is the point with the lowest pattern index, then the lowest
    // point index.
    return positionOf(*node.points.begin());
}

void MergedGraph::ClearVisitMarks()
{
    for (Edge* edge : edges)
        edge->visited = false;
}

} // namespace Quilvane
