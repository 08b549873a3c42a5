// The thick line's value-map record with its span named through the pattern
// editor's lists, and its older stream form. Styles are named by their
// place among the listed styles the walk gives, counted from the index base
// of the style lists read with the same document.
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

const char* const kParamLine = "mapParamLine";
const char* const kType = "enThickLineType";
const char* const kExtendStart = "bExtendStart";
const char* const kExtendEnd = "bExtendEnd";
const char* const kFlip = "bFlip";
const char* const kBothSideOnInnerShape = "bBothSideOnInnserShape";
const char* const kSewingDirection = "bSewingDirection";
const char* const kCurved = "bCurved";
const char* const kDirectionType = "enTopStitchStyleDirectionType";
const char* const kFirstSide = "bFirstSide";
const char* const kLengthScale = "fLengthScale";
const char* const kStartCorner = "enStartOuterSeamAllowanceType";
const char* const kEndCorner = "enEndOuterSeamAllowanceType";
const char* const kStitchStyle = "iTopStitchStyleIndex";
const char* const kPuckeringStyle = "iPuckeringStyleIndex";

// Read through the enum reader so that a value of another kind gives the
// value map's "toEnum" message.
enum class StoredEnum : int32_t {};

template <class List>
int IndexIn(const List& list, const void* style)
{
    if (style == nullptr)
        return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == style)
            return static_cast<int>(i);
    }
    return -1;
}

// The listed style at base + index; null for a negative index or one past
// the list.
template <class List>
typename List::value_type StyleAt(const List& list, int base, int index)
{
    if (index < 0)
        return nullptr;
    const int64_t at = int64_t(base) + index;
    return at < int64_t(list.size()) ? list[static_cast<size_t>(at)] : nullptr;
}

} // namespace

ThickLineStyles ThickLineStyles::OfLibrary(Library& library)
{
    return {library.GetListedTopStitchStyles(), library.GetListedPuckeringStyles(), library.GetTopStitchIndexBase(),
            library.GetPuckeringIndexBase()};
}

void ThickParametricLine::SaveAttributes(KqVariantMap& map, const ThickLineStyles& styles) const
{
    KqVariantMapInsert(map, kType, KqVariantFromInt(enThickLineType));
    KqVariantMapInsert(map, kExtendStart, KqVariantFromBool(bExtendStart));
    KqVariantMapInsert(map, kExtendEnd, KqVariantFromBool(bExtendEnd));
    KqVariantMapInsert(map, kFlip, KqVariantFromBool(bFlip));
    KqVariantMapInsert(map, kBothSideOnInnerShape, KqVariantFromBool(bBothSideOnInnserShape));
    KqVariantMapInsert(map, kSewingDirection, KqVariantFromBool(bSewingDirection));
    KqVariantMapInsert(map, kCurved, KqVariantFromBool(bCurved));
    KqVariantMapInsert(map, kDirectionType, KqVariantFromInt(enTopStitchStyleDirectionType));
    KqVariantMapInsert(map, kFirstSide, KqVariantFromBool(bFirstSideOfSeam));
    KqVariantMapInsert(map, kLengthScale, KqVariantFromFloat(fLengthScale));
    KqVariantMapInsert(map, kStartCorner, KqVariantFromInt(enStartOuterSeamAllowanceType));
    KqVariantMapInsert(map, kEndCorner, KqVariantFromInt(enEndOuterSeamAllowanceType));
    KqVariantMapInsert(map, kStitchStyle, KqVariantFromInt(IndexIn(styles.topStitch, GetTopStitchStyle())));
    KqVariantMapInsert(map, kPuckeringStyle, KqVariantFromInt(IndexIn(styles.puckering, GetPuckeringStyle())));
}

void ThickParametricLine::LoadAttributes(const KqVariantMap& map, const ThickLineStyles& styles)
{
    int32_t type = enThickLineType;
    KqVariantMapGetInt(map, kType, type);
    KqVariantMapGetBool(map, kExtendStart, bExtendStart);
    KqVariantMapGetBool(map, kExtendEnd, bExtendEnd);
    KqVariantMapGetBool(map, kFlip, bFlip);
    KqVariantMapGetBool(map, kBothSideOnInnerShape, bBothSideOnInnserShape);
    KqVariantMapGetBool(map, kSewingDirection, bSewingDirection);
    KqVariantMapGetBool(map, kCurved, bCurved);
    StoredEnum direction{};
    if (KqVariantMapGetEnum(map, kDirectionType, direction))
        enTopStitchStyleDirectionType = static_cast<int32_t>(direction);
    KqVariantMapGetBool(map, kFirstSide, bFirstSideOfSeam);
    float scale = fLengthScale;
    if (KqVariantMapGetFiniteFloat(map, kLengthScale, scale, "thick line") && scale > 0.0f)
        fLengthScale = scale;
    KqVariantMapGetInt(map, kStartCorner, enStartOuterSeamAllowanceType);
    KqVariantMapGetInt(map, kEndCorner, enEndOuterSeamAllowanceType);
    int stitch = -1;
    if (KqVariantMapGetInt(map, kStitchStyle, stitch))
        topStitchStyle.Set(StyleAt(styles.topStitch, styles.topStitchBase, stitch));
    int puckering = -1;
    if (KqVariantMapGetInt(map, kPuckeringStyle, puckering))
        puckeringStyle.Set(StyleAt(styles.puckering, styles.puckeringBase, puckering));
    SetThickLineType(type);
    RebuildRegions(false);
}

void ThickParametricLine::Save(KqVariantMap& map, bool withPlainLine, const ThickLineStyles& styles)
{
    SaveAttributes(map, styles);
    if (withPlainLine) {
        KqVariantMap span;
        ParametricLine::Save(span);
        KqVariantMapInsert(map, kParamLine, KqVariantFromMap(span));
    }
}

bool ThickParametricLine::Load(const KqVariantMap& map, int version, const PatternList& patterns,
                               unsigned int baseIndex, bool withPlainLine, const ThickLineStyles& styles)
{
    if (withPlainLine) {
        KqVariantMap span;
        if (KqVariantMapGetMap(map, kParamLine, span) && !ParametricLine::Load(span, version, patterns, baseIndex))
            return false;
    }
    LoadAttributes(map, styles);
    return true;
}

bool ThickParametricLine::LoadOnShape(const KqVariantMap& map, int /*version*/, Shape2D* shape, bool withPlainLine,
                                      const ThickLineStyles& styles)
{
    if (withPlainLine) {
        KqVariantMap span;
        if (KqVariantMapGetMap(map, kParamLine, span) && !ParametricLine::LoadOnShape(span, shape))
            return false;
    }
    LoadAttributes(map, styles);
    return true;
}

bool ThickParametricLine::WriteLegacy(FILE* file, bool withPlainLine) const
{
    return (!withPlainLine || WriteStream(file)) && WriteStreamInt32(file, enThickLineType) &&
           WriteStreamBool(file, bExtendStart) && WriteStreamBool(file, bExtendEnd);
}

bool ThickParametricLine::LoadLegacy(FILE* file, int version, Shape2D* shape, bool withPlainLine)
{
    if (withPlainLine && !LoadLegacyOnShape(file, version, shape))
        return false;
    int32_t type = 0;
    bool extendStart = bExtendStart;
    bool extendEnd = bExtendEnd;
    if (!ReadStreamInt32(file, type) || !ReadStreamBool(file, extendStart) || !ReadStreamBool(file, extendEnd))
        return false;
    bExtendStart = extendStart;
    bExtendEnd = extendEnd;
    SetThickLineType(type);
    return true;
}

} // namespace Quilvane
