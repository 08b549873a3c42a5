// Saved forms of one seam group: the full and the block value-map forms and
// the stream form of garment files from version 276.

#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Writes and reads a single seam group. The full form is the block form plus the thick side lines,
// so its record holds each side twice, and loading prefers the thick version. The loaders fill the
// sides first, then properties and pairs, and finish with steps that depend on both, such as
// binding seam wings and applying normal maps. Keyed records tolerate bad entries by dropping
// them, while the stream form must stop at its first failure because only position tells its
// fields apart.
const char* const kThickLines[2] = {"listThickParamLineGroup0", "listThickParamLineGroup1"};
const char* const kPlainLines[2] = {"listParamLineGroup0", "listParamLineGroup1"};
const char* const kProperty = "mapSeamLinePairProperty";
const char* const kDraped = "bDraped";
const char* const kColor = "v3Color";
const char* const kPairs = "mapSeamLinePairList";
const char* const kFromBlock = "bFromBlock";
const char* const kUseRatio = "bUseRatio";
const char* const kFirstStart = "fFirstStartRatio";
const char* const kFirstEnd = "fFirstEndRatio";
const char* const kSecondStart = "fSecondStartRatio";
const char* const kSecondEnd = "fSecondEndRatio";
const char* const kStitches = "listSLPGroupStitch";
const char* const kPuckering = "listSLPGroupPuckering";
const char* const kNormalMap = "mapSeamLineNormalMapProperty";

// Load hands these numbers to TakeReadStitchPairs, each together with the list key it belongs to.
constexpr int kTopstitchType = 5;
constexpr int kPuckeringType = 8;

// A plain line record in the stream is at least a depth, a pattern index,
// the colour, two indices, two parameters and the direction.
constexpr uint64_t kMinLineStreamBytes = 4 + 4 + 12 + 8 + 8 + 1;

// Each map of the list read by read into a plain line, whose thick copy is
// appended to side; entries that are no map or name no shape are dropped.
template <class Read>
void ReadBlockSide(const KqVariantMap& map, const char* key, ParametricLineGroup& side, uint32_t group, Read read)
{
    KqVariantArray entries;
    if (!KqVariantMapGetList(map, key, entries))
        return;
    for (const KqVariant& entry : entries) {
        KqVariantMap record;
        ParametricLine plain;
        if (!entry.toMap(record) || !read(plain, record)) {
            qCWarning(lcModel, "Seam group %u: a block side line names no shape and is dropped", group);
            // A bad line costs only itself; the rest of the side is still read.
            continue;
        }
        // The record holds a plain line, but the sides of a group are made of thick lines, so a
        // thick copy is stored and the plain one is discarded.
        side.AddLine(plain.ToThickParametricLine());
    }
}

} // namespace

void SeamLinePairGroup::Save(KqVariantMap& map)
{
    // For saving a single group. When many are saved, the list builds the styles once and calls
    // the other overload.
    Save(map, ThickLineStyles::OfLibrary(*Library::GetInstance()));
}

void SeamLinePairGroup::Save(KqVariantMap& map, const ThickLineStyles& styles)
{
    for (int side = 0; side < 2; ++side) {
        KqVariantArray lines;
        for (ThickParametricLine* line : GetSide(side)) {
            KqVariantMap record;
            line->Save(record, true, styles);
            lines.push_back(KqVariantFromMap(record));
        }
        // The list is written even when the side has no lines, so the key is present in every full
        // record.
        KqVariantMapInsert(map, kThickLines[side], KqVariantFromList(lines));
    }
    // The rest is shared with the block form, so a field added there is saved in both forms.
    SaveBlockForm(map, styles);
}

void SeamLinePairGroup::SaveBlockForm(KqVariantMap& map, const ThickLineStyles& styles)
{
    for (int side = 0; side < 2; ++side) {
        KqVariantArray lines;
        for (ThickParametricLine* line : GetSide(side)) {
            KqVariantMap record;
            // The qualified call picks the plain record of the base class, so what only a thick
            // line stores is left out of the block form.
            line->ParametricLine::Save(record);
            lines.push_back(KqVariantFromMap(record));
        }
        KqVariantMapInsert(map, kPlainLines[side], KqVariantFromList(lines));
    }
    KqVariantMap property;
    SeamLinePairProperty::Save(property);
    KqVariantMapInsert(map, kProperty, KqVariantFromMap(property));
    KqVariantMapInsert(map, kDraped, KqVariantFromBool(bDraped));
    KqVariantMapInsert(map, kColor, KqVariantFromVec3(v3Color));
    KqVariantMap pairs;
    // Reads the stored list directly and not through GetSeamLinePairs, so saving does not build
    // pairs: a group whose pairs are not built yet saves an empty list.
    listSeamLinePair.Save(pairs, styles);
    KqVariantMapInsert(map, kPairs, KqVariantFromMap(pairs));
    KqVariantMapInsert(map, kFromBlock, KqVariantFromBool(bFromBlock));
    KqVariantMapInsert(map, kUseRatio, KqVariantFromBool(bUseRatio));
    KqVariantMapInsert(map, kFirstStart, KqVariantFromFloat(fFirstStartRatio));
    KqVariantMapInsert(map, kFirstEnd, KqVariantFromFloat(fFirstEndRatio));
    KqVariantMapInsert(map, kSecondStart, KqVariantFromFloat(fSecondStartRatio));
    KqVariantMapInsert(map, kSecondEnd, KqVariantFromFloat(fSecondEndRatio));
    KqVariantArray stitches;
    listSLPGroupStitch.Save(stitches, styles);
    KqVariantMapInsert(map, kStitches, KqVariantFromList(stitches));
    KqVariantArray puckering;
    listSLPGroupPuckering.Save(puckering, styles);
    KqVariantMapInsert(map, kPuckering, KqVariantFromList(puckering));
    KqVariantMap normal;
    // Without a normal map an empty record is written under the key, and Load then fills a new
    // property object from that empty record.
    if (normalMap)
        normalMap->Save(normal);
    KqVariantMapInsert(map, kNormalMap, KqVariantFromMap(normal));
}

void SeamLinePairGroup::Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset,
                             uint32_t /*groupOffset*/, int32_t springOffset, const QString& folder, bool /*append*/,
                             const ThickLineStyles& styles)
{
    for (int side = 0; side < 2; ++side) {
        KqVariantArray entries;
        // The plain lists are a fallback for records without the thick list. Reading both would
        // put every line on the side twice, since full records carry the two forms.
        if (KqVariantMapGetList(map, kThickLines[side], entries)) {
            for (const KqVariant& entry : entries) {
                KqVariantMap record;
                if (!entry.toMap(record))
                    continue;
                // Held by a smart pointer until its shape is found, so a dropped line is freed;
                // release then passes it to the side.
                auto line = std::make_unique<ThickParametricLine>();
                if (!line->LoadWithShapeList(record, version, patterns, offset, true, styles)) {
                    qCWarning(lcModel, "Seam group %u: a side line names no shape and is dropped", GetID());
                    continue;
                }
                AddSideLine(line.release(), side, false);
            }
        } else if (KqVariantMapGetList(map, kPlainLines[side], entries)) {
            // Older records kept plain lines: each becomes a thick line.
            for (const KqVariant& entry : entries) {
                KqVariantMap record;
                ParametricLine plain;
                if (!entry.toMap(record) || !plain.Load(record, version, patterns, offset)) {
                    qCWarning(lcModel, "Seam group %u: a side line names no shape and is dropped", GetID());
                    continue;
                }
                // From here the line is treated like one read from a thick record, so later steps
                // need not know which form was saved.
                AddSideLine(plain.ToThickParametricLine(), side, false);
            }
        }
    }
    KqVariantMap property;
    if (KqVariantMapGetMap(map, kProperty, property))
        SeamLinePairProperty::Load(property);
    KqVariantMap pairs;
    // Saved pairs are taken as they are and not rebuilt from the sides. If the record has none,
    // the list stays empty and GetSeamLinePairs builds it on first use.
    if (KqVariantMapGetMap(map, kPairs, pairs))
        listSeamLinePair.Load(pairs, version, this, patterns, offset, folder, styles);
    KqVariantMapGetBool(map, kDraped, bDraped);
    KqVariantMapGetVec3(map, kColor, v3Color);
    KqVariantMapGetBool(map, kFromBlock, bFromBlock);
    KqVariantMapGetBool(map, kUseRatio, bUseRatio);
    // The ratios matter only for a 1:1 group with bUseRatio set, where BuildSeamLinePairs uses
    // them to sew part of each line.
    KqVariantMapGetFiniteFloat(map, kFirstStart, fFirstStartRatio, "seam group");
    KqVariantMapGetFiniteFloat(map, kFirstEnd, fFirstEndRatio, "seam group");
    KqVariantMapGetFiniteFloat(map, kSecondStart, fSecondStartRatio, "seam group");
    KqVariantMapGetFiniteFloat(map, kSecondEnd, fSecondEndRatio, "seam group");
    // Needs both the pairs and the draped flag, so it cannot move above either read. Each pair
    // keeps its own wing count and gets the spring offset of this load.
    if (bDraped) {
        // The cloth controller binds the real wings at its next rebuild.
        for (SeamLinePair* pair : listSeamLinePair)
            pair->BindSeamWings(springOffset, pair->GetSeamWingCount());
    }
    SetColor(v3Color);
    UpdateConnectionKind(true);
    // Topstitches and puckering are saved alike and differ only in key and type number, so one
    // loop reads both. A missing list skips that kind alone.
    for (auto [key, type] : {std::pair{kStitches, kTopstitchType}, std::pair{kPuckering, kPuckeringType}}) {
        KqVariantArray entries;
        if (!KqVariantMapGetList(map, key, entries))
            continue;
        // The stitches are read into a temporary list first and then handed to the group together
        // with their type.
        SeamLineStitchPairList read(true);
        read.Load(entries, version, this, patterns, offset, folder, styles);
        TakeReadStitchPairs(read, type, true);
    }
    // Done after both lists have been taken over, so the refresh sees the complete set of
    // stitches.
    RefreshStitchPairs(false, true);
    RefreshPuckeringPairs(false, true);
    // A new object replaces any earlier one before the record is looked up, so the group has a
    // normal map property after loading even if the key is missing.
    normalMap = std::make_unique<SeamLineNormalMapProperty>();
    KqVariantMap normal;
    KqVariantMapGetMap(map, kNormalMap, normal);
    normalMap->Load(normal, folder, version);
    // Comes last because it needs the property loaded just above.
    ApplyNormalMaps();
}

bool SeamLinePairGroup::LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset,
                                   uint32_t /*groupOffset*/, int32_t springOffset, const QString& folder, bool append,
                                   uint32_t pairOffset, std::vector<TopStitchStyleProperty*>& newStyles)
{
    // Once this turns false nothing more is read: the stream has no keys, so after one bad field
    // the meaning of the following bytes is unknown.
    bool whole = true;
    if (version >= kGarmentSeamGroupVersion) {
        for (int side = 0; side < 2 && whole; ++side) {
            uint32_t count = 0;
            // The count is checked against the space left before the loop trusts it. A line takes
            // at least 37 bytes, so with 370 bytes left a count of 10 passes and 11 fails.
            whole = ReadStreamUInt32(file, count) && count <= StreamBytesLeft(file) / kMinLineStreamBytes;
            for (uint32_t i = 0; i < count && whole; ++i) {
                ParametricLine plain;
                whole = plain.LoadLegacy(file, version, patterns, offset);
                // A line that was cut off is not added, but the complete ones before it stay on
                // the side.
                if (whole)
                    AddSideLine(plain.ToThickParametricLine(), side, false);
            }
        }
        // The order of these reads is the order of the fields in the stream and must not change.
        // The short-circuit keeps later fields from being read after a failure.
        whole = whole && SeamLinePairProperty::LoadLegacy(file) && ReadStreamBool(file, bDraped) &&
                ReadStreamVec3(file, v3Color);
        whole = whole && listSeamLinePair.LoadLegacy(file, version, this, nullptr, patterns, offset, pairOffset,
                                                     springOffset, folder, append, newStyles);
        // Runs after a failed read as well, for the pairs that did arrive, because the list keeps
        // the partly read group.
        if (bDraped) {
            for (SeamLinePair* pair : listSeamLinePair)
                pair->BindSeamWings(springOffset, pair->GetSeamWingCount());
        }
        SetColor(v3Color);
    }
    // Outside the version check, so a group from an older stream, which reads nothing here, still
    // goes through these steps and returns true.
    UpdateConnectionKind(true);
    ApplyNormalMaps();
    return whole;
}

void SeamLinePairGroup::LoadPatternBlockForm(const KqVariantMap& map, int version, const PatternList& patterns,
                                             PatternBlock* block, uint32_t blockIndex)
{
    // The two sides are looked up differently: side 0 finds its shapes through the given block,
    // side 1 through the pattern list and blockIndex. Swapping the sides would search in the wrong
    // place.
    ReadBlockSide(map, kPlainLines[0], GetSide(0), GetID(), [&](ParametricLine& line, const KqVariantMap& record) {
        return line.LoadBlockShape(record, version, patterns, block);
    });
    ReadBlockSide(map, kPlainLines[1], GetSide(1), GetID(), [&](ParametricLine& line, const KqVariantMap& record) {
        return line.LoadBlockPattern(record, version, patterns, blockIndex);
    });
    // Property and saved pairs are not read in this form. The list's UpdateAllPairs builds the
    // pairs from the two sides afterwards.
    KqVariantMapGetBool(map, kDraped, bDraped);
    KqVariantMapGetVec3(map, kColor, v3Color);
    SetColor(v3Color);
}

void SeamLinePairGroup::LoadBlockManagerForm(const KqVariantMap& map, int version, const PatternList& patterns,
                                             uint32_t index)
{
    // Here both sides are looked up in the same way, through the pattern list and index, unlike in
    // the pattern block form.
    for (int side = 0; side < 2; ++side) {
        ReadBlockSide(map, kPlainLines[side], GetSide(side), GetID(),
                      [&](ParametricLine& line, const KqVariantMap& record) {
                          return line.LoadBlockManager(record, version, patterns, index);
                      });
    }
    // This form does restore the seam properties. They must be in place before the pairs are
    // built, since BuildSeamLinePairs copies the group's properties to each new pair.
    KqVariantMap property;
    if (KqVariantMapGetMap(map, kProperty, property))
        SeamLinePairProperty::Load(property);
    KqVariantMapGetBool(map, kDraped, bDraped);
    KqVariantMapGetVec3(map, kColor, v3Color);
}

} // namespace Quilvane
