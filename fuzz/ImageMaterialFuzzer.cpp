// Reads arbitrary bytes as a texture picture or as a material record. The
// first byte chooses: even, the rest is a picture file loaded as an image
// (and read again as the normal-map pixels); odd, the rest is the byte form
// of a value map read as a material record, whose MTL block is then written.
// Nothing may crash, hang or assert; a loaded picture is 24 or 32 bits, at
// most 4096 pixels a side, with rows that match its size; a refused one holds
// nothing; a material keeps its values in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QBuffer>
#include <QFile>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void ReadPicture(const uint8_t* data, size_t size)
{
    const QString path = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("picture"));
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    Image image;
    if (image.Load(path)) {
        const int width = image.GetWidth();
        const int height = image.GetHeight();
        Check(width >= 1 && width <= 4096 && height >= 1 && height <= 4096);
        Check(image.GetBPP() == 24 || image.GetBPP() == 32);
        const size_t row =
            image.GetBPP() == 32 ? static_cast<size_t>(width) * 4 : (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        Check(image.GetPixels().size() == row * static_cast<size_t>(height));
        Check(image.GetSourceKind() == Image::kFromFile);
        int w = 0;
        int h = 0;
        const std::vector<uint8_t> pixels = image.LoadPixels24BPP(path, w, h);
        Check(pixels.empty() || (w % 4 == 0 && pixels.size() == static_cast<size_t>(w) * h * 3));
    } else {
        Check(image.GetSourceKind() == Image::kNothing);
        Check(image.GetPixels().empty());
    }
}

void ReadMaterial(const uint8_t* data, size_t size)
{
    KqVariantMap map;
    if (!KqVariantMapFromBytes(map, data, size))
        return;
    Material material;
    material.Load(map, QuilvanixFuzz::RunFolder().path(), 0);
    Check(material.GetGlossiness() >= 0.0f && material.GetGlossiness() <= 1.0f);
    Check(material.GetOpaqueMode() >= 0 && material.GetOpaqueMode() <= 3);
    const vec4 color = material.GetColor();
    Check(std::isfinite(color.x) && std::isfinite(color.y) && std::isfinite(color.z) && std::isfinite(color.w));
    QBuffer mtl;
    mtl.open(QIODevice::WriteOnly);
    material.WriteMtl(mtl, MtlExportOptions());
    // The name stays on its line: the block has as many lines as it writes.
    Check(mtl.data().startsWith("newmtl ") && mtl.data().endsWith('\n'));
    KqVariantMap saved;
    material.Save(saved);
    material.ClearTextures();
    Library::GetInstance()->PurgeUnreferencedTextures();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixFuzz::RunFolder();
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        ReadPicture(data + 1, size - 1);
    else
        ReadMaterial(data + 1, size - 1);
    return 0;
}
