/*
 * Reads a set of trim files and checks that each is accepted or refused as its row says. An
 * accepted file yields a content object with one record and an extraction folder, and a trim is
 * loaded from both. The content has to stay alive while the trim loads from its folder, and
 * leaving the inner block then ends both.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Source/Cloth/Trim/TrimFile.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Every trim file that reads gives a trim of the buckle's size; the refused
// ones leave no extraction folder behind.
TEST(TrimFileCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"Buckle.trm", Expect::Loads},
        {"header-v1.trm", Expect::LoadsAsOld},
        {"entry-in-folder.trm", Expect::Refused},
        {"entry-leaving-folder.trm", Expect::Refused},
        {"record-cut.trm", Expect::Refused},
        {"no-record.trm", Expect::Refused},
        {"noise.trm", Expect::Refused},
    };
    ExpectTableCoversCorpus("trm", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Declared outside the inner block so that the path is still known after the content
        // object has been destroyed.
        QString folder;
        {
            TrimFileContent content;
            QString error;
            const bool read = ReadTrimFile(CorpusPath("trm", row.name), content, error);
            folder = content.GetFolder();
            ASSERT_EQ(read, row.expect != Expect::Refused) << qPrintable(error);
            if (!read)
                continue;
            // Exactly one record is needed, since the next lines load the trim from the first.
            ASSERT_EQ(content.GetRecords().size(), 1u);
            TrimObject trim;
            ASSERT_TRUE(trim.Load(content.GetRecords()[0], nullptr, 0, content.GetFolder()));
            EXPECT_EQ(trim.GetTrimName(), QStringLiteral("Buckle"));
            // header-v1.trm must give the same name and size as Buckle.trm, so the older header
            // may not change what is loaded.
            EXPECT_NEAR(trim.GetExtent(0), 30.0f, 1e-4f);
            EXPECT_NEAR(trim.GetExtent(2), 4.0f, 1e-4f);
            EXPECT_FALSE(trim.IsGlued());
        }
        EXPECT_TRUE(folder.isEmpty() || !QFileInfo::exists(folder)) << "the extraction folder goes with the content";
    }
}
