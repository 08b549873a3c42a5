/*
 * Reads each avatar size file of the corpus and loads its stream into an avatar that starts
 * without a body matrix. A good file must fill the matrix and set the current body; a refused one
 * must leave both as they were. Rows marked as plain loads must also be written back to the very
 * same bytes.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/SizedAvatar.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(AvatarSizeCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        size_t rows;
        size_t columns;
        // To Neck of the first body after the load; Head Length of the
        // current body.
        float firstNeck;
        // Read at length index 5, and the neck at index 2. The version 0 file shows its correction
        // in both: 1309 against 1300 in the version 1 row, and 178 against 175.
        float currentHead;
    };
    const std::vector<Row> rows = {
        {"written.avs", Expect::Loads, 2, 3, 1300.0f, 175.0f},
        {"plain-stream.avs", Expect::Loads, 3, 2, 1300.0f, 175.0f},
        {"v0-head-correction.avs", Expect::LoadsAsOld, 2, 2, 1309.0f, 178.0f},
        {"v1.avs", Expect::LoadsAsOld, 2, 2, 1300.0f, 175.0f},
        {"newer-version.avs", Expect::Refused, 0, 0, 0.0f, 1.0f},
        {"one-row.avs", Expect::Refused, 0, 0, 0.0f, 1.0f},
        {"truncated.avs", Expect::Refused, 0, 0, 0.0f, 1.0f},
        {"huge-count.avs", Expect::Refused, 0, 0, 0.0f, 1.0f},
        {"rows-without-columns.avs", Expect::Refused, 0, 0, 0.0f, 1.0f},
    };
    ExpectTableCoversCorpus("AvatarSize", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        SizedAvatar avatar(0, 0);
        // Eleven lengths of 1 make index 5 valid before any load, and 1 is what refused rows
        // expect to find there afterwards.
        avatar.root->GetCurrentBody().listBodyLengthMeasurement.assign(11, 1.0f);
        QByteArray stream;
        // Reading the file must succeed even for refused rows: the refusal has to come from
        // loading the stream.
        ASSERT_TRUE(AvatarRoot::ReadAvatarSizeFile(CorpusPath("AvatarSize", row.name), stream));
        const bool read = avatar.root->LoadAvatarSizeStream(stream, false);
        EXPECT_EQ(read, row.expect != Expect::Refused);
        const BodyMatrix& matrix = avatar.root->GetBodyMatrix();
        ASSERT_EQ(matrix.size(), row.rows);
        if (row.rows) {
            EXPECT_EQ(matrix[0].size(), row.columns);
            EXPECT_FLOAT_EQ(matrix[0][0].GetLength(2), row.firstNeck);
            EXPECT_TRUE(avatar.root->IsBodyMatrixValid());
        }
        EXPECT_FLOAT_EQ(avatar.root->GetCurrentBody().GetLength(5), row.currentHead);
        // What the program wrote reads back to the same stream.
        if (row.expect == Expect::Loads)
            EXPECT_EQ(avatar.root->WriteAvatarSizeData(), stream);
    }
}
