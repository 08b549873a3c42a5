#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Element;

// The outline-edge graph of the sewn patterns, built from the current cloth
// for binding, piping, zippers, line tacks and seam cut lines; the Library
// owns the one it holds. Its nodes are mesh points of the patterns' lines,
// where the points that the user's seams sew together form one node; its
// edges join consecutive mesh points along a line. The cloth controller
// builds it; an empty graph is what a library without cloth holds.
class MergedGraph {
public:
    // (pattern index, mesh point index); ordered pattern first.
    using Point = std::pair<int, int>;

    // One cloth-mesh edge along a line; both ends on one pattern.
    struct MeshEdge {
        Point first;
        Point second;
        const Element* line = nullptr; // the line the two points follow; not owned
    };
    struct Node {
        std::set<Point> points;
        // The node at the other end of each incident edge, in creation order.
        std::vector<Node*> neighbours;
        int32_t index = -1;
        bool endFlag = false;
        virtual ~Node() = default;
    };
    struct Edge {
        // Each oriented so that its first end lies in the first node.
        std::vector<MeshEdge> meshEdges;
        uint32_t firstNode = 0;
        uint32_t secondNode = 0;
        bool enabled = true;
        float length2D = -1.0f;
        float length3D = -1.0f;
        int32_t representative = -1;
        bool visited = false;
        virtual ~Edge() = default;
    };

    MergedGraph() = default;
    virtual ~MergedGraph();
    MergedGraph(const MergedGraph&) = delete;
    MergedGraph& operator=(const MergedGraph&) = delete;

    void Clear();

    // --- Building (the cloth controller's). ---
    // Numbers a point's node: false when the point has one already.
    bool MapPoint(const Point& point, uint32_t node);
    // Makes count nodes and gives each its mapped points.
    void CreateNodes(uint32_t count);
    // The mesh edge a-b of the line between the nodes of a and b: nothing
    // when both lie in one node; otherwise it joins the edge of the node
    // pair (made, with the neighbours, when there is none). False when a
    // point has no node.
    bool AddMeshEdge(const Point& a, const Point& b, const Element* line);
    // Every node's index becomes its position in the list.
    void NumberNodes();
    // Where the node positions come from (the cloth's present 3D points).
    void SetPositionSource(std::function<vec3(const Point&)> source) { positionOf = std::move(source); }

    // --- Queries. ---
    const std::vector<Node*>& GetNodes() const { return nodes; }
    const std::vector<Edge*>& GetEdges() const { return edges; }
    const std::map<Point, uint32_t>& GetPointNodes() const { return pointToNode; }
    // The edge joining the two nodes in either order; null when none.
    Edge* GetEdge(uint32_t a, uint32_t b) const;
    Edge* FindEdge(uint32_t a, uint32_t b) const { return GetEdge(a, b); }
    Node* GetNode(int index) const;
    // -1 for a point outside the graph.
    int GetNodeIndex(const Point& point) const;
    Node* GetNodeOfPoint(const Point& point) const { return GetNode(GetNodeIndex(point)); }
    // The present 3D position of the node's first point; the origin without
    // points or without a position source.
    vec3 GetPosition3D(const Node& node) const;
    void ClearVisitMarks();

private:
    std::vector<Node*> nodes;
    std::vector<Edge*> edges;
    std::map<Point, uint32_t> pointToNode;
    // Keyed by the smaller node index first; not owning.
    std::map<std::pair<uint32_t, uint32_t>, Edge*> nodePairToEdge;
    std::function<vec3(const Point&)> positionOf;
};

} // namespace Quilvane
