// The project package corpus: each package loaded into a scene with the
// outcome its row expects; a refused one leaves the scene as it was, a
// loaded one places its linked prop member.
#include <gtest/gtest.h>

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Each package is written to a temporary folder and loaded by its path. Refusal shows as a null
// root, and the counts taken before the load tell whether anything was left behind.
TEST(ProjectPackageCorpus, EachPackageLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"good-v12.zip", Expect::Loads},
        {"full-v12.zip", Expect::Loads},
        {"old-v9.zip", Expect::LoadsAsOld},
        {"old-v7.zip", Expect::LoadsAsOld},
        {"broken-no-meta.zip", Expect::Refused},
        {"broken-v13.zip", Expect::Refused},
        {"broken-entry-outside.zip", Expect::Refused},
        {"broken-not-a-zip.zip", Expect::Refused},
    };
    ExpectTableCoversCorpus("ProjectPackage", NamesOf(rows));
    QTemporaryDir folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // The scene is new for each row, but the Library is one shared instance that earlier rows
        // have used. Its prop count is therefore compared with the value before the load, not with
        // zero.
        SceneGraph scene;
        Library* library = Library::GetInstance();
        const QString path = folder.filePath(row.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ReadCorpusFile("ProjectPackage", row.name));
        // Closing writes out the buffered bytes, so the loader finds the whole package when it
        // opens the path.
        file.close();
        const size_t children = scene.GetSimulationRoot()->GetChildren().size();
        const int props = library->GetScenePropCount();
        QString clothIds;
        QString texture;
        bool addMode = false;
        Transformer3D* root = scene.LoadProjectFile(path, nullptr, nullptr, clothIds, false, false, false, true,
                                                    addMode, true, true, texture);
        EXPECT_EQ(root != nullptr, row.expect != Expect::Refused);
        if (root == nullptr) {
            EXPECT_EQ(scene.GetSimulationRoot()->GetChildren().size(), children);
            EXPECT_EQ(library->GetScenePropCount(), props);
            continue;
        }
        // Must be exactly one more, as the old count is used as an index next.
        ASSERT_EQ(library->GetScenePropCount(), props + 1);
        // The old count is the index of the prop just added: with 2 props before the load, the new
        // one is at index 2.
        SceneProp* prop = library->GetScenePropById(library->GetScenePropIdAt(props));
        ASSERT_NE(prop, nullptr);
        // The value map and version 9 carry each prop's own transform.
        EXPECT_EQ(Mat4GetTranslation(prop->GetMatrix()).z, row.name == QLatin1String("old-v7.zip") ? 0.0f : 500.0f);
        // Done while this row's scene still exists; the scene ends with the pass, the Library does
        // not.
        prop->Clear();
    }
}
