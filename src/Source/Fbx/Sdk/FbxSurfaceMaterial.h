/*
 * Defines three levels of material, each adding its properties to those it inherits. A property is
 * a member bound to its owner, a name and a default, so the same value can be reached through the
 * typed member or by its name. The initialisers run before the constructor bodies, which is why
 * those bodies can already set ShadingModel.
 */
#pragma once

#include "Source/Fbx/Sdk/FbxObject.h"

// A surface material: named colour and factor properties, each of which may
// have textures connected as sources. A plain FbxSurfaceMaterial has only
// the properties given to it (CreateProperty); the Lambert and Phong models
// declare theirs.
class FbxSurfaceMaterial : public FbxObject {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxSurfaceMaterial)
    FbxSurfaceMaterial(FbxManager& manager, const char* name);

    // These names identify the properties, and the members below are built with them. Code that
    // looks up a property or its textures by name should use the constants, so that both sides
    // agree on the spelling.
    static constexpr const char* sShadingModel = "ShadingModel";
    static constexpr const char* sMultiLayer = "MultiLayer";
    static constexpr const char* sEmissive = "EmissiveColor";
    static constexpr const char* sEmissiveFactor = "EmissiveFactor";
    static constexpr const char* sAmbient = "AmbientColor";
    static constexpr const char* sAmbientFactor = "AmbientFactor";
    static constexpr const char* sDiffuse = "DiffuseColor";
    static constexpr const char* sDiffuseFactor = "DiffuseFactor";
    static constexpr const char* sSpecular = "SpecularColor";
    static constexpr const char* sSpecularFactor = "SpecularFactor";
    static constexpr const char* sShininess = "ShininessExponent";
    static constexpr const char* sBump = "Bump";
    static constexpr const char* sBumpFactor = "BumpFactor";
    static constexpr const char* sNormalMap = "NormalMap";
    static constexpr const char* sTransparentColor = "TransparentColor";
    static constexpr const char* sTransparencyFactor = "TransparencyFactor";
    static constexpr const char* sReflection = "ReflectionColor";
    static constexpr const char* sReflectionFactor = "ReflectionFactor";
    // The displacement pair has no typed member in the classes below; a material gets it as a
    // property added by name.
    static constexpr const char* sDisplacementColor = "DisplacementColor";
    static constexpr const char* sDisplacementFactor = "DisplacementFactor";

    // A plain material keeps "Unknown"; the Lambert and Phong constructors overwrite it.
    FbxPropertyT<FbxString> ShadingModel{this, sShadingModel, FbxString("Unknown")};
    FbxPropertyT<bool> MultiLayer{this, sMultiLayer, false};
};

// Adds the colours and factors that do not depend on the view direction. Colour and factor are
// separate properties, so a reader that wants the effective value has to combine the two.
class FbxSurfaceLambert : public FbxSurfaceMaterial {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxSurfaceLambert)
    FbxSurfaceLambert(FbxManager& manager, const char* name);

    FbxPropertyT<FbxDouble3> Emissive{this, sEmissive, FbxDouble3(0, 0, 0)};
    FbxPropertyT<double> EmissiveFactor{this, sEmissiveFactor, 1.0};
    FbxPropertyT<FbxDouble3> Ambient{this, sAmbient, FbxDouble3(0, 0, 0)};
    FbxPropertyT<double> AmbientFactor{this, sAmbientFactor, 1.0};
    FbxPropertyT<FbxDouble3> Diffuse{this, sDiffuse, FbxDouble3(0.8, 0.8, 0.8)};
    FbxPropertyT<double> DiffuseFactor{this, sDiffuseFactor, 1.0};
    FbxPropertyT<FbxDouble3> NormalMap{this, sNormalMap, FbxDouble3(0, 0, 0)};
    FbxPropertyT<FbxDouble3> Bump{this, sBump, FbxDouble3(0, 0, 0)};
    FbxPropertyT<double> BumpFactor{this, sBumpFactor, 1.0};
    FbxPropertyT<FbxDouble3> TransparentColor{this, sTransparentColor, FbxDouble3(0, 0, 0)};
    FbxPropertyT<double> TransparencyFactor{this, sTransparencyFactor, 0.0};
};

// Adds highlight and reflection to the Lambert set. Since it derives from FbxSurfaceLambert, a
// cast to that class succeeds for a Phong material too, so code telling them apart must test for
// Phong first.
class FbxSurfacePhong : public FbxSurfaceLambert {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxSurfacePhong)
    FbxSurfacePhong(FbxManager& manager, const char* name);

    FbxPropertyT<FbxDouble3> Specular{this, sSpecular, FbxDouble3(0.2, 0.2, 0.2)};
    FbxPropertyT<double> SpecularFactor{this, sSpecularFactor, 1.0};
    FbxPropertyT<double> Shininess{this, sShininess, 20.0};
    FbxPropertyT<FbxDouble3> Reflection{this, sReflection, FbxDouble3(0, 0, 0)};
    FbxPropertyT<double> ReflectionFactor{this, sReflectionFactor, 1.0};
};
