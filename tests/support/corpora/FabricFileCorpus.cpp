// Fabric files: a ".zfab" from the fabric writer, the value-map body plain
// and in a container, older byte bodies at each version boundary, and
// damaged files. Readers and writers need two colourways in the document.

#include "support/corpora/CorpusCatalogue.h"

#include <cstdio>
#include <memory>

#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/ZipBuilder.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/ContainerLayout.h"
#include "support/layouts/FabricFileLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("Fabric");

// Two colourway rows with back faces, values off their defaults, and with a
// folder a base texture on the second row's front whose image lies there
// (records name the image by its path, so only the zipped file has one).
std::shared_ptr<Fabric> Twill(const QTemporaryDir* folder)
{
    Library* library = Library::GetInstance();
    for (int i = static_cast<int>(library->GetColorways().size()); i < 2; ++i)
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QStringLiteral("Twill"));
    fabric->SetFabricType(QStringLiteral("Woven"));
    fabric->SetFabricContent(QStringLiteral("Cotton 100%"));
    for (int i = 0; i < 2; ++i) {
        library->SwitchColorwayQuietly(i);
        fabric->SetFaceOwnMaterial(true, kFaceBack);
        fabric->GetFaceMaterialRaw(kFaceFront)->SetColor(vec4(0.2f, 0.3f * static_cast<float>(i + 1), 0.4f, 1.0f));
        fabric->GetFaceMaterialRaw(kFaceBack)->SetColor(vec4(0.7f, 0.1f, 0.1f, 1.0f));
    }
    library->SwitchColorwayQuietly(0);

    PatternPhysicalProperty physical;
    physical.fSuK = 123456.0f;
    physical.fThickness = 0.7f;
    fabric->AssignPhysicalProperty(physical);
    if (folder == nullptr)
        return fabric;

    const QString imagePath = folder->filePath(QStringLiteral("weave.png"));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    image.save(imagePath);
    auto* texture = new Texture(imagePath, kTextureBaseColor);
    auto* picture = new Image(imagePath);
    library->GetImages().push_back(picture);
    texture->SetImage(picture);
    library->AppendTexture(texture);
    FaceMaterial* front = fabric->GetMaterial2D(1)->GetFaceRaw(kFaceFront);
    front->AddTexture(texture);
    front->SetTextureSize(vec2(150.0f, 75.0f), kTextureBaseColor);
    return fabric;
}

QByteArray TwillZipped()
{
    StampThisBuild();
    QTemporaryDir images;
    std::shared_ptr<Fabric> fabric = Twill(&images);
    return WrittenBy(QStringLiteral("Twill.zfab"), [&](const QString& path) { return fabric->WriteFabricFile(path); });
}

// The body as the fabric writer lays it into its archive: the body version,
// then the fabric's record.
QByteArray TwillBody()
{
    std::shared_ptr<Fabric> fabric = Twill(nullptr);
    KqVariantMap map;
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(100));
    fabric->SaveWithVersion(map);
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The body in a fabric container, as older writers stored ".fab" files.
QByteArray InContainer(const QString& name, const QByteArray& body)
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(name, [&](const QString& path) {
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeFabric);
        return writer.SetContent(body) && writer.SaveFile();
    }));
}

QByteArray OldBody(int version, uint8_t flags)
{
    return LegacyFabricBody(version, flags).ToByteArray();
}

// A package whose readable body lies in a folder of the archive: fabric
// packages are flat, so it is refused.
QByteArray NestedPackage()
{
    StampThisBuild();
    const QByteArray zip = BuildZip({MakeZipEntry("sub/Old13.fab", OldBody(13, 1))});
    return WithFixedStamps(WrittenBy(QStringLiteral("Nested.zfab"), [&](const QString& path) {
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeZippedFabric);
        return writer.SetContent(zip) && writer.SaveFile();
    }));
}

} // namespace

std::vector<CorpusFile> FabricFileCorpus()
{
    std::vector<CorpusFile> files = {
        {kFolder, QStringLiteral("Twill.zfab"), TwillZipped, false},
        {kFolder, QStringLiteral("TwillBody.fab"), TwillBody},
        {kFolder, QStringLiteral("TwillInContainer.fab"),
         [] { return InContainer(QStringLiteral("TwillInContainer.fab"), TwillBody()); }},
        {kFolder, QStringLiteral("Old13InContainer.fab"),
         [] { return InContainer(QStringLiteral("Old13InContainer.fab"), OldBody(13, 1)); }},
    };
    // Each boundary of the older bodies: texture mapping up to 2, one face
    // flag byte up to 3, split buckling values from 5, the row-list header
    // from 8 (swapped after 9), the roll size from 12, stretch curves from 13.
    const struct {
        int version;
        uint8_t flags;
    } bodies[] = {{2, 1}, {3, 1}, {4, 0}, {5, 1}, {8, 1}, {10, 1}, {12, 0}, {13, 1}, {99, 1}};
    for (const auto& body : bodies) {
        files.push_back({kFolder, QStringLiteral("Old%1.fab").arg(body.version),
                         [body] { return OldBody(body.version, body.flags); }});
    }
    files.push_back({kFolder, QStringLiteral("Cut.fab"), [] { return OldBody(13, 1).chopped(3); }});
    files.push_back({kFolder, QStringLiteral("RowCountHuge.fab"),
                     [] { return ByteLayout().U32(10).Text("x").U8(0).U8(0).U32(0).U32(0xFFFFFF).ToByteArray(); }});
    files.push_back({kFolder, QStringLiteral("CutMapBody.fab"), [] { return TwillBody().chopped(1); }});
    files.push_back({kFolder, QStringLiteral("Noise.zfab"), [] { return QByteArray(300, '\x42'); }});
    files.push_back({kFolder, QStringLiteral("Nested.zfab"), NestedPackage});
    return files;
}

} // namespace QuilvanixTest
