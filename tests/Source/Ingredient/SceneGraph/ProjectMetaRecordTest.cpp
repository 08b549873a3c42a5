// The project meta member in its three forms: the value map the program
// writes reads back field by field, every older text form gives the fields
// its version carries, and each required field that is missing, cut or too
// long refuses the member with its own message.
#include <gtest/gtest.h>

#include <vector>

#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"
#include "support/ProjectMetaText.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

QByteArray Bytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(KqVariantMapToByteVector(map, bytes));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Gives the map before it is serialised, so a test can take out or replace a key and then turn the
// rest into bytes with Bytes.
KqVariantMap WrittenMap(const ProjectMeta& meta)
{
    KqVariantMap map;
    WriteProjectMetaMap(meta, map);
    return map;
}

// Compares exactly, with no tolerance. The values have to survive both the binary map and the
// printed text unchanged, so sample values must be ones that the text form prints without loss.
void ExpectSameParameters(const ProjectModelParameters& a, const ProjectModelParameters& b)
{
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.autoScale, b.autoScale);
    EXPECT_EQ(a.toX, b.toX);
    EXPECT_EQ(a.toY, b.toY);
    EXPECT_EQ(a.toZ, b.toZ);
    EXPECT_EQ(a.invertX, b.invertX);
    EXPECT_EQ(a.invertY, b.invertY);
    EXPECT_EQ(a.invertZ, b.invertZ);
}

// Leaves out framesPerSecond and timeScale, because the value map's reader does not restore them.
// The test of the text forms, which do carry them, checks these two on its own.
void ExpectSameAnimation(const ProjectAnimationParameters& a, const ProjectAnimationParameters& b)
{
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.toX, b.toX);
    EXPECT_EQ(a.toY, b.toY);
    EXPECT_EQ(a.toZ, b.toZ);
    EXPECT_EQ(a.invertX, b.invertX);
    EXPECT_EQ(a.invertY, b.invertY);
    EXPECT_EQ(a.invertZ, b.invertZ);
    EXPECT_EQ(a.createTransformAnimation, b.createTransformAnimation);
}

bool SameMatrix(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

TEST(ProjectMetaRecord, EmptyDocumentWritesTheNullEntries)
{
    const KqVariantMap map = WrittenMap(ProjectMeta());
    unsigned int version = 0;
    unsigned int count = 0;
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiVersion", version));
    EXPECT_EQ(version, 12u);
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiAvatarCount", count));
    // The count is 1 although the document has no avatar, because the list carries one NULL entry
    // in its place. Count and list length agree here.
    EXPECT_EQ(count, 1u);
    KqVariantArray avatars;
    ASSERT_TRUE(KqVariantMapGetList(map, "listAvatarFilePath", avatars));
    ASSERT_EQ(avatars.size(), 1u);
    std::string text;
    ASSERT_TRUE(avatars[0].toString(text));
    EXPECT_EQ(text, "NULL");
    for (const char* key : {"qsClothFilePath", "qsAnimationFileName"}) {
        ASSERT_TRUE(KqVariantMapGetString(map, key, text)) << key;
        EXPECT_EQ(text, "NULL") << key;
    }
    KqVariantMap property;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapSceneProperty", property));
    // With no prop the scene property map holds the file name and nothing else; an additional key
    // would change this size.
    EXPECT_EQ(property.Size(), 1u);
    ASSERT_TRUE(KqVariantMapGetString(property, "qsScenePropFileName", text));
    EXPECT_EQ(text, "NULL");
    // Keys of switched-off features are left out.
    EXPECT_FALSE(KqVariantMapContains(map, "listResGarmentItemList"));
    EXPECT_FALSE(KqVariantMapContains(map, "background2D"));

    ProjectMeta read;
    QString failure;
    ASSERT_TRUE(ReadProjectMeta(Bytes(map), read, failure)) << qPrintable(failure);
    // The reader hands the text NULL on as a path instead of turning it into an empty string, so
    // code that uses a path has to compare with NULL. The list of props, by contrast, comes back
    // empty.
    EXPECT_EQ(read.avatarPaths, QStringList{QStringLiteral("NULL")});
    EXPECT_EQ(read.scenePropPath, QStringLiteral("NULL"));
    EXPECT_TRUE(read.sceneProps.empty());
    EXPECT_FALSE(read.windVisible);
}

TEST(ProjectMetaRecord, ValueMapReadsBackWhatWasWritten)
{
    ProjectMeta meta = SampleProjectMeta();
    KqVariantMap item;
    KqVariantMapInsert(item, "name", KqVariantFromInt(7));
    meta.customViewItems = {item};
    meta.hasBackground2D = true;
    meta.background2D = item;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shirt.osw"));
    // Goes through a file, so the file writer is covered along with the map; the temporary folder
    // deletes it at the end of the test.
    ASSERT_TRUE(WriteProjectMetaFile(meta, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    ProjectMeta read;
    QString failure;
    ASSERT_TRUE(ReadProjectMeta(file.readAll(), read, failure)) << qPrintable(failure);
    EXPECT_EQ(read.version, 12u);
    EXPECT_EQ(read.avatarLink, 1);
    EXPECT_EQ(read.clothLink, 1);
    EXPECT_EQ(read.scenePropLink, 1);
    EXPECT_EQ(read.animationLink, 1);
    EXPECT_EQ(read.avatarPaths, meta.avatarPaths);
    EXPECT_EQ(read.clothPath, meta.clothPath);
    EXPECT_EQ(read.animationPath, meta.animationPath);
    EXPECT_EQ(read.pointCacheShapeName, meta.pointCacheShapeName);
    ASSERT_EQ(read.sceneProps.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.sceneProps[i].fileName, meta.sceneProps[i].fileName);
        EXPECT_TRUE(SameMatrix(read.sceneProps[i].transform, meta.sceneProps[i].transform));
        ExpectSameParameters(read.sceneProps[i].parameters, meta.sceneProps[i].parameters);
    }
    ExpectSameAnimation(read.animation, meta.animation);
    // The frame rate and time scale are written and not read.
    EXPECT_EQ(read.animation.framesPerSecond, ProjectAnimationParameters().framesPerSecond);
    EXPECT_TRUE(read.windVisible);
    ASSERT_EQ(read.customViewItems.size(), 1u);
    EXPECT_TRUE(read.customViewItems[0] == item);
    EXPECT_TRUE(read.hasBackground2D);
    EXPECT_TRUE(read.background2D == item);
}

TEST(ProjectMetaRecord, ValueMapOfAHigherVersionReadsAsTheCurrentOne)
{
    KqVariantMap map = WrittenMap(SampleProjectMeta());
    // Taken out first, so that the 13 stored next is the only version, whatever an insert does
    // with a key that is already there.
    KqVariantMapRemove(map, "uiVersion");
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(13));
    ProjectMeta read;
    QString failure;
    ASSERT_TRUE(ReadProjectMeta(Bytes(map), read, failure)) << qPrintable(failure);
    // The version is reported as stored, not lowered to 12. This tolerance belongs to the value
    // map alone: the text form with version 13 is refused.
    EXPECT_EQ(read.version, 13u);
    EXPECT_EQ(read.clothPath, QStringLiteral("shirt.vadi"));
}

TEST(ProjectMetaRecord, ValueMapWithoutARequiredKeyIsRefusedWithItsMessage)
{
    // The messages are compared to the letter, and they are not uniform: the avatar list reports
    // AVT File with a capital F here, while the text forms report AVT file.
    const struct {
        const char* key;
        const char* message;
    } cases[] = {
        {"uiAvatarLink", "Failed to read the Project meta file - avatarLink"},
        {"listAvatarFilePath", "Failed to read AVT File."},
        {"uiClothLink", "Failed to read the Project meta file - clothLink"},
        {"uiScenePropLink", "Failed to read the Project meta file - scenePropLink"},
        {"mapSceneProperty", "Failed to read the Project meta file - scenePropertyMap"},
        {"uiAnimationLink", "Failed to read the Project meta file - animationLink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        KqVariantMap map = WrittenMap(SampleProjectMeta());
        ASSERT_TRUE(KqVariantMapRemove(map, c.key));
        ProjectMeta read;
        QString failure;
        EXPECT_FALSE(ReadProjectMeta(Bytes(map), read, failure));
        EXPECT_EQ(failure, QLatin1String(c.message)) << qPrintable(failure);
    }
    // Optional keys may be absent.
    KqVariantMap map = WrittenMap(SampleProjectMeta());
    // All four go at once, and the read must still succeed: an absent cloth path becomes NULL and
    // an absent wind state becomes false.
    for (const char* key : {"qsClothFilePath", "mapAnimationParam", "qsPointCacheShapeName", "WindVisibleState"})
        KqVariantMapRemove(map, key);
    ProjectMeta read;
    QString failure;
    EXPECT_TRUE(ReadProjectMeta(Bytes(map), read, failure)) << qPrintable(failure);
    EXPECT_EQ(read.clothPath, QStringLiteral("NULL"));
    EXPECT_FALSE(read.windVisible);
}

TEST(ProjectMetaRecord, BytesOfNoFormAreRefusedNamingThePath)
{
    // Three inputs that match no form: no bytes, eight bytes of binary, and the text header with a
    // version that is not a number. The escape \x05 ends before the g, which is no hex digit, so
    // the second is 1 + 7 bytes.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x05garbage", 8), QByteArray("OSW File Version: x")}) {
        ProjectMeta read;
        QString failure;
        EXPECT_FALSE(ReadProjectMeta(bytes, read, failure, QStringLiteral("/w/shirt.osw")));
        EXPECT_EQ(failure, QStringLiteral("Failed to read the Project file - /w/shirt.osw"));
    }
}

TEST(ProjectMetaRecord, TextFormsGiveTheFieldsOfTheirVersion)
{
    const ProjectMeta sample = SampleProjectMeta();
    // Starts at 2, as version 1 is the body form with its own test, and ends at 12, the highest
    // version the text reader takes.
    for (unsigned int version : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(version);
        ProjectMeta read;
        QString failure;
        ASSERT_TRUE(ReadProjectMeta(ProjectMetaText(version, sample), read, failure))
            << qPrintable(failure) << ProjectMetaText(version, sample).constData();
        EXPECT_EQ(read.version, version);
        EXPECT_EQ(read.clothPath, sample.clothPath);
        EXPECT_EQ(read.animationPath, sample.animationPath);
        EXPECT_EQ(read.pointCacheShapeName, sample.pointCacheShapeName);
        ExpectSameAnimation(read.animation, sample.animation);
        EXPECT_EQ(read.animation.framesPerSecond, 24.0f);
        // Time scale is carried from version 3 on, so version 2 must leave the default; the frame
        // rate above is already there in version 2.
        EXPECT_EQ(read.animation.timeScale, version >= 3 ? 2.0f : ProjectAnimationParameters().timeScale);
        // Link fields come with version 4.
        EXPECT_EQ(read.clothLink, version >= 4 ? 1 : -1);
        // An absent link reads as -1. The avatar size link is carried by versions 4 and 5 only,
        // while its path is also there in 2 and 3.
        EXPECT_EQ(read.avatarSizeLink, version == 4 || version == 5 ? 1 : -1);
        // Avatar import parameters, size, pan and arrangement up to 5.
        if (version <= 5) {
            ExpectSameParameters(read.avatarParameters, sample.avatarParameters);
            EXPECT_EQ(read.avatarSizePath, sample.avatarSizePath);
        } else {
            EXPECT_EQ(read.avatarSizePath, QStringLiteral("NULL"));
        }
        EXPECT_EQ(read.posePath, version <= 3 ? sample.posePath : QStringLiteral("NULL"));
        EXPECT_EQ(read.panPath, version == 4 || version == 5 ? sample.panPath : QStringLiteral("NULL"));
        EXPECT_EQ(read.arrangementPath, version == 4 || version == 5 ? sample.arrangementPath : QStringLiteral("NULL"));
        // Several avatars from 9; before, the single path.
        EXPECT_EQ(read.avatarPaths, version >= 9 ? sample.avatarPaths : sample.avatarPaths.mid(0, 1));
        // Props: each its own transform from 9; before, one line of names
        // joined by ", " with one parameter line for all.
        ASSERT_EQ(read.sceneProps.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read.sceneProps[i].fileName, sample.sceneProps[i].fileName);
            // Before 9 a single parameter line serves all props, so the second prop of a version 8
            // text is compared with the parameters of the first, and its transform with the
            // identity. From 9 on each prop is compared with its own.
            const ProjectSceneProp& expected = version >= 9 ? sample.sceneProps[i] : sample.sceneProps[0];
            ExpectSameParameters(read.sceneProps[i].parameters, expected.parameters);
            EXPECT_TRUE(SameMatrix(read.sceneProps[i].transform,
                                   version >= 9 ? sample.sceneProps[i].transform : Mat4Identity()));
        }
    }
}

TEST(ProjectMetaRecord, TextFormOfVersionTenCarriesTheHdGarmentMode)
{
    ProjectMeta meta = SampleProjectMeta();
    meta.hdGarmentMode = 1;
    ProjectMeta read;
    QString failure;
    ASSERT_TRUE(ReadProjectMeta(ProjectMetaText(10, meta), read, failure)) << qPrintable(failure);
    EXPECT_EQ(read.hdGarmentMode, 1);
    // Read without a check: a member that ends before it keeps mode 0.
    QByteArray cut = ProjectMetaText(10, meta);
    // Cuts from the label itself, so the text ends right after what stands before it; the read
    // still succeeds because no required field follows.
    cut.truncate(cut.indexOf("SavedInHDGarmentMode"));
    ProjectMeta readCut;
    ASSERT_TRUE(ReadProjectMeta(cut, readCut, failure)) << qPrintable(failure);
    EXPECT_EQ(readCut.hdGarmentMode, 0);
}

TEST(ProjectMetaRecord, BodyFormGivesItsFivePaths)
{
    ProjectMeta read;
    QString failure;
    // The line ends are changed to CR LF, so the reader has to drop the carriage return; otherwise
    // paths would keep one at their end and the comparisons below would fail.
    ASSERT_TRUE(ReadProjectMeta(
        ProjectMetaBodyText("a.obj", "walk.mtn", "stand.pos", "a.skn", "shirt.pac").replace("\n", "\r\n"), read,
        failure))
        << qPrintable(failure);
    EXPECT_EQ(read.version, 1u);
    EXPECT_EQ(read.avatarPaths, QStringList{QStringLiteral("a.obj")});
    EXPECT_EQ(read.animationPath, QStringLiteral("walk.mtn"));
    EXPECT_EQ(read.posePath, QStringLiteral("stand.pos"));
    EXPECT_EQ(read.skinPath, QStringLiteral("a.skn"));
    EXPECT_EQ(read.clothPath, QStringLiteral("shirt.pac"));
}

TEST(ProjectMetaRecord, TextOfAHigherVersionIsRefused)
{
    ProjectMeta read;
    QString failure;
    EXPECT_FALSE(ReadProjectMeta(ProjectMetaText(13, SampleProjectMeta()), read, failure));
    EXPECT_EQ(failure, QLatin1String(kProjectMetaHigherVersion));
}

TEST(ProjectMetaRecord, TextWithAMissingFieldIsRefusedWithItsMessage)
{
    // The message depends on the version as well as on the field: an unreadable AvatarModel gives
    // the avatarModelPath message in version 5 but the AVT file message in version 7. Each row
    // therefore names a version that carries its field.
    const struct {
        unsigned int version;
        const char* field;
        const char* message;
    } cases[] = {
        {9, "Avatar Count: ", "Failed to read AVT file."},
        {7, "AvatarModel: ", "Failed to read AVT file."},
        {5, "AvatarModel: ", "Failed to read the Project meta file - avatarModelPath"},
        {12, "Avatar link: ", "Failed to read the Project meta file - avatarLink"},
        {4, "AvatarModelParameter: ", "Failed to read the Project meta file - AvatarModelParameter"},
        {5, "AvatarSize link: ", "Failed to read the Project meta file - avatarSizeLink"},
        {3, "AvatarPose: ", "Failed to read the Project meta file - avatarPosePath"},
        {8, "ClothModel: ", "Failed to read the Project meta file - clothModelPath"},
        {11, "SceneProp Count: ", "Failed to read the Project meta file - scenePropModelPath"},
        {6, "ScenePropModelParameter: ", "Failed to read the Project meta file - ScenePropModelParameter"},
        {12, "Animation: ", "Failed to read the Project meta file - animationPath"},
        {2, "AnimationParameter: ", "Failed to read the Project meta file - AnimationParameter"},
        {10, "PointCacheShapeName: ", "Failed to read the Project meta file - pointCacheShapeName"},
        {4, "Pan link: ", "Failed to read the Project meta file - panLink"},
        {5, "Arrangement point: ", "Failed to read the Project meta file - arrangementPath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        SCOPED_TRACE(c.version);
        QByteArray text = ProjectMetaText(c.version, SampleProjectMeta());
        const qsizetype at = text.indexOf(c.field);
        ASSERT_GE(at, 0);
        // Overwrites two letters of the label and keeps the length, so the value and all other
        // lines stay in place. Avatar Count: becomes Xxatar Count: and is no longer recognised.
        text.replace(at, 2, "Xx");
        ProjectMeta read;
        QString failure;
        EXPECT_FALSE(ReadProjectMeta(text, read, failure));
        EXPECT_EQ(failure, QLatin1String(c.message)) << qPrintable(failure);
    }
}

TEST(ProjectMetaRecord, EveryCutOfATextFormIsRefusedOrReadsWhatItHolds)
{
    // A cut anywhere, up to the last required field, refuses the member; the
    // reader never reads past the end.
    for (unsigned int version : {4u, 9u}) {
        const QByteArray text = ProjectMetaText(version, SampleProjectMeta());
        // sizeof counts the closing zero byte, so it is 22 for a label of 21 characters. The
        // loop's longest cut is then 21 past the label's start: the whole label with no value
        // behind it, which must still be refused.
        const qsizetype last = text.lastIndexOf("PointCacheShapeName: ") + qsizetype(sizeof("PointCacheShapeName: "));
        for (qsizetype length = 0; length < last; ++length) {
            ProjectMeta read;
            QString failure;
            const QByteArray cut = text.left(length);
            // The copy holds exactly the cut bytes in a buffer of its own, so a reader that ran on
            // would not find the rest of the text there.
            EXPECT_FALSE(ReadProjectMeta(QByteArray(cut.constData(), cut.size()), read, failure))
                << version << " cut at " << length;
        }
    }
}

TEST(ProjectMetaRecord, PathLongerThanTheLimitRefusesItsField)
{
    // The limit is inclusive: a path of exactly that many bytes is read, one byte more is refused.
    // The letter a takes one byte in Windows-1252 and in UTF-8 alike, so characters and bytes are
    // the same number here.
    const QString fits(kProjectMetaMaxPathBytes, QLatin1Char('a'));
    const QString tooLong(kProjectMetaMaxPathBytes + 1, QLatin1Char('a'));
    ProjectMeta meta = SampleProjectMeta();
    for (unsigned int version : {4u, 12u}) {
        SCOPED_TRACE(version);
        meta.clothPath = fits;
        ProjectMeta read;
        QString failure;
        ASSERT_TRUE(ReadProjectMeta(ProjectMetaText(version, meta), read, failure)) << qPrintable(failure);
        EXPECT_EQ(read.clothPath, fits);
        meta.clothPath = tooLong;
        EXPECT_FALSE(ReadProjectMeta(ProjectMetaText(version, meta), read, failure));
        EXPECT_EQ(failure, QStringLiteral("Failed to read the Project meta file - clothModelPath"));
    }
    // The value map holds the same limit for its paths.
    meta.clothPath = tooLong;
    ProjectMeta read;
    QString failure;
    EXPECT_FALSE(ReadProjectMeta(ProjectMetaMapBytes(meta), read, failure));
    EXPECT_EQ(failure, QStringLiteral("Failed to read the Project meta file - clothModelPath"));
    // Set back to a short value, so the avatar path is the only one above the limit and the
    // message can only come from it.
    meta.clothPath = QStringLiteral("NULL");
    meta.avatarPaths = QStringList{tooLong};
    EXPECT_FALSE(ReadProjectMeta(ProjectMetaMapBytes(meta), read, failure));
    EXPECT_EQ(failure, QStringLiteral("Failed to read AVT File."));
    // The first form: a word above the limit.
    EXPECT_FALSE(ReadProjectMeta(ProjectMetaBodyText(tooLong, "m", "p", "s", "c"), read, failure));
    // Only the first of the five words is too long, hence the avatar's message; it names
    // avatarModelPath here, unlike the AVT File text of the value map.
    EXPECT_EQ(failure, QStringLiteral("Failed to read the Project meta file - avatarModelPath"));
}

TEST(ProjectMetaRecord, OlderTextAtTheLimitIsWrittenAndReadBack)
{
    // 2047 bytes of Windows-1252 ("\xe9" is one byte there, two in UTF-8).
    ProjectMeta meta = SampleProjectMeta();
    QByteArray text = ProjectMetaText(7, meta);
    // 2046 letters and the one byte e9 make up the 2047 bytes of the limit.
    const QByteArray longName = QByteArray(kProjectMetaMaxPathBytes - 1, 'c') + "\xe9";
    text.replace("ClothModel: shirt.vadi", "ClothModel: " + longName);
    ProjectMeta read;
    QString failure;
    ASSERT_TRUE(ReadProjectMeta(text, read, failure)) << qPrintable(failure);
    ASSERT_EQ(read.clothPath.size(), kProjectMetaMaxPathBytes);
    EXPECT_EQ(read.clothPath.back(), QChar(0xe9));
    ProjectMeta again;
    // In UTF-8 the same path takes 2046 + 2 = 2048 bytes, one above the limit, yet the value map
    // must still give it back. A check that counted UTF-8 bytes would refuse a path that the text
    // form had accepted.
    ASSERT_TRUE(ReadProjectMeta(ProjectMetaMapBytes(read), again, failure)) << qPrintable(failure);
    EXPECT_EQ(again.clothPath, read.clothPath);
}
