#pragma once

#include <QString>

// The file kinds of the asset browser by extension: the kind icons and which
// kinds carry a picture of their own.

namespace Quilvane {

// The kind index of an extension: 0 to 32 for the listed extensions, matched
// exactly and case-sensitively (callers lower-case first), else
// kOtherFileKindIndex.
int GetFileKindIndex(const QString& extension);
constexpr int kOtherFileKindIndex = 33;
constexpr int kFileKindIconCount = kOtherFileKindIndex + 1;

// The extension of a kind index; "" for the other kind and beyond.
QString GetFileKindExtension(int index);

// "library_img_file_<ext>.svg" for a listed extension of the kind index,
// The extension of a kind index; "" for the other kind and beyond.
QString GetFileKindExtension(int index);

// "library_img_file_other.svg" for anything else.
QString GetKindIconFileName(const QString& extension);

// Plain picture kinds, whose thumbnail is the file itself (any letter case).
bool IsImageExtension(const QString& extension);

// The program's container kinds that embed a thumbnail (any letter case).
bool HasContainerThumbnail(const QString& extension);

// The picture kinds that patterns take as a graphic (the image filter of the
// open dialogs; any letter case).
bool IsSupportedImageExtension(const QString& extension);

// The kinds the main window opens by their extension; some only while the
// Library's feature switch for them is on (any letter case).
bool IsOpenableExtension(const QString& extension);

// The pictures and asset kinds whose library item has a context menu (any
// letter case); "zeru" and "sim" only while feature switch 105 is on.
bool IsAssetMenuExtension(const QString& extension);

} // namespace Quilvane
