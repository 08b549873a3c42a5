#pragma once

#include <vector>

#include <QImage>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"

namespace Quilvane {

class Texture;

// A render material with its textures, at most one of each kind. It holds
// one reference of each texture; letting go never deletes, the Library's
// texture purge does.
class Material : public Element {
public:
    Material();
    // Shares the other's textures, each held once more.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    // Lets go of its textures.
    ~Material() override;

    // Holds the texture (its count rises by one), replacing and letting go
    // of a texture of the same kind; null is ignored.
    void AddTexture(Texture* texture);
    // The texture of the kind, or null.
    Texture* FindTextureByType(int type) const;
    const std::vector<Texture*>& GetTextures() const { return textures; }

    // Colour, copies and texture removal
    // RGBA in 0..1; the alpha is the opacity.
    vec4 GetColor() const { return v4Color; }
    void SetColor(const vec4& color) { v4Color = color; }
    float GetOpacity() const { return v4Color.w; }
    // The alpha of the colour; marks the opacity as set.
    void SetOpacity(float opacity);
    bool IsOpacitySet() const { return bOpacitySet; }
    // The values of source; its textures are shared (each held once more).
    void CopyFrom(const Material& source);
    // The values of source and a new copy of each of its textures.
    void CopyDeepFrom(const Material& source);
    // Colours and values equal (textures take no part); NaN never equals.
    bool IsEqual(const Material& other) const;
    Texture* GetBaseColorTexture() const { return FindTextureByType(0); }
    // Lets go of every texture of the kind.
    void RemoveTexturesByType(int type);
    // Lets go of every texture; the Library then purges the textures that
    // nothing holds.
    void ClearTextures();

private:
    void ReleaseTextures();

    std::vector<Texture*> textures;
    vec4 v4Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bOpacitySet = false;

    // Material record
public:
    // The value-map record: colours and, with their own records, the
    // textures.
    void Save(KqVariantMap& map) override;
    using Element::Load;
    // Reads the record; absent keys and keys of another kind keep their
    // values. Textures are resolved against the folder; one whose image file
    // cannot be found is dropped.
    void Load(const KqVariantMap& map, const QString& folder, int version);
    // The older byte form of stream versions 50 and up (the text form of
    // older versions is refused). False when the stream ends early or holds
    // a count it cannot; the material is then unchanged.
    bool ReadLegacy(FILE* file, const QString& folder, int version);
    // The same byte form with every optional block, whatever the version
    // (older fabric files and 2D material records).
    bool ReadLegacyBinary(FILE* file, const QString& folder);

    // Swatch
public:
    // The cached picture of the material for the interface lists; null
    // until CreateMaterialSwatchPixmap or SetSwatchFromImage made one. It is
    // never copied with the values, and goes with the textures.
    const QImage& GetSwatchPixmap() const { return swatch; }
    bool HasSwatch() const { return !swatch.isNull(); }
    void SetSwatchFromImage(const QImage& image) { swatch = image; }
    void DeleteSwatch() { swatch = QImage(); }

private:
    QImage swatch;
};

// Rebuilds the material's swatch: 200 pixels wide, or 100 high for a base
// texture taller than wide, showing the base texture (or a flat field)
// multiplied by the material colour; the alpha of the colour takes no part.
// Nothing for a null material.
void CreateMaterialSwatchPixmap(Material* material);

} // namespace Quilvane
