// Drops on the 2D window: the program's list drags onto what lies under the
// pointer (one undo step each), files by kind, and the drops it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "QtView2D.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxButtonStyle.h"
#include "support/LibraryGarmentTest.h"
#include "support/PatternPoint.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DropEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Two 100 mm squares at x 0 and 200 in an 800 x 600 scene whose model x is
// scene x and model y is 600 - scene y; a second fabric in the list.
class QtView2DDropTest : public LibraryGarmentTest {
protected:
    // The base fixture comes first because it brings up the library and editor used below. The
    // squares need the editor, and the camera needs the scene. The recorded messages and frame
    // calls are cleared last, so a test counts only what its own drops cause.
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        garment.KeepLibraryUndoStack();
        for (float x : {0.0f, 200.0f})
            squares.push_back(Add(std::make_unique<Pattern>(Rect(0.0f, 0.0f, 100.0f, 100.0f)), x));
        // Kept so a test can tell a refused or undone drop, which leaves this fabric, from one
        // that took.
        original = squares[0]->GetFabric();
        other = std::make_shared<Fabric>();
        Library::GetInstance()->AddFabric(other, false, false);
        // The list position is what a fabric drag carries as its data, so it is looked up after
        // the add instead of being assumed.
        otherIndex = Library::GetInstance()->GetFabricIndex(other);

        scene = std::make_unique<QtView2D>(&mainWindow);
        scene->SetPatternEditor(&editor());
        scene->SetMainFrame(&garment.frame);
        scene->Resize(800, 600);
        Camera* camera = scene->GetPatternCamera();
        camera->SetViewportSize(0, 0, 800, 600);
        // These are half extents: 400 by 300 around the centre (400, 300) shows model x 0 to 800
        // and y 0 to 600 in 800 by 600 pixels, one model unit to the pixel.
        camera->SetOrthoExtents(400.0f, 300.0f);
        camera->SetPosition(vec3(400.0f, 300.0f, 1000.0f));
        Messages().Reset();
        garment.frame.calls.clear();
    }
    // The play mode and selection belong to the shared library and would carry over into the next
    // test, so they are reset first. The scene goes before the patterns it shows, and the editor
    // is emptied last.
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetPlayMode(PlayModeAnimation);
        library->ClearSelection();
        PatternList& patterns = editor().GetPatterns();
        // Each button is owned by this fixture but also stands as a plain pointer in the editor's
        // pattern list. It is taken out there first, so the clearing below does not touch it and
        // no pointer is left when the vector frees it.
        for (const auto& button : buttons)
            patterns.erase(std::remove(patterns.begin(), patterns.end(), button.get()), patterns.end());
        scene.reset();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // Turns a model point into the scene position that maps back to it: model (250, 50) becomes
    // scene (250, 550).
    static QPointF At(const vec2& model) { return QPointF(model.x, 600.0f - model.y); }
    // The source is the widget the drag began in; null stands for a drag from outside the program.
    bool Drop(const QMimeData& data, const vec2& model, QWidget* source = nullptr)
    {
        return DropOnScene(*scene, data, At(model), source);
    }
    // The temporary drop data lives until the whole expression is done, so the reference stays
    // valid throughout the drop.
    bool DropFile(const QString& path, const vec2& model) { return Drop(*FileDropData({path}), model); }
    // Writes a real PNG of 8 by 8 pixels, so the dropped path names a picture that can be loaded.
    QString Picture(const QString& name)
    {
        const QString path = folder.filePath(name);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The content is the same four letters whatever the name, so only the extension can tell the
    // files apart. The file is closed when it goes out of scope, before the path is dropped.
    QString Text(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text");
        return path;
    }
    // The position goes up with a recorded step and down with an undo, so tests compare it with a
    // value taken beforehand.
    int Steps() { return editor().GetCurrentStackPosition(); }
    int Refreshes() const { return static_cast<int>(garment.frame.calls.count(QStringLiteral("RefreshAfterDrop"))); }

    QTemporaryDir folder;
    QWidget mainWindow;
    QWidget fabricList;
    std::unique_ptr<QtView2D> scene;
    // Plain pointers to the patterns handed to Add: index 0 covers x 0 to 100 and index 1 covers x
    // 200 to 300, both y 0 to 100.
    std::vector<Pattern*> squares;
    // Owns the buttons a test places; TearDown unhooks them from the editor before they are freed.
    std::vector<std::unique_ptr<ButtonHead>> buttons;
    std::shared_ptr<Fabric> original;
    std::shared_ptr<Fabric> other;
    int otherIndex = -1;
};

TEST_F(QtView2DDropTest, AFabricDraggedFromTheListGoesOntoThePatternUnderThePointer)
{
    ASSERT_GE(otherIndex, 0);
    const QByteArray index = QByteArray::number(otherIndex);
    const int before = Steps();
    // The point (250, 50) is inside the second square, so that one changes and the first keeps its
    // fabric.
    EXPECT_TRUE(Drop(*ListDropData(QStringLiteral("34"), index), vec2(250.0f, 50.0f), &fabricList));
    EXPECT_EQ(squares[1]->GetFabric(), other);
    EXPECT_EQ(squares[0]->GetFabric(), original);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(Refreshes(), 1);
    // This also brings the step position back to its starting value, which the last check of the
    // test relies on.
    editor().Undo();
    EXPECT_EQ(squares[1]->GetFabric(), original);

    // Data that names no fabric, or a drag from outside the program, does
    // nothing; the drop still ends.
    for (const QByteArray& bad : {QByteArray(), QByteArray("x"), QByteArray("-1"), QByteArray("99")}) {
        // The four values are empty, not a number, negative, and past the end of the list.
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(Drop(*ListDropData(QStringLiteral("34"), bad), vec2(50.0f, 50.0f), &fabricList));
    }
    // The index is a valid one here; the missing source widget is the sole difference from the
    // drop that worked.
    EXPECT_TRUE(Drop(*ListDropData(QStringLiteral("34"), index), vec2(50.0f, 50.0f)));
    EXPECT_EQ(squares[0]->GetFabric(), original);
    EXPECT_EQ(Steps(), before);
}

TEST_F(QtView2DDropTest, AListDragWithTextTakesTheFormatOnlyInPlacementOnFabric)
{
    auto data = ListDropData(QStringLiteral("34"), QByteArray::number(otherIndex));
    // The text repeats the same index, so both ways of reading the data would name the same fabric
    // and only the rule for choosing between them is tested.
    data->setText(QString::number(otherIndex));
    // With text outside placement mode only the fabric list's own widget
    // counts, and this source is none.
    EXPECT_TRUE(Drop(*data, vec2(50.0f, 50.0f), &fabricList));
    EXPECT_EQ(squares[0]->GetFabric(), original);

    // The same data, point and source now succeed, so the play mode alone decides; TearDown sets
    // it back.
    Library::GetInstance()->SetPlayMode(PlayModePlacementOnFabric);
    EXPECT_TRUE(Drop(*data, vec2(50.0f, 50.0f), &fabricList));
    EXPECT_EQ(squares[0]->GetFabric(), other);
}

TEST_F(QtView2DDropTest, AButtonStyleGoesOntoTheButtonUnderThePointerAndAnUnknownIndexIsRefused)
{
    Library* library = Library::GetInstance();
    ButtonHeadStyle* first = MakeBoxButtonStyle().release();
    ButtonHeadStyle* dropped = MakeBoxButtonStyle().release();
    library->AddButtonHeadStyle(first, false, false);
    library->AddButtonHeadStyle(dropped, false, false);
    library->SetCurrentButtonHeadStyle(first);
    buttons.push_back(std::make_unique<ButtonHead>(
        first, std::vector<ParametricPoint>{PointOn(*squares[0], vec2(50, 50))}, std::vector<int>{0}));
    ButtonHead* button = buttons.back().get();
    // Put straight into the list and not through an editor command; TearDown has to take it out
    // again by hand.
    editor().GetPatterns().push_back(button);
    // Selecting another pattern beforehand makes the change of selection visible, both after the
    // drop and after its undo.
    squares[1]->Select();

    // A position outside the store names no style: the default does not
    // stand in for it.
    const int before = Steps();
    // The drop is still accepted although nothing changes: an index without a style ends quietly
    // and records no step.
    EXPECT_TRUE(Drop(*ListDropData(QStringLiteral("51"), "7"), vec2(51.0f, 50.0f), &mainWindow));
    EXPECT_EQ(button->GetHeadStyle(), first);
    EXPECT_EQ(Steps(), before);

    const ButtonHeadStyleLibrary& store = library->GetButtonHeadStyles();
    // The position is searched for because the store may hold other styles before these two.
    const auto position = std::find(store.begin(), store.end(), dropped) - store.begin();
    auto data = ListDropData(QStringLiteral("51"), QByteArray::number(static_cast<int>(position)));
    EXPECT_TRUE(Drop(*data, vec2(51.0f, 50.0f), &mainWindow));
    EXPECT_EQ(button->GetHeadStyle(), dropped);
    // The button became the selection, a step of its own before the style.
    EXPECT_TRUE(button->IsSelected());
    EXPECT_FALSE(squares[1]->IsSelected());
    EXPECT_EQ(Steps(), before + 2);
    // Undo runs in reverse order: the first call gives the old style back, and the second returns
    // the selection to the square.
    editor().Undo();
    EXPECT_EQ(button->GetHeadStyle(), first);
    editor().Undo();
    EXPECT_TRUE(squares[1]->IsSelected());
}

TEST_F(QtView2DDropTest, FilesGoByKindAndAPictureNeedsAPattern)
{
    // One file name with the message it must bring and the result the drop must return.
    struct Case {
        const char* name;
        const char* message;
        bool accepted;
    };
    // The first name has its extension in capitals, so the kind must be recognised whatever the
    // case.
    const Case cases[] = {
        {"Shirt.BTN", "Please apply to a 3D Button.", true},
        {"hole.bth", "Please apply to a 3D Buttonhole.", true},
        {"notes.txt", "This file format is not supported in this version.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Reset();
        garment.frame.calls.clear();
        // The point lies on the first square, so a missing pattern cannot be the cause of the
        // message. Even the unsupported kind counts as an accepted drop and refreshes the window
        // once.
        EXPECT_EQ(DropFile(Text(QLatin1String(c.name)), vec2(50.0f, 50.0f)), c.accepted);
        EXPECT_EQ(Messages().Texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(Refreshes(), 1);
    }

    const QString picture = Picture(QStringLiteral("print.png"));
    Messages().Reset();
    garment.frame.calls.clear();
    // Model x 150 is in the gap between the squares, which end at 100 and begin at 200. This
    // refusal returns false and skips the refresh, unlike the three files above.
    EXPECT_FALSE(DropFile(picture, vec2(150.0f, 50.0f)));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please apply to a Pattern.")});
    EXPECT_EQ(Refreshes(), 0);

    // On a pattern the picture goes to the texture-map choice, the pattern
    // alone selected.
    squares[0]->Select();
    EXPECT_TRUE(DropFile(picture, vec2(250.0f, 50.0f)));
    // The recorded call holds the full path, so the check also proves that the dropped file
    // reached the dialog unchanged.
    EXPECT_TRUE(garment.frame.calls.contains(QStringLiteral("ShowPatternTextureMapDialog(%1)").arg(picture)));
    EXPECT_TRUE(squares[1]->IsSelected());
    EXPECT_FALSE(squares[0]->IsSelected());
}

TEST_F(QtView2DDropTest, DropsAreRefusedWithoutInputAFileOrAnEditor)
{
    const QString picture = Picture(QStringLiteral("print.png"));
    QMimeData html;
    // HTML data carries neither a file nor a list format, even though its content is a path.
    html.setHtml(picture);
    EXPECT_FALSE(Drop(html, vec2(50.0f, 50.0f)));

    scene->SetInputEnabled(false);
    EXPECT_FALSE(DropFile(picture, vec2(50.0f, 50.0f)));
    // Input is restored so that the next refusal has the missing editor as its only cause.
    scene->SetInputEnabled(true);

    scene->SetPatternEditor(nullptr);
    EXPECT_FALSE(Drop(*ListDropData(QStringLiteral("34"), "0"), vec2(50.0f, 50.0f), &fabricList));
    scene->SetPatternEditor(&editor());

    // A refusal is silent: none of the three drops may leave a message or a refresh behind.
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_EQ(Refreshes(), 0);
}

} // namespace
