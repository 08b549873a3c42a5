// Saved forms of a garment's seam group list, with the links between
// symmetric twin groups.

#include <memory>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

namespace {

// Saves a list of seam groups to a keyed record and rebuilds it from that record, from the older
// stream form, or from the two block forms. Twins are stored as positions, so the loaders first
// create the groups, recording in created which group each saved entry became. They then repair
// colours and fetch the pairs, and link twins last, since a link can point forward to a later
// entry. The block forms read no twin links. A twin mismatch is reported through symmetryError,
// apart from the question of whether the data could be read.
const char* const kGroups = "listSeamLinePairGroup";
const char* const kTwins = "arrSelfIndex";

} // namespace

namespace {

// The list record with each group written by save (full or block form).
template <class SaveGroup>
void SaveList(SeamLinePairGroupList& list, KqVariantMap& map, SaveGroup save)
{
    KqVariantArray groups;
    for (SeamLinePairGroup* group : list) {
        KqVariantMap record;
        save(*group, record);
        groups.push_back(KqVariantFromMap(record));
    }
    // The order of this array is the numbering that the twin positions refer to, so the loops
    // below must walk the list in the same order.
    KqVariantMapInsert(map, kGroups, KqVariantFromList(groups));
    // Every group is numbered before any twin is looked up, because a twin may stand later in the
    // list and would otherwise still carry an old save index.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetSaveIndex(static_cast<uint32_t>(i));
    std::vector<int32_t> twins;
    for (SeamLinePairGroup* group : list) {
        SeamLinePairGroup* twin = group->GetTwin();
        // A group whose twin is not in this list gets -1. With three groups where the first and
        // last are twins, the array is 2, -1, 0.
        twins.push_back(list.Contains(twin) ? static_cast<int32_t>(twin->GetSaveIndex()) : -1);
    }
    KqVariantMapInsert(map, kTwins, KqVariantFromArrayOf(twins));
}

} // namespace

void SeamLinePairGroupList::Save(KqVariantMap& map)
{
    // The style table is taken from the library once and shared by all groups of this save.
    const ThickLineStyles styles = ThickLineStyles::OfLibrary(*Library::GetInstance());
    SaveList(*this, map, [&styles](SeamLinePairGroup& group, KqVariantMap& record) { group.Save(record, styles); });
}

void SeamLinePairGroupList::SaveBlockForm(KqVariantMap& map)
{
    const ThickLineStyles styles = ThickLineStyles::OfLibrary(*Library::GetInstance());
    SaveList(*this, map,
             [&styles](SeamLinePairGroup& group, KqVariantMap& record) { group.SaveBlockForm(record, styles); });
}

// The saved twin positions are positions in the saved list; entry t names
// the group entry t created, wherever it landed in this list.
void SeamLinePairGroupList::LinkSavedTwins(const std::vector<int32_t>& twins,
                                           const std::vector<SeamLinePairGroup*>& created, bool& symmetryError)
{
    // The two arrays come from separate parts of the saved data and may differ in length, so only
    // positions present in both are linked.
    for (size_t i = 0; i < twins.size() && i < created.size(); ++i) {
        const int32_t t = twins[i];
        if (t < 0)
            continue;
        SeamLinePairGroup* group = created[i];
        // Null marks an entry that was unreadable or that the list did not keep as one group; its
        // twin link is dropped without counting as an error.
        if (!group)
            continue;
        // A position past the end is treated like one that produced no group. With 3 entries, a
        // saved twin of 5 gives null here and ends in the warning below.
        SeamLinePairGroup* twin = static_cast<size_t>(t) < created.size() ? created[static_cast<size_t>(t)] : nullptr;
        if (!twin || twin == group) {
            qCWarning(lcModel, "Seam group list: saved twin %d of entry %zu names no group read", t, i);
            symmetryError = true;
            // Linking stops at the first bad entry, but links made by earlier entries stay in
            // place.
            return;
        }
        // A link is saved on both of its groups, so with 2, -1, 0 the first entry makes the link
        // and the third normally finds it already there.
        if (group->GetTwin() == twin)
            continue;
        twin->SetPartner(group);
        // The link counts only if it is visible from this group too and the two groups can be
        // brought into step; otherwise it is undone below.
        if (group->GetTwin() != twin || !group->SyncWithTwin()) {
            qCWarning(lcModel, "Seam group list: entry %zu and its saved twin %d do not mirror each other", i, t);
            symmetryError = true;
            SymmetryPairVector record;
            twin->Unlink(record);
            return;
        }
    }
}

void SeamLinePairGroupList::Load(const KqVariantMap& map, int version, const PatternList& patterns, uint32_t offset,
                                 uint32_t groupOffset, int32_t springOffset, const QString& folder, bool append,
                                 bool& symmetryError)
{
    // Reset first, so that even an early return leaves the caller with the result of this load and
    // not of an earlier one.
    symmetryError = false;
    KqVariantArray entries;
    if (!KqVariantMapGetList(map, kGroups, entries))
        return;
    Library* library = Library::GetInstance();
    const ThickLineStyles styles = ThickLineStyles::OfLibrary(*library);
    // The library keeps a running count while lines are read. Starting from zero makes the number
    // logged below cover this load alone.
    library->ResetInvalidThickLineCount();
    // One slot for each saved entry, including those skipped, so that saved twin positions can
    // index it directly.
    std::vector<SeamLinePairGroup*> created(entries.size(), nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        KqVariantMap record;
        if (!entries[i].toMap(record))
            continue;
        auto* group = new SeamLinePairGroup();
        group->Load(record, version, patterns, offset, groupOffset, springOffset, folder, append, styles);
        std::vector<SeamLinePairGroup*> added;
        AddGroup(group, added, false);
        // A group the list split into 1:1 groups has no single successor
        // for a twin link.
        if (added.size() == 1 && added.front() == group)
            created[i] = group;
    }
    // One log entry with the total stands for the whole load instead of one for each bad line.
    if (library->GetInvalidThickLineCount() > 0) {
        WriteErrorLog(QStringLiteral("Invalid Thick Line Type were detected and fixed. (%1)")
                          .arg(library->GetInvalidThickLineCount()),
                      QStringLiteral("W14014"), "Source/PatternEditor/SeamLinePairGroup", __LINE__);
        library->ResetInvalidThickLineCount();
    }
    RepairColors();
    // Fetching a group's pairs builds them if the record held none, so this also gives the groups
    // their pairs before twins are compared.
    UpdateAllPairs(true);
    std::vector<int32_t> twins;
    // A record without the twin array loads as unlinked groups, and symmetryError stays false.
    if (KqVariantMapGetArrayOf(map, kTwins, twins))
        LinkSavedTwins(twins, created, symmetryError);
}

bool SeamLinePairGroupList::LoadLegacy(FILE* file, int version, const PatternList& patterns, uint32_t offset,
                                       uint32_t groupOffset, int32_t springOffset, const QString& folder, bool append,
                                       uint32_t pairOffset, std::vector<TopStitchStyleProperty*>& newStyles,
                                       bool& symmetryError)
{
    symmetryError = false;
    if (version < kGarmentSeamGroupVersion) {
        // Older streams hold pairs, not groups; the garment reader reads those.
        qCWarning(lcModel, "Seam group stream of version %d holds no groups", version);
        // Nothing is read here, so the stream position is unchanged for the reader of the pairs.
        return true;
    }
    uint32_t count = 0;
    // A group takes at least its two side counts, the block and the colour.
    if (!ReadStreamUInt32(file, count) || count > StreamBytesLeft(file) / 8) {
        qCWarning(lcModel, "Seam group stream: %u groups do not fit the stream", count);
        return false;
    }
    std::vector<SeamLinePairGroup*> created(count, nullptr);
    bool whole = true;
    for (uint32_t i = 0; i < count && whole; ++i) {
        auto* group = new SeamLinePairGroup();
        // On a failed read the group is still added below with whatever it holds, and the loop
        // then ends.
        whole = group->LoadLegacy(file, version, patterns, offset, groupOffset, springOffset, folder, append,
                                  pairOffset, newStyles);
        std::vector<SeamLinePairGroup*> added;
        AddGroup(group, added, false);
        if (added.size() == 1 && added.front() == group)
            created[i] = group;
    }
    RepairColors();
    UpdateAllPairs(true);
    // The groups read so far stay in the list, with colours and pairs prepared. Twin links are not
    // attempted, as the stream position can no longer be relied on.
    if (!whole)
        return false;
    // The twin positions follow the last group in the stream, one signed number for each group.
    std::vector<int32_t> twins(count, -1);
    for (int32_t& twin : twins) {
        if (!ReadStreamInt32(file, twin))
            return false;
    }
    // A symmetry error does not change the return value: true means the stream was read to its
    // end, so the caller must look at symmetryError as well.
    LinkSavedTwins(twins, created, symmetryError);
    return true;
}

namespace {

// Each map entry of the list record read into a new group by read and
// handed to add.
template <class Read, class Add>
void ReadBlockGroups(const KqVariantMap& map, Read read, Add add)
{
    KqVariantArray entries;
    if (!KqVariantMapGetList(map, kGroups, entries))
        return;
    for (const KqVariant& entry : entries) {
        KqVariantMap record;
        if (!entry.toMap(record))
            continue;
        auto* group = new SeamLinePairGroup();
        read(*group, record);
        // The group is handed over only after it has been read, so add sees its sides already
        // filled.
        add(group);
    }
}

} // namespace

void SeamLinePairGroupList::LoadPatternBlockForm(const KqVariantMap& map, int version, const PatternList& patterns,
                                                 PatternBlock* block, uint32_t blockIndex)
{
    ReadBlockGroups(
        map,
        [&](SeamLinePairGroup& group, const KqVariantMap& record) {
            group.LoadPatternBlockForm(record, version, patterns, block, blockIndex);
        },
        [this](SeamLinePairGroup* group) { push_back(group); });
    // The block form reads no saved pairs, so this first fetch is what builds them from the two
    // sides.
    UpdateAllPairs(true);
}

void SeamLinePairGroupList::LoadBlockManagerForm(const KqVariantMap& map, int version, const PatternList& patterns,
                                                 uint32_t index)
{
    ReadBlockGroups(
        map,
        [&](SeamLinePairGroup& group, const KqVariantMap& record) {
            group.LoadBlockManagerForm(record, version, patterns, index);
        },
        [this](SeamLinePairGroup* group) { Append(group); });
    UpdateAllPairs(true);
}

} // namespace Quilvane
