/*
 * Checks how XML property files load, save and hand out values. Load is judged by its code: 0 for
 * success, positive for malformed XML, named constants for the other failures. Values are written
 * by one object and read by a second one from the saved file, so the round trip passes through the
 * disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/XmlPropertyFile.h"

using namespace Quilvane;

TEST(XmlPropertyFile, LoadCodes)
{
    QTemporaryDir folder;
    // Writes the bytes and loads them again; a null pointer writes no file, which gives the
    // missing case.
    const auto codeOf = [&](const char* name, const QByteArray* bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (bytes != nullptr) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*bytes);
        }
        XmlPropertyFile xml(path);
        return xml.Load();
    };
    const QByteArray notXml("<a><b></a>");
    const QByteArray noRoot("<?xml version=\"1.0\"?>");
    // One byte over the limit is enough to be refused.
    const QByteArray huge(XmlPropertyFile::kMaxFileBytes + 1, ' ');
    const QByteArray good("<Element><Header/></Element>");
    EXPECT_EQ(codeOf("missing.xml", nullptr), XmlPropertyFile::kNoFile);
    EXPECT_GT(codeOf("broken.xml", &notXml), 0);
    EXPECT_NE(codeOf("broken.xml", &notXml), XmlPropertyFile::kNoRoot);
    EXPECT_EQ(codeOf("empty.xml", &noRoot), XmlPropertyFile::kNoRoot);
    EXPECT_EQ(codeOf("huge.xml", &huge), XmlPropertyFile::kCannotOpen);
    EXPECT_EQ(codeOf("good.xml", &good), 0);
}

TEST(XmlPropertyFile, NumbersRoundTripAndMissingOrBadValuesLeaveTheOutput)
{
    QTemporaryDir folder;
    XmlPropertyFile written(folder.filePath(QStringLiteral("numbers.xml")));
    written.NewDocument();
    XmlPropertyFile::Node values = written.AddChild(QStringLiteral("Values"));
    // A third has no finite decimal form, so the exact comparison after reading fails if too few
    // digits were written.
    written.AddDoubleChild(values, QStringLiteral("Third"), 1.0 / 3.0);
    written.AddDoubleChild(values, QStringLiteral("One"), 1.0);
    written.AddTextChild(values, QStringLiteral("Word"), QStringLiteral("x"));
    ASSERT_EQ(written.Save(), 0);
    EXPECT_TRUE(written.ToBytes().contains("<One>1</One>"));
    EXPECT_TRUE(written.ToBytes().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    XmlPropertyFile read(written.GetPath());
    ASSERT_EQ(read.Load(), 0);
    // A successful FindChild moves the current node to the child, which is why the reads below
    // start from GetCurrent.
    ASSERT_EQ(read.FindChild(QStringLiteral("Values")), 0);
    // A value that neither number has, so an output left unset would show.
    double value = -1.0;
    EXPECT_EQ(read.ReadDouble(read.GetCurrent(), QStringLiteral("Third"), value), 0);
    EXPECT_EQ(value, 1.0 / 3.0);
    // Missing, and not a number: the output stays.
    EXPECT_EQ(read.ReadDouble(read.GetCurrent(), QStringLiteral("Absent"), value), XmlPropertyFile::kNotFound);
    EXPECT_NE(read.ReadDouble(read.GetCurrent(), QStringLiteral("Word"), value), 0);
    EXPECT_EQ(value, 1.0 / 3.0);
    QString text;
    // A missing text has a code of its own, different from that of a missing number or child.
    EXPECT_EQ(read.ReadText(read.GetCurrent(), QStringLiteral("Absent"), text), XmlPropertyFile::kMissingText);
    EXPECT_EQ(read.FindChild(QStringLiteral("Absent")), XmlPropertyFile::kNotFound);
}
