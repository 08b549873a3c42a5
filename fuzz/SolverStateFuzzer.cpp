// Reads arbitrary bytes as the solver state record of an older cloth file,
// or as one spring record of it. The first two bytes choose the file version
// (0 to 299: text up to 49, binary above), the third the reader (even: the
// whole state, odd: one spring). Nothing may crash, hang or trip an
// assertion; a refused state leaves an empty solver and a refused spring the
// spring as it was; an accepted state has every index inside its counts and
// steps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/DeforQuilvane.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void CheckState(DeforQuilvane& s)
{
    const uint32_t v = s.uiVertexCount;
    Check(s.arrPosition.size() == v && s.arrVertexState.size() == v && s.arrSolverVertex.size() == v);
    Check(s.arrSolverTriangle.size() == s.uiTriangleCount && s.arrSolverEdge.size() == s.uiEdgeCount);
    Check(s.arrBendingWing.size() == s.uiBendingWingCount && s.arrSpring.size() == s.uiSpringCount);
    for (int32_t state : s.arrVertexState)
        Check(state == kVertexFree || state == kVertexFixed);
    for (uint32_t i : s.arrIndex)
        Check(i < v);
    for (const DeforQuilvaneTriangle& t : s.arrSolverTriangle) {
        for (uint32_t e : t.uiEdgeSpring)
            Check(e < s.uiSpringCount);
    }
    for (const BendingWing& w : s.arrBendingWing) {
        Check(w.uiTipVertex0 < v && w.uiTipVertex1 < v && w.uiHingeVertex0 < v && w.uiHingeVertex1 < v);
        Check(w.uiTriangle0 < s.uiTriangleCount && w.uiTriangle1 < s.uiTriangleCount);
        for (uint32_t k : w.uiPairSpring)
            Check(k < s.uiSpringCount);
    }
    for (const DeforQuilvaneSpring& spring : s.arrSpring)
        Check(spring.uiVertexA < v && spring.uiVertexB < v);

    s.AllocateWorkArrays(1);
    s.Step(2, false, nullptr, nullptr);
    Check(s.arrPosition.size() == v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 3)
        return 0;
    const unsigned version = (data[0] | (static_cast<unsigned>(data[1]) << 8)) % 300u;
    const bool oneSpring = (data[2] & 1) != 0;
    std::vector<uint8_t> stream(data + 3, data + size);
    // An empty memory stream is not portable; an empty file is.
    FILE* file = stream.empty() ? std::tmpfile() : fmemopen(stream.data(), stream.size(), "rb");
    if (file == nullptr)
        return 0;

    if (oneSpring) {
        DeforQuilvaneSpring spring;
        spring.Set(5, 6, 7, 1.0f, 2.0f, 3.0f);
        if (!spring.Read(file, version)) {
            Check(spring.iType == 5 && spring.uiVertexA == 6 && spring.uiVertexB == 7 && spring.fRestLength == 3.0f);
        } else {
            Check(std::isfinite(spring.fStiffness) && std::isfinite(spring.fDamping) &&
                  std::isfinite(spring.fRestLength) && std::isfinite(spring.fOverrideStiffness) &&
                  std::isfinite(spring.fOverrideRestRatio));
        }
    } else {
        DeforQuilvane solver;
        Mesh solid;
        DeforQuilvaneProperty parameters;
        parameters.uiCGIterationCount = 20;
        if (solver.ReadState(file, version, {&solid}, parameters, 1)) {
            CheckState(solver);
        } else {
            Check(solver.uiVertexCount == 0 && solver.arrSolverTriangle.empty() && solver.arrSpring.empty() &&
                  solver.arrBendingWing.empty());
        }
        Check(solver.listCollider.size() == 1 && solver.uiCGIterationCount == 20);
    }
    std::fclose(file);
    return 0;
}
