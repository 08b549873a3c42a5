// Basting lists and older tack streams: each file read over the two
// patterns it was written with, with the outcome its row expects; what
// loads whole writes back the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Sewing/TackRecords.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"
#include "tests/Source/PatternEditor/Pattern/PatternFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// bastings and pairs are 0 for refused streams, and the loop leaves those rows before the later
// columns are compared. firstSecondEndOnPattern is compared for Tack only, not for TackOnAvatar.
struct Row {
    QString name;
    Expect expect;
    size_t bastings; // read from a list (1 for a stream)
    size_t pairs; // of the first basting
    float firstLength; // of its first pair
    bool firstSecondEndOnPattern;
};

// The unique pointers own the two patterns and the list is given bare pointers to them. Members
// are destroyed in reverse order, so the list goes before the patterns it points at.
struct Patterns {
    std::unique_ptr<TestPattern> a = MakeRectanglePattern(10, 10);
    std::unique_ptr<TestPattern> b = MakeRectanglePattern(10, 10);
    PatternList list;
    Patterns()
    {
        list.push_back(a.get());
        list.push_back(b.get());
        // Called once both patterns are in the list and before a record is read over it, so the
        // numbering takes in both of them.
        list.RenumberSelfIndex();
    }
};

} // namespace

// A .bin file holds a single basting and is read through LoadLegacy, while a .rec file holds a
// list under listBasting. Both end up in one vector of bastings, whose first entry is compared
// with the row.
TEST(TackRecordCorpus, EachFileReadsAsItsRowSays)
{
    const std::vector<Row> rows = {
        {"written.rec", Expect::Loads, 2, 2, 12.0f, true},
        {"older-point-list.rec", Expect::LoadsAsOld, 1, 1, 12.0f, true},
        {"missing-pattern.rec", Expect::LoadsPartly, 2, 2, 12.0f, false},
        {"tack-v247.bin", Expect::Loads, 1, 2, 12.0f, true},
        {"avatar-tack-v247.bin", Expect::Loads, 1, 2, 3.0f, true},
        {"tack-v246.bin", Expect::LoadsAsOld, 1, 2, 0.0f, true},
        {"tack-v247-truncated.bin", Expect::Refused, 0, 0, 0.0f, false},
        {"tack-v247-count-too-large.bin", Expect::Refused, 0, 0, 0.0f, false},
    };
    ExpectTableCoversCorpus(QStringLiteral("TackRecord"), NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Made anew for each row and before the bastings, so it outlives them; their points refer
        // to these patterns.
        Patterns patterns;
        const QByteArray bytes = ReadCorpusFile(QStringLiteral("TackRecord"), row.name);
        std::vector<std::unique_ptr<Basting>> bastings;
        if (row.name.endsWith(QStringLiteral(".bin"))) {
            FILE* file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), file);
            std::rewind(file);
            // The version comes from the file name: only a name containing v246 gives 246, and the
            // other streams, such as tack-v247-truncated.bin, are read as 247.
            const int version = row.name.contains(QStringLiteral("v246")) ? 246 : 247;
            std::unique_ptr<Basting> basting;
            // The caller must make the right class before reading; here the start of the file name
            // decides it.
            if (row.name.startsWith(QStringLiteral("avatar")))
                basting = std::make_unique<TackOnAvatar>();
            else
                basting = std::make_unique<Tack>();
            // Both variables are there for the call only. The test judges the result by the return
            // value and by the pairs.
            bool found = false;
            float length = 0.0f;
            const bool read = basting->LoadLegacy(file, version, patterns.list, 0, found, length);
            std::fclose(file);
            EXPECT_EQ(read, row.expect != Expect::Refused);
            // A refused basting is not moved into the vector and is destroyed at the end of this
            // block, so the vector stays empty and matches the 0 in the row.
            if (read)
                bastings.push_back(std::move(basting));
        } else {
            KqVariantMap map;
            ASSERT_TRUE(KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.data()),
                                              static_cast<size_t>(bytes.size())));
            KqVariantArray list;
            ASSERT_TRUE(KqVariantMapGetList(map, "listBasting", list));
            bastings = LoadBastingList(list, 0, patterns.list, 0);
            // older-point-list.rec and missing-pattern.rec are left out, as their rows do not
            // promise the same bytes.
            if (row.expect == Expect::Loads) {
                // SaveBastingList takes bare pointers; ownership stays with the bastings vector,
                // which outlives this one.
                std::vector<Basting*> raw;
                for (const auto& b : bastings)
                    raw.push_back(b.get());
                KqVariantArray again;
                SaveBastingList(raw, again);
                KqVariantMap back;
                // The list goes back under the key it was read from, in a new map, because the
                // comparison is with the whole file and not with the list alone.
                KqVariantMapInsert(back, "listBasting", KqVariantFromList(again));
                std::vector<uint8_t> written;
                ASSERT_TRUE(KqVariantMapToByteVector(back, written));
                EXPECT_EQ(
                    QByteArray(reinterpret_cast<const char*>(written.data()), static_cast<qsizetype>(written.size())),
                    bytes);
            }
        }
        ASSERT_EQ(bastings.size(), row.bastings);
        if (bastings.empty())
            continue;
        // The type of the first basting picks the checks. If it is not a Tack it must be a
        // TackOnAvatar, or the ASSERT in the other branch fails.
        if (const auto* tack = dynamic_cast<const Tack*>(bastings[0].get())) {
            ASSERT_EQ(tack->GetPairs().size(), row.pairs);
            // tack-v246.bin has the same 2 pairs as the 247 stream but expects a length of 0, not
            // 12.
            EXPECT_FLOAT_EQ(tack->GetPairs()[0].fLength, row.firstLength);
            // A pattern that cannot be found does not drop the pair: missing-pattern.rec still has
            // 2 pairs and a first length of 12, but the second end of the first pair is not on
            // pattern b.
            EXPECT_EQ(tack->GetPairs()[0].mapParamPoint1.GetPattern() == patterns.b.get(), row.firstSecondEndOnPattern);
            EXPECT_EQ(tack->GetPairs()[0].mapParamPoint0.GetPattern(), patterns.a.get());
        } else {
            const auto* onAvatar = dynamic_cast<const TackOnAvatar*>(bastings[0].get());
            ASSERT_NE(onAvatar, nullptr);
            ASSERT_EQ(onAvatar->GetPairs().size(), row.pairs);
            EXPECT_FLOAT_EQ(onAvatar->GetPairs()[0].fLength, row.firstLength);
            EXPECT_EQ(onAvatar->GetPairs()[0].mapSolidParamPoint.uiColMeshTriangleCount, 40u);
            // Looks at the second pair, while the triangle count above comes from the first, so
            // the fields of both pairs are shown to be read.
            EXPECT_TRUE(onAvatar->GetPairs()[1].mapSolidParamPoint.bAvatarTaped);
        }
    }
}
