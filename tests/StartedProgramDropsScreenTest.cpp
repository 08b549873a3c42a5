// Drops on the started program's windows: a project file dropped on the 3D
// window opens, a picture dropped on its empty space becomes the
// background, a fabric file dropped on a pattern in 3D dresses it, and a
// fabric dragged from the program's list onto a 2D pattern is assigned until
// undone. With QV_SCREENSHOT_DIR=<folder> the pictures go there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/DropEvents.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::FileDropData;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

// The drag as the window system hands it to a window's viewport: it
// enters and moves there, then drops; whether the window took the drop.
bool DropOnViewport(QWidget& viewport, const QMimeData& data, QPoint at)
{
    // The enter event has to go first: QApplication remembers the widget that accepted it and
    // routes the move and the drop there, so without an accepted enter the drop reaches nobody.
    // The events keep only a pointer to the mime data, which must therefore outlive all three
    // calls.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &drop);
    Settle(10);
    // A drop event starts out ignored, so this is true only when a handler accepted it. Accepting
    // says nothing about the effect, so callers check that separately.
    return drop.isAccepted();
}

// The mean of the pattern's 3D vertices, used as a point to aim a drop at. With no vertices it
// returns the origin instead of dividing by zero.
vec3 Middle3D(const Pattern& pattern)
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (uint32_t v = 0; v < pattern.GetVertexCount(); ++v)
        sum = sum + pattern.GetPositions()[v];
    return pattern.GetVertexCount() > 0 ? sum * (1.0f / static_cast<float>(pattern.GetVertexCount())) : sum;
}

// A pattern on the avatar's front, as the arrangement places it.
Pattern* AddFrontPanel(PatternEditor& editor)
{
    auto* pattern = new Pattern(std::vector<vec2>{{-200, 0}, {200, 0}, {200, 450}, {-200, 450}});
    PatternList added(false);
    added.push_back(pattern);
    editor.AddPatterns(added, false, nullptr);
    Settle();
    // If no arrangement goes by that name, the panel stays where AddPatterns left it and is still
    // returned, so the caller gets no sign of it.
    if (Arrangement* front = QuilvanixTest::FindArrangement(QStringLiteral("Front")))
        pattern->AssignArrangement(*front, false, true);
    Settle(10);
    return pattern;
}

} // namespace

// A round trip: two squares are saved, the project is emptied, and the drop has to bring both
// back. The count of two can then come only from the file.
TEST(StartedProgramDrops, AProjectFileDroppedOnThe3DWindowOpens)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    QuilvanixTest::AddSquarePattern(*program.editor);
    QuilvanixTest::AddSquarePattern(*program.editor);
    ASSERT_EQ(program.editor->GetPatterns().size(), 2u);

    const QString projectPath = program.home.filePath(QStringLiteral("dropped.zprj"));
    // Stands in for the save dialog: it picks the first line of the filter list and answers with
    // the fixed path. The path is captured by reference, so the hook may run only while
    // projectPath lives.
    window->GetSaveDispatcher()->askSaveFileName = [&projectPath](const QString&, const QString& filters,
                                                                  QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return projectPath;
    };
    window->actionSave_Project->trigger();
    ASSERT_TRUE(QFileInfo::exists(projectPath));
    window->action_NewFile->trigger();
    Settle(10);
    // The editor is taken from the scene again after the new file, and once more after the drop,
    // so that the counts are read from the editor the scene holds at that moment.
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->GetPatterns().empty());

    View3DWidget* host = window->Get3DViewWidget();
    // An HTML drop naming the file opens nothing.
    QMimeData html;
    // setHtml fills in only the HTML format, with no URL list, so the path is present as text but
    // not as a dropped file.
    html.setHtml(projectPath);
    DropOnViewport(*host, html, host->rect().center());
    EXPECT_TRUE(editor->GetPatterns().empty());

    EXPECT_TRUE(DropOnViewport(*host, *FileDropData({projectPath}), host->rect().center()));
    editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetPatterns().size(), 2u);
}

TEST(StartedProgramDrops, APictureDroppedOnEmpty3DSpaceBecomesTheBackground)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View3DWidget* host = window->Get3DViewWidget();

    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(250, 10, 10));
    const QString path = program.home.filePath(QStringLiteral("sky.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));

    window->Repaint3DWidget();
    Settle(10);
    const QPoint corner(8, host->height() - 8);
    const QImage before = host->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // Guards the colour checks below: a corner already as red as the picture would let them pass
    // without any background.
    ASSERT_NE(qRed(before.pixel(corner)), 250);

    // The corner holds no piece of the garment nor the avatar.
    EXPECT_TRUE(DropOnViewport(*host, *FileDropData({path}), corner));
    window->Repaint3DWidget();
    Settle(20);
    const QImage after = host->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(after, QStringLiteral("drop-background-3d.png")));
    const QRgb shown = after.pixel(corner);
    // The limits leave 50 levels of play around the picture's colour (250, 10, 10): red may fall
    // to just above 200, green and blue may rise to just below 60.
    EXPECT_GT(qRed(shown), 200);
    EXPECT_LT(qGreen(shown), 60);
    EXPECT_LT(qBlue(shown), 60);
}

TEST(StartedProgramDrops, AFabricFileDroppedOnAPatternIn3DDressesIt)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    // Declared after program and so destroyed before it, while the editor it holds still exists.
    const QuilvanixTest::GarmentClearedAtEnd cleared{program.editor};
    Pattern* pattern = AddFrontPanel(*program.editor);
    // Holding the shared pointer keeps the first fabric alive, so a new fabric can't take its
    // address and the pointer comparisons below stay meaningful.
    const std::shared_ptr<Fabric> before = pattern->GetFabric();

    const QString path = program.home.filePath(QStringLiteral("Denim.zfab"));
    // This fabric is only written to disk and never added to the library, so its name on the
    // pattern later shows that the file was read.
    Fabric written;
    written.SetFabricName(QStringLiteral("Denim"));
    ASSERT_TRUE(written.WriteFabricFile(path));

    View3DWidget* host = window->Get3DViewWidget();
    window->Repaint3DWidget();
    Settle(10);
    Camera* camera = host->GetScene()->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The camera projects into device pixels; the drop comes in logical ones.
    const vec2 over = camera->ProjectToWindow(Middle3D(*pattern));
    const double ratio = host->devicePixelRatioF();
    // With a ratio of 2, a projected point (640, 400) becomes the logical point (320, 200).
    const QPoint at(static_cast<int>(over.x / ratio), static_cast<int>(over.y / ratio));
    ASSERT_TRUE(host->rect().contains(at));

    const int position = program.editor->GetCurrentStackPosition();
    EXPECT_TRUE(DropOnViewport(*host, *FileDropData({path}), at));
    ASSERT_NE(pattern->GetFabric(), before);
    EXPECT_EQ(pattern->GetFabric()->GetFabricName(), QStringLiteral("Denim"));
    // The pick under the pointer selected the pattern: a step of its own
    // before the fabric's.
    EXPECT_TRUE(pattern->IsSelected());
    EXPECT_EQ(program.editor->GetCurrentStackPosition(), position + 2);

    QuilvanixTest::UndoTo(*window, *program.editor, position);
    // Compares pointers: undo must give back the very same fabric object, not an equal copy.
    EXPECT_EQ(pattern->GetFabric(), before);
}

TEST(StartedProgramDrops, AFabricDraggedFromTheListOntoA2DPatternIsAssignedUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const std::shared_ptr<Fabric> before = pattern->GetFabric();

    Library* library = Library::GetInstance();
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QStringLiteral("Dragged"));
    library->AddFabric(fabric, false, false);
    // The drag carries this index rather than the fabric itself, so the fabric must be in the
    // library first.
    const int index = library->GetFabricIndex(fabric);
    ASSERT_GE(index, 0);

    View2DWidget* host = window->Get2DViewWidget();
    editor->FitCameraToShapes({pattern});
    // The view is fitted and drawn before the map is built, because the camera takes the
    // viewport's size when it draws.
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    // This drop goes to the graphics scene, not to the viewport, so the pixel is converted to
    // scene coordinates. The point (0, 200) is the middle of the square, which spans -200 to 200
    // across and 0 to 400 up.
    const QPointF at = host->GetView()->mapToScene(map.ToPixel(vec2(0.0f, 200.0f)));

    // The list's drag: the fabric's index under the fabric format, from a
    // widget of the program.
    const int position = editor->GetCurrentStackPosition();
    auto data = QuilvanixTest::ListDropData(QStringLiteral("34"), QByteArray::number(index));
    EXPECT_TRUE(QuilvanixTest::DropOnScene(*host->GetScene(), *data, at, window));
    // The pattern must share the library's own object here, whereas the tests that drop a file can
    // only compare names.
    EXPECT_EQ(pattern->GetFabric(), fabric);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);
    window->Repaint2DWidget();
    Settle(10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("drop-fabric-2d.png")));

    QuilvanixTest::UndoTo(*window, *editor, position);
    EXPECT_EQ(pattern->GetFabric(), before);
}

TEST(StartedProgramDrops, AFabricFileDroppedOnA2DPatternIsAssignedUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const std::shared_ptr<Fabric> before = pattern->GetFabric();

    // The capital extension checks that the drop recognises a fabric file whatever the case of its
    // suffix.
    const QString path = program.home.filePath(QStringLiteral("Linen.ZFAB"));
    Fabric written;
    written.SetFabricName(QStringLiteral("Linen"));
    ASSERT_TRUE(written.WriteFabricFile(path));

    View2DWidget* host = window->Get2DViewWidget();
    editor->FitCameraToShapes({pattern});
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    const int position = editor->GetCurrentStackPosition();
    // Beside the pattern the file finds nothing to dress.
    QuilvanixTest::Messages().Reset();
    // The point lies 400 mm right of the square's edge at x = 200. The window still accepts the
    // drop, but it answers with a message and records no step.
    EXPECT_TRUE(DropOnViewport(*host, *FileDropData({path}), map.ToPixel(vec2(600.0f, 200.0f))));
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), QStringList{QStringLiteral("Please apply to a Pattern.")});
    EXPECT_EQ(editor->GetCurrentStackPosition(), position);

    EXPECT_TRUE(DropOnViewport(*host, *FileDropData({path}), map.ToPixel(vec2(0.0f, 200.0f))));
    ASSERT_NE(pattern->GetFabric(), before);
    EXPECT_EQ(pattern->GetFabric()->GetFabricName(), QStringLiteral("Linen"));
    // Counted from before the missed drop, so the two drops together add one step. The drop in the
    // 3D window adds two, since its pick also records a selection.
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);

    QuilvanixTest::UndoTo(*window, *editor, position);
    EXPECT_EQ(pattern->GetFabric(), before);
}
