// The project meta corpus: each member read with the outcome its row
// expects; a refused one carries its message.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Each member's bytes go straight to ReadProjectMeta, with no file on disk. The result has to
// agree with the row, then either the message or the fields are checked, never both.
TEST(ProjectMetaCorpus, EachMemberReadsOrIsRefusedAsItsRowSays)
{
    // A refused row has version 0 and a loading row an empty message; the loop does not compare
    // either of these fillers.
    struct Row {
        QString name;
        Expect expect;
        unsigned int version; // read, or 0
        QString message; // of a refusal
    };
    // The expected message ends in the member's name, so this literal has to stay the same as the
    // name passed to ReadProjectMeta below.
    const QString unreadable = QLatin1String(kProjectFileUnreadable) + QStringLiteral("meta.osw");
    const std::vector<Row> rows = {
        {"good-v12.osw", Expect::Loads, 12, ""},
        {"good-v12-empty.osw", Expect::Loads, 12, ""},
        {"old-v1-body.osw", Expect::LoadsAsOld, 1, ""},
        {"old-v5.osw", Expect::LoadsAsOld, 5, ""},
        {"old-v7.osw", Expect::LoadsAsOld, 7, ""},
        {"old-v9.osw", Expect::LoadsAsOld, 9, ""},
        {"old-v10.osw", Expect::LoadsAsOld, 10, ""},
        {"broken-v13.osw", Expect::Refused, 0, QLatin1String(kProjectMetaHigherVersion)},
        {"broken-v9-cut.osw", Expect::Refused, 0, "Failed to read the Project meta file - animationLink"},
        {"broken-v12-no-avatars.osw", Expect::Refused, 0, "Failed to read AVT File."},
        {"broken-v12-cut.osw", Expect::Refused, 0, unreadable},
        {"broken-long-path.osw", Expect::Refused, 0, "Failed to read the Project meta file - clothModelPath"},
    };
    ExpectTableCoversCorpus("ProjectMeta", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        ProjectMeta meta;
        QString failure;
        const bool read =
            ReadProjectMeta(ReadCorpusFile("ProjectMeta", row.name), meta, failure, QStringLiteral("meta.osw"));
        EXPECT_EQ(read, row.expect != Expect::Refused);
        if (!read) {
            EXPECT_EQ(failure, row.message);
            // After a refusal the contents of meta are not examined; only the message counts.
            continue;
        }
        EXPECT_EQ(meta.version, row.version);
        EXPECT_FALSE(meta.avatarPaths.isEmpty());
        // The empty project is left out because its cloth path may be the text "NULL"; every other
        // member that loads must name a path.
        if (row.name != QLatin1String("good-v12-empty.osw"))
            EXPECT_NE(meta.clothPath, QStringLiteral("NULL"));
        if (row.version == 10)
            EXPECT_EQ(meta.hdGarmentMode, 1);
    }
}
