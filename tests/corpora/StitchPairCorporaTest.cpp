// The topstitch and puckering pair records and their older stream form:
// each file read onto the scene it was written over, with the outcome its
// row expects; records and streams that load whole write back the same
// bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "support/StitchPairRecords.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The columns after pairs describe pairs[0] alone. A row with pairs 0 leaves the loop before they
// are compared, so its zeros are only fillers.
struct Row {
    QString name;
    Expect expect;
    size_t pairs; // pairs read (1 for a map)
    size_t stitches0; // of the first pair
    size_t stitches1;
    int type;
    float start;
    float end;
};

// Gives the file as uint8_t, the element type that the written map and stream bytes are compared
// in. QByteArray holds char, and the element-wise conversion keeps the bit pattern, so a byte such
// as 0xFF arrives as 255 even where char is signed.
std::vector<uint8_t> FileBytes(const QString& name)
{
    const QByteArray bytes = ReadCorpusFile(QStringLiteral("StitchPairRecord"), name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

// The file extension picks the reader: .bin goes through ReadStitchPairStream, which fills the
// list itself, and .rec is parsed to a map and loaded into one pair added by hand. Both paths then
// meet in the same checks on pairs[0].
TEST(StitchPairCorpus, EachRecordReadsAsItsRowSaysAndWritesBackTheSame)
{
    const std::vector<Row> rows = {
        {"topstitch.rec", Expect::Loads, 1, 2, 1, 5, 0.1f, 0.8f},
        {"puckering.rec", Expect::Loads, 1, 1, 1, 8, 0.5f, 1.0f},
        {"single-stitch-keys.rec", Expect::LoadsAsOld, 1, 1, 1, 8, 0.5f, 1.0f},
        {"no-stretch.rec", Expect::LoadsAsOld, 1, 2, 1, 5, 0.0f, 1.0f},
        {"stretch-out-of-range.rec", Expect::LoadsPartly, 1, 2, 1, 5, 0.1f, 1.0f},
        {"stitch-on-missing-pattern.rec", Expect::LoadsPartly, 1, 2, 0, 5, 0.1f, 0.8f},
        {"stream.bin", Expect::Loads, 2, 1, 1, 5, 0.1f, 0.8f},
        {"stream-side1-absent.bin", Expect::LoadsAsOld, 1, 1, 1, 5, 0.1f, 0.8f},
        {"stream-truncated.bin", Expect::LoadsPartly, 2, 1, 1, 5, 0.1f, 0.8f},
        {"stream-count-too-large.bin", Expect::Refused, 0, 0, 0, 0, 0.0f, 0.0f},
    };
    ExpectTableCoversCorpus(QStringLiteral("StitchPairRecord"), NamesOf(rows));
    // Done once before the loop, because the map rows take their thick line styles from this same
    // library instance.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // A new seam for each row keeps one file's result from reaching the next. It is declared
        // before pairs and so destroyed after it, which keeps the group and shapes alive for as
        // long as the pairs that point at them.
        SewnEdges seam({0, 100, 400}, 2, {0, 400}, 1);
        SeamLineStitchPairList pairs(true);
        const std::vector<uint8_t> bytes = FileBytes(row.name);
        const bool stream = row.name.endsWith(QStringLiteral(".bin"));
        if (stream) {
            SeamLinePair seamLinePair;
            // The two sides get their shapes before the stream is read; the checks below expect
            // the stitches of stream.bin to lie on exactly these shapes.
            seamLinePair.GetSide(0).SetShape(seam.a.get());
            seamLinePair.GetSide(1).SetShape(seam.b.get());
            const bool complete = ReadStitchPairStream(bytes, 280, &seamLinePair, seam.group.get(), pairs);
            // False covers two outcomes. stream-truncated.bin returns false but still yields 2
            // pairs, while stream-count-too-large.bin returns false and yields none; the size
            // check below tells them apart.
            EXPECT_EQ(complete, row.expect == Expect::Loads || row.expect == Expect::LoadsAsOld);
            // Only a Loads row is held to the same bytes. stream-side1-absent.bin also reads
            // completely, but it is an older form and is not compared.
            if (row.expect == Expect::Loads)
                EXPECT_EQ(StreamBytesOf(pairs), bytes);
        } else {
            KqVariantMap map;
            ASSERT_TRUE(KqVariantMapFromBytes(map, bytes.data(), bytes.size()));
            auto* pair = new SeamLineStitchPair();
            pairs.push_back(pair);
            // No result is taken from Load, so a partly loaded record shows only in the values:
            // stitch-on-missing-pattern.rec keeps 2 stitches on side 0 and has 0 on side 1.
            pair->Load(map, 300, seam.group.get(), seam.patterns, 0, QString(),
                       ThickLineStyles::OfLibrary(*Library::GetInstance()));
            if (row.expect == Expect::Loads) {
                KqVariantMap again;
                pair->Save(again);
                std::vector<uint8_t> written;
                ASSERT_TRUE(KqVariantMapToByteVector(again, written));
                EXPECT_EQ(written, bytes);
            }
        }
        // This has to hold before pairs[0] is touched. A failed ASSERT returns from the whole
        // test, so the rows after it are not run.
        ASSERT_EQ(pairs.size(), row.pairs);
        if (row.pairs == 0)
            continue;
        const SeamLineStitchPair& first = *pairs[0];
        EXPECT_EQ(first.GetOwnerGroup(), seam.group.get());
        EXPECT_EQ(first.GetStitches(0).size(), row.stitches0);
        EXPECT_EQ(first.GetStitches(1).size(), row.stitches1);
        EXPECT_EQ(first.GetThickLineType(), row.type);
        // stretch-out-of-range.rec keeps its start of 0.1 and ends at 1.0, the same end that
        // no-stretch.rec gets along with a start of 0.
        EXPECT_FLOAT_EQ(first.GetStartRatio(), row.start);
        EXPECT_FLOAT_EQ(first.GetEndRatio(), row.end);
        if (row.name == "topstitch.rec" || row.name == "stream.bin") {
            // The qualified name calls the GetFlip of ThickParametricLine itself, whatever the
            // pair class may declare under that name.
            EXPECT_TRUE(first.ThickParametricLine::GetFlip());
            EXPECT_TRUE(first.GetSewingDirection());
            EXPECT_EQ(first.GetStitches(0)[0]->GetShape(), seam.a.get());
            EXPECT_EQ(first.GetStitches(1)[0]->GetShape(), seam.b.get());
        }
        if (row.name == "topstitch.rec")
            EXPECT_EQ(first.GetTopStitchStyleDirectionType(), ThickParametricLine::kStyleOnSideB);
        // The absent side still counts one stitch, as stitches1 is 1 in its row; what marks it is
        // that the stitch has no shape.
        if (row.name == "stream-side1-absent.bin")
            EXPECT_EQ(first.GetStitches(1)[0]->GetShape(), nullptr);
        if (row.pairs == 2)
            EXPECT_EQ(pairs[1]->GetThickLineType(), 8);
    }
}
