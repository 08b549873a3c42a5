#pragma once

#include <cstdio>
#include <memory>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"

namespace Quilvane {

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
    // Copies the style's values, name included. The element's identity,
    // reference count and library flags stay.
    TopStitchStyleProperty& operator=(const TopStitchStyleProperty& other);
    ~TopStitchStyleProperty() override;

    bool operator==(const TopStitchStyleProperty& other) const;
    bool operator!=(const TopStitchStyleProperty& other) const { return !(*this == other); }

    // Sewing Style preset files (".sst", older ".sew") cannot be read:
    // tells the user so (one information box, no bug report) and returns
    // false with the style unchanged.
    bool LoadPreset(const QString& path) override;

    // The garment record of the style: "mapElement" (the name) and the three
    // flags. Missing keys keep the current values; older records name the two
    // "same" flags by their former keys.
    void Save(KqVariantMap& map) override;
    void LoadFromMap(const KqVariantMap& map, const QString& folder, int version);
    // Reads the binary record of an older stream of the version: the name,
    // the topstitch preset and, up to version 261, an embedded seam-allowance
    // style that is read and dropped; the three flags become false. False
    // when the stream ends early or holds a count it cannot; the style is
    // then unchanged.
    bool LoadFromBinary(FILE* file, const QString& folder, int version);

    // The topstitch preset: stitch lines and their puckering entries. The
    // value-map record and the copy do not carry it.
    MultiStitchProperty* GetMultiStitch() const { return multiStitch.get(); }

    // Stitches drawn as 3D objects; false: as texture.
    bool IsStitchObject() const { return bStitchObject; }
    void SetStitchObject(bool on) { bStitchObject = on; }
    // Edits of one stitch line's dimensions apply to all lines.
    bool UsesSameSpecification() const { return bSameSpecification; }
    void SetSameSpecification(bool on) { bSameSpecification = on; }
    // Material edits apply to all lines.
    bool UsesSameMaterial() const { return bSameMaterial; }
    void SetSameMaterial(bool on) { bSameMaterial = on; }

    // Multi-stitch preset choice: with more than one preset in the Library,
    // index i selects library preset i + 2, otherwise preset 0. Nothing
    // without a preset.
    void SelectMultiStitchPreset(int index);
    // The Library preset chosen last; 0 until chosen.
    int GetMultiStitchPresetIndex() const { return iMultiStitchPresetIndex; }

    // The 36 x 36 list icon: the base image with the preset's preview over
    // it. regenerate: the preset redraws its preview first.
    void UpdatePreviewPixmap(bool regenerate);
    const QImage& GetPreviewPixmap() const { return previewIcon; }
    static QString GetPreviewBasePath();

private:
    void SetDefaults();
    void InitWithName(const QString& name);

    std::unique_ptr<MultiStitchProperty> multiStitch;
    bool bStitchObject = true;
    bool bSameSpecification = false;
    bool bSameMaterial = false;
    int iMultiStitchPresetIndex = 0;
    QImage previewIcon;
};

} // namespace Quilvane
