// An image read from a raster file through FreeImage: loading, the size
// limit, the resolution, the preview and the reload when the file changed.
#include "Source/Ingredient/Material/Image.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ImageBitmap.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Borrowed pointers, null until installed. Nothing here deletes them, so an installed object must
// outlive its use or be replaced by null first.
ImageTextureBuilder* textureBuilder = nullptr;
ImagePixelHelpers* pixelHelpers = nullptr;

// Limits loaded pictures and also the height of a thumbnail.
constexpr int kMaxSide = 4096;
constexpr int kThumbnailWidth = 200;
constexpr int kThumbnailHeight = 100;
constexpr int kMinThumbnailSide = 10;
// 72 and 96 dots per inch.
constexpr uint32_t kDefaultDotsPerMeter = 2834;
constexpr uint32_t kScreenDotsPerMeter = 3779;

QString SuffixLower(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

// Such paths are refused by Load and accepted by LoadVectorSource, so the two loaders never take
// the same file.
bool IsVectorSuffix(const QString& path)
{
    const QString suffix = SuffixLower(path);
    return suffix == QLatin1String("ai") || suffix == QLatin1String("pdf");
}

QString UnsupportedDepthText()
{
    return QCoreApplication::translate("Image",
                                       "Failed to load the image file. 48-bit and 64-bit images are not supported.");
}

} // namespace

void SetImageTextureBuilder(ImageTextureBuilder* builder)
{
    textureBuilder = builder;
}

ImageTextureBuilder* GetImageTextureBuilder()
{
    return textureBuilder;
}

void SetImagePixelHelpers(ImagePixelHelpers* helpers)
{
    pixelHelpers = helpers;
}

ImagePixelHelpers* GetImagePixelHelpers()
{
    return pixelHelpers;
}

// The kind stays kNothing, so UpdateTexture builds nothing for this image and Refresh does not
// reload it.
Image::Image(const QString& fileName) : m_FilePath(fileName)
{
    SetName(QStringLiteral("Image"));
}

Image::Image(const QString& path, int kind, const std::vector<int>& params)
{
    SetName(QStringLiteral("Image"));
    // Missing parameters count as 0, so a short or empty list is accepted.
    const int first = params.empty() ? 0 : params[0];
    const int second = params.size() < 2 ? 0 : params[1];
    // The two derived kinds store the path first, because the calls after it are given no path of
    // their own. Load stores the path itself.
    if (kind == kColorChanged) {
        m_FilePath = path;
        SetTextureColor(255, 255, 255, first, second, 0);
    } else if (kind == kNormalMap) {
        m_FilePath = path;
        LoadNormalMap(first);
    } else {
        Load(path);
    }
}

Image::Image(const Texture2DDescription& description, uint32_t target, int32_t samplerMode)
    : m_Target(target)
    , m_Description(description)
    , m_SamplerMode(samplerMode)
{
    SetName(QStringLiteral("Image"));
    // The format's bytes per pixel in bits, so 4 bytes give 32. There are no pixel rows here;
    // UpdateTexture sends this kind to CreateTexture.
    m_BPP = static_cast<uint32_t>(8 * Texture2DDescription::GetBytesPerPixel(description.GetFormat()));
    m_SourceKind = kRenderTarget;
}

Image::~Image()
{
    Release();
}

// Returns the state that belongs to one loaded picture to its start values. The pixel rows, the
// description and the modification time are not touched, so after a failed load GetWidth can still
// give the former size; the kind kNothing is what tells that no picture is held.
void Image::ResetFields()
{
    m_bDuplicatedFileName = false;
    m_Thumbnail = QImage();
    m_BPP = 0;
    m_Pitch = 0;
    m_DotsPerMeterX = 72;
    m_DotsPerMeterY = 72;
    m_LoadScale = 1.0f;
    m_pTextureName.reset();
    m_bNeedsUpload = true;
    m_SourceKind = kNothing;
    FreePendingBitmap();
    m_ShadowIntensity = m_ShadowGray = 0;
    m_ColorR = m_ColorG = m_ColorB = 0;
    m_bForceColorChange = 0;
    m_NormalIntensity = 0;
    m_pCameraFrame = nullptr;
    m_Target = 0x0DE1;
    if (m_FilePath.isNull())
        m_FilePath = QLatin1String("");
}

// Lets go of what the image owns outside its plain fields. The destructor and BeginLoad both come
// through here, and the upload flag is set because the texture is gone.
void Image::Release()
{
    m_pTextureName.reset();
    m_bNeedsUpload = true;
    m_pCameraFrame = nullptr;
    m_Thumbnail = QImage();
    FreePendingBitmap();
}

void Image::FreePendingBitmap()
{
    if (m_pPendingBitmap != nullptr)
        FreeImage_Unload(m_pPendingBitmap);
    // Cleared so that a second call does nothing; BeginLoad frees twice, through Release and then
    // ResetFields.
    m_pPendingBitmap = nullptr;
}

// The rows belong to the pending bitmap, so the pointer is valid only until FreePendingBitmap,
// which a new load also calls.
const uint8_t* Image::GetPendingBits() const
{
    return m_pPendingBitmap != nullptr ? FreeImage_GetBits(m_pPendingBitmap) : nullptr;
}

void Image::SetVectorSource(const QString& aiFileName, uint32_t pageNo)
{
    m_AIFileName = aiFileName;
    m_AIFilePageNo = pageNo;
}

bool Image::IsVectorGraphicSource() const
{
    // A stored name with another suffix does not count, and GetSourcePath then answers the raster
    // path.
    return !m_AIFileName.isEmpty() && IsVectorSuffix(m_AIFileName);
}

QString Image::GetSourcePath() const
{
    return IsVectorGraphicSource() ? m_AIFileName : m_FilePath;
}

QString Image::GetUniqueFileName() const
{
    const QString path = GetSourcePath();
    if (!m_bDuplicatedFileName)
        return path;
    // With ID 17, "textures/wood.v2.png" becomes "wood_17.png": the stem ends at the first dot and
    // the suffix starts after the last. A name without a dot becomes just "wood_17".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int firstDot = name.indexOf(QLatin1Char('.'));
    const int lastDot = name.lastIndexOf(QLatin1Char('.'));
    QString unique = (firstDot < 0 ? name : name.left(firstDot)) + QLatin1Char('_') + QString::number(GetID());
    if (lastDot >= 0)
        unique += QLatin1Char('.') + name.mid(lastDot + 1);
    return unique;
}

// Common start of both loaders. The old texture and kind are dropped before the path is looked at,
// so a load that fails here has already given up the previous picture.
bool Image::BeginLoad(const QString& path, QFileInfo& info)
{
    Release();
    ResetFields();
    if (path.isEmpty()) {
        qCWarning(lcModel, "Image Load:: error. fileName is NULL-string");
        return false;
    }
    info = QFileInfo(path);
    // Stored before any decoding, so that IsFileModified compares with the file as this attempt
    // found it, even when the attempt fails.
    m_LastModified = info.lastModified();
    m_bDuplicatedFileName = Library::GetInstance()->GetImages().HasFileName(info.absoluteFilePath());
    return info.exists();
}

bool Image::Load(const QString& path)
{
    // Tested ahead of BeginLoad, which would already have released the current picture.
    if (IsVectorSuffix(path))
        return false;
    QFileInfo info;
    bool result = BeginLoad(path, info);
    // Returns before the assignment below, so an empty path does not overwrite the one the image
    // had. A path to a missing file is stored.
    if (path.isEmpty())
        return false;
    // Reload passes m_FilePath itself as path, so this assignment may change path too. Code below
    // must use m_FilePath.
    m_FilePath = info.absoluteFilePath();
    // A file that cannot be decoded is a failed load, though its path stays
    // so that a later reload can succeed.
    result = result && LoadFile(m_FilePath);
    // Set last: until decoding has succeeded the kind is the kNothing that ResetFields left, and
    // UpdateTexture builds nothing.
    if (result)
        m_SourceKind = kFromFile;
    return result;
}

bool Image::LoadVectorSource(const QString& path)
{
    if (!IsVectorSuffix(path))
        return false;
    QFileInfo info;
    // No pixels are decoded here; the file only has to exist and plug-in 2 be enabled. BeginLoad
    // comes first, so the old picture is released even when the plug-in is off.
    const bool result = BeginLoad(path, info) && Library::GetInstance()->IsPlugInEnabled(2);
    if (result)
        m_SourceKind = kFromFile;
    return result;
}

bool Image::LoadFile(const QString& path)
{
    FIBITMAP* bitmap = LoadBitmapFile(path);
    // LoadByFreeImage takes the bitmap over, so there is nothing to unload here when it fails.
    return bitmap != nullptr && LoadByFreeImage(bitmap);
}

// Turns a decoded bitmap into the image's pixel rows, description and preview: limit the size,
// bring the depth to 24 or 32 bits, then copy. A later step relies on the fields set by the
// earlier ones.
bool Image::LoadByFreeImage(FIBITMAP* bitmap)
{
    // m_LoadScale receives the shrink factor: 8192 x 2048 becomes 4096 x 1024 with 0.5. The passed
    // pointer may be freed by this call, so only the returned one is used afterwards.
    bitmap = LimitBitmapSizeTo4096(bitmap, m_LoadScale, FILTER_BILINEAR);
    if (bitmap == nullptr)
        return false;
    // The holder owns the bitmap from here, which lets the returns below leave without an unload.
    BitmapHolder held(bitmap);
    // Read after the size limit, since rescaling can change the depth of a low-depth bitmap.
    m_BPP = FreeImage_GetBPP(held.get());
    switch (m_BPP) {
    case 1:
    case 4:
    case 8:
    case 16:
        if (!held.Replace(FreeImage_ConvertTo24Bits(held.get())))
            return false;
        break;
    case 24:
    case 32: break;
    default:
        ShowMessageBox(UnsupportedDepthText());
        qCWarning(lcModel, "Image::LoadByFreeImage: m_BPP(=%u) is not applicable !!", m_BPP);
        return false;
    }
    // Sets m_BPP again, from the converted bitmap. Without this an 8-bit source would keep 8 and
    // the row size below would be too small for its 24-bit rows.
    SetFromBitmap(held.get());
    m_Thumbnail = MakeThumbnail(held.get(), kThumbnailWidth, kThumbnailHeight);
    const int width = m_Description.GetWidth();
    const int height = m_Description.GetHeight();
    // Rows keep their padding to 4 bytes: a 24-bit row 5 pixels wide holds 15 bytes of colour and
    // takes 16.
    const size_t rowSize = RowSize(width, m_BPP);
    m_Pixels.assign(rowSize * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(m_Pixels.data() + rowSize * static_cast<size_t>(y), FreeImage_GetScanLine(held.get(), y), rowSize);
    // Needs both the thumbnail and the new description, so it follows them.
    FitThumbnailAspect();
    return true;
}

void Image::SetFromBitmap(FIBITMAP* bitmap)
{
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    kqAssert(bpp == 24 || bpp == 32, "Source/Ingredient/Image", __LINE__);
    // With another depth the earlier m_BPP and description stay, while pitch and resolution are
    // still taken from the bitmap.
    if (bpp == 24 || bpp == 32) {
        m_BPP = bpp;
        m_Description = Texture2DDescription(static_cast<int32_t>(FreeImage_GetWidth(bitmap)),
                                             static_cast<int32_t>(FreeImage_GetHeight(bitmap)), bpp == 24 ? 0 : 2);
    }
    m_Pitch = FreeImage_GetPitch(bitmap);
    GetBitmapDotsPerMeter(bitmap, m_DotsPerMeterX, m_DotsPerMeterY);
}

// MakeThumbnail stretches to a fixed size; this gives the preview the picture's proportions. A
// 4000 x 1000 picture with a 200-wide thumbnail gets a height of 50. A 4096 x 20 picture would get
// 0 and is raised to 10.
void Image::FitThumbnailAspect()
{
    // A zero width would divide by zero in the ratio.
    if (m_Thumbnail.isNull() || m_Description.GetWidth() == 0)
        return;
    const int width = std::max(m_Thumbnail.width(), kMinThumbnailSide);
    const float ratio = static_cast<float>(m_Description.GetHeight()) / static_cast<float>(m_Description.GetWidth());
    // A thin picture's thumbnail stops at the tallest side an image keeps:
    // a 200-pixel-wide copy of a 2 x 4096 strip would take over 300 MB.
    const int height =
        std::clamp(SaturatingCast<int>(ratio * static_cast<float>(m_Thumbnail.width())), kMinThumbnailSide, kMaxSide);
    m_Thumbnail = m_Thumbnail.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

std::vector<uint8_t> Image::LoadPixels24BPP(const QString& path, int& width, int& height) const
{
    width = height = 0;
    if (path.isEmpty()) {
        qCWarning(lcModel, "Image LoadPixels24BPP:: error. fileName is NULL-string");
        return {};
    }
    if (!QFileInfo::exists(path))
        return {};
    float scale = 1.0f;
    BitmapHolder held(LimitBitmapSizeTo4096(LoadBitmapFile(m_FilePath), scale, FILTER_BILINEAR));
    if (held.get() == nullptr)
        return {};
    const int w = static_cast<int>(FreeImage_GetWidth(held.get()));
    // At a width that is a multiple of 4, a 24-bit row is a multiple of 4 bytes, so packed rows
    // are also aligned rows.
    if (w % 4 != 0) {
        // Width 1001 becomes 1004, and a height of 500 grows by the same factor to 501. The padded
        // width cannot pass 4096, as that is itself a multiple of 4.
        const int padded = (w / 4 + 1) * 4;
        const float factor = static_cast<float>(padded) / static_cast<float>(w);
        const int h = std::max(1, static_cast<int>(factor * static_cast<float>(FreeImage_GetHeight(held.get()))));
        if (!held.Replace(FreeImage_Rescale(held.get(), padded, h, FILTER_BILINEAR)))
            return {};
    }
    const unsigned bpp = FreeImage_GetBPP(held.get());
    // 32-bit pictures are converted as well and lose their alpha here, whereas LoadByFreeImage
    // keeps it.
    if (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 32) {
        if (!held.Replace(FreeImage_ConvertTo24Bits(held.get())))
            return {};
    } else if (bpp != 24) {
        ShowMessageBox(UnsupportedDepthText());
        qCWarning(lcModel, "Image::LoadPixels24BPP: m_BPP(=%u) is not applicable !!", bpp);
        return {};
    }
    // The array has the bitmap's own size, which the padding may have made
    // differ from the image's description.
    width = static_cast<int>(FreeImage_GetWidth(held.get()));
    height = static_cast<int>(FreeImage_GetHeight(held.get()));
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y), FreeImage_GetScanLine(held.get(), y), rowBytes);
    return pixels;
}

// A time that differs in either direction counts, so replacing the file with an older one is
// noticed. A file that has disappeared counts as unmodified, which keeps the loaded picture in
// place.
bool Image::IsFileModified() const
{
    const QString path = GetSourcePath();
    if (path.isEmpty()) {
        qCWarning(lcModel, "Image Load:: error. filePath is NULL-string");
        return false;
    }
    const QFileInfo info(path);
    return info.exists() && info.lastModified() != m_LastModified;
}

void Image::Reload()
{
    if (IsVectorGraphicSource())
        LoadVectorSource(m_AIFileName);
    else
        Load(m_FilePath);
}

void Image::ReloadIfModified()
{
    if (IsFileModified())
        Reload();
}

void Image::ReloadIfModifiedInto(std::vector<Image*>& reloaded)
{
    if (!IsFileModified())
        return;
    Reload();
    // Reload returns no result, so the image is listed even when the new content could not be
    // decoded.
    reloaded.push_back(this);
}

void Image::Refresh()
{
    // Images named without being read (given pictures) have nothing to reload.
    if (m_SourceKind != kNothing)
        ReloadIfModified();
}

bool Image::IsDescriptionValid() const
{
    // Both sides are tested before returning, so the log names each one that is wrong.
    bool valid = true;
    if (m_Description.GetWidth() <= 0) {
        qCWarning(lcModel, "description.Width must be greater than zero.");
        valid = false;
    }
    if (m_Description.GetHeight() <= 0) {
        qCWarning(lcModel, "description.Height must be greater than zero.");
        valid = false;
    }
    return valid;
}

void Image::UpdateTexture()
{
    if (!m_bNeedsUpload)
        return;
    // A failed (re)load leaves kind 0: there is nothing to build.
    if (m_SourceKind == kNothing) {
        // Clears the mark so that later calls return at the first test; a new load sets it again
        // through ResetFields.
        m_bNeedsUpload = false;
        return;
    }
    kqAssert(m_SourceKind >= kRenderTarget && m_SourceKind <= kFromFile, "Source/Ingredient/Image", __LINE__);
    ImageTextureBuilder* builder = textureBuilder;
    if (builder == nullptr)
        return;
    switch (m_SourceKind) {
    case kRenderTarget: builder->CreateTexture(*this); break;
    case kColorChanged: builder->CleanTextureColor(*this); break;
    case kNormalMap: builder->UploadPendingBitmap(*this); break;
    case kFromFile: builder->UploadPixels(*this); break;
    default: break;
    }
    // Cleared after the builder ran, whatever UploadPixels answered. Another build needs
    // ReleaseTexture or a new load, which set the flag again.
    m_bNeedsUpload = false;
}

void Image::SetTextureHandle(std::unique_ptr<ImageTextureHandle> handle)
{
    // The former handle is destroyed by the assignment, and its texture name with it. The upload
    // flag is left to the caller.
    m_pTextureName = std::move(handle);
}

void Image::ReleaseTexture()
{
    m_pTextureName.reset();
    m_bNeedsUpload = true;
}

bool Image::SaveCameraFrame(const QString& path) const
{
    if (m_pCameraFrame == nullptr)
        return false;
    constexpr int kWidth = 320;
    constexpr int kHeight = 240;
    constexpr int kPitch = kWidth * 3;
    // The cast is needed only for the parameter type, as FreeImage copies the raw bits. The last
    // argument, FALSE, states that the bottom row comes first.
    BitmapHolder held(FreeImage_ConvertFromRawBits(const_cast<BYTE*>(m_pCameraFrame), kWidth, kHeight, kPitch, 24,
                                                   0xFF0000, 0x00FF00, 0x0000FF, FALSE));
    return SaveBitmapFile(held.get(), FIF_PNG, path);
}

// Bitmap helpers

namespace {

// A rescaled copy with the source's resolution; the source is freed.
FIBITMAP* RescaleKeepingResolution(FIBITMAP* bitmap, int width, int height, int filter)
{
    // Read now, because the source is freed before the copy receives them.
    const unsigned dpmX = FreeImage_GetDotsPerMeterX(bitmap);
    const unsigned dpmY = FreeImage_GetDotsPerMeterY(bitmap);
    FIBITMAP* scaled = FreeImage_Rescale(bitmap, width, height, static_cast<FREE_IMAGE_FILTER>(filter));
    // Freed even when the rescale failed, so a null result leaves the caller nothing to clean up.
    FreeImage_Unload(bitmap);
    if (scaled != nullptr) {
        FreeImage_SetDotsPerMeterX(scaled, dpmX);
        FreeImage_SetDotsPerMeterY(scaled, dpmY);
    }
    return scaled;
}

} // namespace

void LimitedSize(int width, int height, int maxSide, int& newWidth, int& newHeight, float& scale)
{
    scale = 1.0f;
    newWidth = width;
    newHeight = height;
    // A picture within the limit keeps its size and a scale of 1; nothing is enlarged.
    if (width <= maxSide && height <= maxSide)
        return;
    // The longer side becomes maxSide and the aspect gives the other. With a limit of 4096, 8192 x
    // 2048 gives 4096 x 1024, and 10000 x 1 gives a height of 0 that is raised to 1 below.
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    if (width >= height) {
        scale = static_cast<float>(maxSide) / static_cast<float>(width);
        newWidth = maxSide;
        newHeight = static_cast<int>(static_cast<float>(maxSide) * aspect);
    } else {
        scale = static_cast<float>(maxSide) / static_cast<float>(height);
        newWidth = static_cast<int>(static_cast<float>(maxSide) / aspect);
        newHeight = maxSide;
    }
    // A very long picture would truncate its short side to 0, which no
    // rescale gives.
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
}

FIBITMAP* LimitBitmapSize(FIBITMAP* bitmap, int maxSide, float& scale, int filter)
{
    scale = 1.0f;
    if (bitmap == nullptr)
        return nullptr;
    const int width = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int height = static_cast<int>(FreeImage_GetHeight(bitmap));
    int newWidth = 0;
    int newHeight = 0;
    LimitedSize(width, height, maxSide, newWidth, newHeight, scale);
    // The same pointer comes back when nothing changes and a new one otherwise, so callers must go
    // on with the returned pointer alone.
    if (newWidth == width && newHeight == height)
        return bitmap;
    return RescaleKeepingResolution(bitmap, newWidth, newHeight, filter);
}

FIBITMAP* LimitBitmapSizeTo4096(FIBITMAP* bitmap, float& scale, int filter)
{
    return LimitBitmapSize(bitmap, kMaxSide, scale, filter);
}

uint32_t NearestPowerOfTwo(uint32_t n)
{
    if (n <= 2)
        return n;
    uint32_t upper = 1;
    // The second test stops at the highest bit. Doubling once more would give 0 and the loop would
    // not end.
    while (upper < n && upper < 0x80000000u)
        upper <<= 1;
    const uint32_t lower = upper >> 1;
    // For 1000 the candidates are 512 and 1024, at distances 488 and 24, so 1024 is chosen; 700
    // gives 512. At 768 both distances are 256 and the strict comparison picks 1024.
    return n - lower < upper - n ? lower : upper;
}

FIBITMAP* SnapBitmapToPowerOfTwo(FIBITMAP* bitmap, int maxSide, int filter)
{
    if (bitmap == nullptr)
        return nullptr;
    const uint32_t width = FreeImage_GetWidth(bitmap);
    const uint32_t height = FreeImage_GetHeight(bitmap);
    // A limit of 0 or less counts as 1, so it cannot produce an empty side.
    const uint32_t cap = static_cast<uint32_t>(std::max(maxSide, 1));
    // Each side is rounded by itself, so the aspect may change: 1000 x 700 becomes 1024 x 512. The
    // limit is applied after rounding, so the result is a power of two at the limit only if
    // maxSide is one.
    const uint32_t newWidth = std::min(NearestPowerOfTwo(width), cap);
    const uint32_t newHeight = std::min(NearestPowerOfTwo(height), cap);
    if (newWidth == width && newHeight == height)
        return bitmap;
    return RescaleKeepingResolution(bitmap, static_cast<int>(newWidth), static_cast<int>(newHeight), filter);
}

uint32_t DotsPerMeterFromExif(uint32_t numerator, uint32_t denominator, int unit)
{
    // A zero denominator states no resolution.
    if (denominator == 0)
        return 0;
    if (unit == 2) {
        // Inches are turned into metres: 72/1 gives about 2834.4, stored as 2834. A numerator of 0
        // makes the value negative, which the next line turns into 0.
        const double value = ((static_cast<double>(numerator) - 0.005) * 100.0 / 2.54) / denominator;
        return value <= 0.0 ? 0u : SaturatingCast<uint32_t>(value);
    }
    if (unit == 3)
        return static_cast<uint32_t>(static_cast<uint64_t>(numerator) * 100u / denominator);
    return numerator / denominator;
}

namespace {

bool ReadRationalTag(FIBITMAP* bitmap, const char* key, uint32_t& numerator, uint32_t& denominator)
{
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, key, &tag) || tag == nullptr)
        return false;
    // A rational is two 32-bit numbers, so at least 8 bytes must be there before both are read. On
    // failure the outputs are left alone.
    if (FreeImage_GetTagType(tag) != FIDT_RATIONAL || FreeImage_GetTagCount(tag) < 1 || FreeImage_GetTagLength(tag) < 8)
        return false;
    const auto* value = static_cast<const DWORD*>(FreeImage_GetTagValue(tag));
    numerator = value[0];
    denominator = value[1];
    return true;
}

} // namespace

// Prefers the EXIF resolution, then the one FreeImage keeps for the bitmap, then a default.
// Neither result is ever 0.
void GetBitmapDotsPerMeter(FIBITMAP* bitmap, uint32_t& x, uint32_t& y)
{
    uint32_t xNum = 0;
    uint32_t xDen = 0;
    x = y = 0;
    if (ReadRationalTag(bitmap, "XResolution", xNum, xDen)) {
        uint32_t yNum = 0;
        uint32_t yDen = 0;
        FITAG* unitTag = nullptr;
        const bool hasY = ReadRationalTag(bitmap, "YResolution", yNum, yDen);
        // EXIF values are used only when both axes and the unit are present; otherwise x and y
        // stay 0 and the fallback below applies.
        if (hasY && FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "ResolutionUnit", &unitTag) && unitTag != nullptr &&
            FreeImage_GetTagType(unitTag) == FIDT_SHORT && FreeImage_GetTagLength(unitTag) >= 2) {
            const int unit = *static_cast<const WORD*>(FreeImage_GetTagValue(unitTag));
            x = DotsPerMeterFromExif(xNum, xDen, unit);
            y = DotsPerMeterFromExif(yNum, yDen, unit);
        }
        // Both axes are replaced together, so an EXIF value is not paired with one from the
        // bitmap.
        if (x == 0 || y == 0) {
            x = FreeImage_GetDotsPerMeterX(bitmap);
            y = FreeImage_GetDotsPerMeterY(bitmap);
        }
    } else {
        x = FreeImage_GetDotsPerMeterX(bitmap);
        y = FreeImage_GetDotsPerMeterY(bitmap);
        // Without an EXIF XResolution each axis gets its default separately, so one stated axis is
        // kept.
        if (x == 0)
            x = kDefaultDotsPerMeter;
        if (y == 0)
            y = kDefaultDotsPerMeter;
    }
    // Reached with a 0 only when an XResolution tag was present but neither source gave both axes.
    if (x == 0 || y == 0)
        x = y = kScreenDotsPerMeter;
}

QImage BitmapBitsToImage(const uint8_t* bits, int width, int height, int pitch, QImage::Format format, bool swapRedBlue)
{
    // This wrapper borrows the caller's rows. Both rgbSwapped and copy give the result memory of
    // its own, so it may outlive the bitmap.
    QImage wrapped(bits, width, height, pitch, format);
    QImage result = swapRedBlue ? wrapped.rgbSwapped() : wrapped.copy();
    // Bitmaps keep their bottom row first.
    return result.mirrored(false, true);
}

// Stretches to exactly the given size without regard to aspect and leaves the given bitmap with
// the caller. The bitmap should have 24 or 32 bits, since anything but 32 is read as 24-bit rows.
QImage MakeThumbnail(FIBITMAP* bitmap, int width, int height)
{
    if (bitmap == nullptr)
        return QImage();
    BitmapHolder scaled(FreeImage_Rescale(bitmap, width, height, FILTER_BILINEAR));
    if (scaled.get() == nullptr)
        return QImage();
    const unsigned bpp = FreeImage_GetBPP(scaled.get());
    // FreeImage keeps 24-bit pixels blue first on little-endian machines while Format_RGB888
    // expects red first, hence the swap. The 32-bit layout already matches Format_ARGB32.
    return BitmapBitsToImage(FreeImage_GetBits(scaled.get()), width, height,
                             static_cast<int>(FreeImage_GetPitch(scaled.get())),
                             bpp == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888, bpp == 24);
}

bool LoadFloatRGB(const QString& path, std::vector<float>& rgb, int& width, int& height)
{
    BitmapHolder loaded(LoadBitmapFile(path));
    if (loaded.get() == nullptr)
        return false;
    BitmapHolder held(FreeImage_ConvertToRGBF(loaded.get()));
    if (held.get() == nullptr)
        return false;
    const int w = static_cast<int>(FreeImage_GetWidth(held.get()));
    const int h = static_cast<int>(FreeImage_GetHeight(held.get()));
    if (w <= 0 || h <= 0)
        return false;
    // Filled separately and swapped in at the end, so the returns above leave the caller's array
    // as it was.
    std::vector<float> values(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // A float row is its pixels' red, green and blue, packed.
    static_assert(sizeof(FIRGBF) == 3 * sizeof(float));
    for (int y = 0; y < h; ++y)
        std::memcpy(values.data() + static_cast<size_t>(y) * w * 3, FreeImage_GetScanLine(held.get(), y),
                    static_cast<size_t>(w) * sizeof(FIRGBF));
    rgb.swap(values);
    width = w;
    height = h;
    return true;
}

bool SaveFloatRGBAsHDR(const std::vector<float>& rgb, int width, int height, const QString& path)
{
    // The array may be longer than needed but not shorter: 2 x 2 pixels need 12 floats. The
    // product is formed in size_t so that large sizes do not overflow an int.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return false;
    BitmapHolder held(FreeImage_AllocateT(FIT_RGBF, width, height));
    if (held.get() == nullptr)
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(held.get(), y));
        // Rows go over in the order LoadFloatRGB delivers them, so a picture read there and
        // written here keeps its orientation.
        const float* source = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            row[x].red = source[x * 3];
            row[x].green = source[x * 3 + 1];
            row[x].blue = source[x * 3 + 2];
        }
    }
    return SaveBitmapFile(held.get(), FIF_HDR, path);
}

} // namespace Quilvane
