/*
 * Checks the record of the program's version: its fields, the strings made from them, the
 * comparison with another version and the parsing of version texts. The record is one instance for
 * the whole process, so the fixture destroys it after each test and the next GetInstance call
 * starts from zeros.
 */
#include <gtest/gtest.h>

#include "Source/Common/ProgramVersion.h"

using namespace Quilvane;

namespace {

class ProgramVersionRecord : public ::testing::Test {
protected:
    // Without this the values of one test would be seen by the next, and the test of the unfilled
    // record would depend on the order of the tests.
    void TearDown() override { ProgramVersion::DestroyInstance(); }

    static ProgramVersion* FilledRecord()
    {
        ProgramVersion* record = ProgramVersion::GetInstance();
        record->Set(71, 4, 1, 99, 32511, QStringLiteral("Product 71 Edition"), 4242);
        return record;
    }
};

TEST_F(ProgramVersionRecord, UnfilledRecordReadsAsZeros)
{
    const ProgramVersion* record = ProgramVersion::GetInstance();
    EXPECT_EQ(record->GetGeneration(), 0u);
    EXPECT_EQ(record->GetVersionString(), "0.0.0");
    EXPECT_EQ(record->GetVersionStringWithRevision(), "0.0.0 (r0)");
    EXPECT_EQ(record->GetFullVersionString(), "0.0.0.0");
    EXPECT_TRUE(record->GetText().isEmpty());
    EXPECT_EQ(record->GetProcessId(), 0u);
}

TEST_F(ProgramVersionRecord, FilledRecordGivesItsFieldsAndStrings)
{
    const ProgramVersion* record = FilledRecord();
    EXPECT_EQ(ProgramVersion::GetInstance(), record);
    EXPECT_EQ(record->GetGeneration(), 71u);
    EXPECT_EQ(record->GetMajor(), 4u);
    EXPECT_EQ(record->GetMinor(), 1u);
    EXPECT_EQ(record->GetPatch(), 99u);
    EXPECT_EQ(record->GetRevision(), 32511u);
    EXPECT_EQ(record->GetText(), "Product 71 Edition");
    EXPECT_EQ(record->GetProcessId(), 4242u);
    EXPECT_EQ(record->GetVersionString(), "4.1.99");
    EXPECT_EQ(record->GetVersionStringWithRevision(), "4.1.99 (r32511)");
    EXPECT_EQ(record->GetFullVersionString(), "4.1.99.32511");

    // A destroyed record comes back empty.
    ProgramVersion::DestroyInstance();
    // Asks for the instance again because the pointer taken above is dangling after the
    // destruction.
    EXPECT_EQ(ProgramVersion::GetInstance()->GetGeneration(), 0u);
}

TEST_F(ProgramVersionRecord, OlderThanComparesPartByPart)
{
    const ProgramVersion* record = FilledRecord();
    struct Case {
        const char* text;
        bool older;
    };
    // The first part that differs decides, so 3.99.99.99999 is not newer than 4.1.99.32511
    // although its later parts are larger.
    const Case cases[] = {
        {"4.1.99.32511", false}, // equal
        {"4.1.99.32512", true},
        {"4.1.100.0", true},
        {"4.2.0.0", true},
        {"5.0.0.0", true},
        {"4.1.99.32510", false},
        {"3.99.99.99999", false},
        {"4.1.99", false}, // three parts: 0.0.0.0
        {"4.1.99.32511.7", false}, // extra parts ignored
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(record->IsOlderThan(QString::fromLatin1(c.text)), c.older) << c.text;
    // Unsigned: the largest revision is newer, never negative.
    EXPECT_TRUE(record->IsOlderThan(4, 1, 99, 4294967295u));
    EXPECT_FALSE(record->IsOlderThan(4, 1, 98, 4294967295u));
}

TEST_F(ProgramVersionRecord, ParsingKeepsEmptyPartsAndTheOldValuesOfShortTexts)
{
    struct Case {
        const char* text;
        uint32_t expected[4];
    };
    const Case cases[] = {
        {"4..1.2", {4, 0, 1, 2}},   {"1.2.3.4.5", {1, 2, 3, 4}},
        {"x.2.-3.4", {0, 2, 0, 4}}, {"+1.2.3.4294967296", {0, 2, 3, 0}}, // a sign and an overflow read as 0
        {"1.2.3", {9, 9, 9, 9}}, // too short: untouched
    };
    for (const Case& c : cases) {
        // Starts at 9, so a part left alone can be told from one that was read as 0. A text of
        // fewer than four parts changes nothing, while a bad part inside a full text becomes 0.
        uint32_t parts[4] = {9, 9, 9, 9};
        ProgramVersion::ParseVersionString(QString::fromLatin1(c.text), parts[0], parts[1], parts[2], parts[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parts[i], c.expected[i]) << c.text << " part " << i;
    }
}

} // namespace
