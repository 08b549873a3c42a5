// Reads MTL text the way an OBJ import does with its material libraries.
// Nothing may crash, hang or trip an assertion; every material read keeps
// its colour in [0, 1], its names and map paths within the bound, and is
// found again by its name.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Source/Common/MeshExchange/MtlLoader.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MtlLoader library;
    const bool read = library.ReadText(text, QStringLiteral("/fuzz/"));
    Check(read == library.IsLoaded());
    const std::vector<MtlMaterial>& materials = library.GetMaterials();
    Check(static_cast<qsizetype>(materials.size()) <= text.count("newmtl"));
    for (size_t i = 0; i < materials.size(); ++i) {
        const MtlMaterial& m = materials[i];
        const vec3 colour = m.material.GetColorRGB();
        for (const float c : {colour.x, colour.y, colour.z})
            Check(c >= 0.0f && c <= 1.0f);
        Check(m.name == m.material.GetName());
        Check(m.folder == QStringLiteral("/fuzz/"));
        for (const QString* s : {&m.name, &m.ambientMap, &m.diffuseMap, &m.specularMap, &m.opacityMap})
            Check(s->size() <= MtlLoader::kMaxLineLength);
        const int found = library.FindMaterial(m.name);
        Check(found >= 0 && static_cast<size_t>(found) <= i);
    }
    // A second read appends to the same library.
    const size_t before = materials.size();
    library.ReadText(text, QStringLiteral("/fuzz/"));
    Check(library.GetMaterials().size() == before * 2);
    return 0;
}
