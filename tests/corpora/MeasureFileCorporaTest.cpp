/*
 * Reads each measure file into a new avatar and compares the result, and the types of the elements
 * the avatar then holds, with the file's row. A .tap file goes through LoadAvatarTapeFile and
 * GetAvatarTapes, any other through LoadMeasureFile and GetMeasures, so the loader and the list
 * must be chosen by the same flag. A refused file must leave its list empty.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/RecordAvatar.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(MeasureFileCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::vector<uint32_t> kinds;
    };
    const std::vector<Row> rows = {
        {"written.mea", Expect::Loads, {1, 2, 3}},       {"written.tap", Expect::Loads, {4, 5}},
        {"plain-v0.mea", Expect::LoadsAsOld, {1, 2, 3}}, {"plain-v4.mea", Expect::LoadsAsOld, {1, 2, 3}},
        {"no-version-text.mea", Expect::Refused, {}},    {"other-avatar.mea", Expect::Refused, {}},
        {"newer-version.mea", Expect::Refused, {}},      {"truncated.mea", Expect::Refused, {}},
        {"huge-count.mea", Expect::Refused, {}},
    };
    ExpectTableCoversCorpus("MeasureFile", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Made inside the loop so that elements read for one row cannot be counted in the next.
        RecordAvatar avatar(0, 0);
        const QString path = CorpusPath("MeasureFile", row.name);
        const bool tapes = row.name.endsWith(QStringLiteral(".tap"));
        const bool read =
            tapes ? avatar.root->LoadAvatarTapeFile(path, false) : avatar.root->LoadMeasureFile(path, false);
        EXPECT_EQ(read, row.expect != Expect::Refused);
        std::vector<uint32_t> kinds;
        for (const Measure* element : tapes ? avatar.root->GetAvatarTapes() : avatar.root->GetMeasures()) {
            kinds.push_back(element->GetMeasureType());
            // Read elements lie on the skin at once.
            EXPECT_EQ(element->GetPointPositions().size(), element->GetPoints().size());
        }
        // Comparing the vectors checks number and order together: written.tap must give 4 and then
        // 5.
        EXPECT_EQ(kinds, row.kinds);
    }
}
