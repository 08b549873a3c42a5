/*
 * Checks which image a seam's normal map shows, and which of its values survive copying and
 * saving. InstalledSeamImage puts a default image into a temporary data folder and points
 * QV_DATA_DIR there, so it must exist before the properties that should find the image. The record
 * test goes without it and expects no texture after loading.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"

using namespace Quilvane;

namespace {

// The shipped seam image in a data folder of the test's own.
class InstalledSeamImage {
public:
    InstalledSeamImage()
    {
        const QString path = folder.filePath(QLatin1String(SeamLineNormalMapProperty::kDefaultImage));
        // QImage::save doesn't create folders, so the image's folder has to be made first.
        QDir().mkpath(QFileInfo(path).path());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ok = image.save(path, "JPG");
        qputenv("QV_DATA_DIR", QFile::encodeName(folder.path()));
    }
    // Takes the variable back, so that later tests in the same process don't look for an image in
    // a folder that is gone.
    ~InstalledSeamImage() { qunsetenv("QV_DATA_DIR"); }

    QTemporaryDir folder;
    bool ok = false;
};

Texture* OtherTexture(const QTemporaryDir& folder)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(QStringLiteral("other.png"));
    image.save(path);
    auto* texture = new Texture(path, 4);
    Library::GetInstance()->AppendTexture(texture);
    return texture;
}

} // namespace

TEST(SeamLineNormalMapProperty, ANewSeamShowsTheDefaultImageAndCopiesKeepIt)
{
    InstalledSeamImage installed;
    ASSERT_TRUE(installed.ok);
    SeamLineNormalMapProperty source;
    ASSERT_NE(source.GetTexture(), nullptr);
    // Kept for the copy below: a second property gets this same Texture object as its default, not
    // one of its own.
    Texture* shipped = source.GetTexture();
    EXPECT_EQ(source.GetIntensity(), 10);
    EXPECT_FLOAT_EQ(source.GetThickness(), 1.5f);

    Texture* other = OtherTexture(installed.folder);
    source.SetTexture(other);
    EXPECT_EQ(source.GetTexture(), other);
    EXPECT_EQ(other->GetTextureType(), kTextureBaseColor);
    // The seam counts as one user of the texture; ReleaseTexture below brings the count back to 0.
    EXPECT_EQ(other->GetReferCount(), 1u);
    source.SetIntensity(44);
    source.SetThickness(2.75f);

    // A copy takes the values, never the other's image.
    SeamLineNormalMapProperty copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetTexture(), shipped);
    EXPECT_EQ(copy.GetIntensity(), 44);
    EXPECT_FLOAT_EQ(copy.GetThickness(), 2.75f);

    // Copying from null clears the image, unlike copying from another seam.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetTexture(), nullptr);
    source.ReleaseTexture();
    EXPECT_EQ(source.GetTexture(), nullptr);
    EXPECT_EQ(other->GetReferCount(), 0u);
}

TEST(SeamLineNormalMapProperty, RecordKeepsValuesAndNeverAnImagePath)
{
    SeamLineNormalMapProperty saved;
    saved.SetIntensity(3);
    saved.SetThickness(0.5f);
    KqVariantMap map;
    saved.Save(map);
    KqVariantMap texture;
    // The texture entry is written but left empty, so the record names no image file.
    EXPECT_TRUE(KqVariantMapGetMap(map, "mapNormalTexture", texture));
    EXPECT_TRUE(texture.IsEmpty());

    SeamLineNormalMapProperty read;
    read.Load(map, QString(), 1000);
    // 3 and 0.5 differ from the defaults 10 and 1.5, so they can only come from the record.
    EXPECT_EQ(read.GetIntensity(), 3);
    EXPECT_FLOAT_EQ(read.GetThickness(), 0.5f);
    // Not installed here: the seam goes without image.
    EXPECT_EQ(read.GetTexture(), nullptr);
}
