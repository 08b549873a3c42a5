// The started program's scene archive export: the File menu's Ogawa kind
// writes the garment as the archive's cloth mesh, which our own reader
// reads back; the HDF5 kind is refused with a message and writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "Dialog/DialogImportOBJ.h"
#include "FileType.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/MeshIndexMaps.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "ui_ImportOBJ.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

AbcObjectId ChildNamed(const AbcArchiveReader& reader, AbcObjectId parent, const QString& name)
{
    for (AbcObjectId child : reader.GetChildren(parent)) {
        if (reader.GetHeader(child).name == name)
            return child;
    }
    return kAbcNoObject;
}

class StartedProgramAlembicExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
        ASSERT_TRUE(folder.isValid());
        window->GetSaveDispatcher()->askSaveFileName = [this](const QString&, const QString&, QString*) {
            ++saveAsked;
            return savePath;
        };
        window->askMeshExportOptions = [this](int kind, MeshExchangeOption& options) {
            ++optionsAsked;
            askedKind = kind;
            options.weldType = 2;
            options.includeAvatarShape = withAvatars;
            asked = options;
            return true;
        };
    }

    StartedWindow program;
    Quilvanix* window = nullptr;
    QTemporaryDir folder;
    QString savePath;
    int saveAsked = 0;
    int optionsAsked = 0;
    int askedKind = -1;
    bool withAvatars = false;
    MeshExchangeOption asked;
};

} // namespace

TEST_F(StartedProgramAlembicExport, OgawaExportOfTheGarmentReadsBack)
{
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), static_cast<MainFrameBase*>(window));
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    Settle(20);
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    ASSERT_FALSE(cloth->CollectPatterns().empty());
    // A few steps of simulation, so that the cloth has its solver mesh.
    window->action_SimStop->setChecked(false);
    window->action_SimStop->trigger();
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (window->action_SimStop->isChecked())
        window->action_SimStop->trigger();
    Settle(20);
    // Simulating may make the cloth controller anew.
    cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    EXPECT_TRUE(cloth->HasSimulationMesh());

    savePath = folder.filePath(QStringLiteral("garment.abc"));
    window->action_Export_Alembic_OGAWA->trigger();
    Settle(20);
    EXPECT_EQ(saveAsked, 1);
    ASSERT_EQ(optionsAsked, 1);
    EXPECT_EQ(askedKind, FileType::AlembicOgawa);
    ASSERT_FALSE(asked.objects.empty());

    MeshIndexMaps maps;
    cloth->FillMeshIndexMaps(asked, maps);
    ASSERT_GT(maps.vertexCount, 0u);
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(savePath), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    const AbcObjectId parent = ChildNamed(reader, kAbcTopObject, QStringLiteral("cloth_parent"));
    ASSERT_NE(parent, kAbcNoObject);
    const AbcObjectId mesh = ChildNamed(reader, parent, QStringLiteral("cloth_shape_0"));
    ASSERT_NE(mesh, kAbcNoObject);
    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
    EXPECT_EQ(sample.positions.size(), maps.vertexCount);
    EXPECT_FALSE(sample.faceCounts.empty());
    for (int32_t index : sample.faceIndices) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int32_t>(sample.positions.size()));
    }

    // With the avatars, the default avatar's tree follows the garment, its
    // skinned shapes as meshes of their skins.
    withAvatars = true;
    savePath = folder.filePath(QStringLiteral("scene.abc"));
    window->action_Export_Alembic_OGAWA->trigger();
    Settle(20);
    ASSERT_EQ(optionsAsked, 2);
    AbcArchiveReader scene;
    ASSERT_EQ(scene.Open(savePath), AbcOpenStatus::Opened) << scene.GetError().toStdString();
    EXPECT_EQ(scene.GetChildren(kAbcTopObject).size(), 2u);
    size_t avatarMeshes = 0;
    for (AbcObjectId object = 0; object < static_cast<AbcObjectId>(scene.GetObjectCount()); ++object) {
        const AbcObjectHeader& header = scene.GetHeader(object);
        if (header.kind != AbcObjectKind::PolyMesh || header.fullName.startsWith(QStringLiteral("/cloth_parent/")))
            continue;
        AbcPolyMeshSample skin;
        if (scene.GetSampleCount(object) > 0 && scene.ReadPolyMeshSample(object, AbcSampleSelector::AtIndex(0), skin) &&
            !skin.positions.empty())
            ++avatarMeshes;
    }
    EXPECT_GT(avatarMeshes, 0u);
    optionsAsked = 1;

    // The other layout is refused by name and leaves no file.
    QuilvanixTest::Messages().Reset();
    savePath = folder.filePath(QStringLiteral("layout.abc"));
    window->action_Export_Alembic_HDF5->trigger();
    Settle(20);
    EXPECT_EQ(optionsAsked, 1);
    EXPECT_FALSE(QFileInfo::exists(savePath));
    bool named = false;
    for (const QString& text : QuilvanixTest::Messages().Texts())
        named = named || (text.contains(QStringLiteral("HDF5")) && text.contains(QStringLiteral("Ogawa")));
    EXPECT_TRUE(named) << QuilvanixTest::Messages().Texts().join(QStringLiteral(" | ")).toStdString();
}

// Without an answer from the test the window asks the mesh exchange dialog
// in its archive export mode; its OK writes the garment it lists.
TEST_F(StartedProgramAlembicExport, TheExportOptionsDialogChoosesWhatIsWritten)
{
    window->askMeshExportOptions = nullptr;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    Settle(20);

    bool dialogSeen = false;
    QString title;
    int tries = 0;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<DialogImportOBJ*>(QApplication::activeModalWidget());
        if (dialog == nullptr && ++tries < 200) {
            QTimer::singleShot(50, answer);
            return;
        }
        if (dialog == nullptr) {
            for (auto* running : window->findChildren<DialogImportOBJ*>())
                running->reject();
            return;
        }
        dialogSeen = true;
        title = dialog->GetKindName();
        Settle(10);
        EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*dialog, QStringLiteral("alembic_export_options.png")));
        dialog->GetForm()->okButton->click();
    };
    savePath = folder.filePath(QStringLiteral("dialog.abc"));
    QTimer::singleShot(50, answer);
    window->action_Export_Alembic_OGAWA->trigger();
    Settle(20);
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(title, QStringLiteral("EXPORT_ALEMBIC"));
    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(savePath), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    const AbcObjectId parent = ChildNamed(reader, kAbcTopObject, QStringLiteral("cloth_parent"));
    ASSERT_NE(parent, kAbcNoObject);
    EXPECT_NE(ChildNamed(reader, parent, QStringLiteral("cloth_shape_0")), kAbcNoObject);
}
