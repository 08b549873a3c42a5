// Pictures derived from an image's file: the colour-changed picture, the
// generated normal map, the normal-map pixel arrays of the exporters, and
// the writers that put a derived picture into a new file.
#include <FreeImage.h>

#include <cmath>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/ImageBitmap.h"
#include "Source/Ingredient/Material/TextureColorChangeHelper.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Gives the text after the last dot with its case kept, or an empty string when the path has no
// dot.
QString Suffix(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

// Matches only all-lower or all-upper spelling, so "a.Png" does not count. The callers use it to
// decide whether an 8-bit picture with transparency goes to 32 bits; under another suffix it goes
// to 24 bits and its transparency is dropped.
bool IsExactPngSuffix(const QString& path)
{
    const QString suffix = Suffix(path);
    return suffix == QLatin1String("png") || suffix == QLatin1String("PNG");
}

// JPEG for a destination named so, PNG otherwise.
FREE_IMAGE_FORMAT NormalMapFormatFor(const QString& destination)
{
    // Lowered first so that "N.JPG" gives a JPEG as well.
    const QString lower = destination.toLower();
    return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")) ? FIF_JPEG : FIF_PNG;
}

} // namespace

// Turns m_FilePath into an absolute path and notes the file's time, which the callers need before
// they load. On failure both fields stay as they were; an empty path is logged, a missing file is
// not.
bool Image::TakeDerivedSource()
{
    if (m_FilePath.isEmpty()) {
        qCWarning(lcModel, "Image Load:: error. m_FilePath is NULL-string");
        return false;
    }
    const QFileInfo info(m_FilePath);
    if (!info.exists())
        return false;
    m_FilePath = info.absoluteFilePath();
    m_LastModified = info.lastModified();
    return true;
}

// Builds the recoloured picture from the file and leaves it in m_pPendingBitmap. The kind and the
// colour arguments are stored before anything can fail, so they are set even when no picture
// results. m_FilePath has to outlive the two resetting calls, since TakeDerivedSource reads it
// after them.
void Image::SetTextureColor(int red, int green, int blue, int shadowIntensity, int shadowGray, int force)
{
    Release();
    ResetFields();
    m_SourceKind = kColorChanged;
    m_ColorR = red;
    m_ColorG = green;
    m_ColorB = blue;
    m_ShadowIntensity = shadowIntensity;
    m_ShadowGray = shadowGray;
    m_bForceColorChange = force;
    if (!TakeDerivedSource())
        return;
    BitmapHolder held(LoadBitmapFile(m_FilePath));
    if (held.get() == nullptr) {
        qCWarning(lcModel, "Image::SetTextureColor: Image Loading Error!! (%s)", qUtf8Printable(m_FilePath));
        return;
    }
    // release empties the holder first, so Replace frees nothing here and the old bitmap belongs
    // to the scaling call. The FreeImage conversions below differ: they return a new bitmap and
    // leave the source, which Replace then frees.
    if (!held.Replace(LimitBitmapSizeTo4096(held.release(), m_LoadScale, FILTER_BILINEAR)))
        return;
    m_BPP = FreeImage_GetBPP(held.get());
    // Transparency of an 8-bit picture sits in its palette, and the 24-bit conversion below would
    // lose it. Setting m_BPP to 32 by hand makes the next test pass the bitmap by.
    if (m_BPP == 8 && IsExactPngSuffix(m_FilePath) && FreeImage_IsTransparent(held.get())) {
        if (!held.Replace(FreeImage_ConvertTo32Bits(held.get())))
            return;
        m_BPP = 32;
    }
    if (m_BPP == 8 || m_BPP == 16) {
        if (!held.Replace(FreeImage_ConvertTo24Bits(held.get())))
            return;
    } else if (m_BPP != 24 && m_BPP != 32) {
        qCWarning(lcModel, "Image::SetTextureColor: m_BPP(=%u) is not applicable !!", m_BPP);
        return;
    }
    // The image has to be described from this bitmap first, because the helper below is given
    // m_Pitch, GetWidth and GetHeight.
    SetFromBitmap(held.get());
    // From here the image owns the bitmap, and the holder's destructor no longer frees it.
    m_pPendingBitmap = held.release();
    uint8_t* bits = FreeImage_GetBits(m_pPendingBitmap);
    // Source and target are the same buffer, so the colours change in place. Its size counts whole
    // padded rows: a pitch of 304 and 50 rows give 15200 bytes.
    TextureColorChangeHelper helper(bits, bits, static_cast<int>(m_Pitch) * GetHeight(), GetWidth(), GetHeight(),
                                    static_cast<int>(m_Pitch), static_cast<int>(m_BPP));
    helper.ChangeColor(red, green, blue, shadowIntensity, shadowGray, force != 0);
    helper.Reset();
    // Made after the colour change, so that the thumbnail shows the new colours.
    m_Thumbnail = MakeThumbnail(m_pPendingBitmap, 200, 100);
    FitThumbnailAspect();
}

// Keeps the intensity as given in m_NormalIntensity, but generates with only two strengths: any
// nonzero value passes 10, which becomes 1.0, and zero passes 0.
void Image::LoadNormalMap(int intensity)
{
    Release();
    ResetFields();
    m_SourceKind = kNormalMap;
    m_NormalIntensity = intensity;
    if (!TakeDerivedSource())
        return;
    FIBITMAP* bitmap = SetNormalMap(m_FilePath, intensity != 0 ? 10 : 0);
    if (bitmap == nullptr)
        return;
    SetFromBitmap(bitmap);
    m_Thumbnail = MakeThumbnail(bitmap, 200, 100);
    FitThumbnailAspect();
    m_pPendingBitmap = bitmap;
}

// Shared path of SetNormalMap and Get24BPP_FIBITMAP_IntensityApplied: load, limit the size, work
// in 32 bits, return 24. The intensity counts tenths, so 10 is strength 1.0 and 5 is 0.5. The
// caller owns the result, which is null when any step fails; operation only names the caller in
// the log.
FIBITMAP* Image::LoadNormalMapBitmap(const QString& path, int intensity, bool generate, const char* operation)
{
    BitmapHolder held(LoadBitmapFile(path));
    if (held.get() == nullptr) {
        qCWarning(lcModel, "Image::%s: Image Loading Error!! (%s)", operation, qUtf8Printable(path));
        return nullptr;
    }
    // The helpers are told the size and pitch but not the depth, so each bitmap must reach them in
    // the same 32-bit form.
    if (!held.Replace(LimitBitmapSizeTo4096(held.release(), m_LoadScale, FILTER_BILINEAR)) ||
        !held.Replace(FreeImage_ConvertTo32Bits(held.get())))
        return nullptr;
    ImagePixelHelpers* helpers = GetImagePixelHelpers();
    if (helpers == nullptr)
        return nullptr;
    // The bitmap's own size and pitch, whatever the image's description says.
    const int width = static_cast<int>(FreeImage_GetWidth(held.get()));
    const int height = static_cast<int>(FreeImage_GetHeight(held.get()));
    const int pitch = static_cast<int>(FreeImage_GetPitch(held.get()));
    const float strength = static_cast<float>(intensity) * 0.1f;
    // Both helpers write into the bitmap held here; when one reports failure, the holder frees the
    // half-made picture on return.
    const bool made =
        generate ? helpers->MakeNormalMap(FreeImage_GetBits(held.get()), width, height, pitch, strength)
                 : helpers->ApplyNormalIntensity(FreeImage_GetBits(held.get()), width, height, pitch, strength);
    if (!made)
        return nullptr;
    // A new bitmap for the caller, while the 32-bit one goes with the holder.
    return FreeImage_ConvertTo24Bits(held.get());
}

// Generates normals from an ordinary picture; the caller must free the bitmap or hand it on.
FIBITMAP* Image::SetNormalMap(const QString& path, int intensity)
{
    return LoadNormalMapBitmap(path, intensity, true, "SetNormalMap");
}

// For a file that already is a normal map: its normals are kept and only their strength is
// adjusted.
FIBITMAP* Image::Get24BPP_FIBITMAP_IntensityApplied(const QString& path, int intensity)
{
    return LoadNormalMapBitmap(path, intensity, false, "Get24BPP_FIBITMAP_IntensityApplied");
}

// Array counterpart of SetNormalMap for the exporters. Width and height are set by LoadPixels24BPP
// and describe the returned array too; an empty array means failure.
std::vector<uint8_t> Image::GenerateNormalMapPixels(const QString& path, int intensity, int& width, int& height)
{
    const std::vector<uint8_t> pixels = LoadPixels24BPP(path, width, height);
    ImagePixelHelpers* helpers = GetImagePixelHelpers();
    if (pixels.empty() || helpers == nullptr)
        return {};
    float strength = static_cast<float>(intensity) * 0.1f;
    if (strength == 0.0f)
        strength = 0.0f;
    // The size of the loaded array, which the padding to a multiple of 4 may
    // have made differ from the image's description.
    std::vector<uint8_t> normal = helpers->NormalMapFromPixels(pixels.data(), width, height, strength);
    // A result of another length would not match the width and height handed back.
    if (normal.size() != pixels.size())
        return {};
    return normal;
}

// Loads the file only for its size and overwrites each pixel. Read as blue, green, red, the bytes
// 255, 128, 128 are a normal pointing straight out of the surface.
std::vector<uint8_t> Image::MakeFlatNormalMapPixels(const QString& path, int& width, int& height)
{
    std::vector<uint8_t> pixels = LoadPixels24BPP(path, width, height);
    // Written as i + 2 < size because size - 2 would wrap to a huge number for an empty array.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        pixels[i] = 255;
        pixels[i + 1] = 128;
        pixels[i + 2] = 128;
    }
    return pixels;
}

// Mirrors the second and third byte of each pixel around 128 and keeps the first: 128 stays 128,
// 100 becomes 156, 255 becomes 1. A 0 gives 256, which the cast wraps back to 0.
std::vector<uint8_t> Image::MakeInvertedNormalMapPixels(const QString& path, int& width, int& height)
{
    std::vector<uint8_t> pixels = LoadPixels24BPP(path, width, height);
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        pixels[i + 1] = static_cast<uint8_t>(256 - pixels[i + 1]);
        pixels[i + 2] = static_cast<uint8_t>(256 - pixels[i + 2]);
    }
    return pixels;
}

// Tints a fresh load of the source file, not the pending bitmap, and writes it as PNG. Alpha is
// set aside, the colours are changed in a 24-bit buffer, then alpha is put back and the load
// scaling undone.
bool Image::SaveTintedCopy(const QString& destination, float red, float green, float blue, bool desaturate, bool snap,
                           int maxSide, int filter)
{
    if (!TakeDerivedSource())
        return false;
    BitmapHolder held(LoadBitmapFile(m_FilePath));
    if (held.get() == nullptr) {
        qCWarning(lcModel, "Image: Image Loading Error!! (%s)", qUtf8Printable(m_FilePath));
        return false;
    }
    // maxSide and filter matter only in this branch, which is why SaveDiffuseCombinedImage can
    // pass zeros for them.
    if (snap) {
        if (!held.Replace(SnapBitmapToPowerOfTwo(held.release(), maxSide, filter)))
            return false;
    } else if (!held.Replace(LimitBitmapSizeTo4096(held.release(), m_LoadScale, FILTER_BILINEAR))) {
        return false;
    }
    const QString& transparencyPath = desaturate ? destination : m_FilePath;
    if (FreeImage_GetBPP(held.get()) == 8 && IsExactPngSuffix(transparencyPath) &&
        FreeImage_IsTransparent(held.get()) && !held.Replace(FreeImage_ConvertTo32Bits(held.get())))
        return false;
    const int width = static_cast<int>(FreeImage_GetWidth(held.get()));
    const int height = static_cast<int>(FreeImage_GetHeight(held.get()));
    // Stays empty for a picture without alpha, and that emptiness later decides whether the result
    // gets an alpha channel. It has to be filled before the 24-bit conversion drops the fourth
    // byte.
    std::vector<uint8_t> alpha;
    if (FreeImage_GetBPP(held.get()) == 32) {
        alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            const BYTE* row = FreeImage_GetScanLine(held.get(), y);
            for (int x = 0; x < width; ++x)
                alpha[static_cast<size_t>(y) * width + x] = row[x * 4 + 3];
        }
    }
    if (!held.Replace(FreeImage_ConvertTo24Bits(held.get())))
        return false;
    const int pitch = static_cast<int>(FreeImage_GetPitch(held.get()));
    // Keeps the row padding of the bitmap, so one pitch serves every step: 101 pixels take 303
    // bytes, padded to 304.
    std::vector<uint8_t> buffer(static_cast<size_t>(pitch) * static_cast<size_t>(height));
    const BYTE* bits = FreeImage_GetBits(held.get());
    if (desaturate) {
        std::memcpy(buffer.data(), bits, buffer.size());
        TextureColorChangeHelper helper(buffer.data(), buffer.data(), static_cast<int>(buffer.size()), width, height,
                                        pitch, 24);
        // Factors of 0 to 1 become 0 to 255, cut down to whole numbers: 0.5 gives 127.
        helper.ChangeColor(static_cast<int>(red * 255.0f), static_cast<int>(green * 255.0f),
                           static_cast<int>(blue * 255.0f), m_ShadowIntensity, m_ShadowGray, false);
    } else {
        for (int y = 0; y < height; ++y) {
            const BYTE* source = bits + static_cast<size_t>(y) * pitch;
            uint8_t* target = buffer.data() + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < width; ++x) {
                // Pixels lie in memory as blue, green, red, so the blue factor goes with the first
                // byte. Factors must stay within 0 to 1 for the product to fit a byte; 200 at 0.5
                // gives 100.
                target[x * 3] = static_cast<uint8_t>(static_cast<float>(source[x * 3]) * blue);
                target[x * 3 + 1] = static_cast<uint8_t>(static_cast<float>(source[x * 3 + 1]) * green);
                target[x * 3 + 2] = static_cast<uint8_t>(static_cast<float>(source[x * 3 + 2]) * red);
            }
        }
    }
    // FALSE because the buffer holds the rows in FreeImage's own bottom-up order; TRUE would flip
    // the picture. The bitmap gets its own copy of the pixels.
    if (!held.Replace(
            FreeImage_ConvertFromRawBits(buffer.data(), width, height, pitch, 24, 0xFF0000, 0x00FF00, 0x0000FF, FALSE)))
        return false;
    if (!alpha.empty()) {
        if (!held.Replace(FreeImage_ConvertTo32Bits(held.get())))
            return false;
        // Rows are read and written back through the same scan line numbers, so each alpha value
        // returns to its own pixel, untouched by the tint.
        for (int y = 0; y < height; ++y) {
            BYTE* row = FreeImage_GetScanLine(held.get(), y);
            for (int x = 0; x < width; ++x)
                row[x * 4 + 3] = alpha[static_cast<size_t>(y) * width + x];
        }
    }
    // Brings the picture back to the size of the file: 4096 wide at a scale of 0.5 is written 8192
    // wide. The test for a positive scale guards the division, and the minimum of 1 keeps a thin
    // picture from vanishing.
    if (m_LoadScale != 1.0f && m_LoadScale > 0.0f) {
        const int fileWidth = std::max(1, static_cast<int>(static_cast<float>(width) / m_LoadScale));
        const int fileHeight = std::max(1, static_cast<int>(static_cast<float>(height) / m_LoadScale));
        if (!held.Replace(FreeImage_Rescale(held.get(), fileWidth, fileHeight, FILTER_BILINEAR)))
            return false;
    }
    return SaveBitmapFile(held.get(), FIF_PNG, destination);
}

bool Image::SaveDesaturationImage(const QString& destination, float red, float green, float blue, bool snapToPowerOfTwo,
                                  int maxSide, int filter)
{
    return SaveTintedCopy(destination, red, green, blue, true, snapToPowerOfTwo, maxSide, filter);
}

bool Image::SaveDiffuseCombinedImage(const QString& destination, float red, float green, float blue)
{
    return SaveTintedCopy(destination, red, green, blue, false, false, 0, 0);
}

// Logs the first problem found and answers whether there was none. The folder is the text up to
// the last '/', so a bare "out.png" is refused: its empty folder name would stand for the current
// directory in QDir.
bool Image::CheckWriteArguments(const char* operation, const QString& destination) const
{
    const char* problem = nullptr;
    if (m_FilePath.isEmpty())
        problem = "m_BitmapFilePath is NULL-string";
    else if (!QFileInfo::exists(m_FilePath))
        problem = "m_BitmapFilePath does not exist";
    else if (destination.isEmpty())
        problem = "dstFileNameis NULL-string";
    else if (!QDir(destination.left(destination.lastIndexOf(QLatin1Char('/')) + 1)).exists() ||
             destination.lastIndexOf(QLatin1Char('/')) < 0)
        problem = "Destination folder does not exist";
    if (problem != nullptr)
        qCWarning(lcModel, "Image %s:: error. %s", operation, problem);
    return problem == nullptr;
}

// Passes the intensity on as given, in tenths, where LoadNormalMap reduces it to 10 or 0.
bool Image::SaveGeneratedNormalMap(const QString& destination, int intensity)
{
    if (!CheckWriteArguments("SaveGeneratedNormalMap", destination))
        return false;
    const FREE_IMAGE_FORMAT format = NormalMapFormatFor(destination);
    BitmapHolder held(SetNormalMap(m_FilePath, intensity));
    // Nothing written is a failure for the caller to report.
    return held.get() != nullptr && SaveBitmapFile(held.get(), format, destination);
}

// Expects m_FilePath to be a normal map already, and writes it with its strength adjusted.
bool Image::SaveNormalMapFromFile(const QString& destination, int intensity)
{
    if (!CheckWriteArguments("SaveNormalMapFromFile", destination))
        return false;
    const FREE_IMAGE_FORMAT format = NormalMapFormatFor(destination);
    BitmapHolder held(Get24BPP_FIBITMAP_IntensityApplied(m_FilePath, intensity));
    return held.get() != nullptr && SaveBitmapFile(held.get(), format, destination);
}

// Writes what the image stands for, going by its kind: plain files are copied byte for byte,
// derived pictures are made again from the source file.
bool Image::SaveFromFileToFile(const QString& destination)
{
    if (!CheckWriteArguments("SaveFromFileToFile", destination))
        return false;
    switch (m_SourceKind) {
    case kNothing:
    case kRenderTarget:
    case kFromFile:
        // An existing destination is left as it is.
        QFile::copy(m_FilePath, destination);
        // The copy's answer is not used: QFile::copy refuses an existing destination, and that
        // counts as done.
        return true;
    case kColorChanged: return SaveDesaturationImage(destination);
    // 10 is strength 1.0, the one LoadNormalMap uses for a nonzero intensity.
    case kNormalMap: return SaveGeneratedNormalMap(destination, 10);
    default: return true;
    }
}

} // namespace Quilvane
