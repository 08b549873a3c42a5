// The Library's pool of images: find-or-add by file and variant, reloads of
// changed files, the per-draw texture refresh, and the puckering pictures.
#include <FreeImage.h>

#include <algorithm>
#include <cstring>

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/ImageBitmap.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The text after the last forward slash. Without a slash lastIndexOf gives -1, so mid starts at 0
// and the whole string comes back.
QString FileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Path and modification time must both agree. A file that changed on disk since its image was
// loaded therefore counts as a different one, and AddImageForced loads it afresh instead of
// handing back the old pixels.
bool SameFile(const Image& image, const QFileInfo& info)
{
    return image.GetFilePath().compare(info.absoluteFilePath(), Qt::CaseInsensitive) == 0 &&
           *image.GetLastModified() == info.lastModified();
}

// The cache folder of the pictures generated from a source: below the
// program's own work folder, one sub-folder per source folder so that equal
// file names of different folders do not share pictures. A document's paths
// never choose where the program writes.
QString GeneratedFolderFor(const QFileInfo& source)
{
    // The sub-folder name is appended to this string directly, so the root has to end with a
    // slash. An empty root is passed on as an empty result, which the file name generators return
    // in turn.
    const QString root = GetProcessDataFolder(true);
    if (root.isEmpty())
        return QString();
    // The hash serves only as a short folder name of fixed length: 16 hex digits, which are the
    // first 8 bytes of the digest. The same source folder gives the same name on each run, so
    // generated pictures can be found again.
    const QByteArray key =
        QCryptographicHash::hash(source.absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString folder = root + QStringLiteral("Generated/") + QString::fromLatin1(key) + QLatin1Char('/');
    // mkpath creates missing parent folders too and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}

// The stitch generator addresses rows of the source by fixed positions (0 to 149, 170 to 229 and
// 250 to 399), so a source of another size cannot be used.
constexpr int kPuckerWidth = 1400;
constexpr int kPuckerHeight = 400;

// Loads a puckering texture limited to 4096 pixels; null after the message
// when it cannot be had or is not 1400 × 400.
FIBITMAP* LoadPuckeringSource(const QString& srcName, const char* operation)
{
    // An empty name is logged, while a file that does not exist returns null without a message.
    // The operation argument only names the calling generator in the log. On success the caller
    // owns the returned bitmap and has to unload it, which both generators do by putting it in a
    // BitmapHolder.
    if (srcName.isEmpty()) {
        qCWarning(lcModel, "ImageLibrary::%s:: error. srcName is NULL-string", operation);
        return nullptr;
    }
    if (!QFileInfo::exists(srcName))
        return nullptr;
    const QString path = QFileInfo(srcName).absoluteFilePath();
    float scale = 1.0f;
    BitmapHolder held(LimitBitmapSizeTo4096(LoadBitmapFile(path), scale, FILTER_BILINEAR));
    if (held.get() == nullptr) {
        qCWarning(lcModel, "Image::%s: Image Loading Error!!", operation);
        return nullptr;
    }
    if (FreeImage_GetWidth(held.get()) != kPuckerWidth || FreeImage_GetHeight(held.get()) != kPuckerHeight) {
        qCWarning(lcModel, "Image::%s: Puckering Texture size is not applicable!!", operation);
        return nullptr;
    }
    // Gives up ownership; otherwise the holder would unload the bitmap on leaving the function and
    // the caller would get a dangling pointer.
    return held.release();
}

// The depth component (first byte) weakened by the divisor; the other two
// keep the source's direction, so a divisor of 1 changes nothing.
void WritePuckerPixel(uint8_t* target, const uint8_t* source, int bytesPerPixel, int divisor)
{
    // Copying the whole pixel first keeps the direction bytes and, with four bytes per pixel, the
    // alpha. The first byte is then replaced by the quotient cut to a whole number: 200 with
    // divisor 4 becomes 50, and 255 with divisor 10 becomes 25. The divisor must not be 0.
    std::memcpy(target, source, static_cast<size_t>(bytesPerPixel));
    target[0] = static_cast<uint8_t>(static_cast<float>(source[0]) / static_cast<float>(divisor));
}

// Writes a pixel without relief in place of a source pixel. It passes through the same division as
// the others, so divisor 5 gives 51, 128, 128. With three bytes per pixel the fourth value is not
// used.
void WriteFlatPixel(uint8_t* target, int bytesPerPixel, int divisor)
{
    const uint8_t flat[4] = {255, 128, 128, 255};
    WritePuckerPixel(target, flat, bytesPerPixel, divisor);
}

// Expects rows packed without padding, bottom row first: the final FALSE tells FreeImage that the
// data is not top-down, which matches the order of its own scan lines. FreeImage copies the bytes
// into a new bitmap, so the const_cast only satisfies the signature and the caller's buffer stays
// unchanged.
bool SavePng(const std::vector<uint8_t>& rows, int width, int height, int bytesPerPixel, const QString& destination)
{
    BitmapHolder held(FreeImage_ConvertFromRawBits(const_cast<BYTE*>(rows.data()), width, height, width * bytesPerPixel,
                                                   static_cast<unsigned>(bytesPerPixel * 8), 0xFF0000, 0x00FF00,
                                                   0x0000FF, FALSE));
    return SaveBitmapFile(held.get(), FIF_PNG, destination);
}

// Lets a setting of 0 act like 1. For the intensity, which is used as a divisor, this also
// prevents a division by zero.
int OneForZero(int value)
{
    return value == 0 ? 1 : value;
}

} // namespace

unsigned ImageLibrary::AddImage(const QString& path)
{
    return AddImageForced(path, false);
}

unsigned ImageLibrary::AddNewImage(const QString& path)
{
    return AddImageForced(path, true);
}

// Returns the position of the image in the list, or kNotFound for an empty path, a missing file or
// a failed load. Without force an unchanged file that is already in the list is reused; with force
// a new entry is added even if an equal one exists.
unsigned ImageLibrary::AddImageForced(const QString& path, bool force)
{
    if (path.isEmpty()) {
        qCWarning(lcModel, "Image Load:: error. fileName is NULL-string");
        return kNotFound;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return kNotFound;
    if (!force) {
        for (size_t i = 0; i < size(); ++i) {
            const Image* image = (*this)[i];
            // Colour-changed and normal map entries are passed over although they may come from
            // the same file, because a caller asking for the plain file must not receive a derived
            // variant.
            if (image != nullptr && SameFile(*image, info) && image->GetSourceKind() != Image::kColorChanged &&
                image->GetSourceKind() != Image::kNormalMap)
                return static_cast<unsigned>(i);
        }
    }
    auto* image = new Image();
    // The image joins the list only after both checks pass, so a failed load leaves the list and
    // the positions handed out earlier as they were.
    if (!image->Load(path) || !image->IsDescriptionValid()) {
        delete image;
        return kNotFound;
    }
    push_back(image);
    return static_cast<unsigned>(size() - 1);
}

// Adds a variant described by kind and params without searching for an equal entry first. Find
// accepts the same three arguments, so a caller that wants to reuse a variant asks there before
// calling this.
unsigned ImageLibrary::AddImage(const QString& path, int kind, const std::vector<int>& params)
{
    auto* image = new Image(path, kind, params);
    if (!image->IsDescriptionValid()) {
        delete image;
        return kNotFound;
    }
    push_back(image);
    return static_cast<unsigned>(size() - 1);
}

// Looks for a variant of an unchanged file and returns its position, or kNotFound. Kind 1 accepts
// source kinds above kNormalMap, so it depends on the order of the enum values. A kind outside 1
// to 3 matches nothing.
unsigned ImageLibrary::Find(const QString& path, int kind, const std::vector<int>& params) const
{
    if (path.isEmpty()) {
        qCWarning(lcModel, "ImageLibrary::Find:: error. fileName is NULL-string");
        return kNotFound;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return kNotFound;
    // Parameters left out count as 0, so an empty list with kind 2 looks for a colour change with
    // intensity 0 and gray 0.
    const int first = params.empty() ? 0 : params[0];
    const int second = params.size() < 2 ? 0 : params[1];
    for (size_t i = 0; i < size(); ++i) {
        const Image* image = (*this)[i];
        if (image == nullptr || !SameFile(*image, info))
            continue;
        const int source = image->GetSourceKind();
        bool matches = false;
        // Kind 2 needs both shadow values to be equal, while kind 3 compares only whether the
        // intensities are zero: a request for 30 finds a normal map made with 80, but not one made
        // with 0.
        if (kind == 1)
            matches = source > Image::kNormalMap;
        else if (kind == 2)
            matches = source == Image::kColorChanged && image->GetShadowIntensity() == first &&
                      image->GetShadowGray() == second;
        else if (kind == 3)
            matches = source == Image::kNormalMap && (first == 0) == (image->GetNormalIntensity() == 0);
        if (matches)
            return static_cast<unsigned>(i);
    }
    return kNotFound;
}

// Compares bare file names regardless of case and folder, so "a/Wood.png" is reported as present
// when the list holds "b/wood.PNG".
bool ImageLibrary::HasFileName(const QString& path) const
{
    const QString name = FileNameOf(path);
    return std::any_of(begin(), end(), [&name](const Image* image) {
        return image != nullptr && FileNameOf(image->GetSourcePath()).compare(name, Qt::CaseInsensitive) == 0;
    });
}

void ImageLibrary::UpdateTextures()
{
    // Dropping unreferenced images first spares them a texture update and keeps the loop below
    // from running over a list that is being changed.
    DeleteUnreferenced();
    for (Image* image : *this) {
        if (image != nullptr)
            image->UpdateTexture();
    }
}

// Hands the caller's list to each image in turn. The list is not emptied here, so results of
// several calls can be gathered in it.
void ImageLibrary::CollectModifiedImages(std::vector<Image*>& reloaded)
{
    for (Image* image : *this) {
        if (image != nullptr)
            image->ReloadIfModifiedInto(reloaded);
    }
}

void ImageLibrary::ReloadModifiedImages()
{
    for (Image* image : *this) {
        if (image != nullptr)
            image->ReloadIfModified();
    }
}

// Reloads without the check for modification, unlike ReloadModifiedImages.
void ImageLibrary::ReloadAllImages()
{
    for (Image* image : *this) {
        if (image != nullptr)
            image->Reload();
    }
}

// Reloads the first image whose source path equals the absolute form of the name, then stops. The
// reload still depends on the file having been modified, and a missing file leaves the loaded
// image alone.
void ImageLibrary::Refresh(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return;
    for (Image* image : *this) {
        if (image != nullptr && image->GetSourcePath().compare(info.absoluteFilePath(), Qt::CaseInsensitive) == 0) {
            image->ReloadIfModified();
            return;
        }
    }
}

void ImageLibrary::PrintList() const
{
    qCDebug(lcModel) << "";
    qCDebug(lcModel) << "";
    qCDebug(lcModel).noquote() << "########### ImageLibrary Current List ##############";
    qCDebug(lcModel) << "";
    for (size_t i = 0; i < size(); ++i) {
        const Image* image = (*this)[i];
        if (image == nullptr)
            continue;
        // The number printed is the position in the list, the same value that AddImage and Find
        // return. Empty slots are skipped but still counted, so the numbers may have gaps.
        QString line = QStringLiteral("Index.%1 : %2 (Refer: %3 )")
                           .arg(i)
                           .arg(FileNameOf(image->GetSourcePath()))
                           .arg(image->GetReferCount());
        if (image->GetSourceKind() == Image::kNormalMap)
            line += QStringLiteral("   ( BUMP IMAGE I-%1 )").arg(image->GetNormalIntensity());
        else if (image->GetSourceKind() == Image::kColorChanged)
            line += QStringLiteral("   ( DESATURATION IMAGE I-%1 G-%2 )")
                        .arg(image->GetShadowIntensity())
                        .arg(image->GetShadowGray());
        else
            line += QStringLiteral("   ( BASIC IMAGE )");
        qCDebug(lcModel).noquote() << line;
    }
}

// Builds the path where a seam picture with these settings is kept, creating its folder on the way
// but not the picture. "wool.png" with 3, 2 and 5 ends in "wool.  W 3 H 2 I 5.png". An empty
// result means that no name or no folder could be had.
QString ImageLibrary::GenerateNewSeamPuckeringFileName(const QString& sFileName, int W, int H, int I)
{
    if (sFileName.isEmpty()) {
        qCWarning(lcModel, "ImageLibrary::GenerateNewSeamPuckeringFileName:: error. sFileName is NULL-string");
        return QString();
    }
    const QFileInfo info(sFileName);
    const QString folder = GeneratedFolderFor(info);
    if (folder.isEmpty())
        return QString();
    // The numbers are filled into the literal before the base name is joined to it, so a "%1" in
    // the source's own name stays as it is.
    return folder + info.completeBaseName() + QStringLiteral(".  W %1 H %2 I %3.").arg(W).arg(H).arg(I) + info.suffix();
}

QString ImageLibrary::GenerateNewStitchPuckeringFileName(const QString& sFileName, int W, int H, int I,
                                                         int NumberOfLines, float Distance, int Type)
{
    if (sFileName.isEmpty()) {
        qCWarning(lcModel, "ImageLibrary::GenerateNewStitchPuckeringFileName:: error. sFileName is NULL-string");
        return QString();
    }
    const QFileInfo info(sFileName);
    const QString folder = GeneratedFolderFor(info);
    if (folder.isEmpty())
        return QString();
    // Stored in thousandths and cut to a whole number, which keeps a decimal point out of the
    // name: 2.5 becomes 2500.
    const int distance = static_cast<int>(Distance * 1000.0f);
    return folder + info.completeBaseName() +
           QStringLiteral("_W%1_H%2_I%3_NumberOfLines%4_Distance%5_Type%6.")
               .arg(W)
               .arg(H)
               .arg(I)
               .arg(NumberOfLines)
               .arg(distance)
               .arg(Type) +
           info.suffix();
}

bool ImageLibrary::GenerateSeamPuckeringImage(const QString& srcName, const QString& destination, int W, int H, int I)
{
    // Settings outside 0 to 10 are refused before any file is read.
    if (W < 0 || W > 10 || H < 0 || H > 10 || I < 0 || I > 10)
        return false;
    const int w = OneForZero(W);
    const int h = OneForZero(H);
    const int divisor = OneForZero(I);
    BitmapHolder held(LoadPuckeringSource(srcName, "GenerateSeamPuckeringImage"));
    if (held.get() == nullptr)
        return false;
    const unsigned bpp = FreeImage_GetBPP(held.get());
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        qCWarning(lcModel, "ImageLibrary::GenerateSeamPuckeringImage: m_BPP(=%u) is not applicable !!", bpp);
        return false;
    }
    // Each step adds a tenth of the base size: w 5 gives 1.5 × 1400 = 2100 pixels and h 2 gives
    // 1.2 × 400 = 480. Since 0 was turned into 1, the smallest result is 1540 × 440.
    const int newWidth = static_cast<int>((0.1f * static_cast<float>(w) + 1.0f) * static_cast<float>(kPuckerWidth));
    const int newHeight = static_cast<int>((0.1f * static_cast<float>(h) + 1.0f) * static_cast<float>(kPuckerHeight));
    if (!held.Replace(FreeImage_Rescale(held.get(), newWidth, newHeight, FILTER_BILINEAR)))
        return false;
    // Asked after the rescale, because scaling can change the pixel format. The loop below steps
    // by three bytes, so 8, 16 and 32 bit pictures have to become 24 bit first.
    if (FreeImage_GetBPP(held.get()) != 24 && !held.Replace(FreeImage_ConvertTo24Bits(held.get())))
        return false;
    const size_t rowBytes = static_cast<size_t>(newWidth) * 3;
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        const BYTE* source = FreeImage_GetScanLine(held.get(), y);
        uint8_t* target = rows.data() + rowBytes * static_cast<size_t>(y);
        for (int x = 0; x < newWidth; ++x)
            WritePuckerPixel(target + x * 3, source + x * 3, 3, divisor);
    }
    return SavePng(rows, newWidth, newHeight, 3, destination);
}

bool ImageLibrary::GenerateStitchPuckeringImage(const QString& srcName, const QString& destination, int W, int H, int I,
                                                int NumberOfLines, float StitchDistance, int PuckeringSideType)
{
    // The distance test is written as a negated range so that NaN, for which each comparison is
    // false, is refused as well.
    if (W < 0 || W > 10 || H < 0 || H > 10 || I < 0 || I > 10 || NumberOfLines < 0 || NumberOfLines > 5 ||
        !(StitchDistance >= 0.0f && StitchDistance <= 25.4f) || PuckeringSideType < 0 || PuckeringSideType > 5)
        return false;
    const int w = OneForZero(W);
    const int h = OneForZero(H);
    const int divisor = OneForZero(I);
    BitmapHolder held(LoadPuckeringSource(srcName, "GenerateStitchPuckeringImage"));
    if (held.get() == nullptr)
        return false;
    unsigned bpp = FreeImage_GetBPP(held.get());
    // Low depths are widened to 24 bits, while 32 bit sources keep their alpha. From here on a
    // pixel has three or four bytes.
    if (bpp == 8 || bpp == 16) {
        if (!held.Replace(FreeImage_ConvertTo24Bits(held.get())))
            return false;
        bpp = 24;
    } else if (bpp != 24 && bpp != 32) {
        qCWarning(lcModel, "ImageLibrary::GenerateStitchPuckeringImage: m_BPP(=%u) is not applicable !!", bpp);
        return false;
    }
    const int bytes = static_cast<int>(bpp / 8);
    const float heightFactor = 0.1f * static_cast<float>(h) + 1.0f;
    // The height of one strip between two stitch lines, divided by the height factor because the
    // stretch at the end multiplies by it again. Distance 4 with h 5 gives 4 × 7.5 = 30, then 30 /
    // 1.5 = 20 rows, which the stretch brings back to 30.
    const int strip =
        static_cast<int>(static_cast<float>(static_cast<int>(StitchDistance * 60.0f * 0.125f)) / heightFactor);
    const int lines = NumberOfLines >= 2 ? NumberOfLines : 1;
    // The lower and upper 150 rows are kept, with one strip between each pair of lines. Three
    // lines with a strip of 20 rows give 300 + 2 × 20 = 340; a single line, or a strip of 0 rows,
    // gives 300.
    const int total = 300 + (strip > 0 ? strip * (lines - 1) : 0);
    BitmapHolder stripBitmap;
    if (total > 300) {
        // Takes the 60 rows in the middle of the source, 170 up to but not including 230, and
        // scales them to the strip height. When no strip is needed the holder stays empty, and the
        // row loop then never reaches the branch that reads it.
        stripBitmap.Reset(FreeImage_Copy(held.get(), 0, kPuckerHeight - 230, kPuckerWidth, kPuckerHeight - 170));
        if (!stripBitmap.Replace(FreeImage_Rescale(stripBitmap.get(), kPuckerWidth, strip, FILTER_BILINEAR)))
            return false;
    }
    // Types 1 and 2 flatten the lower or the upper part, 3 flattens both and 4 the strips between
    // them. Types 0 and 5 flatten nothing.
    const bool flatLower = PuckeringSideType == 1 || PuckeringSideType == 3;
    const bool flatUpper = PuckeringSideType == 2 || PuckeringSideType == 3;
    const bool flatStrip = PuckeringSideType == 4;
    const size_t rowBytes = static_cast<size_t>(kPuckerWidth) * bytes;
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(total));
    for (int r = 0; r < total; ++r) {
        const BYTE* source = nullptr;
        bool flat = false;
        if (r < 150) {
            source = FreeImage_GetScanLine(held.get(), r);
            flat = flatLower;
        } else if (r < total - 150) {
            // The remainder repeats the strip. With 340 rows and a strip of 20, rows 150 to 189
            // run through it twice, and row 190 continues with source row 250 in the last branch.
            // The strip is not 0 here, since the total is then above 300.
            source = FreeImage_GetScanLine(stripBitmap.get(), (r - 150) % strip);
            flat = flatStrip;
        } else {
            source = FreeImage_GetScanLine(held.get(), 250 + (r - (total - 150)));
            flat = flatUpper;
        }
        uint8_t* target = rows.data() + rowBytes * static_cast<size_t>(r);
        for (int x = 0; x < kPuckerWidth; ++x) {
            if (flat)
                WriteFlatPixel(target + x * bytes, bytes, divisor);
            else
                WritePuckerPixel(target + x * bytes, source + x * bytes, bytes, divisor);
        }
    }
    // With both settings at 0 or 1 the picture is saved without stretching. Once either is larger,
    // both directions are stretched: w 1 and h 5 turn 1400 × 340 into 1540 × 510.
    if (w > 1 || h > 1) {
        BitmapHolder picture(FreeImage_ConvertFromRawBits(rows.data(), kPuckerWidth, total, kPuckerWidth * bytes, bpp,
                                                          0xFF0000, 0x00FF00, 0x0000FF, FALSE));
        const int newWidth = static_cast<int>((0.1f * static_cast<float>(w) + 1.0f) * static_cast<float>(kPuckerWidth));
        const int newHeight = static_cast<int>(static_cast<float>(total) * heightFactor);
        if (!picture.Replace(FreeImage_Rescale(picture.get(), newWidth, newHeight, FILTER_BILINEAR)))
            return false;
        return SaveBitmapFile(picture.get(), FIF_PNG, destination);
    }
    return SavePng(rows, kPuckerWidth, total, bytes, destination);
}

} // namespace Quilvane
