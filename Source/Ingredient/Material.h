#pragma once

#include <vector>

#include <QImage>
#include <QIODevice>
#include <QStringList>

#include "Simulation/MathTypes.h"
#include "Source/Ingredient/Element.h"

namespace Quilvane {

class Texture;
class glShader;

// The texture unit a texture kind binds on for a shader: 0 base colour,
// 1 glossiness map, 2 specular and metalness maps, 3 normal map, 4 opacity,
// 5 diffuse overlay; -1 for kinds that are not bound.
int GetTextureUnitForType(int type);

// The OBJ export's choices that change a material's MTL block.
struct MtlExportOptions {
    bool excludeAmbient = false;
    bool combineDiffuseWithTexture = false;
};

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

    // Shading values
    // The colour's name ("(None)" until named).
    QString GetColorName() const { return colorName; }
    void SetColorName(const QString& name) { colorName = name; }
    // Red, green and blue clamped to [0, 1]; alpha and name unchanged.
    void SetColorRGB(float red, float green, float blue);
    // Ambient and diffuse shares of the base colour, the specular colour,
    // the shininess and the reflection colour that every writer uses.
    vec3 GetAmbientColor() const;
    vec3 GetDiffuseColor() const;
    vec3 GetSpecularColor() const;
    float GetShininess() const;
    vec3 GetReflectionColor() const;
    int GetOpacityPercent() const;
    float GetGlossiness() const { return fGlossiness; }
    // Clamped to [0, 1].
    void SetGlossiness(float glossiness);
    void SetRoughness(float roughness) { SetGlossiness(1.0f - roughness); }
    int GetGlossinessPercent() const;
    void SetGlossinessPercent(int percent) { fGlossiness = static_cast<float>(percent) / 100.0f; }
    int GetRoughnessPercent() const;
    void SetRoughnessPercent(int percent) { SetGlossiness(1.0f - static_cast<float>(percent) / 100.0f); }
    // Glossiness from a shininess (clamped to 128; 2 or less gives 0).
    void SetGlossinessFromShininess(float shininess);
    // Importers: a shininess, or a roughness mapped to one.
    void SetGlossinessFromShininessOrRoughness(float value, bool isShininess);
    float GetMetalness() const { return fMetalness; }
    void SetMetalness(float metalness) { fMetalness = metalness; }
    int GetMetalnessPercent() const;
    void SetMetalnessPercent(int percent) { fMetalness = static_cast<float>(percent) / 100.0f; }
    float GetReflectionIntensity() const { return fReflectionIntensity; }
    void SetReflectionIntensity(float value) { fReflectionIntensity = value; }
    int GetReflectionIntensityPercent() const;
    void SetReflectionIntensityPercent(int percent) { fReflectionIntensity = static_cast<float>(percent) / 100.0f; }
    bool UsesMetalnessRoughnessPBR() const { return bUseMetalnessRoughnessPBR; }
    void SetUseMetalnessRoughnessPBR(bool use) { bUseMetalnessRoughnessPBR = use; }
    float GetIOR() const { return fIOR; }
    void SetIOR(float ior) { fIOR = ior; }
    float GetFrontColorMult() const { return fFrontColorMult; }
    float GetSideColorMult() const { return fSideColorMult; }
    float GetFogColorMult() const { return fFogColorMult; }
    float GetEnvironmentLightIntensity() const { return fEnvironmentLightIntensity; }
    float GetCameraLightIntensity() const { return fCameraLightIntensity; }
    int GetRoughnessUIType() const { return iRoughnessUIType; }
    void SetRoughnessUIType(int type) { iRoughnessUIType = type; }
    static QStringList GetRoughnessUITypeNames();

    // Material types 0..7 and their presets; above 7 behaves as Glass.
    int GetMaterialType() const { return iMaterialType; }
    void SetMaterialType(int type);
    // The position in the alphabetical list of the interface.
    int GetMaterialTypeUIIndex() const;
    void SetMaterialTypeByUIIndex(int position);
    static QStringList GetMaterialTypeNames();

    // Transparency: opaque mode 0..3 with the blend set-up.
    int GetOpaqueMode() const { return enOpaqueMode; }
    uint32_t GetBlendFuncSrc() const { return uiBlendFuncSrc; }
    uint32_t GetBlendFuncDst() const { return uiBlendFuncDst; }
    vec4 GetBlendColor() const { return v4BlendColor; }
    void SetOpaqueMode(int mode, uint32_t source, uint32_t destination, const vec4& values);
    bool IsTransparent() const;
    bool IsFullyTransparent() const;

    // Normal map and desaturation state.
    int GetNormalMapMode() const { return NormalMapMode; }
    void SetNormalMapMode(int mode) { NormalMapMode = mode; }
    int GetNormalIntensityPercent() const { return iNormalIntensityInPercentage; }
    void SetNormalIntensityValue(int percent) { iNormalIntensityInPercentage = percent; }
    bool IsDesaturated() const { return bDesaturated; }
    void SetDesaturatedValue(bool desaturated) { bDesaturated = desaturated; }
    int GetShadowIntensity() const { return iShadowIntensity; }
    void SetShadowIntensityValue(int value) { iShadowIntensity = value; }
    int GetShadowGray() const { return iShadowGray; }
    void SetShadowGrayValue(int value) { iShadowGray = value; }
    // The roughness texture's intensity as a slider value 0..100.
    int GetRoughnessMapIntensityPercent() const;
    void SetRoughnessMapIntensityPercent(int percent);
    float GetRoughnessMapIntensity() const;

private:
    void ReleaseTextures();
    void CopyShadingValues(const Material& source);

    std::vector<Texture*> textures;
    vec4 v4Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bOpacitySet = false;
    QString colorName = QStringLiteral("(None)");
    float fGlossiness = 0.5f;
    int32_t iRoughnessUIType = 0;
    float fMetalness = 0.0f;
    bool bUseMetalnessRoughnessPBR = true;
    float fReflectionIntensity = 0.15f;
    float fFrontColorMult = 1.0f;
    float fSideColorMult = 1.0f;
    float fFogColorMult = 1.0f;
    float fIOR = 1.5f;
    float fEnvironmentLightIntensity = 1.0f;
    float fCameraLightIntensity = 0.0f;
    int32_t iMaterialType = 0;
    uint32_t uiBlendFuncSrc = 770;
    uint32_t uiBlendFuncDst = 771;
    vec4 v4BlendColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t enOpaqueMode = 0;
    int32_t NormalMapMode = 1;
    int32_t iNormalIntensityInPercentage = 0;
    bool bDesaturated = false;
    int32_t iShadowIntensity = 0;
    int32_t iShadowGray = 0;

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
    // The MTL block of the OBJ export. The name goes out with whitespace and
    // control characters replaced, so that it stays one token of one line.
    void WriteMtl(QIODevice& file, const MtlExportOptions& options) const;

    // Drawing (render layer)
public:
    // Sets OpenGL up for a surface of the material: the shading uniforms of
    // the program (when one is given), the fixed-function material values,
    // the blend function and the textures. The display state, alpha and
    // reinforced flag are the render mesh's; the state changes colour and
    // shading (1 and 3 also switch textures off).
    void Apply(int displayState, float alpha, bool reinforced, bool useTextures, glShader* shader);
    // With a program: every kind the material has a texture of and that has
    // a unit is bound there and its slot switched on with the texture's
    // matrix; every other slot is switched off. Without one: the drawing
    // texture is bound on unit 0 for fixed-function drawing.
    void BindTexturesForShader(glShader* shader);
    // Adds a placement (angle in degrees, translation, scale) to the
    // texture of the kind, on top of its own matrix.
    void ApplyTextureTransform(int type, float angle, const vec2& translation, const vec2& scale, glShader* shader);
    // The set-up of each map pass of the texture baker.
    void ApplyBaseColorBakePass(glShader* shader);
    void ApplyRoughnessBakePass(glShader* shader);
    void ApplyMetalnessBakePass(glShader* shader);
    void ApplyNormalBakePass(glShader* shader);
    // The texture bound when no program is used: the first opacity texture,
    // else the last base-colour texture; null when there is neither.
    Texture* GetDrawingTexture() const;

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
