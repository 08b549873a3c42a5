// The OBJ package corpus: each archive of tests/data/ObjPackage/ read by
// ObjLoader, which takes out only the model and the files it names.
#include <gtest/gtest.h>

#include <vector>

#include "Source/Common/MeshExchange/ObjArchive.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Puts each archive through two readers in turn, ObjArchive on its own and then ObjLoader by path,
// and expects both to give the same verdict. A refused archive must also leave an empty list of
// extracted paths.
TEST(ObjPackageCorpus, EachArchiveReadsOrIsRefused)
{
    struct Row {
        QString name;
        Expect expect;
        int extracted;
        // Compared only for rows that load; the -1 in refused rows is never read.
        int materialIndex;
    };
    const std::vector<Row> rows = {
        {"model.zip", Expect::Loads, 3, 0},
        {"no-model.zip", Expect::Refused, 0, -1},
        {"escaping-names.zip", Expect::Loads, 2, 0},
        {"longer-than-declared.zip", Expect::Refused, 0, -1},
    };
    ExpectTableCoversCorpus("ObjPackage", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        const QString path = CorpusPath("ObjPackage", row.name);
        ObjArchive archive;
        EXPECT_EQ(archive.Extract(path), row.expect == Expect::Loads);
        EXPECT_EQ(archive.GetExtractedPaths().size(), row.extracted);
        const ObjLoader loader(path);
        EXPECT_EQ(loader.IsLoaded(), row.expect == Expect::Loads);
        if (row.expect == Expect::Loads) {
            // The size is a fatal check because the next line indexes element 0, which an empty
            // list would not have.
            ASSERT_EQ(loader.GetMeshes().size(), 1u);
            EXPECT_EQ(loader.GetMeshes()[0].materialIndex, row.materialIndex);
        }
    }
}
