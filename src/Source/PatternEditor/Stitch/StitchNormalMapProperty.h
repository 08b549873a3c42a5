#pragma once

#include <cstdio>
#include <set>

#include <QString>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/HeldElement.h"

namespace Quilvane {

class FaceMaterial;
class KqVariantMap;
class StitchProperty;
class Texture;

// The relief look of one stitch: a normal-map image carried by a private
// face material, drawn along the stitch as a band of its own. The stitch
// owns it; the owner pointer leads back to it.
class StitchNormalMapProperty : public Element {
public:
    static constexpr int kElementType = 46;
    static constexpr int kDefaultIntensity = 10;
    static constexpr float kDefaultHeight = 3.0f;
    // The default image, relative to the read-only data folder.
    static const char* const kDefaultImage;

    // On the default image.
    StitchNormalMapProperty();
    StitchNormalMapProperty(const StitchNormalMapProperty& other);
    // On the image at the path relative to the read-only data folder.
    StitchNormalMapProperty(StitchProperty* owner, const QString& relativePath);
    StitchNormalMapProperty& operator=(const StitchNormalMapProperty& other);
    ~StitchNormalMapProperty() override;

    void Init();
    // A new material on the image; an empty path or an image that cannot be
    // read leaves the material without texture.
    void SetTextureFile(const QString& path);
    void CopyFrom(const StitchNormalMapProperty& other);
    // Drops the material, the texture and the path.
    void ClearTexture();
    void SetTexture(Texture* texture);
    virtual void Refresh() {}

    int GetIntensity() const { return iIntensity; }
    void SetIntensity(int value) { iIntensity = value; }
    // Height of the relief band, millimetres.
    float GetHeight() const { return fHeight; }
    void SetHeight(float mm) { fHeight = mm; }
    float GetHeightInUnit() const;
    void SetHeightInUnit(float display);
    // The private material; null after ClearTexture.
    FaceMaterial* GetFaceMaterial() const;
    // The material's base-colour texture; null without material or image.
    Texture* GetTexture() const;
    QString GetStitchNormalMapPath() const { return qsStitchNormalMapPath; }
    StitchProperty* GetOwner() const { return owner; }
    void SetOwner(StitchProperty* stitch) { owner = stitch; }
    bool GetPageFlag() const { return pageFlag; }
    void SetPageFlag(bool on) { pageFlag = on; }

    // Values of the owner; a map without owner is a programming error.
    float GetOwnerPitch() const;
    float GetOwnerOffset() const;
    int GetOwnerRenderType() const;
    float GetOwnerStitchDistance() const;

    void CollectFiles(std::set<QString>& files) const;

    void Save(KqVariantMap& map) const;
    void Save(KqVariantMap& map) override;
    void Load(const KqVariantMap& map, const QString& folder, int version);
    using Element::Load;
    // The binary form inside an older stitch record; false when the stream
    // ends early.
    bool LoadLegacy(FILE* file, const QString& folder, int version);

private:
    // A new material holding one reference; the old one let go.
    FaceMaterial* MakeMaterial();

    StitchProperty* owner = nullptr;
    QString qsStitchNormalMapPath;
    int iIntensity = kDefaultIntensity;
    float fHeight = kDefaultHeight;
    HeldElement material;
    bool pageFlag = true;
};

} // namespace Quilvane
