// The InteractiveMesh part of the solver state file: the mesh block, and the
// thickness block that files of versions 23 to 25 carry after it.
#include <cstdio>

#include <QDebug>

#include "Simulation/InteractiveMesh.h"
#include "Simulation/SolverLog.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

namespace {

// One thickness of the block: a finite value between 0 and the bound.
bool ReadThickness(FILE* file, float& thickness)
{
    float value = 0.0f;
    if (ScanStreamText(file, "%f ", {&value}) != 1)
        return false;
    if (!(value >= 0.0f && value <= InteractiveMesh::kMaxFileThickness))
        return false;
    thickness = value;
    return true;
}

} // namespace

bool InteractiveMesh::WriteBinary(FILE* file) const
{
    return file != nullptr && WriteToFile(file);
}

bool InteractiveMesh::ReadText(FILE* file, int version, int threadCount)
{
    ResetState();
    if (!ReadFromFile(file, version)) {
        qCWarning(lcSolver) << "InteractiveMesh::ReadText: the mesh block of version" << version << "was refused";
        Clear();
        ResetAll();
        return false;
    }
    BuildInteraction(threadCount);
    if (version < kThicknessBlockFirstVersion || version > kThicknessBlockLastVersion)
        return true;

    // A blank in the patterns matches any run of white space, or none.
    bool whole = MatchStreamText(file, " InteractiveMesh");
    for (uint32_t i = 0; whole && i < uiVertexCount; ++i)
        whole = ReadThickness(file, arrInteractiveVertex[i].fThickness);
    for (uint32_t i = 0; whole && i < uiEdgeCount; ++i)
        whole = ReadThickness(file, arrInteractiveEdge[i].fThickness);
    for (uint32_t i = 0; whole && i < uiTriangleCount; ++i)
        whole = ReadThickness(file, arrInteractiveTriangle[i].fThickness);
    whole = whole && MatchStreamText(file, " /InteractiveMesh\n");
    if (!whole) {
        qCWarning(lcSolver) << "InteractiveMesh::ReadText: the thickness block of version" << version
                            << "is short or malformed; the thicknesses after the fault keep their default";
        return false;
    }
    return true;
}

} // namespace Quilvane
