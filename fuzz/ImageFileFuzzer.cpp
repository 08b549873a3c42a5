// Reads arbitrary bytes as the picture files the image code reads outside
// Image::Load: as float colours (LoadFloatRGB, the environment maps), as a
// normal map, through the image library, and as the source of the seam and
// stitch puckering images. The first byte picks the file's suffix (the
// formats without a signature are known by it). Nothing may crash, hang or
// assert. A refused picture leaves the float outputs, the library and an
// existing target file as they were; what loads has the size it says.
// Pictures that declare more than a million pixels are only probed for
// their size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QFile>

#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/NormalMapHelper.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::WriteWholeFile;

namespace {

// A few bytes can declare millions of pixels, and every load and every
// computation over a picture costs its pixels' time and memory: under the
// fuzzer's instrumentation a picture of tens of millions outlasts its
// time-out. Such a picture is only probed for its size; the loads of large
// pictures are tested by the unit tests.
constexpr uint64_t kMostPixels = uint64_t(1) << 20;

constexpr const char* kSuffixes[] = {"png", "hdr", "tga", "pfm", "bmp", "jpg", "exr", "ico"};

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ReadFloats(const QString& path)
{
    std::vector<float> rgb{1.0f, 2.0f};
    int width = -5;
    int height = -7;
    if (LoadFloatRGB(path, rgb, width, height)) {
        Check(width > 0 && height > 0);
        Check(rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } else {
        Check(rgb == std::vector<float>{1.0f, 2.0f} && width == -5 && height == -7);
    }
}

// The library keeps what it had when a picture is refused, and finds a
// picture it took again.
void ReadThroughLibrary(const QString& path, int intensity)
{
    ImageLibrary library(true);
    library.push_back(new Image());
    const unsigned plain = library.AddImage(path);
    if (plain == ImageLibrary::kNotFound) {
        Check(library.size() == 1);
    } else {
        Check(plain == 1 && library.size() == 2 && library[plain]->IsDescriptionValid());
        Check(library.AddImage(path) == plain);
    }
    const size_t before = library.size();
    const unsigned normal = library.AddImage(path, Image::kNormalMap, {intensity});
    if (normal == ImageLibrary::kNotFound) {
        Check(library.size() == before);
    } else {
        const Image& image = *library[normal];
        Check(library.size() == before + 1 && image.GetSourceKind() == Image::kNormalMap);
        Check(image.GetWidth() >= 1 && image.GetWidth() <= 4096 && image.GetHeight() >= 1 && image.GetHeight() <= 4096);
    }
}

// A generated puckering image replaces its target only when it was made.
void MakePuckering(const QString& path, const QString& target, uint8_t arg)
{
    const QByteArray held("held target");
    WriteWholeFile(target, held);
    if (!ImageLibrary::GenerateSeamPuckeringImage(path, target, arg % 3, 0, 1 + arg % 5))
        Check(Read(target) == held);
    WriteWholeFile(target, held);
    if (!ImageLibrary::GenerateStitchPuckeringImage(path, target, 0, arg % 2, 1, 1 + arg % 3, 2.0f, arg % 6))
        Check(Read(target) == held);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    static const bool helpers = [] {
        InstallNormalMapHelpers();
        return true;
    }();
    (void)helpers;
    if (size == 0)
        return 0;
    const uint8_t pick = data[0];
    const QTemporaryDir& folder = QuilvanixFuzz::RunFolder();
    const QString path =
        folder.filePath(QStringLiteral("picture.%1").arg(QLatin1String(kSuffixes[pick % std::size(kSuffixes)])));
    WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));

    if (DeclaredPicturePixels(path) <= kMostPixels) {
        ReadFloats(path);
        ReadThroughLibrary(path, (pick >> 3) % 2 == 0 ? 0 : 50);
        MakePuckering(path, folder.filePath(QStringLiteral("puckering.png")), pick >> 3);
    }
    QFile::remove(path);
    return 0;
}
