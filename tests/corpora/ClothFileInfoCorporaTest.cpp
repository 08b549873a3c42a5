// The save history corpus: the meta maps read by the history list's reader
// and the older entries by the entry's file reader, each with the outcome its
// row expects.
#include <gtest/gtest.h>

#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// One table serves two readers: the row's version decides whether the bytes are parsed as a map
// and passed to LoadList, or read as a single entry by ReadFromFile.
TEST(ClothFileInfoCorpus, EachHistoryAndEntryLoadsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        unsigned version; // 0: a meta map
        // In a map row this is the count of the first entry, and 0 means that the list stays
        // empty. In an entry row 0 is an ordinary expected value, as for v055.bin.
        int modifCount;
    };
    const std::vector<Row> rows = {
        {"history.map", Expect::Loads, 0, 4},
        {"tampered.map", Expect::Refused, 0, 0},
        {"no-list.map", Expect::Loads, 0, 0},
        {"v040-word.txt", Expect::LoadsAsOld, 40, 3},
        {"v054.bin", Expect::LoadsAsOld, 54, 3},
        {"v055.bin", Expect::LoadsAsOld, 55, 0},
        {"v056.bin", Expect::LoadsAsOld, 56, 5},
        {"v057.bin", Expect::LoadsAsOld, 57, 6},
        {"v100-with-user.bin", Expect::LoadsAsOld, 100, 7},
        {"v100-without-user.bin", Expect::LoadsAsOld, 100, 8},
        {"v250.bin", Expect::Loads, 250, 9},
        {"v100-bad-check.bin", Expect::Refused, 100, 0},
        {"v100-cut.bin", Expect::Refused, 100, 0},
    };
    ExpectTableCoversCorpus("ClothFileInfo", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile("ClothFileInfo", row.name);
        // LoadsAsOld counts as a success too, since both readers report only true or false.
        const bool loads = row.expect != Expect::Refused;
        if (row.version == 0) {
            KqVariantMap meta;
            // The map itself must parse even for tampered.map: the refusal expected there is
            // LoadList's, not the map parser's.
            ASSERT_TRUE(KqVariantMapFromBytes(meta, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              static_cast<size_t>(bytes.size())));
            std::vector<ClothFileInfo> entries;
            EXPECT_EQ(ClothFileInfo::LoadList(meta, entries), loads);
            // no-list.map succeeds without giving any entry, so it shares this check with the
            // refused map.
            if (!loads || row.modifCount == 0) {
                EXPECT_TRUE(entries.empty());
                continue;
            }
            // Must stop the test on a mismatch, because the next lines index both entries.
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(entries[0].GetModifCount(), row.modifCount);
            EXPECT_EQ(entries[1].GetClientVersion(), "1.0.0.3");
            continue;
        }
        StreamFile file(bytes);
        ClothFileInfo entry;
        // The version is passed in from the row. For a refused entry only the result is checked,
        // not what the entry holds afterwards.
        EXPECT_EQ(entry.ReadFromFile(file.get(), row.version), loads);
        if (loads) {
            EXPECT_EQ(entry.GetModifCount(), row.modifCount);
        }
    }
}
