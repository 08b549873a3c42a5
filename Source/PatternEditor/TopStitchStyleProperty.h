#pragma once

#include <QString>

#include "Source/Ingredient/Element.h"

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

    // Reads a ".sst" (or older ".sew") preset file into this style, name
    // included; on failure shows its own message and returns false with the
    // style unchanged.
    bool LoadPreset(const QString& path) override;

    // The garment record of the style: "mapElement" (the name) and the three
    // flags. Missing keys keep the current values; older records name the two
    // "same" flags by their former keys.
    void Save(KqVariantMap& map) override;
    void LoadFromMap(const KqVariantMap& map, const QString& folder, int version);

    // Stitches drawn as 3D objects; false: as texture.
    bool IsStitchObject() const { return bStitchObject; }
    void SetStitchObject(bool on) { bStitchObject = on; }
    // Edits of one stitch line's dimensions apply to all lines.
    bool UsesSameSpecification() const { return bSameSpecification; }
    void SetSameSpecification(bool on) { bSameSpecification = on; }
    // Material edits apply to all lines.
    bool UsesSameMaterial() const { return bSameMaterial; }
    void SetSameMaterial(bool on) { bSameMaterial = on; }

private:
    void SetDefaults();
    void InitWithName(const QString& name);

    bool bStitchObject = true;
    bool bSameSpecification = false;
    bool bSameMaterial = false;
};

} // namespace Quilvane
