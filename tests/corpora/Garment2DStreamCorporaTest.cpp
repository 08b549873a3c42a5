// The stream garments of the corpus read into the pattern editor: those that
// load read exactly to the sentinel, the damaged ones are refused with the
// editor's garment empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"
#include "support/WarningCapture.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Each row gets its own editor and stream. Loads and LoadsAsOld take the same branch, so only
// Refused changes what is checked after the read.
TEST(Garment2DStreamCorpus, EachGarmentOpensOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        int version;
        Expect expect;
        // Expected answer of IsUVGuideLocked after a load. The garment-v rows turn true at 264, so
        // 263 expects false while 264 and 277 expect true.
        bool uvGuide;
        // The patterns of a garment that loads.
        size_t patterns = 0;
        // The decorative stitches of its first pattern.
        size_t decorStitches = 0;
    };
    std::vector<Row> rows;
    for (int version : {226, 228, 241, 245, 263, 264, 277}) {
        rows.push_back({QStringLiteral("garment-v%1.bin").arg(version), version,
                        version == 277 ? Expect::Loads : Expect::LoadsAsOld, version >= 264});
    }
    for (int version : PatternGarmentStreamVersions())
        // Their UV guide box is not locked.
        rows.push_back({QStringLiteral("patterns-v%1.bin").arg(version), version, Expect::LoadsAsOld, false, 2});
    // The last two values are the counts: two patterns in the garment, and two decorative stitches
    // on the first of them.
    rows.push_back({"patterns-v241-decor-stitch.bin", 241, Expect::LoadsAsOld, false, 2, 2});
    rows.push_back({"patterns-v241-decor-stitch-cut.bin", 241, Expect::Refused, false});
    rows.push_back({"patterns-v241-cut.bin", 241, Expect::Refused, false});
    rows.push_back({"patterns-v241-print.bin", 241, Expect::Refused, false});
    rows.push_back({"patterns-v241-huge-pin-count.bin", 241, Expect::Refused, false});
    rows.push_back({"garment-v241-cut.bin", 241, Expect::Refused, false});
    rows.push_back({"garment-v241-dummy-shape.bin", 241, Expect::Refused, false});
    rows.push_back({"garment-v241-huge-pattern-count.bin", 241, Expect::Refused, false});
    ExpectTableCoversCorpus(QStringLiteral("Garment2DStream"), NamesOf(rows));
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);

    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Made anew for each row and before the read, so a refused file has to raise its own
        // warning and cannot pass on one from an earlier row.
        WarningCapture warnings;
        StreamFile file(ReadCorpusFile(QStringLiteral("Garment2DStream"), row.name));
        ASSERT_NE(file.get(), nullptr);
        DocumentPatternEditor editor;
        DXFImportOption options;
        const bool read = editor.ReadGarmentStream(file.get(), row.version, options, false);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(editor.GetPatterns().empty());
            EXPECT_FALSE(warnings.Warnings().isEmpty());
        } else {
            EXPECT_TRUE(read);
            uint32_t sentinel = 0;
            // The word right after the garment must be the sentinel, which shows the reader took
            // neither too few nor too many bytes. After a failed read the short circuit leaves the
            // stream alone and the check fails.
            EXPECT_TRUE(read && ReadStreamUInt32(file.get(), sentinel) && sentinel == kStreamSentinel);
            EXPECT_EQ(read && editor.IsUVGuideLocked(), row.uvGuide);
            EXPECT_EQ(editor.GetPatterns().size(), row.patterns);
            // Rows without patterns must not index entry 0. The count was checked above with
            // EXPECT, which does not stop the test, so this guard is still needed when that check
            // fails.
            if (!editor.GetPatterns().empty()) {
                const ThickParametricLineList& stitches = editor.GetPatterns()[0]->GetDecorStitches();
                EXPECT_EQ(stitches.size(), row.decorStitches);
                for (const ThickParametricLine* stitch : stitches) {
                    // A stitch must point back to the pattern whose list holds it, not merely be
                    // present in the list.
                    EXPECT_EQ(stitch->GetShape(), editor.GetPatterns()[0]);
                    EXPECT_EQ(stitch->GetThickLineType(), ThickParametricLine::kStitch);
                    EXPECT_NE(stitch->GetTopStitchStyle(), nullptr);
                }
            }
        }
        editor.ClearEditor();
        // The qualified name calls the ClothItems version directly, without virtual dispatch.
        editor.ClothItems::DeleteAll();
    }
}
