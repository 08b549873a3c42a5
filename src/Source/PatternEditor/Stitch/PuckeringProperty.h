#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class FaceMaterial;
class Texture;

// How seam puckering looks along a stitched or sewn line: a wrinkled band
// given by an image, an intensity, a density and a band size. A style of the
// puckering library has the type code 62; the same class also serves as the
// puckering entry of a topstitch preset (45) and of a seam-allowance style
// (48), whose owners set the code after construction.
class PuckeringProperty : public Element {
public:
    static constexpr int kLibraryStyleType = 62;
    static constexpr int kTopStitchEntryType = 45;
    static constexpr int kSeamAllowanceType = 48;
    // Width of a band that follows one stitch row, mm.
    static constexpr float kBaseBandWidth = 40.0f;
    // Entries of the preset image tables: 11 for the puckering of a topstitch
    // preset (type code 45), 7 for library and seam-allowance styles.
    static constexpr int kTopStitchPresetTypeCount = 11;
    static constexpr int kStylePresetTypeCount = 7;
    static constexpr int kPreviewSize = 37;

    PuckeringProperty();
    explicit PuckeringProperty(const QString& name);
    // A new identity with the other's values.
    PuckeringProperty(const PuckeringProperty& other);
    // Copies the look (image paths, numbers, the face material with its
    // textures). The name, the element's identity, reference count and
    // library flags stay, and so do the band values, the enabled flag and
    // the preview: they belong to where this style is used.
    PuckeringProperty& operator=(const PuckeringProperty& other);
    void CopyFrom(const PuckeringProperty& other) { *this = other; }
    ~PuckeringProperty() override;

    // Value equality of the look; the name, the legacy width, the band
    // values and the preview do not count.
    bool operator==(const PuckeringProperty& other) const;
    bool operator!=(const PuckeringProperty& other) const { return !(*this == other); }

    // The ".ptp" preset file.
    bool LoadFromFile(const QString& path);
    bool SaveToFile(const QString& path);

    // The garment record of the style: "mapElement" (the name), the look and
    // the face material. Missing keys keep the current values; values that no
    // style can have (an intensity of 0, a height or distance that is not
    // finite) are refused with a warning and keep them too; a preset type
    // outside its table reads as 0. Image paths that name no file are looked
    // for in folder.
    void Save(KqVariantMap& map) override;
    void LoadFromMap(const KqVariantMap& map, const QString& folder, int version);
    // Reads the binary record of an older stream of the version, with the
    // face material block that follows it. False when the stream ends early
    // or holds a count it cannot; the style is then unchanged. An intensity
    // of 0 is refused as in the record.
    bool LoadFromBinary(FILE* file, const QString& folder, int version);
    // The binary record in the newest form LoadFromBinary reads, its face
    // material block included (image paths as they stand). False when the
    // stream takes no more.
    bool SaveToBinary(FILE* file) const;

    // A type code other than 45, 48 or 62 is a programming error.
    void AssertKind() const;

    QString GetSourceFilePath() const { return qsSourceFilePath; }
    void SetSourceFilePath(const QString& path);
    int GetNumberOfLines() const { return iNumberOfLines; }
    // From three lines on a preset index of 3 or more brings the side back
    // to "Both".
    void SetNumberOfLines(int count);
    float GetStitchDistance() const { return fStitchDistance; }
    void SetStitchDistance(float mm) { fStitchDistance = mm; }
    QString GetPresetName() const { return qsPresetName; }
    void SetPresetName(const QString& name) { qsPresetName = name; }
    int GetRenderType() const { return iRenderType; }
    void SetRenderType(int type) { iRenderType = type; }
    int GetSideType() const { return iSideType; }
    void SetSideType(int type);
    int GetPresetType() const { return iPresetType; }
    // Takes the image of the table entry (none for 0); a type outside the
    // table of this style's kind is taken as 0.
    void SetPresetType(int type);
    int GetPresetIndex() const { return iPresetIndex; }
    int GetIntensity() const { return iIntensity; }
    // Never 0: a 0 steps over to 1 or -1, away from the current sign, so a
    // slider passes through.
    void SetIntensity(int value);
    int GetLegacyWidth() const { return iLegacyWidth; }
    void SetLegacyWidth(int value) { iLegacyWidth = value; }
    float GetHeight() const { return fHeight; } // mm
    void SetHeight(float mm) { fHeight = mm; }
    float GetHeightInDisplayUnit() const;
    void SetHeightInDisplayUnit(float value);
    int GetDensity() const { return iDensity; } // percent
    void SetDensity(int percent) { iDensity = percent; }
    bool IsAspectRatioLocked() const { return bLockAspectRatio; }
    void SetLockAspectRatio(bool lock) { bLockAspectRatio = lock; }

    // Where a band of this style lies: its centre's distance from the line
    // and its width, mm. Set by the line that lays the band; not saved.
    float GetBandOffset() const { return fBandOffset; }
    void SetBandOffset(float mm) { fBandOffset = mm; }
    float GetBandWidth() const { return fBandWidth; }
    void SetBandWidth(float mm) { fBandWidth = mm; }
    static float GetBaseBandWidth() { return kBaseBandWidth; }
    // The entry is shown; not saved.
    bool IsEnabled() const { return bEnabled; }
    void SetEnabled(bool on) { bEnabled = on; }

    // The material whose base-colour texture is the puckering image; null
    // only when the Library let go of it.
    FaceMaterial* GetFaceMaterial() const;
    // The face material's base-colour texture; null without one.
    Texture* GetTexture() const;
    // The face material holds the texture; null is ignored.
    void SetTexture(Texture* texture);

    // The application folder's image of the preset type; "" for type 0.
    QString GetPresetImagePath() const;
    void RefreshPresetImagePath();
    // The face material takes the source image (loses its textures when the
    // path is empty).
    void ApplyPresetImage();
    // The Library's puckering preset at the index (or, without one, the
    // image of the preset type); a negative index counts as 0.
    void SelectPreset(int index) override;
    void ResetToFirstPreset();
    // The face material reads the source image again (and the icon follows).
    void UpdateTextures() override;

    // Texts of the choices the style's page offers.
    static QStringList GetFaceChoices();
    // Only a topstitch preset's entry has sides: three, five with more than
    // one stitch line.
    QStringList GetSideChoices() const;
    static QStringList GetPresetNames();
    // Position among the listed styles of the Library's puckering library;
    // -1 when not listed.
    int GetVisibleLibraryIndex() const;

    // The image file and the texture file the style uses, for packing.
    void CollectFiles(std::set<QString>& files) const;
    static void CollectFiles(const std::vector<PuckeringProperty*>& styles, std::set<QString>& files);

    // The 37 x 37 list icon: the base image with a 3 : 1 strip of the
    // puckering image over it; null without a readable image.
    void UpdatePreviewPixmap();
    const QImage& GetPreviewPixmap() const { return previewIcon; }
    bool HasPreviewPixmap() const { return !previewIcon.isNull(); }
    static QString GetPreviewBasePath();
    static QString GetDefaultImagePath();

private:
    void SetDefaults();
    void InitWithName(const QString& name);
    // Creates the face material (one reference held) when there is none.
    FaceMaterial* EnsureFaceMaterial();
    void ReleaseMembers();
    int PresetTypeCount() const;

    QString qsSourceFilePath;
    int iNumberOfLines = 0;
    float fStitchDistance = 0.0f; // mm
    QString qsPresetName;
    int iRenderType = 0;
    int iSideType = 0;
    int iPresetType = 0;
    int iPresetIndex = 0;
    int iIntensity = 10;
    int iLegacyWidth = 5;
    float fHeight = 5.0f; // band size, mm
    int iDensity = 50; // percent
    bool bLockAspectRatio = false;
    // Held by reference count; checked against the element registry, so a
    // cleared Library leaves none instead of a dangling one.
    FaceMaterial* faceMaterial = nullptr;
    uint32_t faceMaterialId = 0;
    float fBandOffset = 0.0f;
    float fBandWidth = kBaseBandWidth;
    bool bEnabled = true;
    QImage previewIcon;
};

} // namespace Quilvane
