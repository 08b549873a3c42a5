/*
 * Lays topstitch and puckering stitches along the two sides of a seam and keeps both sides in
 * step. A pair stores a stretch of the seam as two ratios; from these and the lines of its owner
 * group it builds one stitch per line touched. Styles are then put on the stitches according to
 * the direction type, and the widths are scaled by the sides' lengths. Setters pass their value to
 * the stitches, and several getters ask the stitches and store the answer on the pair. Ratios,
 * type and owner group must be set before stitches are rebuilt.
 */
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

#include <algorithm>
#include <vector>

#include <QtGlobal>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/SeamLineStitch";

// The type that Attach gives to the stitches of a preview. The pair's own type stays as it was.
constexpr int kPreviewType = 6;
constexpr int kInnerShapeType = 17;

// v brought back once into [0, 1].
float WrapOnce(float v)
{
    // One turn is enough for parameters that were unrolled by at most 1: 1.25 gives 0.25 and -0.1
    // gives 0.9. Exactly 1 is kept and does not become 0.
    if (v > 1.0f)
        return v - 1.0f;
    if (v < 0.0f)
        return v + 1.0f;
    return v;
}

} // namespace

// --- SeamLineStitch. ---

SeamLineStitch::SeamLineStitch()
{
    // A new stitch shows the Library's default styles until its pair hands
    // it the pair's own.
    ReleaseTopStitchStyle();
    ReleasePuckering();
    PickDefaultTopStitchStyle();
    PickDefaultPuckering();
    SetType(kElementType);
}

// --- Construction. ---

SeamLineStitchPair::SeamLineStitchPair()
{
    Init();
}

// Without a group or a source the pair stays as Init left it, with no owner and no stitches.
SeamLineStitchPair::SeamLineStitchPair(SeamLinePairGroup* group, const SeamLineStitchPair* source, bool balance)
{
    Init();
    if (group == nullptr || source == nullptr)
        return;
    pOwnerGroup = group;
    // A topstitch pair has its style applied to the sides after the copy, and its sides balanced
    // on request. A puckering pair takes its own type and name first. For other types nothing is
    // copied and the pair has no stitches.
    switch (source->GetThickLineType()) {
    case kTopstitch:
        CopyFrom(source);
        ApplyStitchStyleToSides(true);
        if (balance)
            BalanceSides();
        break;
    case kPuckering:
        SetType(kPuckeringPairType);
        SetName(QStringLiteral("SeamLine_Puckering_%1").arg(GetID()));
        CopyFrom(source);
        break;
    default: break;
    }
}

SeamLineStitchPair::~SeamLineStitchPair()
{
    // The pair owns its stitches and deletes them here; the group is only let go.
    DeleteStitches();
    pOwnerGroup = nullptr;
}

void SeamLineStitchPair::Init()
{
    // The base class forms are called by name here and below, since this class's overrides would
    // turn to the stitches and check the sides, which are still empty.
    ThickParametricLine::ReleaseTopStitchStyle();
    ThickParametricLine::ReleasePuckering();
    SetType(kTopstitchPairType);
    // The lists are cleared without deleting, which is right only for a pair under construction.
    // Later code must use DeleteStitches.
    listSeamLineStitch0.clear();
    listSeamLineStitch1.clear();
    pOwnerGroup = nullptr;
    SetStartRatio(0.0f);
    SetEndRatio(1.0f);
    SetName(QStringLiteral("SeamLine_Topstitch_%1").arg(GetID()));
    ThickParametricLine::SetExtendStart(false);
    ThickParametricLine::SetExtendEnd(false);
    ThickParametricLine::SetFlip(false);
    // The Store form only records the value, while SetTopStitchStyleDirectionType would also apply
    // styles again.
    StoreTopStitchStyleDirectionType(kStyleOnBothSides);
}

// Copies the pair's values, lays new stitches and then copies each stitch's members from its
// counterpart. A null source empties the pair and releases its group.
void SeamLineStitchPair::CopyFrom(const SeamLineStitchPair* source)
{
    if (source == nullptr) {
        DeleteStitches();
        pOwnerGroup = nullptr;
        return;
    }
    pOwnerGroup = source->pOwnerGroup;
    SetStartRatio(source->GetStartRatio());
    SetEndRatio(source->GetEndRatio());
    // The stored values: the source's getters would ask its stitches.
    ThickParametricLine::SetExtendStart(source->ThickParametricLine::GetExtendStart());
    ThickParametricLine::SetExtendEnd(source->ThickParametricLine::GetExtendEnd());
    ThickParametricLine::SetFlip(source->ThickParametricLine::GetFlip());
    SetBothSideOnInnerShape(source->GetBothSideOnInnerShape());
    StoreTopStitchStyleDirectionType(source->GetTopStitchStyleDirectionType());
    StoreThickLineType(source->GetThickLineType());
    // Must come after the group, ratios and type are copied, because BuildSide reads all of them.
    // The stitches this pair had before are deleted here.
    RebuildStitches();
    for (int side = 0; side < 2; ++side) {
        std::vector<SeamLineStitch*>& mine = Side(side);
        const std::vector<SeamLineStitch*>& theirs = source->GetStitches(side);
        // Matching goes by index, so a side is copied only if both pairs have stitches there in
        // equal number.
        if (mine.empty() || theirs.empty())
            continue;
        if (mine.size() != theirs.size()) {
            // The source's stitches were laid over other lines: its members
            // cannot be matched one to one.
            qCWarning(lcModel,
                      "Stitch pair copy: side %d has %zu stitches, its source %zu; the source's stitch members "
                      "are not copied",
                      side, mine.size(), theirs.size());
            continue;
        }
        for (size_t j = 0; j < mine.size(); ++j)
            mine[j]->ThickParametricLine::CopyFrom(theirs[j], false);
    }
}

// --- Stitches. ---

std::vector<SeamLineStitch*>& SeamLineStitchPair::Side(int side)
{
    // Any value other than 1 yields side 0 when the assert does not stop the program.
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    return side == 1 ? listSeamLineStitch1 : listSeamLineStitch0;
}

const std::vector<SeamLineStitch*>& SeamLineStitchPair::GetStitches(int side) const
{
    return const_cast<SeamLineStitchPair*>(this)->Side(side);
}

// The pair takes ownership: DeleteStitches will delete the stitch. A null stitch is ignored.
void SeamLineStitchPair::AddStitch(int side, SeamLineStitch* stitch)
{
    if (stitch != nullptr)
        Side(side).push_back(stitch);
}

void SeamLineStitchPair::DeleteStitches()
{
    for (std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        for (SeamLineStitch* stitch : *side)
            delete stitch;
        side->clear();
    }
}

bool SeamLineStitchPair::HasStitchesOnSide(int side) const
{
    kqAssert(side < 2, kSource, __LINE__);
    return !GetStitches(side).empty();
}

// Pairs of these types may lack stitches on a side without CheckSides reporting it.
bool SeamLineStitchPair::AllowsEmptySides() const
{
    const int type = GetThickLineType();
    return type == 6 || type == 10 || type == 11 || type == 12;
}

// The caller passes its own __LINE__, so the warning names the place where the empty side was
// noticed.
void SeamLineStitchPair::CheckSides(int line) const
{
    // A pair read from a file or left by an edit of its seam may have lost a
    // side: that is reported, not treated as a programming error.
    if (!AllowsEmptySides() && (listSeamLineStitch0.empty() || listSeamLineStitch1.empty()))
        qCWarning(lcModel, "%s:%d: stitch pair %u (type %d) has an empty side", kSource, line, GetID(),
                  GetThickLineType());
}

// True only if each line on both sides exists and has a shape. A group with no lines at all
// passes.
bool SeamLineStitchPair::IsPlaceable(const SeamLinePairGroup* group)
{
    if (group == nullptr)
        return false;
    for (int side = 0; side < 2; ++side) {
        for (const ThickParametricLine* line : group->GetSide(side)) {
            if (line == nullptr || line->GetShape() == nullptr)
                return false;
        }
    }
    return true;
}

// The old stitches are deleted first, so pointers to them are dead after this call, and it leaves
// the pair empty if there is no group. Styles set on the old stitches must be held by the caller,
// as Attach does.
void SeamLineStitchPair::RebuildStitches()
{
    DeleteStitches();
    if (pOwnerGroup == nullptr) {
        qCWarning(lcModel, "%s: stitch pair %u has no seam to lay its stitches on", kSource, GetID());
        return;
    }
    BuildSide(0);
    BuildSide(1);
}

// Walks the side's lines in order and lays a stitch on each one that the stretch from start to end
// ratio touches. The first and last are cut at the ratios; the lines between keep their full
// extent.
void SeamLineStitchPair::BuildSide(int side)
{
    const ParametricLineGroup& lines = pOwnerGroup->GetSide(side);
    const size_t n = lines.size();
    if (n == 0)
        return;
    // Cumulative length ratios of the side's lines.
    std::vector<float> c(n + 1, 0.0f);
    float total = 0.0f;
    for (size_t j = 0; j < n; ++j) {
        total += lines[j] ? lines[j]->GetLength(false) : 0.0f;
        // Lines of length 30 and 10 give sums 0, 30, 40, which become 0, 0.75, 1 below. A null
        // line adds nothing, so its range is empty.
        c[j + 1] = total;
    }
    // Written as a negation so that a NaN total also lands here.
    if (!(total > 0.0f)) {
        // The ratios between the ends are undefined: only a one-line side
        // gets its stitch.
        if (n >= 2)
            return;
        c[1] = 1.0f;
    } else {
        for (size_t j = 1; j < n; ++j)
            c[j] /= total;
        // Set outright, not divided, so that an end ratio of 1 is sure to fall within the last
        // line.
        c[n] = 1.0f;
    }

    const float startRatio = GetStartRatio();
    const float endRatio = GetEndRatio();
    bool started = false;
    for (size_t j = 0; j < n; ++j) {
        const ThickParametricLine* line = lines[j];
        if (line == nullptr || line->GetShape() == nullptr)
            continue;
        float e = line->GetStartOutlineParameter(false);
        float f = line->GetEndOutlineParameter(false);
        // Unrolls the line across the outline's origin so that interpolation runs the right way.
        // From 0.9 to 0.1 in outline direction f becomes 1.1, and three quarters along is 1.05,
        // which WrapOnce turns into 0.05. Against the outline the start is raised instead.
        if (line->GetDirection()) {
            if (e >= f)
                f += 1.0f;
        } else if (e <= f) {
            e += 1.0f;
        }
        const float width = c[j + 1] - c[j];
        // The outline parameter at a ratio inside [c_j, c_j+1]; a line of no
        // length maps every ratio to its start.
        auto outlineAt = [&](float ratio) {
            const float along = width > 0.0f ? (ratio - c[j]) / width : 0.0f;
            return WrapOnce(e + (f - e) * along);
        };
        const LineList& outline = line->GetShape()->GetLineList();
        // The line's own ends are the default and are replaced only where the stretch begins or
        // ends within this line.
        Line* startLine = line->GetStartLine();
        float startParameter = line->GetStartRatio();
        Line* endLine = line->GetEndLine();
        float endParameter = line->GetEndRatio();
        // Take lines with c = 0, 0.75, 1 and a stretch from 0.5 to 0.8. The first line is cut at
        // 0.5 / 0.75, two thirds along it, and keeps its own end. The second keeps its start and
        // is cut at 0.05 / 0.25, a fifth along it.
        if (c[j] <= startRatio && startRatio <= c[j + 1]) {
            started = true;
            startLine = outline.FindLineAt(outlineAt(startRatio), startParameter);
        }
        const bool ending = c[j] <= endRatio && endRatio <= c[j + 1];
        if (ending)
            endLine = outline.FindLineAt(outlineAt(endRatio), endParameter);
        // Once set, started stays true, so the lines after the first are stitched until the one
        // that holds the end ratio.
        if (started) {
            if (startLine == nullptr || endLine == nullptr) {
                qCWarning(lcModel,
                          "%s: side %d line %zu of stitch pair %u has no outline line at the stretch's end; no stitch "
                          "laid there",
                          kSource, side, j, GetID());
            } else {
                auto* stitch = new SeamLineStitch();
                stitch->Reset();
                stitch->SetThickLineType(GetThickLineType());
                stitch->Set(line->GetShape(), startLine, endLine, startParameter, endParameter, line->GetDirection(),
                            false);
                stitch->RebuildRegions(false);
                stitch->UpdateName();
                stitch->UpdateElementType();
                stitch->SetFullLoopOnMeet(line->IsWholeLoop(false));
                Side(side).push_back(stitch);
            }
        }
        if (ending)
            break;
    }
}

// Moves the pair to a stretch of a group and lays its stitches anew, carrying over the styles of
// the old ones. The ratios may come in either order. A group that is not placeable leaves the pair
// unchanged.
void SeamLineStitchPair::Attach(SeamLinePairGroup* group, float a, float b, bool preview)
{
    if (!IsPlaceable(group))
        return;
    pOwnerGroup = group;
    SetStartRatio(std::min(a, b));
    SetEndRatio(std::max(a, b));
    // Hold the styles while the stitches that carry them are replaced.
    HeldElement stitchStyle;
    HeldElement puckering;
    // The styles are taken from the first stitch of side 0, or of side 1 if side 0 is empty,
    // before RebuildStitches deletes it.
    const SeamLineStitch* first = !listSeamLineStitch0.empty()
                                      ? listSeamLineStitch0.front()
                                      : (!listSeamLineStitch1.empty() ? listSeamLineStitch1.front() : nullptr);
    if (first != nullptr) {
        stitchStyle.Set(first->GetTopStitchStyle());
        puckering.Set(first->GetPuckering());
    }
    RebuildStitches();
    if (auto* style = static_cast<TopStitchStyleProperty*>(stitchStyle.Get()))
        ApplyStitchStyle(style, true);
    if (auto* style = static_cast<PuckeringProperty*>(puckering.Get()))
        ApplyPuckeringStyle(style, true);
    if (preview) {
        // Done last, after the styles are applied, and only to the stitches.
        ForEachStitch([](SeamLineStitch& stitch) { stitch.SetThickLineType(kPreviewType); });
    } else {
        ReapplyStyle();
        BalanceSides();
    }
}

// Covers the whole seam. The group is not tested with IsPlaceable: BuildSide passes over lines
// that are null or have no shape. The styles of the old stitches are not carried over as in
// Attach.
void SeamLineStitchPair::AttachWhole(SeamLinePairGroup* group)
{
    if (group == nullptr)
        return;
    pOwnerGroup = group;
    SetStartRatio(0.0f);
    SetEndRatio(1.0f);
    RebuildStitches();
}

// Keeps the existing stitch objects, applies their style again and balances them, whereas Attach
// replaces them. Nothing changes if side 0 is empty or the group is not placeable.
void SeamLineStitchPair::SetRatios(SeamLinePairGroup* group, float a, float b)
{
    if (group == nullptr || listSeamLineStitch0.empty() || !IsPlaceable(group))
        return;
    pOwnerGroup = group;
    SetStartRatio(std::min(a, b));
    SetEndRatio(std::max(a, b));
    ReapplyStyle();
    BalanceSides();
}

// --- Styles. ---

void SeamLineStitchPair::SetStitchType(int type)
{
    SetThickLineType(type);
    ForEachStitch([type](SeamLineStitch& stitch) { stitch.SetThickLineType(type); });
}

// Answers with the style of the first stitch, from side 0 if it has any and otherwise from side 1.
// A pair without stitches gives nullptr.
TopStitchStyleProperty* SeamLineStitchPair::GetStitchStyle() const
{
    CheckSides(__LINE__);
    const std::vector<SeamLineStitch*>& side = !listSeamLineStitch0.empty() ? listSeamLineStitch0 : listSeamLineStitch1;
    return side.empty() || side.front() == nullptr ? nullptr : side.front()->GetTopStitchStyle();
}

PuckeringProperty* SeamLineStitchPair::GetPuckeringStyle() const
{
    CheckSides(__LINE__);
    const std::vector<SeamLineStitch*>& side = !listSeamLineStitch0.empty() ? listSeamLineStitch0 : listSeamLineStitch1;
    return side.empty() || side.front() == nullptr ? nullptr : side.front()->GetPuckering();
}

void SeamLineStitchPair::SetStitchStyle(TopStitchStyleProperty* style)
{
    if (style != nullptr)
        ApplyStitchStyle(style, true);
}

// The style first goes to the stitches of both sides, then ApplyStitchStyleToSides takes it away
// from the side the direction type leaves out.
void SeamLineStitchPair::ApplyStitchStyle(TopStitchStyleProperty* style, bool flag)
{
    if (style == nullptr)
        return;
    ForEachStitch([&](SeamLineStitch& stitch) { stitch.ThickParametricLine::SetTopStitchStyle(style, flag); });
    ApplyStitchStyleToSides(flag);
}

void SeamLineStitchPair::SetPuckeringStyle(PuckeringProperty* style)
{
    if (style != nullptr)
        ApplyPuckeringStyle(style, true);
}

void SeamLineStitchPair::ApplyPuckeringStyle(PuckeringProperty* style, bool flag)
{
    if (style == nullptr)
        return;
    ForEachStitch([&](SeamLineStitch& stitch) { stitch.ThickParametricLine::SetPuckering(style, flag); });
    ApplyPuckeringToSides(flag);
}

// Brings both sides into line with the direction type, using the style the stitches already carry.
// ApplyPuckeringToSides follows the same plan for puckering.
void SeamLineStitchPair::ApplyStitchStyleToSides(bool flag)
{
    TopStitchStyleProperty* style = nullptr;
    // The first stitch found with a style supplies it for the pair. The search goes on past
    // stitches without one, since an earlier pass may have taken the style from a whole side.
    ForEachStitch([&](SeamLineStitch& stitch) {
        if (style == nullptr)
            style = stitch.GetTopStitchStyle();
    });
    if (style == nullptr) {
        // With no style anywhere there is nothing to show, so the regions are retired and the
        // balancing is skipped.
        ForEachStitch([](SeamLineStitch& stitch) { stitch.RetireRegions(); });
        return;
    }
    const int type = GetTopStitchStyleDirectionType();
    for (int side = 0; side < 2; ++side) {
        // Only the two one-sided types exclude a side; any other value styles both.
        const bool styled = type == kStyleOnSideA ? side == 0 : (type == kStyleOnSideB ? side == 1 : true);
        for (SeamLineStitch* stitch : Side(side)) {
            if (stitch == nullptr)
                continue;
            stitch->SetFirstSide(side == 0);
            // A stitch that already has this style only needs its regions rebuilt; the style is
            // set only where it differs.
            if (!styled)
                stitch->ThickParametricLine::SetTopStitchStyle(nullptr, flag, true, true);
            else if (stitch->GetTopStitchStyle() == style)
                stitch->RebuildStitchRegions(flag, true);
            else
                stitch->ThickParametricLine::SetTopStitchStyle(style, flag);
        }
    }
    BalanceSides();
}

void SeamLineStitchPair::ApplyPuckeringToSides(bool flag)
{
    PuckeringProperty* style = nullptr;
    ForEachStitch([&](SeamLineStitch& stitch) {
        if (style == nullptr)
            style = stitch.GetPuckering();
    });
    if (style == nullptr) {
        ForEachStitch([](SeamLineStitch& stitch) { stitch.RetireRegions(); });
        return;
    }
    const int type = GetTopStitchStyleDirectionType();
    for (int side = 0; side < 2; ++side) {
        // The same stored direction type governs puckering, so switching it affects whichever
        // style the pair shows.
        const bool styled = type == kStyleOnSideA ? side == 0 : (type == kStyleOnSideB ? side == 1 : true);
        for (SeamLineStitch* stitch : Side(side)) {
            if (stitch == nullptr)
                continue;
            stitch->SetFirstSide(side == 0);
            if (!styled)
                stitch->ThickParametricLine::SetPuckering(nullptr, flag, true, true);
            else if (stitch->GetPuckering() == style)
                stitch->RebuildPuckeringRegions(flag);
            else
                stitch->ThickParametricLine::SetPuckering(style, flag);
        }
    }
    BalanceSides();
}

// Picks the pass that fits the pair's type. Type 2 and types above 10 are passed over silently;
// the remaining ones are logged.
void SeamLineStitchPair::ReapplyStyle()
{
    const int type = GetThickLineType();
    if (type == kTopstitch)
        ApplyStitchStyleToSides(true);
    else if (type == kPuckering)
        ApplyPuckeringToSides(true);
    else if (type != 2 && type <= 10)
        // The type came from the stitches (a file or an edit): reported, and
        // the pair keeps its styles as they are.
        qCWarning(lcModel, "%s: stitch pair %u of type %d has no style to apply again", kSource, GetID(), type);
}

// Widens the stitches of the longer side in proportion to the lengths and leaves the shorter side
// at scale 1. Nothing happens unless both sides have stitches.
void SeamLineStitchPair::BalanceSides()
{
    if (listSeamLineStitch0.empty() || listSeamLineStitch1.empty())
        return;
    float lengths[2] = {0.0f, 0.0f};
    for (int side = 0; side < 2; ++side) {
        for (const SeamLineStitch* stitch : Side(side))
            lengths[side] += stitch ? stitch->GetLength(false) : 0.0f;
    }
    if (lengths[0] > 0.0f && lengths[1] > 0.0f) {
        // Lengths of 30 and 40 give scales 1 and 40 / 30 = 1.33; equal lengths give 1 and 1. If a
        // side has no length the scales stay as they were, but the regions are still rebuilt.
        const float scale0 = lengths[0] < lengths[1] ? 1.0f : lengths[0] / lengths[1];
        const float scale1 = lengths[0] < lengths[1] ? lengths[1] / lengths[0] : 1.0f;
        for (SeamLineStitch* stitch : listSeamLineStitch0)
            stitch->SetWidthScale(scale0);
        for (SeamLineStitch* stitch : listSeamLineStitch1)
            stitch->SetWidthScale(scale1);
    }
    ForEachStitch([](SeamLineStitch& stitch) { stitch.RebuildRegions(false); });
}

// --- Queries. ---

int SeamLineStitchPair::GetPickedEnd() const
{
    if (listSeamLineStitch0.empty() || listSeamLineStitch1.empty())
        return 0;
    for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        if (side->front() && side->front()->GetSelectedPart() == 1)
            return 1;
    }
    for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        if (side->back() && side->back()->GetSelectedPart() == 2)
            return 2;
    }
    return IsSelected() ? 3 : 0;
}

// Each stitch must lie on a shape of the inner type that is not of pattern kind; a stitch without
// a shape fails the test. An empty side gives true.
bool SeamLineStitchPair::IsSideOnInnerShapes(int side) const
{
    for (const SeamLineStitch* stitch : GetStitches(side)) {
        const Shape2D* shape = stitch ? stitch->GetShape() : nullptr;
        if (shape == nullptr || shape->GetType() != kInnerShapeType || shape->IsPatternKind())
            return false;
    }
    return true;
}

// --- Per-stitch forms. ---

void SeamLineStitchPair::RebuildRegions(bool flag)
{
    ForEachStitch([flag](SeamLineStitch& stitch) { stitch.RebuildRegions(flag); });
}

void SeamLineStitchPair::RefreshColorway()
{
    ForEachStitch([](SeamLineStitch& stitch) { stitch.RefreshColorway(); });
}

void SeamLineStitchPair::SetHighlight(int order)
{
    // The order is kept on the pair as well as on its stitches; ClearHighlight puts both back to
    // 1.
    SetHighlightOrder(order);
    ForEachStitch([order](SeamLineStitch& stitch) {
        stitch.SetHighlighted(true);
        stitch.SetHighlightOrder(order);
    });
}

void SeamLineStitchPair::ClearHighlight()
{
    SetHighlightOrder(1);
    ForEachStitch([](SeamLineStitch& stitch) {
        stitch.SetHighlighted(false);
        stitch.SetHighlightOrder(1);
    });
}

void SeamLineStitchPair::CollectSelectedStitches(std::vector<Element*>& out) const
{
    ForEachStitch([&out](SeamLineStitch& stitch) {
        if (stitch.GetSelectedPart() != 0)
            out.push_back(static_cast<Element*>(&stitch));
    });
}

// --- Thick-line overrides. ---

void SeamLineStitchPair::PickDefaultTopStitchStyle()
{
    ThickParametricLine::PickDefaultTopStitchStyle();
    ForEachStitch([](SeamLineStitch& stitch) { stitch.PickDefaultTopStitchStyle(); });
}

void SeamLineStitchPair::PickDefaultPuckering()
{
    ThickParametricLine::PickDefaultPuckering();
    ForEachStitch([](SeamLineStitch& stitch) { stitch.PickDefaultPuckering(); });
}

void SeamLineStitchPair::ReleaseTopStitchStyle()
{
    ThickParametricLine::ReleaseTopStitchStyle();
    ForEachStitch([](SeamLineStitch& stitch) { stitch.ReleaseTopStitchStyle(); });
}

void SeamLineStitchPair::ReleasePuckering()
{
    ThickParametricLine::ReleasePuckering();
    ForEachStitch([](SeamLineStitch& stitch) { stitch.ReleasePuckering(); });
}

// True if the test holds for each stitch, and so also for a pair without stitches. Once one fails,
// the remaining stitches are no longer asked.
template <class Get>
bool SeamLineStitchPair::AllStitches(Get get) const
{
    bool all = true;
    ForEachStitch([&](SeamLineStitch& stitch) { all = all && get(stitch); });
    return all;
}

// The value goes to the stitches first and is then stored on the pair, where CopyFrom reads it
// through the base class. The other setters of this kind work the same way.
void SeamLineStitchPair::SetExtendStart(bool value)
{
    CheckSides(__LINE__);
    ForEachStitch([value](SeamLineStitch& stitch) { stitch.SetExtendStart(value); });
    ThickParametricLine::SetExtendStart(value);
}

bool SeamLineStitchPair::GetExtendStart() const
{
    CheckSides(__LINE__);
    const bool all = AllStitches([](const SeamLineStitch& stitch) { return stitch.GetExtendStart(); });
    // Although const, the getter refreshes the pair's stored value, since single stitches may have
    // been changed on their own. One stitch without the extension makes the answer false.
    StoreExtendStart(all);
    return all;
}

void SeamLineStitchPair::SetExtendEnd(bool value)
{
    CheckSides(__LINE__);
    ForEachStitch([value](SeamLineStitch& stitch) { stitch.SetExtendEnd(value); });
    ThickParametricLine::SetExtendEnd(value);
}

bool SeamLineStitchPair::GetExtendEnd() const
{
    CheckSides(__LINE__);
    const bool all = AllStitches([](const SeamLineStitch& stitch) { return stitch.GetExtendEnd(); });
    StoreExtendEnd(all);
    return all;
}

void SeamLineStitchPair::SetFlip(bool value)
{
    CheckSides(__LINE__);
    ForEachStitch([value](SeamLineStitch& stitch) { stitch.SetFlip(value); });
    ThickParametricLine::SetFlip(value);
}

bool SeamLineStitchPair::GetFlip() const
{
    CheckSides(__LINE__);
    const bool all = AllStitches([](const SeamLineStitch& stitch) { return stitch.GetFlip(); });
    StoreFlip(all);
    return all;
}

void SeamLineStitchPair::SetCurved(bool value)
{
    CheckSides(__LINE__);
    ForEachStitch([value](SeamLineStitch& stitch) { stitch.SetCurved(value); });
    ThickParametricLine::SetCurved(value);
}

// Flips the stitches of one side. A side other than 0 or 1 is asserted and ignored.
void SeamLineStitchPair::SetSideFlip(int side, bool value)
{
    CheckSides(__LINE__);
    if (side < 0 || side > 1) {
        kqAssert(false, kSource, __LINE__);
        return;
    }
    for (SeamLineStitch* stitch : Side(side)) {
        if (stitch != nullptr)
            stitch->SetFlip(value);
    }
    // The pair counts as flipped only when the stitches of both sides are, so flipping side 0
    // alone stores false while side 1 is not flipped.
    StoreFlip(GetFlip());
}

bool SeamLineStitchPair::GetSideFlip(int side) const
{
    CheckSides(__LINE__);
    if (side < 0 || side > 1) {
        kqAssert(false, kSource, __LINE__);
        return false;
    }
    for (const SeamLineStitch* stitch : GetStitches(side)) {
        if (stitch != nullptr && !stitch->GetFlip())
            return false;
    }
    return true;
}

void SeamLineStitchPair::SetTopStitchStyleDirectionType(int type)
{
    CheckSides(__LINE__);
    // An unchanged type returns early and saves restyling and rebuilding the stitches.
    if (type == GetTopStitchStyleDirectionType())
        return;
    StoreTopStitchStyleDirectionType(type);
    ReapplyStyle();
}

void SeamLineStitchPair::UpdateName()
{
    if (GetThickLineType() == kTopstitch)
        SetName(QStringLiteral("SeamLine Stitch Pair_%1").arg(GetID()));
    else if (GetThickLineType() == kPuckering)
        SetName(QStringLiteral("SeamLine Puckering Pair_%1").arg(GetID()));
}

void SeamLineStitchPair::UpdateElementType()
{
    if (GetThickLineType() == kTopstitch)
        SetType(kTopstitchPairType);
    else if (GetThickLineType() == kPuckering)
        SetType(kPuckeringPairType);
}

// --- Element overrides. ---

bool SeamLineStitchPair::IsSelected() const
{
    bool picked = false;
    ForEachStitch([&picked](SeamLineStitch& stitch) { picked = picked || stitch.GetSelectedPart() != 0; });
    return picked || Element::IsSelected();
}

bool SeamLineStitchPair::SelectUnlessLinkedSelected()
{
    return Element::SelectUnlessLinkedSelected();
}

void SeamLineStitchPair::Deselect()
{
    // Both levels must be cleared, because IsSelected reports true as long as either the pair or
    // one of its stitches is selected.
    ParametricLine::Deselect();
    ForEachStitch([](SeamLineStitch& stitch) { stitch.Deselect(); });
}

// --- SeamLineStitchPairList. ---

void SeamLineStitchPairList::ApplyStitchStyleToSides(bool flag)
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->ApplyStitchStyleToSides(flag);
    }
}

void SeamLineStitchPairList::ApplyPuckeringToSides(bool flag)
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->ApplyPuckeringToSides(flag);
    }
}

void SeamLineStitchPairList::RebuildRegions(bool flag)
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->RebuildRegions(flag);
    }
}

void SeamLineStitchPairList::RefreshColorway()
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->RefreshColorway();
    }
}

// Gives earlier pairs the higher order: three pairs with base 5 get 8, 7 and 6. A null entry is
// skipped but still uses up its number.
void SeamLineStitchPairList::SetHighlight(int base)
{
    const int n = static_cast<int>(size());
    for (int i = 0; i < n; ++i) {
        if (SeamLineStitchPair* pair = (*this)[static_cast<size_t>(i)])
            pair->SetHighlight(n + base - i);
    }
}

void SeamLineStitchPairList::ClearHighlight()
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->ClearHighlight();
    }
}

int SeamLineStitchPairList::CollectSelectedStitches(std::vector<Element*>& out) const
{
    for (const SeamLineStitchPair* pair : *this) {
        if (pair != nullptr)
            pair->CollectSelectedStitches(out);
    }
    return static_cast<int>(size());
}

} // namespace Quilvane
