/*
 * Helpers that take a picture file to the materials of a selection and back to the row that shows
 * it. SelectedFaceMaterials gathers the materials, SortByFile separates those already showing the
 * file, LoadTexture gets the texture, CollectFabricsOf finds the fabrics concerned, and
 * ChangeMaterialsWithRecord applies an edit to them and records it. ShowTexture and MarkMixed
 * bring the row's look up to date. Nothing is kept between calls: the document and the main frame
 * are looked up through the item's page context each time, and either may be null.
 */
#include "PropertyGrid/TextureRowSupport.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "KqWidget/KqEditImage.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReSetMaterialParameter.h"

namespace Quilvane {

namespace TextureRowSupport {

Library* LibraryOf(const KqSubPropertyItemT& item)
{
    return item.GetPageContext().library;
}

MainFrameBase* FrameOf(const KqSubPropertyItemT& item)
{
    // The page's own frame wins; the library's frame is asked only when the context has none, so
    // the result is null when neither is there.
    if (MainFrameBase* frame = item.GetPageContext().mainFrame)
        return frame;
    Library* library = LibraryOf(item);
    return library != nullptr ? library->GetMainFrame() : nullptr;
}

bool IsVectorGraphicPath(const QString& path, bool foldCase)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // The suffix starts after the last dot of the whole path, so "motif.v2.pdf" gives "pdf".
    // Without foldCase "motif.PDF" does not match.
    QString suffix = path.mid(dot + 1);
    if (foldCase)
        suffix = suffix.toLower();
    return suffix == QStringLiteral("ai") || suffix == QStringLiteral("pdf");
}

bool IsReadableImageFile(const QString& path)
{
    if (!KqEditImage::IsAcceptableImageFile(path))
        return false;
    // Opening the file is the actual test for read access; the QFile closes it again when it goes
    // out of scope.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

Texture* LoadTexture(const KqSubPropertyItemT& item, const QString& path, int /*page*/, bool foldCase)
{
    // Pages of vector-graphic files are not turned into pictures here: such
    // a file gives no texture.
    if (IsVectorGraphicPath(path, foldCase))
        return nullptr;
    Library* library = LibraryOf(item);
    return library != nullptr ? library->AddTexture(path) : nullptr;
}

QString SourceFileName(const Texture& texture)
{
    // A texture without an image object can still name its file itself.
    const Image* image = texture.GetImage();
    if (image == nullptr)
        return texture.GetFileName();
    return image->IsVectorGraphicSource() ? image->GetAIFileName() : image->GetFileName();
}

bool UsesFile(const Texture& texture, const QString& path, int page)
{
    if (SourceFileName(texture) != path)
        return false;
    // For other files the name alone decides and page is ignored. For "ai" and "pdf" two textures
    // of the same file differ by page, so page 2 does not count as a match when page 1 is shown.
    if (!IsVectorGraphicPath(path, false))
        return true;
    const Image* image = texture.GetImage();
    return image != nullptr && static_cast<int>(image->GetAIFilePageNo()) == page;
}

void SortByFile(const std::vector<FaceMaterial*>& materials, int textureType, const QString& path, int page,
                std::vector<FaceMaterial*>& changed, std::vector<FaceMaterial*>& unchanged)
{
    for (FaceMaterial* material : materials) {
        const Texture* current = material->FindTextureByType(textureType);
        // A material with no texture of this type counts as changed. Both lists are appended to,
        // not cleared, and keep the order of the input.
        if (current != nullptr && UsesFile(*current, path, page))
            unchanged.push_back(material);
        else
            changed.push_back(material);
    }
}

void ShowLoadFailure(const QString& path)
{
    ShowMessageBox(QCoreApplication::translate("KqEditImage", "The image could not be loaded as a texture:\n%1")
                       .arg(QFileInfo(path).fileName()));
}

void ShowTexture(KqEditImage& editor, const Texture* texture)
{
    // A missing texture, a texture without a picture and a null QImage all end in the same cleared
    // thumbnail.
    const QImage* picture = texture != nullptr ? texture->GetPixmap() : nullptr;
    if (picture == nullptr || picture->isNull())
        editor.ClearThumbnail();
    else
        editor.SetThumbnail(picture);
}

void MarkMixed(KqEditImage& editor, KqSubPropertyItemT& item, bool mixed)
{
    item.SetMixed(mixed);
    // A hidden caption is left out, so only the thumbnail's own label takes the palette.
    if (!editor.label->isHidden())
        item.SetModifiedPalette(editor.label, editor.lbModif, mixed);
    else
        item.SetModifiedPalette(editor.lbModif, mixed);
}

std::vector<FaceMaterial*> SelectedFaceMaterials(const KqSubPropertyItemT& item, int face, const char* source, int line)
{
    std::vector<Element*> related;
    KqSubPropertyItemT::CollectRelatedElements(related, item.GetSelectedElements(), face);
    std::vector<FaceMaterial*> materials;
    for (Element* element : related) {
        auto* material = dynamic_cast<FaceMaterial*>(element);
        if (source != nullptr)
            kqAssert(material != nullptr, source, line);
        // Several elements can lead to the same material, so it is looked up before it is added;
        // otherwise an edit would copy and change it twice. The null check is needed besides the
        // assertion, which runs only when a source is given.
        if (material != nullptr && std::find(materials.begin(), materials.end(), material) == materials.end())
            materials.push_back(material);
    }
    return materials;
}

void CollectFabricsOf(const Library& library, const std::vector<FaceMaterial*>& materials, FabricLibrary& fabrics)
{
    const FabricLibrary& listed = library.GetFabrics();
    for (const FaceMaterial* material : materials) {
        std::shared_ptr<Fabric> fabric = Library::FindFabricOfMaterial(material, listed);
        // The search also covers fabrics the caller had already put in the list, so repeated calls
        // do not add one twice.
        if (fabric && std::find(fabrics.begin(), fabrics.end(), fabric) == fabrics.end())
            fabrics.push_back(fabric);
    }
}

void RefreshColorways(const KqSubPropertyItemT& item)
{
    if (MainFrameBase* frame = FrameOf(item))
        frame->RefreshColorwayList();
}

void ChangeMaterialsWithRecord(KqSubPropertyItemT& item, const std::vector<FaceMaterial*>& materials,
                               const FabricLibrary& fabrics, const std::function<void(FaceMaterial&)>& change)
{
    std::vector<std::unique_ptr<Material>> previous;
    std::vector<Material*> targets;
    for (FaceMaterial* material : materials) {
        // The copy must be taken before change runs, since it is what the undo record restores.
        // previous and targets grow together, so entry i of one belongs to entry i of the other.
        auto copy = std::make_unique<Material>();
        copy->CopyFrom(*material);
        previous.push_back(std::move(copy));
        targets.push_back(material);
        change(*material);
    }
    // Fabrics follow only after the last material has changed, so a fabric using several of them
    // is refreshed once, with the final values.
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        fabric->UpdatePatternMaterials();
        fabric->RefreshSwatches();
    }
    if (MainFrameBase* frame = FrameOf(item))
        frame->RebuildFabricList(true);
    RefreshColorways(item);
    const PropertyPageContext& context = item.GetPageContext();
    // Where the context cannot record, the edit stays in force and the copies are simply dropped
    // at the end of the function.
    if (PropertyApplyDetail::CanRecord(context)) {
        PropertyApplyDetail::PushRecord(context, std::make_unique<UnReSetMaterialParameter>(
                                                     context.patternEditor, targets, std::move(previous), 0));
    }
}

} // namespace TextureRowSupport

} // namespace Quilvane
