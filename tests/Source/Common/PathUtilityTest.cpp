/*
 * Compares the results of the path functions with fixed texts, including the odd inputs: no
 * extension, no separator, a trailing slash, an empty string. The text functions are given paths
 * that need not exist, while the data folder test uses a real temporary folder because its result
 * depends on what is on disk. Tests that change environment variables do it through a guard object
 * that puts the old state back when the test ends, since the variables belong to the whole
 * process.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Common/PathUtility.h"

using namespace Quilvane;

namespace {

// One input and the text it must give; the loops print the input when a row fails.
struct TextCase {
    const char* input;
    const char* expected;
};

// Restores an environment variable when the test ends.
class ScopedEnvironment {
public:
    // Reads both the presence and the value, because qgetenv gives an empty array for an unset
    // variable and for an empty one. The name is kept as a pointer and must outlive the object, as
    // a string literal does.
    explicit ScopedEnvironment(const char* name)
        : name(name)
        , wasSet(qEnvironmentVariableIsSet(name))
        , oldValue(qgetenv(name))
    {
    }
    ~ScopedEnvironment()
    {
        if (wasSet)
            qputenv(name, oldValue);
        else
            qunsetenv(name);
    }
    void Set(const QByteArray& value) { qputenv(name, value); }
    void Unset() { qunsetenv(name); }

private:
    const char* name;
    bool wasSet;
    QByteArray oldValue;
};

} // namespace

TEST(PathUtilityTest, FileNameAndFolderAcceptBothSeparators)
{
    EXPECT_EQ(GetFileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(GetFileName("D:\\old\\tex\\wood.png"), "wood.png");
    EXPECT_EQ(GetFileDirectory("C:/work/Untitled.ZPrj"), "C:/work/");
    // The folder comes back with forward slashes and a closing slash, whatever the input used.
    EXPECT_EQ(GetFileDirectory("D:\\old\\tex\\wood.png"), "D:/old/tex/");
}

TEST(PathUtilityTest, NamePartsAndExtensions)
{
    EXPECT_EQ(GetBaseNameFromPath("a/b/coat.final.obj"), "coat.final");
    EXPECT_EQ(GetBaseNameFromPath("a/b/noext"), "noext");
    // Null and not just empty, which a comparison with "" would not tell apart.
    EXPECT_TRUE(GetBaseNameFromPath(QString()).isNull());

    EXPECT_EQ(GetFileExtension("coat.obj"), "obj");
    // Without a dot this function gives the whole name back, so callers that need to know whether
    // there is an extension use GetFileExtensionIfAny.
    EXPECT_EQ(GetFileExtension("coat"), "coat");
    EXPECT_EQ(GetFileExtension(""), "");
    EXPECT_EQ(GetFileExtensionIfAny("coat"), "");
    EXPECT_EQ(GetFileExtensionIfAny("coat.final.obj"), "obj");

    // A leading dot starts the name and is no extension.
    EXPECT_EQ(RemoveFileExtension(".hidden"), ".hidden");
    EXPECT_EQ(RemoveFileExtension("coat.final.obj"), "coat.final");
    EXPECT_EQ(RemoveFileExtension("coat"), "coat");
}

TEST(PathUtilityTest, ReplacedExtensionAlwaysNamesAFileInTheSameFolder)
{
    const TextCase cases[] = {
        {"a/b/garment.vadi", "a/b/garment.zip"},
        {"garment", "garment.zip"},
        // A dot in a folder name is not the file's extension.
        {"a.b/garment", "a.b/garment.zip"},
        {"D:\\x.y\\garment", "D:\\x.y\\garment.zip"},
        {"dir/.hidden", "dir/.hidden.zip"},
        {"coat.final.obj", "coat.final.zip"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ReplaceFileExtension(c.input, "zip"), c.expected) << c.input;
    // An empty path stays empty and does not become ".zip".
    EXPECT_EQ(ReplaceFileExtension("", "zip"), "");
}

TEST(PathUtilityTest, FileNameSuffixGoesBeforeTheExtension)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(AddFileNameSuffix(folder.path() + "/coat.obj", "_1"), folder.path() + "/coat_1.obj");
    EXPECT_EQ(AddFileNameSuffix(folder.path() + "/coat.final.obj", "_1"), folder.path() + "/coat.final_1.obj");
    EXPECT_EQ(AddFileNameSuffix(folder.path() + "/coat", "_1"), folder.path() + "/coat_1");
}

TEST(PathUtilityTest, SlashPathTexts)
{
    EXPECT_EQ(ToForwardSlashes("a\\b\\c"), "a/b/c");
    EXPECT_EQ(ToForwardSlashes(""), "");

    EXPECT_EQ(GetPathFileName("a/b/"), "");
    EXPECT_EQ(GetPathFileName("file.txt"), "file.txt");
    EXPECT_EQ(GetPathFileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(GetPathFolder("a/b/c.txt"), "a/b/");
    EXPECT_EQ(GetPathFolder("c.txt"), "");

    // A closing slash is dropped before the last part is cut, so "a/b/c/" gives "a/b". A text
    // without a slash is returned as it is.
    const TextCase parents[] = {
        {"abc", "abc"}, {"a/b/c", "a/b"}, {"a/b/c/", "a/b"}, {"/abc", ""}, {"", ""},
    };
    for (const TextCase& c : parents)
        EXPECT_EQ(GetParentPath(c.input), c.expected) << c.input;
    // Two steps up: a/b/c/d, a/b/c, a/b. Zero and negative counts take no step.
    EXPECT_EQ(GetAncestorPath("a/b/c/d", 2), "a/b");
    EXPECT_EQ(GetAncestorPath("a/b/c/d", 0), "a/b/c/d");
    EXPECT_EQ(GetAncestorPath("a/b/c/d", -3), "a/b/c/d");
}

TEST(PathUtilityTest, QuotesAndFileNameIndex)
{
    EXPECT_EQ(StripQuotes("\"C:/my files/a.png\""), "C:/my files/a.png");
    // What stands before the first quote is dropped along with it.
    EXPECT_EQ(StripQuotes("x\"abc"), "abc");
    EXPECT_EQ(StripQuotes("abc"), "abc");

    const QStringList paths = {"a/coat.obj", "b/Shirt.obj", "c/shirt.obj"};
    // The comparison is case-sensitive, so "Shirt.obj" at index 1 is passed over.
    EXPECT_EQ(IndexOfFileName("shirt.obj", paths), 2);
    // A name that is not found gives the size of the list, not -1; check it before using it as an
    // index.
    EXPECT_EQ(IndexOfFileName("pants.obj", paths), 3);
}

TEST(PathUtilityTest, TheEnvironmentsDataFolderOverridesTheInstalledAndBuildFoldersEvenWhenItIsMissing)
{
    ScopedEnvironment environment("QV_DATA_DIR");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());

    environment.Set(QFile::encodeName(data.path()));
    EXPECT_EQ(GetReadOnlyDataSearchFolders(), QStringList{QDir::cleanPath(data.path())});
    EXPECT_EQ(GetReadOnlyDataPath(), QFileInfo(data.path()).canonicalFilePath() + "/");

    environment.Set(QFile::encodeName(data.path() + "/missing/"));
    // A missing folder is still the sole one searched, so the path is empty and there is no fall
    // back to the folders beside the program.
    EXPECT_EQ(GetReadOnlyDataSearchFolders(), QStringList{data.path() + "/missing"});
    EXPECT_EQ(GetReadOnlyDataPath(), "");

    // Unset or empty: the installation's folder, then the build tree's; the
    // test program has neither beside it.
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList beside = {QDir::cleanPath(program + "/../share/quilvanix"), program + "/quilvanix-data"};
    environment.Set("");
    EXPECT_EQ(GetReadOnlyDataSearchFolders(), beside);
    environment.Unset();
    EXPECT_EQ(GetReadOnlyDataSearchFolders(), beside);
    EXPECT_EQ(GetReadOnlyDataPath(), "");
}

TEST(PathUtilityTest, StandardFolders)
{
    ScopedEnvironment publicFolder("PUBLIC");
    ScopedEnvironment allUsers("ALLUSERSPROFILE");
    // An empty PUBLIC counts as unset and lets ALLUSERSPROFILE answer; once filled, PUBLIC wins.
    publicFolder.Set("");
    allUsers.Set("/srv/all");
    EXPECT_EQ(GetPublicFolderPath(), "/srv/all");
    publicFolder.Set("/srv/public");
    EXPECT_EQ(GetPublicFolderPath(), "/srv/public");

    EXPECT_EQ(GetHomeFolderPath(), QDir::homePath() + "/");
    EXPECT_EQ(GetDocumentsFolderPath(), QDir::homePath() + "/Documents/");
    EXPECT_TRUE(GetApplicationDirPath().endsWith('/'));
    // The process id in the path keeps the temporary files of two running copies apart.
    EXPECT_TRUE(GetRenderTempFolderPath().endsWith(
        QStringLiteral("Render/TempFiles/%1/").arg(QCoreApplication::applicationPid())));
}
