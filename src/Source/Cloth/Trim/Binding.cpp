/*
 * Keeps a garment binding as a list of carrying lines and a list of segments, each segment joining
 * a line to a binding pattern, a strip shape and a seam group. Segments own their line and strip,
 * but the pattern and the seam group belong to the garment's lists and are released through the
 * library. Detaching takes a segment's parts out of the garment and leaves the segment in the
 * binding; removing hands the segment to the caller. Validity is worked out afresh from the
 * garment at each call, so nothing here needs telling when a pattern or line goes away.
 */
#include "Source/Cloth/Trim/Binding.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Source/Ingredient/Element/ElementIdLess.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"

namespace Quilvane {

namespace {

// Slack for line ratios: 0.999995 still counts as 1, while 0.9999 does not.
constexpr float kEndTolerance = 1e-5f;

bool NearlyEqual(float a, float b)
{
    return std::fabs(a - b) <= kEndTolerance;
}

// The linked copies of a pattern (instances, symmetric twin and the twin's
// instances), the pattern itself left out.
std::vector<Pattern*> LinkedCopies(Pattern* pattern)
{
    std::vector<Pattern*> family;
    if (pattern == nullptr)
        return family;
    GetLinkedTwins<Pattern>(pattern, family);
    family.erase(std::remove(family.begin(), family.end(), pattern), family.end());
    return family;
}

size_t LinkedShapeCount(Shape2D* shape)
{
    if (shape == nullptr)
        return 0;
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
    // The linked list counts the shape itself, hence the minus one: 4 entries mean 3 copies. The
    // empty case is split off because the unsigned subtraction would wrap.
    return linked.empty() ? 0 : linked.size() - 1;
}

Pattern* PatternOfLine(const ParametricLine* line)
{
    return line ? dynamic_cast<Pattern*>(line->GetPattern()) : nullptr;
}

} // namespace

// Takes over the line and the strip, which the destructor deletes. The pattern's ID is noted now,
// while the pointer is known to be good, for GetBindingPattern to check later.
BindingSegment::BindingSegment(ThickParametricLine* line, Pattern* bindingPattern, BindingShape2D* strip,
                               SeamLinePairGroup* seamGroup)
    : line(line)
    , bindingPattern(bindingPattern)
    , bindingPatternID(bindingPattern != nullptr ? bindingPattern->GetID() : 0)
    , strip(strip)
    , seamGroup(seamGroup)
{
}

BindingSegment::~BindingSegment()
{
    // Has to come before the delete, or the pattern's inner shape list would keep a pointer to the
    // deleted strip.
    DetachShape();
    // Linked copies keep pointers to the strip: it leaves them first.
    if (strip != nullptr) {
        SymmetryPairVector unlinked;
        strip->Unlink(unlinked);
        strip->Unlink(false);
    }
    delete strip;
    delete line;
}

// The stored pointer is only compared, never followed, so this works after the pattern has been
// deleted. Other methods should ask here rather than use the member directly.
Pattern* BindingSegment::GetBindingPattern() const
{
    if (bindingPattern == nullptr)
        return nullptr;
    // IDs are never handed out twice: a registered ID still names the pattern.
    return UIDElement::GetInstance()->Find(bindingPatternID) == bindingPattern ? bindingPattern : nullptr;
}

bool BindingSegment::IsOnPattern(const Pattern* pattern) const
{
    return pattern != nullptr && PatternOfLine(line) == pattern;
}

bool BindingSegment::IsValid() const
{
    if (line == nullptr || GetBindingPattern() == nullptr || strip == nullptr || seamGroup == nullptr)
        return false;
    if (!Binding::IsLineOnGarment(line))
        return false;
    const float start = line->GetStartRatio();
    const float end = line->GetEndRatio();
    // The segment must span its whole line: ratios 0 to 1 when it runs forward, 1 to 0 when
    // reversed. A line from 0 to 0.5 is not valid.
    return line->GetDirection() ? NearlyEqual(start, 0.0f) && NearlyEqual(end, 1.0f)
                                : NearlyEqual(end, 0.0f) && NearlyEqual(start, 1.0f);
}

// Does nothing once the pattern is gone. The release comes last because it may end the pattern's
// life, and the steps before it still use the pointer.
void BindingSegment::DetachPattern(ClothItems& garment)
{
    Pattern* pattern = GetBindingPattern();
    if (pattern == nullptr)
        return;
    PatternList& patterns = garment.GetPatterns();
    // Remembered before the erase, so that a reference is given back only if the list held one. A
    // second call therefore cannot release twice.
    const bool listed = patterns.Contains(pattern);
    if (listed)
        patterns.Erase(pattern);
    pattern->DetachFromParent();
    patterns.RenumberSelfIndex();
    // The list's reference went with the entry; undo records hold their own.
    if (listed)
        Library::GetInstance()->ReleasePattern(pattern);
}

// May run more than once for a segment: DetachSegments calls it, and the destructor calls it
// again.
void BindingSegment::DetachShape()
{
    if (strip == nullptr)
        return;
    // The parent link reads as null once the pattern is gone.
    if (auto* pattern = dynamic_cast<Pattern*>(strip->GetParent()))
        pattern->listInnerShape.Erase(strip);
    strip->DetachFromParent();
}

void BindingSegment::DetachSeamGroup(ClothItems& garment)
{
    if (seamGroup == nullptr)
        return;
    SeamLinePairGroupList& groups = garment.GetSeamLinePairGroups();
    const bool listed = groups.Contains(seamGroup);
    if (listed)
        groups.Erase(seamGroup);
    // Save indices follow list positions, so the groups behind an erased one have to move up.
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i])
            groups[i]->SetSaveIndex(static_cast<uint32_t>(i));
    }
    if (listed)
        Library::GetInstance()->ReleaseSeamLinePairGroup(seamGroup);
}

Binding::Binding()
{
    SetTypeAndName(kElementType, QStringLiteral("Binding_%1").arg(GetID()));
}

// Lines that belong to a segment are deleted by it, so only the loose ones are deleted here.
Binding::~Binding()
{
    std::set<ThickParametricLine*> owned;
    for (const std::unique_ptr<BindingSegment>& segment : segments)
        owned.insert(segment->GetLine());
    std::vector<ThickParametricLine*> loose;
    for (ThickParametricLine* line : lines) {
        // The second search keeps a line listed twice from being deleted twice.
        if (line != nullptr && owned.count(line) == 0 && std::find(loose.begin(), loose.end(), line) == loose.end())
            loose.push_back(line);
    }
    // The pointer lists are emptied before the objects go, so they never hold a deleted line.
    lines.Base::clear();
    seamGroups.Base::clear();
    segments.clear();
    for (ThickParametricLine* line : loose)
        delete line;
}

void Binding::AddSegment(std::unique_ptr<BindingSegment> segment)
{
    if (segment == nullptr)
        return;
    // A segment whose binding pattern is gone adds a null entry, which is why SetDirtyLevel tests
    // each group. The segment's line is not added to the lines here.
    seamGroups.push_back(segment->GetBindingPattern() != nullptr ? segment->GetSeamGroup() : nullptr);
    segments.push_back(std::move(segment));
}

// Ownership passes to the caller, and a segment that is not held gives null. The list of lines is
// left as it was.
std::unique_ptr<BindingSegment> Binding::RemoveSegment(BindingSegment* segment)
{
    if (segment == nullptr)
        return nullptr;
    const auto found =
        std::find_if(segments.begin(), segments.end(),
                     [segment](const std::unique_ptr<BindingSegment>& held) { return held.get() == segment; });
    if (found == segments.end())
        return nullptr;
    // Moved out first, because erasing the entry would otherwise destroy the segment.
    std::unique_ptr<BindingSegment> removed = std::move(*found);
    segments.erase(found);
    if (SeamLinePairGroup* group = segment->GetSeamGroup())
        seamGroups.Base::erase(std::remove(seamGroups.begin(), seamGroups.end(), group), seamGroups.end());
    return removed;
}

BindingSegment* Binding::FindSegment(const ThickParametricLine* line) const
{
    if (line == nullptr)
        return nullptr;
    for (const std::unique_ptr<BindingSegment>& segment : segments) {
        if (segment->GetLine() == line)
            return segment.get();
    }
    return nullptr;
}

bool Binding::HasBindingPattern(const Pattern* pattern) const
{
    if (pattern == nullptr)
        return false;
    for (const std::unique_ptr<BindingSegment>& segment : segments) {
        if (segment->GetBindingPattern() == pattern)
            return true;
    }
    return false;
}

// Reaches the shapes under the binding's own lines and those on both sides of its seam groups.
// They are gathered in a set first, since several lines can lie on one shape.
void Binding::SetDirtyLevel(int level)
{
    // Each shape once, in ID order.
    std::set<Shape2D*, ElementIdLess> shapes;
    for (ThickParametricLine* line : lines) {
        if (line != nullptr && line->GetShape() != nullptr)
            shapes.insert(line->GetShape());
    }
    for (SeamLinePairGroup* group : seamGroups) {
        if (group == nullptr)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (ThickParametricLine* line : group->GetSide(side)) {
                if (line != nullptr && line->GetShape() != nullptr)
                    shapes.insert(line->GetShape());
            }
        }
    }
    for (Shape2D* shape : shapes)
        Shape2D::MarkForUpdateDefault(shape, level);
}

// A hidden binding never counts as selected, even when one of its binding patterns is.
bool Binding::IsSelected() const
{
    if (hidden)
        return false;
    if (Element::IsSelected())
        return true;
    for (const std::unique_ptr<BindingSegment>& segment : segments) {
        if (Pattern* pattern = segment->GetBindingPattern(); pattern != nullptr && pattern->IsSelected())
            return true;
    }
    return false;
}

// One invalid segment makes the whole binding invalid, and so does having no lines or no segments.
bool Binding::IsValid() const
{
    if (lines.empty() || segments.empty())
        return false;
    for (const std::unique_ptr<BindingSegment>& segment : segments) {
        if (!segment->IsValid())
            return false;
    }
    return true;
}

bool Binding::IsOnPatterns(const std::vector<Pattern*>& patterns, bool& all) const
{
    size_t carrying = 0;
    for (Pattern* pattern : patterns) {
        for (const std::unique_ptr<BindingSegment>& segment : segments) {
            if (segment->IsOnPattern(pattern)) {
                // A pattern counts once, however many segments lie on it.
                ++carrying;
                break;
            }
        }
    }
    all = carrying > 0 && carrying == segments.size();
    return carrying > 0;
}

// Compares how many linked copies the carrying pattern has with how many the strip has. A pattern
// with 3 copies whose strip has 2 needs a rebuild. Invalid segments are passed over.
bool Binding::NeedsRebuild() const
{
    for (const std::unique_ptr<BindingSegment>& segment : segments) {
        if (!segment->IsValid())
            continue;
        Pattern* pattern = PatternOfLine(segment->GetLine());
        if (LinkedCopies(pattern).size() != LinkedShapeCount(segment->GetStrip()))
            return true;
    }
    return false;
}

// Only reports what should change; the binding's own lists stay untouched. Lines put in add are
// newly allocated and pass to the caller, while those in drop are still the binding's pointers.
void Binding::CollectLineChanges(std::vector<ThickParametricLine*>& add, std::vector<ThickParametricLine*>& drop) const
{
    for (ThickParametricLine* line : lines) {
        if (line == nullptr)
            continue;
        if (!IsLineOnGarment(line)) {
            drop.push_back(line);
            continue;
        }
        const int startIndex = line->GetStartLineIndex();
        const int endIndex = line->GetEndLineIndex();
        if (startIndex < 0 || endIndex < 0)
            continue;
        // Copies share the outline order, so a line is carried over by its start and end indices
        // rather than by its line pointers.
        for (Pattern* copy : LinkedCopies(PatternOfLine(line))) {
            const bool carried = std::any_of(lines.begin(), lines.end(), [copy](const ThickParametricLine* other) {
                return other != nullptr && PatternOfLine(other) == copy;
            });
            // Two lines on linked patterns would each propose the same copy; looking through add
            // as well keeps it to one new line per copy.
            const bool pending = std::any_of(add.begin(), add.end(), [copy](const ThickParametricLine* other) {
                return PatternOfLine(other) == copy;
            });
            const LineList& outline = copy->GetLineList();
            // A copy with a shorter outline is skipped: indices 2 and 5 need at least 6 lines.
            if (carried || pending || static_cast<size_t>(std::max(startIndex, endIndex)) >= outline.size())
                continue;
            auto* twin = new ThickParametricLine();
            twin->Initialize(copy, outline[static_cast<size_t>(startIndex)], outline[static_cast<size_t>(endIndex)],
                             line->GetStartRatio(), line->GetEndRatio(), line->GetDirection());
            add.push_back(twin);
        }
    }
}

bool Binding::AddSegmentForLine(ThickParametricLine* line)
{
    // Waiting for the trim builder (the binding pattern along the line and
    // the strip at the tape's width): without it no segment can be made.
    (void)line;
    return false;
}

bool Binding::RebuildOnLine(ThickParametricLine* line)
{
    // Waiting for the trim builder, as AddSegmentForLine.
    (void)line;
    return false;
}

// Takes the pattern, strip and seam group of each listed line's segment out of the garment. The
// segments stay in the binding, and lines without one are ignored. With no garment, only the strip
// is detached.
void Binding::DetachSegments(const std::vector<ThickParametricLine*>& detached)
{
    ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    for (ThickParametricLine* line : detached) {
        // Invalid segments too: what they still hold must not stay behind
        // in the garment once they are gone.
        BindingSegment* segment = FindSegment(line);
        if (segment == nullptr)
            continue;
        if (garment != nullptr)
            segment->DetachPattern(*garment);
        segment->DetachShape();
        if (garment != nullptr)
            segment->DetachSeamGroup(*garment);
    }
}

// The lines are copied to a separate list because DetachSegments looks each segment up again by
// its line.
void Binding::DetachAllSegments()
{
    std::vector<ThickParametricLine*> all;
    for (const std::unique_ptr<BindingSegment>& segment : segments)
        all.push_back(segment->GetLine());
    DetachSegments(all);
}

// Breaks the strip's links to its copies, while the strip stays with the segment.
void Binding::UnlinkSegmentShape(ThickParametricLine* line)
{
    BindingSegment* segment = FindSegment(line);
    if (segment == nullptr || segment->GetStrip() == nullptr)
        return;
    Shape2D* strip = segment->GetStrip();
    SymmetryPairVector unlinked;
    strip->Unlink(unlinked);
    strip->Unlink(true);
}

bool Binding::IsLineOnGarment(const ParametricLine* line)
{
    if (line == nullptr || line->GetShape() == nullptr)
        return false;
    const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    Shape2D* shape = line->GetShape();
    auto* pattern = dynamic_cast<Pattern*>(shape->GetOwnerPattern());
    if (garment == nullptr || pattern == nullptr || !garment->GetPatterns().Contains(pattern))
        return false;
    // IndexOf reports a missing shape as -1 turned unsigned. The pattern's own outline passes
    // without this search, as it is not one of its inner shapes.
    if (shape != pattern && pattern->listInnerShape.IndexOf(shape) == static_cast<unsigned int>(-1))
        return false;
    const LineList& outline = shape->GetLineList();
    // The end lines are compared by address only, so a line that has left the outline is noticed
    // without being read.
    const auto holds = [&outline](Line* end) {
        return end != nullptr && std::find(outline.begin(), outline.end(), end) != outline.end();
    };
    return holds(line->GetStartLine()) && holds(line->GetEndLine());
}

} // namespace Quilvane
