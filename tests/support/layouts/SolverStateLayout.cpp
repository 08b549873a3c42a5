/*
 * Writes a solver state record, or a single spring, as text below version 50 and as binary from
 * 50, out of one set of fields. Both forms go through the data in the same order: mesh,
 * constraints, vertices, edges, triangles, wings, springs. The constraint and triangle lists are
 * written without a count of their own, so states needs one entry per vertex and triangles one per
 * three indices. In the same way edgeCount has to agree with the edge numbers the triangles hold.
 */
#include "support/layouts/SolverStateLayout.h"

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

namespace {

// Nine significant digits are enough to bring any float back exactly, so a test can compare the
// values read with those written.
QByteArray Number(float value)
{
    return QByteArray::number(static_cast<double>(value), 'g', 9);
}
// Callers cast counts and unsigned indices to int64_t because an unsigned argument would convert
// equally well to either overload, and the call would be ambiguous.
QByteArray Number(int64_t value)
{
    return QByteArray::number(static_cast<qlonglong>(value));
}

void Floats(QByteArray& text, std::initializer_list<float> values)
{
    for (float value : values)
        text += Number(value) + ' ';
}

void Ints(QByteArray& text, std::initializer_list<int64_t> values)
{
    for (int64_t value : values)
        text += Number(value) + ' ';
}

QByteArray SpringText(unsigned version, const SolverSpringFields& s)
{
    QByteArray text;
    Ints(text, {s.kind, s.vertex0, s.vertex1});
    Floats(text, {s.stiffness, s.damping, s.restLength});
    // The oldest springs end with three zeros and a line break, which replaces the space that Ints
    // leaves at the end. Later ones keep that space, so the springs of a record share one line.
    if (version < 20) {
        Ints(text, {0, 0, 0});
        text.chop(1);
        return text + '\n';
    }
    // Versions 20 to 34 stop after the rest length. The second override flag is never written as
    // text.
    if (version > 34) {
        Ints(text, {s.overrideA ? 1 : 0});
        Floats(text, {s.overrideStiffness, s.overrideRestScale});
    }
    return text;
}

void SpringBinary(ByteLayout& w, unsigned version, const SolverSpringFields& s)
{
    w.I32(s.kind).U32(s.vertex0).U32(s.vertex1).F32(s.stiffness).F32(s.damping).F32(s.restLength);
    w.Bool(s.overrideA).F32(s.overrideStiffness).F32(s.overrideRestScale);
    if (version > 74)
        w.U8(0xA5);
    if (version > 240)
        w.Bool(s.overrideB);
}

QByteArray TextRecord(unsigned version, const SolverStateFields& f)
{
    const size_t vertexCount = f.positions.size() / 3;
    const size_t triangleCount = f.indices.size() / 3;
    QByteArray text = "VertexCount: " + Number(static_cast<int64_t>(vertexCount)) + '\n';
    for (float c : f.positions)
        text += Number(c) + ' ';
    text += "\nTriangleCount: " + Number(static_cast<int64_t>(triangleCount)) + '\n';
    for (uint32_t i : f.indices)
        text += Number(static_cast<int64_t>(i)) + ' ';
    text += '\n';
    // The block holds one number per vertex, per edge and per triangle, each kind on its own line:
    // 4, 5 and 2 numbers for the default square.
    if (version >= 23 && version <= 25) {
        text += "InteractiveMesh\n";
        for (size_t v = 0; v < vertexCount; ++v)
            Floats(text, {f.vertexThickness});
        text += '\n';
        for (uint32_t e = 0; e < f.edgeCount; ++e)
            Floats(text, {f.edgeThickness});
        text += '\n';
        for (size_t t = 0; t < triangleCount; ++t)
            Floats(text, {f.triangleThickness});
        text += "\n/InteractiveMesh\n";
    }

    text += "Constraint: ";
    for (int32_t state : f.states) {
        // The second number follows from the state, -1 for state 0 and 1 for the rest, so the
        // default states 12, 1, 0, 4 give 1, 1, -1, 1.
        Ints(text, {state, state == 0 ? -1 : 1});
        Floats(text, {0.25f, 0.5f});
    }
    text += "\nDeforQuilvaneVertex: ";
    for (size_t v = 0; v < vertexCount; ++v) {
        Floats(text, {1.5f});
        if (version > 21)
            Ints(text, {3});
    }
    text += '\n';
    if (version > 21) {
        text += "DeforQuilvaneEdge: ";
        for (uint32_t e = 0; e < f.edgeCount; ++e)
            Ints(text, {e});
        text += '\n';
    }
    text += "DeforQuilvaneTriangle: ";
    for (const SolverTriangleFields& t : f.triangles) {
        // The material grows in steps: none below 20, four values after the rest area in 20 and
        // 21, and from 22 eight values and an integer.
        if (version < 20) {
            Floats(text, {t.restArea});
        } else if (version <= 21) {
            Floats(text, {t.restArea, t.density, t.suk, t.svk, t.hk});
        } else {
            Floats(text, {t.restArea, t.density, t.suk, t.svk, t.hk, t.ids, t.lu, t.lv, t.bulr});
            Ints(text, {t.auxiliary});
        }
        Floats(text, {t.restShape[0], t.restShape[1], t.restShape[2], t.restShape[3]});
        // Three filler numbers stand here up to 22 and the edges from 24, so version 23 has
        // neither and its triangles end with the rest shape.
        if (version <= 22)
            Floats(text, {9.0f, 8.0f, 7.0f});
        if (version >= 24)
            Ints(text, {t.edge[0], t.edge[1], t.edge[2]});
    }
    text += "\nBendingWingCount: " + Number(static_cast<int64_t>(f.wings.size())) + '\n';
    for (const SolverWingFields& w : f.wings) {
        if (version >= 20)
            Floats(text, {w.scaleA, w.scaleB, w.restAngle});
        Ints(text, {w.vertex[0], w.vertex[1], w.vertex[2], w.vertex[3], w.triangle[0], w.triangle[1]});
        for (uint32_t i : w.index)
            Ints(text, {i});
        for (float c : w.coefficient)
            Floats(text, {c});
        Ints(text, {w.flag ? 1 : 0});
    }
    // Both counts come before the first spring, so the seam count of 0 must not be moved behind
    // the spring data.
    text += "\nSpringCount: " + Number(static_cast<int64_t>(f.springs.size())) + "\nSeamSpringCount: 0\n";
    for (const SolverSpringFields& s : f.springs)
        text += SpringText(version, s);
    return text + '\n';
}

QByteArray BinaryRecord(unsigned version, const SolverStateFields& f)
{
    // From 225 the second direction is written beside the first, for the buckling ratio in each
    // triangle and, further on, the buckling stiffness.
    const bool both = version > 224;
    const size_t vertexCount = f.positions.size() / 3;
    ByteLayout w;
    w.U32(static_cast<uint32_t>(vertexCount));
    for (float c : f.positions)
        w.F32(c);
    w.U32(static_cast<uint32_t>(f.indices.size() / 3));
    for (uint32_t i : f.indices)
        w.U32(i);
    for (int32_t state : f.states)
        w.I32(state).I32(state == 0 ? -1 : 1).F32(0.25f).F32(0.5f);
    for (size_t v = 0; v < vertexCount; ++v)
        w.F32(1.5f);
    for (uint32_t e = 0; e < f.edgeCount; ++e)
        w.U32(e);
    for (const SolverTriangleFields& t : f.triangles) {
        w.F32(t.restArea).F32(t.density).F32(t.suk).F32(t.svk).F32(t.hk).F32(t.ids).F32(t.lu).F32(t.lv);
        w.F32(t.bulr);
        if (both)
            w.F32(t.bvlr);
        w.I32(t.auxiliary);
        for (float r : t.restShape)
            w.F32(r);
        for (uint32_t e : t.edge)
            w.U32(e);
        if (version >= 66)
            w.F32(t.friction);
        if (version >= 67) {
            w.F32(t.bucklingU);
            if (both)
                w.F32(t.bucklingV);
        }
        if (version >= 73)
            w.F32(t.pressure);
    }
    w.U32(static_cast<uint32_t>(f.wings.size()));
    for (const SolverWingFields& g : f.wings) {
        // Below 67 two filler floats take the place of the scales, version 67 has the first scale
        // alone, and from 68 both are there. The scales set in the fields therefore cannot be read
        // back from versions 50 to 66.
        if (version < 67)
            w.F32(9.0f).F32(8.0f);
        else if (version == 67)
            w.F32(g.scaleA);
        else
            w.F32(g.scaleA).F32(g.scaleB);
        w.F32(g.restAngle);
        for (uint32_t v : g.vertex)
            w.U32(v);
        for (uint32_t t : g.triangle)
            w.U32(t);
        for (uint32_t i : g.index)
            w.U32(i);
        for (float c : g.coefficient)
            w.F32(c);
        w.Bool(g.flag);
    }
    w.U32(static_cast<uint32_t>(f.springs.size()));
    for (const SolverSpringFields& s : f.springs)
        SpringBinary(w, version, s);
    return w.ToByteArray();
}

} // namespace

SolverStateFields::SolverStateFields()
{
    triangles.resize(2);
    // Triangle 0 keeps the default edges 0, 1, 2. Sharing edge 2 makes it the diagonal that the
    // wing bends over.
    triangles[1].edge[0] = 2;
    triangles[1].edge[1] = 3;
    triangles[1].edge[2] = 4;
    // A density unlike the default of triangle 0 shows whether a reader keeps the two triangles
    // apart.
    triangles[1].density = 0.0002f;
    wings.resize(1);
    // The first five pairs are the edges in the order the triangles number them, so pair 2 is the
    // diagonal 0-2. The last pair joins vertices 1 and 3, the tips of the wing; both diagonals
    // have length 100 times the root of 2, about 141.42.
    const uint32_t ends[6][2] = {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {0, 3}, {1, 3}};
    const float lengths[6] = {100.0f, 100.0f, 141.421356f, 100.0f, 100.0f, 141.421356f};
    for (int s = 0; s < 6; ++s) {
        SolverSpringFields spring;
        spring.vertex0 = ends[s][0];
        spring.vertex1 = ends[s][1];
        spring.restLength = lengths[s];
        springs.push_back(spring);
    }
    // The tip spring, overridden on both sides.
    springs[5].kind = 2;
    springs[5].overrideA = true;
    springs[5].overrideB = true;
    springs[5].overrideStiffness = 2000.0f;
    springs[5].overrideRestScale = 0.5f;
}

// Splits at version 50 just as SolverStateRecord does and uses the same spring writers, so a lone
// spring has the same bytes as one inside a whole record.
QByteArray SolverSpringRecord(unsigned version, const SolverSpringFields& spring)
{
    if (version < 50)
        return SpringText(version, spring);
    ByteLayout w;
    SpringBinary(w, version, spring);
    return w.ToByteArray();
}

QByteArray SolverStateRecord(unsigned version, const SolverStateFields& fields)
{
    return version < 50 ? TextRecord(version, fields) : BinaryRecord(version, fields);
}

} // namespace QuilvanixTest
