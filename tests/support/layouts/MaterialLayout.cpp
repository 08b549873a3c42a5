#include "support/layouts/MaterialLayout.h"

namespace QuilvanixTest {

ByteLayout LegacyMaterial(int version, const LegacyMaterialFields& f)
{
    ByteLayout b;
    b.Zeros(8 * 4); // ambient and an unused colour
    b.F32(f.diffuse.x).F32(f.diffuse.y).F32(f.diffuse.z).F32(f.diffuse.w);
    b.Zeros(20 * 4); // five unused colours
    b.F32(f.shininess).F32(0.0f).U32(770).U32(771);
    b.F32(f.blendColor.x).F32(f.blendColor.y).F32(f.blendColor.z).F32(f.blendColor.w);
    b.I32(0); // opaque mode
    if (version >= 74)
        b.Zeros(6 * 4);
    b.U32(static_cast<uint32_t>(f.textures.size()));
    for (const LegacyTextureFields& t : f.textures) {
        b.Text(t.fileName).I32(t.kind);
        for (uint32_t number : t.wrapAndFilter)
            b.U32(number);
        b.Zeros(6 * 4); // border colour and translation
        b.Vec2(t.size).F32(t.angle);
    }
    // A normal map of its own is written with its bump mode (2), else the
    // generated one (1).
    bool fileNormalMap = false;
    for (const LegacyTextureFields& t : f.textures)
        fileNormalMap = fileNormalMap || t.kind == 4;
    if (version >= 203)
        b.F32(0.0f).I32(0).I32(0).I32(0).F32(fileNormalMap ? 2.0f : 1.0f);
    return b;
}

ByteLayout LegacyMaterial(float red, float green, float blue, bool full,
                          const std::vector<std::pair<QByteArray, int>>& textures)
{
    LegacyMaterialFields fields;
    fields.diffuse = Quilvane::vec4(red, green, blue, 1.0f);
    for (const auto& [fileName, kind] : textures)
        fields.textures.push_back({fileName.toStdString(), kind});
    return LegacyMaterial(full ? 203 : 0, fields);
}

} // namespace QuilvanixTest
