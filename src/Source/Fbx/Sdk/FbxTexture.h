/*
 * Describes how textures are placed and blended on a surface. The settings shared by the texture
 * kinds are named properties in the base class, and the setters and getters are thin wrappers over
 * them, so a change made through a property shows up in the getter as well. The derived classes
 * add where the image comes from: a file name, or a stack of connected textures.
 */
#pragma once

#include "Source/Fbx/Sdk/FbxObject.h"

// How an image lies on a surface: wrap modes, UV transform, UV set, alpha.
class FbxTexture : public FbxObject {
public:
    // The enumerators here and below have fixed numbers and are stored as property values, so
    // renumbering them would change the meaning of values already stored.
    enum EWrapMode : int { eRepeat = 0, eClamp = 1 };
    enum ETextureUse : int {
        eStandard = 0,
        eShadowMap = 1,
        eLightMap = 2,
        eSphericalReflectionMap = 3,
        eSphereReflectionMap = 4,
        eBumpNormalMap = 5
    };
    enum EMappingType : int {
        eNull = 0,
        ePlanar = 1,
        eSpherical = 2,
        eCylindrical = 3,
        eBox = 4,
        eFace = 5,
        eUV = 6,
        eEnvironment = 7
    };
    enum EBlendMode : int { eTranslucent = 0, eAdditive = 1, eModulate = 2, eModulate2 = 3, eOver = 4 };
    enum EAlphaSource : int { eNone = 0, eRGBIntensity = 1, eBlack = 2 };

    FbxTexture(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

    void SetWrapMode(EWrapMode u, EWrapMode v)
    {
        WrapModeU.Set(u);
        WrapModeV.Set(v);
    }
    EWrapMode GetWrapModeU() const { return WrapModeU.Get(); }
    EWrapMode GetWrapModeV() const { return WrapModeV.Get(); }
    // Scaling is a three-part property; the unused W part is written as 1, the neutral factor, and
    // any earlier W value is lost.
    void SetScale(double u, double v) { Scaling.Set(FbxDouble3(u, v, 1.0)); }
    double GetScaleU() const { return Scaling.Get()[0]; }
    double GetScaleV() const { return Scaling.Get()[1]; }
    // W is reset to 0 here, the neutral offset.
    void SetTranslation(double u, double v) { Translation.Set(FbxDouble3(u, v, 0.0)); }
    double GetTranslationU() const { return Translation.Get()[0]; }
    double GetTranslationV() const { return Translation.Get()[1]; }
    // Degrees about the U, V and W axes; the calling code turns about W only.
    void SetRotation(double u, double v, double w = 0.0) { Rotation.Set(FbxDouble3(u, v, w)); }
    double GetRotationU() const { return Rotation.Get()[0]; }
    double GetRotationV() const { return Rotation.Get()[1]; }
    double GetRotationW() const { return Rotation.Get()[2]; }
    void SetTextureUse(ETextureUse use) { TextureTypeUse.Set(use); }
    ETextureUse GetTextureUse() const { return TextureTypeUse.Get(); }
    void SetMappingType(EMappingType type) { CurrentMappingType.Set(type); }
    EMappingType GetMappingType() const { return CurrentMappingType.Get(); }
    void SetSwapUV(bool swap) { UVSwap.Set(swap); }
    bool GetSwapUV() const { return UVSwap.Get(); }
    void SetBlendMode(EBlendMode mode) { CurrentTextureBlendMode.Set(mode); }
    EBlendMode GetBlendMode() const { return CurrentTextureBlendMode.Get(); }
    void SetDefaultAlpha(double alpha) { Alpha.Set(alpha); }
    double GetDefaultAlpha() const { return Alpha.Get(); }

    // With these defaults an untouched texture repeats in both directions, is neither moved,
    // turned nor scaled, and is mapped through the UV set called "default".
    FbxPropertyT<EWrapMode> WrapModeU{this, "WrapModeU", eRepeat};
    FbxPropertyT<EWrapMode> WrapModeV{this, "WrapModeV", eRepeat};
    FbxPropertyT<FbxDouble3> Translation{this, "Translation", FbxDouble3(0, 0, 0)};
    FbxPropertyT<FbxDouble3> Rotation{this, "Rotation", FbxDouble3(0, 0, 0)};
    FbxPropertyT<FbxDouble3> Scaling{this, "Scaling", FbxDouble3(1, 1, 1)};
    FbxPropertyT<ETextureUse> TextureTypeUse{this, "TextureTypeUse", eStandard};
    FbxPropertyT<EMappingType> CurrentMappingType{this, "CurrentMappingType", eUV};
    FbxPropertyT<bool> UVSwap{this, "UVSwap", false};
    FbxPropertyT<EBlendMode> CurrentTextureBlendMode{this, "CurrentTextureBlendMode", eTranslucent};
    // The property's name contains a space and differs from the member's, so a lookup by name
    // needs exactly "Texture alpha".
    FbxPropertyT<double> Alpha{this, "Texture alpha", 1.0};
    FbxPropertyT<FbxString> UVSet{this, "UVSet", FbxString("default")};
};

// A texture whose image is a file.
class FbxFileTexture : public FbxTexture {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxFileTexture)
    FbxFileTexture(FbxManager& manager, const char* name) : FbxTexture(manager, name) {}

    // Stores the text without looking at the disk, so true does not mean that the file exists. A
    // null name is stored as empty text.
    bool SetFileName(const char* name)
    {
        fileName = FbxString(name);
        return true;
    }
    // The pointer is into this texture's own string and may dangle once the name is set again or
    // the texture is destroyed.
    const char* GetFileName() const { return fileName.Buffer(); }
    bool SetRelativeFileName(const char* name)
    {
        relativeFileName = FbxString(name);
        return true;
    }
    const char* GetRelativeFileName() const { return relativeFileName.Buffer(); }

private:
    // These are plain members, not properties, so they are not found by a property lookup. Neither
    // name is derived from the other; the caller sets both.
    FbxString fileName;
    FbxString relativeFileName;
};

// Textures stacked on one channel; the layers are its source objects
// (ConnectSrcObject), bottom first.
class FbxLayeredTexture : public FbxTexture {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxLayeredTexture)
    FbxLayeredTexture(FbxManager& manager, const char* name) : FbxTexture(manager, name) {}
};
