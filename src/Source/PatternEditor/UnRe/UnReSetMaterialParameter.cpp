#include "Source/PatternEditor/UnRe/UnReSetMaterialParameter.h"

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"

namespace Quilvane {

namespace {

std::unique_ptr<Material> CopyOf(const Material& material)
{
    auto copy = std::make_unique<Material>();
    copy->CopyFrom(material);
    return copy;
}

} // namespace

UnReSetMaterialParameter::UnReSetMaterialParameter(Editor2D* editor, const std::vector<Material*>& materials,
                                                   std::vector<std::unique_ptr<Material>> before, int flag)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Edit Material"))
    , previous(std::move(before))
{
    kqAssert(flag == 0, "Source/PatternEditor/UndoFunctions", __LINE__);
    for (Material* material : materials) {
        ids.push_back(material != nullptr ? material->GetID() : 0u);
        next.push_back(material != nullptr ? CopyOf(*material) : nullptr);
    }
    previous.resize(ids.size());
}

UnReSetMaterialParameter::~UnReSetMaterialParameter() = default;

void UnReSetMaterialParameter::UndoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

void UnReSetMaterialParameter::RedoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReSetMaterialParameter::Apply(bool undo)
{
    std::vector<Material*> touched;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* material = dynamic_cast<Material*>(UIDElement::GetInstance()->Find(ids[i]));
        const std::unique_ptr<Material>& values = undo ? previous[i] : next[i];
        if (material == nullptr || !values)
            continue;
        material->CopyFrom(*values);
        CreateMaterialSwatchPixmap(material);
        touched.push_back(material);
    }
    RefreshFabricsShowingMaterials(touched);
}

} // namespace Quilvane
