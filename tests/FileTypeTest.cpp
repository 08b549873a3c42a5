/*
 * Checks how file kinds are worked out from dialog filters and paths, and how a kind then decides
 * the save filters, file extensions and preconditions of a command. The mapping tests run tables
 * of literal inputs through free functions that need no file on disk. The filter list, enabled
 * kinds and avatar check also depend on the shared Library instance, so those tests set its
 * plug-in switches or avatar themselves. Refusals for want of an avatar are observed through the
 * test message presenter, whose count shows both that a message came and that no further one did.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "FileType.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

// The extensions inside the filter decide between similar rows: "*.vadi *.pac *.png" gives
// Garment, while "*.vadi *.png" without the pac gives Vadi. A filter that fits no row, or an empty
// one, gives None.
TEST(FileType, KindFromFilterIgnoresCaseAndTakesTheFirstMatchingRow)
{
    const struct {
        const char* filter;
        int kind;
    } cases[] = {
        {"DXF FILE (*.DXF *.AAM *.AAMA)", FileType::Dxf},
        {"dxf file (*.dxf)", FileType::Dxf},
        {"Avatar File (*.avt)", FileType::Avatar},
        {"Garment File (*.vadi *.pac *.png)", FileType::Garment},
        {"Garment File (*.pac *.png)", FileType::Garment},
        {"Garment File (*.vadi *.png)", FileType::Vadi},
        {"Project File (*.Zprj *.png)", FileType::Project},
        {"Maya Cache File (*.mc)", FileType::MayaCacheMc},
        // The save dialog's spelling of the Ogawa filter has a space.
        {"Alembic File (OGAWA) (*.abc)", FileType::AlembicOgawa},
        {"Alembic File(OGAWA) (*.abc)", FileType::AlembicOgawa},
        {"Trim File (*.trm)", FileType::Trim},
        {"Text File (*.txt)", FileType::None},
        {"", FileType::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileTypeFromFilter(QString::fromLatin1(c.filter)), c.kind) << c.filter;
    // A round trip: the filter offered for opening a background image must lead back to the same
    // kind, or a file picked with it would be handled as something else.
    EXPECT_EQ(GetFileTypeFromFilter(GetOpenFilterOfKind(FileType::BackgroundImage)), FileType::BackgroundImage);
}

// A path carries less than a filter: ".vadi" gives Garment here, though a filter of its own gives
// Vadi. The zip path names no real file and still gives Obj, so the kind does not depend on
// finding the archive.
TEST(FileType, KindFromPathGoesByTheExtensionInAnyCase)
{
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"/data/Coat.ZPRJ", FileType::Project},
        {"/data/coat.vadi", FileType::Garment},
        {"/data/coat.PAC", FileType::Garment},
        {"/data/pattern.AaMa", FileType::Dxf},
        {"/data/no-such-archive.Zip", FileType::Obj},
        {"C:\\data\\walk.mtn", FileType::Motion},
        {"/data/block.zblc", FileType::PatternBlock},
        {"/data/notes.txt", FileType::None},
        // A dot of a folder is no extension.
        {"/data/v1.5/readme", FileType::None},
        {"", FileType::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileTypeFromPath(QString::fromLatin1(c.path)), c.kind) << c.path;
}

TEST(FileType, AChosenFilterChangesTheKindOnlyWhenItIsNotTheFirstOne)
{
    // The garment filter leads this list, so choosing it keeps Garment, even in capitals, while
    // the avatar filter further down switches the kind to Avatar.
    const QString list = BuildSaveFilterList(GetSaveFilterOfKind(FileType::Garment));
    EXPECT_EQ(CorrectKindFromChosenFilter(FileType::Garment, list, QStringLiteral("Avatar File (*.avt)")),
              FileType::Avatar);
    EXPECT_EQ(CorrectKindFromChosenFilter(FileType::Garment, list, QStringLiteral("GARMENT FILE (*.PAC *.PNG)")),
              FileType::Garment);
    // The stored list's kind always follows the filter, no kind included.
    EXPECT_EQ(CorrectKindFromChosenFilter(FileType::FromFilterList, QStringLiteral("Pac file (*.pac)"),
                                          QStringLiteral("Pac file (*.pac)")),
              FileType::Garment);
    EXPECT_EQ(CorrectKindFromChosenFilter(FileType::FromFilterList, QString(), QStringLiteral("Odd (*.odd)")),
              FileType::None);
}

TEST(FileType, SaveFilterListHasTheOwnFilterFirstAndOnceAndSansarOnlyWhenSwitchedOn)
{
    Library* library = Library::GetInstance();
    // Puts the switches in a known state first, since the list's length depends on them; 105 is
    // off after this call.
    library->InitPlugIns(0);
    const QString own = GetSaveFilterOfKind(FileType::Avatar);
    QStringList lines = BuildSaveFilterList(own).split(QLatin1Char('\n'));
    // Stops the test on a wrong length, because the checks below index into the list.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines.first(), own);
    EXPECT_EQ(lines.count(own), 1);
    EXPECT_EQ(lines[1], QStringLiteral("Project File (*.Zprj *.png)"));
    EXPECT_EQ(lines.last(), QStringLiteral("Trim File (*.trm)"));
    // The ".pac" garment stands only as its own kind's first filter.
    EXPECT_FALSE(lines.contains(QStringLiteral("Garment File (*.pac *.png)")));

    library->SetPlugInEnabled(105, true);
    lines = BuildSaveFilterList(GetSaveFilterOfKind(FileType::Garment)).split(QLatin1Char('\n'));
    // The avatar's own filter was already among the 24 lines. The ".pac" filter was not, so it
    // adds one, and the Sansar line switched on by 105 adds another: 24 + 1 + 1 = 26.
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines.first(), QStringLiteral("Garment File (*.pac *.png)"));
    EXPECT_EQ(lines.last(), QStringLiteral("Sansar File (*.zeru)"));
}

TEST(FileType, SansarKindsNeedTheirSwitchAndOtherKindsTheirs)
{
    Library* library = Library::GetInstance();
    library->InitPlugIns(0);
    EXPECT_FALSE(IsFileTypeEnabled(FileType::SansarZeru));
    EXPECT_FALSE(IsFileTypeEnabled(FileType::SansarSim));
    library->SetPlugInEnabled(105, true);
    EXPECT_TRUE(IsFileTypeEnabled(FileType::SansarZeru));
    EXPECT_TRUE(IsFileTypeEnabled(FileType::SansarSim));
    // With 0 on and 1 off Dxf is refused, so having 0 on is not enough for it. Project stays
    // enabled under the same switches.
    library->SetPlugInEnabled(0, true);
    library->SetPlugInEnabled(1, false);
    EXPECT_FALSE(IsFileTypeEnabled(FileType::Dxf));
    EXPECT_TRUE(IsFileTypeEnabled(FileType::Project));
}

TEST(FileType, ExtensionsAreAddedByKindAndPngPicksTheDocumentBesideIt)
{
    // Both functions get the same original path; neither result feeds the other. A missing
    // extension is appended, not swapped, so "coat.txt" becomes "coat.txt.vadi". Garment, Vadi and
    // ModularStructure accept ".png" as it is, while Project and PatternBlock append theirs after
    // it. The last column changes only for paths ending in png, in any case, and an empty path
    // stays empty.
    const struct {
        int kind;
        const char* path;
        const char* ensured;
        const char* fromPng;
    } cases[] = {
        {FileType::Garment, "/d/coat", "/d/coat.pac", "/d/coat"},
        {FileType::Garment, "/d/coat.png", "/d/coat.png", "/d/coat.pac"},
        {FileType::Vadi, "/d/coat.txt", "/d/coat.txt.vadi", "/d/coat.txt"},
        {FileType::Vadi, "/d/coat.PNG", "/d/coat.PNG", "/d/coat.vadi"},
        {FileType::Project, "/d/look", "/d/look.ZPrj", "/d/look"},
        {FileType::Project, "/d/look.png", "/d/look.png.ZPrj", "/d/look.zprj"},
        {FileType::Avatar, "/d/body.AVT", "/d/body.AVT", "/d/body.AVT"},
        {FileType::PatternBlock, "/d/block.png", "/d/block.png.zblc", "/d/block.zblc"},
        {FileType::ModularStructure, "/d/set.png", "/d/set.png", "/d/set.zmdr"},
        {FileType::Bom, "/d/list", "/d/list", "/d/list"},
        {FileType::Garment, "", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(EnsureExtensionForKind(c.kind, path), QString::fromLatin1(c.ensured)) << c.kind << " " << c.path;
        EXPECT_EQ(ReplacePngWithDocument(c.kind, path), QString::fromLatin1(c.fromPng)) << c.kind << " " << c.path;
    }
}

namespace {

// The least manager that reports an avatar root, so the check can pass without loading an avatar.
class OneAvatar : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    bool HasAvatarRoots() const override { return true; }
};

} // namespace

TEST(FileType, MotionPoseAndMorphTargetNeedAnAvatarInTheScene)
{
    Library* library = Library::GetInstance();
    for (int kind : {FileType::Motion, FileType::Pose, FileType::MorphTarget, FileType::MddLightWave})
        EXPECT_FALSE(CheckAvatarForFileType(kind)) << kind;
    // Each of the four refused kinds shows one message. The test stops here if the count is off,
    // since the last message is read next.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 4);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, QStringLiteral("No Avatars found."));
    EXPECT_EQ(QuilvanixTest::Messages().Last().type, 2);
    // Animation passes with no avatar present; the final count, still 4, shows that it and the
    // later Motion check added no message.
    EXPECT_TRUE(CheckAvatarForFileType(FileType::Animation));

    OneAvatar avatar;
    library->SetAvatar(&avatar);
    EXPECT_TRUE(CheckAvatarForFileType(FileType::Motion));
    // The avatar is a local of this test, so the library must let go of it before it is destroyed,
    // or later users of the shared instance would reach a dead object.
    library->SetAvatar(nullptr);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 4);
}
