// The thick line's flags and the shared presets it holds.
#include <QCoreApplication>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// The entry the list marks as its current one, else the first; null for an
// empty list.
template <class List>
typename List::value_type CurrentOf(List& list)
{
    // The first default found wins, and null entries are passed over in this search.
    for (auto* style : list) {
        if (style != nullptr && style->IsDefault())
            return style;
    }
    // The fallback does not skip nulls: a list of {null, A} in which A is not the default gives
    // null, so callers must expect null from a list that is not empty too.
    return list.empty() ? nullptr : list.front();
}

} // namespace

QStringList ThickParametricLine::GetTopStitchStyleDirectionNames()
{
    return {QCoreApplication::translate("ThickParametricLine", "Seam A"),
            QCoreApplication::translate("ThickParametricLine", "Seam B"),
            QCoreApplication::translate("ThickParametricLine", "Seam Both")};
}

// This setter and the plain ones below only store their value; unlike the style setters further
// down, they start no region rebuild.
void ThickParametricLine::SetExtendStart(bool value)
{
    bExtendStart = value;
}

void ThickParametricLine::SetExtendEnd(bool value)
{
    bExtendEnd = value;
}

void ThickParametricLine::SetFlip(bool value)
{
    bFlip = value;
}

void ThickParametricLine::SetCurved(bool value)
{
    bCurved = value;
}

void ThickParametricLine::SetCurveRadius(float radius)
{
    fCurveRadius = radius;
}

void ThickParametricLine::SetRightAngled(bool value)
{
    bRightAngled = value;
}

void ThickParametricLine::SetBothSideOnInnerShape(bool value)
{
    bBothSideOnInnserShape = value;
}

// No flip is kept per side: the setter drops both arguments, and the getter answers false whatever
// was set.
void ThickParametricLine::SetSideFlip(int /*side*/, bool /*value*/) {}

bool ThickParametricLine::GetSideFlip(int /*side*/) const
{
    return false;
}

void ThickParametricLine::SetTopStitchStyleDirectionType(int type)
{
    enTopStitchStyleDirectionType = type;
}

// The cast is unchecked, so the holder must never be given anything but a top stitch style; the
// setters here ensure that by their parameter type.
TopStitchStyleProperty* ThickParametricLine::GetTopStitchStyle() const
{
    return static_cast<TopStitchStyleProperty*>(topStitchStyle.Get());
}

PuckeringProperty* ThickParametricLine::GetPuckering() const
{
    return static_cast<PuckeringProperty*>(puckering.Get());
}

// Without a library the held style is dropped rather than kept. Regions are not rebuilt here in
// either case, so that step is left to the caller.
void ThickParametricLine::PickDefaultTopStitchStyle()
{
    if (!Library::HasInstance()) {
        topStitchStyle.Set(nullptr);
        return;
    }
    topStitchStyle.Set(CurrentOf(Library::GetInstance()->GetListedTopStitchStyles()));
}

void ThickParametricLine::PickDefaultPuckering()
{
    if (!Library::HasInstance()) {
        puckering.Set(nullptr);
        return;
    }
    puckering.Set(CurrentOf(Library::GetInstance()->GetListedPuckeringStyles()));
}

// Lets go of the style alone. SetTopStitchStyle(nullptr) also retires the regions.
void ThickParametricLine::ReleaseTopStitchStyle()
{
    topStitchStyle.Set(nullptr);
}

void ThickParametricLine::ReleasePuckering()
{
    puckering.Set(nullptr);
}

void ThickParametricLine::SetTopStitchStyle(TopStitchStyleProperty* style)
{
    SetTopStitchStyle(style, true);
}

void ThickParametricLine::SetTopStitchStyle(TopStitchStyleProperty* style, bool rebuildNow)
{
    // Taken before the old one is let go of, so that setting the held style
    // again never drops its last count.
    topStitchStyle.Set(style);
    if (style == nullptr)
        RetireRegions();
    // Runs for a null style too, after the regions were retired. The second argument is the
    // inverse of keepBands in the four-argument form, so this call matches that form with
    // keepBands false and rebuild true.
    RebuildStitchRegions(rebuildNow, true);
}

void ThickParametricLine::SetTopStitchStyle(TopStitchStyleProperty* style, bool rebuildNow, bool keepBands,
                                            bool rebuild)
{
    topStitchStyle.Set(style);
    if (style == nullptr)
        RetireRegions();
    // With rebuild false a new style is only held, and the regions stay as they were; a null one
    // still retires them.
    if (rebuild)
        RebuildStitchRegions(rebuildNow, !keepBands);
}

void ThickParametricLine::SetPuckering(PuckeringProperty* preset)
{
    puckering.Set(preset);
    // Here null ends with the regions retired, whereas the longer forms can go on to
    // RebuildPuckeringRegions after retiring them.
    if (preset == nullptr)
        RetireRegions();
    else
        RebuildPuckeringRegions(true);
}

// keepBands has no effect for puckering; it only gives this overload the same parameters as its
// top stitch counterpart.
void ThickParametricLine::SetPuckering(PuckeringProperty* preset, bool rebuildNow, bool /*keepBands*/, bool rebuild)
{
    puckering.Set(preset);
    if (preset == nullptr)
        RetireRegions();
    if (rebuild)
        RebuildPuckeringRegions(rebuildNow);
}

void ThickParametricLine::SetPuckering(PuckeringProperty* preset, bool rebuildNow)
{
    SetPuckering(preset, rebuildNow, false, true);
}

} // namespace Quilvane
