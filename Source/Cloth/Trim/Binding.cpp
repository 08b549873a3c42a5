/*
 * Keeps the segments of a binding and answers lookups over them. A segment takes the ID of its
 * binding pattern when it is built and looks that ID up in the element registry at every read, so
 * the binding's pattern search passes over patterns that are gone. Both searches run in build
 * order and stop at the first match.
 */
#include "Source/Cloth/Trim/Binding.h"

#include "Source/Ingredient/UIDElement.h"
#include "Source/PatternEditor/Pattern.h"

namespace Quilvane {

// The pattern must be alive here, since its ID is read from it; 0 stands for no pattern.
BindingSegment::BindingSegment(ThickParametricLine* line, Pattern* bindingPattern, BindingShape2D* strip,
                               SeamLinePairGroup* seamGroup)
    : line(line)
    , bindingPattern(bindingPattern)
    , bindingPatternID(bindingPattern != nullptr ? bindingPattern->GetID() : 0)
    , strip(strip)
    , seamGroup(seamGroup)
{
}

Pattern* BindingSegment::GetBindingPattern() const
{
    if (bindingPattern == nullptr)
        return nullptr;
    // IDs are never handed out twice: a registered ID still names the pattern.
    return UIDElement::GetInstance()->Find(bindingPatternID) == bindingPattern ? bindingPattern : nullptr;
}

Binding::Binding()
{
    SetTypeAndName(kElementType, QStringLiteral("Binding_%1").arg(GetID()));
}

Binding::~Binding() = default;

void Binding::AddSegment(std::unique_ptr<BindingSegment> segment)
{
    // Null is dropped so that the searches can dereference every entry.
    if (segment != nullptr)
        segments.push_back(std::move(segment));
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
    // A segment whose pattern is gone answers null, so a null argument would otherwise match it.
    if (pattern == nullptr)
        return false;
    for (const std::unique_ptr<BindingSegment>& segment : segments) {
        if (segment->GetBindingPattern() == pattern)
            return true;
    }
    return false;
}

} // namespace Quilvane
