// Reads arbitrary bytes as the pictures the program reads through Qt's image
// reader: the scene's background image, a stitch's thread texture (the
// colourway pictures of the stitch) and the picture of a zipper slider
// package. The first byte picks the file's suffix (its low bits) and whether
// a slider package is made (its high bit). Nothing may crash, hang
// or assert. A picture that does not read leaves the background and the
// stitch's pictures as they were; a slider package whose picture does not
// read has no thumbnail.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::WriteWholeFile;

namespace {

constexpr const char* kSuffixes[] = {"png", "jpg", "bmp", "gif", "ppm", "xpm", "svg", "ico"};

// A white picture that always reads, the state a refused picture must keep.
const QString& GoodPicture()
{
    static const QString path = [] {
        const QString made = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("good.png"));
        QImage white(16, 16, QImage::Format_ARGB32);
        white.fill(qRgba(255, 255, 255, 255));
        Check(white.save(made));
        return made;
    }();
    return path;
}

// As the stitch code asks: a known format by content, and a picture read.
bool Reads(const QString& path)
{
    QImageReader reader(path);
    return !QImageReader::imageFormat(path).isEmpty() && !reader.read().isNull();
}

// The scene shows the good picture between inputs, so that a refused one
// costs no settings write.
void ReadBackground(const QString& path)
{
    static SceneGraph* scene = [] {
        auto* made = new SceneGraph();
        made->SetBackgroundImage(GoodPicture(), false);
        return made;
    }();
    Check(scene->GetBackgroundImagePath() == GoodPicture());
    scene->SetBackgroundImage(path, false);
    if (!QImageReader(path).canRead()) {
        Check(scene->GetBackgroundImagePath() == GoodPicture());
        return;
    }
    Check(scene->GetBackgroundImagePath() == path);
    scene->SetBackgroundImage(GoodPicture(), false);
    Library::GetInstance()->PurgeUnreferencedTextures();
}

Texture* NewTexture(const QString& path)
{
    auto* texture = new Texture(path, kTextureBaseColor);
    Library::GetInstance()->AppendTexture(texture);
    return texture;
}

// Two colourway rows: the first textured with the picture, the second with
// the good picture. A picture that does not read stops the rebuild before
// either row changes.
void ReadStitchTexture(const QString& path)
{
    Library* library = Library::GetInstance();
    library->EnsureFirstColorway();
    while (library->GetColorwaysRef().size() < 2)
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway B"), QImage(), 1);
    {
        StitchProperty stitch;
        stitch.SetEnabled(true);
        stitch.SetThickness(1.0f);
        stitch.SetStitchLength(2.0f);
        Check(stitch.GetMaterials().GetRowCount() == 2);
        FaceMaterial* first = stitch.GetMaterials().GetRow(0)->GetFace(kFaceFront);
        FaceMaterial* second = stitch.GetMaterials().GetRow(1)->GetFace(kFaceFront);
        first->AddTexture(NewTexture(path));
        second->AddTexture(NewTexture(GoodPicture()));
        const QImage firstBefore = first->GetSwatchPixmap();
        const QImage secondBefore = second->GetSwatchPixmap();
        stitch.UpdateColorwayThumbnails();
        if (!Reads(path)) {
            Check(first->GetSwatchPixmap() == firstBefore && second->GetSwatchPixmap() == secondBefore);
        } else {
            Check(first->GetSwatchPixmap().size() == QSize(100, 100));
            Check(second->GetSwatchPixmap().size() == QSize(100, 100));
        }
    }
    library->PurgeUnreferencedTextures();
}

// A slider package holding the picture and a small mesh.
void ReadSliderPicture(const QByteArray& bytes)
{
    const QTemporaryDir& run = QuilvanixFuzz::RunFolder(true);
    const QString parts = run.filePath(QStringLiteral("parts"));
    QDir().mkpath(parts);
    const QString picture = parts + QStringLiteral("/Slider.png");
    const QString mesh = parts + QStringLiteral("/Slider.obj");
    WriteWholeFile(picture, bytes);
    WriteWholeFile(mesh, QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    const QString package = run.filePath(QStringLiteral("Slider.zsd"));
    {
        KqFile writer(package, KQFILE_USING_FILEPATH, ZipperSliderInfo::kSliderFileKind);
        Check(writer.Compress(package, {picture, mesh}));
        Check(writer.SaveFile());
    }
    {
        ZipperSliderInfo info(package, true);
        Check(info.IsValid());
        const QImage expected(picture);
        Check(info.GetThumbnail().isNull() == expected.isNull());
        if (!expected.isNull())
            Check(info.GetThumbnail().size() == expected.size());
    }
    // Kept extractions would pile up over a long run.
    QDir(GetProcessDataFolder(false)).removeRecursively();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixFuzz::RunFolder(true);
    if (size == 0)
        return 0;
    const uint8_t pick = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString path = QuilvanixFuzz::RunFolder().filePath(
        QStringLiteral("picture.%1").arg(QLatin1String(kSuffixes[pick % std::size(kSuffixes)])));
    WriteWholeFile(path, bytes);
    GoodPicture();
    ReadBackground(path);
    ReadStitchTexture(path);
    // The package costs two synced writes: half the inputs make one.
    if (pick & 0x80)
        ReadSliderPicture(bytes);
    return 0;
}
