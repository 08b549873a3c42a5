/*
 * Sorts file extensions into the groups the asset browser works with: icon kinds, previewable
 * pictures, containers with thumbnails and files that can be opened. The kind index is a position
 * in one fixed table, and the icon names are built from that same table. The other questions are
 * answered from separate lists, so a new extension may need adding in several places.
 */
#include "AssetBrowser/LibraryFileKinds.h"

#include <array>
#include <initializer_list>

#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// The feature switch that adds the exchange kinds "zeru" and "sim".
constexpr int kExchangeKindsSwitch = 105;

// In kind-index order.
constexpr std::array<const char*, kOtherFileKindIndex> kKindExtensions = {
    "anm", "arr", "avs",  "avt",  "cmp",  "cmt", "fab", "zfab", "mea", "mtn", "pac",
    "pan", "pos", "tco",  "vadi", "zprj", "dae", "obj", "dxf",  "zip", "mc",  "pc2",
    "mdd", "stl", "pacx", "amx",  "fbx",  "smp", "rdp", "xtex", "cfg", "pdf", "ai"};

// Ignores case and compares whole extensions without a dot, so "PNG" matches "png" but ".png" does
// not.
bool IsOneOf(const QString& extension, std::initializer_list<const char*> kinds)
{
    for (const char* kind : kinds) {
        if (extension.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// This comparison is case-sensitive, unlike IsOneOf, so callers pass lower case: "pan" gives 11,
// "PAN" gives kOtherFileKindIndex.
int GetFileKindIndex(const QString& extension)
{
    for (int index = 0; index < kOtherFileKindIndex; ++index) {
        if (extension == QLatin1String(kKindExtensions[index]))
            return index;
    }
    return kOtherFileKindIndex;
}

QString GetFileKindExtension(int index)
{
    if (index < 0 || index >= kOtherFileKindIndex)
        return QString();
    return QString::fromLatin1(kKindExtensions[index]);
}

// "obj" gives "library_img_file_obj.svg"; "png" is not in the table and gives
// "library_img_file_other.svg".
QString GetKindIconFileName(const QString& extension)
{
    const int index = GetFileKindIndex(extension);
    const QString kind =
        index == kOtherFileKindIndex ? QStringLiteral("other") : QString::fromLatin1(kKindExtensions[index]);
    return QStringLiteral("library_img_file_%1.svg").arg(kind);
}

// "xtex" counts as an image here although it is only a description; FinderViewPreview relies on
// that to give it a single label.
bool IsImageExtension(const QString& extension)
{
    return IsOneOf(extension, {"bmp", "gif", "jpg", "jpeg", "png", "pbm", "pgm", "ppm", "tiff", "xbm", "xpm", "xtex"});
}

bool HasContainerThumbnail(const QString& extension)
{
    return IsOneOf(extension, {"vadi", "zprj", "avt", "pos", "anm", "fab", "zfab", "stp", "sew", "sap", "mstp", "zacs",
                               "sst", "btn", "bth", "ptp", "zblc", "trm"});
}

bool IsSupportedImageExtension(const QString& extension)
{
    return IsOneOf(extension, {"jpg", "jpeg", "png", "bmp", "wbmp", "psd", "ico", "tga", "tif", "tiff", "gif", "mng",
                               "jng", "dds",  "hdr", "koa", "lbm",  "iff", "pbm", "pcd", "pcx", "pgm",  "ppm", "ras",
                               "cut", "xmb",  "xpm", "sgi", "g3",   "exr", "j2k", "jp2", "pfm", "pict", "pct"});
}

bool IsOpenableExtension(const QString& extension)
{
    // The same kinds a drop on the 3D or 2D window opens.
    return IsOpenableDropExtension(extension);
}

bool IsAssetMenuExtension(const QString& extension)
{
    if (IsSupportedImageExtension(extension))
        return true;
    if (IsOneOf(extension, {"avt", "pacx", "pac", "vadi", "zprj", "dxf", "dae", "obj", "stl", "zip", "zacs", "pos",
                            "mtn", "zfab"}))
        return true;
    // The feature switch is looked up only for these two kinds, since the list is tested first.
    return IsOneOf(extension, {"zeru", "sim"}) && Library::GetInstance()->IsPlugInEnabled(kExchangeKindsSwitch);
}

} // namespace Quilvane
