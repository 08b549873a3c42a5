// The 3D trims in the started program: the trim anchors come from the
// source the start-up installs; a trim saved as a trim file through the
// window opens again as a new trim, standing on the floor with "Reset";
// copying keeps a copy of each selected trim, and the paste in the 3D
// window glues a new trim to the pattern under the click.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMetaObject>
#include <QSettings>
#include <QTimer>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Action/AvatarWindowMoveObjectAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/BoxTrim.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// A box of 30 × 12 × 4 mm standing 100 mm up and 50 mm to the side.
TrimObject* Buckle()
{
    TrimObject* trim = QuilvanixTest::BuckleTrim().release();
    if (trim != nullptr)
        trim->GetTransformer3D()->SetLocalMatrix(Mat4Translation(vec3(50, 100, 0)));
    return trim;
}

// Answers the next input dialog with the item.
void AnswerNextChoice(const QString& item)
{
    QTimer::singleShot(0, [item] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            dialog->setTextValue(item);
            dialog->accept();
        }
    });
}

void Click(QtView3D* scene, QPointF at)
{
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
}

vec3 MeanPosition(const Pattern& pattern)
{
    vec3 sum(0, 0, 0);
    for (uint32_t i = 0; i < pattern.GetVertexCount(); ++i)
        sum = sum + pattern.GetPositions()[i];
    return sum * (1.0f / static_cast<float>(pattern.GetVertexCount()));
}

} // namespace

TEST(StartedProgramTrims, TrimAnchorsComeFromTheSourceTheStartUpInstalls)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    Pattern square(std::vector<vec2>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    int count = 0;
    mat4 placement;
    const vec3* points = MainFrameBase::GetTrimAnchor(&square, count, placement);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(count, 4);
    EXPECT_FLOAT_EQ(points[2].x, 100.0f);
    EXPECT_FLOAT_EQ(points[2].y, 100.0f);
    ButtonHead bare;
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&bare, count, placement), nullptr) << "a button without outline";
    EXPECT_EQ(count, 0);
}

TEST(StartedProgramTrims, ATrimFileSavedThroughTheWindowOpensAsANewTrim)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    TrimObject* buckle = Buckle();
    ASSERT_NE(buckle, nullptr);
    editor->AddTrim(buckle, nullptr);
    Settle();

    const QString path = program.home.filePath(QStringLiteral("buckle.trm"));
    window->GetSaveDispatcher()->askSaveFileName = [&path](const QString&, const QString& filters, QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return path;
    };
    ASSERT_TRUE(QMetaObject::invokeMethod(window, "OnFileSaveTrim"));
    ASSERT_TRUE(QFileInfo(path).isFile());

    window->askOpenFileName = [&path](const QString&, const QString&, QString*) { return path; };
    AnswerNextChoice(QStringLiteral("Reset"));
    ASSERT_TRUE(QMetaObject::invokeMethod(window, "OnFileLoadTrim"));
    window->askOpenFileName = nullptr;
    Settle();

    const std::vector<TrimObject*>& trims = editor->GetKindItems<TrimObject>();
    ASSERT_EQ(trims.size(), 2u);
    TrimObject* opened = trims[1];
    EXPECT_EQ(opened->GetTrimName(), QStringLiteral("Buckle"));
    EXPECT_NE(opened->GetTrimShape(), buckle->GetTrimShape());
    EXPECT_NEAR(opened->GetExtent(0), 30.0f, 1e-4f);
    const auto [maximum, minimum] = opened->GetBoundingBox();
    EXPECT_NEAR(minimum.y, 0.0f, 1e-3f) << "reset onto the floor";
    EXPECT_NEAR(minimum.x + maximum.x, 0.0f, 1e-3f);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Add Trim"));
    QSettings settings;
    EXPECT_EQ(QDir(settings.value(QStringLiteral("Path/CurrentTrimFilePath")).toString()), QDir(program.home.path()));

    // Copying takes the selected trim only, as an unattached copy.
    Library::GetInstance()->ClearSelection();
    opened->GetTrimShape()->GetMatMeshAt(0)->Select();
    editor->CopySelection(false);
    const std::vector<PatternEditor::CopiedTrim>& copied = *editor->GetCopiedTrims();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].kind, 1);
    ASSERT_NE(copied[0].trim->GetTrimShape(), nullptr);
    EXPECT_NE(copied[0].trim->GetTrimShape(), opened->GetTrimShape());
    EXPECT_EQ(copied[0].trim->GetTransformer3D()->GetParent(), nullptr);
    EXPECT_EQ(copied[0].trim->GetTrimName(), QStringLiteral("Buckle"));
}

// Copy and paste through the window's commands: the selected trim is
// copied, the paste in the 3D window follows the mouse and a click on the
// pattern adds a new trim glued to it, as the step "Paste".
TEST(StartedProgramTrims, APastedTrimIsGluedToThePatternUnderTheClick)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    Quilvanix* window = program.window;
    Library* library = Library::GetInstance();
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_GT(pattern->GetVertexCount(), 10u);
    TrimObject* buckle = Buckle();
    ASSERT_NE(buckle, nullptr);
    editor->AddTrim(buckle, nullptr);
    Settle();

    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    auto* tool = dynamic_cast<AvatarWindowMoveObjectAction*>(scene->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    Camera* camera = scene->GetCurrentCamera();
    const vec2 over = camera->ProjectToWindow(MeanPosition(*pattern));
    // The click gives the 3D window the focus; then only the trim is
    // selected for the copy.
    Click(scene, QPointF(over.x, over.y));
    ASSERT_TRUE(window->Is3DViewFocused());
    library->ClearSelection();
    buckle->GetTrimShape()->GetMatMeshAt(0)->Select();
    window->action_EditCopy->trigger();
    ASSERT_EQ(editor->GetCopiedTrims()->size(), 1u);
    EXPECT_TRUE(editor->GetCopiedPatternList().empty());

    window->action_EditPaste->trigger();
    Settle();
    ASSERT_EQ(tool->GetPasteMode(), 2);
    const int steps = editor->GetCurrentStackPosition();
    // The view takes no move to where the mouse already is.
    const QPointF target(over.x + 3.0, over.y + 3.0);
    SceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, {}, target);
    ASSERT_EQ(tool->GetTrimPlacements().size(), 1u);
    EXPECT_EQ(tool->GetTrimPlacements()[0].pattern, pattern);
    Click(scene, target);
    EXPECT_EQ(tool->GetPasteMode(), 0);

    const std::vector<TrimObject*>& trims = editor->GetKindItems<TrimObject>();
    ASSERT_EQ(trims.size(), 2u);
    TrimObject* pasted = trims[1];
    EXPECT_NE(pasted, buckle);
    EXPECT_EQ(pasted->GetTrimName(), QStringLiteral("Buckle"));
    EXPECT_NE(pasted->GetTrimShape(), buckle->GetTrimShape());
    EXPECT_EQ(pasted->GetGluedPattern(), pattern);
    EXPECT_TRUE(pasted->IsGlued());
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Paste"));
    EXPECT_NEAR(pasted->GetExtent(0), 30.0f, 1e-3f) << "the paste keeps the trim's size";
}
