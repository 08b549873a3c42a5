// The scene prop corpus: each file loaded as a prop, with the outcome its
// table row expects; a refused file adds nothing to the scene or the Library.
#include <gtest/gtest.h>

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Each file is copied out, loaded with the same arguments and judged by the returned root. Refused
// files are checked against counts taken just before the load, loaded ones by the size of their
// box.
TEST(ScenePropCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
    };
    const std::vector<Row> rows = {
        {"good-box.obj", Expect::Loads},           {"good-box.zip", Expect::Loads},
        {"old-dos-box.zip", Expect::Loads},        {"broken-no-model.zip", Expect::Refused},
        {"broken-link.zip", Expect::Refused},      {"broken-cut.zip", Expect::Refused},
        {"broken-checksum.zip", Expect::Refused},  {"broken-no-faces.obj", Expect::Refused},
        {"broken-not-a-zip.zip", Expect::Refused},
    };
    ExpectTableCoversCorpus("SceneProp", NamesOf(rows));
    QTemporaryDir folder;
    // One scene and one Library serve all the rows, and props that load stay in them. Each row
    // therefore takes its own counts and expects a difference, not a fixed total.
    SceneGraph scene;
    Library* library = Library::GetInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Loaded from a copy, as the reader chooses by the file's ending.
        const QString path = folder.filePath(row.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ReadCorpusFile("SceneProp", row.name));
        // The file has to be closed before the load, or buffered bytes could be missing from what
        // the reader sees.
        file.close();
        const size_t children = scene.GetSimulationRoot()->GetChildren().size();
        const size_t shapes = library->GetMaterialShapes().size();
        const int props = library->GetScenePropCount();
        Transformer3D* root = scene.LoadSceneProp(path, 1.0f, false, 0, 1, 2, false, false, false, Mat4Identity());
        EXPECT_EQ(root != nullptr, row.expect == Expect::Loads);
        // A refusal must leave all three counts as they were: the root's children, the material
        // shapes and the props.
        if (root == nullptr) {
            EXPECT_EQ(scene.GetSimulationRoot()->GetChildren().size(), children);
            EXPECT_EQ(library->GetMaterialShapes().size(), shapes);
            EXPECT_EQ(library->GetScenePropCount(), props);
            continue;
        }
        std::vector<MatShape*> rendered;
        root->CollectRenderShapes(rendered);
        // Guards the index 0 below and requires the whole prop to come out as a single rendered
        // shape.
        ASSERT_EQ(rendered.size(), 1u);
        // The box must reach 2 on axis 1 and 3 on axis 2, whether it came from the plain model or
        // from either archive, so a lost scale or swapped axes would show.
        EXPECT_FLOAT_EQ(rendered[0]->GetShape()->GetMax(1), 2.0f);
        EXPECT_FLOAT_EQ(rendered[0]->GetShape()->GetMax(2), 3.0f);
        EXPECT_EQ(library->GetScenePropCount(), props + 1);
    }
}
