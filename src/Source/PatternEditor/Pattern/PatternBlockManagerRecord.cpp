/*
 * Turns pattern blocks into nested variant maps and back, in two forms: the manager's own record
 * inside a design, and a component record for a chosen list of blocks with the patterns, seams and
 * trims that go with them. Order matters in both, because records refer to blocks, patterns and
 * buttons by position: indices are set before anything is written, and blocks are read before the
 * connections between them. Block summaries can also be read from a file on their own, to tell
 * whether the blocks held still match it.
 */
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

#include <QByteArray>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Common/RecordEntries.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/GarmentTrimRecords.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"

namespace Quilvane {

namespace {

void InsertMap(KqVariantMap& map, const char* key, const KqVariantMap& value)
{
    KqVariantMapInsert(map, key, KqVariantFromMap(value));
}

void InsertList(KqVariantMap& map, const char* key, const KqVariantArray& list)
{
    KqVariantMapInsert(map, key, KqVariantFromList(list));
}

// The path the user opened: a design file is loaded through a copy of its
// inner file, so the given path names the design itself.
QString SourcePathOf(const DXFImportOption& options)
{
    return options.givenPath.isEmpty() ? options.filePath : options.givenPath;
}

// Looks only at the text after the last dot, ignoring case, so "shirt.ZMDR" passes while
// "shirt.zmdr.bak" and a path without a dot don't.
bool IsDesignFilePath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && path.mid(dot + 1).compare(QLatin1String("zmdr"), Qt::CaseInsensitive) == 0;
}

// The block maps of a design or block component record, in the first form
// found: the manager record, the early design form, the component form.
bool FindBlockMaps(const KqVariantMap& record, KqVariantArray& blocks)
{
    KqVariantMap editor;
    if (!KqVariantMapGetMap(record, "mapPatternEditor", editor))
        return false;
    KqVariantMap inner;
    // A form counts only if its list is there as well; a manager map without the list falls
    // through to the next form.
    if (KqVariantMapGetMap(editor, "mapPatternBlockManager", inner) &&
        KqVariantMapGetList(inner, "listPatternBlock", blocks))
        return true;
    if (KqVariantMapGetList(editor, "listPatternBlock", blocks))
        return true;
    return KqVariantMapGetMap(editor, "mapPatternBlock", inner) && KqVariantMapGetList(inner, "listBlock", blocks);
}

} // namespace

void PatternBlockManager::SaveManagerRecord(KqVariantMap& map, bool includePath)
{
    // An empty path is left out, so that loading the record keeps the path
    // the design had.
    if (includePath && !currentZmdrPath.isEmpty())
        SetValueMapString(map, "qsCurrentZmdrPath", currentZmdrPath);
    // The block and group records name blocks by these positions.
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Must run before any block or connection is written below, since their records use these
        // indices.
        if (blocks[i] != nullptr)
            blocks[i]->SetSelfIndex(static_cast<unsigned int>(i));
    }
    KqVariantArray list;
    for (PatternBlock* block : blocks) {
        if (block == nullptr)
            continue;
        KqVariantMap entry;
        block->Write(entry, includePath);
        list.push_back(KqVariantFromMap(entry));
    }
    InsertList(map, "listPatternBlock", list);
    KqVariantMap connections;
    blockConnections.SaveBlockForm(connections);
    InsertMap(map, "mapPBtoPB", connections);
    // LoadManagerRecord reads this flag back and, finding it true, leaves out MarkSyncedSewing.
    KqVariantMapInsert(map, "bUpdatedFromBlock", KqVariantFromBool(true));
}

// True means that blocks are present and the sewing was marked as synced here. False isn't
// necessarily a failure: a record from SaveManagerRecord carries the updated flag and gives false
// after loading completely.
bool PatternBlockManager::LoadManagerRecord(const KqVariantMap& map, const DXFImportOption& options, int version,
                                            PatternEditor* editor, int patternOffset, int blockOffset,
                                            int /*groupOffset*/, const PatternRecordOptions& recordOptions)
{
    // A design file's own path takes precedence over the recorded one, so a design that was moved
    // or renamed gets its present path. Any other kind of file falls back to the record.
    const QString sourcePath = SourcePathOf(options);
    if (IsDesignFilePath(sourcePath))
        currentZmdrPath = sourcePath;
    else
        GetValueMapString(map, "qsCurrentZmdrPath", currentZmdrPath);

    KqVariantArray list;
    if (KqVariantMapGetList(map, "listPatternBlock", list)) {
        for (const KqVariant& element : list) {
            KqVariantMap entry;
            element.toMap(entry);
            auto* block = new PatternBlock();
            AddBlock(block, editor);
            // A refused block is not the list's: it is dropped, and so is
            // the rest of the record, the blocks read so far staying. The
            // last block is never read over again.
            if (blocks.empty() || blocks.back() != block) {
                delete block;
                return false;
            }
            // Reading comes after AddBlock, so the block is already in the manager's list when its
            // contents are filled in.
            block->Read(entry, options, version, editor, patternOffset, recordOptions);
        }
    }
    // Tests the whole list rather than what this record added, so blocks held before the call also
    // let the load go on.
    if (blocks.empty())
        return false;

    KqVariantMap connections;
    // Connections name blocks by position, so this must follow the block loop. blockOffset is
    // passed along for those positions, as patternOffset is for the patterns in the loop above.
    if (KqVariantMapGetMap(map, "mapPBtoPB", connections) && editor != nullptr) {
        blockConnections.LoadBlockManagerForm(connections, version, editor->GetPatterns(),
                                              static_cast<uint32_t>(blockOffset));
        blockConnections.UpdateAllPairs(true);
    }

    // Records without the flag keep this default and go on to MarkSyncedSewing.
    bool updatedFromBlock = false;
    KqVariantMapGetBool(map, "bUpdatedFromBlock", updatedFromBlock);
    if (updatedFromBlock)
        return false;
    MarkSyncedSewing();
    return true;
}

bool PatternBlockManager::IsSameAsFile(const QString& path) const
{
    std::vector<PatternBlockSummary> summaries;
    if (!ReadBlockSummariesFromFile(path, summaries))
        return false;
    Library* library = Library::GetInstance();
    if (library == nullptr || library->GetPatternEditor() == nullptr)
        return false;
    // The loop below only asks about blocks held here, so a file with an additional block would
    // pass if the counts weren't compared first. Null entries aren't counted.
    size_t count = 0;
    for (const PatternBlock* block : blocks)
        count += block != nullptr ? 1 : 0;
    if (count != summaries.size())
        return false;
    for (const PatternBlock* block : blocks) {
        if (block != nullptr && !block->MatchesTemplate(summaries))
            return false;
    }
    return true;
}

// Without an editor it returns false and leaves record untouched. The index updates and the
// clearing of the registries change the editor's own state, not just the record.
bool SaveComponentRecord(const PatternBlockList& list, KqVariantMap& record)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library != nullptr ? library->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return false;
    // The component's records name patterns by their positions, and its
    // arbiters name buttons by their places in the registries that the
    // pattern records fill.
    editor->UpdateChildIndices(0);
    editor->UpdateAttachedItems(-1, editor->GetPatterns(), false);
    // Must come before the pattern record is written, which fills the registries afresh, and they
    // must stay as they are until the arbiters are saved at the end. Buttons left from an earlier
    // save would shift the places the arbiters refer to.
    editor->ClearSavedButtonRegistries();
    KqVariantMap patternPart;
    SaveComponentPatternRecord(list, patternPart);
    InsertMap(record, "mapPatternBlock", patternPart);
    KqVariantMapInsert(record, "bUpdatedFromBlock", KqVariantFromBool(true));

    // A stand-alone manager over the given blocks, so that its membership queries answer for this
    // list instead of the whole design. It is emptied again before it goes out of scope; a return
    // added in between would have to do the same.
    PatternBlockManager chosen;
    for (PatternBlock* block : list)
        chosen.GetBlocks().push_back(block);
    // Sub-layers and pipings are both written against this one list, so it has to be complete
    // before either loop.
    PatternList patterns(false);
    chosen.CollectBlockPatterns(patterns);

    KqVariantArray subLayers;
    for (const SubLayer& layer : editor->GetSubLayers()) {
        if (!chosen.HoldsPatternsOfSubLayer(layer))
            continue;
        KqVariantMap entry;
        SaveSubLayerRecord(layer, patterns, entry);
        subLayers.push_back(KqVariantFromMap(entry));
    }
    InsertList(record, "listSubLayer2", subLayers);

    KqVariantArray pipings;
    for (Piping* piping : editor->GetKindItems<Piping>()) {
        if (!piping || !chosen.HoldsBlockOfPiping(piping))
            continue;
        KqVariantMap entry;
        SavePipingRecord(*piping, patterns, true, entry);
        pipings.push_back(KqVariantFromMap(entry));
    }
    InsertList(record, "listPiping2", pipings);

    std::vector<ButtonArbiter*> arbiters;
    const PatternBlockManager& design = editor->GetPatternBlocks();
    for (ButtonArbiter* arbiter : editor->GetKindItems<ButtonArbiter>()) {
        // Arbiters are filtered by the selection in the design, whereas sub-layers and pipings are
        // filtered by the blocks in list.
        if (!arbiter || !design.IsButtonArbiterInSelectedBlock(arbiter))
            continue;
        qCInfo(lcModel, "save button arbiter!! ");
        arbiters.push_back(arbiter);
    }
    InsertList(record, "listButtonArbiter",
               SaveButtonArbiterRecords(arbiters, editor->GetSavedButtonHeads(), editor->GetSavedButtonHoles()));
    // The temporary lists borrow what they hold.
    chosen.GetBlocks().Base::clear();
    return true;
}

// Writes patterns, the seam groups among them and the block maps. The patterns need an editor and
// are left out without one; the other two parts are written regardless.
void SaveComponentPatternRecord(const PatternBlockList& list, KqVariantMap& record)
{
    PatternBlockManager chosen;
    for (PatternBlock* block : list)
        chosen.GetBlocks().push_back(block);

    Library* library = Library::GetInstance();
    PatternEditor* editor = library != nullptr ? library->GetPatternEditor() : nullptr;
    if (editor != nullptr) {
        PatternList patterns(false);
        chosen.CollectBlockPatterns(patterns);
        KqVariantMap patternMap;
        editor->SavePatternList(patterns, patternMap, false);
        InsertMap(record, "mapPatterns", patternMap);
    }
    // The groups are saved while both temporary lists are still filled; emptying them comes only
    // afterwards.
    SeamLinePairGroupList groups(false);
    chosen.CollectInternalSeamGroups(groups);
    KqVariantMap groupMap;
    groups.Save(groupMap);
    InsertMap(record, "mapP2P", groupMap);
    // The temporary lists borrow what they hold.
    groups.Base::clear();
    chosen.GetBlocks().Base::clear();

    KqVariantArray blockMaps;
    for (PatternBlock* block : list) {
        if (block == nullptr)
            continue;
        KqVariantMap entry;
        block->WriteComponent(entry);
        blockMaps.push_back(KqVariantFromMap(entry));
    }
    InsertList(record, "listBlock", blockMaps);
}

// Appends to summaries without clearing it. Entries that aren't maps are skipped, yet the result
// depends on the list found: three entries with one unusable give two summaries and true.
bool ReadBlockSummariesFromFile(const QString& path, std::vector<PatternBlockSummary>& summaries)
{
    QByteArray bytes;
    ReadRecordEntriesFromZip(path, bytes);
    KqVariantMap record;
    // The outcome of reading the zip isn't checked on its own; whether the bytes parse decides.
    if (!ParseRecordBytes(bytes, record))
        return false;
    KqVariantArray blockMaps;
    if (!FindBlockMaps(record, blockMaps))
        return false;
    for (const KqVariant& element : blockMaps) {
        KqVariantMap entry;
        if (!element.toMap(entry))
            continue;
        PatternBlockSummary summary;
        ReadPatternBlockSummary(entry, summary);
        summaries.push_back(std::move(summary));
    }
    return !blockMaps.empty();
}

} // namespace Quilvane
