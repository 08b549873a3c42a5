// The thick line's decoration flags, its stitch and puckering styles and the
// copy of its members.
#include <QCoreApplication>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// The first entry that reports itself default, else the first; null for an
// empty list.
template <class List>
typename List::value_type DefaultOf(List& list)
{
    for (auto* style : list) {
        if (style != nullptr && style->IsDefault())
            return style;
    }
    return list.empty() ? nullptr : list.front();
}

} // namespace

QStringList ThickParametricLine::GetTopStitchStyleDirectionItems()
{
    return {QCoreApplication::translate("ThickParametricLine", "Seam A"),
            QCoreApplication::translate("ThickParametricLine", "Seam B"),
            QCoreApplication::translate("ThickParametricLine", "Seam Both")};
}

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

void ThickParametricLine::SetSideFlip(int /*side*/, bool /*value*/) {}

bool ThickParametricLine::GetSideFlip(int /*side*/) const
{
    return false;
}

void ThickParametricLine::SetTopStitchStyleDirectionType(int type)
{
    enTopStitchStyleDirectionType = type;
}

PuckeringProperty* ThickParametricLine::GetPuckeringStyle() const
{
    return static_cast<PuckeringProperty*>(puckeringStyle.Get());
}

void ThickParametricLine::SetDefaultStitchStyle()
{
    topStitchStyle.Set(DefaultOf(Library::GetInstance()->GetListedTopStitchStyles()));
}

void ThickParametricLine::SetDefaultPuckeringStyle()
{
    puckeringStyle.Set(DefaultOf(Library::GetInstance()->GetListedPuckeringStyles()));
}

void ThickParametricLine::ReleaseStitchStyle()
{
    topStitchStyle.Set(nullptr);
}

void ThickParametricLine::ReleasePuckeringStyle()
{
    puckeringStyle.Set(nullptr);
}

void ThickParametricLine::ApplyStitchStyle(TopStitchStyleProperty* style, bool flag)
{
    SetStitchStyle(style, flag, true, true);
}

void ThickParametricLine::ApplyPuckeringStyle(PuckeringProperty* style, bool flag)
{
    SetPuckeringStyle(style, flag, true, true);
}

void ThickParametricLine::SetStitchStyle(TopStitchStyleProperty* style, bool flag, bool /*second*/, bool rebuild)
{
    if (style == nullptr || style != GetTopStitchStyle())
        topStitchStyle.Set(style);
    if (style == nullptr)
        RetireRegions();
    if (rebuild)
        RebuildRegions(flag);
}

void ThickParametricLine::SetPuckeringStyle(PuckeringProperty* style, bool flag, bool /*second*/, bool rebuild)
{
    if (style == nullptr || style != GetPuckeringStyle())
        puckeringStyle.Set(style);
    if (style == nullptr && GetTopStitchStyle() == nullptr)
        RetireRegions();
    if (rebuild)
        RebuildRegions(flag);
}

void ThickParametricLine::RebuildRegions(bool /*flag*/)
{
    // The bands come from the topstitch style; puckering lays none of its
    // own.
    RebuildStitchRegions();
}

void ThickParametricLine::Clear()
{
    ReleaseStitchStyle();
    ReleasePuckeringStyle();
    regions.Clear(true);
}

void ThickParametricLine::CopyFrom(const ThickParametricLine* source, bool /*flag*/)
{
    if (source == nullptr)
        return;
    ParametricLine::CopyFrom(*source, false);
    SetColor(source->GetColor());
    enThickLineType = source->enThickLineType;
    bExtendStart = source->bExtendStart;
    bExtendEnd = source->bExtendEnd;
    enStartOuterSeamAllowanceType = source->enStartOuterSeamAllowanceType;
    enEndOuterSeamAllowanceType = source->enEndOuterSeamAllowanceType;
    bFlip = source->bFlip;
    bBothSideOnInnserShape = source->bBothSideOnInnserShape;
    bSewingDirection = source->bSewingDirection;
    bCurved = source->bCurved;
    enTopStitchStyleDirectionType = source->enTopStitchStyleDirectionType;
    bFirstSideOfSeam = source->bFirstSideOfSeam;
    fLengthScale = source->fLengthScale;
    topStitchStyle.Set(source->GetTopStitchStyle());
    puckeringStyle.Set(source->GetPuckeringStyle());
    UpdateName();
    UpdateElementType();
    RebuildRegions(false);
}

} // namespace Quilvane
