// Garment maps opened in the pattern editor: each file gives the items its
// row expects, and a button whose anchor cannot be resolved is taken out
// rather than kept loose.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/DocumentPatternEditor.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

struct Row {
    QString name;
    Expect expect;
    size_t patterns; // garment patterns read
    size_t groups;
    size_t subLayers;
    bool button; // an anchored button head on the second pattern
    size_t trims; // pipings, zippers, trim objects and bindings
    size_t colorways; // 0: not checked
};

} // namespace

TEST(GarmentRecordCorpus, EachFileOpensAsItsRowSays)
{
    const std::vector<Row> rows = {
        {"written.rec", Expect::Loads, 2, 1, 1, true, 0, 0},
        {"before-sewing-areas.rec", Expect::LoadsAsOld, 2, 1, 1, false, 0, 0},
        {"anchor-names-no-pattern.rec", Expect::LoadsPartly, 2, 1, 1, false, 0, 0},
        {"wrong-kinds.rec", Expect::LoadsPartly, 2, 0, 0, false, 0, 0},
        {"editor-map-not-a-map.rec", Expect::Refused, 0, 0, 0, false, 0, 0},
        {"trims.rec", Expect::Loads, 2, 1, 1, true, 4, 2},
        // The bindings' list is a map and reads as absent; the colourway
        // list holds none, so the document keeps its first.
        {"trims-damaged.rec", Expect::LoadsPartly, 2, 1, 1, true, 3, 1},
        {"zipper-names-no-strip.rec", Expect::LoadsPartly, 2, 1, 1, true, 3, 0},
    };
    ExpectTableCoversCorpus(QStringLiteral("GarmentRecord"), NamesOf(rows));
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    ListedCorpusButtonStyle();
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QByteArray bytes = ReadCorpusFile(QStringLiteral("GarmentRecord"), row.name);
        KqVariantMap garment;
        ASSERT_TRUE(KqVariantMapFromBytes(garment, reinterpret_cast<const uint8_t*>(bytes.data()),
                                          static_cast<size_t>(bytes.size())));
        DocumentPatternEditor editor;
        DXFImportOption options;
        editor.LoadGarmentRecord(garment, QString(), 1000, options, nullptr);

        size_t patterns = 0;
        std::vector<ButtonHead*> heads;
        for (Shape2D* shape : editor.GetPatterns()) {
            if (auto* head = dynamic_cast<ButtonHead*>(shape))
                heads.push_back(head);
            else
                ++patterns;
        }
        EXPECT_EQ(patterns, row.patterns);
        EXPECT_EQ(editor.GetSeamLinePairGroups().size(), row.groups);
        EXPECT_EQ(editor.GetSubLayers().size(), row.subLayers);
        EXPECT_EQ(editor.GetKindItems<Piping>().size() + editor.GetKindItems<Zipper>().size() +
                      editor.GetKindItems<TrimObject>().size() + editor.GetKindItems<Binding>().size(),
                  row.trims);
        EXPECT_TRUE(editor.GetKindItems<ButtonArbiter>().empty());
        if (row.colorways) {
            EXPECT_EQ(Library::GetInstance()->GetColorways().size(), row.colorways);
        }
        // Loose buttons never stay: a head is either anchored or gone.
        ASSERT_EQ(heads.size(), row.button ? 1u : 0u);
        if (row.button) {
            EXPECT_TRUE(heads[0]->IsAnchoredOnLine());
            EXPECT_EQ(heads[0]->GetAnchorLine(), editor.GetPatterns().GetPatternPiece(1));
            EXPECT_FLOAT_EQ(heads[0]->GetHeightOffset(), 1.5f);
        }
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
        editor.GetSubLayers().clear();
    }
}
