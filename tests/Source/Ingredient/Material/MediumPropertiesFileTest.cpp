/*
 * Checks that MediumProperties survives a trip through its XML file, and what a damaged file does
 * to a record. Customise moves the values off their defaults, SaveFile writes them, and the tests
 * edit the saved bytes before LoadFile reads them into a new record. ValuesOf turns a record into
 * a list of strings, so one comparison covers the whole record and a row number names a value. The
 * message recorder is shared between tests, so it is reset before each action whose messages are
 * counted.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "Source/Ingredient/Material/MediumProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

QByteArray ReadAll(const QString& path)
{
    // A file that can't be opened reads as empty, so the checks on its contents then fail.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need it. A failing one leaves this helper but not the
// test that called it.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every value the file holds, one "name=value" per entry, so that a
// difference names the value.
QStringList ValuesOf(const MediumProperties& p)
{
    const ImageProperties::BackgroundColor& c = p.GetBackgroundColor();
    // Seventeen significant digits tell any two different doubles apart, and a float widens to
    // double exactly, so equal text means equal values.
    const auto f = [](double v) { return QString::number(v, 'g', 17); };
    // The order is part of the tests: mix and the missing imagePPI check address rows by number,
    // from 0 for mediumType to 20 for contrast. A new row in the middle shifts those numbers.
    return {
        "mediumType=" + QString::number(p.GetMediumType()),
        "viewPoint=" + QString::number(p.GetViewPoint()),
        "useRenderAllColorways=" + QString::number(p.GetUseRenderAllColorways()),
        "imageCount=" + QString::number(p.GetImageCount()),
        "imageDirection=" + QString::number(p.TurntableImageProperties::GetDirection()),
        "frameCount=" + QString::number(p.GetFrameCount()),
        "totalDuration=" + f(p.GetTotalDuration()),
        "frameDuration=" + f(p.GetFrameDuration()),
        "videoDirection=" + QString::number(p.TurntableVideoProperties::GetDirection()),
        "videoCodec=" + QString::number(p.GetVideoCodec()),
        "sizePreset=" + QString::number(p.GetSizePreset()),
        "orientation=" + QString::number(p.GetOrientation()),
        "width=" + f(p.GetWidth()),
        "height=" + f(p.GetHeight()),
        "ratio=" + QString::number(p.GetRatio()),
        "transparentBG=" + QString::number(p.GetTransparentBG()),
        "imageUnit=" + QString::number(p.GetImageUnit()),
        "imagePPI=" + f(p.GetImagePPI()),
        "color=" + QStringList{f(c.red), f(c.green), f(c.blue), f(c.alpha), c.name}.join(','),
        "exposure=" + f(p.GetColorExposure()),
        "contrast=" + f(p.GetColorContrast()),
    };
}

// Every value away from its default.
void Customise(MediumProperties& p)
{
    p.SetMediumType(2);
    p.Set(1, true, ImageProperties::kCustomSizePreset, 1, 1234.5f, 777.1f, true, 2, 150.0f);
    // The name contains characters that XML reserves, so it comes back unchanged only if they are
    // escaped on writing and restored on reading.
    p.SetEtc(true, 0.35, -1.25, {0.1f, 0.2f, 0.3f, 0.4f, QStringLiteral("Sky & <sea>")});
    p.SetImageCount(3);
    // SetDirection and GetDirection exist in both turntable bases, so a call has to name the base
    // it means.
    p.TurntableImageProperties::SetDirection(1);
    p.SetFrameCount(5);
    p.SetTotalDuration(7.0f);
    p.TurntableVideoProperties::SetDirection(1);
    p.SetVideoCodec(1);
}

// Gives each test its own temporary folder, removed together with the fixture.
class MediumPropertiesFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QTemporaryDir folder;
};

TEST_F(MediumPropertiesFileTest, SavedFileReadsBackEveryValue)
{
    MediumProperties saved;
    Customise(saved);
    ASSERT_TRUE(saved.SaveFile(Path("render.rmp")));
    const QByteArray bytes = ReadAll(Path("render.rmp"));
    EXPECT_TRUE(bytes.contains("<MEDIUM_PROPERTY_VERSION>1.0</MEDIUM_PROPERTY_VERSION>"));
    EXPECT_TRUE(bytes.contains("<useRenderAllColorways>true</useRenderAllColorways>"));
    EXPECT_TRUE(bytes.contains("<width>1234.5</width>"));
    // The image, turntable image and video values lie inside "Medium".
    const qsizetype mediumEnd = bytes.indexOf("</Medium>");
    for (const char* group : {"<Image>", "<TurntableImage>", "<TurntableVideo>"}) {
        const qsizetype at = bytes.indexOf(group);
        // A missing group has position -1 and fails the first comparison, so no separate check for
        // its presence is needed. The closing bracket in "<Image>" keeps it from matching
        // "<ImageSize>".
        EXPECT_TRUE(at > bytes.indexOf("<Medium>") && at < mediumEnd) << group;
    }
    EXPECT_GT(bytes.indexOf("<ImageSize>"), mediumEnd);

    // A new record, so that equal values must have come from the file and not from the one that
    // was saved.
    MediumProperties read;
    Messages().Reset();
    EXPECT_TRUE(read.LoadFile(Path("render.rmp")));
    EXPECT_EQ(ValuesOf(read), ValuesOf(saved));
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(MediumPropertiesFileTest, FileWithoutHeaderOrVersionIsRefusedWithAMessage)
{
    MediumProperties saved;
    Customise(saved);
    ASSERT_TRUE(saved.SaveFile(Path("good.rmp")));
    const QByteArray good = ReadAll(Path("good.rmp"));
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Replacing a name together with its closing bracket changes the start and end tags alike, so
    // the first two cases remain well-formed XML. The copies are needed because replace changes
    // the array it is called on.
    const std::vector<Case> cases = {
        {"no header", QByteArray(good).replace("Header>", "Heading>")},
        {"no version", QByteArray(good).replace("MEDIUM_PROPERTY_VERSION", "VERSION")},
        {"cut", good.left(good.size() / 2)},
        {"not XML", "Medium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Path("bad.rmp"), c.bytes);
        MediumProperties properties;
        // Taken before loading: a refused file must leave the record exactly as it was, with no
        // values half read.
        const QStringList before = ValuesOf(properties);
        Messages().Reset();
        EXPECT_FALSE(properties.LoadFile(Path("bad.rmp")));
        EXPECT_EQ(ValuesOf(properties), before);
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to read the User Setting file."));
    }
}

TEST_F(MediumPropertiesFileTest, MissingGroupsAndValuesKeepTheirPresentValues)
{
    MediumProperties saved;
    Customise(saved);
    ASSERT_TRUE(saved.SaveFile(Path("good.rmp")));
    const QByteArray good = ReadAll(Path("good.rmp"));
    const MediumProperties defaults;
    const QStringList fresh = ValuesOf(defaults);
    const QStringList all = ValuesOf(saved);
    // Which values (by their row in ValuesOf) come from the file.
    const auto mix = [&](int firstKept, int lastKept) {
        // Starts from the saved rows and puts the fresh ones back from firstKept to lastKept, both
        // included: mix(12, 12) restores the width alone, mix(14, 20) the ratio and what follows
        // it.
        QStringList values = all;
        for (int i = firstKept; i <= lastKept; ++i)
            values[i] = fresh[i];
        return values;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList expected;
    };
    // Losing the codec or the ratio element costs the rows from there on, while a number that
    // can't be used costs just its own row. The digits left after "777." lengthen the exponent of
    // 1e999, which overflows either way.
    const std::vector<Case> cases = {
        // Without the codec the size and the other values are not read.
        {"no codec", QByteArray(good).replace("videoCodec>", "codec>"), mix(9, 20)},
        {"no ratio", QByteArray(good).replace("ratio>", "keepRatio>"), mix(14, 20)},
        {"no Etc group", QByteArray(good).replace("Etc>", "Other>"), mix(15, 20)},
        {"unreadable width", QByteArray(good).replace("<width>1234.5<", "<width>wide<"), mix(12, 12)},
        {"infinite height", QByteArray(good).replace("<height>777.", "<height>1e999"), mix(13, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Path("part.rmp"), c.bytes);
        MediumProperties properties;
        Messages().Reset();
        properties.LoadFile(Path("part.rmp"));
        EXPECT_EQ(ValuesOf(properties), c.expected);
        // Files with a valid header and version raise no message, even when values are missing
        // from them.
        EXPECT_EQ(Messages().Count(), 0);
    }

    // Without "imagePPI" the file reads as far as it goes and reports false.
    WriteAll(Path("no-ppi.rmp"), QByteArray(good).replace("imagePPI>", "ppi>"));
    MediumProperties properties;
    EXPECT_FALSE(properties.LoadFile(Path("no-ppi.rmp")));
    QStringList expected = all;
    // Row 17 is imagePPI; the colour, exposure and contrast in rows 18 to 20 still come from the
    // file.
    expected[17] = fresh[17];
    EXPECT_EQ(ValuesOf(properties), expected);
}

TEST_F(MediumPropertiesFileTest, FailedSaveShowsTheMessage)
{
    MediumProperties properties;
    Messages().Reset();
    // The subfolder does not exist and SaveFile does not create it, which makes the save fail.
    EXPECT_FALSE(properties.SaveFile(Path("missing/render.rmp")));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to save the User Setting file."));
}

} // namespace
