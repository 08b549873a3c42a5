#include "Source/PatternEditor/UnRe/UnReResetMaterial.h"

#include <algorithm>

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

namespace Quilvane {

UnReResetMaterial::UnReResetMaterial(Editor2D* editor, const FabricLibrary& fabrics,
                                     const std::vector<unsigned int>& faces,
                                     const std::vector<FaceMaterial*>& materials,
                                     std::vector<std::unique_ptr<Material>> previous, int colorway)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Reset Material"))
    , fabrics(fabrics)
    , faces(faces)
    , materials(materials)
    , previous(std::move(previous))
    , colorway(colorway)
{
    // The reset is done by the time the record is made: the views show it.
    Refresh();
}

UnReResetMaterial::~UnReResetMaterial() = default;

void UnReResetMaterial::UndoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

void UnReResetMaterial::RedoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReResetMaterial::Apply(bool undo)
{
    Library* library = Library::GetInstance();
    const int shown = library->GetCurrentColorwayIndex();
    library->SwitchColorwayQuietly(colorway);
    const Material defaults;
    const size_t count = std::min({fabrics.size(), faces.size(), previous.size()});
    for (size_t step = 0; step < count; ++step) {
        // Undo walks back, so that a fabric listed for several faces ends as
        // it began.
        const size_t i = undo ? count - 1 - step : step;
        const std::shared_ptr<Fabric>& fabric = fabrics[i];
        FaceMaterial* material = materials.At(i);
        if (!fabric || material == nullptr || !previous[i])
            continue;
        if (faces[i] != kFaceFront)
            fabric->SetFaceMaterial(faces[i], undo ? material : nullptr);
        material->CopyFrom(undo ? *previous[i] : defaults);
    }
    for (const std::shared_ptr<Fabric>& fabric : fabrics)
        if (fabric)
            fabric->RenameFaceMaterials();
    library->SwitchColorwayQuietly(shown);
    Refresh();
}

void UnReResetMaterial::Refresh()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        if (!fabric)
            continue;
        fabric->UpdatePatternMaterials();
        fabric->RefreshSwatches();
        if (frame != nullptr)
            frame->RefreshFabricItem(fabric.get());
    }
    if (frame != nullptr)
        frame->RefreshPropertyEditor();
}

} // namespace Quilvane
