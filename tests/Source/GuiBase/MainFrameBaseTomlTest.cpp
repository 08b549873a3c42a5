/*
 * Checks the TOML text that MainFrameBase builds and the file it writes from it. ExpectedText
 * spells the format out separately, and both the written bytes and the text built in memory are
 * compared with it. Further tests cover single blocks, how the name line is derived from a path,
 * and paths that cannot be written. The functions under test are static, so no frame is created.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/GuiBase/MainFrameBase.h"

using namespace Quilvane;

namespace {

// Opened without text mode, so line endings are compared byte for byte. A file that cannot be
// opened reads as empty, which then fails against the expected text.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the format lays it out, piece by piece.
QByteArray ExpectedText(const QByteArray& name)
{
    // The name goes in unescaped, so callers must pass one without quotes or backslashes.
    QByteArray text = "name = \"" + name + "\"";
    // The order of the rows is the order in the file. Each value carries its own quotes, so the
    // layer values stay bare integers while the others are strings.
    const struct {
        const char* kind;
        const char* name;
        const char* value;
    } blocks[] = {
        {"file", "Albedo", "\"diffuse.png\""},
        {"file", "Normal", "\"normal.png\""},
        {"file", "Roughness", "\"roughness.png\""},
        {"file", "Metalness", "\"metalness.png\""},
        {"layer", "Albedo", "1"},
        {"layer", "Normal", "1"},
        {"layer", "Roughness", "1"},
        {"layer", "Metalness", "1"},
        {"vec4", "DetailScale", "\"0.00000000, 0.00000000, 0.00000000, 1.00000000\""},
        {"color", "Tint", "\"1.00000000, 1.00000000, 1.00000000, 1.00000000\""},
        {"number", "UvScale", "\"1.0\""},
    };
    for (const auto& block : blocks) {
        // The newlines come before each block, so the text ends right after the last value with no
        // final newline. Wrapping the first literal in QByteArray is what makes + join text, as
        // two plain C strings cannot be added.
        text += QByteArray("\n\n\n[[") + block.kind + "]]";
        text += QByteArray("\nname = \"") + block.name + "\"";
        text += QByteArray("\n\nvalue = ") + block.value;
    }
    return text;
}

} // namespace

TEST(MainFrameBaseToml, TheFileIsTheNameLineAndTheElevenBlocksInOrder)
{
    QTemporaryDir dir;
    // Two dots in the name: only the last suffix is cut, which leaves shirt.summer.
    const QString path = dir.path() + QStringLiteral("/shirt.summer.toml");
    ASSERT_TRUE(MainFrameBase::WriteTomlFile(path));
    const QByteArray written = ReadAll(path);
    EXPECT_EQ(written, ExpectedText("shirt.summer"));
    EXPECT_TRUE(written.endsWith("value = \"1.0\""));
    EXPECT_TRUE(written.startsWith("name = \"shirt.summer\"\n\n\n[[file]]"));

    // Each builder gives its own block.
    EXPECT_EQ(MainFrameBase::TomlTint(),
              QStringLiteral("\n\n\n[[color]]\nname = \"Tint\"\n\nvalue = \"1.00000000, 1.00000000, 1.00000000, "
                             "1.00000000\""));
    EXPECT_EQ(MainFrameBase::TomlMetalnessLayer(),
              QStringLiteral("\n\n\n[[layer]]\nname = \"Metalness\"\n\nvalue = 1"));

    // Writing again replaces the file whole.
    ASSERT_TRUE(MainFrameBase::WriteTomlFile(path));
    // Appending instead of replacing would give the text twice here.
    EXPECT_EQ(ReadAll(path), written);
}

TEST(MainFrameBaseToml, TheNameLineTakesTheBaseNameOnly)
{
    // The name runs from the last slash to the last dot after it. The dot in garments.v2 belongs
    // to a folder and cuts nothing, while .toml has nothing before its dot and gives an empty
    // name.
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"/garments/shirt.summer.toml", "name = \"shirt.summer\""},
        {"/garments.v2/shirt", "name = \"shirt\""},
        {"relative/dir.d/coat.toml", "name = \"coat\""},
        {".toml", "name = \"\""},
        // A quote or a backslash in the name keeps the line one TOML string.
        {"/g/a\"b\\c.toml", "name = \"a\\\"b\\\\c\""},
        {"/g/line\nbreak.toml", "name = \"line\\u000abreak\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainFrameBase::TomlNameLine(QString::fromUtf8(c.path)), QString::fromUtf8(c.line)) << c.path;
    // Only text is built here, so the folder /x need not exist.
    EXPECT_EQ(MainFrameBase::TomlFileText(QStringLiteral("/x/skirt.toml")).toUtf8(), ExpectedText("skirt"));
}

TEST(MainFrameBaseToml, AFileThatCannotBeWrittenGivesFalse)
{
    QTemporaryDir dir;
    // Missing parent folders are not created; the write just fails.
    EXPECT_FALSE(MainFrameBase::WriteTomlFile(dir.path() + QStringLiteral("/no/such/folder/a.toml")));
    EXPECT_FALSE(MainFrameBase::WriteTomlFile(QString()));
    // A folder in the file's place stays a folder.
    EXPECT_FALSE(MainFrameBase::WriteTomlFile(dir.path()));
}
