/*
 * Checks the normal map of a stitch: how its default image becomes a texture, how copies and
 * records treat a map with or without a face material, and which values it takes from the stitch
 * that owns it. The constructor already looks for the default image in the data folder, so tests
 * that need a texture create InstalledNormalMap before the first map. Tests without it see a
 * material that has no texture. A bare material and no material at all are different states, and
 * the tests keep them apart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;

namespace {

// A data folder holding the default stitch normal-map image, made the
// program's read-only data folder for the test.
class InstalledNormalMap {
public:
    // Writes a plain 8 x 8 picture under the path the property looks for, then points the program
    // at the folder. An instance must therefore exist before the maps that should find the image.
    InstalledNormalMap()
    {
        const QString path = folder.filePath(QLatin1String(StitchNormalMapProperty::kDefaultImage));
        // Saving an image does not create missing folders, so they are made first.
        QDir().mkpath(QFileInfo(path).path());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(qRgb(128, 128, 255));
        // A constructor cannot use ASSERT to stop the test, so the result is kept for the test to
        // check.
        ok = image.save(path, "JPG");
        // Resolved only after saving, because the canonical path of a file that does not exist is
        // empty. It also removes symbolic links, which temporary folders may contain.
        imagePath = QFileInfo(path).canonicalFilePath();
        qputenv("QV_DATA_DIR", QFile::encodeName(folder.path()));
    }
    // Runs before the members are destroyed, so the variable is gone before the folder it names is
    // deleted.
    ~InstalledNormalMap() { qunsetenv("QV_DATA_DIR"); }

    QTemporaryDir folder;
    QString imagePath;
    bool ok = false;
};

// Puts the bytes into a temporary file and rewinds it so that reading starts at the first one.
// Returns null if no file could be made; otherwise the caller closes it.
FILE* OpenBytes(const ByteLayout& layout)
{
    FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(layout.bytes.data(), 1, layout.bytes.size(), file);
        std::rewind(file);
    }
    return file;
}

} // namespace

TEST(StitchNormalMapProperty, TheDefaultImageBecomesTheMaterialsTexture)
{
    InstalledNormalMap installed;
    ASSERT_TRUE(installed.ok);
    StitchProperty stitch;
    stitch.SetNormalMapEnabled(true);
    const StitchNormalMapProperty* map = stitch.GetNormalMapProperty();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetType(), 46);
    EXPECT_EQ(map->GetName(), "StitchNormalMapProperty");
    EXPECT_EQ(map->GetOwner(), &stitch);
    EXPECT_EQ(map->GetIntensity(), 10);
    EXPECT_FLOAT_EQ(map->GetHeight(), 3.0f);
    ASSERT_NE(map->GetFaceMaterial(), nullptr);
    ASSERT_NE(map->GetTexture(), nullptr);
    EXPECT_EQ(QFileInfo(map->GetTexture()->GetFilePath()).canonicalFilePath(), installed.imagePath);
    // The material belongs to this map alone, while its texture may be shared, as the next check
    // shows.
    EXPECT_EQ(map->GetFaceMaterial()->GetReferCount(), 1u);

    // A second map on the same image shares the Library's texture.
    StitchNormalMapProperty other;
    EXPECT_EQ(other.GetTexture(), map->GetTexture());
    EXPECT_EQ(other.GetOwner(), nullptr);
}

TEST(StitchNormalMapProperty, WithoutTheImageOrPathTheMaterialStaysBare)
{
    // No data folder is installed in this test, so the constructor finds no image but still makes
    // a material.
    StitchNormalMapProperty missing;
    ASSERT_NE(missing.GetFaceMaterial(), nullptr);
    EXPECT_EQ(missing.GetTexture(), nullptr);

    missing.SetTextureFile(QString());
    ASSERT_NE(missing.GetFaceMaterial(), nullptr);
    EXPECT_EQ(missing.GetTexture(), nullptr);
    EXPECT_TRUE(missing.GetStitchNormalMapPath().isEmpty());
}

TEST(StitchNormalMapProperty, CopyingOneWithoutMaterialClearsTheTarget)
{
    InstalledNormalMap installed;
    ASSERT_TRUE(installed.ok);
    StitchNormalMapProperty bare;
    // Drops the material itself, not just its texture, as the null check below shows.
    bare.ClearTexture();
    // Differs from the starting 10, so the copy can be seen to take the intensity even when there
    // is no material to copy.
    bare.SetIntensity(25);
    EXPECT_EQ(bare.GetFaceMaterial(), nullptr);

    StitchNormalMapProperty target;
    ASSERT_NE(target.GetTexture(), nullptr);
    target.CopyFrom(bare);
    EXPECT_EQ(target.GetFaceMaterial(), nullptr);
    EXPECT_EQ(target.GetTexture(), nullptr);
    EXPECT_TRUE(target.GetStitchNormalMapPath().isEmpty());
    EXPECT_EQ(target.GetIntensity(), 25);

    // And back: a new material that takes the other's texture.
    const StitchNormalMapProperty textured;
    target.CopyFrom(textured);
    ASSERT_NE(target.GetFaceMaterial(), nullptr);
    // Copying makes a separate material but uses the same texture object.
    EXPECT_NE(target.GetFaceMaterial(), textured.GetFaceMaterial());
    EXPECT_EQ(target.GetTexture(), textured.GetTexture());
}

TEST(StitchNormalMapProperty, OwnerValuesComeFromTheStitchAndAssertWithoutOne)
{
    StitchProperty stitch;
    stitch.SetStitchLength(2.0f);
    stitch.SetStitchSpace(1.0f);
    stitch.SetOffset(4.0f);
    stitch.SetRenderType(2);
    stitch.SetNormalMapEnabled(true);
    const StitchNormalMapProperty* map = stitch.GetNormalMapProperty();
    // The pitch is length plus space: 2 + 1 = 3.
    EXPECT_FLOAT_EQ(map->GetOwnerPitch(), 3.0f);
    EXPECT_FLOAT_EQ(map->GetOwnerOffset(), 4.0f);
    EXPECT_EQ(map->GetOwnerRenderType(), 2);
    // No distance is set above, so this is the value a new stitch starts with.
    EXPECT_FLOAT_EQ(map->GetOwnerStitchDistance(), 7.9375f);

    const StitchNormalMapProperty orphan;
    // Collects assertions from here on, so it has to exist before the call that is expected to
    // raise one.
    QuilvanixTest::ExpectAssertions guard;
    EXPECT_FLOAT_EQ(orphan.GetOwnerPitch(), 0.0f);
    EXPECT_FALSE(guard.Failures().empty());
}

TEST(StitchNormalMapProperty, MapRecordRoundTripsWithAndWithoutMaterial)
{
    InstalledNormalMap installed;
    ASSERT_TRUE(installed.ok);
    StitchNormalMapProperty saved;
    saved.SetIntensity(33);
    saved.SetHeight(1.25f);
    KqVariantMap map;
    saved.Save(map);
    EXPECT_TRUE(KqVariantMapContains(map, "mapStitchNormalMapMaterial"));

    StitchNormalMapProperty read;
    // Starts without a material, so a texture found after Load must come from the record and not
    // from the constructor.
    read.ClearTexture();
    read.Load(map, installed.folder.path(), 1000);
    EXPECT_EQ(read.GetIntensity(), 33);
    EXPECT_FLOAT_EQ(read.GetHeight(), 1.25f);
    EXPECT_EQ(read.GetStitchNormalMapPath(), saved.GetStitchNormalMapPath());
    ASSERT_NE(read.GetTexture(), nullptr);
    EXPECT_EQ(QFileInfo(read.GetTexture()->GetFilePath()).fileName(), "Default_normal.jpg");

    StitchNormalMapProperty bare;
    bare.ClearTexture();
    KqVariantMap bareMap;
    bare.Save(bareMap);
    // Starts at -1 to tell a stored 0 from a flag that was not written.
    int flag = -1;
    EXPECT_TRUE(KqVariantMapGetInt(bareMap, "iStitchNormalMapMaterial", flag));
    EXPECT_EQ(flag, 0);
    // A map without material writes only the flag 0, so a reader can tell this state from a record
    // with a material.
    EXPECT_FALSE(KqVariantMapContains(bareMap, "mapStitchNormalMapMaterial"));
}

TEST(StitchNormalMapProperty, BinaryRecordReadsItsFieldsAndRefusesAShortOne)
{
    StitchNormalMapProperty map;
    ByteLayout record;
    record.Text("relief.png").I32(55).F32(0.75f).I32(0);
    FILE* file = OpenBytes(record);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(map.LoadLegacy(file, QString(), 268));
    std::fclose(file);
    EXPECT_EQ(map.GetStitchNormalMapPath(), "relief.png");
    EXPECT_EQ(map.GetIntensity(), 55);
    EXPECT_FLOAT_EQ(map.GetHeight(), 0.75f);

    ByteLayout cut;
    // Ends after the intensity, with the height and the last number left out.
    cut.Text("relief.png").I32(55);
    file = OpenBytes(cut);
    StitchNormalMapProperty other;
    EXPECT_FALSE(other.LoadLegacy(file, QString(), 268));
    std::fclose(file);
    // The 55 was still readable, but a failed load leaves the starting intensity of 10 in place.
    EXPECT_EQ(other.GetIntensity(), 10);
}

TEST(StitchNormalMapProperty, OnlyPicturesOfARecordArePacked)
{
    InstalledNormalMap installed;
    ASSERT_TRUE(installed.ok);
    // The file really exists, so its absence from the result is due to its not being a picture and
    // not to a missing file.
    const QString secret = installed.folder.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a received garment may name any file");
    file.close();

    const StitchNormalMapProperty saved;
    KqVariantMap map;
    saved.Save(map);
    // Swaps only the path entry; the material saved in the same record still names the default
    // image.
    KqVariantMapRemove(map, "qsStitchNormalMapPath");
    SetValueMapString(map, "qsStitchNormalMapPath", secret);
    StitchNormalMapProperty read;
    read.Load(map, installed.folder.path(), 1000);
    ASSERT_NE(read.GetTexture(), nullptr);
    std::set<QString> files;
    read.CollectFiles(files);
    // Just one file is collected, the material's picture, although the path entry names the text
    // file.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(QFileInfo(*files.begin()).fileName(), "Default_normal.jpg");
}
