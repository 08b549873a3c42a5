// The saved forms of topstitch and puckering pairs: the value map written
// inside the seam group (with the single-stitch keys of older maps read
// too) and the stream form of older project files.

#include <cmath>
#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/SeamLineStitch";

const char* const kList0 = "listSeamLineStitch0";
const char* const kList1 = "listSeamLineStitch1";
const char* const kSingle0 = "mapSeamLineStitch0";
const char* const kSingle1 = "mapSeamLineStitch1";
const char* const kRatioStart = "fRatioStart";
const char* const kRatioEnd = "fRatioEnd";
const char* const kExtendStart = "bExtendStart";
const char* const kExtendEnd = "bExtendEnd";
const char* const kFlip = "bFlip";
const char* const kBothSideOnInnerShape = "bBothSideOnInnserShape";
const char* const kSewingDirection = "bSewingDirection";
const char* const kCurved = "bCurved";
const char* const kDirectionType = "enTopStitchStyleDirectionType";

// The fewest bytes one pair takes in the stream: two presence bytes, two
// ratios and five flags.
constexpr uint64_t kLeastStreamPairBytes = 2 + 8 + 5;

// Read through the enum reader, so that another kind gives the value map's
// "toEnum" message.
enum class StoredEnum : int32_t {};

// A stretch ratio from a file: a finite number in [0, 1]; others are
// refused and the ratio keeps its value.
bool IsStretchRatio(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

void SeamLineStitchPair::Save(KqVariantMap& map)
{
    Save(map, ThickLineStyles::OfLibrary(*Library::GetInstance()));
}

void SeamLineStitchPair::Save(KqVariantMap& map, const ThickLineStyles& styles)
{
    CheckSides(__LINE__);
    for (int side = 0; side < 2; ++side) {
        KqVariantArray stitches;
        for (SeamLineStitch* stitch : Side(side)) {
            if (stitch == nullptr)
                continue;
            KqVariantMap stitchMap;
            stitch->ThickParametricLine::Save(stitchMap, true, styles);
            stitches.push_back(KqVariantFromMap(stitchMap));
        }
        KqVariantMapInsert(map, side == 0 ? kList0 : kList1, KqVariantFromList(stitches));
    }
    KqVariantMapInsert(map, kRatioStart, KqVariantFromFloat(GetStartRatio()));
    KqVariantMapInsert(map, kRatioEnd, KqVariantFromFloat(GetEndRatio()));
    KqVariantMapInsert(map, kExtendStart, KqVariantFromBool(ThickParametricLine::GetExtendStart()));
    KqVariantMapInsert(map, kExtendEnd, KqVariantFromBool(ThickParametricLine::GetExtendEnd()));
    KqVariantMapInsert(map, kFlip, KqVariantFromBool(ThickParametricLine::GetFlip()));
    KqVariantMapInsert(map, kBothSideOnInnerShape, KqVariantFromBool(GetBothSideOnInnerShape()));
    KqVariantMapInsert(map, kSewingDirection, KqVariantFromBool(GetSewingDirection()));
    KqVariantMapInsert(map, kCurved, KqVariantFromBool(ThickParametricLine::GetCurved()));
    KqVariantMapInsert(map, kDirectionType, KqVariantFromInt(GetTopStitchStyleDirectionType()));
}

void SeamLineStitchPair::Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner,
                              const PatternList& patterns, unsigned int baseIndex, const QString& /*folder*/,
                              const ThickLineStyles& styles)
{
    pOwnerGroup = owner;
    auto readStitch = [&](const KqVariantMap& stitchMap, int side) {
        auto stitch = std::make_unique<SeamLineStitch>();
        if (!stitch->ThickParametricLine::LoadWithShapeList(stitchMap, version, patterns, baseIndex, true, styles)) {
            qCWarning(lcModel, "%s: a side-%d stitch of stitch pair %u names no shape and is dropped", kSource, side,
                      GetID());
            return;
        }
        Side(side).push_back(stitch.release());
    };
    // Older maps hold one stitch per side; it comes before the listed ones.
    for (int side = 0; side < 2; ++side) {
        KqVariantMap single;
        if (KqVariantMapGetMap(map, side == 0 ? kSingle0 : kSingle1, single))
            readStitch(single, side);
    }
    for (int side = 0; side < 2; ++side) {
        KqVariantArray stitches;
        if (!KqVariantMapGetList(map, side == 0 ? kList0 : kList1, stitches))
            continue;
        for (const KqVariant& entry : stitches) {
            KqVariantMap stitchMap;
            if (entry.Kind() == KQVARIANT_MAP && entry.toMap(stitchMap))
                readStitch(stitchMap, side);
        }
    }

    float start = GetStartRatio();
    float end = GetEndRatio();
    const bool hasStart = KqVariantMapGetFiniteFloat(map, kRatioStart, start, "stitch pair");
    const bool hasEnd = KqVariantMapGetFiniteFloat(map, kRatioEnd, end, "stitch pair");
    if (hasStart && IsStretchRatio(start))
        SetStartRatio(start);
    else if (hasStart)
        qCWarning(lcModel, "%s: stitch pair start ratio %g lies outside [0, 1]; kept %g", kSource, start,
                  GetStartRatio());
    if (hasEnd && IsStretchRatio(end))
        SetEndRatio(end);
    else if (hasEnd)
        qCWarning(lcModel, "%s: stitch pair end ratio %g lies outside [0, 1]; kept %g", kSource, end, GetEndRatio());

    bool flag = false;
    if (KqVariantMapGetBool(map, kExtendStart, flag))
        ThickParametricLine::SetExtendStart(flag);
    if (KqVariantMapGetBool(map, kExtendEnd, flag))
        ThickParametricLine::SetExtendEnd(flag);
    if (KqVariantMapGetBool(map, kFlip, flag))
        ThickParametricLine::SetFlip(flag);
    if (KqVariantMapGetBool(map, kBothSideOnInnerShape, flag))
        SetBothSideOnInnerShape(flag);
    if (KqVariantMapGetBool(map, kSewingDirection, flag))
        SetSewingDirection(flag);
    if (KqVariantMapGetBool(map, kCurved, flag))
        ThickParametricLine::SetCurved(flag);
    StoredEnum direction{};
    if (KqVariantMapGetEnum(map, kDirectionType, direction))
        StoreTopStitchStyleDirectionType(static_cast<int>(direction));

    if (!listSeamLineStitch0.empty() && listSeamLineStitch0.front() != nullptr)
        StoreThickLineType(listSeamLineStitch0.front()->GetThickLineType());
    UpdateName();
    UpdateElementType();
}

bool SeamLineStitchPair::LoadLegacy(FILE* file, int version, const SeamLinePair* seamLinePair, SeamLinePairGroup* owner)
{
    pOwnerGroup = owner;
    SeamLineStitch* stitches[2] = {new SeamLineStitch(), new SeamLineStitch()};
    bool complete = true;
    for (int side = 0; side < 2 && complete; ++side) {
        bool present = false;
        if (!ReadStreamBool(file, present)) {
            complete = false;
            break;
        }
        if (!present)
            continue;
        Shape2D* shape = seamLinePair ? seamLinePair->GetSide(side).GetShape() : nullptr;
        complete = stitches[side]->ReadLegacyStream(file, version, shape, true,
                                                    ThickLineStyles::OfLibrary(*Library::GetInstance()));
    }
    float start = 0.0f;
    float end = 1.0f;
    bool flags[5] = {};
    complete = complete && ReadStreamFloat(file, start) && ReadStreamFloat(file, end);
    for (bool& flag : flags)
        complete = complete && ReadStreamBool(file, flag);
    if (complete) {
        if (IsStretchRatio(start) && IsStretchRatio(end)) {
            SetStartRatio(start);
            SetEndRatio(end);
        } else {
            qCWarning(lcModel, "%s: stitch pair stretch %g … %g lies outside [0, 1]; kept 0 … 1", kSource, start, end);
        }
        ThickParametricLine::SetExtendStart(flags[0]);
        ThickParametricLine::SetExtendEnd(flags[1]);
        ThickParametricLine::SetFlip(flags[2]);
        SetSewingDirection(flags[3]);
        ThickParametricLine::SetCurved(flags[4]);
    } else {
        qCWarning(lcModel, "%s: the stream ends inside a stitch pair; what was read is kept", kSource);
    }
    // Each side gets its stitch, read or not.
    listSeamLineStitch0.push_back(stitches[0]);
    listSeamLineStitch1.push_back(stitches[1]);
    stitches[0]->SetFirstSide(true);
    stitches[1]->SetFirstSide(false);
    StoreThickLineType(stitches[0]->GetThickLineType());
    UpdateName();
    UpdateElementType();
    return complete;
}

bool SeamLineStitchPair::WriteLegacy(FILE* file) const
{
    for (const std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        const SeamLineStitch* stitch = side->empty() ? nullptr : side->front();
        if (!WriteStreamBool(file, stitch != nullptr))
            return false;
        if (stitch != nullptr && !stitch->WriteLegacyStream(file, true))
            return false;
    }
    return WriteStreamFloat(file, GetStartRatio()) && WriteStreamFloat(file, GetEndRatio()) &&
           WriteStreamBool(file, ThickParametricLine::GetExtendStart()) &&
           WriteStreamBool(file, ThickParametricLine::GetExtendEnd()) &&
           WriteStreamBool(file, ThickParametricLine::GetFlip()) && WriteStreamBool(file, GetSewingDirection()) &&
           WriteStreamBool(file, ThickParametricLine::GetCurved());
}

void SeamLineStitchPairList::Save(KqVariantArray& out, const ThickLineStyles& styles) const
{
    for (SeamLineStitchPair* pair : *this) {
        if (pair == nullptr)
            continue;
        KqVariantMap map;
        pair->Save(map, styles);
        out.push_back(KqVariantFromMap(map));
    }
}

void SeamLineStitchPairList::Load(const KqVariantArray& in, int version, SeamLinePairGroup* owner,
                                  const PatternList& patterns, unsigned int baseIndex, const QString& folder,
                                  const ThickLineStyles& styles)
{
    for (const KqVariant& entry : in) {
        KqVariantMap map;
        if (entry.Kind() != KQVARIANT_MAP || !entry.toMap(map))
            map = KqVariantMap();
        auto* pair = new SeamLineStitchPair();
        pair->Load(map, version, owner, patterns, baseIndex, folder, styles);
        push_back(pair);
    }
}

bool SeamLineStitchPairList::LoadLegacy(FILE* file, int version, const SeamLinePair* seamLinePair,
                                        SeamLinePairGroup* owner)
{
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count))
        return false;
    if (count > StreamBytesLeft(file) / kLeastStreamPairBytes) {
        qCWarning(lcModel, "%s: stitch pair count %u does not fit the stream", kSource, count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        auto* pair = new SeamLineStitchPair();
        const bool complete = pair->LoadLegacy(file, version, seamLinePair, owner);
        push_back(pair);
        if (!complete)
            return false;
    }
    return true;
}

bool SeamLineStitchPairList::WriteLegacy(FILE* file) const
{
    uint32_t count = 0;
    for (const SeamLineStitchPair* pair : *this)
        count += pair != nullptr ? 1 : 0;
    if (!WriteStreamUInt32(file, count))
        return false;
    for (const SeamLineStitchPair* pair : *this) {
        if (pair != nullptr && !pair->WriteLegacy(file))
            return false;
    }
    return true;
}

} // namespace Quilvane
