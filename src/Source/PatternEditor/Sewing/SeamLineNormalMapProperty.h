#pragma once

#include <QString>

#include "Source/Ingredient/Transform/HeldElement.h"

namespace Quilvane {

class KqVariantMap;
class Texture;

// The puckering normal map of a seam: its texture (one counted reference on
// the default seam image, none when that image is not installed), intensity
// and thickness. A seam group owns one and hands it to the side lines that
// show the puckering in 3D.
class SeamLineNormalMapProperty {
public:
    static constexpr int kDefaultIntensity = 10;
    static constexpr float kDefaultThickness = 1.5f;

    // Init.
    SeamLineNormalMapProperty();
    SeamLineNormalMapProperty(const SeamLineNormalMapProperty&) = delete;
    SeamLineNormalMapProperty& operator=(const SeamLineNormalMapProperty&) = delete;
    virtual ~SeamLineNormalMapProperty() = default;

    // The default values and the default seam image.
    void Init();
    // The default seam image again and the other's intensity and thickness:
    // a seam always shows the default image. Null only lets go of the
    // texture.
    void CopyFrom(const SeamLineNormalMapProperty* other);
    // Lets go of the texture.
    void ReleaseTexture();

    // Null when none is held or the texture no longer exists.
    Texture* GetTexture() const;
    // Takes a reference on the new texture (as a base-colour texture) and
    // drops the old one's.
    void SetTexture(Texture* texture);
    // The other property's texture in place of this one's.
    void LoadTexture(const SeamLineNormalMapProperty& other);

    int GetIntensity() const { return iSeamNormalIntensity; }
    void SetIntensity(int value) { iSeamNormalIntensity = value; }
    // Millimetres.
    float GetThickness() const { return fSeamThickness; }
    void SetThickness(float value) { fSeamThickness = value; }

    // "mapNormalTexture" (empty), "iSeamNormalIntensity", "fSeamThickness".
    void Save(KqVariantMap& map) const;
    // Shows the default seam image again, then reads the two values where
    // present (a thickness must be finite). Nothing is read from
    // "mapNormalTexture", so no path comes from the file.
    void Load(const KqVariantMap& map, const QString& folder, int version);

    // The shipped seam image, relative to the read-only data folder.
    static const char* const kDefaultImage;
    // Takes the Library's texture of the default seam image (loaded and
    // added on first use); without the image the property has no texture.
    void LoadDefaultTexture();

private:
    HeldElement texture;
    int iSeamNormalIntensity = kDefaultIntensity;
    float fSeamThickness = kDefaultThickness;
};

} // namespace Quilvane
