#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapProperty.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/UndoFunctions";
constexpr int kNoGroupLine = 4012;

SeamLinePairGroup* FindGroup(uint32_t id)
{
    return id == 0 ? nullptr : dynamic_cast<SeamLinePairGroup*>(UIDElement::GetInstance()->Find(id));
}

std::unique_ptr<SeamLineNormalMapProperty> CopyOf(const SeamLineNormalMapProperty* source)
{
    auto copy = std::make_unique<SeamLineNormalMapProperty>();
    copy->CopyFrom(source);
    return copy;
}

} // namespace

UnReSetSeamLineNormalMapProperty::UnReSetSeamLineNormalMapProperty(Editor2D* editor, const QString& text,
                                                                   const std::vector<SeamLinePairGroup*>& groups,
                                                                   Copies before, int updateLevel)
    : UnReFunctionCloth(editor, text)
    , nextCopies(std::move(before))
    , updateLevel(updateLevel)
{
    SetRefreshSelection(true);
    kqAssert(!groups.empty() && groups.front() != nullptr, kSource, kNoGroupLine);
    for (SeamLinePairGroup* group : groups) {
        groupIds.push_back(group != nullptr ? group->GetID() : 0);
        heldCopies.push_back(CopyOf(group != nullptr ? group->GetNormalMap() : nullptr));
        if (group == nullptr)
            continue;
        for (int side : {0, 1}) {
            const ParametricLineGroup& lines = group->GetSide(side);
            const ThickParametricLine* first = lines.empty() ? nullptr : lines.front();
            Shape2D* pattern = first != nullptr ? first->GetPattern() : nullptr;
            if (pattern != nullptr &&
                std::find(patternIds.begin(), patternIds.end(), pattern->GetID()) == patternIds.end())
                patternIds.push_back(pattern->GetID());
        }
    }
}

UnReSetSeamLineNormalMapProperty::~UnReSetSeamLineNormalMapProperty()
{
    for (Copies* copies : {&nextCopies, &heldCopies}) {
        for (std::unique_ptr<SeamLineNormalMapProperty>& copy : *copies) {
            if (copy != nullptr)
                copy->ReleaseTexture();
        }
    }
}

std::vector<SeamLinePairGroup*> UnReSetSeamLineNormalMapProperty::GetGroups() const
{
    std::vector<SeamLinePairGroup*> groups;
    for (uint32_t id : groupIds) {
        if (SeamLinePairGroup* group = FindGroup(id))
            groups.push_back(group);
    }
    return groups;
}

void UnReSetSeamLineNormalMapProperty::Exchange()
{
    std::vector<SeamLinePairGroup*> changed;
    for (size_t i = 0; i < groupIds.size() && i < nextCopies.size(); ++i) {
        SeamLinePairGroup* group = FindGroup(groupIds[i]);
        SeamLineNormalMapProperty* own = group != nullptr ? group->GetNormalMap() : nullptr;
        if (own == nullptr || nextCopies[i] == nullptr)
            continue;
        own->CopyFrom(nextCopies[i].get());
        changed.push_back(group);
    }
    std::swap(nextCopies, heldCopies);
    RefreshSeamLinePairGroups(changed);
}

int UnReSetSeamLineNormalMapProperty::PostUpdate()
{
    for (uint32_t id : patternIds) {
        if (auto* pattern = dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)))
            pattern->RaiseUpdateLevel(updateLevel);
    }
    return updateLevel;
}

void RefreshSeamLinePairGroups(const std::vector<SeamLinePairGroup*>& groups)
{
    for (SeamLinePairGroup* group : groups) {
        if (group != nullptr)
            group->RefreshSeamLines();
    }
}

} // namespace Quilvane
