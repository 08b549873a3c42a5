// The effect reader: a material's colour, opacity, shininess, blending and
// channel textures from the shading technique of its profile_COMMON, the
// effect parameters, and the binding of materials to an instance's meshes.

#include <cstdlib>
#include <cstring>
#include <string>

#include <dae.h>
#include <dae/daeSIDResolver.h>
#include <dae/daeURI.h>
#include <dom/domBind_material.h>
#include <dom/domCOLLADA.h>
#include <dom/domCommon_color_or_texture_type.h>
#include <dom/domCommon_float_or_param_type.h>
#include <dom/domCommon_newparam_type.h>
#include <dom/domCommon_transparent_type.h>
#include <dom/domConstants.h>
#include <dom/domEffect.h>
#include <dom/domExtra.h>
#include <dom/domFx_basic_type_common.h>
#include <dom/domFx_newparam_common.h>
#include <dom/domInstance_effect.h>
#include <dom/domInstance_material.h>
#include <dom/domMaterial.h>
#include <dom/domProfile_COMMON.h>
#include <dom/domTechnique.h>

#include "Source/Common/MeshExchange/ColladaDocument.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

// Texture kinds of the channels that carry textures.
constexpr int kDiffuseTextureKind = 0;
constexpr int kTransparentTextureKind = 6;
constexpr int kSpecularTextureKind = 11;
// OpenGL blend factors and the material's opaque modes.
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kConstantColor = 0x8001;
constexpr uint32_t kOneMinusConstantColor = 0x8002;
constexpr int kAlphaBlending = 0;
// The mode handed to SetOpaqueMode beside the blend factors: alpha blending goes with a single
// opacity in the fourth value of the colour, colour blending with a separate factor for red, green
// and blue.
constexpr int kColorBlending = 1;
// Thresholds of a colour-zero transparency that is all or nothing.
constexpr float kAllTransparent = 0.9999f;
// Both bounds leave room for rounding in the product of colour and transparency: 0.99995 in all
// three channels still counts as wholly transparent, and 0.00005 in all three as wholly opaque.
constexpr float kNoneTransparent = 0.0001f;
// Luminance weights of the blend colour.
constexpr double kLumaRed = 0.212671;
constexpr double kLumaGreen = 0.71516;
// The three weights add up to 1, so a grey keeps its own value: 0.5 in each channel gives a
// luminance of 0.5.
constexpr double kLumaBlue = 0.072169;
// A Blinn shininess is a fraction of this exponent.
constexpr float kBlinnExponent = 128.0f;
// Red, green, blue and alpha. A list of any other length is passed over before it is indexed, so
// the fixed arrays of four are filled whole or not at all.
constexpr size_t kColorValues = 4;

// Compares the exact type id, so an element of a derived type does not match. Null gives false,
// which lets callers pass the result of a failed lookup straight in; the static_casts below rely
// on this test having passed.
template <class T>
bool IsA(const daeElement* element)
{
    return element != nullptr && element->typeID() == T::ID();
}

// The value a newparam of the profile or of the effect holds, or null.
const domFx_basic_type_common* EffectValue(daeElement* element)
{
    if (IsA<domFx_newparam_common>(element))
        return static_cast<domFx_newparam_common*>(element)->getFx_basic_type_common();
    return nullptr;
}

// Reads four floats from whichever of three element kinds the parameter turned out to be: a common
// newparam, an fx newparam, or a setparam of the effect instance. The values array is written only
// on success, so a caller's fallback survives a false return.
bool Float4Of(daeElement* element, float values[4])
{
    const domListOfFloats* list = nullptr;
    if (IsA<domCommon_newparam_type>(element)) {
        if (auto* f = static_cast<domCommon_newparam_type*>(element)->getFloat4().cast())
            list = &f->getValue();
    } else if (const domFx_basic_type_common* value = EffectValue(element)) {
        if (auto* f = value->getFloat4().cast())
            list = &f->getValue();
    } else if (IsA<domInstance_effect::domSetparam>(element)) {
        const auto* setparam = static_cast<domInstance_effect::domSetparam*>(element);
        if (const domFx_basic_type_common* value = setparam->getFx_basic_type_common())
            if (auto* f = value->getFloat4().cast())
                list = &f->getValue();
    }
    // Covers a parameter of another type (list still null) as well as a float4 with too few or too
    // many values.
    if (list == nullptr || list->getCount() != kColorValues)
        return false;
    for (size_t i = 0; i < kColorValues; ++i)
        values[i] = float((*list)[i]);
    return true;
}

// The scalar counterpart of Float4Of, over the same three element kinds. On false the value is
// left as the caller set it.
bool FloatOf(daeElement* element, float& value)
{
    if (IsA<domCommon_newparam_type>(element)) {
        if (auto* f = static_cast<domCommon_newparam_type*>(element)->getFloat().cast()) {
            value = float(f->getValue());
            return true;
        }
    } else if (const domFx_basic_type_common* basic = EffectValue(element)) {
        if (auto* f = basic->getFloat().cast()) {
            value = float(f->getValue());
            return true;
        }
    } else if (IsA<domInstance_effect::domSetparam>(element)) {
        const auto* setparam = static_cast<domInstance_effect::domSetparam*>(element);
        if (const domFx_basic_type_common* basic = setparam->getFx_basic_type_common())
            if (auto* f = basic->getFloat().cast()) {
                value = float(f->getValue());
                return true;
            }
    }
    return false;
}

// An effect parameter by its sid: a setparam of the instance that names it
// and can be read wins over the effect's own value.
template <typename Read>
bool ResolveParam(domEffect* effect, domInstance_effect* instance, const char* name, Read read)
{
    if (name == nullptr || effect == nullptr)
        return false;
    // The "./" makes the sid lookup start at the effect. The parameter has to be found there
    // first: a setparam whose name the effect does not declare is never looked at.
    daeElement* found = daeSidRef(std::string("./") + name, reinterpret_cast<daeElement*>(effect)).resolve().elt;
    if (found == nullptr)
        return false;
    // A setparam that matches by name but holds another type than the reader wants does not end
    // the search; the loop goes on, and the effect's own value is the last resort.
    if (instance != nullptr) {
        auto& setparams = instance->getSetparam_array();
        for (size_t i = 0; i < setparams.getCount(); ++i) {
            domInstance_effect::domSetparam* setparam = setparams[i];
            if (setparam != nullptr && setparam->getRef() != nullptr && std::strcmp(setparam->getRef(), name) == 0 &&
                read(setparam))
                return true;
        }
    }
    return read(found);
}

// The last "amount" of the MAX3D techniques of a diffuse texture's extra,
// or 1 without one.
float DiffuseTextureOpacity(domCommon_color_or_texture_type::domTexture* texture)
{
    float opacity = 1.0f;
    domExtra* extra = texture->getExtra();
    if (extra == nullptr)
        return opacity;
    for (size_t i = 0; i < extra->getTechnique_array().getCount(); ++i) {
        domTechnique* technique = extra->getTechnique_array()[i];
        if (technique == nullptr || technique->getProfile() == nullptr ||
            std::strcmp(technique->getProfile(), "MAX3D") != 0)
            continue;
        daeTArray<daeSmartRef<daeElement>> children = technique->getChildren();
        for (size_t c = 0; c < children.getCount(); ++c) {
            daeElement* child = children[c];
            if (child == nullptr || child->getElementName() == nullptr ||
                std::strcmp(child->getElementName(), "amount") != 0)
                continue;
            // Text that is not a number gives 0 through strtod, and with it an opacity of 0. Later
            // matches overwrite earlier ones.
            opacity = float(std::strtod(child->getCharData().c_str(), nullptr));
        }
    }
    return opacity;
}

// A template because blinn and phong are separate DOM classes that merely share accessor names.
// The diffuse channel may set an opacity of its own, from its fourth value or the texture's
// amount, and transparency is read after it; moving that call up would change which of the two
// settings reaches the material last.
template <class Technique>
void ReadLit(ColladaLoader& loader, Technique* technique, Material* material, bool blinn)
{
    loader.ReadColorChannel(technique->getEmission(), ColladaLoader::EmissionChannel, material);
    loader.ReadColorChannel(technique->getAmbient(), ColladaLoader::AmbientChannel, material);
    loader.ReadColorChannel(technique->getDiffuse(), ColladaLoader::DiffuseChannel, material);
    loader.ReadColorChannel(technique->getSpecular(), ColladaLoader::SpecularChannel, material);
    // Only a shininess written as a plain number is used; one given through a parameter leaves the
    // material's glossiness alone. A Blinn value of 0.25 becomes 0.25 * 128 = 32, while a Phong
    // value of 32 is passed on as it is.
    if (domCommon_float_or_param_type* shininess = technique->getShininess()) {
        if (auto* value = shininess->getFloat().cast()) {
            const float s = float(value->getValue());
            // A Blinn shininess is a fraction of the full exponent.
            material->SetGlossinessFromShininessOrRoughness(blinn ? s * kBlinnExponent : s, true);
        }
    }
    loader.ReadTransparency(technique->getTransparent(), technique->getTransparency(), material);
}

} // namespace

// The first shading model present decides, in the order blinn, phong, lambert, constant.
// Parameters met on the way are resolved through pCurrentEffect and pCurrentInstanceEffect, so
// both must already stand for the effect this profile belongs to.
void ColladaLoader::ReadProfileCommon(domProfile_COMMON* profile, Material* material)
{
    domProfile_COMMON::domTechnique* technique = profile ? profile->getTechnique().cast() : nullptr;
    if (technique == nullptr || material == nullptr) {
        Logger::Write("No technique in profile_COMMON\n");
        return;
    }
    if (auto* blinn = technique->getBlinn().cast()) {
        ReadLit(*this, blinn, material, true);
    } else if (auto* phong = technique->getPhong().cast()) {
        // Lambert and constant below are spelled out instead of going through ReadLit, as they
        // have no specular or shininess accessors for the template to call.
        ReadLit(*this, phong, material, false);
    } else if (auto* lambert = technique->getLambert().cast()) {
        ReadColorChannel(lambert->getEmission(), EmissionChannel, material);
        ReadColorChannel(lambert->getAmbient(), AmbientChannel, material);
        ReadColorChannel(lambert->getDiffuse(), DiffuseChannel, material);
        ReadTransparency(lambert->getTransparent(), lambert->getTransparency(), material);
    } else if (auto* constant = technique->getConstant().cast()) {
        ReadColorChannel(constant->getEmission(), EmissionChannel, material);
        ReadTransparency(constant->getTransparent(), constant->getTransparency(), material);
    }
}

// Only the diffuse and specular codes change the material; emission and ambient are looked at but
// store nothing. Within the diffuse channel a colour comes before a parameter, and a parameter
// before a texture.
void ColladaLoader::ReadColorChannel(domCommon_color_or_texture_type* channel, int code, Material* material)
{
    if (channel == nullptr || material == nullptr)
        return;
    domCommon_color_or_texture_type::domColor* color = channel->getColor();
    domCommon_color_or_texture_type::domParam* param = channel->getParam();
    domCommon_color_or_texture_type::domTexture* texture = channel->getTexture();
    const bool none = color == nullptr && param == nullptr && texture == nullptr;
    switch (code) {
    case EmissionChannel:
        if (none)
            Logger::Write("Currently no support for <texture> in Emission channel\n");
        return;
    case AmbientChannel:
        if (none)
            Logger::Write(" Unsupported parameter in Ambient channel\n");
        return;
    case DiffuseChannel: {
        float values[4];
        if (color != nullptr) {
            if (color->getValue().getCount() != kColorValues)
                return;
            for (size_t i = 0; i < kColorValues; ++i)
                values[i] = float(color->getValue()[i]);
            material->SetColorRGB(values[0], values[1], values[2]);
            material->SetOpacity(values[3]);
        } else if (param != nullptr) {
            // A parameter that cannot be resolved to four floats leaves both colour and opacity as
            // they were, since values is not filled then.
            if (param->getRef() != nullptr && ResolveFloat4Param(param->getRef(), values)) {
                material->SetColorRGB(values[0], values[1], values[2]);
                material->SetOpacity(values[3]);
            }
        } else if (texture != nullptr) {
            // The opacity from the texture's extra is applied only together with the texture, so a
            // texture that could not be created does not fade the material.
            if (Texture* made = CreateTexture(texture, kDiffuseTextureKind)) {
                material->AppendTexture(made);
                material->SetOpacity(DiffuseTextureOpacity(texture));
            }
        }
        return;
    }
    case SpecularChannel:
        // A specular colour or parameter is not stored, and its presence also keeps a texture in
        // the same channel from being read.
        if (color == nullptr && param == nullptr && texture != nullptr) {
            if (Texture* made = CreateTexture(texture, kSpecularTextureKind)) {
                made->SetColorInverted(false);
                material->AppendTexture(made);
            }
        }
        return;
    default: return;
    }
}

// Turns the COLLADA pair of transparent and transparency into one SetOpaqueMode call. A texture
// decides alone; otherwise the colour c and the factor t are multiplied, and the opaque attribute
// tells whether the alpha or the three colour channels of that product count.
void ColladaLoader::ReadTransparency(domCommon_transparent_type* transparent,
                                     domCommon_float_or_param_type* transparency, Material* material)
{
    if ((transparent == nullptr && transparency == nullptr) || material == nullptr)
        return;
    // With a texture the transparency factor is not read at all. If the texture cannot be created,
    // the material keeps the opaque mode it had.
    if (transparent != nullptr && transparent->getTexture() != nullptr) {
        Texture* made = CreateTexture(transparent->getTexture(), kTransparentTextureKind);
        if (made == nullptr)
            return;
        material->AppendTexture(made);
        if (transparent->getOpaque() == FX_OPAQUE_ENUM_A_ONE)
            material->SetOpaqueMode(kAlphaBlending, kSrcAlpha, kOneMinusSrcAlpha, vec4(0.0f, 0.0f, 0.0f, 1.0f));
        else
            material->SetOpaqueMode(kColorBlending, kSrcAlpha, kOneMinusSrcAlpha, vec4(1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    // The defaults stand for opaque in both modes: alpha 1 when alpha one means opaque, and black
    // when colour zero does. A colour of the wrong length or an unresolved parameter therefore
    // falls back to no transparency from the colour.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (transparent != nullptr) {
        if (transparent->getColor() != nullptr) {
            const domFx_color_common& value = transparent->getColor()->getValue();
            if (value.getCount() == kColorValues)
                for (size_t i = 0; i < kColorValues; ++i)
                    c[i] = float(value[i]);
        } else if (transparent->getParam() != nullptr && transparent->getParam()->getRef() != nullptr) {
            float values[4];
            if (ResolveFloat4Param(transparent->getParam()->getRef(), values))
                std::memcpy(c, values, sizeof(c));
        }
    }
    // Without a transparent element the alpha rule applies, and c[3] is 1, so the transparency
    // value itself becomes the opacity: 0.3 gives 0.3.
    const bool alphaOne = transparent == nullptr || transparent->getOpaque() == FX_OPAQUE_ENUM_A_ONE;

    // A transparency with neither a value nor a parameter counts as 1.
    float t = 1.0f;
    // Tells a value found in the document from the default of 1. Only a found value may be
    // inverted below; inverting the default would turn a material without a usable value into one
    // with factor 0.
    bool read = false;
    if (transparency != nullptr) {
        if (transparency->getFloat() != nullptr) {
            t = float(transparency->getFloat()->getValue());
            read = true;
        } else if (transparency->getParam() != nullptr && transparency->getParam()->getRef() != nullptr) {
            read = ResolveFloatParam(transparency->getParam()->getRef(), t);
            if (!read)
                t = 1.0f;
        }
    }
    // With bSketchUp set the factor is taken the other way round: a stored 0.25 becomes 0.75.
    if (bSketchUp && read)
        t = 1.0f - t;

    // Example: t = 0.5 and an alpha of 0.8 give 0.4 in the fourth value.
    if (alphaOne) {
        material->SetOpaqueMode(kAlphaBlending, kSrcAlpha, kOneMinusSrcAlpha, vec4(0.0f, 0.0f, 0.0f, t * c[3]));
        return;
    }
    // Here the colour says how much light passes, so 0 is opaque and 1 is clear. White with t = 1
    // ends as alpha 0, black as alpha 1, and both use plain alpha blending because one number is
    // enough for them.
    const double r = double(t) * c[0];
    const double g = double(t) * c[1];
    const double b = double(t) * c[2];
    if (r > kAllTransparent && g > kAllTransparent && b > kAllTransparent) {
        material->SetOpaqueMode(kAlphaBlending, kSrcAlpha, kOneMinusSrcAlpha, vec4(0.0f, 0.0f, 0.0f, 0.0f));
    } else if (r < kNoneTransparent && g < kNoneTransparent && b < kNoneTransparent) {
        material->SetOpaqueMode(kAlphaBlending, kSrcAlpha, kOneMinusSrcAlpha, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    } else {
        // A partly transparent or tinted colour needs a factor per channel, hence the
        // constant-colour blend. Example: t = 0.5 with colour (1, 0, 0) gives r = 0.5, g = b = 0
        // and a luminance of about 0.106.
        const double luminance = kLumaRed * r + kLumaGreen * g + kLumaBlue * b;
        material->SetOpaqueMode(kColorBlending, kOneMinusConstantColor, kConstantColor,
                                vec4(float(r), float(g), float(b), float(luminance)));
    }
}

// The lambda is tried first on matching setparams and then on the effect's own parameter. Without
// a current effect or a name the result is false and the array stays untouched.
bool ColladaLoader::ResolveFloat4Param(const char* name, float values[4])
{
    return ResolveParam(pCurrentEffect, pCurrentInstanceEffect, name,
                        [values](daeElement* element) { return Float4Of(element, values); });
}

bool ColladaLoader::ResolveFloatParam(const char* name, float& value)
{
    return ResolveParam(pCurrentEffect, pCurrentInstanceEffect, name,
                        [&value](daeElement* element) { return FloatOf(element, value); });
}

// Gives the render meshes of one instance their materials. The link is the symbol: BuildPrimitive
// names each IndexedMesh after the material attribute of its primitive, and instance_material
// repeats that name as its symbol. The materials must already be in mapMaterial, keyed by their
// DOM element.
void ColladaLoader::BindMaterial(domBind_material* bindMaterial, MatShape* matShape)
{
    if (bindMaterial == nullptr || matShape == nullptr)
        return;
    domBind_material::domTechnique_common* common = bindMaterial->getTechnique_common();
    if (common == nullptr) {
        Logger::Write("No COMMON technique for bind_material\n");
        return;
    }
    Shape* shape = matShape->GetShape();
    if (shape == nullptr)
        return;
    for (size_t i = 0; i < common->getInstance_material_array().getCount(); ++i) {
        domInstance_material* instance = common->getInstance_material_array()[i];
        // The target is followed only within the document that holds the instance, so a material
        // in another file ends as null and is reported as not located.
        daeElement* target = instance ? ColladaDocument::ResolveInside(instance->getTarget(), instance) : nullptr;
        if (!IsA<domMaterial>(target)) {
            Logger::Write(" Failed to locate material\n ");
            continue;
        }
        // Uses find, not the index operator, so that a material that was not read leaves no empty
        // entry in the map.
        auto found = mapMaterial.find(target);
        if (found == mapMaterial.end() || found->second == nullptr)
            continue;
        const std::string symbol = instance->getSymbol() != nullptr ? instance->getSymbol() : "";
        const auto& meshes = shape->GetIndexedMeshes();
        // The index m is used for both lists, so the render meshes have to stand in the same order
        // as the shape's indexed meshes. The loop does not stop at a match: primitives sharing a
        // symbol all get the material, and a later binding of the same symbol replaces an earlier
        // one.
        for (unsigned int m = 0; m < static_cast<unsigned int>(meshes.size()); ++m) {
            if (meshes[m] == nullptr || meshes[m]->GetName() != symbol)
                continue;
            if (MatMesh* render = matShape->GetMatMeshAt(m))
                render->SetMaterial(found->second);
        }
    }
}

} // namespace Quilvane
