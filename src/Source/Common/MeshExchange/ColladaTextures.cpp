// A channel's texture: the effect's sampler2D and surface parameters lead to
// an image whose file (a regular file, found as named or in the document's
// folder) becomes a Texture with the sampler's wrap modes and filters.

#include <string>

#include <dae.h>
#include <dae/daeDatabase.h>
#include <dae/daeSIDResolver.h>
#include <dae/daeURI.h>
#include <dom/domCOLLADA.h>
#include <dom/domCommon_color_or_texture_type.h>
#include <dom/domCommon_newparam_type.h>
#include <dom/domConstants.h>
#include <dom/domEffect.h>
#include <dom/domFx_basic_type_common.h>
#include <dom/domFx_newparam_common.h>
#include <dom/domFx_sampler2D_common.h>
#include <dom/domFx_surface_common.h>
#include <dom/domFx_surface_init_common.h>
#include <dom/domFx_surface_init_from_common.h>
#include <dom/domImage.h>

#include <QDir>
#include <QFileInfo>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

// OpenGL wrap modes and filters.
constexpr int32_t kGlRepeat = 0x2901;
// The wrap modes end up in Texture::SetWrapModes and the filters in the texture's record as plain
// integers, so these must stay the numeric OpenGL values.
constexpr int32_t kGlMirroredRepeat = 0x8370;
constexpr int32_t kGlClamp = 0x2900;
constexpr int32_t kGlClampToBorder = 0x812D;
constexpr int32_t kGlNearest = 0x2600;
constexpr int32_t kGlLinear = 0x2601;
constexpr int32_t kGlNearestMipmapNearest = 0x2700;
constexpr int32_t kGlLinearMipmapNearest = 0x2701;
constexpr int32_t kGlNearestMipmapLinear = 0x2702;
constexpr int32_t kGlLinearMipmapLinear = 0x2703;
constexpr size_t kColorValues = 4;

// Compares the exact DOM type and is false for null, so a lookup that found nothing can be passed
// straight in. The static_casts below rely on this test having been made first.
template <class T>
bool IsA(const daeElement* element)
{
    return element != nullptr && element->typeID() == T::ID();
}

// NONE is treated like WRAP, so a sampler that states no wrapping repeats the image. CLAMP has no
// case of its own and reaches the default together with unknown values.
int32_t WrapMode(domFx_sampler_wrap_common wrap)
{
    switch (wrap) {
    case FX_SAMPLER_WRAP_COMMON_NONE:
    case FX_SAMPLER_WRAP_COMMON_WRAP: return kGlRepeat;
    case FX_SAMPLER_WRAP_COMMON_MIRROR: return kGlMirroredRepeat;
    case FX_SAMPLER_WRAP_COMMON_BORDER: return kGlClampToBorder;
    default: return kGlClamp;
    }
}

// The min and mag filters differ only in what NONE means.
int32_t Filter(domFx_sampler_filter_common filter, int32_t none)
{
    switch (filter) {
    // CreateTexture passes kGlNearestMipmapLinear here for the min filter and kGlLinear for the
    // mag filter, so NONE gives 0x2702 for one and 0x2601 for the other.
    case FX_SAMPLER_FILTER_COMMON_NONE: return none;
    case FX_SAMPLER_FILTER_COMMON_NEAREST: return kGlNearest;
    case FX_SAMPLER_FILTER_COMMON_LINEAR: return kGlLinear;
    case FX_SAMPLER_FILTER_COMMON_NEAREST_MIPMAP_NEAREST: return kGlNearestMipmapNearest;
    case FX_SAMPLER_FILTER_COMMON_LINEAR_MIPMAP_NEAREST: return kGlLinearMipmapNearest;
    case FX_SAMPLER_FILTER_COMMON_NEAREST_MIPMAP_LINEAR: return kGlNearestMipmapLinear;
    case FX_SAMPLER_FILTER_COMMON_LINEAR_MIPMAP_LINEAR: return kGlLinearMipmapLinear;
    default: return kGlLinear;
    }
}

// A parameter comes in two DOM types: one holds the sampler directly, the other wraps its value in
// a basic-type element that may be absent. Null means the parameter holds something other than a
// sampler2D, or that element is null or of another type.
domFx_sampler2D_common* SamplerOf(daeElement* element)
{
    if (IsA<domCommon_newparam_type>(element))
        return static_cast<domCommon_newparam_type*>(element)->getSampler2D();
    if (IsA<domFx_newparam_common>(element))
        if (domFx_basic_type_common* value = static_cast<domFx_newparam_common*>(element)->getFx_basic_type_common())
            return value->getSampler2D();
    return nullptr;
}

// Works like SamplerOf for the second step of the chain, the parameter that the sampler's source
// names.
domFx_surface_common* SurfaceOf(daeElement* element)
{
    if (IsA<domCommon_newparam_type>(element))
        return static_cast<domCommon_newparam_type*>(element)->getSurface();
    if (IsA<domFx_newparam_common>(element))
        if (domFx_basic_type_common* value = static_cast<domFx_newparam_common*>(element)->getFx_basic_type_common())
            return value->getSurface();
    return nullptr;
}

// The image file the document names: a regular file as named, else the
// file of that name in the document's folder; empty when neither is one.
QString RegularImageFile(const QString& path, const QString& folder)
{
    const QFileInfo named(path);
    if (!path.isEmpty() && named.isFile())
        return named.absoluteFilePath();
    // Only the last component of the path is kept: "/art/wood/oak.png" with the folder "/models"
    // is looked for as "/models/oak.png". This lets a document that was moved together with its
    // images still find them.
    const QFileInfo beside(QDir(folder).filePath(named.fileName()));
    // A path that ends in a slash has no file name, and there is then nothing to look for in the
    // folder.
    if (!named.fileName().isEmpty() && beside.isFile())
        return beside.absoluteFilePath();
    return QString();
}

} // namespace

// Needs pCurrentEffect to be set, because parameter names are looked up from that effect. Every
// failure is logged or returns null before the library is touched; on success the library gets the
// same pointer that is returned.
Texture* ColladaLoader::CreateTexture(daeElement* element, int kind)
{
    Logger::Write("Create Texture \n");
    if (!IsA<domCommon_color_or_texture_type::domTexture>(element) || pCurrentEffect == nullptr)
        return nullptr;
    auto* texture = static_cast<domCommon_color_or_texture_type::domTexture*>(element);
    // A missing attribute becomes an empty name, since a std::string must not be built from null.
    // Both lookups below are skipped for an empty name.
    const std::string name = texture->getTexture() != nullptr ? texture->getTexture() : "";
    auto* effect = reinterpret_cast<daeElement*>(pCurrentEffect);

    domFx_sampler2D_common* sampler = nullptr;
    domImage* image = nullptr;
    daeElement* found = name.empty() ? nullptr : daeSidRef(name, effect).resolve().elt;
    // The resolver takes a plain name for an element ID as well: an image
    // found so is the same direct link.
    if (IsA<domImage>(found))
        found = nullptr;
    // No parameter has this name, so it is tried as the ID of an image in the element's own
    // document. The sampler stays null on this path, and the texture keeps the settings it was
    // constructed with.
    if (found == nullptr) {
        Logger::Write("Could not locate newparam for texture sampler2D\n");
        daeElement* direct = name.empty() ? nullptr : dae->getDatabase()->idLookup(name, element->getDocument());
        if (!IsA<domImage>(direct)) {
            Logger::Write("Could not locate image for texture\n");
            return nullptr;
        }
        Logger::Write("Direct image link found. Data is incorrect but will continue to load texture\n");
        image = static_cast<domImage*>(direct);
    } else {
        // The usual chain has two parameters: a texture named "oak-sampler" leads to a sampler2D
        // whose source says "oak-surface", and that surface's init_from points at the image.
        sampler = SamplerOf(found);
        if (sampler == nullptr) {
            Logger::Write("Wrong newparam type. Expected sampler2D\n");
            return nullptr;
        }
        const char* sourceName = sampler->getSource() ? sampler->getSource()->getValue() : nullptr;
        // The source name is resolved from the same effect as the sampler; a sampler without a
        // source ends in the same null as a name that is not found.
        daeElement* source = sourceName != nullptr ? daeSidRef(sourceName, effect).resolve().elt : nullptr;
        if (source == nullptr) {
            Logger::Write("Could not locate newparam for source\n");
            return nullptr;
        }
        domFx_surface_common* surface = SurfaceOf(source);
        if (surface == nullptr) {
            Logger::Write("Wrong newparam type. Expected surface\n");
            return nullptr;
        }
        // A surface without init_from names no image.
        domFx_surface_init_common* init = surface->getFx_surface_init_common();
        daeElement* target = nullptr;
        // Only the first init_from is followed, so further ones are ignored. A reference that does
        // not resolve leaves target null, which the type test below turns into a failure.
        if (init != nullptr && init->getInit_from_array().getCount() > 0 && init->getInit_from_array()[0] != nullptr)
            target = init->getInit_from_array()[0]->getValue().getElement();
        if (!IsA<domImage>(target)) {
            Logger::Write("Could not locate image for texture\n");
            return nullptr;
        }
        image = static_cast<domImage*>(target);
    }
    // An image element may exist without naming a file, so this is checked on both paths before
    // the URI is read.
    if (image->getInit_from() == nullptr) {
        Logger::Write("Could not locate image for texture\n");
        return nullptr;
    }
    daeURI& uri = image->getInit_from()->getValue();
    if (uri.scheme() != "file") {
        Logger::Write("Only images with a \"file\" scheme URI are supported in this version\n");
        return nullptr;
    }
    // The URI becomes a path in the form of the running system, since QFileInfo works on paths and
    // not on URIs.
    const QString native = QString::fromStdString(cdom::uriToNativePath(uri.str(), cdom::getSystemType()));
    const QString file = RegularImageFile(native, strFolder);
    if (file.isEmpty()) {
        Logger::Write("Error: texture creation\n");
        return nullptr;
    }
    auto* result = new Texture(file, strFolder, kind, DomText(texture->getTexcoord()));
    // This call can delete the texture and clear the pointer, so result has to be tested again
    // before it is used.
    DeleteTextureIfImageMissing(result);
    if (result == nullptr) {
        Logger::Write("Error: texture creation\n");
        return nullptr;
    }
    if (sampler != nullptr) {
        // The filters and the border colour go in through the texture's own
        // record; the wrap modes have a setter.
        KqVariantMap record;
        // Starting from the texture's own saved values means that loading the record back changes
        // just the keys replaced below.
        result->Save(record);
        auto set = [&](const char* key, KqVariant value) {
            // The old entry is taken out first, so that the new value does not depend on how an
            // insert treats a key that is already there.
            KqVariantMapRemove(record, key);
            KqVariantMapInsert(record, key, std::move(value));
        };
        // An element the sampler leaves out is not NONE: its key is left alone and the texture's
        // current value stays.
        if (sampler->getMinfilter())
            set("enMinFilter", KqVariantFromInt(Filter(sampler->getMinfilter()->getValue(), kGlNearestMipmapLinear)));
        if (sampler->getMagfilter())
            set("enMagFilter", KqVariantFromInt(Filter(sampler->getMagfilter()->getValue(), kGlLinear)));
        // A colour with any other number of values is ignored, because all four components are
        // read by index.
        if (sampler->getBorder_color() && sampler->getBorder_color()->getValue().getCount() == kColorValues) {
            const domFx_color_common& c = sampler->getBorder_color()->getValue();
            set("v4BorderColor", KqVariantFromVec4(vec4(float(c[0]), float(c[1]), float(c[2]), float(c[3]))));
        }
        // The record is loaded before the wrap modes are set, as it still carries what Save wrote;
        // loading it afterwards could put old modes back.
        result->LoadFromMap(record, strFolder);
        // Each direction is set on its own: when just wrap_s is given, the T mode is passed back
        // unchanged.
        result->SetWrapModes(sampler->getWrap_s() ? WrapMode(sampler->getWrap_s()->getValue()) : result->GetWrapS(),
                             sampler->getWrap_t() ? WrapMode(sampler->getWrap_t()->getValue()) : result->GetWrapT());
    }
    // The texture is registered last, once its sampler settings are in place, so the library gets
    // no half-configured entry from here.
    Library::GetInstance()->AppendTexture(result);
    Logger::Write("Texture Creation OK (%s)\n", result->GetFileName().toUtf8().constData());
    return result;
}

} // namespace Quilvane
