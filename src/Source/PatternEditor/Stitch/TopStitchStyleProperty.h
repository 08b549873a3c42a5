#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"

namespace Quilvane {

class Material2D;

// A named topstitch style of the topstitch library, applied to segments and
// seam lines to draw decorative stitching. Its type code is 42.
class TopStitchStyleProperty : public Element {
public:
    static constexpr int kStyleType = 42;

    TopStitchStyleProperty();
    // An empty name gives "Topstitch".
    explicit TopStitchStyleProperty(const QString& name);
    // A new identity with the other's values.
    TopStitchStyleProperty(const TopStitchStyleProperty& other);
    // Copies the style's values, name and preset included. The element's
    // identity, reference count and library flags stay; the package images
    // do not travel.
    TopStitchStyleProperty& operator=(const TopStitchStyleProperty& other);
    ~TopStitchStyleProperty() override;

    bool operator==(const TopStitchStyleProperty& other) const;
    bool operator!=(const TopStitchStyleProperty& other) const { return !(*this == other); }

    // The ".sst" (older ".sew") preset file.
    bool LoadPreset(const QString& path) override;

    // The garment record of the style: "mapElement" (the name), the preset
    // ("mapMultiStitch") and the three flags. Missing keys keep the current
    // values; older records name the two "same" flags by their former keys.
    void Save(KqVariantMap& map) override;
    void LoadFromMap(const KqVariantMap& map, const QString& folder, int version);
    // Reads the binary record of an older stream of the version: the name,
    // the topstitch preset and, up to version 261, an embedded seam-allowance
    // style that is read and dropped; the three flags become false. False
    // when the stream ends early or holds a count it cannot; the style is
    // then unchanged.
    bool LoadFromBinary(FILE* file, const QString& folder, int version);

    // The topstitch preset: stitch lines and their puckering entries.
    MultiStitchProperty* GetMultiStitch() const { return multiStitch.get(); }
    // Makes a preset when there is none and assigns preset into it (when
    // not null).
    void SetMultiStitch(const MultiStitchProperty* preset);

    // Stores the name, then the dock widgets, the views and the colourway
    // list follow (the main-frame parts only with a main frame).
    void SetName(const QString& name) override;

    // Stitches drawn as 3D objects; false: as texture.
    bool IsStitchObject() const { return bStitchObject; }
    void SetStitchObject(bool on) { bStitchObject = on; }
    bool IsTextureStitch() const { return !bStitchObject; }
    void SetTextureStitch(bool on) { bStitchObject = !on; }
    // Edits of one stitch line's dimensions apply to all lines.
    bool UsesSameSpecification() const { return bSameSpecification; }
    void SetSameSpecification(bool on) { bSameSpecification = on; }
    // Material edits apply to all lines.
    bool UsesSameMaterial() const { return bSameMaterial; }
    void SetSameMaterial(bool on) { bSameMaterial = on; }
    // Equal presets; the names may differ.
    bool HasSameLook(const TopStitchStyleProperty& other) const;

    // Multi-stitch preset choice: with more than one preset in the Library,
    // index i selects library preset i + 2, otherwise preset 0. Nothing
    // without a preset.
    void SelectMultiStitchPreset(int index);
    // The Library preset chosen last; 0 until chosen.
    int GetMultiStitchPresetIndex() const { return iMultiStitchPresetIndex; }

    // The line-count choice: the preset's line count - 1.
    void SetLineCountIndex(int index);
    int GetLineCountIndex() const;
    // The offset choice ("N/A", 0" to 1"): 0 keeps the additional offset,
    // 1 to 11 set it to the inches of the choice, any other index to 0.
    // -1 without a preset.
    void SetOffsetPreset(int index);
    int GetOffsetPreset() const;
    static QStringList GetOffsetPresetLabels();
    static QStringList GetLineCountLabels();
    static QStringList GetStitchKindLabels();
    float GetAdditionalOffsetInDisplayUnit() const;
    void SetAdditionalOffsetInDisplayUnit(float value);

    // Of the first five stitch lines: the material row of a line for a
    // colourway (the current one by default), null without the line.
    Material2D* GetStitchMaterialRow(int line, int colorway) const;
    Material2D* GetStitchMaterialRow(int line) const;
    int CountEnabledLines() const;
    bool HasStitchObject() const;
    bool HasNormalMap() const;
    // A zigzag, overlock or buttonhole line laid on the line itself.
    bool HasCentredZigzag() const;
    bool UsesOnlyDefaultTexture() const;
    void RemoveLineNormalMaps();
    void ApplyDefaultThreadUnit();
    void CheckPuckeringEntries() const;
    // The preset lays its stitch offsets out again.
    void RefreshMultiStitch();
    // Back to the Library's default preset, stitches as objects.
    void ResetStyle();

    // Every file the preset uses, for packing.
    void CollectFiles(std::set<QString>& files) const;
    static void CollectFiles(const std::vector<TopStitchStyleProperty*>& styles, std::set<QString>& files);
    // Copies every existing file of CollectFiles into folder.
    void ExportFiles(const QString& folder) const;
    // Position among the listed styles of the Library's topstitch library;
    // -1 when not listed.
    int GetVisibleLibraryIndex() const;

    // The ".sst" preset file.
    bool SaveToFile(const QString& path);

    // The 36 x 36 list icon: the base image with the preset's preview over
    // it. regenerate: the preset redraws its preview first.
    void UpdatePreviewPixmap(bool regenerate);
    const QImage& GetPreviewPixmap() const { return previewIcon; }
    static QString GetPreviewBasePath();
    // The package images: 72 x 72 and two 500 x 500 renderings of the
    // preset; empty without a preset.
    void MakeThumbnail();
    void MakeLargeView1();
    void MakeLargeView2();
    const QImage& GetThumbnail() const { return thumbnail; }
    const QImage& GetLargeView1() const { return largeView1; }
    const QImage& GetLargeView2() const { return largeView2; }

private:
    void SetDefaults();
    void InitWithName(const QString& name);

    std::unique_ptr<MultiStitchProperty> multiStitch;
    bool bStitchObject = true;
    bool bSameSpecification = false;
    bool bSameMaterial = false;
    int iMultiStitchPresetIndex = 0;
    QImage previewIcon;
    QImage thumbnail;
    QImage largeView1;
    QImage largeView2;
};

} // namespace Quilvane
