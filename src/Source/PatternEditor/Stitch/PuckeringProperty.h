#pragma once

#include <cstdio>

#include <QString>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

// How seam puckering looks along a stitched or sewn line: a wrinkled band
// given by an image, an intensity, a density and a band size. A style of the
// puckering library has the type code 62; the same class also serves as the
// puckering entry of a topstitch preset (45) and of a seam-allowance style
// (48), whose owners set the code after construction.
class PuckeringProperty : public Element {
public:
    static constexpr int kLibraryStyleType = 62;

    PuckeringProperty();
    explicit PuckeringProperty(const QString& name);
    // A new identity with the other's values.
    PuckeringProperty(const PuckeringProperty& other);
    // Copies the style's values, name included. The element's identity,
    // reference count and library flags stay: owners that share this style
    // keep counting it.
    PuckeringProperty& operator=(const PuckeringProperty& other);
    ~PuckeringProperty() override;

    // Value equality of the look; the name and the legacy width do not count.
    bool operator==(const PuckeringProperty& other) const;
    bool operator!=(const PuckeringProperty& other) const { return !(*this == other); }

    // Puckering Style preset files (".ptp") cannot be read: tells the
    // user so (one information box, no bug report) and returns false with
    // the style unchanged.
    bool LoadFromFile(const QString& path);

    // The garment record of the style: "mapElement" (the name) and the look.
    // Missing keys keep the current values; values that no style can have
    // (a preset type outside its table, an intensity of 0, a height or
    // distance that is not finite) are refused with a warning and keep them
    // too. Image paths that name no file are looked for in folder.
    void Save(KqVariantMap& map) override;
    void LoadFromMap(const KqVariantMap& map, const QString& folder, int version);
    // Reads the binary record of an older stream of the version, with the
    // face material block that follows it. False when the stream ends early
    // or holds a count it cannot; the style is then unchanged. An intensity
    // of 0 is refused as in the record.
    bool LoadFromBinary(FILE* file, const QString& folder, int version);

    QString GetSourceFilePath() const { return qsSourceFilePath; }
    int GetNumberOfLines() const { return iNumberOfLines; }
    float GetStitchDistance() const { return fStitchDistance; }
    void SetStitchDistance(float mm) { fStitchDistance = mm; }
    QString GetPresetName() const { return qsPresetName; }
    void SetPresetName(const QString& name) { qsPresetName = name; }
    int GetRenderType() const { return iRenderType; }
    void SetRenderType(int type) { iRenderType = type; }
    int GetSideType() const { return iSideType; }
    int GetPresetType() const { return iPresetType; }
    int GetPresetIndex() const { return iPresetIndex; }
    int GetIntensity() const { return iIntensity; }
    // Never 0: a 0 steps over to 1 or -1, away from the current sign, so a
    // slider passes through.
    void SetIntensity(int value);
    int GetLegacyWidth() const { return iLegacyWidth; }
    void SetLegacyWidth(int value) { iLegacyWidth = value; }
    float GetHeight() const { return fHeight; }
    void SetHeight(float mm) { fHeight = mm; }
    int GetDensity() const { return iDensity; }
    void SetDensity(int percent) { iDensity = percent; }
    bool IsAspectRatioLocked() const { return bLockAspectRatio; }
    void SetLockAspectRatio(bool lock) { bLockAspectRatio = lock; }

private:
    void SetDefaults();
    void InitWithName(const QString& name);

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
};

} // namespace Quilvane
