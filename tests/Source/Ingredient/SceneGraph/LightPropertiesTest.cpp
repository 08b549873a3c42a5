/*
 * Exercises saving and loading of light properties through real files: packages that hold an XML
 * body and an image, plain XML bodies, and input that has to be refused. The fixture provides a
 * temporary folder with a small image, the helpers build input files there, and Load unpacks a
 * package into a subfolder of the render temp folder named after the package. That render folder
 * lies outside the fixture's folder, so some tests plant files in it to see what a load removes or
 * spares. Messages() counts across calls and is reset before a count is checked.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Common/WorkFolders.h"
#include "Source/Common/XmlPropertyFile.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// A short write counts as failure. The QFile closes when it leaves scope, so the bytes are on disk
// before the caller uses the path, and WriteOnly truncates, which lets PlainXmlBodies reuse one
// path for all its cases.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, just like an empty file, so comparisons are
// meaningful when the expected side is known to hold bytes.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A zip at path holding each file under prefix + its file name.
bool WriteZip(const QString& path, const QList<QPair<QString, QString>>& filesAndPrefixes)
{
    return WritePackageAtomically(path, [&](zipFile& archive) {
        for (const auto& [file, prefix] : filesAndPrefixes) {
            if (!AddFiletoZip(archive, file, prefix))
                return false;
        }
        return true;
    });
}

// Takes the body from WriteXml itself, so tests using it follow the format as written; the
// hand-written cases in PlainXmlBodies pin the element names.
QByteArray Body(double intensity, double angle)
{
    LightProperties properties;
    properties.SetIntensity(intensity);
    properties.SetAngle(angle);
    XmlPropertyFile xml(QString{});
    properties.WriteXml(xml);
    return xml.ToBytes();
}

// GoogleTest builds a new fixture object for each test, so the folder starts with just Sky.hdr and
// is removed with the object. A failed ASSERT in SetUp skips the test body.
class LightPropertiesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        sky = folder.filePath(QStringLiteral("Sky.hdr"));
        // A Radiance signature without picture data is enough here, because the tests copy and
        // compare the bytes and do not decode them.
        ASSERT_TRUE(WriteFile(sky, QByteArray("#?RADIANCE\nsky pixels")));
    }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QString sky;
};

} // namespace

TEST_F(LightPropertiesFile, SavedPackageLoadsBackWithItsImage)
{
    LightProperties saved;
    saved.SetHdriPath(sky);
    // Both 2.25 and -45.5 are exact in binary, so the exact comparisons after loading are sound as
    // long as the text form keeps their digits.
    saved.SetIntensity(2.25);
    saved.SetAngle(-45.5);
    ASSERT_TRUE(saved.Save(Path(QStringLiteral("Studio.rlp"))));
    // Only the package is left beside it: no XML body, no ".zip".
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("Sky.hdr"), QStringLiteral("Studio.rlp")}));
    EXPECT_TRUE(IsValidZipFile(Path(QStringLiteral("Studio.rlp"))));

    LightProperties loaded;
    ASSERT_TRUE(loaded.Load(Path(QStringLiteral("Studio.rlp"))));
    EXPECT_EQ(loaded.GetIntensity(), 2.25);
    EXPECT_EQ(loaded.GetAngle(), -45.5);
    // The package's base name picks the folder: Studio.rlp unpacks to Studio/ and the image path
    // points at the unpacked copy, not at the original.
    EXPECT_EQ(loaded.GetHdriPath(), GetRenderTempFolder() + QStringLiteral("Studio/Sky.hdr"));
    EXPECT_EQ(ReadFile(loaded.GetHdriPath()), ReadFile(sky));
}

TEST_F(LightPropertiesFile, FailedSaveLeavesTheOldFileAndSaysSo)
{
    const QString target = Path(QStringLiteral("Studio.rlp"));
    ASSERT_TRUE(WriteFile(target, "old package"));
    // The default image does not exist in the test's data folder.
    LightProperties properties;
    // This absence is what makes the save fail; if the image existed, the checks below would prove
    // nothing.
    ASSERT_FALSE(QFileInfo::exists(properties.GetHdriPath()));
    EXPECT_FALSE(properties.Save(target));
    EXPECT_EQ(ReadFile(target), QByteArray("old package"));
    // A name without a base is refused before anything is written.
    properties.SetHdriPath(sky);
    Messages().Reset();
    EXPECT_FALSE(properties.Save(Path(QStringLiteral(".rlp"))));
    EXPECT_EQ(Messages().Count(), 1);
    // Hidden is needed because on Unix a stray ".rlp" starts with a dot and would be left out of
    // the listing.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Sky.hdr"), QStringLiteral("Studio.rlp")}));
}

TEST_F(LightPropertiesFile, PlainXmlBodies)
{
    // The numbers are the values expected after Load, where 1.0 and 0.0 are what an untouched
    // object holds; message tells whether exactly one message must appear.
    struct Case {
        const char* name;
        QByteArray xml;
        bool result;
        double intensity;
        double angle;
        bool message;
    };
    const QByteArray header = "<Element><Header><LIGHT_PROPERTY_VERSION>1.0</LIGHT_PROPERTY_VERSION></Header>";
    // The result follows the angle: an angle alone succeeds, while an intensity alone returns
    // false yet still leaves its 2.0 in place. A value that does not parse is skipped, so "1,5"
    // keeps intensity at 1.0 while the angle of -0.25 still makes the load succeed. A missing
    // header or version raises the message; broken XML fails silently.
    const Case cases[] = {
        {"written", Body(3.5, 90.0), true, 3.5, 90.0, false},
        {"any root name",
         "<Other>" + header.mid(9) + "<LightProperties><LightAngle>12</LightAngle></LightProperties></Other>", true,
         1.0, 12.0, false},
        {"no header", "<Element><LightProperties><LightAngle>12</LightAngle></LightProperties></Element>", false, 1.0,
         0.0, true},
        {"no version", "<Element><Header/><LightProperties><LightAngle>12</LightAngle></LightProperties></Element>",
         false, 1.0, 0.0, true},
        {"no values", header + "</Element>", false, 1.0, 0.0, false},
        {"intensity only", header + "<LightProperties><LightIntensity>2</LightIntensity></LightProperties></Element>",
         false, 2.0, 0.0, false},
        {"not numbers",
         header + "<LightProperties><LightIntensity>nan</LightIntensity><LightAngle>1e999</LightAngle></"
                  "LightProperties></Element>",
         false, 1.0, 0.0, false},
        {"comma decimals",
         header + "<LightProperties><LightIntensity>1,5</LightIntensity><LightAngle>-0.25</LightAngle></"
                  "LightProperties></Element>",
         true, 1.0, -0.25, false},
        {"not XML", "<Element><Header>", false, 1.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Reset();
        const QString path = Path(QStringLiteral("Plain.rlp"));
        ASSERT_TRUE(WriteFile(path, c.xml));
        // A new object per case keeps values from an earlier case from passing as results of this
        // one.
        LightProperties properties;
        EXPECT_EQ(properties.Load(path), c.result);
        EXPECT_EQ(properties.GetIntensity(), c.intensity);
        EXPECT_EQ(properties.GetAngle(), c.angle);
        EXPECT_EQ(Messages().Count(), c.message ? 1 : 0);
        // Last() is read only when a message exists; a wrong count has already been reported
        // above.
        if (c.message && Messages().Count() == 1)
            EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to read the User Setting file."));
    }
}

TEST_F(LightPropertiesFile, PackageEntriesInUpperCaseCount)
{
    const QString body = Path(QStringLiteral("Upper.RLP"));
    const QString image = Path(QStringLiteral("Sky.HDR"));
    ASSERT_TRUE(WriteFile(body, Body(0.5, 30.0)));
    ASSERT_TRUE(QFile::copy(sky, image));
    const QString package = Path(QStringLiteral("Package.rlp"));
    // The body is named Upper and the package Package, so the load must find the body by its
    // extension, whatever its case, and not by a matching name.
    ASSERT_TRUE(WriteZip(package, {{body, QString()}, {image, QString()}}));

    LightProperties properties;
    EXPECT_TRUE(properties.Load(package));
    EXPECT_EQ(properties.GetIntensity(), 0.5);
    EXPECT_EQ(properties.GetAngle(), 30.0);
    // The unpacked image keeps the case of its entry name.
    EXPECT_EQ(properties.GetHdriPath(), GetRenderTempFolder() + QStringLiteral("Package/Sky.HDR"));
}

TEST_F(LightPropertiesFile, APackageInsideAPackageIsNotOpened)
{
    // The inner package carries good values; they must not be reached.
    const QString innerBody = Path(QStringLiteral("Inner.rlp"));
    ASSERT_TRUE(WriteFile(innerBody, Body(4.0, 170.0)));
    const QString inner = Path(QStringLiteral("Nested.rlp"));
    ASSERT_TRUE(WriteZip(inner, {{innerBody, QString()}, {sky, QString()}}));
    QTemporaryDir outerFolder;
    const QString outer = outerFolder.filePath(QStringLiteral("Outer.rlp"));
    // The inner package ends in .rlp like a body does, but its bytes are a zip. A load that
    // recursed would show 4.0 and 170.0 in place of the defaults.
    ASSERT_TRUE(WriteZip(outer, {{inner, QString()}}));

    LightProperties properties;
    EXPECT_FALSE(properties.Load(outer));
    EXPECT_EQ(properties.GetIntensity(), 1.0);
    EXPECT_EQ(properties.GetAngle(), 0.0);
    EXPECT_EQ(properties.GetHdriPath(), LightProperties::GetDefaultHdriPath());
}

TEST_F(LightPropertiesFile, UnsafePackagesAreRefusedAndTheRenderFolderKept)
{
    const QString renderFolder = GetRenderTempFolder();
    const QString keep = renderFolder + QStringLiteral("Other/keep.txt");
    ASSERT_TRUE(QDir().mkpath(renderFolder + QStringLiteral("Other")));
    // This file sits beside the folders a package would unpack into, so its survival shows that a
    // refused load did not clear the render folder.
    ASSERT_TRUE(WriteFile(keep, "kept"));
    const QString body = Path(QStringLiteral("Body.rlp"));
    ASSERT_TRUE(WriteFile(body, Body(2.0, 5.0)));

    // No base name: it would unpack into the render folder itself.
    const QString noBase = Path(QStringLiteral(".rlp"));
    ASSERT_TRUE(WriteZip(noBase, {{body, QString()}}));
    // An entry that climbs out of the folder.
    const QString climbing = Path(QStringLiteral("Climb.rlp"));
    // The prefix makes the entry "../../Sky.hdr"; unpacked under the render folder's Climb/, two
    // steps up would put it outside the render folder.
    ASSERT_TRUE(WriteZip(climbing, {{body, QString()}, {sky, QStringLiteral("../../")}}));
    // Not a zip at all, and a cut package.
    const QString garbage = Path(QStringLiteral("Garbage.rlp"));
    // The first four bytes are a real zip entry signature, so looking at the start of the file is
    // not enough to reject it.
    ASSERT_TRUE(WriteFile(garbage, "PK\x03\x04 not really"));
    const QString good = Path(QStringLiteral("Good.rlp"));
    ASSERT_TRUE(WriteZip(good, {{body, QString()}, {sky, QString()}}));
    const QString cut = Path(QStringLiteral("Cut.rlp"));
    // A zip keeps its directory at the end, so the first 60 bytes lack it.
    ASSERT_TRUE(WriteFile(cut, ReadFile(good).left(60)));

    for (const QString& path : {noBase, climbing, garbage, cut, Path(QStringLiteral("Missing.rlp"))}) {
        SCOPED_TRACE(path.toStdString());
        // Refusal must also leave the object at its defaults, including the image path.
        LightProperties properties;
        EXPECT_FALSE(properties.Load(path));
        EXPECT_EQ(properties.GetIntensity(), 1.0);
        EXPECT_EQ(properties.GetHdriPath(), LightProperties::GetDefaultHdriPath());
        EXPECT_EQ(ReadFile(keep), QByteArray("kept"));
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(renderFolder).dir().filePath(QStringLiteral("Sky.hdr"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("../Sky.hdr"))));
}

TEST_F(LightPropertiesFile, ALaterLoadOfTheSameNameReplacesTheUnpackedFiles)
{
    const QString body = Path(QStringLiteral("Same.rlp"));
    ASSERT_TRUE(WriteFile(body, Body(1.5, 0.0)));
    const QString package = Path(QStringLiteral("Pack.rlp"));
    ASSERT_TRUE(WriteZip(package, {{body, QString()}, {sky, QString()}}));
    // Pack/ is the folder that Pack.rlp unpacks into, so this plays the part of a leftover from an
    // earlier package of that name.
    const QString stale = GetRenderTempFolder() + QStringLiteral("Pack/stale.txt");
    ASSERT_TRUE(QDir().mkpath(GetRenderTempFolder() + QStringLiteral("Pack")));
    ASSERT_TRUE(WriteFile(stale, "stale"));
    LightProperties properties;
    EXPECT_TRUE(properties.Load(package));
    // The folder has to be emptied before unpacking; otherwise old files would mix with the new
    // ones.
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(properties.GetIntensity(), 1.5);
}
