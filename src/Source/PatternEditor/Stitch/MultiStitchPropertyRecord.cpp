// The multi-stitch preset's copy, comparison and value-map record.
#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

// Builds deep copies of both lists before replacing the held ones. Null elements are left out, and
// each copied line becomes a SewingStyleStitchProperty whatever its type in the source.
MultiStitchProperty& MultiStitchProperty::Assign(const MultiStitchProperty& other)
{
    if (&other == this)
        return *this;
    qsPresetName = other.qsPresetName;
    iPresetIndex = other.iPresetIndex;
    // The lists take the other's lengths, so that presets of another
    // line count still copy whole.
    StitchList lines;
    for (const std::unique_ptr<StitchProperty>& line : other.stitches) {
        if (line)
            lines.push_back(std::make_unique<SewingStyleStitchProperty>(*line));
    }
    PuckeringList entries;
    for (const std::unique_ptr<PuckeringProperty>& entry : other.puckerings) {
        if (!entry)
            continue;
        auto copy = MakePuckeringEntry();
        *copy = *entry;
        copy->SetName(entry->GetName());
        entries.push_back(std::move(copy));
    }
    // The old lines and entries are destroyed here and below, so pointers obtained earlier from
    // GetStitch or GetPuckering must not be used after this call.
    stitches = std::move(lines);
    puckerings = std::move(entries);
    // QImage shares its pixels until one side changes, so this costs little, and RenderPreview
    // puts a new image in place rather than painting over the shared one.
    preview = other.preview;
    fAdditionalOffset = other.fAdditionalOffset;
    iStitchOffsetIndex = other.iStitchOffsetIndex;
    iActiveCount = other.iActiveCount;
    return *this;
}

// The preview is not compared, so presets that differ only in their picture are equal. An
// additional offset of NaN makes a preset unequal even to its own copy.
bool MultiStitchProperty::operator==(const MultiStitchProperty& other) const
{
    if (qsPresetName != other.qsPresetName || iPresetIndex != other.iPresetIndex ||
        GetStitchCount() != other.GetStitchCount() || !(fAdditionalOffset == other.fAdditionalOffset) ||
        iStitchOffsetIndex != other.iStitchOffsetIndex || iActiveCount != other.iActiveCount ||
        GetPuckeringCount() != other.GetPuckeringCount())
        return false;
    // The counts were found equal above, so the same index is valid in both lists. Two null
    // elements match, and a null against a set one does not.
    for (size_t i = 0; i < stitches.size(); ++i) {
        const StitchProperty* a = stitches[i].get();
        const StitchProperty* b = other.stitches[i].get();
        if ((a == nullptr) != (b == nullptr) || (a != nullptr && *a != *b))
            return false;
    }
    for (size_t i = 0; i < puckerings.size(); ++i) {
        const PuckeringProperty* a = puckerings[i].get();
        const PuckeringProperty* b = other.puckerings[i].get();
        if ((a == nullptr) != (b == nullptr) || (a != nullptr && *a != *b))
            return false;
    }
    return true;
}

void MultiStitchProperty::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsMultiStitchPresetName", qsPresetName);
    // The saved offsets start at 0; the additional offset carries the base.
    UpdateStitchOffsets(0.0f);
    KqVariantArray lineList;
    for (const std::unique_ptr<StitchProperty>& line : stitches) {
        if (!line)
            continue;
        KqVariantMap lineMap;
        static_cast<const StitchProperty&>(*line).Save(lineMap);
        KqVariantArrayAppendIfSet(lineList, KqVariantFromMap(lineMap));
    }
    LayOutStitchOffsets();
    KqVariantMapInsert(map, "listStitch", KqVariantFromList(lineList));
    KqVariantArray entryList;
    // One entry per stitch line, whatever the list held.
    for (size_t i = 0; i < stitches.size(); ++i) {
        PuckeringProperty* entry = i < puckerings.size() ? puckerings[i].get() : nullptr;
        KqVariantMap entryMap;
        if (entry != nullptr) {
            entry->Save(entryMap);
        } else {
            auto fresh = MakePuckeringEntry();
            fresh->Save(entryMap);
        }
        KqVariantArrayAppendIfSet(entryList, KqVariantFromMap(entryMap));
    }
    KqVariantMapInsert(map, "listPuckering", KqVariantFromList(entryList));
    // Tells LoadFromMap to keep the saved line order and distances instead of deriving them from
    // the offsets.
    KqVariantMapInsert(map, "bUseStitchDistance", KqVariantFromBool(true));
    KqVariantMapInsert(map, "fAddtionalOffset", KqVariantFromFloat(fAdditionalOffset));
    KqVariantMapInsert(map, "iStitchOffsetIndex", KqVariantFromInt(iStitchOffsetIndex));
}

// Gathers the whole record in local values, then replaces the held ones and lays the lines out
// again. List elements that are not maps are skipped.
void MultiStitchProperty::LoadFromMap(const KqVariantMap& map, const QString& folder, int version)
{
    QString name;
    GetValueMapString(map, "qsMultiStitchPresetName", name);
    StitchList lines;
    int activeCount = 1;
    KqVariantArray lineList;
    if (KqVariantMapGetList(map, "listStitch", lineList)) {
        for (const KqVariant& element : lineList) {
            KqVariantMap lineMap;
            if (!element.toMap(lineMap))
                continue;
            auto line = std::make_unique<SewingStyleStitchProperty>();
            line->Load(lineMap, folder, version);
            // The first line that loads is switched on and is already counted by the starting
            // value 1; later lines add to the count only when enabled. A record without lines also
            // gives 1.
            if (lines.empty())
                line->SetEnabled(true);
            else if (line->IsEnabled())
                ++activeCount;
            lines.push_back(std::move(line));
        }
    }
    bool useDistance = false;
    KqVariantMapGetBool(map, "bUseStitchDistance", useDistance);
    float additional = 0.0f;
    int offsetIndex = 0;
    if (useDistance) {
        KqVariantMapGetFiniteFloat(map, "fAddtionalOffset", additional, "Multi-stitch record");
        KqVariantMapGetInt(map, "iStitchOffsetIndex", offsetIndex);
    } else {
        // The order matters, because each distance is the difference to the line before. Enabled
        // lines at 0, 5 and 2 are sorted to 0, 2 and 5 and get the distances 0, 2 and 3.
        MoveEnabledStitchesFirst(lines);
        SortEnabledStitchesByOffset(lines);
        UpdateStitchDistancesFromOffsets(lines);
    }
    // A first line away from 0 carries the base itself and overrides the recorded additional
    // offset. Lines at 4 and 6 give a base of 4 and, when derived above, a distance of 2, so the
    // layout of a five-line preset puts them back at 4 and 6. Save avoids this case by writing
    // from base 0.
    if (!lines.empty() && lines.front()->GetOffset() != 0.0f) {
        additional = lines.front()->GetOffset();
        offsetIndex = 0;
    }
    PuckeringList entries;
    KqVariantArray entryList;
    if (KqVariantMapGetList(map, "listPuckering", entryList)) {
        for (const KqVariant& element : entryList) {
            KqVariantMap entryMap;
            if (!element.toMap(entryMap))
                continue;
            auto entry = MakePuckeringEntry();
            entry->LoadFromMap(entryMap, folder, version);
            entries.push_back(std::move(entry));
        }
    }

    SetPresetName(name);
    // The record holds no preset index, so the loaded preset counts as index 0.
    iPresetIndex = 0;
    stitches = std::move(lines);
    puckerings = std::move(entries);
    // Each stitch line has its puckering entry at the same index, whatever
    // the record held.
    MatchPuckeringsToStitches();
    iActiveCount = activeCount;
    fAdditionalOffset = additional;
    iStitchOffsetIndex = offsetIndex;
    // Comes after the fields are set, since the drawing reads the new lines and the new additional
    // offset.
    UpdatePreview();
    LayOutStitchOffsets();
}

} // namespace Quilvane
