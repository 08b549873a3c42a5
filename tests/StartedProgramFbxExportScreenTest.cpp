// The started program's FBX export: the File menu's FBX kind writes the
// draped garment, which an independent reader reads back with the cloth's
// faces and extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QFileInfo>

#include "FileType.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "support/MeshReadBack.h"
#include "support/widgets/StartedMeshExchange.h"

using namespace Quilvane;
using QuilvanixTest::Settle;

namespace {

class StartedProgramFbxExport : public QuilvanixTest::StartedMeshExportTest {
protected:
    void AnswerOptions(MeshExchangeOption& options) override
    {
        options.weldType = 2;
        options.singleObject = true;
        options.asciiFile = false;
        // Centimetres: the file's unit is the one it is written in.
        options.scale = 0.1f;
    }
};

} // namespace

TEST_F(StartedProgramFbxExport, TheDrapedGarmentReadsBackWithItsFacesAndExtent)
{
    ASSERT_NO_FATAL_FAILURE(QuilvanixTest::DrapeSquareBriefly(*window));
    ClothController* cloth = QuilvanixTest::CurrentCloth();
    ASSERT_TRUE(cloth->HasSimulationMesh());

    savePath = folder.filePath(QStringLiteral("garment.fbx"));
    window->action_ExportFBX->trigger();
    Settle(20);
    ASSERT_EQ(askedKinds, std::vector<int>{FileType::Fbx});
    ASSERT_FALSE(asked.objects.empty());
    ASSERT_TRUE(QFileInfo(savePath).isFile());

    const QuilvanixTest::MeshReadBack back = QuilvanixTest::ReadMeshBack(savePath.toStdString());
    ASSERT_TRUE(back.read) << back.error;
    EXPECT_GT(back.faces, 0u);
    EXPECT_TRUE(back.hasNormals);
    // The draped cloth's extent, in centimetres.
    const Mesh& mesh = *cloth;
    ASSERT_FALSE(mesh.arrPosition.empty());
    vec3 low = mesh.arrPosition.front();
    vec3 high = low;
    for (const vec3& p : mesh.arrPosition) {
        low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    constexpr double kTolerance = 1e-2;
    EXPECT_NEAR(back.lowest.x, low.x * 0.1, kTolerance);
    EXPECT_NEAR(back.lowest.y, low.y * 0.1, kTolerance);
    EXPECT_NEAR(back.lowest.z, low.z * 0.1, kTolerance);
    EXPECT_NEAR(back.highest.x, high.x * 0.1, kTolerance);
    EXPECT_NEAR(back.highest.y, high.y * 0.1, kTolerance);
    EXPECT_NEAR(back.highest.z, high.z * 0.1, kTolerance);
}
