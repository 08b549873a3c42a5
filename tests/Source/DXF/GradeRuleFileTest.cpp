// Reading grade rule files: the header lines, the rule section in inches
// and millimetres, malformed rules, the three line endings, and where the
// file of a DXF file is looked for.
#include <cmath>
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/DXF/GradeRuleFile.h"
#include "Source/DXF/GradingRuleTable.h"

using namespace Quilvane;

namespace {

// Each test writes literal bytes to a file in a temporary folder, has the reader fill a new table
// from it, and compares the stored deltas with millimetre values worked out by hand. Read() sets
// up the table that Delta() looks into, so it has to run first. Near() then judges the delta and
// prints both points on a mismatch. The tests on refusal and on file lookup use only Write() and
// the folder, and call the functions directly.
class GradeRuleFileTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so a test can call Read() repeatedly on the one default name without
    // old bytes remaining. The file is closed when the local QFile goes out of scope, which
    // flushes the bytes before a caller opens the path. A name with a subfolder needs that
    // subfolder to exist already.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("shirt.rul"))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Reads the bytes into a fresh table.
    void Read(const QByteArray& bytes)
    {
        // Setting a size list appends to the sizes already held, so a table kept between reads
        // could carry sizes and rules from one case into the next.
        table = std::make_unique<GradingRuleTable>();
        // A failed ASSERT leaves only Read(), not the calling test, which then goes on with a
        // table that is not null.
        ASSERT_TRUE(ReadGradeRuleFile(table.get(), Write(bytes)));
    }

    // A missing rule or size gives -999,-999, a point no test expects, so Near() fails with a
    // readable message instead of a null pointer being followed or at() throwing.
    vec2 Delta(int rule, const char* size) const
    {
        const GradeRule* found = table->FindGradeRule(rule);
        if (!found || !found->count(QString::fromLatin1(size)))
            return vec2(-999.0f, -999.0f);
        return found->at(QString::fromLatin1(size));
    }

    // GoogleTest builds a new fixture for each test, so files written by one test cannot be found
    // by another.
    QTemporaryDir folder;
    std::unique_ptr<GradingRuleTable> table;
};

// Both coordinates within 1e-4.
::testing::AssertionResult Near(const vec2& actual, float x, float y)
{
    // A NaN coordinate makes its comparison false and so counts as a mismatch. The tolerance
    // absorbs the float rounding of the inch conversion.
    if (std::fabs(actual.x - x) <= 1e-4f && std::fabs(actual.y - y) <= 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << x << ", " << y
                                         << ")";
}

// Each rule has one x,y pair per size, in the order of the size list: in rule 1, S gets
// -0.25,0.125 and L gets 0.25,-0.125.
const QByteArray kShirt = "GRADE RULE TABLE: Shirt\n"
                          "NUMBER OF SIZES: 3\n"
                          "SIZE LIST: S M L\n"
                          "SAMPLE SIZE: M\n"
                          "RULE: DELTA 1\n"
                          "-0.25,0.125 0,0 0.25,-0.125\n"
                          "RULE: DELTA 2\n"
                          "1,1 0,0 -1,-1\n";

} // namespace

TEST_F(GradeRuleFileTest, AFileWithoutAUnitIsInInchesAndFillsTheTable)
{
    Read(kShirt);
    EXPECT_EQ(table->GetName(), QStringLiteral(" Shirt")) << "the name is taken untrimmed";
    EXPECT_EQ(table->GetSizeNameList(), (QStringList{"S", "M", "L"}));
    EXPECT_EQ(table->GetDefaultSizeName(), QStringLiteral("M"));
    EXPECT_FALSE(table->IsMetric());
    // Inches are stored as millimetres: -0.25 * 25.4 = -6.35 and 0.125 * 25.4 = 3.175.
    EXPECT_TRUE(Near(Delta(1, "S"), -6.35f, 3.175f));
    EXPECT_TRUE(Near(Delta(1, "M"), 0.0f, 0.0f));
    EXPECT_TRUE(Near(Delta(1, "L"), 6.35f, -3.175f));
    EXPECT_TRUE(Near(Delta(2, "L"), -25.4f, -25.4f));
    EXPECT_EQ(table->GetGradeRules().size(), 2u);
}

TEST_F(GradeRuleFileTest, TheHeaderLinesAreFoundIgnoringCase)
{
    // Only spaces part the sizes, so "S,M,L" stays one name, although commas do part the numbers
    // of a rule.
    const struct {
        const char* header;
        QStringList sizes;
        bool metric;
    } cases[] = {
        {"units: metric\nSIZE LIST: S M L\n", {"S", "M", "L"}, true},
        {"UNITS : English\nSIZE LIST: S M L\n", {"S", "M", "L"}, false},
        // Two spaces before L make an empty piece, which is no size.
        {"size list: S M  L\n", {"S", "M", "L"}, false},
        {"SIZE LIST: S,M,L\n", {"S,M,L"}, false},
        // A header without a value changes nothing.
        {"UNITS:\nSIZE LIST:\n", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Read(QByteArray(c.header) + "RULE: DELTA 7\n1,2 3,4 5,6\n");
        EXPECT_EQ(table->GetSizeNameList(), c.sizes);
        EXPECT_EQ(table->IsMetric(), c.metric);
    }
    // Metric deltas are stored unscaled, so -6.35,3.175 here equals what -0.25,0.125 gives in
    // inches.
    Read("UNITS: METRIC\nSIZE LIST: S M\nRULE: DELTA 3\n-6.35,3.175 0,0\n");
    EXPECT_TRUE(Near(Delta(3, "S"), -6.35f, 3.175f));
}

TEST_F(GradeRuleFileTest, RulesTakeTheirNumbersAndPairsAsTheirTokensAllow)
{
    const QByteArray sizes = "SIZE LIST: S M\n";
    // Two sizes take six tokens: keyword word, number and two pairs.
    Read(sizes + "RULE: DELTA 1\n1,1\nRULE: DELTA 2\n1,1 2,2 3\nRULE: DELTA 3\n1,1 2,2 3,3\n");
    EXPECT_EQ(table->FindGradeRule(1), nullptr) << "one token short";
    // The spare 3 is dropped and M keeps its own pair: 2 * 25.4 = 50.8.
    EXPECT_TRUE(Near(Delta(2, "M"), 50.8f, 50.8f));
    EXPECT_TRUE(Near(Delta(3, "M"), 50.8f, 50.8f)) << "tokens after the last pair are ignored";

    // The later of two rules of one number stays; words read as 0.
    Read(sizes + "RULE: DELTA 4\n1,1 1,1\nRULE: DELTA 4\n2,x 2,2\nRULE: DELTA five\n3,3 3,3\n");
    // The earlier rule 4 would have given 25.4,25.4. In "2,x" only the word becomes 0, and the 2
    // still counts.
    EXPECT_TRUE(Near(Delta(4, "S"), 50.8f, 0.0f));
    // "five" is no number, so the rule is filed under 0 with 3 * 25.4 = 76.2.
    EXPECT_TRUE(Near(Delta(0, "S"), 76.2f, 76.2f));

    // Numbers too large for a float, or not finite, read as 0.
    Read(sizes + "RULE: DELTA 5\n1e39,inf nan,1\n");
    // The largest float is about 3.4e38, so 1e39 does not fit. A bad coordinate leaves its partner
    // alone, as "nan,1" for M shows.
    EXPECT_TRUE(Near(Delta(5, "S"), 0.0f, 0.0f));
    EXPECT_TRUE(Near(Delta(5, "M"), 0.0f, 25.4f));
}

TEST_F(GradeRuleFileTest, ARuleBeforeTheSizeListHasNoSizesAndEndsTheHeader)
{
    Read("RULE: DELTA 1\n1,1\nSIZE LIST: S M\nRULE: DELTA 2\n");
    // The size list comes after the first rule line and is therefore no longer read as a header.
    EXPECT_TRUE(table->GetSizeNameList().isEmpty());
    ASSERT_NE(table->FindGradeRule(1), nullptr);
    EXPECT_TRUE(table->FindGradeRule(1)->empty());
    EXPECT_NE(table->FindGradeRule(2), nullptr);
}

TEST_F(GradeRuleFileTest, ALowerCaseFirstRuleLineStartsTheRulesWithoutSplittingThere)
{
    // The lower-case line ends the header, but only the upper-case spelling parts one rule from
    // the next. "rule:" therefore takes the place of the keyword word and every later token moves
    // up by one; "DELTA" read as a number gives 0.
    Read("SIZE LIST: S\nrule: DELTA 1\n2,2\nRULE: DELTA 3\n4,4\n");
    // The first candidate takes its number from "DELTA" and its pair from
    // the "1" and the first "2".
    EXPECT_TRUE(Near(Delta(0, "S"), 25.4f, 50.8f));
    EXPECT_TRUE(Near(Delta(3, "S"), 101.6f, 101.6f));
}

TEST_F(GradeRuleFileTest, TheThreeLineEndingsAndASpaceBeforeCrLfReadAlike)
{
    const QByteArray lf = "UNITS: METRIC\nSIZE LIST: S M L\nSAMPLE SIZE: M\nRULE: DELTA 1\n-1,2 \n0,0 \n3,-4\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    // The copy starts from lf, because replacing "\n" in crlf would leave two carriage returns per
    // line.
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    for (const QByteArray& bytes : {lf, crlf, cr}) {
        SCOPED_TRACE(bytes.toStdString());
        Read(bytes);
        EXPECT_TRUE(table->IsMetric());
        // A carriage return left on a line would stick to the last size, and the lookup of "L"
        // below would miss.
        EXPECT_EQ(table->GetSizeNameList(), (QStringList{"S", "M", "L"}));
        EXPECT_EQ(table->GetDefaultSizeName(), QStringLiteral("M"));
        EXPECT_TRUE(Near(Delta(1, "S"), -1.0f, 2.0f));
        EXPECT_TRUE(Near(Delta(1, "L"), 3.0f, -4.0f));
    }
}

TEST_F(GradeRuleFileTest, NoTableOrNoFileIsRefusedAndChangesNothing)
{
    // The file itself is valid, so the refusal can come only from the null table.
    EXPECT_FALSE(ReadGradeRuleFile(nullptr, Write(kShirt)));
    GradingRuleTable untouched(QStringLiteral("Kept"));
    EXPECT_FALSE(ReadGradeRuleFile(&untouched, folder.filePath(QStringLiteral("missing.rul"))));
    // The folder exists but cannot be opened as a file, which is a different failure from the
    // missing path above.
    EXPECT_FALSE(ReadGradeRuleFile(&untouched, folder.path()));
    EXPECT_EQ(untouched.GetName(), QStringLiteral("Kept"));
    EXPECT_EQ(untouched.GetSizeCount(), 0);
}

TEST_F(GradeRuleFileTest, TheFileOfADxfFileLiesBesideItOrIsNamedInsideItsFolder)
{
    QDir(folder.path()).mkdir(QStringLiteral("cut"));
    // The DXF file itself is not created; the lookup works from its path alone.
    const QString dxf = folder.filePath(QStringLiteral("cut/shirt.dxf"));
    EXPECT_TRUE(FindGradeRuleFilePath(dxf, QStringLiteral("Shirt")).isEmpty());

    const QString named = Write(kShirt, QStringLiteral("cut/Shirt.rul"));
    // The leading space, which a name read from a rule file keeps, is ignored when the file name
    // is formed.
    EXPECT_EQ(FindGradeRuleFilePath(dxf, QStringLiteral(" Shirt")), named);
    // The name is one file name inside the DXF file's folder, never a path.
    Write(kShirt, QStringLiteral("outside.rul"));
    // outside.rul really exists one folder up, so "../outside" is refused for its form and not for
    // want of a file. The loop runs before cut/shirt.rul is written, because a file beside the DXF
    // file is preferred to the name.
    for (const char* name : {"../outside", "/etc/passwd", "..", ""})
        EXPECT_TRUE(FindGradeRuleFilePath(dxf, QString::fromLatin1(name)).isEmpty()) << name;

    const QString beside = Write(kShirt, QStringLiteral("cut/shirt.rul"));
    // Both files now exist, and the one sharing the DXF file's base name wins over the one named
    // by the table.
    EXPECT_EQ(FindGradeRuleFilePath(dxf, QStringLiteral("Shirt")), beside);
    EXPECT_TRUE(FindGradeRuleFilePath(QString(), QStringLiteral("Shirt")).isEmpty());
}
