// The 3D node records: each file read by the node loader with the outcome its
// row expects; a record that loads whole writes back the same record.
#include <gtest/gtest.h>

#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// nodes counts what CollectSubtree gives and renderShapes the entries of the map filled by
// CollectMatShapes. For a refused record neither is compared, since no node is built.
struct Row {
    QString name;
    Expect expect;
    size_t nodes; // in the loaded subtree, the root included
    size_t renderShapes;
};

// Saved IDs differ from those of the nodes the loader made.
KqVariantMap WithoutIds(const KqVariantMap& map);

// Works with the map overload by mutual recursion: maps go to that overload, lists are rebuilt
// entry by entry, and other values come back as they are. This reaches IDs at any depth, such as
// in a map that sits in a list inside another map.
KqVariant WithoutIds(const KqVariant& value)
{
    KqVariantMap map;
    KqVariantArray list;
    if (value.Kind() == KQVARIANT_MAP && value.toMap(map))
        return KqVariantFromMap(WithoutIds(map));
    if (value.Kind() == KQVARIANT_LIST && value.toList(list)) {
        // The entries are replaced in the local list, which was filled from value, and a new value
        // is then made from it.
        for (KqVariant& entry : list)
            entry = WithoutIds(entry);
        return KqVariantFromList(list);
    }
    return value;
}

// Builds a new map and leaves the argument alone, so the record that was read can still be used
// after the comparison.
KqVariantMap WithoutIds(const KqVariantMap& map)
{
    KqVariantMap out;
    for (const auto& [key, value] : map.GetEntries()) {
        if (key != "uiID")
            KqVariantMapInsert(out, key, WithoutIds(value));
    }
    return out;
}

} // namespace

// Refusal happens while the bytes are parsed; once a map exists the loader is expected to build
// what it can. wrong-kinds.rec still gives 2 nodes without shapes, and deep.rec gives exactly 256
// nodes with the root counted.
TEST(Transformer3DRecordCorpus, EachRecordReadsAsItsRowSays)
{
    const std::vector<Row> rows = {
        {"tree.rec", Expect::Loads, 3, 2},
        {"wrong-kinds.rec", Expect::LoadsPartly, 2, 0},
        {"deep.rec", Expect::LoadsPartly, 256, 0},
        {"truncated.rec", Expect::Refused, 0, 0},
    };
    const QString folder = QStringLiteral("Transformer3DRecord");
    ExpectTableCoversCorpus(folder, NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QByteArray bytes = ReadCorpusFile(folder, row.name);
        KqVariantMap record;
        const bool parsed =
            KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
        EXPECT_EQ(parsed, row.expect != Expect::Refused);
        if (!parsed)
            continue;
        Transformer3D root;
        root.LoadStandalone(record, nullptr, 0, QString());
        std::vector<Transformer3D*> nodes;
        // The collected nodes and shapes are bare pointers into the tree under root, so they may
        // not be used after DeleteChildren at the end of the loop.
        root.CollectSubtree(nodes);
        EXPECT_EQ(nodes.size(), row.nodes);
        std::map<unsigned int, MatShape*> shapes;
        root.CollectMatShapes(shapes, false);
        EXPECT_EQ(shapes.size(), row.renderShapes);
        if (row.expect == Expect::Loads) {
            EXPECT_EQ(root.GetName(), QStringLiteral("Avatar"));
            ASSERT_NE(root.GetChild3D(0), nullptr);
            EXPECT_EQ(root.GetChild3D(0)->GetType(), ELEMENT_JOINT);
            EXPECT_EQ(root.GetChild3D(0)->GetName(), QStringLiteral("Pelvis"));
            // The world position is read only after the matrices have been brought up to date from
            // the root down.
            root.UpdateWorldMatrix();
            EXPECT_FLOAT_EQ(root.GetChild3D(0)->GetWorldPosition().y, 960.0f);
            MatShape* body = root.FindFirstRenderShape();
            ASSERT_NE(body, nullptr);
            // The count is asserted before mesh 0 is asked for, and its material before the colour
            // is read, so a wrong record fails the test and does not crash it.
            ASSERT_EQ(body->GetMatMeshCount(), 1u);
            ASSERT_NE(body->GetMatMeshAt(0)->GetMaterial(), nullptr);
            EXPECT_FLOAT_EQ(body->GetMatMeshAt(0)->GetMaterial()->GetColor().x, 0.8f);
            EXPECT_FLOAT_EQ(body->GetMatMeshAt(0)->GetMaterial()->GetColor().y, 0.6f);
            KqVariantMap again;
            root.Save(again);
            // The IDs are taken out on both sides, as a direct comparison would fail for a tree
            // that is otherwise the same.
            EXPECT_TRUE(WithoutIds(again) == WithoutIds(record));
        }
        root.DeleteChildren();
    }
}
