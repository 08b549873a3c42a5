/*
 * Shows, assigns and resets the normal map of the face materials behind a selection. An assignment
 * first loads the picked file as a trial, then lets SetTextureWithUndo load the textures that the
 * materials really get, and reads the row back from the selection. A reset sends the materials
 * back to a generated map through one recorded change. Nothing is stored here: the library, the
 * selection and the settings arrive with each call.
 */
#include "PropertyGrid/KqEditImageNormalMap.h"

#include <QIcon>
#include <QToolButton>

#include "PropertyGrid/TextureRowSupport.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

namespace Quilvane {

namespace {

constexpr const char* kEditorSource = "KqWidget/KqEditImageNormalMap";
constexpr int kWrongMaterialLine = 294;

} // namespace

namespace KqEditImageNormalMapDetail {

using namespace TextureRowSupport;

void SetRefreshIcon(KqEditImage& editor)
{
    QIcon icon;
    const QString normal = QStringLiteral(":Quilvanix/Resources/Property/btn_icon_refresh_none.svg");
    const QString active = QStringLiteral(":Quilvanix/Resources/Property/btn_icon_refresh_over.svg");
    icon.addFile(normal, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    icon.addFile(active, QSize(1000, 1000), QIcon::Active, QIcon::Off);
    icon.addFile(active, QSize(1000, 1000), QIcon::Selected, QIcon::Off);
    editor.btDelete->setIcon(icon);
}

void Refresh(KqEditImage& editor, KqSubPropertyItemT& item, const std::vector<Element*>& elements,
             const TextureOfElement& texture, bool mixed, const TextureEditorSettings& settings)
{
    MarkMixed(editor, item, mixed);
    std::vector<Element*> materials;
    KqSubPropertyItemT::CollectRelatedElements(materials, elements, settings.face);
    const Texture* shown = nullptr;
    // The first face material decides, even when it has no normal map: the loop stops there and
    // null is passed on. With materials holding none and A, in that order, the row shows none.
    for (Element* material : materials) {
        if (dynamic_cast<FaceMaterial*>(material) == nullptr)
            continue;
        shown = texture(material);
        break;
    }
    ShowTexture(editor, shown);
}

void AssignFile(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings,
                const QString& path, int page)
{
    Library* library = LibraryOf(item);
    if (library == nullptr || !IsReadableImageFile(path))
        return;
    Texture* loaded = LoadTexture(item, path, page, true);
    if (loaded == nullptr) {
        // A vector graphic that gives no texture ends quietly; for other files the user gets the
        // failure message.
        if (!IsVectorGraphicPath(path, true))
            ShowLoadFailure(path);
        return;
    }
    loaded->SetTextureType(settings.textureType);
    // Without material mode no material changes and nothing is recorded, but the redraw and
    // TextureChanged below still follow.
    if (!settings.materialMode) {
        // The page takes the picked map from here.
        ShowTexture(editor, loaded);
    } else {
        const std::vector<FaceMaterial*> materials =
            SelectedFaceMaterials(item, settings.face, kEditorSource, kWrongMaterialLine);
        // The trial texture has no owner at this point, so the purge clears it away.
        // TextureChanged is not emitted, as nothing was assigned.
        if (materials.empty()) {
            library->PurgeUnreferencedTextures();
            return;
        }
        FabricLibrary fabrics;
        CollectFabricsOf(*LibraryOf(item), materials, fabrics);
        std::vector<FaceMaterial*> changed;
        std::vector<FaceMaterial*> unchanged;
        // Both lists go to SetTextureWithUndo, which loads a texture for each entry of changed and
        // hands unchanged to the undo record alone.
        SortByFile(materials, settings.textureType, path, page, changed, unchanged);
        // A failed assignment changes no material, so the rows already show
        // what the materials hold.
        SetTextureWithUndo(item, editor.GetCaption(), changed, unchanged, path, page, settings.CurrentFace(),
                           settings.undoable, settings.textureType);
        // The texture loaded to test the file was not given to anyone.
        library->PurgeUnreferencedTextures();
        for (const std::shared_ptr<Fabric>& fabric : fabrics)
            fabric->RefreshSwatches();
        // The row is read back before its dependents, so that they refresh after the materials and
        // the row have settled.
        editor.RefreshFromElements(item.GetSelectedElements());
        item.RefreshDependents();
    }
    RefreshColorways(item);
    library->RedrawViews();
    Q_EMIT editor.TextureChanged();
}

void ResetToGenerated(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings)
{
    Library* library = LibraryOf(item);
    if (library == nullptr)
        return;
    if (settings.materialMode) {
        const std::vector<FaceMaterial*> materials =
            SelectedFaceMaterials(item, settings.face, kEditorSource, kWrongMaterialLine);
        FabricLibrary fabrics;
        CollectFabricsOf(*LibraryOf(item), materials, fabrics);
        // The test looks at each fabric's material for the row's face, not at the list to be
        // changed. One hit is enough: of three fabrics with one normal map between them, all the
        // selected materials go through the change below. With no hit there is no change and no
        // record.
        bool anyNormalMap = false;
        for (const std::shared_ptr<Fabric>& fabric : fabrics) {
            const FaceMaterial* face = fabric->GetFaceMaterial(static_cast<unsigned>(settings.face));
            if (face != nullptr && face->FindTextureByType(kTextureNormalMap) != nullptr)
                anyNormalMap = true;
        }
        if (anyNormalMap && !materials.empty()) {
            // A material with a base texture switches to the map made from it
            // (the file's path is remembered); one without has nothing to
            // make a map from and only lets the file go.
            ChangeMaterialsWithRecord(item, materials, fabrics, [](FaceMaterial& material) {
                if (material.GetBaseColorTexture() != nullptr)
                    material.SetNormalMapFromFile(false);
                else
                    material.RemoveTexturesByType(kTextureNormalMap);
            });
            editor.RefreshFromElements(item.GetSelectedElements());
            item.RefreshDependents();
        }
    }
    // Reached in every case once there is a library, also when no material was changed.
    library->RedrawViews();
}

} // namespace KqEditImageNormalMapDetail

} // namespace Quilvane
