// The 2D window's cursors, and the cursor images both windows load.
#include <set>

#include <QBuffer>
#include <QCursor>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSettings>
#include <gtest/gtest.h>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/DocumentPatternEditor.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/ViewControlCodes.h"

using namespace Quilvane;

namespace {

// Checks which cursor the 2D window shows for an id, and that the cursor images in the resources
// match the list of names kept here. Images are compared pixel by pixel: what the viewport shows
// goes through ImageOf, the expected file through Resource. UpdateCursor remembers the last id it
// applied and ignores a repeat, so tests that change some state in between first ask for another
// id.
const QString kCursors = QStringLiteral(":/Quilvanix/Resources/Cursors/");

QImage ImageOf(const QCursor& cursor)
{
    // Both helpers convert to the same pixel format, so a difference between two images comes from
    // the picture and not from how it is stored.
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Resource(const QString& name)
{
    // Loaded as a pixmap first, the same form in which a cursor holds its picture. The names
    // without an extension work too, because Qt then recognises the format from the data.
    return QPixmap(kCursors + name).toImage().convertToFormat(QImage::Format_ARGB32);
}

class QtView2DCursor : public ::testing::Test {
protected:
    void SetUp() override { graphicsView.setScene(&view); }

    // The cursor is read from the viewport, the child widget that lies under the mouse, not from
    // the graphics view around it.
    QCursor Shown() const { return graphicsView.viewport()->cursor(); }

    // The scene is declared before the graphics view and so is destroyed after it; the graphics
    // view does not own the scene it shows.
    QtView2D view{nullptr};
    QGraphicsView graphicsView;
};

} // namespace

// Compares the list with the resources in both directions. Each name has to exist, and the number
// of files found has to equal the number of names, so an image added without a name fails as well.
TEST(CursorImages, EveryCursorTheWindowsNameIsShippedAndEachLooksDifferent)
{
    // The names of the 2D and the 3D window's cursor tables.
    QStringList named = {"2D_Annotation_Add.png",
                         "2D_Annotation_Add_Over.png",
                         "2D_Annotation_Edit.png",
                         "2D_Curve_Add.png",
                         "2D_Curve_Modi.png",
                         "2D_Curve_Point.png",
                         "2D_Curve_RoundCorner.png",
                         "2D_Edit_Pattern.png",
                         "2D_Edit_Transform.png",
                         "2D_Grading_Edit.svg",
                         "2D_InnerShape_Circle.png",
                         "2D_InnerShape_Dart.png",
                         "2D_InnerShape_Polygon.png",
                         "2D_InnerShape_Rectangle.png",
                         "2D_Move_Point.png",
                         "2D_Move_Rotate.png",
                         "2D_Move_Shape.png",
                         "2D_Nouch_Edit.svg",
                         "2D_Pattern_DotTransform.png",
                         "2D_Pattern_Symbol.svg",
                         "2D_Pattern_Symbol_Instruction.svg",
                         "2D_Pleat_Fold",
                         "2D_Pleat_Sewing",
                         "2D_Puckering_Edit.png",
                         "2D_Puckering_Seamline.png",
                         "2D_Puckering_Segment.png",
                         "2D_Seam_Edit.svg",
                         "2D_Shape_Circle.png",
                         "2D_Shape_Polygon",
                         "2D_Shape_Rectangle.png",
                         "2D_Shape_Trace.png",
                         "2D_Slash_And_Spread.svg",
                         "2D_Sublayer.png",
                         "2D_UV_Edit.png",
                         "3D_AddLinePin.png",
                         "3D_Add_Linear_Distance_Measure.png",
                         "3D_AvatarTape_Circum.png",
                         "3D_AvatarTape_Edit.png",
                         "3D_AvatarTape_Height.png",
                         "3D_BasicLine.png",
                         "3D_BasicLine_Edit.png",
                         "3D_Binding.svg",
                         "3D_Button.png",
                         "3D_Button_Edit.png",
                         "3D_Button_Hole.png",
                         "3D_Button_Lock.png",
                         "3D_Cut_Line_Draw.png",
                         "3D_Cut_Line_Edit.png",
                         "3D_Edit_3D_Garment_Measure.png",
                         "3D_Fold.png",
                         "3D_Glue.png",
                         "3D_Line_Avatar_Add.svg",
                         "3D_Line_Avatar_Edit.svg",
                         "3D_Line_Avatar_Flattening.svg",
                         "3D_Measure.png",
                         "3D_Obj_Transform.png",
                         "3D_Pan.png",
                         "3D_Piping.svg",
                         "3D_Point.png",
                         "3D_Press.png",
                         "3D_Rotate.png",
                         "3D_Round_Garment_Measure.png",
                         "3D_SimTape.png",
                         "3D_Simulation_Off.png",
                         "3D_Simulation_On.png",
                         "3D_Tack_Avatar.png",
                         "3D_Tack_Edit.png",
                         "3D_Tack_Line_Add.svg",
                         "3D_Tack_Line_Avatar.svg",
                         "3D_Tack_Line_Edit.svg",
                         "3D_Tack_Pattern.png",
                         "3D_Zipper_Add.png",
                         "3D_Zoom.png",
                         "Common_Selvage.png",
                         "Common_Sewing_Edit.png",
                         "Common_Sewing_Free.png",
                         "Common_Sewing_Free_MN.png",
                         "Common_Sewing_Normal.png",
                         "Common_Sewing_Normal_MN.png",
                         "Common_Steam_Del.png",
                         "Common_Steam_None.png",
                         "Common_Steam_Press.png",
                         "Common_Stitch_Edit.png",
                         "Common_Stitch_Free.png",
                         "Common_Stitch_Normal.png",
                         "Common_Stitch_Sewing.png",
                         "Common_Texture_Print.png",
                         "Common_Texture_Save.png",
                         "Common_Texture_Sel.png",
                         "Common_Texture_Snap.png",
                         "spoid.png"};
    for (const char* window : {"2D", "3D"}) {
        for (const char* family :
             {"Selection_Box", "Selection_Lasso", "Selection_Point", "Pinning_Box", "Pinning_Lasso", "Pinning_Point"}) {
            // Two windows, six families and four forms give 48 further names, such as
            // 2D_Selection_Box_Plus.png or, with the empty form, 3D_Pinning_Lasso.png.
            for (const char* form : {"", "_Plus", "_Minus", "_PlusMinus"})
                named << QStringLiteral("%1_%2%3.png").arg(window, family, form);
        }
    }
    for (const QString& name : named)
        EXPECT_TRUE(QFile::exists(kCursors + name)) << name.toStdString();

    // Every shipped cursor loads as a 32 by 32 picture of its own, the
    // extension-less names as PNG data.
    std::set<QByteArray> pictures;
    int count = 0;
    // Lists only the files directly in the folder; without a flag for subdirectories the iterator
    // does not descend.
    QDirIterator shipped(kCursors, QDir::Files);
    while (shipped.hasNext()) {
        const QString path = shipped.next();
        SCOPED_TRACE(path.toStdString());
        ++count;
        const QPixmap pixmap(path);
        // Stops the test here, because the checks below read the pixels.
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        // The folder part of the path has no dot, so a dot can only come from the file name. The
        // reader looks at the content to tell the format.
        if (!path.contains('.')) {
            EXPECT_EQ(QImageReader(path).format(), QByteArray("png"));
        }
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // The raw pixels serve as the key of the set. A second file with the same picture is not
        // inserted and makes the check fail, even under a different name.
        EXPECT_TRUE(
            pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())).second);
        // The top right corner stands for the surroundings of the drawing: a picture with an
        // opaque background would have a visible pixel there.
        EXPECT_TRUE(image.hasAlphaChannel() && image.pixelColor(31, 0).alpha() == 0)
            << "a cursor is transparent around its drawing";
    }
    // A name entered twice in the list would also upset this count.
    EXPECT_EQ(count, named.size());
}

TEST_F(QtView2DCursor, IdsShowTheirImageWithItsHotSpot)
{
    struct Case {
        int id;
        const char* image;
        QPoint hotSpot;
    };
    // Several ids share one picture, such as 12 and 24 or 141 and 142, so an id cannot be worked
    // out from the image. A hot spot of 0, 0 is the top left corner, whereas Qt's own default
    // would be the centre, 16, 16 in a 32 by 32 picture.
    const Case cases[] = {
        {1, "3D_Pan.png", {0, 0}},
        {10, "2D_Move_Rotate.png", {10, 9}},
        {12, "2D_Move_Shape.png", {11, 11}},
        {24, "2D_Move_Shape.png", {11, 11}},
        {14, "2D_Shape_Polygon", {4, 4}},
        {28, "2D_InnerShape_Circle.png", {4, 4}},
        {29, "Common_Texture_Print.png", {0, 0}},
        {135, "Common_Texture_Print.png", {0, 0}},
        {36, "Common_Selvage.png", {0, 0}},
        {108, "2D_Pinning_Point_PlusMinus.png", {0, 0}},
        {125, "2D_Pleat_Fold", {0, 0}},
        {132, "2D_Slash_And_Spread.svg", {0, 0}},
        {137, "2D_Annotation_Add.png", {0, 12}},
        {141, "2D_Pattern_Symbol.svg", {0, 12}},
        {142, "2D_Pattern_Symbol.svg", {0, 12}},
        {143, "2D_Pattern_Symbol_Instruction.svg", {0, 0}},
        {144, "2D_Pattern_Symbol_Instruction.svg", {0, 0}},
        {145, "2D_Grading_Edit.svg", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        view.UpdateCursor(c.id);
        const QCursor cursor = Shown();
        // Checked first because a system shape carries no picture to compare.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(ImageOf(cursor), Resource(c.image));
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
    }
}

TEST_F(QtView2DCursor, ResizeIdsShowTheSystemShapesAndUnknownIdsTheArrow)
{
    const std::pair<int, Qt::CursorShape> cases[] = {
        {5, Qt::SizeBDiagCursor}, {6, Qt::SizeVerCursor}, {7, Qt::SizeFDiagCursor}, {8, Qt::SizeHorCursor},
        {0, Qt::ArrowCursor},     {3, Qt::ArrowCursor},   {4, Qt::ArrowCursor},     {146, Qt::ArrowCursor},
    };
    for (const auto& [id, shape] : cases) {
        SCOPED_TRACE(id);
        // Starts each case from a picture cursor. Without this an id that is ignored would still
        // pass in the arrow cases, since the arrow is also what a fresh widget shows.
        view.UpdateCursor(12);
        view.UpdateCursor(id);
        EXPECT_EQ(Shown().shape(), shape);
    }
}

// The picture for id 13 depends on a flag in the editor, but the flag is read only when the id is
// applied. Setting it while 13 is shown changes nothing; going to 0 and back to 13 brings up the
// other image.
TEST_F(QtView2DCursor, TheEditPatternImageFollowsTransformPointAndLineOnlyWhenTheIdChanges)
{
    QuilvanixTest::DocumentPatternEditor editor;
    view.SetPatternEditor(&editor);
    view.UpdateCursor(13);
    EXPECT_EQ(ImageOf(Shown()), Resource("2D_Edit_Pattern.png"));
    editor.SetTransformPointAndLine(true);
    view.UpdateCursor(13);
    EXPECT_EQ(ImageOf(Shown()), Resource("2D_Edit_Pattern.png")) << "the same id again changes nothing";
    view.UpdateCursor(0);
    view.UpdateCursor(13);
    EXPECT_EQ(ImageOf(Shown()), Resource("2D_Pattern_DotTransform.png"));
    EXPECT_EQ(Shown().hotSpot(), QPoint(0, 0));
}

TEST_F(QtView2DCursor, TheSteamBrushShowsWhetherTheToolButtonIsDown)
{
    // Without an editor there is no brush to show.
    view.UpdateCursor(130);
    EXPECT_EQ(Shown().shape(), Qt::ArrowCursor);

    RecordingMainFrame frame;
    Fake2DWindow window;
    frame.Set2DWindowHost(&window);
    QuilvanixTest::DocumentPatternEditor editor;
    view.SetPatternEditor(&editor);
    // The last id asked for was 130, without an editor. Another id in between makes the next 130
    // count as a change.
    view.UpdateCursor(0);
    view.UpdateCursor(130);
    EXPECT_EQ(ImageOf(Shown()), Resource("Common_Steam_None.png"));
    EXPECT_EQ(Shown().hotSpot(), QPoint(20, 21));

    // A tool click sets the editor's flag.
    {
        QSettings settings;
        // Writes a known mouse preset, so that the press below does not depend on settings from
        // elsewhere. The inner block ends the life of the settings object, which stores its
        // changes, before the editor handles the press.
        settings.beginGroup(QStringLiteral("preference/View Control"));
        ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));
    }
    // No keys and only the left button are held, so the press is a plain click.
    Library::GetInstance()->SetHeldKeyBits(0);
    Library::GetInstance()->SetHeldMouseButtons(QuilvanixTest::kLeft);
    vec2 point(10, 10);
    int cursor = -1;
    editor.PreprocessPress(point, point, cursor, false);
    // Confirms the flag before the picture, so a failure shows whether the press or the cursor is
    // at fault.
    ASSERT_TRUE(editor.IsToolButtonDown());
    view.UpdateCursor(0);
    view.UpdateCursor(130);
    EXPECT_EQ(ImageOf(Shown()), Resource("Common_Steam_Press.png"));
    // The pressed brush has its hot spot one pixel lower than the raised one, 22 instead of 21.
    EXPECT_EQ(Shown().hotSpot(), QPoint(20, 22));
}

// With no view there is no widget to set a cursor on, so the first request must not be remembered
// as shown. Otherwise the second one with the same id 12 would be skipped as a repeat, and the hot
// spot of 11, 11 would never appear.
TEST(QtView2DCursorWithoutView, AnIdAskedBeforeTheViewShowsTheSceneIsAppliedOnceItDoes)
{
    QtView2D view(nullptr);
    EXPECT_EQ(view.GetCursorWidget(), nullptr);
    view.UpdateCursor(12);
    QGraphicsView graphicsView;
    graphicsView.setScene(&view);
    ASSERT_EQ(view.GetCursorWidget(), graphicsView.viewport());
    view.UpdateCursor(12);
    EXPECT_EQ(graphicsView.viewport()->cursor().hotSpot(), QPoint(11, 11));
}
