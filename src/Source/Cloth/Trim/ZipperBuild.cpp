// A zipper's teeth and sewing: the strips made for the tapes, their seams to
// the garment, and the zip-up seam that joins the strips over the zipped part.
#include "Source/Cloth/Trim/Zipper.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TapeFrame.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Makes a zipper's parts and keeps its sewing in step with its state. Build creates both strips,
// reads the sizes from the first, loads the slider, gives the strips a shared fabric, adds them to
// the editor and sews them. SewSide joins one strip to its tape, and UpdateZipupSeam joins the two
// strips to each other. Later changes of ratio or direction work on that same zip-up seam and then
// call PlaceSliderAtRatio. The ratio, the two popup flags and the property flag together decide
// which part of each strip is sewn.
constexpr const char* kSource = "Source/Cloth/Trim/ZipperBuild";

// Outline lines of a teeth strip.
constexpr size_t kZipupEdge = 1;
constexpr size_t kTapeEdge = 3;
constexpr size_t kStartEnd = 0;
constexpr size_t kFinishEnd = 2;

const vec3 kTapeSeamColor(0.0f, 0.0f, 1.0f);
const vec3 kClosingSeamColor(1.0f, 0.0f, 0.0f);
const vec3 kZipupSeamColor(1.0f, 0.55f, 0.0f);

// A sewing line shorter than this (mm) on a strip is not sewn.
constexpr float kShortestTapeSeam = 1.0f;

// Null for an index the outline lacks, so callers test the result before sewing on it.
Line* OutlineLine(Pattern& pattern, size_t index)
{
    LineList& lines = pattern.GetLineList();
    return index < lines.size() ? lines[index] : nullptr;
}

// Length of the line on its pattern's 3D mesh, along its mesh points.
float LineLength3D(const Pattern& pattern, const Line& line)
{
    const vec3* positions = pattern.GetPositions();
    const std::vector<uint32_t>& points = line.GetMeshPointIndices();
    const uint32_t count = pattern.GetVertexCount();
    if (positions == nullptr || points.size() < 2)
        return 0.0f;
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        // One index outside the mesh voids the whole length. The 0 then makes IsZipupTooShort
        // answer true, so a strip without a usable mesh does not sew.
        if (points[i - 1] >= count || points[i] >= count)
            return 0.0f;
        length += Vec3Length(positions[points[i]] - positions[points[i - 1]]);
    }
    return length;
}

// Shared by the tape, closing and zip-up seams. The first two are passed as hidden, while the
// zip-up seam shows when the zipper is fastened.
void SetUpGeneratedGroup(SeamLinePairGroup& group, bool shown)
{
    group.SetAddedByUser(false);
    group.SetShow(shown);
    group.SetDraped(true);
}

} // namespace

bool Zipper::Build()
{
    kqAssert(!tapeLines[0].empty() && !tapeLines[1].empty(), kSource, __LINE__);
    if (!CreateTeethPatterns())
        return false;
    for (ParametricLineGroupElement& tape : tapeLines) {
        tape.SetTypeAndName(kTapeLineType, QStringLiteral("ZipperTeeth_%1").arg(tape.GetID()));
    }
    ZipperTeethPattern* teeth0 = GetTeeth(0);
    // The sizes are read back from strip 0, so the zipper's fields start out equal to what the
    // strip was really built with.
    width = teeth0->GetHeight();
    thickness = teeth0->GetAdditionalRenderingThickness();
    particleDistance = teeth0->GetEdgeLength();
    // The slider is loaded before the fabric and the strips reach the editor's lists, so on
    // failure giving back the two strips is enough to undo the work.
    if (!CreateSlider()) {
        for (int side = 0; side < kSideCount; ++side)
            SetTeethPattern(side, nullptr);
        return false;
    }
    fabric = std::make_shared<Fabric>();
    fabric->SetZipperTeethFabric(true);
    Library* library = Library::GetInstance();
    library->AddFabric(fabric, false, false);

    PatternEditor* editor = library->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    // Both strips carry the fabric before they enter the pattern list, and both are in the list
    // before the sewing below refers to them.
    for (int side = 0; side < kSideCount; ++side) {
        Pattern* teeth = GetTeethPattern(side);
        teeth->SetFabric(fabric);
        editor->GetPatterns().AddPattern(teeth, editor);
    }
    SetDefaultMaterial();
    SewTeethToTapes();
    return true;
}

bool Zipper::CreateTeethPatterns()
{
    Library* library = Library::GetInstance();
    kqAssert(library->GetPatternEditor() != nullptr, kSource, __LINE__);
    if (tapeLines[0].empty() || tapeLines[1].empty())
        return false;
    // The garment's normal where tape 0 begins.
    vec3 normal(1.0f, 0.0f, 0.0f);
    {
        // One normal, taken from tape 0, serves both strips, so that they are judged against the
        // same side of the garment. If no frame is found or the cross product vanishes, the x axis
        // stands in.
        vec3 at;
        vec3 outward;
        vec3 along;
        if (GetTapeFrameAtRatio(tapeLines[0], 0.0f, at, outward, along)) {
            const vec3 n = Vec3Cross(outward, along);
            if (Vec3Length(n) >= 1e-5f)
                normal = Vec3Normalized(n);
        }
    }
    // Both strips are held here until both have succeeded. A failure on side 1 then frees the
    // strip of side 0 and leaves the zipper's own strips untouched.
    std::array<std::unique_ptr<ZipperTeethPattern>, kSideCount> made;
    for (int side = 0; side < kSideCount; ++side) {
        const ParametricLineGroupElement& tape = tapeLines[static_cast<size_t>(side)];
        vec3 start;
        vec3 outward(0.0f, 1.0f, 0.0f);
        vec3 unused;
        vec3 ahead;
        // The tape's direction comes from two points on the mesh, at its start and 1% further on.
        if (!GetTapeFrameAtRatio(tape, 0.0f, start, outward, unused) ||
            !GetTapeFrameAtRatio(tape, 0.01f, ahead, unused, unused)) {
            qCWarning(lcModel, "%s: the tape of side %d does not lie on the cloth's mesh", qUtf8Printable(GetName()),
                      side);
            return false;
        }
        vec3 along = ahead - start;
        along = Vec3Length(along) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : Vec3Normalized(along);
        // The strip is as long as its tape. For the flip test below, take outward (1, 0, 0), along
        // (0, 1, 0) and normal (0, 0, 1): outward × normal is (0, -1, 0), the dot product is -1
        // and the strip is flipped. A facing tape with outward (-1, 0, 0) and the same direction
        // gives 1 and stays.
        auto teeth = std::make_unique<ZipperTeethPattern>(tape.GetTotalLength(), kBuiltTeethWidth);
        // A strip made facing against the garment turns its normals.
        if (Vec3Dot(Vec3Cross(outward, normal), along) < 0.0f)
            teeth->ToggleNormalFlipped();
        made[static_cast<size_t>(side)] = std::move(teeth);
    }
    // Ownership passes from the unique pointers to the zipper's references.
    for (int side = 0; side < kSideCount; ++side)
        SetTeethPattern(side, made[static_cast<size_t>(side)].release());
    // New strips have no place on the cloth yet, so both tapes are marked for ArrangeTeeth to lay.
    SetTapesArranged(false);
    return true;
}

bool Zipper::CreateSlider()
{
    // The member is set after both packages load, so a failed load leaves the present slider
    // alone.
    auto made = std::make_unique<ZipperSlider>();
    if (!made->LoadPackages(ZipperSlider::GetDefaultSliderPackagePath(), ZipperSlider::GetDefaultPullerPackagePath()))
        return false;
    slider = std::move(made);
    return true;
}

void Zipper::AddToEditorSewing(SeamLinePairGroup* group, SeamLinePairGroupList& out)
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    std::vector<SeamLinePairGroup*> added;
    // The editor reports which groups it took in, and those are recorded in out instead of
    // assuming it is the one passed.
    editor->GetSeamLinePairGroups().AddGroup(group, added, false);
    for (SeamLinePairGroup* each : added)
        out.push_back(each);
}

void Zipper::SewSide(int side)
{
    ParametricLineGroupElement& tape = tapeLines[static_cast<size_t>(side)];
    Pattern* teeth = GetTeethPattern(side);
    if (teeth == nullptr)
        return;
    Line* tapeEdge = OutlineLine(*teeth, kTapeEdge);
    if (tapeEdge == nullptr)
        return;
    // The total turns line lengths into fractions of the strip's edge. It must be above zero, as
    // the loop divides by it.
    float total = 0.0f;
    for (const ThickParametricLine* line : tape)
        if (line)
            total += line->GetLength(false);
    if (total <= 0.0f)
        return;
    float e = 0.0f;
    size_t i = 0;
    while (i < tape.size()) {
        ThickParametricLine* line = tape[i];
        // e and b are the fractions of the tape where this line begins and ends. Lines of 30 and
        // 70 mm give 0 to 0.3 and then 0.3 to 1.
        float b = e + (line ? line->GetLength(false) : 0.0f) / total;
        // Summed fractions may miss 1 by rounding. Snapping, for example, 0.9995 to 1 makes the
        // last seam end exactly at the strip's corner.
        if (std::fabs(b - 1.0f) < 0.001f || b > 1.0f)
            b = 1.0f;
        SeamLine onStrip;
        // The strip's tape edge runs against the tape, hence 1 - e and 1 - b: the 30 mm line above
        // is sewn from 1 to 0.7 and the 70 mm line from 0.7 to 0.
        onStrip.Setup(teeth, kTapeSeamColor, tapeEdge, tapeEdge, 1.0f - e, 1.0f - b, false);
        if (line == nullptr || onStrip.IsWholeLoop(false) || onStrip.GetLength(false) < kShortestTapeSeam) {
            // Nothing to sew there: the line leaves the tape.
            tape.DeleteLine(line);
            // Neither e nor i moves on: the following line slides into slot i and is sewn from the
            // same point on the strip.
            continue;
        }
        SeamLine onGarment;
        onGarment.Setup(line->GetShape(), kTapeSeamColor, line->GetStartLine(), line->GetEndLine(),
                        line->GetStartRatio(), line->GetEndRatio(), line->GetDirection());
        SeamLinePairGroup* group =
            SeamLinePairGroup::ConstructFromPair(new SeamLinePair(onGarment, onStrip), false, false);
        SetUpGeneratedGroup(*group, false);
        // The group also goes into the tape's own list, through which ArrangeTeeth later marks it
        // as draped.
        AddToEditorSewing(group, tape.GetSeamGroups());
        e = b;
        ++i;
    }
    // The loop above may have removed every line, so emptiness is tested again before asking
    // whether the tape is closed.
    if (tape.empty() || !tape.IsClosed())
        return;
    // A closed tape: the strip's two ends meet.
    Line* startEnd = OutlineLine(*teeth, kStartEnd);
    Line* finishEnd = OutlineLine(*teeth, kFinishEnd);
    SeamLine first;
    // The two ends run opposite ways round the outline, so one is taken from 0 to 1 and the other
    // from 1 to 0. That brings tape corner to tape corner and zip-up corner to zip-up corner,
    // without a twist.
    first.Setup(teeth, kClosingSeamColor, startEnd, startEnd, 0.0f, 1.0f, true);
    SeamLine second;
    second.Setup(teeth, kClosingSeamColor, finishEnd, finishEnd, 1.0f, 0.0f, false);
    SeamLinePairGroup* group = SeamLinePairGroup::ConstructFromPair(new SeamLinePair(first, second), false, false);
    SetUpGeneratedGroup(*group, false);
    AddToEditorSewing(group, tape.GetSeamGroups());
}

void Zipper::SewTeethToTapes()
{
    for (int side = 0; side < kSideCount; ++side)
        SewSide(side);
    // Runs after both sides are sewn, and on a new zipper makes the zip-up group.
    UpdateZipupSeam();
}

// --- The zip-up seam. ---

std::array<std::pair<float, float>, Zipper::kSideCount> Zipper::GetZipupRatios() const
{
    std::array<std::pair<float, float>, kSideCount> ranges;
    for (int side = 0; side < kSideCount; ++side) {
        // With ratio 0.75 and equal flags the side sews from 0.25 to 1, with differing flags from
        // 0.75 to 0. Both cover three quarters of the edge, measured from opposite ends.
        ranges[static_cast<size_t>(side)] = sideReversed[static_cast<size_t>(side)] == reversedByProperty
                                                ? std::make_pair(1.0f - zipupRatio, 1.0f)
                                                : std::make_pair(zipupRatio, 0.0f);
    }
    return ranges;
}

float Zipper::GetSliderRatio() const
{
    // Equals the first value of this side's pair in GetZipupRatios, the open end of the sewn part.
    // Change the two together.
    return sideReversed[static_cast<size_t>(secondPosition)] == reversedByProperty ? 1.0f - zipupRatio : zipupRatio;
}

void Zipper::SetZipupRatio(float ratio)
{
    // A NaN would pass through the clamp and the comparison below and end up in the seam's ratios,
    // so it is dropped here.
    if (!std::isfinite(ratio))
        return;
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    if (std::fabs(ratio - zipupRatio) <= 1e-5f)
        return;
    zipupRatio = ratio;
    UpdateZipupSeam();
    PlaceSliderAtRatio();
}

void Zipper::UpdateZipupSeam()
{
    kqAssert(Library::GetInstance()->GetPatternEditor() != nullptr, kSource, __LINE__);
    const auto ranges = GetZipupRatios();
    // An existing group is kept and given new ratios, so references to it stay valid while its
    // pairs are rebuilt.
    if (SeamLinePairGroup* group = GetZipupGroup()) {
        group->SetRatios(ranges[0].first, ranges[0].second, ranges[1].first, ranges[1].second);
        group->RebuildSeamLinePairs();
        // Tested after SetRatios, because IsZipupTooShort reads the range from the group and not
        // from zipupRatio.
        if (IsZipupTooShort())
            DisableZipupSeams();
        else
            ApplyZipupEnable();
        return;
    }
    Pattern* teeth0 = GetTeethPattern(0);
    Pattern* teeth1 = GetTeethPattern(1);
    if (teeth0 == nullptr || teeth1 == nullptr)
        return;
    Line* edge0 = OutlineLine(*teeth0, kZipupEdge);
    Line* edge1 = OutlineLine(*teeth1, kZipupEdge);
    if (edge0 == nullptr || edge1 == nullptr)
        return;
    const float r = zipupRatio;
    SeamLine first;
    first.Setup(teeth0, kZipupSeamColor, edge0, edge0, 1.0f - r, 1.0f, true);
    SeamLine second;
    second.Setup(teeth1, kZipupSeamColor, edge1, edge1, 1.0f - r, 1.0f, true);
    SeamLinePairGroup* group = SeamLinePairGroup::ConstructFromPair(new SeamLinePair(first, second), false, false);
    group->SetUseRatio(true);
    group->SetRatios(1.0f - r, 1.0f, 1.0f - r, 1.0f);
    group->RebuildSeamLinePairs();
    SetUpGeneratedGroup(*group, enableZipup);
    SeamLinePairGroupList added(false);
    AddToEditorSewing(group, added);
    // With a reference held on the group, the next call finds it through GetZipupGroup and updates
    // it instead of making a second one.
    for (SeamLinePairGroup* each : added)
        AddZipupGroup(each);
}

bool Zipper::IsZipupTooShort() const
{
    SeamLinePairGroup* group = GetZipupGroup();
    if (group == nullptr)
        return false;
    for (int side = 0; side < kSideCount; ++side) {
        Pattern* teeth = GetTeethPattern(side);
        Line* edge = teeth != nullptr ? OutlineLine(*teeth, kZipupEdge) : nullptr;
        if (edge == nullptr)
            continue;
        // The 3D edge length times the sewn share. A 200 mm edge sewn from 0.998 to 1 leaves 0.4
        // mm, below the limit, and a ratio of 0 leaves nothing. One short side is enough.
        const float* range = group->GetRatioPair(side);
        if (LineLength3D(*teeth, *edge) * std::fabs(range[0] - range[1]) < kShortestZipup)
            return true;
    }
    return false;
}

void Zipper::ApplyZipupEnable()
{
    // Sewing and display are switched together, so a zip-up seam that does not sew is not drawn
    // either.
    for (SeamLinePairGroup* group : GetZipupGroupList()) {
        group->SetActive(enableZipup);
        group->SetShow(enableZipup);
    }
}

void Zipper::DisableZipupSeams()
{
    // Leaves enableZipup as it is, so ApplyZipupEnable can later restore the user's choice.
    for (SeamLinePairGroup* group : GetZipupGroupList()) {
        group->SetActive(false);
        group->SetShow(false);
    }
}

void Zipper::ActivateGroups(bool active)
{
    if (active && !IsZipupTooShort())
        ApplyZipupEnable();
    else
        DisableZipupSeams();
}

bool Zipper::IsZipupMeshMatched() const
{
    for (SeamLinePairGroup* group : GetZipupGroupList())
        if (!group->AllPairsHaveEqualPointCounts())
            return false;
    return true;
}

// --- Zip direction. ---

void Zipper::ReverseZipupSide(int side)
{
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    // Turns the side of the existing seam and leaves the flags alone. Callers change the flag
    // themselves, since the slider's ratio is worked out from it.
    if (SeamLinePairGroup* group = GetZipupGroup())
        group->ReverseSide(false, side == 1 ? 1 : 0);
}

bool Zipper::ToggleSideReverse(int side)
{
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    bool& flag = sideReversed[side == 1 ? 1u : 0u];
    // Changes the flag alone. The seam and the slider follow when the caller also runs
    // ReverseZipupSide and PlaceSliderAtRatio, as ReverseZipupDirection does.
    flag = !flag;
    return flag;
}

bool Zipper::GetSideReversedFlag(int side) const
{
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    return sideReversed[side == 1 ? 1u : 0u];
}

bool Zipper::IsSideReversed(int side) const
{
    // The two flags cancel out: with both set, the side runs the normal way again.
    return GetSideReversedFlag(side) != reversedByProperty;
}

bool Zipper::ReverseZipupDirection(const ParametricLineGroupElement* tapeLine)
{
    int side = -1;
    // Tapes are matched by address, so the argument must be one of this zipper's own tape lines
    // and not a copy.
    for (int k = 0; k < kSideCount; ++k)
        if (tapeLine == &tapeLines[static_cast<size_t>(k)])
            side = k;
    kqAssert(side >= 0, kSource, __LINE__);
    if (side < 0)
        return false;
    // The flag must change before the slider is placed, as GetSliderRatio reads it to choose the
    // end to measure from.
    ToggleSideReverse(side);
    ReverseZipupSide(side);
    PlaceSliderAtRatio();
    return true;
}

void Zipper::SetReversedByProperty(bool on)
{
    // The property flag is compared with each side's popup flag, so changing it turns both sides
    // at once.
    reversedByProperty = on;
    ReverseZipupSide(0);
    ReverseZipupSide(1);
    PlaceSliderAtRatio();
}

bool Zipper::ToggleReversedByProperty()
{
    reversedByProperty = !reversedByProperty;
    return reversedByProperty;
}

void Zipper::SetSecondPosition(int side)
{
    // Any value other than 1 means side 0. The slider is placed again because the new strip has
    // its own mesh and may run the other way.
    secondPosition = side == 1 ? 1 : 0;
    PlaceSliderAtRatio();
}

} // namespace Quilvane
