// The started program's FBX export: the File menu's FBX kind writes the
// draped garment, which an independent reader reads back with the cloth's
// faces and extent.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"
#include "support/MeshReadBack.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

class StartedProgramFbxExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
        ASSERT_TRUE(folder.isValid());
        window->GetSaveDispatcher()->askSaveFileName = [this](const QString&, const QString&, QString*) {
            return savePath;
        };
        window->askMeshExportOptions = [this](int kind, MeshExchangeOption& options) {
            ++optionsAsked;
            askedKind = kind;
            options.weldType = 2;
            options.singleObject = true;
            options.asciiFile = false;
            // Centimetres: the file's unit is the one it is written in.
            options.scale = 0.1f;
            asked = options;
            return true;
        };
    }

    StartedWindow program;
    Quilvanix* window = nullptr;
    QTemporaryDir folder;
    QString savePath;
    int optionsAsked = 0;
    int askedKind = -1;
    MeshExchangeOption asked;
};

} // namespace

TEST_F(StartedProgramFbxExport, TheDrapedGarmentReadsBackWithItsFacesAndExtent)
{
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    Settle(20);
    // A few steps of simulation, so that the garment is draped.
    window->action_SimStop->setChecked(false);
    window->action_SimStop->trigger();
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (window->action_SimStop->isChecked())
        window->action_SimStop->trigger();
    Settle(20);
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    ASSERT_TRUE(cloth->HasSimulationMesh());

    savePath = folder.filePath(QStringLiteral("garment.fbx"));
    window->action_ExportFBX->trigger();
    Settle(20);
    ASSERT_EQ(optionsAsked, 1);
    EXPECT_EQ(askedKind, FileType::Fbx);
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
