/*
 * Ties two lines of points together with tacks and answers questions about their placement and
 * selection. RebuildTacks throws the bastings away and makes new ones from the draw points of both
 * lines: pattern to pattern as Tack, or avatar to pattern as TackOnAvatar on the collision meshes
 * of the library's cloth controller. New tacks start at length 0, so a caller that wants to keep
 * lengths reads them as one flat list before the rebuild and hands it back afterwards, as Reverse
 * does. Selection and pattern queries look at the pick points, while tacks come from the draw
 * points.
 */
#include "Source/PatternEditor/Sewing/TackLinePair.h"

#include <algorithm>
#include <cstddef>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/Mesh.h"
#include "Simulation/SkinMesh.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Null entries are stored in the list like points, so the test checks each one before asking for
// its selection.
bool HasSelectedPickPoint(const TackLine& line)
{
    const std::vector<TackLinePoint*>& points = line.GetPickPoints();
    return std::any_of(points.begin(), points.end(), [](const TackLinePoint* p) { return p && p->IsSelected(); });
}

bool LineOrPointSelected(const TackLine& line)
{
    return line.IsSelected() || HasSelectedPickPoint(line);
}

// The first pick point lies on an avatar skin rather than on a pattern.
bool LiesOnAvatar(const TackLine& line)
{
    // An empty line, a null first entry and an unplaced point all end up as a null mesh and count
    // as not on an avatar.
    const TackLinePoint* first = line.GetPickPoint(0);
    Element* mesh = first ? first->GetMesh() : nullptr;
    if (!mesh || dynamic_cast<IPatternPiece*>(mesh))
        return false;
    const auto* controller = dynamic_cast<const Controller*>(mesh);
    return controller && controller->GetSkinMesh();
}

// The cast gives a null pattern for a point that is not on a pattern piece; triangle and weights
// are passed on as they are.
ParametricPoint PatternPointOf(const TackLinePoint& point)
{
    return ParametricPoint(dynamic_cast<IPatternPiece*>(point.GetMesh()), point.GetTriangleIndex(),
                           point.GetBarycentric());
}

// The cloth controller's collision meshes, in the order that avatar points
// name them; empty without a cloth controller.
std::vector<Mesh*> CollisionSolids()
{
    // The list is returned by value, but its meshes stay the solver's and must not be deleted
    // here. The cast also copes with a null controller, which gives the empty list.
    Library* library = Library::GetInstance();
    const auto* cloth = dynamic_cast<const DeforQuilvane*>(library ? library->GetClothController() : nullptr);
    return cloth ? cloth->listCollider : std::vector<Mesh*>{};
}

// The counts are the collision mesh's as it is now; false when the point
// names no collision mesh of the list.
bool SolidPointOf(const TackLinePoint& point, const std::vector<Mesh*>& solids, SolidParametricPoint& out)
{
    // A point that was never given a collision mesh carries kNone, which is beyond the end of the
    // list and so finds no mesh. On false, out is left as it was.
    const uint32_t index = point.GetColMeshIndex();
    const Mesh* solid = index < solids.size() ? solids[index] : nullptr;
    if (!solid)
        return false;
    out = SolidParametricPoint(index, static_cast<uint32_t>(point.GetTriangleIndex()), point.GetBarycentric(),
                               solid->uiTriangleCount, solid->uiVertexCount);
    return true;
}

} // namespace

// Each line gets this pair as its owner, through which it reaches the thread lengths and the
// both-lines flag.
TackLinePair::TackLinePair() : tackLine0(std::make_unique<TackLine>(this)), tackLine1(std::make_unique<TackLine>(this))
{
}

TackLinePair::~TackLinePair()
{
    // The bastings are held by raw pointers and need deleting by hand; the lines go afterwards
    // with their unique_ptr members.
    ClearBastings();
}

bool TackLinePair::IsPlacementValid() const
{
    return tackLine0->IsPlacementValid() && tackLine1->IsPlacementValid();
}

bool TackLinePair::LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const
{
    for (const TackLine* line : {tackLine0.get(), tackLine1.get()}) {
        if (!line)
            continue;
        for (const TackLinePoint* point : line->GetPickPoints()) {
            const Element* mesh = point ? point->GetMesh() : nullptr;
            // Patterns are compared by address. The null check on mesh comes first, since
            // otherwise an unplaced point would match a null entry in patterns.
            if (mesh && std::any_of(patterns.begin(), patterns.end(),
                                    [mesh](const Shape2D* pattern) { return pattern == mesh; }))
                return true;
        }
    }
    return false;
}

TackLine* TackLinePair::GetOtherLine(const TackLine* line) const
{
    if (line == tackLine0.get())
        return tackLine1.get();
    return line == tackLine1.get() ? tackLine0.get() : nullptr;
}

void TackLinePair::AddBasting(Basting* basting)
{
    if (basting)
        listBasting.push_back(basting);
}

void TackLinePair::ClearBastings()
{
    for (Basting* basting : listBasting)
        delete basting;
    // Emptied at once, so that no deleted basting can be reached through the list.
    listBasting.clear();
}

float TackLinePair::GetThreadLength() const
{
    return listBasting.empty() ? 0.0f : listBasting.front()->GetThreadLength();
}

void TackLinePair::SetThreadLength(float displayValue)
{
    for (Basting* basting : listBasting)
        basting->SetThreadLength(displayValue);
}

std::vector<float> TackLinePair::GetPairThreadLengths() const
{
    // The order of this flat list is what SetPairThreadLengths relies on: bastings in list order,
    // each with its own pairs in sequence.
    std::vector<float> lengths;
    for (const Basting* basting : listBasting) {
        const std::vector<float> own = basting->GetPairThreadLengths();
        lengths.insert(lengths.end(), own.begin(), own.end());
    }
    return lengths;
}

void TackLinePair::SetPairThreadLengths(const std::vector<float>& millimetres)
{
    // Index of the first length not handed out yet. With two pairs per basting and three lengths,
    // the first basting gets entries 0 and 1 and the second gets entry 2 alone; later bastings are
    // not touched.
    size_t next = 0;
    for (Basting* basting : listBasting) {
        if (next >= millimetres.size())
            break;
        const size_t count = basting->GetPairThreadLengths().size();
        if (count == 0)
            continue;
        const size_t end = std::min(millimetres.size(), next + count);
        basting->SetPairThreadLengths(std::vector<float>(millimetres.begin() + static_cast<std::ptrdiff_t>(next),
                                                         millimetres.begin() + static_cast<std::ptrdiff_t>(end)));
        next = end;
    }
}

bool TackLinePair::IsLineSelected() const
{
    return tackLine0->IsSelected() || tackLine1->IsSelected();
}

bool TackLinePair::HasSelectedPoint() const
{
    return HasSelectedPickPoint(*tackLine0) || HasSelectedPickPoint(*tackLine1);
}

TackLine* TackLinePair::GetLineWithSelection(int index) const
{
    if (index != 0 && index != 1)
        return nullptr;
    TackLine* line = index == 0 ? tackLine0.get() : tackLine1.get();
    return LineOrPointSelected(*line) ? line : nullptr;
}

void TackLinePair::RebuildTacks()
{
    // Done before the early return below, so a line without usable draw points leaves the pair
    // with no tacks rather than with old ones.
    ClearBastings();
    // Null entries are stored like points but never tacked.
    const auto placed = [](const std::vector<TackLinePoint*>& list) {
        std::vector<const TackLinePoint*> points;
        for (const TackLinePoint* point : list) {
            if (point)
                points.push_back(point);
        }
        return points;
    };
    const std::vector<const TackLinePoint*> first = placed(tackLine0->GetDrawPoints());
    const std::vector<const TackLinePoint*> second = placed(tackLine1->GetDrawPoints());
    if (first.empty() || second.empty())
        return;
    // Index of the line that supplies the avatar ends, or -1 when both lines are treated as lying
    // on patterns. It is settled once for the whole line, not point by point.
    const int avatarLine = LiesOnAvatar(*tackLine0) ? 0 : (LiesOnAvatar(*tackLine1) ? 1 : -1);
    const std::vector<Mesh*> solids = avatarLine < 0 ? std::vector<Mesh*>{} : CollisionSolids();
    const auto addTack = [&](const TackLinePoint& p, const TackLinePoint& q) {
        if (avatarLine < 0) {
            listBasting.push_back(new Tack(PatternPointOf(p), PatternPointOf(q), 0.0f));
            return;
        }
        SolidParametricPoint solid;
        // An avatar point off the collision meshes ties nothing.
        if (SolidPointOf(avatarLine == 0 ? p : q, solids, solid))
            listBasting.push_back(new TackOnAvatar(solid, PatternPointOf(avatarLine == 0 ? q : p), 0.0f));
    };
    const size_t m = first.size();
    const size_t k = second.size();
    if (m > k) {
        // Spreads the shorter line evenly over the longer one. With m = 5 and k = 2 the ratio is
        // 2.5, and i = 0 to 4 gives 0, 0.4, 0.8, 1.2 and 1.6, cut down to 0, 0, 0, 1, 1. The min
        // keeps the index inside the list should the float division round up to k.
        const float ratio = static_cast<float>(m) / static_cast<float>(k);
        for (size_t i = 0; i < m; ++i)
            addTack(*first[i], *second[std::min(k - 1, static_cast<size_t>(static_cast<float>(i) / ratio))]);
    } else {
        // The same mapping with the roles exchanged. Lines of equal size come here too, with ratio
        // 1, and are tied point by point.
        const float ratio = static_cast<float>(k) / static_cast<float>(m);
        for (size_t i = 0; i < k; ++i)
            addTack(*first[std::min(m - 1, static_cast<size_t>(static_cast<float>(i) / ratio))], *second[i]);
    }
}

void TackLinePair::Reverse(bool first, bool second)
{
    // Must be read before RebuildTacks, which deletes the bastings holding them. They are put back
    // by position in the list, so the first new tack takes the first old length even when it ties
    // other points.
    const std::vector<float> lengths = GetPairThreadLengths();
    if (first)
        tackLine0->Reverse();
    if (second)
        tackLine1->Reverse();
    RebuildTacks();
    SetPairThreadLengths(lengths);
}

void TackLinePair::ReverseSelectedLines()
{
    // Both selections are looked up before anything is reversed. When neither line is selected the
    // tacks are still rebuilt, with their lengths restored.
    Reverse(GetLineWithSelection(0) != nullptr, GetLineWithSelection(1) != nullptr);
}

} // namespace Quilvane
