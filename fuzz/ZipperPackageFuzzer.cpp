// Loads a zipper slider or puller package into a slider's part: the first
// byte picks the part (even the slider, odd the puller), the rest is the
// file. Nothing may crash, hang or trip an assertion; a refused package
// leaves the part, its image and the puller pivot as they were, a loaded one
// gives the part a shape whose corners all name its vertices, an image kept
// inside this process's work area and a finite pivot, and no extraction is
// left behind either way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

std::unique_ptr<MatShape> OneMeshShape()
{
    auto shape = std::make_unique<MatShape>();
    shape->AddMatMesh(new TrimMatMesh(shape.get()));
    return shape;
}

bool Inside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

bool IsFinitePoint(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const bool slider = (data[0] & 1) == 0;
    const QString path =
        QuilvanixFuzz::RunFolder(true).filePath(slider ? QStringLiteral("input.zsd") : QStringLiteral("input.zpl"));
    QuilvanixFuzz::WriteWholeFile(
        path, QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    const QString work = GetProcessDataFolder(true);

    {
        ZipperSlider part;
        part.SetSliderShape(OneMeshShape());
        part.SetPullerShape(OneMeshShape());
        MatShape* before = slider ? part.GetSliderShape() : part.GetPullerShape();
        const vec3 pivot = part.GetPullerPosition();
        const bool loaded = slider ? part.LoadSliderPackage(path) : part.LoadPullerPackage(path);
        MatShape* after = slider ? part.GetSliderShape() : part.GetPullerShape();
        const QString image = slider ? part.GetSliderImageName() : part.GetPullerImageName();
        if (!loaded) {
            Check(after == before && image.isEmpty());
            Check(part.GetPullerPosition().x == pivot.x && part.GetPullerPosition().y == pivot.y &&
                  part.GetPullerPosition().z == pivot.z);
        } else {
            Check(after != nullptr && after != before && after->GetShape() != nullptr);
            Check(image.isEmpty() || (Inside(image, work) && QFileInfo(image).isFile()));
            Check(IsFinitePoint(part.GetPullerPosition()) || !slider);
            const Shape& shape = *after->GetShape();
            for (const IndexedMesh* mesh : shape.GetIndexedMeshes())
                for (uint32_t index : mesh->GetPositionIndices())
                    Check(index < shape.GetVertexCount());
        }
    }
    // The kept images and textures would pile up over a long run; the
    // extraction folders must be gone already.
    for (const QFileInfo& entry : QDir(work).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        Check(!entry.fileName().startsWith(QLatin1String("zipper-")));
    QDir(work).removeRecursively();
    QDir(QuilvanixFuzz::RunFolder(true).filePath(QStringLiteral("data"))).removeRecursively();
    return 0;
}
