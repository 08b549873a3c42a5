/*
 * Keeps the blocks of a modular design and answers questions about them. AddBlock takes a
 * reference, registers the block in the document's pool and lists it; Clear later gives that
 * reference back, so the two must stay in balance. Membership tests, selection and pattern removal
 * work by walking the block list and pass over null entries. GatherLibraries fills the design's
 * fabrics and styles from the document's library, and the DeleteUnused methods then refresh the
 * usage marks in those lists and hand the items left unmarked to that library for deletion.
 */
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

#include <algorithm>
#include <type_traits>

#include <QSettings>

#include "Source/Common/ProgramVersion.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Every outline point and line of the block is selected (its child shapes
// do not count); a block without an outline is never fully selected.
bool IsOutlineAllSelected(const PatternBlock& block)
{
    const auto& points = block.GetPointList();
    if (points.empty())
        return false;
    for (const auto* point : points) {
        if (point && !point->IsSelected())
            return false;
    }
    return block.GetLineList().IsAllSelected();
}

bool IsUseFabricOptionOn()
{
    // The setting is read afresh on each call, so a change shows at the next call; a missing entry
    // counts as off.
    QSettings settings(ProgramVersion::GetInstance()->GetText(), QStringLiteral("Modular_Design"));
    return settings.value(QStringLiteral("Use_Fabric_Option"), false).toBool();
}

} // namespace

void PatternBlockManager::Clear()
{
    // The blocks and groups are shared with the undo snapshots that copied
    // this design, so only the document's pools may delete them: each gives
    // back the reference this design holds. A block that never entered the
    // pool is not this design's to delete either.
    Library* library = Library::GetInstance();
    // Blocks are gathered before the lists are emptied. The pool is searched by pointer, so a
    // block missing from it is not read, and a block listed twice is gathered once and gives back
    // one reference.
    std::vector<Element*> pooled;
    if (library) {
        const ElementVector<Element*>& pool = library->GetPatternBlocks();
        for (PatternBlock* block : blocks) {
            if (block && std::find(pool.begin(), pool.end(), block) != pool.end() &&
                std::find(pooled.begin(), pooled.end(), block) == pooled.end())
                pooled.push_back(block);
        }
    }
    const std::vector<SeamLinePairGroup*> groups(blockConnections.begin(), blockConnections.end());
    // Emptying comes before the releases, so the design holds no pointer to a block or group that
    // a release deletes. Without a library the lists are still emptied, but no reference is given
    // back.
    blocks.Base::clear();
    blockConnections.Base::clear();
    if (library) {
        for (Element* block : pooled) {
            if (block->GetReferCount() > 0)
                library->ReleasePatternBlock(block);
        }
        for (SeamLinePairGroup* group : groups) {
            if (group && group->GetReferCount() > 0)
                library->ReleaseSeamLinePairGroup(group);
        }
    }
    patternFabrics.clear();
    fabrics.Clear();
    buttonHeadStyles.Base::clear();
    buttonHoleStyles.Base::clear();
    topStitchStyles.Base::clear();
    currentZmdrPath.clear();
}

void PatternBlockManager::AddBlock(PatternBlock* block, PatternEditor* editor)
{
    // A block already listed is refused, so adding it twice takes one reference, the one that
    // Clear gives back.
    if (!block || blocks.Contains(block))
        return;
    block->IncreaseReferCount();
    if (Library* library = Library::GetInstance())
        library->RegisterBlock(block);
    if (editor)
        editor->AddChild(block);
    blocks.push_back(block);
}

bool PatternBlockManager::HoldsButtonOfStyle(const ButtonHeadStyle* style) const
{
    // An empty design gives false, as any_of finds nothing to match; the three tests below behave
    // alike.
    return std::any_of(blocks.begin(), blocks.end(),
                       [style](const PatternBlock* block) { return block && block->HoldsButtonOfStyle(style); });
}

bool PatternBlockManager::HoldsButtonHoleOfStyle(const ButtonHoleStyle* style) const
{
    return std::any_of(blocks.begin(), blocks.end(),
                       [style](const PatternBlock* block) { return block && block->HoldsButtonHoleOfStyle(style); });
}

bool PatternBlockManager::HoldsPatternWithFabric(const std::shared_ptr<Fabric>& fabric) const
{
    return std::any_of(blocks.begin(), blocks.end(),
                       [&fabric](const PatternBlock* block) { return block && block->HoldsPatternWithFabric(fabric); });
}

bool PatternBlockManager::UsesStitchStyle(const TopStitchStyleProperty* style) const
{
    return std::any_of(blocks.begin(), blocks.end(),
                       [style](const PatternBlock* block) { return block && block->UsesStitchStyle(style); });
}

bool PatternBlockManager::HoldsBlockOfPiping(const Piping* piping) const
{
    // A piping keeps no line groups of its own here, so no design assigns
    // it a block.
    (void)piping;
    return false;
}

bool PatternBlockManager::HoldsPatternsOfSubLayer(const SubLayer& layer) const
{
    // The main and sub pattern are looked up separately, so they may lie in different blocks: main
    // in one block and sub in another gives true, while main alone gives false.
    const auto holds = [this](const Shape2D* pattern) {
        return std::any_of(blocks.begin(), blocks.end(),
                           [pattern](const PatternBlock* block) { return block && block->HoldsPattern(pattern); });
    };
    return !blocks.empty() && holds(layer.GetMainPattern()) && holds(layer.GetSubPattern());
}

bool PatternBlockManager::HasNoLinkedPatterns() const
{
    // A design with no blocks passes, since all_of holds on an empty range, and null entries do
    // not break the result.
    return std::all_of(blocks.begin(), blocks.end(),
                       [](const PatternBlock* block) { return !block || block->HasNoLinkedPatterns(); });
}

void PatternBlockManager::CollectBlockPatterns(PatternList& out) const
{
    // Patterns are appended behind what out already holds, in block order; a pattern linked to two
    // blocks is listed twice.
    for (const PatternBlock* block : blocks) {
        if (block)
            out.insert(out.end(), block->GetLinkedPatterns().begin(), block->GetLinkedPatterns().end());
    }
}

void PatternBlockManager::CollectInternalSeamGroups(SeamLinePairGroupList& out) const
{
    for (const PatternBlock* block : blocks) {
        if (block)
            block->CollectInternalSeamGroups(out);
    }
}

void PatternBlockManager::SelectAll()
{
    // Sewing groups come first, inside the blocks and then between them, followed by outline
    // points and lines. The block's own Select is not called; RemoveFullySelectedBlocks judges a
    // block by these same points and lines.
    for (PatternBlock* block : blocks) {
        if (!block)
            continue;
        for (SeamLinePairGroup* group : block->GetPatternConnections()) {
            if (group)
                group->Select();
        }
    }
    for (SeamLinePairGroup* group : blockConnections) {
        if (group)
            group->Select();
    }
    for (PatternBlock* block : blocks) {
        if (!block)
            continue;
        for (auto* point : block->GetPointList()) {
            if (point)
                point->Select();
        }
        for (auto* line : block->GetLineList()) {
            if (line)
                line->Select();
        }
    }
}

void PatternBlockManager::DeselectBlocks()
{
    for (PatternBlock* block : blocks) {
        if (block)
            block->Deselect();
    }
}

void PatternBlockManager::ClearHighlight()
{
    for (PatternBlock* block : blocks) {
        if (block)
            block->ClearHighlightAll();
    }
}

void PatternBlockManager::HighlightContainingBlocks(std::vector<Shape2D*> shapes)
{
    if (blocks.empty())
        return;
    // Old marks go first, so an empty shapes list just clears the highlight. A design without
    // blocks has returned already.
    ClearHighlight();
    for (Shape2D* shape : shapes) {
        if (PatternBlock* block = FindBlockForPattern(shape, true))
            block->SetSelecting();
    }
}

void PatternBlockManager::RemoveFullySelectedBlocks()
{
    // The blocks are gathered first because erasing inside a range-based loop over blocks would
    // invalidate its iterators.
    std::vector<PatternBlock*> gathered;
    for (PatternBlock* block : blocks) {
        if (block && IsOutlineAllSelected(*block))
            gathered.push_back(block);
    }
    for (PatternBlock* block : gathered) {
        blocks.Base::erase(std::remove(blocks.begin(), blocks.end(), block), blocks.end());
        if (block->GetParent())
            block->DetachFromParent();
    }
}

void PatternBlockManager::RemovePatterns(const std::vector<Shape2D*>& patterns)
{
    if (blocks.empty())
        return;
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (PatternBlock* block : blocks) {
            if (block && block->HoldsPattern(pattern))
                block->RemoveLinkedPattern(pattern);
        }
    }
}

void PatternBlockManager::DropPattern(Shape2D* pattern)
{
    if (!pattern)
        return;
    for (PatternBlock* block : blocks) {
        if (!block)
            continue;
        // The pointer is taken straight out of the linked list, where RemovePatterns goes through
        // RemoveLinkedPattern. The pattern is compared by address and not read here, and remove
        // with erase takes out repeated entries too.
        PatternList& linked = block->GetLinkedPatterns();
        linked.Base::erase(std::remove(linked.begin(), linked.end(), pattern), linked.end());
    }
}

void PatternBlockManager::RemoveBrokenConnections(std::vector<PatternBlockConnectionSnapshot>& snapshots)
{
    for (PatternBlock* block : blocks) {
        if (block)
            block->RemoveBrokenConnections(snapshots);
    }
}

void PatternBlockManager::GatherLibraries(const PatternBlockList& fromBlocks)
{
    if (IsUseFabricOptionOn()) {
        for (const PatternBlock* block : fromBlocks) {
            if (block)
                block->CollectPatternFabrics(true, patternFabrics);
        }
    }
    // Clearing comes before the library test, so without a library the four lists end up empty
    // instead of keeping earlier items.
    fabrics.Clear();
    buttonHeadStyles.Base::clear();
    buttonHoleStyles.Base::clear();
    topStitchStyles.Base::clear();
    Library* library = Library::GetInstance();
    if (!library)
        return;
    // The membership tests run over the given blocks, not the design's.
    PatternBlockManager given;
    // Only pointers are copied and no references are taken. The temporary manager's lists do not
    // own their items, so its destruction leaves the blocks alone.
    given.blocks.assign(fromBlocks.begin(), fromBlocks.end());
    library->CollectDesignFabrics(given, fabrics);
    library->CollectDesignButtonStyles(given, buttonHeadStyles);
    library->CollectDesignButtonHoleStyles(given, buttonHoleStyles);
    library->CollectDesignTopStitchStyles(given, topStitchStyles);
}

namespace {

// The items of a design library that report themselves unused, after its
// usage marks were refreshed; the program's default button styles always
// stay.
template <class Item, class List>
std::vector<Item*> UnusedItems(const List& items)
{
    // Matches are copied to a separate vector, so deleting them later does not disturb a loop over
    // the library. The pointers do not own the items.
    std::vector<Item*> unused;
    for (const auto& entry : items) {
        if (!entry)
            continue;
        Item* item = &*entry;
        if (item->IsUsed())
            continue;
        // The type test is made at compile time, so an item type not derived from ButtonStyleBase
        // need not have IsDefaultStyle.
        if constexpr (std::is_base_of_v<ButtonStyleBase, Item>) {
            if (item->IsDefaultStyle())
                continue;
        }
        unused.push_back(item);
    }
    return unused;
}

} // namespace

void PatternBlockManager::DeleteUnusedButtonStyles(UnReMultipleOperations* fn)
{
    // The marks are refreshed first because UnusedItems only reads them; stale marks would pick
    // the wrong styles. The document's library is called only when something is unused, so
    // otherwise fn is left untouched.
    buttonHeadStyles.RefreshStyles(true);
    const std::vector<ButtonHeadStyle*> unused = UnusedItems<ButtonHeadStyle>(buttonHeadStyles);
    if (!unused.empty())
        Library::GetInstance()->DeleteButtonStyles(unused, fn);
}

void PatternBlockManager::DeleteUnusedButtonHoleStyles(UnReMultipleOperations* fn)
{
    buttonHoleStyles.RefreshStyles(true);
    const std::vector<ButtonHoleStyle*> unused = UnusedItems<ButtonHoleStyle>(buttonHoleStyles);
    if (!unused.empty())
        Library::GetInstance()->DeleteButtonHoleStyles(unused, fn);
}

void PatternBlockManager::DeleteUnusedFabrics(UnReMultipleOperations* fn)
{
    fabrics.UpdateInUseFlags(true);
    const std::vector<Fabric*> unused = UnusedItems<Fabric>(fabrics);
    if (!unused.empty())
        Library::GetInstance()->DeleteFabrics(unused, fn);
}

void PatternBlockManager::DeleteUnusedTopStitchStyles(UnReMultipleOperations* fn)
{
    topStitchStyles.MarkStylesInUse();
    const std::vector<TopStitchStyleProperty*> unused = UnusedItems<TopStitchStyleProperty>(topStitchStyles);
    if (!unused.empty())
        Library::GetInstance()->DeleteTopStitchStyles(unused, fn);
}

void PatternBlockManager::DeleteUnusedLibraryItems(UnReMultipleOperations* fn)
{
    DeleteUnusedFabrics(fn);
    DeleteUnusedButtonStyles(fn);
    DeleteUnusedButtonHoleStyles(fn);
    DeleteUnusedTopStitchStyles(fn);
}

} // namespace Quilvane
