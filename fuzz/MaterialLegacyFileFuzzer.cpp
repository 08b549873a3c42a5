// Reads arbitrary bytes as a material of an older garment file. The first
// two bytes give the stream version (little-endian, below 512; from 480 the
// full byte form of older fabric files), the rest is the record. Nothing may
// crash or assert. A refused record leaves the material as it was, through
// every reader; a record loads into a used material exactly when it loads
// into a new one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// A material with values away from the defaults a load starts from.
void MakeUsed(Material& material)
{
    material.SetColor(vec4(0.25f, 0.5f, 0.75f, 0.5f));
    material.SetColorName(QStringLiteral("Used"));
    material.SetGlossiness(0.9f);
}

// The copy constructor shares only the textures: the values to compare with
// come from a second material made the same way.
bool SameAs(const Material& material, const std::vector<Texture*>& textures)
{
    Material expected;
    MakeUsed(expected);
    return material.IsEqual(expected) && material.GetTextures() == textures;
}

void ReadAll(const uint8_t* data, size_t size, int version, bool full, const QString& folder)
{
    // The used materials hold a texture, which a refused record must leave
    // them.
    auto* held = new Texture(QStringLiteral("held.png"), kTextureBaseColor);
    Library::GetInstance()->AppendTexture(held);
    Material used;
    MakeUsed(used);
    used.AppendTexture(held);
    const std::vector<Texture*> before = used.GetTextures();
    FILE* file = QuilvanixFuzz::StreamOf(data, size);
    if (file == nullptr)
        return;
    const bool loaded = full ? used.ReadLegacyBinary(file, folder) : used.LoadFromLegacyFile(file, folder, version);
    if (!loaded)
        Check(SameAs(used, before));

    if (!full) {
        // The same record read over the used material, and into a new one.
        std::rewind(file);
        Material over;
        MakeUsed(over);
        over.AppendTexture(held);
        if (!over.ReadLegacy(file, folder, version))
            Check(SameAs(over, before));
        std::rewind(file);
        std::unique_ptr<Material> fresh(Material::MaterialFromLegacyFile(file, folder, version));
        Check((fresh != nullptr) == loaded);
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 2)
        return 0;
    const int version = (data[0] | (data[1] << 8)) % 512;
    const bool full = version >= 480;
    const QString folder = QuilvanixFuzz::RunFolder().path();
    data += 2;
    size -= 2;

    ReadAll(data, size, version, full, folder);
    // The textures the records named are no one's now.
    Library::GetInstance()->PurgeUnreferencedTextures();
    return 0;
}
