/*
 * Builds, copies and tears down thick lines, which are spans on a shape's lines that carry a
 * top-stitch style or a puckering. The thick-line type decides which of the two presets applies,
 * and also the element type and the generated name. Constructors run Init first, then place the
 * span and set the type, since the name and element type are derived from it. Copying works at
 * several depths, from a bare span on mapped lines to flags, presets, trims and rebuilt regions.
 * The line owns its trims and regions and gives them up in the destructor.
 */
#include "Source/PatternEditor/Line/ThickParametricLine.h"

#include <QtGlobal>

#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

constexpr int kPlainElementType = 29;
// Marks a type without an element type of its own; UpdateElementType then leaves the present one
// alone.
constexpr int kKeepsCode = -1;

// The name format of a thick-line type (%1 the element ID); null keeps the
// name.
const char* NameFormatOf(int type)
{
    switch (type) {
    case 1: return "Hem_%1";
    case 3: return "Stitch_%1";
    case 4: return "Seam Allowance%1";
    case 5: return "SeamLine Stitch_%1";
    case 7: return "Outerline Puckering_%1";
    case 8: return "Seamline Puckering_%1";
    case 9: return "Seamline Topstitch Puckering_%1";
    case 13: return "Outer Seam Allowance_%1";
    default: return nullptr;
    }
}

// This test picks the preset in the copying constructors and the kind of regions in CopyFrom.
// Every type other than these two is treated as a stitch line.
bool CarriesPuckering(int type)
{
    return type == ThickParametricLine::kOuterLinePuckering || type == ThickParametricLine::kSeamLinePuckering;
}

Line* LineAtSameIndex(const Shape2D* from, Line* line, Shape2D* to)
{
    if (from == nullptr || to == nullptr || line == nullptr)
        return nullptr;
    // Lines correspond by position, so both shapes must list their lines in the same order. A line
    // that is not found gives the unsigned value of -1, which fails the size check and yields
    // null, as does a shorter target list.
    const unsigned int index = from->GetLineList().IndexOf(line);
    const LineList& lines = to->GetLineList();
    return index < lines.size() ? lines[index] : nullptr;
}

} // namespace

int ThickParametricLine::ElementTypeOfThickLineType(int type)
{
    switch (type) {
    case 0:
    case 3:
    case 5:
    case 6: return kPlainElementType;
    case 1: return 30;
    case 4: return 31;
    case 7:
    case 10: return 59;
    case 8:
    case 9: return 60;
    case 13: return 73;
    default: return kKeepsCode;
    }
}

ThickParametricLine::ThickParametricLine()
{
    // Seam sides, editor previews and read records start without presets:
    // only a line made for the user takes the current ones.
    Init(false);
}

ThickParametricLine::ThickParametricLine(bool pickDefaults)
{
    Init(pickDefaults);
}

ThickParametricLine::ThickParametricLine(int type)
{
    Init(true);
    enThickLineType = type;
}

ThickParametricLine::ThickParametricLine(const ParametricLine& source, int type)
{
    Init(false);
    ParametricLine::CopyFrom(source, false);
    enThickLineType = type;
    UpdateName();
    UpdateElementType();
    // An outer seam allowance takes only the placement from its source; flags and presets stay as
    // Init left them.
    if (type == kOuterSeamAllowance)
        return;
    const auto* thick = dynamic_cast<const ThickParametricLine*>(&source);
    if (thick != nullptr)
        CopyFlagsFrom(*thick);
    if (CarriesPuckering(type)) {
        PickDefaultPuckering();
        // A thick source hands over its own puckering. For a plain source the line passes back the
        // default picked just above; the stitch branch works the same way.
        SetPuckering(thick != nullptr ? thick->GetPuckering() : GetPuckering());
    } else {
        PickDefaultTopStitchStyle();
        SetTopStitchStyle(thick != nullptr ? thick->GetTopStitchStyle() : GetTopStitchStyle());
    }
}

ThickParametricLine::ThickParametricLine(const ThickParametricLine& source, Shape2D* shape)
{
    Init(true);
    Shape2D* from = source.GetShape();
    SetShape(shape);
    SetLines(LineAtSameIndex(from, source.GetStartLine(), shape), LineAtSameIndex(from, source.GetEndLine(), shape));
    SetStartRatio(source.GetStartRatio());
    SetEndRatio(source.GetEndRatio());
    SetDirectionLinked(this, source.GetDirection(), false);
    enThickLineType = source.enThickLineType;
    UpdateName();
    UpdateElementType();
    if (enThickLineType == kOuterSeamAllowance)
        return;
    CopyFlagsFrom(source);
    if (CarriesPuckering(enThickLineType))
        SetPuckering(source.GetPuckering());
    else
        SetTopStitchStyle(source.GetTopStitchStyle());
}

ThickParametricLine::ThickParametricLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio,
                                         float endRatio, int type)
{
    Init(false);
    enThickLineType = type;
    SetShape(shape);
    SetLines(startLine, endLine);
    SetStartRatio(startRatio);
    SetEndRatio(endRatio);
    UpdateElementType();
}

// Presets, regions and trims go first and the links to other objects last. All of it happens in
// this body, before the base destructor runs, while the object is still a complete thick line.
ThickParametricLine::~ThickParametricLine()
{
    ReleaseTopStitchStyle();
    ReleasePuckering();
    regions.Clear(true);
    retiredRegions.Clear(true);
    DeleteTrims();
    DetachLinksBeforeDestruction(this, this);
}

void ThickParametricLine::Init(bool pickDefaults)
{
    ParametricLine::Reset();
    SetType(kPlainElementType);
    bExtendStart = true;
    bExtendEnd = true;
    bFlip = false;
    reverseDirection = false;
    enThickLineType = kPlain;
    // Both presets are emptied before any default is picked, so a line made without defaults has
    // neither. Init leaves regions and trims alone, and so suits a newly constructed line, not the
    // resetting of one in use.
    topStitchStyle.Set(nullptr);
    puckering.Set(nullptr);
    if (pickDefaults) {
        PickDefaultPuckering();
        PickDefaultTopStitchStyle();
    }
    isActive = true;
    isPathVisible = true;
    bCurved = false;
    bRightAngled = false;
    fCurveRadius = 5.0f;
    enTopStitchStyleDirectionType = 3;
    enStartOuterSeamAllowanceType = kCornerNotSet;
    enEndOuterSeamAllowanceType = kCornerNotSet;
    widthScale = 1.0f;
    useCustomColour = false;
    customWeight = 1;
    bBothSideOnInnserShape = false;
}

void ThickParametricLine::Initialize(Shape2D* shape, Line* start, Line* end, float tStart, float tEnd, bool direction)
{
    ParametricLine::Initialize(shape, start, end, tStart, tEnd, direction);
}

// The type must be stored first because both updates read it. The presets are not exchanged, so a
// caller switching between stitching and puckering has to set the matching one itself.
void ThickParametricLine::SetThickLineType(int type)
{
    enThickLineType = type;
    UpdateName();
    UpdateElementType();
}

void ThickParametricLine::UpdateName()
{
    // Type 3 with ID 42 gives "Stitch_42", while type 4 gives "Seam Allowance42", without an
    // underscore. A type without a format keeps whatever name the line has.
    if (const char* format = NameFormatOf(enThickLineType))
        SetName(QString::fromLatin1(format).arg(GetID()));
}

void ThickParametricLine::UpdateElementType()
{
    const int code = ElementTypeOfThickLineType(enThickLineType);
    if (code != kKeepsCode)
        SetType(code);
}

void ThickParametricLine::CopyFrom(const ThickParametricLine* source, bool dropPresets)
{
    if (source == nullptr || source == this)
        return;
    // The old regions belong to the placement about to be replaced; new ones are built at the end,
    // once placement, flags and presets are set.
    ClearRegions();
    ParametricLine::CopyFrom(*source, false);
    SetColor(source->GetColor());
    SetSelectedPart(source->GetSelectedPart());
    SetType(source->GetType());
    // The name is taken as it stands, not generated anew: a source called "Stitch_42" gives a copy
    // of that name, whatever this line's ID is.
    SetName(source->GetName());
    CopyFlagsFrom(*source);
    enThickLineType = source->enThickLineType;
    useCustomColour = source->useCustomColour;
    customWeight = source->customWeight;
    enStartOuterSeamAllowanceType = source->enStartOuterSeamAllowanceType;
    enEndOuterSeamAllowanceType = source->enEndOuterSeamAllowanceType;
    bSewingDirection = source->bSewingDirection;
    for (const BindedTrimObject* trim : source->trims) {
        if (trim == nullptr)
            continue;
        // Each trim is duplicated because every line deletes its own in DeleteTrims; a shared
        // pointer would be deleted twice.
        auto copy = std::make_unique<BindedTrimObject>();
        copy->CopyFrom(*trim);
        trims.push_back(copy.release());
    }
    // With dropPresets the line keeps the presets it already had, and the regions below are
    // rebuilt with those.
    if (!dropPresets) {
        topStitchStyle.Set(source->GetTopStitchStyle());
        puckering.Set(source->GetPuckering());
    }
    if (!CarriesPuckering(enThickLineType))
        RebuildStitchRegions(true, true);
    else if (GetPuckering() != nullptr)
        RebuildPuckeringRegions(true);
}

void ThickParametricLine::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    // The call names Element explicitly, so an implementation in ParametricLine would be passed
    // over.
    Element::CollectSelectionStates(out);
}

// Shared by CopyFrom and the two copying constructors, so a new flag added here reaches all three.
// Type, corner types, custom colour and weight, sewing direction, trims and presets are left out;
// CopyFrom handles them itself.
void ThickParametricLine::CopyFlagsFrom(const ThickParametricLine& source)
{
    isFirstSide = source.isFirstSide;
    bExtendStart = source.bExtendStart;
    bExtendEnd = source.bExtendEnd;
    bFlip = source.bFlip;
    bBothSideOnInnserShape = source.bBothSideOnInnserShape;
    reverseDirection = source.reverseDirection;
    bCurved = source.bCurved;
    fCurveRadius = source.fCurveRadius;
    bRightAngled = source.bRightAngled;
    enTopStitchStyleDirectionType = source.enTopStitchStyleDirectionType;
    widthScale = source.widthScale;
    isActive = source.isActive;
    isPathVisible = source.isPathVisible;
}

void ThickParametricLine::CopyCornerTypesFrom(const ThickParametricLine* source)
{
    enStartOuterSeamAllowanceType = source != nullptr ? source->enStartOuterSeamAllowanceType : kCornerNotSet;
    enEndOuterSeamAllowanceType = source != nullptr ? source->enEndOuterSeamAllowanceType : kCornerNotSet;
}

// Gives a new line that the caller owns, with the plain type, default flags and no presets: only
// the span is carried over. The map must hold the start line; an end line without a counterpart
// leaves the copy's end null.
ThickParametricLine* ThickParametricLine::MakeMappedCopy(const std::map<const Line*, Line*>& lineMap, Shape2D* newShape,
                                                         bool sameOrientation) const
{
    if (newShape == nullptr)
        return nullptr;
    const auto start = lineMap.find(GetStartLine());
    const auto end = lineMap.find(GetEndLine());
    const bool hasStart = start != lineMap.end() && start->second != nullptr;
    const bool hasEnd = end != lineMap.end() && end->second != nullptr;
    // A counterpart stored as null counts as missing. An end that maps without its start is a
    // programming error, caught in debug builds; otherwise the result is null.
    if (!hasStart) {
        Q_ASSERT(!hasEnd);
        return nullptr;
    }
    auto* copy = new ThickParametricLine(false);
    // On a line running the other way, a position is measured from the opposite end: 0.2 becomes
    // 0.8 and 0.7 becomes 0.3. The direction flips along with the ratios so that the copy covers
    // the same stretch.
    const float startRatio = sameOrientation ? GetStartRatio() : 1.0f - GetStartRatio();
    const float endRatio = sameOrientation ? GetEndRatio() : 1.0f - GetEndRatio();
    copy->SetShape(newShape);
    copy->SetLines(start->second, hasEnd ? end->second : nullptr);
    copy->SetStartRatio(startRatio);
    copy->SetEndRatio(endRatio);
    SetDirectionLinked(copy, sameOrientation ? GetDirection() : !GetDirection(), false);
    return copy;
}

bool ThickParametricLine::RebindToCopiedShapes(const std::vector<Shape2D*>& oldShapes, const ParametricLine& source,
                                               const std::vector<Shape2D*>& newShapes)
{
    const bool bound = AssignFromCopiedShapes(oldShapes, source, newShapes);
    // The presets are released even when the binding failed, so the caller must assign them again;
    // the return value tells only about the binding. RebindToCopiedPatterns does the same.
    ReleaseTopStitchStyle();
    ReleasePuckering();
    return bound;
}

bool ThickParametricLine::RebindToCopiedPatterns(const PatternList& oldPatterns, const ParametricLine& source,
                                                 const PatternList& newPatterns)
{
    const bool bound = AssignFromCopiedPatterns(oldPatterns, source, newPatterns);
    ReleaseTopStitchStyle();
    ReleasePuckering();
    return bound;
}

bool ThickParametricLine::LiesOnSingleLineOf(const LineList& outline) const
{
    Line* line = GetStartLine();
    // Both ends must lie on one line and that line must be in the given outline. IndexOf reports
    // an absent line as -1 converted to unsigned, hence the cast.
    return line && line == GetEndLine() && outline.IndexOf(line) != static_cast<unsigned int>(-1);
}

// The line takes ownership and deletes the trim later, so the same trim must not be added twice or
// to two lines.
void ThickParametricLine::AddTrim(BindedTrimObject* trim)
{
    if (trim != nullptr)
        trims.push_back(trim);
}

void ThickParametricLine::DeleteTrims()
{
    // The member list is emptied before the first deletion, so code reached from a trim's
    // destructor finds no pointers to trims already deleted.
    std::vector<BindedTrimObject*> old;
    old.swap(trims);
    for (BindedTrimObject* trim : old)
        delete trim;
}

// Adds to the selection: lines of other types are left as they are, not deselected, and null
// entries are skipped.
void ThickParametricLineList::SelectByType(int type)
{
    for (ThickParametricLine* line : *this) {
        if (line && line->GetThickLineType() == type)
            line->Select();
    }
}

} // namespace Quilvane
