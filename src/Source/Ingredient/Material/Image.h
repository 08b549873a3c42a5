#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Material/Texture2DDescription.h"

// FreeImage's bitmap handle; only the image code includes its header.
struct FIBITMAP;

namespace Quilvane {

class Image;

// The OpenGL texture name of an image, made by the render layer; deleting
// it deletes the name.
class ImageTextureHandle {
public:
    virtual ~ImageTextureHandle() = default;
    virtual uint32_t GetName() const = 0;
};

// The render layer's builders of an image's texture, one per source kind.
// Without one installed nothing is built and the image stays marked for
// upload, so the first draw after the install builds it.
class ImageTextureBuilder {
public:
    virtual ~ImageTextureBuilder() = default;
    virtual void CreateTexture(Image& image) = 0;
    virtual void CleanTextureColor(Image& image) = 0;
    virtual void UploadPendingBitmap(Image& image) = 0;
    virtual bool UploadPixels(Image& image) = 0;
};
void SetImageTextureBuilder(ImageTextureBuilder* builder);
ImageTextureBuilder* GetImageTextureBuilder();

// The normal-map steps of the derived images: pixel work that the texture
// layer provides. Without them a normal map cannot be made. (The colour
// change is TextureColorChangeHelper's, in this layer.)
class ImagePixelHelpers {
public:
    virtual ~ImagePixelHelpers() = default;
    // A normal map of the luminance of a 32-bit bitmap's rows, in place;
    // false when none can be made.
    virtual bool MakeNormalMap(uint8_t* bits32, int width, int height, int pitch, float strength) = 0;
    // Re-weights the relief of rows that already are a normal map.
    virtual bool ApplyNormalIntensity(uint8_t* bits32, int width, int height, int pitch, float strength) = 0;
    // A normal map of tightly packed 24-bit pixels, of the same size; empty
    // when none can be made.
    virtual std::vector<uint8_t> NormalMapFromPixels(const uint8_t* pixels24, int width, int height,
                                                     float strength) = 0;
};
void SetImagePixelHelpers(ImagePixelHelpers* helpers);
ImagePixelHelpers* GetImagePixelHelpers();

// A picture behind one or more textures: the file it came from, its pixels
// (24 or 32 bits, rows bottom first and padded to 4 bytes, as FreeImage
// keeps them) until the texture is built, its size and resolution and a
// preview. Textures hold a reference each; the Library's image purge frees
// an image that no texture holds any more.
class Image : public Element {
public:
    // What the pixels are.
    enum SourceKind : int32_t {
        kNothing = 0,
        kRenderTarget = 1,
        kColorChanged = 2,
        kNormalMap = 3,
        kFromFile = 4,
    };

    // Names the file without reading it: the web-cam frame holder and the
    // records that give a picture of their own (SetPicture).
    explicit Image(const QString& fileName = QString());
    // A derived picture of the file: kind 2 colour-changed with params
    // (shadow intensity, shadow gray), kind 3 a normal map with params
    // (intensity); any other kind reads the file.
    Image(const QString& path, int kind, const std::vector<int>& params);
    // An empty texture that is drawn into.
    Image(const Texture2DDescription& description, uint32_t target, int32_t samplerMode);
    ~Image() override;

    QString GetFileName() const { return m_FilePath; }
    QString GetFilePath() const { return m_FilePath; }
    void SetFileName(const QString& name) { m_FilePath = name; }
    QString GetAIFileName() const { return m_AIFileName; }
    void SetVectorSource(const QString& aiFileName, uint32_t pageNo);
    bool IsVectorGraphicSource() const;
    QString GetSourcePath() const;
    // The source path; with the duplicate flag the base name up to its
    // first dot, "_", the element ID and the suffix (no folder).
    QString GetUniqueFileName() const;

    // Reads a raster file. False for an .ai or .pdf path (nothing changes),
    // an empty or missing path, and a file that cannot be decoded or gives
    // no picture; the path is kept in every case but the first.
    bool Load(const QString& path);
    bool LoadVectorSource(const QString& path);
    // Takes the bitmap (freed in every case).
    bool LoadByFreeImage(FIBITMAP* bitmap);
    // The file's pixels as tightly packed 24-bit rows (bottom first), no
    // wider than 4096 and padded to a width that is a multiple of 4; the
    // size of the array is given back. Empty on failure.
    std::vector<uint8_t> LoadPixels24BPP(const QString& path, int& width, int& height) const;

    bool IsFileModified() const;
    void Reload();
    void ReloadIfModified();
    // When it reloaded, appends the image to the list.
    void ReloadIfModifiedInto(std::vector<Image*>& reloaded);
    // Reloads the picture from its file when the file changed.
    virtual void Refresh();
    bool IsDescriptionValid() const;

    int GetWidth() const { return m_Description.GetWidth(); }
    int GetHeight() const { return m_Description.GetHeight(); }
    Texture2DDescription GetDescription() const { return m_Description; }
    uint32_t GetBPP() const { return m_BPP; }
    uint32_t GetPitch() const { return m_Pitch; }
    int32_t GetSourceKind() const { return m_SourceKind; }
    uint32_t GetAIFilePageNo() const { return m_AIFilePageNo; }
    bool NeedsUpload() const { return m_bNeedsUpload; }
    bool IsDuplicatedFileName() const { return m_bDuplicatedFileName; }
    void SetDuplicatedFileName(bool duplicated) { m_bDuplicatedFileName = duplicated; }
    const QDateTime* GetLastModified() const { return &m_LastModified; }
    uint32_t GetDotsPerMeterX() const { return m_DotsPerMeterX; }
    uint32_t GetDotsPerMeterY() const { return m_DotsPerMeterY; }
    float GetLoadScale() const { return m_LoadScale; }
    int32_t GetShadowIntensity() const { return m_ShadowIntensity; }
    int32_t GetShadowGray() const { return m_ShadowGray; }
    int32_t GetNormalIntensity() const { return m_NormalIntensity; }
    void SetNormalIntensity(int32_t intensity) { m_NormalIntensity = intensity; }
    uint32_t GetTarget() const { return m_Target; }
    int32_t GetSamplerMode() const { return m_SamplerMode; }

    // The preview, 200 pixels wide with the picture's aspect; null until a
    // load made one.
    const QImage& GetThumbnail() const { return m_Thumbnail; }
    void SetThumbnail(const QImage& thumbnail) { m_Thumbnail = thumbnail; }
    // Rescales the preview to the picture's own aspect ratio.
    void FitThumbnailAspect();

    // The pixel rows waiting for the texture, and the pending bitmap of the
    // derived kinds: the render layer's builders take them.
    std::vector<uint8_t>& GetPixels() { return m_Pixels; }
    FIBITMAP* GetPendingBitmap() const { return m_pPendingBitmap; }
    // The pending bitmap's rows (pitch GetPitch()), null without one.
    const uint8_t* GetPendingBits() const;
    void FreePendingBitmap();

    // The texture
    // Builds the texture when it is marked for upload, by source kind; an
    // image that holds nothing (kind 0, a failed load) builds nothing.
    void UpdateTexture();
    uint32_t GetTextureName() const { return m_pTextureName != nullptr ? m_pTextureName->GetName() : 0u; }
    bool HasTextureName() const { return m_pTextureName != nullptr; }
    void SetTextureHandle(std::unique_ptr<ImageTextureHandle> handle);
    // Deletes the texture name and marks the texture for upload.
    void ReleaseTexture();

    // Web-cam frame (320 × 240, 24 bits, bottom row first), not owned.
    void SetCameraFrame(const uint8_t* frame) { m_pCameraFrame = frame; }
    bool SaveCameraFrame(const QString& path) const;
    void ClearCameraFrame() { m_pCameraFrame = nullptr; }

    // Derived pictures
    // Loads the file's pixels desaturated, toned and tinted (kind 2).
    void SetTextureColor(int red, int green, int blue, int shadowIntensity, int shadowGray, int force);
    // Loads a normal map generated from the file (kind 3).
    void LoadNormalMap(int intensity);
    // New 24-bit bitmaps of the file's normal map, generated from the
    // picture or re-weighted from a normal-map picture; null on failure.
    FIBITMAP* SetNormalMap(const QString& path, int intensity);
    FIBITMAP* Get24BPP_FIBITMAP_IntensityApplied(const QString& path, int intensity);
    // Tightly packed 24-bit normal-map pixels of the file, with the size of
    // the array given back; empty on failure.
    std::vector<uint8_t> GenerateNormalMapPixels(const QString& path, int intensity, int& width, int& height);
    std::vector<uint8_t> MakeFlatNormalMapPixels(const QString& path, int& width, int& height);
    std::vector<uint8_t> MakeInvertedNormalMapPixels(const QString& path, int& width, int& height);
    bool SaveDesaturationImage(const QString& destination, float red = 1.0f, float green = 1.0f, float blue = 1.0f,
                               bool snapToPowerOfTwo = false, int maxSide = 0, int filter = 0);
    bool SaveDiffuseCombinedImage(const QString& destination, float red, float green, float blue);
    // False when the file cannot be read or no normal map resulted.
    bool SaveGeneratedNormalMap(const QString& destination, int intensity = 10);
    bool SaveNormalMapFromFile(const QString& destination, int intensity);
    bool SaveFromFileToFile(const QString& destination);

    // Picture
    // A picture given whole (web-cam frames, records that carry their own);
    // null for images read from files.
    const QImage& GetPicture() const { return picture; }
    void SetPicture(const QImage& image) { picture = image; }

private:
    void ResetFields();
    void Release();
    // Release, reset, the modification time and the duplicate flag of the
    // path; whether the file exists (false for an empty path).
    bool BeginLoad(const QString& path, QFileInfo& info);
    // The file of a derived picture made absolute, with its time; false
    // when the path is empty or missing.
    bool TakeDerivedSource();
    bool LoadFile(const QString& path);
    void SetFromBitmap(FIBITMAP* bitmap);
    // Checks shared by the normal-map writers; false after the message.
    bool CheckWriteArguments(const char* operation, const QString& destination) const;
    FIBITMAP* LoadNormalMapBitmap(const QString& path, int intensity, bool generate, const char* operation);
    bool SaveTintedCopy(const QString& destination, float red, float green, float blue, bool desaturate, bool snap,
                        int maxSide, int filter);

    QString m_FilePath;
    QString m_AIFileName;
    uint32_t m_AIFilePageNo = 0;
    QDateTime m_LastModified;
    bool m_bDuplicatedFileName = false;
    QImage m_Thumbnail;
    uint32_t m_BPP = 0;
    uint32_t m_Pitch = 0;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_DotsPerMeterX = 72;
    uint32_t m_DotsPerMeterY = 72;
    float m_LoadScale = 1.0f;
    std::unique_ptr<ImageTextureHandle> m_pTextureName;
    bool m_bNeedsUpload = true;
    int32_t m_SourceKind = kNothing;
    FIBITMAP* m_pPendingBitmap = nullptr;
    int32_t m_ShadowIntensity = 0;
    int32_t m_ShadowGray = 0;
    int32_t m_ColorR = 0;
    int32_t m_ColorG = 0;
    int32_t m_ColorB = 0;
    int32_t m_bForceColorChange = 0;
    int32_t m_NormalIntensity = 0;
    const uint8_t* m_pCameraFrame = nullptr;
    uint32_t m_Target = 0x0DE1; // GL_TEXTURE_2D
    Texture2DDescription m_Description;
    int32_t m_SamplerMode = 0;
    QImage picture;
};

// Bitmap helpers of the image code. Each takes the bitmap it is given and
// answers the same or a new one (the given one then freed).
// Shrinks the bitmap so that no side exceeds maxSide, keeping the aspect and
// the resolution; scale receives the factor (1 when unchanged). No side
// becomes 0; null when the rescale fails (the bitmap is then freed).
FIBITMAP* LimitBitmapSize(FIBITMAP* bitmap, int maxSide, float& scale, int filter);
FIBITMAP* LimitBitmapSizeTo4096(FIBITMAP* bitmap, float& scale, int filter);
FIBITMAP* SnapBitmapToPowerOfTwo(FIBITMAP* bitmap, int maxSide, int filter);
// Of the two powers of two around n, the nearer; ties go up.
uint32_t NearestPowerOfTwo(uint32_t n);
// The size LimitBitmapSize gives a w × h picture, each side at least 1.
void LimitedSize(int width, int height, int maxSide, int& newWidth, int& newHeight, float& scale);
void GetBitmapDotsPerMeter(FIBITMAP* bitmap, uint32_t& x, uint32_t& y);
// Dots per metre from an EXIF resolution (numerator, denominator, unit 2
// inch, 3 centimetre, other: per metre); 0 when it gives none (a zero
// denominator among them).
uint32_t DotsPerMeterFromExif(uint32_t numerator, uint32_t denominator, int unit);
QImage MakeThumbnail(FIBITMAP* bitmap, int width, int height);
QImage BitmapBitsToImage(const uint8_t* bits, int width, int height, int pitch, QImage::Format format,
                         bool swapRedBlue);
// Writes width × height pixels of three floats (red, green, blue; bottom row
// first) as a Radiance HDR file; false when it cannot be written.
bool SaveFloatRGBAsHDR(const std::vector<float>& rgb, int width, int height, const QString& path);
// Reads an image of any type FreeImage knows (by content) as three floats a
// pixel, bottom row first; false, leaving the outputs alone, when it cannot
// be read.
bool LoadFloatRGB(const QString& path, std::vector<float>& rgb, int& width, int& height);
// The FreeImage format of a file by content, else by name; -1 when unknown
// or when the path names no regular file.
int ImageFileTypeOf(const QString& path);
// The pixels a picture file's header states, read without decoding any
// (as LoadBitmapFile reads them first); 0 when no size can be read.
uint64_t DeclaredPicturePixels(const QString& path);

// The Library's images, in the order they were added.
class ImageLibrary : public ElementVector<Image*> {
public:
    static constexpr unsigned kNotFound = static_cast<unsigned>(-1);

    explicit ImageLibrary(bool ownsItems) : ElementVector<Image*>(ownsItems) {}

    // The index of the plain picture of the file, added when there is none;
    // kNotFound for an empty or missing path or a picture that gives no size.
    unsigned AddImage(const QString& path);
    unsigned AddNewImage(const QString& path);
    unsigned AddImage(const QString& path, int kind, const std::vector<int>& params);
    unsigned Find(const QString& path, int kind, const std::vector<int>& params) const;
    bool HasFileName(const QString& path) const;
    // Purges unreferenced images, then builds pending textures.
    void UpdateTextures();
    void CollectModifiedImages(std::vector<Image*>& reloaded);
    void ReloadModifiedImages();
    void ReloadAllImages();
    // Reloads the image of the file and lets the Library update its users.
    void Refresh(const QString& fileName);
    void PrintList() const;

    // Puckering pictures. Their names key a cache in the program's work
    // folder (never beside the source, whose folder a document chooses);
    // empty when no folder can be had.
    static QString GenerateNewSeamPuckeringFileName(const QString& sFileName, int W, int H, int I);
    static QString GenerateNewStitchPuckeringFileName(const QString& sFileName, int W, int H, int I, int NumberOfLines,
                                                      float Distance, int Type);
    static bool GenerateSeamPuckeringImage(const QString& srcName, const QString& destination, int W, int H, int I);
    static bool GenerateStitchPuckeringImage(const QString& srcName, const QString& destination, int W, int H, int I,
                                             int NumberOfLines, float StitchDistance, int PuckeringSideType);

private:
    unsigned AddImageForced(const QString& path, bool force);
};

} // namespace Quilvane
