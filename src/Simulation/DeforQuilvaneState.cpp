// The solver state record of older cloth files: the cloth mesh, vertex
// constraints, triangle material and rest data, bending wings and springs,
// as text below file version 50 and as little-endian binary from 50.

#include <algorithm>
#include <climits>
#include <initializer_list>

#include <QDebug>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"
#include "Simulation/SolverStateVersions.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

namespace {

// Start value of a vertex state about to be read. Both readers return before using it when the
// read fails, so it does not reach arrVertexState.
constexpr int32_t kNoState = -1;

// Succeeds only when the number of converted values equals the number of targets, so a line that
// yields three of four values fails as a whole.
bool Scan(FILE* file, const char* format, std::initializer_list<StreamScanTarget> targets)
{
    return ScanStreamText(file, format, targets) == static_cast<int>(targets.size());
}

// A text count that the rest of the stream can fill: every token takes at
// least one character and one separator.
bool TextCountFits(int count, uint64_t tokensPerItem, uint64_t bytesLeft)
{
    // The sign test comes first because a negative count cast to 64 bits would become huge. The
    // last token needs no separator, hence the + 1: 5 bytes hold three one-character tokens, and
    // (5 + 1) / 2 = 3.
    return count >= 0 && static_cast<uint64_t>(count) * tokensPerItem <= (bytesLeft + 1) / 2;
}

bool BinaryCountFits(uint32_t count, uint64_t bytesPerItem, uint64_t bytesLeft)
{
    // The product is taken in 64 bits: 40,000,000 wings of 113 bytes make 4,520,000,000, which 32
    // bits cannot hold. The callers test this before they size an array, so a damaged count does
    // not cause a giant allocation.
    return static_cast<uint64_t>(count) * bytesPerItem <= bytesLeft;
}

// Text records hold signed numbers. Without the sign test a stored -1 would turn into 4294967295.
// The upper bound is not known here; IsReadStateConsistent tests it once all counts are read.
bool ToIndex(int value, uint32_t& out)
{
    if (value < 0)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// Must add up to exactly what ReadTriangleBinary consumes for the same version: 68 bytes when none
// of the optional parts is present, 88 when all are. A field added there has to be added here too.
uint32_t BinaryTriangleSize(unsigned version)
{
    const bool both = version >= kSolverStateDirectionPairVersion;
    return 4 * 8 + (both ? 8 : 4) + 4 + 4 * 4 + 4 * 3 + (version >= kSolverStateFrictionVersion ? 4 : 0) +
           (version >= kSolverStateBucklingStiffnessVersion ? (both ? 8 : 4) : 0) +
           (version >= kSolverStatePressureVersion ? 4 : 0);
}

uint32_t BinaryWingSize(unsigned version)
{
    // The leading scale block has three forms: 8 bytes that are skipped, one float, then two
    // floats. The record is therefore 113 bytes, 109 in the middle range, and 113 again.
    const bool one = version >= kSolverStateWingScaleVersion && version < kSolverStateWingScalePairVersion;
    const uint32_t scales = one ? 4 : 8;
    return scales + 4 + 4 * 4 + 4 * 2 + 4 * 6 + 4 * 13 + 1;
}

// Counts the values ReadWingText scans: four vertices, two triangles, six springs, thirteen
// coefficients and the flag make 26, and the three leading floats of later versions make 29.
int TextWingTokens(unsigned version)
{
    return (version >= kSolverStateMaterialVersion ? 3 : 0) + 4 + 2 + 6 + 13 + 1;
}

// Nine values before the material version, six from there on, and nine again once the override
// version is reached. A number larger than a spring really takes could refuse a good file whose
// springs end the stream.
int TextSpringTokens(unsigned version)
{
    return version < kSolverStateMaterialVersion || version >= kSolverStateSpringOverrideVersion ? 9 : 6;
}

// Picks one of three layouts by version: 8 values, 12 values, or 14 values with a tail of its own.
// Fields that a layout lacks keep what the default constructor gave them, and values without a
// field go to dropped so that the next record starts at the right token.
bool ReadTriangleText(FILE* file, unsigned version, DeforQuilvaneTriangle& t)
{
    float dropped[3] = {0.0f, 0.0f, 0.0f};
    float* rest = t.m2RestInverse.m;
    if (version < kSolverStateMaterialVersion) {
        return Scan(file, "%f %f %f %f %f %f %f %f ",
                    {&t.fRestArea, &rest[0], &rest[1], &rest[2], &rest[3], &dropped[0], &dropped[1], &dropped[2]});
    }
    if (version < kSolverStateVertexPairVersion) {
        return Scan(file, "%f %f %f %f %f %f %f %f %f %f %f %f ",
                    {&t.fRestArea, &t.fDensity, &t.fSuK, &t.fSvK, &t.fHK, &rest[0], &rest[1], &rest[2], &rest[3],
                     &dropped[0], &dropped[1], &dropped[2]});
    }
    // The text form has one buckling value for both directions. It is scanned into a local and
    // copied to fBuLR and fBvLR only after both scans succeed.
    float buckling = t.fBuLR;
    int auxiliary = t.iAuxiliary;
    if (!Scan(file, "%f %f %f %f %f %f %f %f %f %d ",
              {&t.fRestArea, &t.fDensity, &t.fSuK, &t.fSvK, &t.fHK, &t.fIDS, &t.fLu, &t.fLv, &buckling, &auxiliary}) ||
        !Scan(file, "%f %f %f %f ", {&rest[0], &rest[1], &rest[2], &rest[3]}))
        return false;
    t.fBuLR = t.fBvLR = buckling;
    t.iAuxiliary = auxiliary;
    // The tail after the rest matrix depends on the version: three discarded floats, three edge
    // spring indices, or nothing for a version between the two limits.
    if (version < kSolverStateTriangleSpareEndVersion)
        return Scan(file, "%f %f %f ", {&dropped[0], &dropped[1], &dropped[2]});
    if (version >= kSolverStateTriangleEdgeVersion) {
        int edge[3] = {0, 0, 0};
        return Scan(file, "%d %d %d ", {&edge[0], &edge[1], &edge[2]}) && ToIndex(edge[0], t.uiEdgeSpring[0]) &&
               ToIndex(edge[1], t.uiEdgeSpring[1]) && ToIndex(edge[2], t.uiEdgeSpring[2]);
    }
    return true;
}

bool ReadWingText(FILE* file, unsigned version, BendingWing& w)
{
    float dropped[2] = {0.0f, 0.0f};
    // Older records have no rest angle, so fRestSineHalfAngle keeps its default. The two floats
    // before it are read only to get past them.
    if (version >= kSolverStateMaterialVersion &&
        !Scan(file, "%f %f %f ", {&dropped[0], &dropped[1], &w.fRestSineHalfAngle}))
        return false;
    // Indices are scanned as signed numbers and go through ToIndex below, so a negative one
    // refuses the wing.
    int v[4], t[2], s[6];
    if (!Scan(file, "%d %d %d %d %d %d ", {&v[0], &v[1], &v[2], &v[3], &t[0], &t[1]}) ||
        !Scan(file, "%d %d %d %d %d %d ", {&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]}))
        return false;
    float* f = w.fForceCoef;
    float* g = w.fJacobianCoef;
    int flag = 0;
    if (!Scan(file, "%f %f %f %f %f %f %f %f %f %f %f %f %f %d ",
              {&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &flag}))
        return false;
    if (!ToIndex(v[0], w.uiTipVertex0) || !ToIndex(v[1], w.uiTipVertex1) || !ToIndex(v[2], w.uiHingeVertex0) ||
        !ToIndex(v[3], w.uiHingeVertex1) || !ToIndex(t[0], w.uiTriangle0) || !ToIndex(t[1], w.uiTriangle1))
        return false;
    for (int k = 0; k < 6; ++k) {
        if (!ToIndex(s[k], w.uiPairSpring[k]))
            return false;
    }
    w.bFlip = flag != 0;
    // The early writers stored the coefficients in hundreds.
    if (version < kSolverStateWingCoefficientUnitVersion) {
        // A stored 250 becomes 2.5. Only the two coefficient arrays are scaled; the rest angle is
        // taken as it stands.
        for (float& c : w.fForceCoef)
            c *= 0.01f;
        for (float& c : w.fJacobianCoef)
            c *= 0.01f;
    }
    return true;
}

// Reads the fields strictly in stored order. Each && chain stops at the first failed read, and the
// optional fields that a version lacks keep their defaults.
bool ReadTriangleBinary(FILE* file, unsigned version, DeforQuilvaneTriangle& t)
{
    const bool both = version >= kSolverStateDirectionPairVersion;
    float* rest = t.m2RestInverse.m;
    bool ok = ReadStreamFloat(file, t.fRestArea) && ReadStreamFloat(file, t.fDensity) &&
              ReadStreamFloat(file, t.fSuK) && ReadStreamFloat(file, t.fSvK) && ReadStreamFloat(file, t.fHK) &&
              ReadStreamFloat(file, t.fIDS) && ReadStreamFloat(file, t.fLu) && ReadStreamFloat(file, t.fLv);
    // Versions without the direction pair store one value, which then serves both directions; the
    // buckling stiffness further down follows the same rule.
    if (ok && both) {
        ok = ReadStreamFloat(file, t.fBuLR) && ReadStreamFloat(file, t.fBvLR);
    } else if (ok) {
        ok = ReadStreamFloat(file, t.fBuLR);
        t.fBvLR = t.fBuLR;
    }
    ok = ok && ReadStreamInt32(file, t.iAuxiliary) && ReadStreamFloat(file, rest[0]) &&
         ReadStreamFloat(file, rest[1]) && ReadStreamFloat(file, rest[2]) && ReadStreamFloat(file, rest[3]) &&
         ReadStreamUInt32(file, t.uiEdgeSpring[0]) && ReadStreamUInt32(file, t.uiEdgeSpring[1]) &&
         ReadStreamUInt32(file, t.uiEdgeSpring[2]);
    // The optional fields follow in the fixed order friction, buckling stiffness, pressure.
    // Swapping two of these blocks would shift every later value of the record.
    if (ok && version >= kSolverStateFrictionVersion)
        ok = ReadStreamFloat(file, t.fFriction);
    if (ok && version >= kSolverStateBucklingStiffnessVersion) {
        if (both) {
            ok = ReadStreamFloat(file, t.fBucklingStiffnessU) && ReadStreamFloat(file, t.fBucklingStiffnessV);
        } else {
            ok = ReadStreamFloat(file, t.fBucklingStiffnessU);
            t.fBucklingStiffnessV = t.fBucklingStiffnessU;
        }
    }
    if (ok && version >= kSolverStatePressureVersion)
        ok = ReadStreamFloat(file, t.fPressure);
    return ok;
}

bool ReadWingBinary(FILE* file, unsigned version, BendingWing& w)
{
    bool ok = true;
    // The first bytes must be consumed in every version even when nothing is kept, or the rest
    // angle would be read from the wrong place. Scale fields that are not read keep their
    // defaults.
    if (version < kSolverStateWingScaleVersion)
        ok = SkipStreamBytes(file, 8);
    else if (version < kSolverStateWingScalePairVersion)
        ok = ReadStreamFloat(file, w.fStiffnessScale);
    else
        ok = ReadStreamFloat(file, w.fStiffnessScale) && ReadStreamFloat(file, w.fUWeight);
    ok = ok && ReadStreamFloat(file, w.fRestSineHalfAngle) && ReadStreamUInt32(file, w.uiTipVertex0) &&
         ReadStreamUInt32(file, w.uiTipVertex1) && ReadStreamUInt32(file, w.uiHingeVertex0) &&
         ReadStreamUInt32(file, w.uiHingeVertex1) && ReadStreamUInt32(file, w.uiTriangle0) &&
         ReadStreamUInt32(file, w.uiTriangle1);
    // After a failure these loops still run to their end but read nothing more, since ok is tested
    // before each read.
    for (uint32_t& s : w.uiPairSpring)
        ok = ok && ReadStreamUInt32(file, s);
    for (float& f : w.fForceCoef)
        ok = ok && ReadStreamFloat(file, f);
    for (float& g : w.fJacobianCoef)
        ok = ok && ReadStreamFloat(file, g);
    return ok && ReadStreamBool(file, w.bFlip);
}

} // namespace

// Reads the mesh first, because its vertex, edge and triangle counts size the solver arrays and
// say how many records follow. The text or binary reader then fills those arrays, and
// IsReadStateConsistent checks the indices before anything uses them. A false return means that no
// part of the record was kept.
bool DeforQuilvane::ReadState(FILE* file, unsigned version, const std::vector<Mesh*>& colliders,
                              const DeforQuilvaneProperty& parameters, int threadCount)
{
    ClearAll();
    listCollider = colliders;
    SetParameters(parameters);
    // Null as long as all went well; otherwise the reason for the warning. Each later stage runs
    // only while it is null.
    const char* fault = nullptr;
    // The version is capped at INT_MAX for the mesh reader, which takes an int; a larger unsigned
    // value could arrive there as a negative one.
    if (file == nullptr)
        fault = "no stream";
    // The mesh block, then the thickness block of the versions that carry it.
    else if (!InteractiveMesh::ReadText(file, static_cast<int>(std::min<unsigned>(version, INT_MAX)), threadCount))
        fault = "the cloth mesh is short or damaged";
    if (fault == nullptr) {
        // Both readers write arrVertexState by index, so it must have its full size before they
        // run. The record's constraint directions are not stored, so they start at zero.
        arrVertexState.assign(uiVertexCount, kVertexFree);
        arrConstraintDirection.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
        const bool read =
            version < kSolverStateBinaryVersion ? ReadStateText(file, version) : ReadStateBinary(file, version);
        if (!read)
            fault = "the solver records are short or damaged";
        else if (!IsReadStateConsistent())
            fault = "an index lies beyond its count";
    }
    if (fault != nullptr) {
        qCWarning(lcSolver) << "DeforQuilvane::ReadState: refused a solver state of version" << version << "-" << fault;
        // Nothing of the record stays: an empty cloth with the given
        // colliders and parameters.
        ClearAll();
        SetParameters(parameters);
        return false;
    }
    // As in the set-up from a garment: both ends of a flipped (seam) hinge
    // keep out of each other's neighbourhood.
    for (const BendingWing& w : arrBendingWing) {
        if (w.bFlip) {
            arrInteractiveVertex[w.uiHingeVertex0].bNoNeighbourhood = true;
            arrInteractiveVertex[w.uiHingeVertex1].bNoNeighbourhood = true;
        }
    }
    return true;
}

// Walks the labelled sections in their fixed order, and a label that does not match ends the read.
// Vertices, edges and triangles are counted by the mesh; only wings and springs bring their own
// counts. On failure the arrays stay half filled, and ReadState clears them.
bool DeforQuilvane::ReadStateText(FILE* file, unsigned version)
{
    // 1. Constraints: only the fixed state survives; contacts are found
    // again by the next collision pass.
    if (!MatchStreamText(file, "Constraint: "))
        return false;
    for (uint32_t v = 0; v < uiVertexCount; ++v) {
        int state = kNoState, triangle = 0;
        float w0 = 0.0f, w1 = 0.0f;
        if (!Scan(file, "%d %d %f %f ", {&state, &triangle, &w0, &w1}))
            return false;
        // A vertex stored in any state but the fixed one starts free; its contact triangle and
        // weights have been read only to move past them.
        arrVertexState[v] = state == kVertexFixed ? kVertexFixed : kVertexFree;
    }

    // 2. and 3. Vertex and edge values of the old solver, not used any more.
    if (!MatchStreamText(file, "\nDeforQuilvaneVertex: "))
        return false;
    for (uint32_t v = 0; v < uiVertexCount; ++v) {
        float value = 0.0f;
        int other = 0;
        // The number of values per vertex changed with the version, and the wrong form would put
        // every later section out of step.
        const bool read = version >= kSolverStateVertexPairVersion ? Scan(file, "%f %d ", {&value, &other})
                                                                   : Scan(file, "%f ", {&value});
        if (!read)
            return false;
    }
    arrSolverVertex.assign(uiVertexCount, DeforQuilvaneVertex());
    arrSolverEdge.assign(uiEdgeCount, DeforQuilvaneEdge());
    // Earlier versions have no edge section at all, not even its label. The edge array is sized
    // above in either case.
    if (version >= kSolverStateVertexPairVersion) {
        if (!MatchStreamText(file, "\nDeforQuilvaneEdge: "))
            return false;
        for (uint32_t e = 0; e < uiEdgeCount; ++e) {
            int value = 0;
            if (!Scan(file, "%d ", {&value}))
                return false;
        }
    }

    // 4. Triangles.
    if (!MatchStreamText(file, "\nDeforQuilvaneTriangle: "))
        return false;
    arrSolverTriangle.assign(uiTriangleCount, DeforQuilvaneTriangle());
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        if (!ReadTriangleText(file, version, arrSolverTriangle[t]))
            return false;
        // Records without stored edge springs use the mesh's edge numbers, so the spring of edge 7
        // is taken to be spring 7. The final check confirms that such a spring exists.
        if (version < kSolverStateTriangleEdgeVersion) {
            for (int k = 0; k < 3; ++k)
                arrSolverTriangle[t].uiEdgeSpring[k] = arrInteractiveTriangle[t].uiEdge[k];
        }
    }

    // 5. Bending wings.
    int count = 0;
    // The bytes left are measured after the count has been consumed. Ten wings of 29 values need
    // 290 tokens, so at least 579 bytes must remain, as (579 + 1) / 2 = 290.
    if (!Scan(file, "\nBendingWingCount: %d\n", {&count}) ||
        !TextCountFits(count, static_cast<uint64_t>(TextWingTokens(version)), StreamBytesLeft(file)))
        return false;
    uiBendingWingCount = static_cast<uint32_t>(count);
    arrBendingWing.assign(uiBendingWingCount, BendingWing());
    for (BendingWing& w : arrBendingWing) {
        if (!ReadWingText(file, version, w))
            return false;
    }

    // 6. Springs; the seam spring count of the old solver is not used.
    int seamCount = 0;
    // Both count lines have to be read before the bytes left are measured, or the second line
    // would be counted as room for springs.
    if (!Scan(file, "\nSpringCount: %d\n", {&count}) || !Scan(file, "SeamSpringCount: %d\n", {&seamCount}) ||
        !TextCountFits(count, static_cast<uint64_t>(TextSpringTokens(version)), StreamBytesLeft(file)))
        return false;
    uiSpringCount = static_cast<uint32_t>(count);
    arrSpring.assign(uiSpringCount, DeforQuilvaneSpring());
    for (DeforQuilvaneSpring& s : arrSpring) {
        if (!s.Read(file, version))
            return false;
    }
    // The closing line break is optional: the result is ignored, so a file that ends right after
    // the last spring is still accepted.
    MatchStreamText(file, "\n");
    return true;
}

// Holds the same sections as the text form but without labels, so nothing marks where one starts.
// Each read and skip must match the stored width exactly, or all that follows is misread.
bool DeforQuilvane::ReadStateBinary(FILE* file, unsigned version)
{
    // 1. Constraints: state, contact triangle and two weights per vertex;
    // only the fixed state survives.
    for (uint32_t v = 0; v < uiVertexCount; ++v) {
        int32_t state = kNoState;
        // Each vertex takes 16 bytes: 4 for the state and 12 skipped for the triangle and the two
        // weights.
        if (!ReadStreamInt32(file, state) || !SkipStreamBytes(file, 12))
            return false;
        arrVertexState[v] = state == kVertexFixed ? kVertexFixed : kVertexFree;
    }
    // 2. and 3. One unused value per vertex and per edge.
    arrSolverVertex.assign(uiVertexCount, DeforQuilvaneVertex());
    for (uint32_t v = 0; v < uiVertexCount; ++v) {
        if (!SkipStreamBytes(file, 4))
            return false;
    }
    arrSolverEdge.assign(uiEdgeCount, DeforQuilvaneEdge());
    for (uint32_t e = 0; e < uiEdgeCount; ++e) {
        if (!SkipStreamBytes(file, 4))
            return false;
    }
    // 4. Triangles.
    if (!BinaryCountFits(uiTriangleCount, BinaryTriangleSize(version), StreamBytesLeft(file)))
        return false;
    arrSolverTriangle.assign(uiTriangleCount, DeforQuilvaneTriangle());
    for (DeforQuilvaneTriangle& t : arrSolverTriangle) {
        if (!ReadTriangleBinary(file, version, t))
            return false;
    }
    // 5. Bending wings.
    if (!ReadStreamUInt32(file, uiBendingWingCount) ||
        !BinaryCountFits(uiBendingWingCount, BinaryWingSize(version), StreamBytesLeft(file)))
        return false;
    // The count was read straight into the member, so a refused one is still there when this
    // method returns false; ReadState then calls ClearAll.
    arrBendingWing.assign(uiBendingWingCount, BendingWing());
    for (BendingWing& w : arrBendingWing) {
        if (!ReadWingBinary(file, version, w))
            return false;
    }
    // 6. Springs.
    if (!ReadStreamUInt32(file, uiSpringCount) ||
        !BinaryCountFits(uiSpringCount, DeforQuilvaneSpring::StoredSize(version), StreamBytesLeft(file)))
        return false;
    arrSpring.assign(uiSpringCount, DeforQuilvaneSpring());
    for (DeforQuilvaneSpring& s : arrSpring) {
        if (!s.Read(file, version))
            return false;
    }
    return true;
}

// Runs after all sections are read, since wings and triangles refer to springs that come last in
// the file. Empty arrays pass.
bool DeforQuilvane::IsReadStateConsistent() const
{
    // The system build indexes springs through the triangles' edges and the
    // wings, and vertices through the springs and wings.
    for (const DeforQuilvaneTriangle& t : arrSolverTriangle) {
        for (uint32_t e : t.uiEdgeSpring) {
            // The same number is used as a mesh edge and as a spring, so it must lie below both
            // counts. A cloth with triangles but no springs is therefore refused.
            if (e >= uiEdgeCount || e >= uiSpringCount)
                return false;
        }
    }
    for (const BendingWing& w : arrBendingWing) {
        // The indices are unsigned, so one comparison with the count covers the whole range. With
        // 100 vertices, 99 passes and 100 is refused.
        for (uint32_t v : {w.uiTipVertex0, w.uiTipVertex1, w.uiHingeVertex0, w.uiHingeVertex1}) {
            if (v >= uiVertexCount)
                return false;
        }
        if (w.uiTriangle0 >= uiTriangleCount || w.uiTriangle1 >= uiTriangleCount)
            return false;
        for (uint32_t s : w.uiPairSpring) {
            if (s >= uiSpringCount)
                return false;
        }
    }
    for (const DeforQuilvaneSpring& s : arrSpring) {
        if (s.uiVertexA >= uiVertexCount || s.uiVertexB >= uiVertexCount)
            return false;
    }
    return true;
}

} // namespace Quilvane
