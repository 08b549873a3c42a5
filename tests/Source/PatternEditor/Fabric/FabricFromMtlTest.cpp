// Fabrics made from the materials of an MTL library: the material's name,
// colour and diffuse map when the index names one, a default fabric
// otherwise.
#include <memory>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MeshExchange/MtlLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricFromMtl.h"

using namespace Quilvane;

namespace {

// Gives each test a loaded library of two materials: woven at index 0, whose map exists, and plain
// at index 1, whose map does not.
class FabricFromMtlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The image must lie beside the MTL file, because map_Kd names it without a folder.
        ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("weave.png"))));
        const QString path = folder.filePath(QStringLiteral("cloth.mtl"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("newmtl woven\nKd 0.5 0.25 0.125\nmap_Kd weave.png\n"
                   "newmtl plain\nKd 0.3 0.3 0.3\nmap_Kd missing.png\n");
        // Closing flushes the text to disk, so that Load reads the complete file.
        file.close();
        ASSERT_TRUE(library.Load(path));
    }

    QTemporaryDir folder;
    MtlLoader library;
};

} // namespace

TEST_F(FabricFromMtlTest, TakesTheNamedMaterialsLookAndName)
{
    const std::shared_ptr<Fabric> woven = MakeSharedFabric(MakeFabricFromMtlMaterial(&library, 0));
    EXPECT_EQ(woven->GetFabricName(), QStringLiteral("woven"));
    const vec4 colour = woven->GetMaterial(kFaceFront)->GetColor();
    // The colour is the Kd line, component by component.
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.y, 0.25f);
    EXPECT_FLOAT_EQ(colour.z, 0.125f);
    EXPECT_NE(woven->GetFaceBaseTexture(kFaceFront), nullptr);

    // A map that names no file leaves the colour alone, without a texture.
    const std::shared_ptr<Fabric> plain = MakeSharedFabric(MakeFabricFromMtlMaterial(&library, 1));
    EXPECT_EQ(plain->GetFabricName(), QStringLiteral("plain"));
    EXPECT_FLOAT_EQ(plain->GetMaterial(kFaceFront)->GetColor().x, 0.3f);
    EXPECT_EQ(plain->GetFaceBaseTexture(kFaceFront), nullptr);
}

TEST_F(FabricFromMtlTest, AnIndexOutsideTheLibraryGivesADefaultFabric)
{
    Fabric fresh;
    // The expected colour is read from a fresh fabric, so the test holds whatever the default is.
    const vec4 expected = fresh.GetMaterial(kFaceFront)->GetColor();
    // Valid indices are 0 and 1, so -1 and 2 lie just outside at either end and 100 far beyond.
    for (const int index : {-1, 2, 100}) {
        const std::shared_ptr<Fabric> fabric = MakeSharedFabric(MakeFabricFromMtlMaterial(&library, index));
        EXPECT_NE(fabric->GetFabricName(), QStringLiteral("woven")) << index;
        EXPECT_EQ(fabric->GetMaterial(kFaceFront)->GetColor().x, expected.x) << index;
        EXPECT_EQ(fabric->GetFaceBaseTexture(kFaceFront), nullptr) << index;
    }
    // A null library is accepted too and yields a fabric without a texture, even for index 0.
    EXPECT_EQ(MakeSharedFabric(MakeFabricFromMtlMaterial(nullptr, 0))->GetFaceBaseTexture(kFaceFront), nullptr);
}
