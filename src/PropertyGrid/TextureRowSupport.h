#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Fabric/FabricLibrary.h"

namespace Quilvane {

class FaceMaterial;
class KqEditImage;
class KqSubPropertyItemT;
class Library;
class MainFrameBase;
class Texture;

// What the texture rows share: where their page's document is, how a file
// becomes a texture, how a material is told to keep or take a file, and how
// a row shows a texture.
namespace TextureRowSupport {

// The document of the item's page; null for a row shown without one, which
// then changes nothing.
Library* LibraryOf(const KqSubPropertyItemT& item);
MainFrameBase* FrameOf(const KqSubPropertyItemT& item);

// Whether the text after the last dot is "ai" or "pdf" (with foldCase, in
// any case).
bool IsVectorGraphicPath(const QString& path, bool foldCase);
// A regular file within the size a texture may have, that can be opened.
bool IsReadableImageFile(const QString& path);
// A texture of the file through the document's texture list; null when the
// image cannot be had or is a page of a vector-graphic file.
Texture* LoadTexture(const KqSubPropertyItemT& item, const QString& path, int page, bool foldCase);
// The file the texture's picture came from: a vector-graphic source's own
// name, else the image's file.
QString SourceFileName(const Texture& texture);
// Whether the texture shows that file (and, for a vector-graphic file,
// that page).
bool UsesFile(const Texture& texture, const QString& path, int page);
// Materials whose texture of the kind shows the file go to unchanged, the
// others to changed.
void SortByFile(const std::vector<FaceMaterial*>& materials, int textureType, const QString& path, int page,
                std::vector<FaceMaterial*>& changed, std::vector<FaceMaterial*>& unchanged);
// Tells the user that the file gave no texture.
void ShowLoadFailure(const QString& path);
// The texture's picture in the thumbnail; cleared without one.
void ShowTexture(KqEditImage& editor, const Texture* texture);
// The thumbnail, and the caption when it shows, in the mixed colour or not.
void MarkMixed(KqEditImage& editor, KqSubPropertyItemT& item, bool mixed);
// The face materials of the item's selection for the face, each once. With
// a source, an owner whose material is of another class is a programming
// error reported at that source and line.
std::vector<FaceMaterial*> SelectedFaceMaterials(const KqSubPropertyItemT& item, int face, const char* source,
                                                 int line);
// Appends the document's fabrics that show the materials, each once.
void CollectFabricsOf(const Library& library, const std::vector<FaceMaterial*>& materials, FabricLibrary& fabrics);
// The main frame's colourway list follows.
void RefreshColorways(const KqSubPropertyItemT& item);
// Runs change on each face material as one undo step (each is copied just
// before); then the fabrics' patterns and swatches, the fabric list and the
// colourway list follow.
void ChangeMaterialsWithRecord(KqSubPropertyItemT& item, const std::vector<FaceMaterial*>& materials,
                               const FabricLibrary& fabrics, const std::function<void(FaceMaterial&)>& change);

} // namespace TextureRowSupport

} // namespace Quilvane
