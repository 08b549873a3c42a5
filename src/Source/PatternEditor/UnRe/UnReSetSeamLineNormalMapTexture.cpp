#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapTexture.h"

#include <utility>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

std::unique_ptr<HeldElement> Hold(Texture* texture)
{
    auto held = std::make_unique<HeldElement>();
    held->Set(texture);
    return held;
}

} // namespace

UnReSetSeamLineNormalMapTexture::UnReSetSeamLineNormalMapTexture(Editor2D* editor, const QString& text,
                                                                 const std::vector<SeamLinePairGroup*>& groups,
                                                                 Copies before,
                                                                 const std::vector<Texture*>& beforeTextures,
                                                                 int updateLevel)
    : UnReSetSeamLineNormalMapProperty(editor, text, groups, std::move(before), updateLevel)
{
    for (size_t i = 0; i < groups.size(); ++i) {
        SeamLinePairGroup* group = groups[i];
        textureGroupIds.push_back(group != nullptr ? group->GetID() : 0);
        nextTextures.push_back(Hold(i < beforeTextures.size() ? beforeTextures[i] : nullptr));
        heldTextures.push_back(Hold(group != nullptr ? group->GetNormalMapTexture() : nullptr));
    }
}

UnReSetSeamLineNormalMapTexture::~UnReSetSeamLineNormalMapTexture() = default;

Texture* UnReSetSeamLineNormalMapTexture::GetNextTexture(size_t index) const
{
    return index < nextTextures.size() ? dynamic_cast<Texture*>(nextTextures[index]->Get()) : nullptr;
}

void UnReSetSeamLineNormalMapTexture::ExchangeTextures()
{
    std::vector<SeamLinePairGroup*> changed;
    for (size_t i = 0; i < textureGroupIds.size(); ++i) {
        const uint32_t id = textureGroupIds[i];
        auto* group = id != 0 ? dynamic_cast<SeamLinePairGroup*>(UIDElement::GetInstance()->Find(id)) : nullptr;
        if (group == nullptr)
            continue;
        group->SetNormalMapTexture(GetNextTexture(i));
        changed.push_back(group);
    }
    std::swap(nextTextures, heldTextures);
    RefreshSeamLinePairGroups(changed);
}

void UnReSetSeamLineNormalMapTexture::UndoChange(Editor2D* editor)
{
    UnReSetSeamLineNormalMapProperty::UndoChange(editor);
    ExchangeTextures();
}

void UnReSetSeamLineNormalMapTexture::RedoChange(Editor2D* editor)
{
    UnReSetSeamLineNormalMapProperty::RedoChange(editor);
    ExchangeTextures();
}

} // namespace Quilvane
