#include "Source/Cloth/UnReActivatePatternAndSeamLinePairGroup.h"

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

namespace {

template <typename T>
T* FindElement(uint32_t id)
{
    return dynamic_cast<T*>(UIDElement::GetInstance()->Find(id));
}

template <typename List>
std::vector<uint32_t> IdsOf(const List& list)
{
    std::vector<uint32_t> ids;
    for (const auto* item : list) {
        if (item)
            ids.push_back(item->GetID());
    }
    return ids;
}

// The patterns that still exist, with their held entries.
void TakePositions(const std::vector<uint32_t>& ids, std::vector<uint32_t>& counts,
                   std::vector<std::vector<vec3>>& positions)
{
    counts.clear();
    positions.clear();
    for (uint32_t id : ids) {
        auto* pattern = FindElement<Pattern>(id);
        const uint32_t count = pattern && pattern->HasPositions() ? pattern->GetVertexCount() : 0u;
        counts.push_back(count);
        positions.emplace_back(count ? pattern->GetPositions() : nullptr,
                               count ? pattern->GetPositions() + count : nullptr);
    }
}

// The object browser selects the changed groups that still exist, without
// showing their properties.
void SelectGroupsInBrowser(const std::vector<uint32_t>& ids)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (!frame || ids.empty())
        return;
    std::vector<Element*> groups;
    for (uint32_t id : ids) {
        if (auto* group = FindElement<SeamLinePairGroup>(id))
            groups.push_back(group);
    }
    frame->SelectElementsInBrowser(groups, false);
}

} // namespace

UnReActivatePatternAndSeamLinePairGroup::UnReActivatePatternAndSeamLinePairGroup(
    Editor2D* editor, const PatternList& allPatterns, const PatternList& changedPatterns,
    const SeamLinePairGroupList& changedGroups, const std::vector<bool>& activeFlags,
    const std::vector<bool>& freezeFlags)
    : UnReFunctionCloth(editor)
{
    const size_t changed = changedPatterns.size();
    if ((!activeFlags.empty() && activeFlags.size() != changed) ||
        (!freezeFlags.empty() && freezeFlags.size() != changed))
        return;
    allPatternIds = IdsOf(allPatterns);
    changedPatternIds = IdsOf(changedPatterns);
    changedGroupIds = IdsOf(changedGroups);
    this->activeFlags = activeFlags;
    this->freezeFlags = freezeFlags;
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth && cloth->HasSimulationMesh())
        cloth->ClearSimulation();
    TakePositions(allPatternIds, counts, positions);
    SelectGroupsInBrowser(changedGroupIds);
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (frame && dynamic_cast<PatternEditor*>(editor)) {
        frame->Repaint2DWidget();
        frame->Repaint3DWidget();
    }
}

void UnReActivatePatternAndSeamLinePairGroup::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
}

void UnReActivatePatternAndSeamLinePairGroup::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Toggle();
}

void UnReActivatePatternAndSeamLinePairGroup::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Toggle();
}

void UnReActivatePatternAndSeamLinePairGroup::Toggle()
{
    if (auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController())) {
        bool reset = false;
        PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
        for (size_t i = 0; i < changedPatternIds.size(); ++i) {
            auto* pattern = FindElement<Pattern>(changedPatternIds[i]);
            if (!pattern)
                continue;
            const bool active = pattern->IsActive();
            const bool frozen = pattern->IsFrozen();
            if (i < activeFlags.size()) {
                if ((!active || frozen) && activeFlags[i])
                    reset = true;
                pattern->SetActiveFlag(activeFlags[i]);
                activeFlags[i] = active;
            }
            if (i < freezeFlags.size()) {
                pattern->SetFreeze(freezeFlags[i]);
                freezeFlags[i] = frozen;
            }
            // A teeth strip's zip-up seam sews only while the strip does.
            if (pattern->IsZipperTeethPattern())
                if (Zipper* zipper = editor != nullptr ? editor->FindZipper(pattern) : nullptr)
                    zipper->ActivateGroups(pattern->IsActive() && !pattern->IsFrozen());
        }
        cloth->ReapplyPatternStates(reset);
        if (cloth->HasSimulationMesh())
            cloth->ClearSimulation();
        std::vector<uint32_t> shownCounts;
        std::vector<std::vector<vec3>> shownPositions;
        TakePositions(allPatternIds, shownCounts, shownPositions);
        PatternList patterns(false);
        for (uint32_t id : allPatternIds)
            patterns.push_back(FindElement<Pattern>(id));
        cloth->RestoreGarmentGeometry(patterns, counts, positions, true);
        counts = std::move(shownCounts);
        positions = std::move(shownPositions);
        cloth->SetActive(false);
    }
    for (uint32_t id : changedGroupIds) {
        if (auto* group = FindElement<SeamLinePairGroup>(id))
            group->SetActive(!group->IsActive());
    }
    SelectGroupsInBrowser(changedGroupIds);
}

} // namespace Quilvane
