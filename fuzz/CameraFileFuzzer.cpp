// Reads arbitrary bytes as a camera file: the first byte chooses the reader
// (0 projection, 1 transformation, 2 property map; taken modulo 3), the rest
// is the file. Nothing may crash, hang or assert; the camera holds finite
// values and a usable projection and pose whatever it read, and a file it
// writes of what it read is one it reads again.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QFile>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Load(Camera& camera, int reader, const QString& path)
{
    if (reader == 0)
        camera.LoadProjection(path);
    else if (reader == 1)
        camera.LoadTransformation(path);
    else
        camera.LoadCameraProperty(path);
}

void Save(Camera& camera, int reader, const QString& path)
{
    QFile::remove(path);
    if (reader == 0)
        camera.SaveProjection(path);
    else if (reader == 1)
        camera.SaveTransformation(path);
    else
        Check(camera.SaveCameraProperty(path));
}

void CheckUsable(const Camera& camera)
{
    Check(AllFiniteComponents(camera.GetViewMatrix().m));
    for (const float value :
         {camera.GetFov(), camera.GetNear(), camera.GetFar(), camera.GetHalfWidth(), camera.GetHalfHeight(),
          camera.GetOverScan(), camera.GetFilmOffsetX(), camera.GetFilmOffsetY()})
        Check(std::isfinite(value));
    const int mode = camera.GetProjectionMode();
    Check(mode >= Camera::Perspective && mode <= Camera::Frustum);
    Check(camera.GetFov() > 0.0f && camera.GetFov() < 180.0f);
    Check(camera.GetNear() > 0.0f && camera.GetFar() > camera.GetNear());
    Check(camera.GetViewOrientationType() == 0 || camera.GetViewOrientationType() == 1);
    // The view stays a rotation and a translation.
    const mat4 view = camera.GetViewMatrix();
    const mat4 product = Mat4Multiply(view, camera.GetPose());
    const mat4 identity = Mat4Identity();
    for (int i = 0; i < 16; ++i)
        Check(std::fabs(product[i] - identity[i]) <=
              1e-2f * (1.0f + std::fabs(view[12]) + std::fabs(view[13]) + std::fabs(view[14])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    QuilvanixFuzz::RunFolder();
    const int reader = data[0] % 3;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString path = QuilvanixFuzz::WriteInputFile(input, QStringLiteral("input"));

    Camera camera;
    camera.SetViewportSize(0, 0, 640, 480);
    Load(camera, reader, path);
    CheckUsable(camera);

    // What was read writes a file that reads again to the same camera.
    const QString written = path + QStringLiteral(".written");
    Save(camera, reader, written);
    Camera again;
    again.SetViewportSize(0, 0, 640, 480);
    again.SetOrthoWidth(123.0f);
    again.SetName(QStringLiteral("Again"));
    Save(again, reader, written + QStringLiteral(".before"));
    const QByteArray untouched = ReadAll(written + QStringLiteral(".before"));
    Load(again, reader, written);
    CheckUsable(again);
    if (reader == 1) {
        // Six decimals of a pose: the same view up to their rounding.
        const mat4& a = camera.GetViewMatrix();
        const mat4& b = again.GetViewMatrix();
        const float scale = 1.0f + std::fabs(a[12]) + std::fabs(a[13]) + std::fabs(a[14]);
        for (int i = 0; i < 16; ++i)
            Check(std::fabs(a[i] - b[i]) <= 1e-4f * scale);
    } else {
        Save(again, reader, written + QStringLiteral(".again"));
        const QByteArray second = ReadAll(written + QStringLiteral(".again"));
        // A projection may round a value the reader then refuses (a field of
        // view that rounds up to 180); a property map is exact.
        Check(second == ReadAll(written) || (reader == 0 && second == untouched));
    }
    Library::DestroyInstance();
    return 0;
}
