// Saved forms of a group's 1:1 pair list, and the colour repair after older
// files.

#include <memory>

#include <QCoreApplication>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/SeamLinePalette.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"

namespace Quilvane {

namespace {

const char* const kPairs = "listSeamLinePair";

void ReportProgress(size_t i, size_t count)
{
    Library::GetInstance()->SetProgress(QCoreApplication::translate("SeamLinePairList", "Loading Seam Lines"),
                                        static_cast<int>((100 * (i + 1)) / count));
}

} // namespace

void SeamLinePairList::Save(KqVariantMap& map, const ThickLineStyles& styles) const
{
    KqVariantArray pairs;
    for (SeamLinePair* pair : *this) {
        if (!pair)
            continue;
        KqVariantMap record;
        pair->Save(record, styles);
        pairs.push_back(KqVariantFromMap(record));
    }
    KqVariantMapInsert(map, kPairs, KqVariantFromList(pairs));
}

void SeamLinePairList::Load(const KqVariantMap& map, int version, SeamLinePairGroup* owner, const PatternList& patterns,
                            uint32_t offset, const QString& folder, const ThickLineStyles& styles)
{
    KqVariantArray entries;
    if (!KqVariantMapGetList(map, kPairs, entries))
        return;
    for (size_t i = 0; i < entries.size(); ++i) {
        ReportProgress(i, entries.size());
        KqVariantMap record;
        entries[i].toMap(record);
        auto* pair = new SeamLinePair();
        pair->Load(record, version, owner, patterns, offset, folder, styles);
        push_back(pair);
    }
    bDrawSeamLinks = true;
    if (version < kGarmentSeamGroupVersion)
        RepairColors();
}

bool SeamLinePairList::LoadLegacy(FILE* file, int version, SeamLinePairGroup* owner, SeamLinePairGroupList* groups,
                                  const PatternList& patterns, uint32_t offset, uint32_t pairOffset,
                                  int32_t springOffset, const QString& folder, bool append,
                                  std::vector<TopStitchStyleProperty*>& newStyles)
{
    const bool text = version < kGarmentBinaryVersion;
    uint32_t count = 0;
    if (text) {
        int n = 0;
        if (ScanStreamText(file, "SeamLinePairCount %d\n", {&n}) != 1 || n < 0)
            return false;
        count = static_cast<uint32_t>(n);
    } else if (!ReadStreamUInt32(file, count)) {
        return false;
    }
    // A pair takes more than two bytes in either form.
    if (count > StreamBytesLeft(file) / 2) {
        qCWarning(lcModel, "Seam pair stream: %u pairs do not fit the stream", count);
        return false;
    }
    uint32_t read = 0;
    bool whole = true;
    for (; read < count && whole; ++read) {
        if (text) {
            int ignored = 0;
            if (ScanStreamText(file, "SeamLinePair[%d]\n", {&ignored}) != 1) {
                whole = false;
                break;
            }
        } else {
            ReportProgress(read, count);
        }
        auto pair = std::make_unique<SeamLinePair>();
        SeamLinePairGroup* group = owner;
        if (!owner) {
            group = new SeamLinePairGroup();
            if (groups)
                groups->Append(group);
        }
        whole = pair->LoadLegacy(file, version, group, patterns, offset, springOffset, folder, newStyles);
        if (!owner) {
            group->AdoptPair(pair.get());
            group->RefreshStitchPairs(false, true);
            group->RefreshPuckeringPairs(false, true);
            SeamLinePair* adopted = pair.release();
            if (!groups) {
                // Nobody keeps the group: the adopted pair goes with it.
                delete group;
                continue;
            }
            push_back(adopted);
        } else {
            push_back(pair.release());
        }
    }
    if (!whole)
        return false;
    if (!text)
        bDrawSeamLinks = true;
    if (version < kGarmentSeamGroupVersion)
        RepairColors();
    if (version >= kGarmentSeamTwinIndexVersion) {
        // Pairs have no twin link; the indices are consumed to stay aligned.
        for (uint32_t i = 0; i < read; ++i) {
            int32_t twin = -1;
            if (!ReadStreamInt32(file, twin))
                return false;
            (void)append;
            (void)pairOffset;
        }
    }
    return true;
}

void SeamLinePairList::RepairColors()
{
    bool allPalette = true;
    for (SeamLinePair* pair : *this) {
        if (pair && !IsSeamLinePaletteColor(pair->GetSide(0).GetColor())) {
            allPalette = false;
            break;
        }
    }
    if (allPalette)
        return;
    // Pair k takes palette colour k, so the pairs stay told apart.
    for (size_t k = 0; k < size(); ++k) {
        SeamLinePair* pair = (*this)[k];
        if (!pair)
            continue;
        const vec3 color = GetSeamLinePaletteColor(static_cast<unsigned int>(k));
        pair->GetSide(0).SetColor(color);
        pair->GetSide(1).SetColor(color);
    }
}

} // namespace Quilvane
