// The convex hull of several shapes, as the 3D tools use it for a solid
// around a group of trims.
#include <map>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>
#include <CGAL/convex_hull_3.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Mesh.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

namespace {
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using HullPoint = Kernel::Point_3;
using HullMesh = CGAL::Surface_mesh<HullPoint>;
} // namespace

bool Shape::BuildConvexHullMesh(const std::vector<Shape*>& shapes, const std::vector<mat4>& matrices, Mesh& out)
{
    std::vector<HullPoint> points;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape* shape = shapes[i];
        const float* data = shape != nullptr ? shape->GetPositionData() : nullptr;
        if (data == nullptr)
            continue;
        const mat4 matrix = i < matrices.size() ? matrices[i] : Mat4Identity();
        for (uint32_t v = 0; v < shape->GetVertexCount(); ++v) {
            const vec3 p = Mat4TransformPoint(matrix, vec3(data[3 * v], data[3 * v + 1], data[3 * v + 2]));
            if (IsFinite(p))
                points.emplace_back(p.x, p.y, p.z);
        }
    }
    if (points.size() < 4)
        return false;
    // Exact predicates: coplanar hull facets come out as triangles of one
    // plane; a flat or collinear point set gives no closed polyhedron.
    HullMesh hull;
    CGAL::convex_hull_3(points.begin(), points.end(), hull);
    if (hull.number_of_faces() < 4 || !CGAL::is_closed(hull))
        return false;

    std::vector<vec3> vertices;
    std::map<HullMesh::Vertex_index, uint32_t> numbers;
    for (HullMesh::Vertex_index v : hull.vertices()) {
        const HullPoint& p = hull.point(v);
        numbers[v] = static_cast<uint32_t>(vertices.size());
        vertices.emplace_back(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z()));
    }
    std::vector<uint32_t> triangles;
    for (HullMesh::Face_index f : hull.faces()) {
        std::vector<uint32_t> loop;
        for (HullMesh::Vertex_index v : CGAL::vertices_around_face(hull.halfedge(f), hull))
            loop.push_back(numbers[v]);
        // Each facet fanned from its first corner; no triangle with two
        // equal corners.
        for (size_t k = 1; k + 1 < loop.size(); ++k) {
            if (loop[0] == loop[k] || loop[k] == loop[k + 1] || loop[0] == loop[k + 1])
                continue;
            triangles.insert(triangles.end(), {loop[0], loop[k], loop[k + 1]});
        }
    }
    out.SetGeometry(vertices, triangles);
    return true;
}

} // namespace Quilvane
