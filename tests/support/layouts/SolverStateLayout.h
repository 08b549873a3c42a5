#pragma once

// The solver state record of older cloth files, written field by field from
// the layout the reader takes apart: the cloth mesh (text up to 49, binary
// from 50), the thickness block of the interactive mesh (text 23 to 25),
// then per vertex its constraint and an unused value, per edge an unused
// value, per triangle its material and rest data, the bending wings and the
// springs. Text up to 49 (the vertex line carries a second value and the edge
// line exists from 22; triangles carry their edges from 24; wings their rest
// angle from 20); binary from 50 (friction from 66, buckling stiffness from
// 67, pressure from 73, a second wing scale from 68, both directions after
// 224; springs with a spare byte from 75 and a second override from 241).

#include <cstdint>
#include <vector>

#include <QByteArray>

namespace QuilvanixTest {

struct SolverTriangleFields {
    float restArea = 5000.0f;
    float density = 0.0004f;
    float suk = 110000.0f;
    float svk = 120000.0f;
    float hk = 13000.0f;
    float ids = 0.002f;
    float lu = 0.95f;
    float lv = 0.9f;
    float bulr = 0.7f;
    float bvlr = 0.6f;
    int32_t auxiliary = 7;
    float restShape[4] = {0.01f, 0.0f, -0.01f, 0.01f};
    uint32_t edge[3] = {0, 1, 2};
    float friction = 0.25f;
    float bucklingU = 0.4f;
    float bucklingV = 0.3f;
    float pressure = 2.5f;
};

struct SolverWingFields {
    float restAngle = 0.125f;
    float scaleA = 1.5f;
    float scaleB = 0.25f;
    uint32_t vertex[4] = {1, 3, 0, 2}; // tips, then the hinge
    uint32_t triangle[2] = {0, 1};
    uint32_t index[6] = {0, 1, 2, 4, 3, 5};
    float coefficient[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    bool flag = true;
};

struct SolverSpringFields {
    int32_t kind = 0;
    uint32_t vertex0 = 0;
    uint32_t vertex1 = 1;
    float stiffness = 100000.0f;
    float damping = 0.0001f;
    float restLength = 100.0f;
    bool overrideA = false;
    float overrideStiffness = 10000000.0f;
    float overrideRestScale = 0.8f;
    bool overrideB = false;
};

// A square of four vertices and two triangles (0, 1, 2) and (0, 2, 3): five
// edges, one bending wing over the diagonal, five edge springs and the wing's
// tip spring. Vertex 0 is fixed (state 12), vertex 1 in sliding contact.
struct SolverStateFields {
    std::vector<float> positions = {0, 0, 0, 100, 0, 0, 100, 100, 0, 0, 100, 0};
    std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    uint32_t edgeCount = 5;
    std::vector<int32_t> states = {12, 1, 0, 4};
    float vertexThickness = 2.0f;
    float edgeThickness = 2.5f;
    float triangleThickness = 3.0f;
    std::vector<SolverTriangleFields> triangles;
    std::vector<SolverWingFields> wings;
    std::vector<SolverSpringFields> springs;

    SolverStateFields();
};

// One spring record of the version.
QByteArray SolverSpringRecord(unsigned version, const SolverSpringFields& spring);
// The whole state record of the version.
QByteArray SolverStateRecord(unsigned version, const SolverStateFields& fields = SolverStateFields());

} // namespace QuilvanixTest
