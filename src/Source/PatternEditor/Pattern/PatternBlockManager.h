#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

class ButtonArbiter;
class ButtonHeadStyle;
class ButtonHoleStyle;
class Camera;
class ClothItems;
class KqVariantMap;
class Material;
class ParametricLineGroup;
class Pattern;
class PatternEditor;
class Piping;
class SeamLinePairGroup;
class Shape2D;
class ShapePointLine;
class SubLayer;
class ThickParametricLine;
class TopStitchStyleProperty;
class UnReMultipleOperations;
struct DXFImportOption;

// A block's outline point positions and matrix, for undo.
using PatternBlockBorderState = std::pair<std::vector<vec2>, mat3>;
using PatternBlockBorderMap = std::map<PatternBlock*, PatternBlockBorderState>;
// Each block with a copy of its held patterns, for undo.
using PatternBlockLinkState = std::vector<std::pair<PatternBlock*, PatternList>>;

// The modular design of one garment: its blocks, the sewing between
// blocks, the active block group and the styles its patterns use. Blocks
// and groups are shared with copies of the design (undo snapshots) and live
// in the document's reference-counted pools.
class PatternBlockManager {
public:
    // Copies share the blocks and groups with their owns flags; neither
    // list owns its items, so destruction deletes nothing.
    PatternBlockManager() = default;
    PatternBlockManager(const PatternBlockManager& other) = default;
    PatternBlockManager& operator=(const PatternBlockManager& other) = default;
    ~PatternBlockManager() = default;

    PatternBlockList& GetBlocks() { return blocks; }
    const PatternBlockList& GetBlocks() const { return blocks; }
    SeamLinePairGroupList& GetBlockConnections() { return blockConnections; }
    const SeamLinePairGroupList& GetBlockConnections() const { return blockConnections; }
    int GetModularRulesOff() const { return modularRulesOff; }
    void SetCurrentZmdrPathValue(const QString& path) { currentZmdrPath = path; }
    const QString& GetCurrentZmdrPathValue() const { return currentZmdrPath; }
    PatternBlockInfo& GetActiveGroup() { return activeGroup; }
    const PatternBlockInfo& GetActiveGroup() const { return activeGroup; }
    FabricLibrary& GetFabrics() { return fabrics; }
    ButtonHeadStyleLibrary& GetButtonHeadStyles() { return buttonHeadStyles; }
    ButtonHoleStyleLibrary& GetButtonHoleStyles() { return buttonHoleStyles; }
    TopStitchStylePropertyLibrary& GetTopStitchStyles() { return topStitchStyles; }
    std::vector<PatternFabricRecord>& GetPatternFabrics() { return patternFabrics; }
    const std::vector<PatternFabricRecord>& GetPatternFabrics() const { return patternFabrics; }

    // --- Lifetime and adding. ---
    // Releases the design's blocks and groups (the pools delete what nothing
    // holds any more) and empties the libraries and the path.
    void Clear();
    void AddBlock(PatternBlock* block, PatternEditor* editor);

    // --- Membership tests over the blocks of a list. ---
    bool HoldsButtonOfStyle(const ButtonHeadStyle* style) const;
    bool HoldsButtonHoleOfStyle(const ButtonHoleStyle* style) const;
    bool HoldsPatternWithFabric(const std::shared_ptr<Fabric>& fabric) const;
    bool UsesStitchStyle(const TopStitchStyleProperty* style) const;
    bool HoldsBlockOfPiping(const Piping* piping) const;
    bool HoldsPatternsOfSubLayer(const SubLayer& layer) const;
    bool HasNoLinkedPatterns() const;

    // --- Collections. ---
    void CollectBlockPatterns(PatternList& out) const;
    void CollectInternalSeamGroups(SeamLinePairGroupList& out) const;

    // --- Selection and highlight. ---
    void SelectAll();
    void DeselectBlocks();
    void ClearHighlight();
    void HighlightContainingBlocks(std::vector<Shape2D*> shapes);
    void RemoveFullySelectedBlocks();

    // --- Pattern deletion. ---
    void RemovePatterns(const std::vector<Shape2D*>& patterns);
    void DropPattern(Shape2D* pattern);
    void RemoveBrokenConnections(std::vector<PatternBlockConnectionSnapshot>& snapshots);

    // --- The design's libraries. ---
    void GatherLibraries(const PatternBlockList& fromBlocks);
    void DeleteUnusedButtonStyles(UnReMultipleOperations* fn);
    void DeleteUnusedButtonHoleStyles(UnReMultipleOperations* fn);
    void DeleteUnusedFabrics(UnReMultipleOperations* fn);
    void DeleteUnusedTopStitchStyles(UnReMultipleOperations* fn);
    void DeleteUnusedLibraryItems(UnReMultipleOperations* fn);

    // --- Lookups. ---
    bool HasBlocks() const { return !blocks.empty(); }
    PatternBlock* FindBlockOfPattern(const Shape2D* pattern) const;
    PatternBlock* FindBlockForPattern(Shape2D* shape, bool allowOverlap) const;
    PatternBlock* FindCommonBlockOfTrim(const std::vector<const ParametricLineGroup*>& lineGroups) const;
    QStringList GetBlockNames() const;
    QString GetCurrentZmdrPath();
    QString GetCurrentZmdrFolder();
    void GetSelectedBlocks(PatternBlockList& out) const;
    void GetSelectedBlocks(ElementVector<Element*>& out) const;
    bool IsButtonArbiterInSelectedBlock(const ButtonArbiter* arbiter) const;
    bool IsAnyBlockGroupSelected() const;

    // --- Sewing queries. ---
    void CollectGroupsTouchingBlocks(const PatternBlockList& ofBlocks, SeamLinePairGroupList& out) const;
    void CollectPatternGroupsOnBlocks(SeamLinePairGroupList& out) const;
    bool IsGroupOnBlockGroupLine(const SeamLinePairGroup* group, const PatternBlock* block) const;
    bool GroupDuplicatesBlockGroup(const SeamLinePairGroup* group, const PatternBlock* block) const;

    // --- Saving, undo and drawing. ---
    void AddTransformRecordsOfSelectedBlocks(int kind, std::vector<ShapePointLine>& records);
    void DrawBlockFills(Camera* context);
    void ApplyBlockRenderStates(Camera* context, bool first, bool second);
    void ApplyOwnRenderStates(Camera* context, bool first, bool second);
    void DrawConnections(Camera* context, bool drawGroups);
    // The block group under a 2D point (the hidden functions' block-to-block
    // groups first); true at the first hit.
    bool PickBlockSeamGroup(const vec2& point, float tolerance, Camera* camera);

    // --- Connections. ---
    void AddBlocksAndConnections(ClothItems& items, const SeamLinePairGroupList& blockGroups, bool select,
                                 UnReMultipleOperations* parentUndo);
    void AddNewBlock(PatternBlock* block, bool select, UnReMultipleOperations* parentUndo);
    bool AddSewing(SeamLinePairGroupList& groups, bool showMessages, bool addSymmetricTwins,
                   UnReMultipleOperations* parentUndo);
    int ClassifyConnection(SeamLinePairGroup* group, PatternBlock*& block) const;
    void SplitPlainSewing(const SeamLinePairGroupList& groups, SeamLinePairGroupList& connectionsOut,
                          SeamLinePairGroupList& plainOut) const;
    void ConnectBlockToPattern(SeamLinePairGroupList& groups, bool select, UnReMultipleOperations* parentUndo);
    void ConnectBlockToBlock(SeamLinePairGroupList& groups, bool select, UnReMultipleOperations* parentUndo);
    bool SyncBlocksOfPatternConnections(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo);
    bool SyncBlocksOfBlockConnections(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo);

    // --- Reassignment, border fitting and seam synchronisation. ---
    bool ReassignPatternToBlock(Shape2D* pattern, bool markChanged, std::set<PatternBlock*>& changedBlocks,
                                std::set<PatternBlock*>& relatedBlocks, std::set<Pattern*>& reassignedPatterns);
    void ReassignPatternsToBlocks(const std::vector<Shape2D*>& patterns, bool markChanged,
                                  std::set<PatternBlock*>& changedBlocks, std::set<PatternBlock*>& relatedBlocks,
                                  std::set<Pattern*>& reassignedPatterns);
    bool UpdateBlocksAfterTransform(const std::vector<Shape2D*>& selection, bool markChanged,
                                    UnReMultipleOperations* parentUndo);
    bool SetConnectionBetweenBlockAndPattern(const std::vector<Shape2D*>& selection, bool markChanged,
                                             UnReMultipleOperations* parentUndo);
    void FitBordersAroundPatterns(const std::vector<Shape2D*>& selection, UnReMultipleOperations* parentUndo);
    void GeneratePatternSewing(const SeamLinePairGroupList& connections, SeamLinePairGroupList& out) const;
    // False when the generated sewing could not be added; the caller takes
    // back what was recorded in undo.
    bool SyncSewingOfBlocks(const PatternBlockList& ofBlocks, UnReMultipleOperations* undo);
    bool SyncAllSewing(UnReMultipleOperations* undo);
    // The sewing generated from the block seams added into work, which goes
    // to undo (or the editor's stack); a refusal takes work back and says
    // so.
    bool AddGeneratedSewing(PatternEditor& editor, std::unique_ptr<UnReMultipleOperations> work,
                            UnReMultipleOperations* undo);
    void MarkSyncedSewing();
    int DeleteSyncedSewingOfBlocks(const PatternBlockList& ofBlocks, UnReMultipleOperations* undo);
    int DeleteSyncedSewing(UnReMultipleOperations* undo);
    int DeleteOverlappedSewing(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo);
    void RefreshConnectionKinds();
    void RelinkTrimPatterns();
    // Wraps a pattern with its instances and those of its symmetric partner.
    static void CollectPatternWithLinked(Shape2D* pattern, std::vector<Shape2D*>& out);
    void StoreBorderState(PatternBlock* block, PatternBlockBorderMap& states) const;

    // --- Records. ---
    void SaveManagerRecord(KqVariantMap& map, bool includePath);
    // True when the record was of the early form and the editor's sewing
    // that the blocks generate was marked as theirs.
    bool LoadManagerRecord(const KqVariantMap& map, const DXFImportOption& options, int version, PatternEditor* editor,
                           int patternOffset, int blockOffset, int groupOffset,
                           const PatternRecordOptions& recordOptions);
    bool IsSameAsFile(const QString& path) const;

    // After an interactive edit of sewing groups in the modular design: the
    // edited block sewing is carried over to the generated pattern sewing,
    // its records added to undo. False when that sewing could not be made.
    bool UpdateFromSewingEdit(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo);

    // Two groups sew a common stretch of outline (some side line of one
    // overlaps some side line of the other); a group never overlaps itself.
    static bool SewingGroupsOverlap(const SeamLinePairGroup& first, const SeamLinePairGroup& second);
    // The group overlaps one of the editor's sewing groups.
    static bool OverlapsEditorSewing(const PatternEditor& editor, const SeamLinePairGroup& group);

private:
    PatternBlockList blocks{false};
    SeamLinePairGroupList blockConnections{false};
    int32_t modularRulesOff = 0;
    QString currentZmdrPath;
    PatternBlockInfo activeGroup;
    FabricLibrary fabrics;
    ButtonHeadStyleLibrary buttonHeadStyles{false};
    ButtonHoleStyleLibrary buttonHoleStyles{false};
    TopStitchStylePropertyLibrary topStitchStyles{false, nullptr};
    std::vector<PatternFabricRecord> patternFabrics;
};

// The first block on a side of the given groups; null when none touches
// a block.
PatternBlock* FindFirstBlockOfGroups(const SeamLinePairGroupList& groups);
bool CollectPatternLinesOfBlockLines(const std::vector<ThickParametricLine*>& lines,
                                     std::vector<ThickParametricLine*>& out);
bool IsPatternBlockShape(const Shape2D* shape);
void CollectBlockMaterials(const PatternBlockList& list, std::vector<Material*>& images);
void RebuildSeamLinePairsOfGroupLists(const std::vector<SeamLinePairGroupList*>& lists);

// The block component record's pattern part for a set of blocks.
bool SaveComponentRecord(const PatternBlockList& list, KqVariantMap& record);
void SaveComponentPatternRecord(const PatternBlockList& list, KqVariantMap& record);
bool ReadBlockSummariesFromFile(const QString& path, std::vector<PatternBlockSummary>& summaries);

} // namespace Quilvane
