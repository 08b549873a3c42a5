/*
 * Builds sewing groups and keeps their parts in step: two sides of thick parametric lines, the 1:1
 * pairs derived from them, and one colour, normal map and property block for the whole. The
 * constructors reset the state first, then take copies of a source's lines, and load the normal
 * map last so that the lines are there to receive it. AddSideLine and SetRatios change what the
 * pairs are derived from and therefore call InvalidatePairs. Selection changes go to the element
 * base and are then forwarded to the side lines.
 */
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

#include <cmath>
#include <memory>

#include <QtGlobal>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/SeamLinePairGroup";

} // namespace

SeamLinePairGroup::SeamLinePairGroup()
{
    InitDefaults();
    v3Color = Library::GetInstance()->NextPaletteColor(false);
    normalMap = std::make_shared<SeamLineNormalMapProperty>();
    ApplyNormalMaps();
}

// The bases are default-constructed, so the source's property block is not taken over: only its
// lines with their types, its normal map texture and, unless newColor is set, its colour.
SeamLinePairGroup::SeamLinePairGroup(const SeamLinePairGroup& source, bool newColor)
    : Symmetry()
    , Element()
    , SeamLinePairProperty()
    , SeamLinePairGroupLink()
{
    InitDefaults();
    for (int s = 0; s < 2; ++s) {
        for (const ThickParametricLine* line : source.GetSide(s)) {
            if (!line)
                continue;
            auto* copy = new ThickParametricLine();
            copy->CopyFrom(*line, false);
            copy->SetThickLineType(line->GetThickLineType());
            TakeSideLine(GetSide(s), copy);
        }
    }
    // The lines were taken before the colour was chosen, so SetColor has to run after the loop to
    // recolour them.
    SetColor(newColor ? Library::GetInstance()->NextPaletteColor(true) : source.v3Color);
    LoadNormalMapOf(source);
}

SeamLinePairGroup::SeamLinePairGroup(const PatternList& oldPatterns, const SeamLinePairGroup& source,
                                     const PatternList& newPatterns, bool withTwin)
{
    InitDefaults();
    v3Color = Library::GetInstance()->NextPaletteColor(false);
    // The block has to be in place before LoadNormalMapOf, because ApplyNormalMaps reads
    // bAddedByUser and enSeamOn3D from it.
    SeamLinePairProperty::CopyFrom(source);
    TakeOriginFrom(source);
    const bool placed = CopyMappedLines(source, [&](ThickParametricLine& copy, const ThickParametricLine& line) {
        return copy.AssignFromCopiedPatterns(oldPatterns, line, newPatterns);
    });
    // When a line finds no place, the group stays without lines, gets no twin and keeps its
    // palette colour. Stitch pairs and normal map are still copied.
    if (placed) {
        if (withTwin)
            CreateSymmetricTwin();
        SetColor(source.v3Color);
    }
    CopyStitchPairsOf(source);
    LoadNormalMapOf(source);
}

SeamLinePairGroup::SeamLinePairGroup(const std::vector<Shape2D*>& oldShapes, const SeamLinePairGroup& source,
                                     const std::vector<Shape2D*>& newShapes)
{
    InitDefaults();
    v3Color = Library::GetInstance()->NextPaletteColor(false);
    TakeOriginFrom(source);
    const bool placed = CopyMappedLines(source, [&](ThickParametricLine& copy, const ThickParametricLine& line) {
        return copy.AssignFromCopiedShapes(oldShapes, line, newShapes);
    });
    CopyStitchPairsOf(source);
    if (placed)
        SetColor(source.v3Color);
    LoadNormalMapOf(source);
}

// Works in two passes so that a failure leaves both sides untouched. If the fourth of five lines
// cannot be placed, the three finished copies are freed with the local vectors and none joins the
// group.
bool SeamLinePairGroup::CopyMappedLines(
    const SeamLinePairGroup& source,
    const std::function<bool(ThickParametricLine& copy, const ThickParametricLine& line)>& place)
{
    std::vector<std::unique_ptr<ThickParametricLine>> copies[2];
    for (int s = 0; s < 2; ++s) {
        for (const ThickParametricLine* line : source.GetSide(s)) {
            if (!line)
                continue;
            auto copy = std::make_unique<ThickParametricLine>();
            copy->SetThickLineType(line->GetThickLineType());
            if (!place(*copy, *line)) {
                qCWarning(lcModel,
                          "Seam group %u: a side line of group %u has no place on the copied patterns; the copy "
                          "sews nothing",
                          GetID(), source.GetID());
                return false;
            }
            copies[s].push_back(std::move(copy));
        }
    }
    for (int s = 0; s < 2; ++s) {
        for (auto& copy : copies[s])
            TakeSideLine(GetSide(s), copy.release());
    }
    return true;
}

// Call this after the side lines have been copied, since the refresh at the end works on the lines
// the group holds by then. Null entries in the source lists are skipped.
void SeamLinePairGroup::CopyStitchPairsOf(const SeamLinePairGroup& source)
{
    // Kinds 5 and 8 put each new pair in the view list and the owning list
    // of its kind; the refresh attaches them to this group's lines.
    for (const SeamLineStitchPair* pair : source.listSLPGroupStitch)
        if (pair)
            AddStitchPair(new SeamLineStitchPair(this, pair, false), 5, false);
    for (const SeamLineStitchPair* pair : source.listSLPGroupPuckering)
        if (pair)
            AddStitchPair(new SeamLineStitchPair(this, pair, false), 8, false);
    RefreshStitchPairs(true, true);
    RefreshPuckeringPairs(true, true);
}

void SeamLinePairGroup::TakeOriginFrom(const SeamLinePairGroup& source)
{
    // The link reaches one level only. If B is copied from A, B's origin is A; if C is then copied
    // from B, C has no origin, because B already has one.
    pOriginGroup = source.pOriginGroup == nullptr ? const_cast<SeamLinePairGroup*>(&source) : nullptr;
}

void SeamLinePairGroup::LoadNormalMapOf(const SeamLinePairGroup& source)
{
    // Each group gets a map object of its own and loads the source's texture into it. A source
    // without a map still leaves this group with a non-null one.
    normalMap = std::make_shared<SeamLineNormalMapProperty>();
    if (source.normalMap)
        normalMap->LoadTexture(*source.normalMap);
    ApplyNormalMaps();
}

SeamLinePairGroup::~SeamLinePairGroup()
{
    DeletePairs(listSeamLinePair);
    DeletePairs(secondaryPairs);
    // The side lines must not call back into a group being destroyed.
    ForEachSideLine([&](ThickParametricLine& line) {
        // A line that has meanwhile been given to another group keeps that group.
        if (line.GetGroup() == this)
            line.SetGroup(nullptr);
    });
}

// Colour and normal map are not set here; each constructor does that afterwards. The ratios start
// at 0 to 1, the full range of both sides.
void SeamLinePairGroup::InitDefaults()
{
    SetTypeAndName(58, QStringLiteral("SeamLinePairGroup_%1").arg(GetID()));
    SetDefaults();
    pOriginGroup = nullptr;
    bDraped = false;
    bMarked = false;
    iConnectionKind = 0;
    bMultiBlock = false;
    bFromBlock = false;
    bUseRatio = false;
    fFirstStartRatio = 0.0f;
    fFirstEndRatio = 1.0f;
    fSecondStartRatio = 0.0f;
    fSecondEndRatio = 1.0f;
}

// Wraps a finished pair in a new group: the pair's properties and copies of its two seam lines
// become the group's own, and the pair itself joins the group's pairs. A null pair gives an empty
// group, not null.
SeamLinePairGroup* SeamLinePairGroup::ConstructFromPair(SeamLinePair* pair, bool withTwin, bool addedByUser)
{
    auto* group = new SeamLinePairGroup();
    if (!pair)
        return group;
    group->CopyFrom(*pair);
    for (int s = 0; s < 2; ++s) {
        auto* line = new ThickParametricLine();
        line->CopyFrom(pair->GetSide(s), false);
        line->SetThickLineType(4);
        group->TakeSideLine(group->GetSide(s), line);
    }
    // Invalidation comes first and the given pair is added after it, so the pair is not among
    // those being invalidated.
    group->InvalidatePairs();
    group->AddSeamLinePair(pair);
    // Has to be set before ApplyNormalMaps, which does nothing for a group not added by the user.
    group->bAddedByUser = addedByUser;
    if (withTwin)
        group->CreateSymmetricTwin();
    // Side 0 decides for the whole group, so the line of side 1 takes its colour too.
    group->SetColor(pair->GetSide(0).GetColor());
    if (const std::shared_ptr<SeamLineNormalMapProperty> used = pair->GetSide(0).GetSeamLineNormalMap())
        group->normalMap->LoadTexture(*used);
    group->ApplyNormalMaps();
    return group;
}

void SeamLinePairGroup::ApplyNormalMaps()
{
    if (!bAddedByUser)
        return;
    // SideA gives the map to side 0 only, SideB to side 1 only, None to neither, and any other
    // value to both. A side not shown is handed null, which takes away a map it had before.
    const bool shown[2] = {enSeamOn3D != SeamOn3D::None && enSeamOn3D != SeamOn3D::SideB,
                           enSeamOn3D != SeamOn3D::None && enSeamOn3D != SeamOn3D::SideA};
    for (int s = 0; s < 2; ++s) {
        for (ThickParametricLine* line : GetSide(s)) {
            if (line)
                line->SetSeamLineNormalMap(shown[s] ? normalMap : nullptr, line->IsOnPlainShape());
        }
    }
}

int SeamLinePairGroup::GetSeamNormalIntensity() const
{
    return normalMap ? normalMap->GetIntensity() : 0;
}

Texture* SeamLinePairGroup::GetNormalMapTexture() const
{
    return normalMap ? normalMap->GetTexture() : nullptr;
}

float SeamLinePairGroup::GetNormalMapThickness() const
{
    return normalMap ? normalMap->GetThickness() : 0.0f;
}

float SeamLinePairGroup::GetSeamThickness() const
{
    // Converted to the Library's display unit, whereas GetNormalMapThickness returns the stored
    // value.
    return normalMap ? Library::GetInstance()->ToDisplayUnit(normalMap->GetThickness()) : 0.0f;
}

// --- Element overrides. ---

bool SeamLinePairGroup::IsSelected() const
{
    // The answer comes from the lines alone: one selected line is enough, and a group without
    // lines is never selected, even after Select.
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            if (line && line->IsSelected())
                return true;
        }
    }
    return false;
}

void SeamLinePairGroup::Select()
{
    Element::Select();
    ForEachSideLine([](ThickParametricLine& line) { line.Select(); });
}

bool SeamLinePairGroup::SelectUnlessLinkedSelected()
{
    const bool linkedSelected = Element::SelectUnlessLinkedSelected();
    // The result of each line is dropped; the caller learns only what the element base found.
    ForEachSideLine([](ThickParametricLine& line) { line.SelectUnlessLinkedSelected(); });
    return linkedSelected;
}

void SeamLinePairGroup::Deselect()
{
    Element::Deselect();
    ForEachSideLine([](ThickParametricLine& line) { line.Deselect(); });
    // Stitch pairs are released here as well, which DeselectPartial does not do.
    for (SeamLineStitchPair* pair : GetStitchViewPairs()) {
        if (pair)
            pair->Deselect();
    }
}

void SeamLinePairGroup::DeselectPartial()
{
    Element::DeselectPartial();
    ForEachSideLine([](ThickParametricLine& line) { line.DeselectPartial(); });
}

bool SeamLinePairGroup::AnyLineFlagged() const
{
    for (const ParametricLineGroup* side : {&side0, &side1}) {
        for (const ThickParametricLine* line : *side) {
            if (line && line->IsSelecting())
                return true;
        }
    }
    return false;
}

void SeamLinePairGroup::SetSelecting()
{
    Element::SetSelecting();
    ForEachSideLine([](ThickParametricLine& line) { line.SetSelecting(); });
}

void SeamLinePairGroup::ClearSelecting()
{
    Element::ClearSelecting();
    ForEachSideLine([](ThickParametricLine& line) { line.ClearSelecting(); });
}

// --- Sides and colour. ---

ThickParametricLine* SeamLinePairGroup::GetLastLineOfSide(int index) const
{
    // Any index below 1, negative ones included, means side 0.
    const ParametricLineGroup& side = index >= 1 ? side1 : side0;
    return side.empty() ? nullptr : side.back();
}

// Expects a non-null line. The ratios are updated after the line has joined, so that they include
// it. The pairs are not invalidated, which is left to the caller.
void SeamLinePairGroup::TakeSideLine(ParametricLineGroup& side, ThickParametricLine* line)
{
    side.AddLine(line);
    line->SetColor(v3Color);
    side.UpdateRatios();
    line->SetGroup(this);
}

// False has two meanings: with a bad side number or a null line nothing was added, but when only
// the mirroring failed the line has joined this group and bMirrorFault is set.
bool SeamLinePairGroup::AddSideLine(ThickParametricLine* line, int side, bool alsoTwin)
{
    if (side > 1 || side < 0 || !line)
        return false;
    ParametricLineGroup& target = GetSide(side);
    target.AddLine(line);
    line->SetColor(v3Color);
    bool mirrored = true;
    SeamLinePairGroup* twin = GetTwin();
    if (alsoTwin && twin && line->GetPartner()) {
        // A line the twin's patterns cannot hold leaves the twin as it was.
        if (CanBeMirrored(*line)) {
            auto* mirror = new ThickParametricLine();
            mirror->SetThickLineType(line->GetThickLineType());
            mirror->MirrorFrom(*line);
            // Passing false stops the twin from mirroring the line back, which would otherwise go
            // on without end. The mirror goes to the same side number and takes the twin's colour.
            twin->AddSideLine(mirror, side, false);
        } else {
            mirrored = false;
            bMirrorFault = true;
            qCWarning(lcModel, "Seam group %u: a side line cannot be mirrored onto the twin's patterns", GetID());
        }
    }
    target.UpdateRatios();
    line->SetGroup(this);
    InvalidatePairs();
    return mirrored;
}

void SeamLinePairGroup::SetColor(const vec3& color)
{
    v3Color = color;
    ForEachSideLine([&](ThickParametricLine& line) { line.SetColor(color); });
    // The pairs hold copies of the seam lines, so recolouring the side lines does not reach them.
    for (SeamLinePair* pair : GetSeamLinePairs()) {
        pair->GetSide(0).SetColor(color);
        pair->GetSide(1).SetColor(color);
    }
}

// --- Plain state. ---

QStringList SeamLinePairGroup::GetSubLayerFaceNames() const
{
    return {QStringLiteral("Back"), QStringLiteral("Front")};
}

int SeamLinePairGroup::GetFoldStrength() const
{
    return BKScaleToLevel(fBKScale);
}

int SeamLinePairGroup::GetFoldAngle() const
{
    // The sine belongs to half the fold angle, hence 360 instead of 180 for the conversion, and
    // 180 is flat. A sine of 0.5 is 30°, doubled to 60, giving 240; −1 gives 0 and 1 gives 360.
    // floor with 0.5 rounds negative angles properly, where a plain cast would turn −59.5 into
    // −59.
    return static_cast<int>(std::floor(std::asin(fRestSineAngle) / 3.1415927f * 360.0f + 0.5f)) + 180;
}

// The values are stored as given, neither clamped nor put in order.
void SeamLinePairGroup::SetRatios(float firstStart, float firstEnd, float secondStart, float secondEnd)
{
    fFirstStartRatio = firstStart;
    fFirstEndRatio = firstEnd;
    fSecondStartRatio = secondStart;
    fSecondEndRatio = secondEnd;
    InvalidatePairs();
}

void SeamLinePairGroup::Hide()
{
    bShow = false;
    // The pairs carry their own copy of the property block, so the changed flag has to be pushed
    // to them.
    ApplyPropertyToPairs();
}

} // namespace Quilvane
