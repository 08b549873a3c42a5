// The colourway editor and viewer: the rebuild in and out of the colourway
// mode, the snapshot ratio, adding and deleting through the dialog, the two
// display modes and their layouts, the background click's selection step,
// the keys, and rows that survive a rebuild run inside their own nested
// event loop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "Dialog/ColorwayLayoutWidget.h"
#include "Dialog/ColorwayListItemWidget.h"
#include "Dialog/DialogColorwayList.h"
#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/SquarePattern.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;

namespace {

// The main window as the dialog sees it: the colourway refreshes reach the
// dialog, as the program's main window forwards them.
class ColorwayWindow : public QMainWindow, public RecordingMainFrame {
public:
    void RefreshColorwayEditor() override
    {
        // The call is logged even when no dialog is attached, so tests can check the log apart
        // from the rebuild.
        calls << QStringLiteral("RefreshColorwayEditor");
        // The pointer is null until SetUp has finished and again from the start of TearDown.
        // Refreshes in those phases are only recorded.
        if (dialog != nullptr)
            dialog->RefreshList();
    }
    void RefreshColorwayItems() override
    {
        calls << QStringLiteral("RefreshColorwayItems");
        if (dialog != nullptr)
            dialog->RefreshRows();
    }
    void SetViewOverlaysVisible(bool visible) override
    {
        calls << (visible ? QStringLiteral("Overlays on") : QStringLiteral("Overlays off"));
    }
    // Each grab is a picture in a colour of the colourway that is current.
    QImage GrabView3DImage(int /*width*/, int /*height*/, bool /*flag*/) override
    {
        // The hue follows the current colourway's index, 0 for the first and 90 for the second.
        // Two pictures differ only if each colourway was current while its picture was grabbed.
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(Library::GetInstance()->GetCurrentColorwayIndex() * 90, 200, 200));
        return picture;
    }
    // A QPointer turns null by itself when the dialog is deleted with its parent, so no refresh
    // reaches a dead dialog.
    QPointer<DialogColorwayList> dialog;
};

// One answer of the name dialog: the proposal it showed is kept, the text
// typed and the result returned.
class NameAnswer {
public:
    // The answer is in force as long as this object lives. The callback holds this, so the object
    // must stay where it is and may not be copied while installed.
    NameAnswer(const QString& typed, int result)
    {
        previous = DialogInsertString::SetAnswer([this, typed, result](DialogInsertString& ask) {
            // The proposal has to be read before the typed text replaces it in the same line edit.
            proposals << ask.lineEdit->text();
            ask.lineEdit->setText(typed);
            return result;
        });
    }
    // Putting the previous answer back lets these objects nest, provided they are destroyed in
    // reverse order, as locals are.
    ~NameAnswer() { DialogInsertString::SetAnswer(previous); }
    QStringList proposals;

private:
    DialogInsertString::Answer previous;
};

// Builds a small main window with a dock for the 3D view and a dock that holds the dialog. A
// change made through the dialog or the editor comes back as a refresh call on the window, which
// forwards it to the dialog, so most tests need no explicit rebuild after an add, a delete or an
// undo.
class DialogColorwayListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::StartDocumentWith(*library, editor);
        garmentDock = new QDockWidget(&window);
        // The dialog is given no pointer to this dock, so the object name is what tells it apart
        // from the other dock in the window.
        garmentDock->setObjectName(QStringLiteral("3D Garment Window"));
        window.addDockWidget(Qt::LeftDockWidgetArea, garmentDock);
        dock = new KqMainDockWidget(&window, true);
        dock->setObjectName(QStringLiteral("Colorway List"));
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        dialog = new DialogColorwayList(DialogContext{library, &window, &editor}, &window);
        auto* contents = new QWidget(dock);
        auto* layout = new QVBoxLayout(contents);
        // Adding the dialog to the layout moves it from the window into contents, and the dock
        // then takes contents. The window's child tree owns them all, so the fixture deletes none.
        layout->addWidget(dialog);
        dock->setWidget(contents);
        // Attached last, so refreshes reach the dialog only once it sits in its dock.
        window.dialog = dialog;
    }

    void TearDown() override
    {
        // Detached first, so that clearing the editor cannot rebuild rows from a half-emptied
        // document.
        window.dialog = nullptr;
        editor.ClearEditor();
        // The qualified name calls exactly the ClothItems version of DeleteAll.
        editor.ClothItems::DeleteAll();
    }

    void EnterColorwayMode()
    {
        // The mode has to be set before the refresh, because a refresh outside the colourway mode
        // builds no rows.
        library->SetPlayMode(PlayModeColorway);
        dialog->RefreshList();
    }

    // Deferred deletions of the rows run.
    static void Settle()
    {
        // Outside a running event loop processEvents() does not carry out deleteLater(), so those
        // events are sent by hand. Further passes catch deletions that the earlier ones set off.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Counts only the editor's kind of row. In viewer mode the rows are of another class and the
    // count would be 0.
    int ListRows() const
    {
        int count = 0;
        for (QWidget* row : dialog->GetRows())
            count += qobject_cast<ColorwayListItemWidget*>(row) != nullptr ? 1 : 0;
        return count;
    }

    // Row and column of a row widget in the dialog's grid.
    std::pair<int, int> PlaceOf(QWidget* row) const
    {
        // indexOf gives -1 for a widget that is not in the grid, and the result is then (-1, -1),
        // which matches no expected place.
        const int at = dialog->contentsLayout->indexOf(row);
        int r = -1, c = -1, rs = 0, cs = 0;
        if (at >= 0)
            dialog->contentsLayout->getItemPosition(at, &r, &c, &rs, &cs);
        return {r, c};
    }

    void AddColorways(int count)
    {
        // The names start again at "Added 0" with each call, so two calls in one test would give
        // the same names. Each answer lasts for a single add.
        for (int i = 0; i < count; ++i) {
            NameAnswer answer(QStringLiteral("Added %1").arg(i), QDialog::Accepted);
            dialog->OnAddCoordination();
        }
    }

    Library* library = Library::GetInstance();
    // Declared before window, so it is destroyed after it: the dialog in that window keeps a
    // pointer to this editor.
    PatternEditor editor;
    ColorwayWindow window;
    QDockWidget* garmentDock = nullptr;
    KqMainDockWidget* dock = nullptr;
    DialogColorwayList* dialog = nullptr;
};

TEST_F(DialogColorwayListTest, BuildsRowsOnlyInTheColorwayMode)
{
    // Both kinds of refresh run before the mode is set and must leave the list empty.
    dialog->RefreshList();
    EXPECT_TRUE(dialog->GetRows().empty());
    dialog->RefreshRows();
    EXPECT_TRUE(dialog->GetRows().empty());

    EnterColorwayMode();
    ASSERT_EQ(ListRows(), 1);
    // The last remaining colourway cannot be deleted, so the button is off while there is just
    // one.
    EXPECT_FALSE(dialog->toolButtonDelete->isEnabled());
    EXPECT_EQ(dialog->pushButtonChangeDisplayMode->text(), "VIEWER");
    // A rebuild replaces the row; the old one goes with deferred deletion.
    QPointer<QWidget> old = dialog->GetRows().front();
    dialog->RefreshList();
    ASSERT_EQ(ListRows(), 1);
    // The old row still exists at this point, so its address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(dialog->GetRows().front(), old.data());
    Settle();
    EXPECT_TRUE(old.isNull());
}

TEST_F(DialogColorwayListTest, HeaderNamesTheFabricsThatPatternsUse)
{
    const std::shared_ptr<Fabric> fabric = library->GetListedFabrics().front();
    fabric->SetName(QStringLiteral("Denim"));
    EnterColorwayMode();
    // No pattern uses the fabric yet: no header row.
    EXPECT_TRUE(dialog->GetHeaderLabels().empty());

    auto* pattern = new Pattern(QuilvanixTest::kSquare);
    editor.GetPatterns().AddPattern(pattern, &editor);
    pattern->SetFabric(fabric);
    // No refresh is called here. The add has to trigger the rebuild that brings the new header,
    // with the pattern now using the fabric.
    AddColorways(1);
    ASSERT_EQ(dialog->GetHeaderLabels().size(), 1u);
    EXPECT_EQ(dialog->GetHeaderLabels().front()->text(), "Denim");
    EXPECT_EQ(dialog->GetHeaderLabels().front()->toolTip(), "Denim");
    ASSERT_EQ(ListRows(), 2);
    // There is one cell per used fabric, so each row lines up with the single header label.
    for (QWidget* row : dialog->GetRows())
        EXPECT_EQ(qobject_cast<ColorwayListItemWidget*>(row)->GetCells().size(), 1u);
    window.resize(700, 700);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(window, QStringLiteral("colorway_editor_list.png")));
}

TEST_F(DialogColorwayListTest, SnapShotRatioFollowsTheButtonsAndTheSlider)
{
    EXPECT_EQ(dialog->GetSnapShotRatio(), 50);
    // The default snapshot size 300 × 400 at half size.
    EXPECT_EQ(dialog->GetSnapShotCellSize(), QSize(150, 200));
    // One press of a button, with the ratio and the slider position expected after it.
    struct Step {
        bool plus;
        int ratio;
        int slider;
    };
    // The slider stops at 25; the ratio goes on down to 1.
    const Step down[] = {{false, 40, 40}, {false, 30, 30}, {false, 20, 25},
                         {false, 10, 25}, {false, 1, 25},  {true, 11, 25}};
    // Each press changes the ratio by 10, but 10 - 10 is raised to 1, and from there plus leads to
    // 11. At 20 the slider rests on its lower end, 25. That forced position must not be written
    // back, or the ratio would jump to 25.
    for (const Step& step : down) {
        step.plus ? dialog->OnClickPlus() : dialog->OnClickMinus();
        EXPECT_EQ(dialog->GetSnapShotRatio(), step.ratio);
        EXPECT_EQ(dialog->horizontalSlider->value(), step.slider);
    }
    // Moved by hand, the slider does set the ratio. The next plus would give 105 and is held at
    // 100.
    dialog->horizontalSlider->setValue(95);
    EXPECT_EQ(dialog->GetSnapShotRatio(), 95);
    dialog->OnClickPlus();
    EXPECT_EQ(dialog->GetSnapShotRatio(), 100);
    dialog->OnClickPlus();
    EXPECT_EQ(dialog->GetSnapShotRatio(), 100);
    dialog->horizontalSlider->setValue(60);
    EXPECT_EQ(dialog->GetSnapShotRatio(), 60);
    // 60 percent of 300 × 400 is 180 × 240.
    EXPECT_EQ(dialog->GetSnapShotCellSize(), QSize(180, 240));
}

TEST_F(DialogColorwayListTest, AddProposesACopyNameAndCancelAddsNothing)
{
    EnterColorwayMode();
    {
        // The scope removes this answer before the accepting one is installed.
        NameAnswer cancel(QStringLiteral("Ignored"), QDialog::Rejected);
        dialog->OnAddCoordination();
        ASSERT_EQ(cancel.proposals.size(), 1);
        EXPECT_EQ(cancel.proposals.front(), "Colorway A Copy 1");
    }
    EXPECT_EQ(library->GetColorways().size(), 1u);
    // A cancelled dialog must not leave an empty undo step behind.
    EXPECT_TRUE(editor.GetUndoStack().empty());

    NameAnswer accept(QStringLiteral("Colorway A Copy 1"), QDialog::Accepted);
    dialog->OnAddCoordination();
    ASSERT_EQ(library->GetColorways().size(), 2u);
    // The new colourway becomes the current one, so the next add starts from the copy.
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    ASSERT_EQ(editor.GetUndoStack().size(), 1u);
    EXPECT_EQ(editor.GetUndoStack().back()->GetText(), "Add Colorway");
    EXPECT_EQ(ListRows(), 2);
    EXPECT_TRUE(dialog->toolButtonDelete->isEnabled());
    // From either of the two the next proposal is copy 2.
    dialog->OnAddCoordination();
    ASSERT_EQ(accept.proposals.size(), 2);
    // The current name already ends in "Copy 1", yet the proposal counts on from the base name
    // instead of giving "Copy 1 Copy 1".
    EXPECT_EQ(accept.proposals.back(), "Colorway A Copy 2");
}

TEST_F(DialogColorwayListTest, DeleteIsANoOpWithOneColorwayAndUndoBringsTheRowBack)
{
    EnterColorwayMode();
    dialog->OnDeleteCoordination();
    EXPECT_EQ(library->GetColorways().size(), 1u);
    EXPECT_TRUE(editor.GetUndoStack().empty());

    AddColorways(1);
    ASSERT_EQ(ListRows(), 2);
    // The added colourway is current, so it is the one deleted, and the index falls back from 1 to
    // 0.
    dialog->OnDeleteCoordination();
    Settle();
    EXPECT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_EQ(ListRows(), 1);
    EXPECT_FALSE(dialog->toolButtonDelete->isEnabled());

    editor.Undo();
    Settle();
    ASSERT_EQ(library->GetColorways().size(), 2u);
    // Undo has to bring back the name, the position and the current index together, not just
    // another colourway.
    EXPECT_EQ(library->GetColorways()[1].GetName(), "Added 0");
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(ListRows(), 2);
}

TEST_F(DialogColorwayListTest, RenameStartsOnTheCurrentRow)
{
    // Outside the colourway mode there are no rows, and the call must cope with that.
    dialog->OnRename();
    EnterColorwayMode();
    // Adding makes the new colourway current, so the rename belongs to row 1 and not to the first
    // row.
    AddColorways(1);
    ASSERT_EQ(ListRows(), 2);
    dialog->OnRename();
    EXPECT_FALSE(qobject_cast<ColorwayListItemWidget*>(dialog->GetRows()[0])->IsRenaming());
    EXPECT_TRUE(qobject_cast<ColorwayListItemWidget*>(dialog->GetRows()[1])->IsRenaming());
}

TEST_F(DialogColorwayListTest, UpdateRecapturesEverySnapshotOnlyWhileThe3DWindowShows)
{
    EnterColorwayMode();
    AddColorways(1);
    // Cleared so that the position and the count checked below refer to the update alone.
    window.calls.clear();
    // The 3D window is not on screen: nothing is grabbed.
    dialog->OnClickUpdateButton();
    EXPECT_TRUE(library->GetColorways()[0].GetPicture().isNull());
    EXPECT_FALSE(window.calls.contains(QStringLiteral("Overlays off")));

    // Showing the window brings the garment dock on screen, which is what the update depends on.
    window.show();
    dialog->OnClickUpdateButton();
    const ColorWay& colorways = library->GetColorways();
    ASSERT_FALSE(colorways[0].GetPicture().isNull());
    // The grab colours by current index, so unequal pictures show that the update made each
    // colourway current in turn.
    EXPECT_NE(colorways[0].GetPicture(), colorways[1].GetPicture());
    // After visiting every colourway the update has to return to the one that was current before,
    // index 1.
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    // The overlays go off before anything else and come back once at the end, not once per
    // colourway.
    EXPECT_EQ(window.calls.indexOf(QStringLiteral("Overlays off")), 0);
    EXPECT_EQ(window.calls.count(QStringLiteral("Overlays on")), 1);
    // Only the add is recorded.
    EXPECT_EQ(editor.GetUndoStack().size(), 1u);

    dialog->OnClickSaveImage();
    ASSERT_EQ(window.savedKinds.size(), 1u);
    EXPECT_EQ(window.savedKinds.front(), 49);
}

TEST_F(DialogColorwayListTest, ViewerModeSwitchesTheControlsAndTheDockTitle)
{
    // The viewer shows pictures only while the 3D window is visible, so the window comes up first.
    window.show();
    EnterColorwayMode();
    dialog->OnChangeDisplayMode();
    EXPECT_TRUE(dialog->IsViewerMode());
    EXPECT_EQ(dialog->pushButtonChangeDisplayMode->text(), "LIST");
    EXPECT_TRUE(dialog->toolButtonNew->isHidden());
    EXPECT_TRUE(dialog->pushButtonSaveImage->isHidden());
    EXPECT_FALSE(dialog->toolButtonGrid->isHidden());
    EXPECT_TRUE(dialog->widget_3->isHidden());
    EXPECT_EQ(dock->windowTitle(), "Colorway Viewer");
    ASSERT_EQ(dialog->GetRows().size(), 1u);
    // The viewer builds its rows from a different class, which is why code that handles rows has
    // to test the kind before using one.
    EXPECT_NE(qobject_cast<ColorwayLayoutWidget*>(dialog->GetRows().front()), nullptr);
    // Rows of the other kind are not refreshed or renamed.
    dialog->RefreshRows();
    dialog->OnRename();

    // The same button leads back, and every control hidden or shown by the first switch has to be
    // reversed.
    dialog->OnChangeDisplayMode();
    EXPECT_FALSE(dialog->IsViewerMode());
    EXPECT_EQ(dialog->pushButtonChangeDisplayMode->text(), "VIEWER");
    EXPECT_FALSE(dialog->toolButtonNew->isHidden());
    EXPECT_FALSE(dialog->pushButtonSaveImage->isHidden());
    EXPECT_TRUE(dialog->toolButtonGrid->isHidden());
    EXPECT_FALSE(dialog->widget_3->isHidden());
    EXPECT_EQ(dock->windowTitle(), "Colorway Editor");
    EXPECT_EQ(ListRows(), 1);
}

TEST_F(DialogColorwayListTest, ViewerLaysPicturesInARowOrOneColumnWhenTheStripIsNarrow)
{
    window.show();
    EnterColorwayMode();
    // With the colourway the document starts with, two more make three.
    AddColorways(2);
    dialog->OnChangeDisplayMode();
    ASSERT_EQ(dialog->GetRows().size(), 3u);
    // Without the grid everything stands in row 0, at columns 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PlaceOf(dialog->GetRows()[i]), std::make_pair(0, i)) << i;

    // Without a 3D view the pictures have no width: one column.
    dialog->OnClickGridButton();
    EXPECT_TRUE(dialog->IsGridLayout());
    ASSERT_EQ(dialog->GetRows().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PlaceOf(dialog->GetRows()[i]), std::make_pair(i, 0)) << i;

    // A hidden 3D window shows nothing.
    garmentDock->hide();
    // Mode and colourways are as before, so the hidden dock alone accounts for the empty list.
    dialog->RefreshList();
    EXPECT_TRUE(dialog->GetRows().empty());
}

TEST_F(DialogColorwayListTest, ViewerPicturesAreAShareOfThe3DViewAndFillTheStripInAGrid)
{
    View3DBase view;
    view.Resize(400, 300);
    window.Set3DView(&view);
    window.resize(900, 600);
    // Room for two pictures side by side, not three.
    dock->setFixedWidth(420);
    window.show();
    EnterColorwayMode();
    AddColorways(2);
    // 800 × 600 has the same 4:3 shape as the 400 × 300 view, so the scaled picture fills its box
    // exactly and the size check can be strict.
    QImage stored(800, 600, QImage::Format_RGB32);
    stored.fill(Qt::green);
    // The loop takes references, so the pictures land in the library's own colourways before the
    // viewer builds its rows from them.
    for (Coordination& colorway : library->GetColorwaysRef())
        colorway.SetPicture(stored);
    dialog->OnChangeDisplayMode();
    dialog->OnClickGridButton();
    // The strip gets its real width only when the layout events have run. The refresh after it
    // then counts the columns from that width.
    QCoreApplication::processEvents();
    dialog->RefreshList();

    // At 50 percent: 400 × 0.9 / 2 by 300 × 0.9 / 2, the aspect kept.
    ASSERT_EQ(dialog->GetRows().size(), 3u);
    for (QWidget* row : dialog->GetRows()) {
        const QLabel* picture = qobject_cast<ColorwayLayoutWidget*>(row)->GetContentLabel();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), QSize(180, 135));
        EXPECT_EQ(row->width(), 180);
    }
    // Whole pictures that fit side by side: any strip from 360 up to 539 wide gives 2, and the
    // third picture then goes to row 1, column 0.
    const int columns = dialog->widget_2->width() / 180;
    ASSERT_EQ(columns, 2) << dialog->widget_2->width();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PlaceOf(dialog->GetRows()[i]), std::make_pair(i / columns, i % columns)) << i << " of " << columns;
    QCoreApplication::processEvents();
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(window, QStringLiteral("colorway_viewer_grid.png")));
    // The view is a local of this test while the window lives on into TearDown, so the pointer
    // must be cleared here.
    window.Set3DView(nullptr);
}

TEST_F(DialogColorwayListTest, BackgroundClickClearsTheSelectionAsOneUndoStep)
{
    EnterColorwayMode();
    // Sends a left press near the dialog's top left corner and returns whether it was accepted. No
    // release follows, so the press alone has to do the work.
    auto click = [this] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &press);
        return press.isAccepted();
    };
    // Nothing selected: no step, the property editor still follows.
    window.viewCalls.clear();
    EXPECT_FALSE(click());
    // An empty selection has nothing to clear, so no step is recorded that an undo would then seem
    // to waste.
    EXPECT_TRUE(editor.GetUndoStack().empty());
    EXPECT_TRUE(window.viewCalls.contains(QStringLiteral("ShowItemProperties")));

    Element picked;
    picked.Select();
    click();
    EXPECT_FALSE(picked.IsSelected());
    ASSERT_EQ(editor.GetUndoStack().size(), 1u);
    EXPECT_EQ(editor.GetUndoStack().back()->GetText(), "Select");
    // Cleared so that the refresh found below can only come from the undo.
    window.calls.clear();
    editor.Undo();
    EXPECT_TRUE(picked.IsSelected());
    EXPECT_TRUE(window.calls.contains(QStringLiteral("RefreshColorwayItems")));
    // The undo has selected picked again. It is a local, so the selection is emptied before it
    // goes out of scope.
    library->ClearSelection();
}

TEST_F(DialogColorwayListTest, EscapeTravelsOnAndOtherKeysStop)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &escape);
    // Left unaccepted, Escape goes on to the parent widgets, while the letter below is accepted
    // and ends at the dialog.
    EXPECT_FALSE(escape.isAccepted());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(dialog, &other);
    EXPECT_TRUE(other.isAccepted());
}

// A row's drag or menu runs a nested event loop; a rebuild inside it must
// not delete the row before that loop has returned to the row's handler.
TEST_F(DialogColorwayListTest, RowsReplacedInsideANestedLoopLiveUntilItReturns)
{
    EnterColorwayMode();
    QPointer<QWidget> old = dialog->GetRows().front();
    bool aliveAfterNestedLoop = false;
    // The outer loop plays the program's main loop, so that the timer callback runs as a handler
    // called from an event loop.
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        // The row's handler: its nested loop, in which the list is rebuilt.
        QEventLoop nested;
        // A plain deleteLater() made here would be carried out as soon as control is back in the
        // nested loop, while the row's handler is still waiting on it.
        QTimer::singleShot(0, &nested, [&] { dialog->RefreshList(); });
        // The remaining time keeps the nested loop running after the rebuild, long enough for a
        // deletion that comes too early to happen.
        QTimer::singleShot(150, &nested, &QEventLoop::quit);
        nested.exec();
        // Read at the point where a real handler would go on using its row.
        aliveAfterNestedLoop = !old.isNull();
        // The outer loop gets some time of its own, in which the old row may now be deleted.
        QTimer::singleShot(200, &outer, &QEventLoop::quit);
    });
    outer.exec();
    EXPECT_TRUE(aliveAfterNestedLoop);
    Settle();
    // Keeping the row alive is only a delay: once the loops are done it has to be gone, with the
    // one new row in its place.
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(ListRows(), 1);
}

} // namespace
