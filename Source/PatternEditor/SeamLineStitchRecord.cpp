// Saved forms of the topstitch and puckering pairs of a seam: the value map a
// seam group embeds, and the stream form of older garment files.

#include <memory>

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/SeamLinePair.h"
#include "Source/PatternEditor/SeamLineStitch.h"

namespace Quilvane {

namespace {

// The direction type is stored as an enumeration.
enum class StoredDirection : int32_t {};

// Load accepts these two single-stitch keys beside the list keys below, while Save writes only the
// lists.
const char* const kStitch0 = "mapSeamLineStitch0";
const char* const kStitch1 = "mapSeamLineStitch1";
const char* const kStitchList0 = "listSeamLineStitch0";
const char* const kStitchList1 = "listSeamLineStitch1";
const char* const kRatioStart = "fRatioStart";
const char* const kRatioEnd = "fRatioEnd";
const char* const kExtendStart = "bExtendStart";
const char* const kExtendEnd = "bExtendEnd";
const char* const kFlip = "bFlip";
// The stored key keeps the spelling of the member, which differs from this constant's name;
// changing the string would make Load miss the flag in maps already saved.
const char* const kBothSideOnInnerShape = "bBothSideOnInnserShape";
const char* const kSewingDirection = "bSewingDirection";
const char* const kCurved = "bCurved";
const char* const kDirectionType = "enTopStitchStyleDirectionType";

// The smallest stream record of one pair: two absent-stitch bytes, two ratios
// and five flag bytes.
constexpr uint64_t kMinPairStreamBytes = 2 + 8 + 5;

} // namespace

// The thick-line type and the stitch style are not reset here. Both list loaders call this first,
// because the pair's own loaders add stitches to what is there and leave unread fields as they
// were.
void SeamLineStitchPair::Init()
{
    DeleteStitches();
    pOwnerGroup = nullptr;
    SetStartRatio(0.0f);
    SetEndRatio(1.0f);
    SetExtendStart(false);
    SetExtendEnd(false);
    bFlip = false;
    bBothSideOnInnserShape = false;
    bSewingDirection = false;
    bCurved = false;
    enTopStitchStyleDirectionType = 2;
}

// Load and LoadLegacy set only the pair's own type from a stitch; this method goes the other way
// and pushes one type down to both sides.
void SeamLineStitchPair::SetStitchType(int type)
{
    SetThickLineType(type);
    for (std::vector<SeamLineStitch*>* side : {&listSeamLineStitch0, &listSeamLineStitch1}) {
        for (SeamLineStitch* stitch : *side) {
            if (stitch)
                stitch->SetThickLineType(type);
        }
    }
}

// Writes the stitches and the pair's own placement fields, but no thick-line type for the pair
// itself; Load takes that from the first stitch of side 0.
void SeamLineStitchPair::Save(KqVariantMap& map)
{
    const char* keys[2] = {kStitchList0, kStitchList1};
    for (int side = 0; side < 2; ++side) {
        KqVariantArray stitches;
        // AddStitch keeps null out of the lists, so each stitch gives one record and the saved
        // order is the list order.
        for (SeamLineStitch* stitch : Side(side)) {
            KqVariantMap record;
            stitch->ThickParametricLine::Save(record, true);
            stitches.push_back(KqVariantFromMap(record));
        }
        KqVariantMapInsert(map, keys[side], KqVariantFromList(stitches));
    }
    KqVariantMapInsert(map, kRatioStart, KqVariantFromFloat(GetStartRatio()));
    KqVariantMapInsert(map, kRatioEnd, KqVariantFromFloat(GetEndRatio()));
    KqVariantMapInsert(map, kExtendStart, KqVariantFromBool(GetExtendStart()));
    KqVariantMapInsert(map, kExtendEnd, KqVariantFromBool(GetExtendEnd()));
    KqVariantMapInsert(map, kFlip, KqVariantFromBool(bFlip));
    KqVariantMapInsert(map, kBothSideOnInnerShape, KqVariantFromBool(bBothSideOnInnserShape));
    KqVariantMapInsert(map, kSewingDirection, KqVariantFromBool(bSewingDirection));
    KqVariantMapInsert(map, kCurved, KqVariantFromBool(bCurved));
    KqVariantMapInsert(map, kDirectionType, KqVariantFromInt(enTopStitchStyleDirectionType));
}

// Stitches are appended and a missing key leaves its field alone, so the result depends on the
// state before the call; a pair fresh from Init starts with no stitches and the stretch 0 to 1.
void SeamLineStitchPair::Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner,
                              const PatternList& patterns, uint32_t offset, const QString& /*folder*/)
{
    pOwnerGroup = owner;
    auto readStitch = [&](const KqVariantMap& record, int side) {
        auto* stitch = new SeamLineStitch();
        stitch->ThickParametricLine::Load(record, version, patterns, offset, true);
        AddStitch(side, stitch);
    };
    const char* single[2] = {kStitch0, kStitch1};
    const char* lists[2] = {kStitchList0, kStitchList1};
    for (int side = 0; side < 2; ++side) {
        KqVariantMap record;
        // Both forms are read for each side, the single record first. A map with a single record
        // and a list of two therefore gives three stitches on that side.
        if (KqVariantMapGetMap(map, single[side], record))
            readStitch(record, side);
        KqVariantArray entries;
        if (KqVariantMapGetList(map, lists[side], entries)) {
            for (const KqVariant& entry : entries) {
                KqVariantMap stitchRecord;
                // Entries that are not maps are skipped without leaving a gap, so later stitches
                // move up one position.
                if (entry.toMap(stitchRecord))
                    readStitch(stitchRecord, side);
            }
        }
    }
    float ratio = 0.0f;
    // The setter runs only when a value was read, so after Init a map without this key keeps the
    // start at 0.
    if (KqVariantMapGetFiniteFloat(map, kRatioStart, ratio, "stitch pair"))
        SetStartRatio(ratio);
    if (KqVariantMapGetFiniteFloat(map, kRatioEnd, ratio, "stitch pair"))
        SetEndRatio(ratio);
    bool flag = false;
    if (KqVariantMapGetBool(map, kExtendStart, flag))
        SetExtendStart(flag);
    if (KqVariantMapGetBool(map, kExtendEnd, flag))
        SetExtendEnd(flag);
    KqVariantMapGetBool(map, kFlip, bFlip);
    KqVariantMapGetBool(map, kBothSideOnInnerShape, bBothSideOnInnserShape);
    KqVariantMapGetBool(map, kSewingDirection, bSewingDirection);
    KqVariantMapGetBool(map, kCurved, bCurved);
    // The enum getter needs an enumeration type to read into, while the member is a plain int32_t;
    // hence the local type and the cast back.
    StoredDirection direction{};
    if (KqVariantMapGetEnum(map, kDirectionType, direction))
        enTopStitchStyleDirectionType = static_cast<int32_t>(direction);
    // With side 0 empty the pair keeps its present type, even when side 1 has stitches.
    if (!listSeamLineStitch0.empty() && listSeamLineStitch0.front())
        SetThickLineType(listSeamLineStitch0.front()->GetThickLineType());
    // Name and element type are refreshed last, once the thick-line type is settled.
    UpdateName();
    UpdateElementType();
}

// Reads, in stream order, a presence byte and optional stitch for each side, the two ratios and
// five flags. After the first failed read nothing more is taken from the stream, but the fields
// are still written back and both stitches still added.
bool SeamLineStitchPair::LoadLegacy(FILE* file, int version, const SeamLinePair* seamPair, SeamLinePairGroup* owner)
{
    pOwnerGroup = owner;
    auto stitch0 = std::make_unique<SeamLineStitch>();
    auto stitch1 = std::make_unique<SeamLineStitch>();
    SeamLineStitch* stitches[2] = {stitch0.get(), stitch1.get()};
    bool whole = true;
    for (int side = 0; side < 2 && whole; ++side) {
        bool present = false;
        whole = ReadStreamBool(file, present);
        if (whole && present) {
            // Without a seam pair the stitch is read with a null shape.
            Shape2D* shape = seamPair ? seamPair->GetSide(side).GetShape() : nullptr;
            whole = stitches[side]->ThickParametricLine::LoadLegacy(file, version, shape, true);
        }
    }
    // The locals start from the current values, so fields the stream never reaches get their own
    // values back below.
    float start = GetStartRatio();
    float end = GetEndRatio();
    // The order of this array is the order of the bytes in the stream, and the indices below rely
    // on it. The both-sides flag is not part of this form and keeps its value.
    bool flags[5] = {GetExtendStart(), GetExtendEnd(), bFlip, bSewingDirection, bCurved};
    whole = whole && ReadStreamFloat(file, start) && ReadStreamFloat(file, end);
    for (bool& flag : flags)
        whole = whole && ReadStreamBool(file, flag);
    SetStartRatio(start);
    SetEndRatio(end);
    SetExtendStart(flags[0]);
    SetExtendEnd(flags[1]);
    bFlip = flags[2];
    bSewingDirection = flags[3];
    bCurved = flags[4];
    // Both stitches are added even when their presence byte was false or the stream ended, so each
    // side gains exactly one and front() below always has an element.
    AddStitch(0, stitch0.release());
    AddStitch(1, stitch1.release());
    SetThickLineType(listSeamLineStitch0.front()->GetThickLineType());
    UpdateName();
    UpdateElementType();
    if (!whole)
        qWarning("Stitch pair stream ends inside a pair; what was read is kept");
    return whole;
}

void SeamLineStitchPairList::Save(KqVariantArray& out) const
{
    for (SeamLineStitchPair* pair : *this) {
        // Null pairs are left out, so the saved array can be shorter than the list and its
        // positions can differ.
        if (!pair)
            continue;
        KqVariantMap map;
        pair->Save(map);
        out.push_back(KqVariantFromMap(map));
    }
}

void SeamLineStitchPairList::Load(const KqVariantArray& entries, int version, SeamLinePairGroup* owner,
                                  const PatternList& patterns, uint32_t offset, const QString& folder)
{
    for (const KqVariant& entry : entries) {
        KqVariantMap map;
        entry.toMap(map);
        auto* pair = new SeamLineStitchPair();
        // Load changes only what the map holds, so the defaults must be in place before it.
        pair->Init();
        pair->Load(map, version, owner, patterns, offset, folder);
        push_back(pair);
    }
}

bool SeamLineStitchPairList::LoadLegacy(FILE* file, int version, const SeamLinePair* seamPair, SeamLinePairGroup* owner)
{
    uint32_t count = 0;
    // Dividing the bytes left, rather than multiplying the count, avoids overflow. With 100 bytes
    // left and at least 15 per pair, 100 / 15 gives 6, so a count of 7 is refused before any pair
    // is created.
    if (!ReadStreamUInt32(file, count) || count > StreamBytesLeft(file) / kMinPairStreamBytes) {
        qWarning("Stitch pair stream: count %u does not fit the stream", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        auto* pair = new SeamLineStitchPair();
        pair->Init();
        const bool whole = pair->LoadLegacy(file, version, seamPair, owner);
        // The pair joins the list before the result is tested, so one that was cut short is kept
        // as well and not leaked.
        push_back(pair);
        if (!whole)
            return false;
    }
    return true;
}

} // namespace Quilvane
