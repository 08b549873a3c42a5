/*
 * Joins two seam lines into a 1:1 seam and keeps its mesh points and bending settings in step with
 * the simulation. RebuildMeshPointIndices refills the vertex lists of the sides, and
 * GetSewnPointCount gives a usable count just when both lists are equally long. BindSeamWings
 * records which range of the controller's bending wing table belongs to the seam; the fold and
 * bending setters store their value in the pair and, through GetPushTarget, write it into that
 * range if it still exists.
 */
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

#include <QtGlobal>

#include "Simulation/SolverRecords.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

SeamLinePair::SeamLinePair()
{
    Init();
}

SeamLinePair::SeamLinePair(const SeamLine& side0, const SeamLine& side1)
{
    // Init has to come first, since it resets both lines and would wipe the spans copied into
    // them.
    Init();
    SetLines(side0, side1);
}

SeamLinePair::~SeamLinePair()
{
    DeleteVertexBuffers();
}

void SeamLinePair::Init()
{
    SetDefaults();
    // A start of -1 with a count of 0 is the unbound state that lasts until BindSeamWings names a
    // range.
    iSeamWingStart = -1;
    uiSeamWingCount = 0;
    arrSpringIndex.clear();
    arrSeamLine[0].ResetAsSeamLine();
    arrSeamLine[1].ResetAsSeamLine();
    bPointMergeFailed = false;
    enTopStitchStyleDirectionType = 0;
    uiListIndex = 0;
    MarkSides();
    pSourcePair = nullptr;
    pOwnerGroup = nullptr;
}

void SeamLinePair::SetLines(const SeamLine& line0, const SeamLine& line1)
{
    arrSeamLine[0].CopyFrom(&line0);
    arrSeamLine[1].CopyFrom(&line1);
}

void SeamLinePair::MarkSides()
{
    arrSeamLine[0].SetFirstSide(true);
    arrSeamLine[1].SetFirstSide(false);
}

void SeamLinePair::ClearNormalMaps()
{
    arrSeamLine[0].SetSeamLineNormalMap(nullptr, false);
    arrSeamLine[1].SetSeamLineNormalMap(nullptr, false);
}

void SeamLinePair::Show()
{
    bShow = true;
    arrSeamLine[0].SetLineVisible(true);
    arrSeamLine[1].SetLineVisible(true);
}

void SeamLinePair::Hide()
{
    bShow = false;
    arrSeamLine[0].SetLineVisible(false);
    arrSeamLine[1].SetLineVisible(false);
}

bool SeamLinePair::HasShapes() const
{
    return arrSeamLine[0].GetShape() != nullptr && arrSeamLine[1].GetShape() != nullptr;
}

bool SeamLinePair::IsExcludedFromSimulation() const
{
    return !HasShapes() || bOffsetOnBoundary;
}

void SeamLinePair::BindSeamWings(int32_t start, uint32_t count)
{
    iSeamWingStart = start;
    uiSeamWingCount = count;
}

// Works in three passes: collect the segments of each side, drop marked positions from both, then
// build the indices. Building any earlier would put the vertices of dropped positions into the
// lists. With meshed given, a side on another pattern keeps its indices; with null, both sides are
// considered.
void SeamLinePair::RebuildMeshPointIndices(const Pattern* meshed)
{
    const bool usable = IsUsable(false, true);
    bool collected[2] = {false, false};
    for (int side = 0; side < 2; ++side) {
        SeamLine& line = arrSeamLine[side];
        const Shape2D* shape = line.GetShape();
        const Pattern* owner = line.GetPattern();
        if (!shape || !owner || (meshed && owner != meshed))
            continue;
        if (!usable) {
            line.GetMeshVertices().clear();
            continue;
        }
        // Without a mesh or a cut outline there is nothing to collect from, so this side keeps the
        // indices it has.
        if (owner->GetVertexCount() == 0 || shape->GetSegmentList().empty())
            continue;
        collected[side] = line.CollectSegments(false);
        if (!collected[side])
            line.GetMeshVertices().clear();
    }
    // A piece of a side off the cloth has no vertices: both sides leave its
    // position out, so that the rest stays sewn point to point.
    if (collected[0] && collected[1])
        SeamLine::DropMarkedSegmentPositions(arrSeamLine[0], arrSeamLine[1]);
    for (int side = 0; side < 2; ++side) {
        if (collected[side])
            arrSeamLine[side].BuildMeshPointIndices();
    }
}

// The warning is logged when a mismatch first shows and not again until the counts have agreed in
// between. Sides of 12 and 11 points give 0, so nothing is sewn rather than the 11 that would pair
// up.
size_t SeamLinePair::GetSewnPointCount() const
{
    const size_t n0 = arrSeamLine[0].GetMeshVertices().size();
    const size_t n1 = arrSeamLine[1].GetMeshVertices().size();
    if (n0 == n1) {
        bPointCountMismatch = false;
        return n0;
    }
    // Sewing point i to point i would read the shorter side past its end.
    if (!bPointCountMismatch)
        qCWarning(lcModel, "Seam pair not sewn: its sides hold %zu and %zu mesh points", n0, n1);
    bPointCountMismatch = true;
    return 0;
}

std::vector<BendingWing>* SeamLinePair::GetPushTarget(Controller* controller) const
{
    if (!controller || !controller->HasSimulationMesh() || !HasShapes() || bOffsetOnBoundary || !HasSeamWings())
        return nullptr;
    std::vector<BendingWing>* wings = controller->GetBendingWingTable();
    if (!wings)
        return nullptr;
    // The binding belongs to the last rebuild of the simulation mesh; after
    // a clear or a read it may name wings that no longer exist.
    const uint64_t end = static_cast<uint64_t>(iSeamWingStart) + uiSeamWingCount;
    // end is one past the last bound wing: a start of 40 with a count of 10 gives 50, which fits a
    // table of 50 wings but not one of 49. The sum is taken in 64 bits so that it cannot wrap.
    if (end > wings->size()) {
        qCWarning(lcModel, "Seam pair bound to bending wings %d..%llu of %zu; nothing pushed", iSeamWingStart,
                  static_cast<unsigned long long>(end - 1), wings->size());
        return nullptr;
    }
    return wings;
}

// The pair keeps the value even when there is no target to push to, so the getter answers the same
// with or without a simulation mesh.
void SeamLinePair::SetRestSineAngle(float s)
{
    fRestSineAngle = s;
    Controller* controller = Library::GetInstance()->GetClothController();
    if (std::vector<BendingWing>* wings = GetPushTarget(controller)) {
        for (uint32_t i = 0; i < uiSeamWingCount; ++i)
            (*wings)[static_cast<size_t>(iSeamWingStart) + i].fRestSineHalfAngle = s;
    }
}

void SeamLinePair::SetFoldAngleDegrees(int degrees)
{
    SetRestSineAngle(FoldAngleToSine(degrees));
}

int SeamLinePair::GetFoldAngleDegrees() const
{
    return SineToFoldAngle(fRestSineAngle);
}

// Pushes the stored scale without changing it, which lets a caller apply it again to a controller
// of its choice.
void SeamLinePair::ApplyBendingScale(Controller* controller)
{
    if (std::vector<BendingWing>* wings = GetPushTarget(controller)) {
        for (uint32_t i = 0; i < uiSeamWingCount; ++i)
            (*wings)[static_cast<size_t>(iSeamWingStart) + i].fStiffnessScale = fBKScale;
    }
}

void SeamLinePair::SetBendingScale(float f)
{
    fBKScale = f;
    ApplyBendingScale(Library::GetInstance()->GetClothController());
}

// Just the scale is stored, so GetBendingLevel works the level out again, also for a scale that
// came in through SetBendingScale.
void SeamLinePair::SetBendingLevel(int level)
{
    fBKScale = LevelToBKScale(level);
    ApplyBendingScale(Library::GetInstance()->GetClothController());
}

int SeamLinePair::GetBendingLevel() const
{
    return BKScaleToLevel(fBKScale);
}

} // namespace Quilvane
