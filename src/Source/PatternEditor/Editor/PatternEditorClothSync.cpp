// The simulated cloth follows the 2D edits: every edit raises change levels,
// and the synchronisation does only as much as the largest pending level
// asks for, from re-placing buttons to recreating the cloth.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Common/BusyGuard.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

namespace {

// Below this level only buttons move; at it the sub-layers change; at the
// next the changed patterns' lines and cloth data; from the last the cloth
// is recreated.
constexpr int kSubLayerLevel = 3;
constexpr int kChangedLevel = 4;
constexpr int kRecreateLevel = 5;

PatternEditor::ClothSyncWindowHooks& WindowHooks()
{
    static PatternEditor::ClothSyncWindowHooks hooks;
    return hooks;
}

QString Text(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

std::vector<Pattern*> PatternsOf(const PatternList& list)
{
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : list) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    }
    return patterns;
}

// Bindings sewn to a recreated pattern lay their strips again (all of them
// for the whole garment).
void MarkBindingsForRebuild(PatternEditor& editor, bool wholeGarment)
{
    for (Binding* binding : editor.GetBindings()) {
        if (!binding)
            continue;
        bool changed = wholeGarment;
        for (const auto& segment : binding->GetSegments()) {
            const Pattern* pattern = segment ? segment->GetBindingPattern() : nullptr;
            if (pattern && pattern->GetUpdateLevel() >= kRecreateLevel)
                changed = true;
        }
        if (changed)
            binding->SetDirtyLevel(kRecreateLevel);
    }
}

// The taped lines' bands stand in the patterns for as long as it lives.
class TapedBands {
public:
    TapedBands(PatternEditor& editor, const std::vector<Pattern*>& patterns) : editor(editor), patterns(patterns)
    {
        editor.PrepareTapedLineBands(patterns, childRecords, regions, lines);
    }
    ~TapedBands() { editor.RemoveTapedLineBands(patterns, childRecords, regions, lines); }
    TapedBands(const TapedBands&) = delete;
    TapedBands& operator=(const TapedBands&) = delete;

    // The bands' and the partial-fabric shapes' triangle sets on the new
    // meshes.
    void RebuildChildShapeMeshes() { editor.RebuildChildShapeMeshes(patterns, childRecords, regions, lines); }

private:
    PatternEditor& editor;
    const std::vector<Pattern*>& patterns;
    PatternEditor::ChildShapeRecordMap childRecords;
    PatternEditor::BandRegionMap regions;
    PatternEditor::BandLineMap lines;
};

// Clears a flag when it goes, whichever way the synchronisation returns.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
};

} // namespace

void PatternEditor::SetClothSyncWindowHooks(ClothSyncWindowHooks hooks)
{
    WindowHooks() = std::move(hooks);
}

const PatternEditor::ClothSyncWindowHooks& PatternEditor::GetClothSyncWindowHooks()
{
    return WindowHooks();
}

bool PatternEditor::SynchronizeCloth(bool wholeGarment, bool force)
{
    if (synchronizingCloth) {
        qCWarning(lcModel, "Cloth synchronisation refused: one is already running");
        return false;
    }
    const int position = curStackPos;
    if (wholeGarment && position >= 0 && static_cast<size_t>(position) < undoStack.size())
        undoStack[static_cast<size_t>(position)]->SetSynchronized(true);

    int level = GetUndoRecordLevel(wholeGarment, position);
    for (Shape2D* pattern : GetPatterns()) {
        if (pattern)
            level = std::max(level, pattern->GetUpdateLevel());
    }
    if (!wholeGarment)
        pendingUpdateLevel = std::max(pendingUpdateLevel, level);

    if (!force && level < kSubLayerLevel) {
        if (level > 0) {
            for (Pattern* pattern : PatternsOf(GetPatterns()))
                pattern->RefreshAnchoredButtons();
        }
        ResetChangeLevels(wholeGarment);
        return true;
    }

    // The progress reports let pending events run: nothing may reach the
    // garment from them until the cloth is in step again.
    FlagScope running(synchronizingCloth);
    BusyGuard busy;
    Library* library = Library::GetInstance();
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    const bool progressLevel = wholeGarment && level >= kSubLayerLevel;
    if (progressLevel)
        library->BeginProgress();
    library->SetProgress(Text("Synchronization: Start"), 20);

    level = force ? kRecreateLevel : std::max(level, PostUpdateRecordLevel(wholeGarment, position));
    if (level >= kRecreateLevel) {
        // The bindings lie along the changed lines again before the patterns
        // to recreate are gathered: a rebuilt one raises every pattern.
        RefreshBindings(wholeGarment);
        MarkBindingsForRebuild(*this, wholeGarment);
    }

    PatternList rebuilt(false);
    CollectPatternsToRecreate(rebuilt, level, wholeGarment);
    SeamLinePairGroupList groups(false);
    CollectSeamGroupsToRebuild(groups, wholeGarment);
    PatternList changedList(false);
    if (!wholeGarment)
        CollectChangedPatterns(changedList);
    const std::vector<Pattern*> changed = PatternsOf(wholeGarment ? GetPatterns() : changedList);

    if (level == kSubLayerLevel) {
        if (cloth)
            cloth->SetSubLayers(GetSubLayers());
    } else if (level == kChangedLevel) {
        for (Pattern* pattern : changed)
            pattern->UpdateMeshAttachments(true, true, true, true);
        if (cloth)
            cloth->RefreshPatterns(changed);
        if (mainFrame)
            mainFrame->RefreshPropertyPanel();
    } else if (level >= kRecreateLevel) {
        for (Pattern* pattern : changed)
            pattern->UpdateMeshAttachments(true, true, true, false);
        if (!RebuildCloth(wholeGarment, PatternsOf(rebuilt), groups, true, false)) {
            if (progressLevel)
                library->EndProgress(false);
            return false;
        }
        for (Pattern* pattern : changed)
            pattern->UpdateMeshAttachments(false, false, false, true);
        library->SetProgress(Text("Synchronization: Recreate Cloth"), 70);
        if (WindowHooks().recreateCloth) {
            WindowHooks().recreateCloth(this, changed, false);
            // The window replaces the cloth controller: the one read above
            // is gone.
            cloth = dynamic_cast<ClothController*>(library->GetClothController());
        }
        // The glue names the cloth's patterns: it is found again once the
        // new cloth holds them.
        RefindGlueAfterRemesh();
    }
    library->SetProgress(Text("Synchronization: Complete"), 90);
    if (level >= kRecreateLevel && cloth)
        cloth->ClearTrimMarks();

    if (progressLevel)
        library->EndProgress(false);
    const bool resetPending = wholeGarment || HasChangedBindingPattern();
    ResetChangeLevels(resetPending);
    library->PurgeUnreferencedItems();
    library->RedrawViews();
    if (WindowHooks().refreshRenderers)
        WindowHooks().refreshRenderers();
    return true;
}

bool PatternEditor::RebuildCloth(bool wholeGarment, const std::vector<Pattern*>& patterns,
                                 SeamLinePairGroupList& groups, bool keepShape, bool forcePlacement)
{
    TapedBands bands(*this, patterns);
    if (HasInvalidOutline(patterns))
        return false;
    const bool all = wholeGarment || HasChangedBindingPattern();
    if (!RemeshPatternsForSewing(all, patterns, groups))
        return false;
    for (Pattern* pattern : patterns)
        pattern->Remesh(keepShape, forcePlacement);
    groups.ForEachSeamLinePair([all](SeamLinePair* pair) {
        if (pair->IsUsable(true, true)) {
            for (int side = 0; side < 2; ++side) {
                SeamLine& line = pair->GetSide(side);
                const Pattern* pattern = line.GetPattern();
                if (all || (pattern && pattern->GetUpdateLevel() >= kRecreateLevel))
                    line.CollectSegments(true);
            }
        }
        // An unusable pair loses its mesh points here.
        pair->RebuildMeshPointIndices(nullptr);
    });
    for (Pattern* pattern : patterns)
        pattern->UpdateMeasures();
    bands.RebuildChildShapeMeshes();
    return true;
}

void PatternEditor::RefindGlueAfterRemesh()
{
    // One node may carry several shapes: each node is found again once.
    std::vector<Transformer3D*> done;
    for (MatShape* shape : Library::GetInstance()->GetMaterialShapes()) {
        auto* node = shape != nullptr ? dynamic_cast<Transformer3D*>(shape->GetParent()) : nullptr;
        if (node == nullptr || std::find(done.begin(), done.end(), node) != done.end())
            continue;
        done.push_back(node);
        node->Reglue();
    }
}

void PatternEditor::ResetChangeLevels(bool pending)
{
    if (pending)
        pendingUpdateLevel = 0;
    for (Pattern* pattern : PatternsOf(GetPatterns())) {
        pattern->SetUpdateLevel(0);
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            if (shape)
                shape->SetUpdateLevel(0);
        }
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print)
                print->SetUpdateLevel(0);
        }
    }
}

bool PatternEditor::HasChangedBindingPattern()
{
    for (Pattern* pattern : PatternsOf(GetPatterns())) {
        if (pattern->IsBindingPattern() && pattern->GetUpdateLevel() >= kRecreateLevel)
            return true;
    }
    return false;
}

bool PatternEditor::HasInvalidOutline(const std::vector<Pattern*>& patterns)
{
    // The outline messages name the patterns by their numbers.
    unsigned int number = 0;
    for (Pattern* pattern : PatternsOf(GetPatterns()))
        pattern->SetSelfIndex(number++);
    for (Pattern* pattern : patterns) {
        // A button piece is its style's model: it has no outline to check.
        if (!pattern || pattern->IsPipingPattern() || pattern->IsButtonHeadPattern())
            continue;
        if (pattern->HasTooShortLine(true) || !pattern->IsOutlineValid(true, false))
            return true;
    }
    return false;
}

} // namespace Quilvane
