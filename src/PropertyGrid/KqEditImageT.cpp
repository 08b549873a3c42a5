/*
 * Puts a picked image file on whatever the selection holds, takes it off again, and shows the
 * current one in the row. The type of the first selected element picks the route: puckering
 * styles, stitch normal maps, seam groups, and otherwise face materials or trims, depending on the
 * material mode. Each route copies or notes the former state before it changes anything, then
 * pushes a single undo record if the page can record. Texture reference counts tie the steps
 * together: a texture is held while it has no certain owner, because purges on the way free
 * unreferenced ones.
 */
#include "PropertyGrid/KqEditImageT.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

#include "PropertyGrid/TextureRowSupport.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/UnRe/UnReChangeFaceMaterialTexture.h"
#include "Source/PatternEditor/UnRe/UnReChangeTextureAvatar.h"
#include "Source/PatternEditor/UnRe/UnReSetPuckeringProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapTexture.h"
#include "Source/PatternEditor/UnRe/UnReSetStitchProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

constexpr const char* kEditorSource = "KqWidget/KqEditImageT";
constexpr int kWrongMaterialLine = 959;
constexpr const char* kItemSource = "PropertyGrid/KqSubPropertyItemT";
constexpr int kNullChangedLine = 1999;

} // namespace

namespace KqEditImageTDetail {

using namespace TextureRowSupport;

void ConnectImageSignals(KqEditImage& editor, std::array<QMetaObject::Connection, 2>& connections, bool connect)
{
    // Old connections go first, so connecting twice in a row does not make one image change arrive
    // twice. Disconnecting a connection that was never made is harmless in Qt.
    for (QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    if (!connect)
        return;
    connections[0] = QObject::connect(&editor, qOverload<const QString&>(&KqEditImage::ImageChanged), &editor,
                                      qOverload<const QString&>(&KqEditImage::OnTextureChanged));
    connections[1] = QObject::connect(&editor, qOverload<const QString&, int>(&KqEditImage::ImageChanged), &editor,
                                      qOverload<const QString&, int>(&KqEditImage::OnTextureChanged));
}

void SetEditable(KqEditImage& editor, KqSubPropertyItemT& item, bool editable)
{
    editor.lbModif->setObjectName(editable ? QStringLiteral("lbModif") : QStringLiteral("lbModif Not Using"));
    editor.lbModif->setEnabled(editable);
    editor.btModif->setEnabled(editable);
    editor.btDelete->setEnabled(editable);
    item.SetItemEnabled(editable);
}

void Refresh(KqEditImage& editor, KqSubPropertyItemT& item, const std::vector<Element*>& elements,
             const TextureOfElement& texture, bool mixed, const TextureEditorSettings& settings)
{
    MarkMixed(editor, item, mixed);
    std::vector<Texture*> textures;
    Element* first = elements.empty() ? nullptr : elements.front();
    // The argument is a typed null pointer that only carries the type to look for and is never
    // dereferenced. Elements of another type are skipped, while an owner without a texture adds a
    // null, which keeps its place in the list.
    const auto collectOwn = [&](auto* kind) {
        using Owner = std::remove_pointer_t<decltype(kind)>;
        for (Element* element : elements)
            if (dynamic_cast<Owner*>(element) != nullptr)
                textures.push_back(texture(element));
    };
    // The first element's type decides for the whole selection. AssignFile and RemoveTextures test
    // the same types, so a new kind of owner has to be added in all three, or the row would show
    // one thing and change another.
    if (dynamic_cast<PuckeringProperty*>(first) != nullptr) {
        collectOwn(static_cast<PuckeringProperty*>(nullptr));
    } else if (dynamic_cast<StitchNormalMapProperty*>(first) != nullptr) {
        collectOwn(static_cast<StitchNormalMapProperty*>(nullptr));
    } else if (dynamic_cast<SeamLinePairGroup*>(first) != nullptr) {
        collectOwn(static_cast<SeamLinePairGroup*>(nullptr));
    } else {
        std::vector<Element*> materials;
        KqSubPropertyItemT::CollectRelatedElements(materials, elements, settings.face);
        for (Element* material : materials)
            textures.push_back(texture(material));
    }
    // Only the first entry is shown. If the first owner has no texture and the second has one,
    // shown is null and the remembered file path stays as it was.
    const Texture* shown = textures.empty() ? nullptr : textures.front();
    if (shown != nullptr)
        editor.SetFilePath(SourceFileName(*shown));
    ShowTexture(editor, shown);
}

namespace {

// The material route of an assignment: true when the selection held
// materials (the page's refresh then shows the result).
bool AssignToMaterials(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings,
                       const QString& path, int page)
{
    // The result tells whether materials were found, not whether the file reached them. A failed
    // load has already been reported by SetTextureWithUndo, and the caller must not put the picked
    // image in the thumbnail then.
    const std::vector<FaceMaterial*> materials =
        SelectedFaceMaterials(item, settings.face, kEditorSource, kWrongMaterialLine);
    if (materials.empty())
        return false;
    FabricLibrary fabrics;
    CollectFabricsOf(*LibraryOf(item), materials, fabrics);
    std::vector<FaceMaterial*> changed;
    std::vector<FaceMaterial*> unchanged;
    SortByFile(materials, settings.textureType, path, page, changed, unchanged);
    const bool assigned = SetTextureWithUndo(item, editor.GetCaption(), changed, unchanged, path, page,
                                             settings.CurrentFace(), settings.undoable, settings.textureType);
    // After a failure the thumbnail goes back to what the first material still holds.
    if (!assigned)
        ShowTexture(editor, materials.front()->FindTextureByType(settings.textureType));
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        fabric->RefreshSwatches();
        fabric->SetBackTextureAngle(fabric->GetFaceTextureAngle(kFaceFront));
    }
    return true;
}

// The update level of the records of style changes.
constexpr int kStyleUpdateLevel = 4;

std::vector<PuckeringProperty*> SelectedPuckerings(const KqSubPropertyItemT& item)
{
    std::vector<PuckeringProperty*> styles;
    CollectElementsOfType<PuckeringProperty>(item.GetSelectedElements(), styles);
    return styles;
}

void RecordPuckerings(KqSubPropertyItemT& item, const QString& label, const std::vector<PuckeringProperty*>& styles,
                      std::vector<std::unique_ptr<PuckeringProperty>> previous)
{
    // previous[i] must be the copy of styles[i] from before the change. If the page cannot record,
    // the copies are freed on return and the change stands without an undo step.
    const PropertyPageContext& context = item.GetPageContext();
    if (PropertyApplyDetail::CanRecord(context))
        PropertyApplyDetail::PushRecord(
            context, std::make_unique<UnReSetPuckeringProperty>(context.patternEditor, label, styles,
                                                                std::move(previous), kStyleUpdateLevel));
}

// The puckering route: every selected style shows the picture and names its
// file as its source.
void AssignToPuckerings(KqSubPropertyItemT& item, const QString& label, Texture* texture, const QString& path)
{
    const std::vector<PuckeringProperty*> styles = SelectedPuckerings(item);
    if (styles.empty())
        return;
    std::vector<std::unique_ptr<PuckeringProperty>> previous;
    for (PuckeringProperty* style : styles) {
        // The copy comes before both setters, so that the record holds the old texture together
        // with the old path.
        previous.push_back(std::make_unique<PuckeringProperty>(*style));
        style->SetTexture(texture);
        style->SetSourceFilePath(path);
    }
    // The lines that use the styles are updated before the record is pushed, and the style list is
    // refreshed last, when both are done.
    UpdatePuckeringLinesByCode(kUpdateCodePuckeringStyles, styles);
    RecordPuckerings(item, label, styles, std::move(previous));
    if (MainFrameBase* frame = FrameOf(item))
        frame->RefreshPuckeringStyleList();
}

void RemoveFromPuckerings(KqSubPropertyItemT& item, const QString& label, int textureType)
{
    std::vector<PuckeringProperty*> styles;
    std::vector<std::unique_ptr<PuckeringProperty>> previous;
    for (PuckeringProperty* style : SelectedPuckerings(item)) {
        FaceMaterial* material = style->GetFaceMaterial();
        // A style without a texture of this type takes no part, so it is neither copied nor
        // recorded. If this leaves no style, no empty undo step appears.
        if (material == nullptr || material->FindTextureByType(textureType) == nullptr)
            continue;
        previous.push_back(std::make_unique<PuckeringProperty>(*style));
        styles.push_back(style);
        material->RemoveTexturesByType(textureType);
    }
    if (!styles.empty())
        RecordPuckerings(item, label, styles, std::move(previous));
}

// The stitch normal-map route: the owning stitches are copied whole (their
// normal maps and materials with them), so that undo gives every stitch its
// former picture back.
struct StitchOwners {
    // owners[i] and previous[i] belong together, while maps can be longer than both: two selected
    // maps of one stitch give two maps, one owner and one copy.
    std::vector<StitchNormalMapProperty*> maps;
    std::vector<StitchProperty*> owners;
    std::vector<std::unique_ptr<StitchProperty>> previous;
};

// The selected normal maps that have an owning stitch (keep tells which of
// them take part); each owner once, copied before anything changes.
StitchOwners SelectedStitchOwners(const KqSubPropertyItemT& item,
                                  const std::function<bool(const StitchNormalMapProperty&)>& keep)
{
    StitchOwners found;
    std::vector<StitchNormalMapProperty*> maps;
    CollectElementsOfType<StitchNormalMapProperty>(item.GetSelectedElements(), maps);
    for (StitchNormalMapProperty* map : maps) {
        StitchProperty* owner = map->GetOwner();
        // A map without an owner is left unchanged, because there would be no stitch to copy for
        // the undo record.
        if (owner == nullptr || !keep(*map))
            continue;
        // The map is added before the search for its owner, so a second map of a known stitch is
        // still changed. Only the copy is skipped, which was already made for the first map.
        found.maps.push_back(map);
        if (std::find(found.owners.begin(), found.owners.end(), owner) != found.owners.end())
            continue;
        found.owners.push_back(owner);
        found.previous.push_back(std::make_unique<StitchProperty>(*owner));
    }
    return found;
}

void RecordStitches(KqSubPropertyItemT& item, const QString& label, StitchOwners& found)
{
    const PropertyPageContext& context = item.GetPageContext();
    // The copies are moved into the record, so found must not be recorded a second time. The call
    // has to come after the maps are changed, as the owners are passed in their new state.
    if (!found.owners.empty() && PropertyApplyDetail::CanRecord(context))
        PropertyApplyDetail::PushRecord(
            context, std::make_unique<UnReSetStitchProperty>(context.patternEditor, label, found.owners,
                                                             std::move(found.previous), kStyleUpdateLevel, true));
}

void AssignToStitchNormalMaps(KqSubPropertyItemT& item, const QString& label, Texture* texture)
{
    StitchOwners found = SelectedStitchOwners(item, [](const StitchNormalMapProperty&) { return true; });
    for (StitchNormalMapProperty* map : found.maps)
        map->SetTexture(texture);
    RecordStitches(item, label, found);
}

void RemoveFromStitchNormalMaps(KqSubPropertyItemT& item, const QString& label)
{
    // Only maps that show a picture take part, so a stitch whose selected maps are all empty is
    // neither copied nor recorded.
    StitchOwners found =
        SelectedStitchOwners(item, [](const StitchNormalMapProperty& map) { return map.GetTexture() != nullptr; });
    for (StitchNormalMapProperty* map : found.maps)
        map->ClearTexture();
    RecordStitches(item, label, found);
}

// The seam route: each group's normal map is copied with its own picture,
// which the record gives back on undo.
void ChangeSeamNormalMaps(KqSubPropertyItemT& item, const QString& label, Texture* texture)
{
    std::vector<SeamLinePairGroup*> all;
    CollectElementsOfType<SeamLinePairGroup>(item.GetSelectedElements(), all);
    std::vector<SeamLinePairGroup*> groups;
    UnReSetSeamLineNormalMapProperty::Copies previous;
    std::vector<Texture*> previousTextures;
    for (SeamLinePairGroup* group : all) {
        SeamLineNormalMapProperty* own = group->GetNormalMap();
        // A null texture means removal, and then groups that show no picture are skipped. An
        // assignment takes every group that has a normal map, with or without a picture.
        if (own == nullptr || (texture == nullptr && own->GetTexture() == nullptr))
            continue;
        auto copy = std::make_unique<SeamLineNormalMapProperty>();
        copy->CopyFrom(own);
        copy->LoadTexture(*own);
        // The three lists grow together and only after the skip above, so one index means the same
        // group in previous, previousTextures and groups. The record relies on that pairing.
        previous.push_back(std::move(copy));
        previousTextures.push_back(own->GetTexture());
        groups.push_back(group);
    }
    if (groups.empty())
        return;
    // No group changes until every copy is made. The refresh then runs once for all of them.
    for (SeamLinePairGroup* group : groups)
        group->SetNormalMapTexture(texture);
    RefreshSeamLinePairGroups(groups);
    const PropertyPageContext& context = item.GetPageContext();
    if (PropertyApplyDetail::CanRecord(context))
        PropertyApplyDetail::PushRecord(context, std::make_unique<UnReSetSeamLineNormalMapTexture>(
                                                     context.patternEditor, label, groups, std::move(previous),
                                                     previousTextures, kStyleUpdateLevel));
}

// The material a trim row changes for the element: a trim mesh's, a button
// style's first mesh's, or a material handed to the row itself; null for
// others. owner is the element the record names (the mesh, or the material).
Material* TrimMaterialOf(Element* element, ButtonHeadStyle*& style, Element*& owner)
{
    style = dynamic_cast<ButtonHeadStyle*>(element);
    // A button style without a mesh gives null for both the result and owner, but style is still
    // set. A mesh without a material gives a null result with owner set, so callers test the
    // result first.
    MatMesh* mesh = style != nullptr ? style->GetFirstTrimMesh() : dynamic_cast<MatMesh*>(element);
    if (mesh != nullptr) {
        owner = mesh;
        return mesh->GetMaterial();
    }
    auto* material = style == nullptr ? dynamic_cast<Material*>(element) : nullptr;
    owner = material;
    return material;
}

// After a button style's material changed: its fabric in every colourway,
// and the buttons drawn with it.
void RefreshButtonStyles(KqSubPropertyItemT& item, const std::vector<ButtonHeadStyle*>& styles)
{
    // Each style's materials are brought up to date before the frame redraws its lists, so that
    // the lists are built from the new state.
    for (ButtonHeadStyle* style : styles)
        style->RefreshColorwayMaterials();
    if (MainFrameBase* frame = FrameOf(item)) {
        frame->UpdateButtonStyleList();
        frame->RefreshColorwayList();
    }
}

// What a trim row changed: each mesh's texture before and after, and the
// button styles changed.
struct TrimTextureChange {
    // before, after and meshes share one index. styles stands apart from them, since a changed
    // style adds nothing to the other three.
    std::vector<Texture*> before;
    std::vector<Texture*> after;
    std::vector<Element*> meshes;
    std::vector<ButtonHeadStyle*> styles;
};

// Button styles are shared look presets, changed without a record; the
// meshes' change is one step.
void FinishTrimChange(KqSubPropertyItemT& item, const QString& label, const TrimTextureChange& change, int textureType)
{
    // Styles leave here after their refresh, before the recording step below.
    if (!change.styles.empty()) {
        RefreshButtonStyles(item, change.styles);
        return;
    }
    const PropertyPageContext& context = item.GetPageContext();
    if (!change.meshes.empty() && PropertyApplyDetail::CanRecord(context))
        PropertyApplyDetail::PushRecord(context, std::make_unique<UnReChangeTextureAvatar>(context.patternEditor, label,
                                                                                           change.before, change.after,
                                                                                           change.meshes, textureType));
}

// The trim route: the texture goes to each mesh's material.
void AssignToTrims(KqSubPropertyItemT& item, const QString& label, Texture* texture, int textureType)
{
    TrimTextureChange change;
    for (Element* element : item.GetSelectedElements()) {
        ButtonHeadStyle* style = nullptr;
        Element* owner = nullptr;
        Material* material = TrimMaterialOf(element, style, owner);
        if (material == nullptr)
            continue;
        // The former texture is looked up before AddTexture runs; afterwards the lookup could find
        // the new one. All trims share the one texture passed in, so after holds the same pointer
        // for each mesh.
        if (style == nullptr) {
            change.before.push_back(material->FindTextureByType(textureType));
            change.after.push_back(texture);
            change.meshes.push_back(owner);
        } else {
            change.styles.push_back(style);
        }
        texture->SetTextureType(textureType);
        material->AddTexture(texture);
    }
    FinishTrimChange(item, label, change, textureType);
}

void RemoveFromTrims(KqSubPropertyItemT& item, const QString& label, int textureType)
{
    TrimTextureChange change;
    // Held until the record has them, so that the removal's purge keeps them.
    std::vector<Texture*> held;
    for (Element* element : item.GetSelectedElements()) {
        ButtonHeadStyle* style = nullptr;
        Element* mesh = nullptr;
        Material* material = TrimMaterialOf(element, style, mesh);
        Texture* old = material != nullptr ? material->FindTextureByType(textureType) : nullptr;
        if (old == nullptr)
            continue;
        // Only textures that go into the record's lists are held. A style's old texture gets no
        // extra count, so a purge may free it once nothing else refers to it.
        if (style == nullptr) {
            old->IncreaseReferCount();
            held.push_back(old);
        }
        material->RemoveTexturesByType(textureType);
        if (textureType == kTextureNormalMap)
            material->SetGeneratedNormalIntensity(0);
        if (style != nullptr) {
            change.styles.push_back(style);
        } else {
            change.before.push_back(old);
            // Read back after the removal instead of taken as null, so the record holds whatever
            // the material now reports for this type.
            change.after.push_back(material->FindTextureByType(textureType));
            change.meshes.push_back(mesh);
        }
    }
    FinishTrimChange(item, label, change, textureType);
    // These counts are given back once the record has been pushed. Without a record nothing here
    // keeps the old textures, and the purge that RemoveTextures runs next can free them.
    for (Texture* texture : held)
        texture->DecreaseReferCount();
}

} // namespace

bool AssignFile(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings,
                const QString& path, int page)
{
    // The path is stored before any check, so the row names the picked file even when it turns out
    // unreadable or fails to load. Past those checks the result is false in one case only:
    // material mode with no face material in the selection.
    editor.SetFilePath(path);
    Library* library = LibraryOf(item);
    if (library == nullptr || !IsReadableImageFile(path))
        return false;
    Texture* loaded = LoadTexture(item, path, page, false);
    if (loaded == nullptr) {
        if (!IsVectorGraphicPath(path, false))
            ShowLoadFailure(path);
        return false;
    }
    loaded->SetTextureType(settings.textureType);
    // Held while the owners take it, so that no purge on the way frees it.
    loaded->IncreaseReferCount();
    bool materialsFound = false;
    bool assigned = false;
    const std::vector<Element*>& selection = item.GetSelectedElements();
    Element* first = selection.empty() ? nullptr : selection.front();
    // The style types are tested before the material mode, so a selected style takes its own route
    // whatever that setting says.
    if (dynamic_cast<PuckeringProperty*>(first) != nullptr) {
        AssignToPuckerings(item, editor.GetCaption(), loaded, path);
        assigned = true;
    } else if (dynamic_cast<StitchNormalMapProperty*>(first) != nullptr) {
        AssignToStitchNormalMaps(item, editor.GetCaption(), loaded);
        assigned = true;
    } else if (dynamic_cast<SeamLinePairGroup*>(first) != nullptr) {
        ChangeSeamNormalMaps(item, editor.GetCaption(), loaded);
        assigned = true;
    } else if (settings.materialMode) {
        // This route does not hand out loaded: SetTextureWithUndo loads a separate texture for
        // each changed material and may purge on the way, which loaded survives through the count
        // raised above. If no material is found, loaded still serves for the thumbnail.
        materialsFound = AssignToMaterials(editor, item, settings, path, page);
        assigned = materialsFound;
    } else {
        AssignToTrims(item, editor.GetCaption(), loaded, settings.textureType);
        assigned = true;
    }
    if (!materialsFound)
        ShowTexture(editor, loaded);
    // The thumbnail is drawn before the count drops, because the purge may free loaded if no owner
    // has taken it. loaded must not be used below this point.
    loaded->DecreaseReferCount();
    library->PurgeUnreferencedTextures();
    RefreshColorways(item);
    library->RedrawViews();
    Q_EMIT editor.TextureChanged();
    return assigned;
}

void RemoveTextures(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings)
{
    if (LibraryOf(item) == nullptr)
        return;
    const std::vector<Element*>& selection = item.GetSelectedElements();
    Element* first = selection.empty() ? nullptr : selection.front();
    const bool styleRoute = dynamic_cast<PuckeringProperty*>(first) != nullptr ||
                            dynamic_cast<StitchNormalMapProperty*>(first) != nullptr ||
                            dynamic_cast<SeamLinePairGroup*>(first) != nullptr;
    if (styleRoute) {
        if (dynamic_cast<PuckeringProperty*>(first) != nullptr)
            RemoveFromPuckerings(item, editor.GetCaption(), settings.textureType);
        else if (dynamic_cast<StitchNormalMapProperty*>(first) != nullptr)
            RemoveFromStitchNormalMaps(item, editor.GetCaption());
        else
            ChangeSeamNormalMaps(item, editor.GetCaption(), nullptr);
        // The thumbnail is emptied before the purge, which can free the texture it was showing.
        editor.ClearThumbnail();
        LibraryOf(item)->PurgeUnreferencedTextures();
        LibraryOf(item)->RedrawViews();
        return;
    }
    // Trims are handled here and leave early, so the code below can count on material mode.
    if (!settings.materialMode) {
        RemoveFromTrims(item, editor.GetCaption(), settings.textureType);
        editor.ClearThumbnail();
        LibraryOf(item)->PurgeUnreferencedTextures();
        LibraryOf(item)->RedrawViews();
        return;
    }
    const std::vector<FaceMaterial*> materials =
        SelectedFaceMaterials(item, settings.face, kEditorSource, kWrongMaterialLine);
    // With no face material the thumbnail keeps its picture, since nothing was removed.
    if (materials.empty())
        return;
    FabricLibrary fabrics;
    CollectFabricsOf(*LibraryOf(item), materials, fabrics);
    const int textureType = settings.textureType;
    ChangeMaterialsWithRecord(item, materials, fabrics,
                              [textureType](FaceMaterial& material) { material.RemoveTexturesByType(textureType); });
    editor.ClearThumbnail();
    LibraryOf(item)->RedrawViews();
}

} // namespace KqEditImageTDetail

bool SetTextureWithUndo(KqSubPropertyItemT& item, const QString& label, const std::vector<FaceMaterial*>& changed,
                        const std::vector<FaceMaterial*>& unchanged, const QString& path, int page, int face,
                        bool undoable, int textureType)
{
    using namespace TextureRowSupport;
    Library* library = LibraryOf(item);
    // An empty changed list is accepted as long as unchanged has entries: no texture is loaded,
    // but the step is still recorded with both lists and the result is true.
    if (library == nullptr || (changed.empty() && unchanged.empty()))
        return false;
    // A null entry is reported here and refused by the next check, before a texture is loaded or a
    // count raised.
    for (const FaceMaterial* material : changed)
        kqAssert(material != nullptr, kItemSource, kNullChangedLine);
    if (std::find(changed.begin(), changed.end(), nullptr) != changed.end())
        return false;

    // Every texture is loaded before any material is touched: a file that
    // fails halfway leaves every material as it was.
    std::vector<Texture*> loaded;
    // Each changed material gets a texture of its own, so three materials mean three loads of the
    // same file, each held with one count. If the third load fails, the two counts taken so far
    // are dropped, the purge clears those textures, and the call ends with false.
    for (size_t i = 0; i < changed.size(); ++i) {
        Texture* texture = LoadTexture(item, path, page, true);
        if (texture == nullptr) {
            for (Texture* taken : loaded)
                taken->DecreaseReferCount();
            library->PurgeUnreferencedTextures();
            ShowLoadFailure(path);
            return false;
        }
        texture->IncreaseReferCount();
        loaded.push_back(texture);
    }

    std::vector<Texture*> oldTextures;
    std::vector<UnReChangeFaceMaterialTexture::NormalMapState> statesBefore;
    // changed, oldTextures, statesBefore and loaded share one index. A material without an old
    // texture adds a null to keep the lists in step. Texture and state must both be read before
    // the next loop alters the material, and the extra count keeps the old texture alive once it
    // is replaced.
    for (FaceMaterial* material : changed) {
        Texture* old = material->FindTextureByType(textureType);
        if (old != nullptr)
            old->IncreaseReferCount();
        oldTextures.push_back(old);
        statesBefore.push_back(UnReChangeFaceMaterialTexture::StateOf(*material));
    }
    for (size_t i = 0; i < changed.size(); ++i) {
        FaceMaterial* material = changed[i];
        loaded[i]->SetTextureType(textureType);
        material->AddTexture(loaded[i], true);
        // At a strength of 0 a new normal map would have no visible effect, so 0 becomes 10, while
        // a set value such as 35 stays. The state for undo was taken in the loop above, before
        // this change.
        if (textureType == kTextureNormalMap && material->GetNormalIntensityPercent() == 0)
            material->SetNormalIntensityPercent(10);
    }

    MainFrameBase* frame = FrameOf(item);
    if (frame != nullptr)
        frame->RebuildFabricList(true);
    // Gathered from the changed materials alone; fabrics that only hold unchanged ones need no
    // update.
    FabricLibrary fabrics;
    CollectFabricsOf(*library, changed, fabrics);
    for (const std::shared_ptr<Fabric>& fabric : fabrics)
        fabric->UpdatePatternMaterials();

    const PropertyPageContext& context = item.GetPageContext();
    // Every count raised above ends in one of two ways: it passes to the record, or the other
    // branch gives it back. The vectors are moved from in the first case and must not be read
    // afterwards.
    if (undoable && PropertyApplyDetail::CanRecord(context)) {
        // The record takes the counts raised above.
        PropertyApplyDetail::PushRecord(
            context, std::make_unique<UnReChangeFaceMaterialTexture>(context.patternEditor, label, changed, unchanged,
                                                                     std::move(oldTextures), std::move(loaded),
                                                                     std::move(statesBefore), textureType, face));
    } else {
        // Without a record nobody can ask for the old textures again, so their counts go, nulls
        // skipped, and the purge may free them. The new textures lose only the extra count from
        // loading.
        for (Texture* texture : oldTextures)
            if (texture != nullptr)
                texture->DecreaseReferCount();
        for (Texture* texture : loaded)
            texture->DecreaseReferCount();
        library->PurgeUnreferencedTextures();
        for (const std::shared_ptr<Fabric>& fabric : fabrics)
            fabric->RefreshSwatches();
    }
    // Runs on both ways, after the materials and the counts are final.
    RefreshColorways(item);
    return true;
}

} // namespace Quilvane
