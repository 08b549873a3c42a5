/*
 * Drives colourway cells, rows and columns with synthetic Qt events and calls, then reads the
 * outcome back from the library, the materials, the undo records and the recording main frame. The
 * tests share one fixture state: the library singleton, an editor that holds the undo records, and
 * a host widget for what is built. Order matters in the set-up: colourways come first, then
 * fabrics, whose swatches are filled per existing colourway, then the cells or rows that show
 * both. The row tests extend the cell fixture with one row widget per colourway, so a row's index
 * is also its colourway's index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "Dialog/ColorwayItemWidget.h"
#include "Dialog/ColorwayLayoutWidget.h"
#include "Dialog/ColorwayListItemWidget.h"
#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/widgets/ModalAnswer.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A document with a pattern editor, a recording main frame and the
// colourways named by the test (the first current).
class ColorwayWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library is a shared instance, not a member. MakeColorways writes to entry 0 without
        // checking, so a first colourway has to exist before any test body runs.
        library = Library::GetInstance();
        library->EnsureFirstColorway();
    }
    void TearDown() override
    {
        // The menu runner is static, so a lambda left installed would outlive the test locals it
        // captured by reference. Pending events are then run while the editor, frame and host
        // still exist.
        ColorwayListItemWidget::SetMenuRunner(nullptr);
        QApplication::processEvents();
    }

    // Renames the colourway already there and inserts the others behind it, so the list must hold
    // one entry beforehand and names must not be empty. A failed ASSERT leaves only this helper;
    // the calling test carries on.
    void MakeColorways(const QStringList& names)
    {
        library->GetColorwaysRef()[0].SetName(names.front());
        for (int i = 1; i < names.size(); ++i)
            ASSERT_TRUE(InsertColorwayAt(*library, i, Coordination(names[i])));
        // Entry 0 is made current explicitly, so that expectations on the current index do not
        // depend on what the insertions did to it.
        library->SetCurrentColorway(0, false, false);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const Coordination& colorway : library->GetColorways())
            names << colorway.GetName();
        return names;
    }
    // A listed fabric in use, its front material of every colourway showing a
    // swatch of the size.
    std::shared_ptr<Fabric> AddFabric(const QString& name, QSize swatch = QSize(100, 100), bool used = true)
    {
        auto fabric = std::make_shared<Fabric>();
        fabric->SetName(name);
        library->AddFabric(fabric, false, false);
        fabric->SetUsed(used);
        QImage image(swatch, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Visits the colourway rows the fabric has at this moment. A colourway inserted later gets
        // no swatch from here, which is why MakeColorways is called first.
        for (int c = 0; c < fabric->GetRowCount(); ++c)
            Face(*fabric, c)->SetSwatchFromImage(image);
        return fabric;
    }
    static Material* Face(const Fabric& fabric, int colorway) { return fabric.GetFaceMaterialOfColorway(colorway, 0); }
    size_t Records() const { return editor.GetUndoRecordCount(); }
    // Text of the newest undo record, or an empty string when there is none. The count is
    // unsigned, so subtracting 1 from zero would wrap to a huge index without the check.
    QString TopRecordText() const
    {
        const UnReFunction* record = Records() > 0 ? editor.GetUndoRecord(Records() - 1) : nullptr;
        return record != nullptr ? record->GetText() : QString();
    }
    // The caller owns the cell. As a local of the test body it is destroyed before the host, which
    // is a fixture member, so the two never compete over deleting it.
    std::unique_ptr<ColorwayItemWidget> Cell(const Element& element, int colorway)
    {
        return std::make_unique<ColorwayItemWidget>(&host, library, &frame, element.GetID(), 150, colorway);
    }
    // Delivers the event straight to the target before returning, so the next line can already
    // check the effect. The state of held buttons is empty for a release, because Qt reports the
    // buttons still down after the event.
    static void Send(QObject* target, QEvent::Type type, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(2, 2), QPointF(2, 2), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
        QApplication::sendEvent(target, &event);
    }
    static void Key(QObject* target, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Members are destroyed in reverse order: the host goes first, then the editor, and the frame
    // last. Widgets are handed a pointer to the frame, so it has to outlast the host and any
    // children left in it.
    RecordingMainFrame frame;
    DocumentPatternEditor editor;
    Library* library = nullptr;
    QWidget host;
};

} // namespace

// The parent is tried both narrower (60) and wider (400, 900) than the column's 150, so neither
// squeezing nor stretching may get through. Height is not fixed in the same way: it has to make
// room for the 120 pixel label.
TEST(ColorwayLayoutWidget, KeepsItsWidthWhateverTheParentLayoutDoesAndStartsWithoutContent)
{
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* column = new ColorwayLayoutWidget(&parent, 150);
    layout->addWidget(column);
    auto* tall = new QLabel(column);
    tall->setFixedSize(40, 120);
    column->gLayout->addWidget(tall, 0, 0);
    EXPECT_EQ(column->GetContentLabel(), nullptr);
    EXPECT_TRUE(column->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (int width : {60, 400, 900}) {
        parent.resize(width, 500);
        parent.show();
        // Layouts are applied through events, so the width is only meaningful once these have run.
        QApplication::processEvents();
        EXPECT_EQ(column->width(), 150) << width;
    }
    EXPECT_GE(column->height(), 120);
}

TEST_F(ColorwayWidgetsTest, SwatchIsDrawnToTheCellsSizesCentredOnATransparentCanvas)
{
    MakeColorways({"A"});
    struct Case {
        QSize pixmap;
        QSize label;
        // First opaque row of the drawn image. A 100x50 swatch scaled to 50 wide is 25 high, and
        // (50 - 25) / 2 gives 12 in whole numbers. A 40x80 swatch scaled to 50 high is 25 wide and
        // starts at row 0.
        int imageTop;
    };
    // Square: swatch height both ways; wide: full width, half as high and
    // centred; tall: swatch height, half as wide.
    for (const Case& c : {Case{{100, 100}, {50, 50}, 0}, Case{{100, 50}, {50, 50}, 12}, Case{{40, 80}, {25, 50}, 0}}) {
        auto fabric = AddFabric(QStringLiteral("F"), c.pixmap);
        auto cell = Cell(*fabric, 0);
        EXPECT_EQ(cell->label->size(), c.label) << c.pixmap.width() << "x" << c.pixmap.height();
        const QImage drawn = cell->label->pixmap().toImage();
        // Fatal on a mismatch, because the pixel reads below would otherwise fall outside the
        // image.
        ASSERT_EQ(drawn.size(), c.label);
        EXPECT_EQ(qAlpha(drawn.pixel(0, c.imageTop)), 255);
        // Needed only with a margin, as row -1 does not exist. For a top of 12 the image covers
        // rows 12 to 36, so rows 11 and 38 both have to be transparent.
        if (c.imageTop > 0) {
            EXPECT_EQ(qAlpha(drawn.pixel(0, c.imageTop - 1)), 0);
            EXPECT_EQ(qAlpha(drawn.pixel(0, 50 - c.imageTop)), 0);
        }
    }
}

TEST_F(ColorwayWidgetsTest, BuildingACellWritesNothingToTheMaterialAndShowsItsColourName)
{
    MakeColorways({"A"});
    auto fabric = AddFabric(QStringLiteral("F"));
    // A value a write-back would clamp.
    Face(*fabric, 0)->SetColor(vec4(1.5f, 0.25f, 0.5f, 1.0f));
    Face(*fabric, 0)->SetColorName(QStringLiteral("Crimson"));
    auto cell = Cell(*fabric, 0);
    EXPECT_FLOAT_EQ(Face(*fabric, 0)->GetColor().x, 1.5f);
    EXPECT_EQ(cell->colorNameLabel->text(), QStringLiteral("Crimson"));
    EXPECT_TRUE(cell->lineEdit->isHidden());
    EXPECT_FALSE(cell->IsEditingName());
}

// Both materials are selected, so the selection alone cannot explain the difference. Colourway 0
// is current and gets the 2 pixel yellow border, while colourway 1 keeps the 1 pixel one.
TEST_F(ColorwayWidgetsTest, OnlyTheCurrentColourwaysSelectedMaterialGetsTheYellowBorder)
{
    MakeColorways({"A", "B"});
    auto fabric = AddFabric(QStringLiteral("F"));
    Face(*fabric, 0)->Select();
    Face(*fabric, 1)->Select();
    auto current = Cell(*fabric, 0);
    auto other = Cell(*fabric, 1);
    EXPECT_TRUE(current->label->styleSheet().contains(QStringLiteral("border: 2px solid #FFFF00")));
    EXPECT_TRUE(other->label->styleSheet().contains(QStringLiteral("border: 1px solid")));
}

TEST_F(ColorwayWidgetsTest, ASwatchClickSelectsTheMaterialAsOneStepAndShiftKeepsTheOthers)
{
    MakeColorways({"A", "B"});
    auto a = AddFabric(QStringLiteral("A"));
    auto b = AddFabric(QStringLiteral("B"));
    auto cellA = Cell(*a, 0);
    auto cellB = Cell(*b, 0);

    const size_t before = Records();
    Send(cellA->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(Face(*a, 0)->IsSelected());
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(frame.Count(QStringLiteral("SyncObjectBrowser")), 1);

    // Shift adds to the selection: B joins A. The plain click on A that follows still changes
    // something although A is already selected, because it has to drop B.
    Send(cellB->label, QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(Face(*a, 0)->IsSelected());
    EXPECT_TRUE(Face(*b, 0)->IsSelected());

    Send(cellA->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(Face(*a, 0)->IsSelected());
    EXPECT_FALSE(Face(*b, 0)->IsSelected());

    // Clicking the only selected material again changes nothing: no step.
    const size_t settled = Records();
    Send(cellA->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(Face(*a, 0)->IsSelected());
    EXPECT_EQ(Records(), settled);
}

// A single Undo has to take back both the switch to colourway 1 and the selection, so the click
// must record the two together and not as separate steps.
TEST_F(ColorwayWidgetsTest, AClickInAnotherColourwayMakesItCurrentAndUndoGoesBack)
{
    MakeColorways({"A", "B"});
    auto fabric = AddFabric(QStringLiteral("F"));
    auto cell = Cell(*fabric, 1);
    Send(cell->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_TRUE(Face(*fabric, 1)->IsSelected());
    editor.Undo();
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_FALSE(Face(*fabric, 1)->IsSelected());
}

TEST_F(ColorwayWidgetsTest, WithoutAMaterialOnlyTheCurrentColourwayChangesWithItsOwnStep)
{
    MakeColorways({"A", "B"});
    // A bare element gives the cell no material to select. The click must still switch the
    // colourway and then needs a record of its own, since there is no selection step to carry the
    // change.
    Element plain;
    auto cell = Cell(plain, 1);
    EXPECT_EQ(cell->GetMaterial(), nullptr);
    EXPECT_EQ(cell->GetColor().GetName(), QStringLiteral("(None)"));
    const size_t before = Records();
    Send(cell->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(Records(), before + 1);
    EXPECT_EQ(TopRecordText(), QStringLiteral("Select Colorway"));
}

TEST_F(ColorwayWidgetsTest, RightClicksDoNothing)
{
    MakeColorways({"A"});
    auto fabric = AddFabric(QStringLiteral("F"));
    auto cell = Cell(*fabric, 0);
    // The casts give the braced list one element type, so that both labels can be looped over as
    // plain event targets.
    for (QObject* target : {static_cast<QObject*>(cell->label), static_cast<QObject*>(cell->colorNameLabel)}) {
        Send(target, QEvent::MouseButtonPress, Qt::RightButton);
        Send(target, QEvent::MouseButtonRelease, Qt::RightButton);
    }
    EXPECT_FALSE(Face(*fabric, 0)->IsSelected());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), cell->mapToGlobal(QPoint(2, 2)));
    // Events start out accepted. Clearing the flag first means that finding it set afterwards
    // proves the cell took the event, which keeps Qt from passing it on to the parent.
    menu.ignore();
    QApplication::sendEvent(cell.get(), &menu);
    EXPECT_TRUE(menu.isAccepted());
}

TEST_F(ColorwayWidgetsTest, TheColourNameIsEditedInPlaceWithoutUndoAndEscapeRestoresIt)
{
    MakeColorways({"A"});
    auto fabric = AddFabric(QStringLiteral("F"));
    Face(*fabric, 0)->SetColor(vec4(1.5f, 0.0f, 0.0f, 1.0f));
    Face(*fabric, 0)->SetColorName(QStringLiteral("Red"));
    auto cell = Cell(*fabric, 0);

    // The first release selects, the second starts editing.
    Send(cell->colorNameLabel, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(Face(*fabric, 0)->IsSelected());
    EXPECT_FALSE(cell->IsEditingName());
    Send(cell->colorNameLabel, QEvent::MouseButtonRelease, Qt::LeftButton);
    ASSERT_TRUE(cell->IsEditingName());

    cell->lineEdit->setText(QStringLiteral("Scarlet"));
    Key(cell->lineEdit, Qt::Key_Escape);
    EXPECT_FALSE(cell->IsEditingName());
    EXPECT_EQ(cell->lineEdit->text(), QStringLiteral("Red"));
    // A line edit can still report the end of editing after Escape, for instance when it loses
    // focus. That late call must not commit anything: the name stays Red, and the colour stays at
    // 1.5 instead of being written back clamped.
    cell->OnEditingFinished();
    EXPECT_EQ(Face(*fabric, 0)->GetColorName(), QStringLiteral("Red"));
    EXPECT_FLOAT_EQ(Face(*fabric, 0)->GetColor().x, 1.5f);

    const size_t before = Records();
    cell->StartNameEdit();
    cell->lineEdit->setText(QStringLiteral("Navy"));
    cell->OnEditingFinished();
    EXPECT_EQ(Face(*fabric, 0)->GetColorName(), QStringLiteral("Navy"));
    EXPECT_EQ(cell->colorNameLabel->text(), QStringLiteral("Navy"));
    // A committed name reaches the material and the label but leaves no undo record. The object
    // browser is synced all the same; the count below is a minimum because the earlier selecting
    // click may have synced it too.
    EXPECT_EQ(Records(), before);
    EXPECT_GE(frame.Count(QStringLiteral("SyncObjectBrowser")), 1);
}

// The result is the index the entry has once it has been taken out of its old place. Dragging 0
// onto the left half of 2 gives 1, because the removal shifts the target down by one; the right
// half gives 2. Dragging 3 onto 1 shifts nothing before the target, so the halves give 1 and 2. An
// x of zero or less gives -1, meaning no move. The last argument, 100, is the x that divides the
// halves.
TEST(ColorwayListItemWidget, DropDestinationFollowsTheHalfOfTheTargetEntry)
{
    struct Case {
        int source, target, x, expected;
    };
    for (const Case& c : {Case{0, 2, 10, 1}, Case{0, 2, 150, 2}, Case{3, 1, 10, 1}, Case{3, 1, 150, 2},
                          Case{0, 2, 0, -1}, Case{3, 1, -5, -1}}) {
        EXPECT_EQ(ColorwayListItemWidget::DropDestination(c.source, c.target, c.x, 100), c.expected)
            << c.source << "->" << c.target << " at " << c.x;
    }
}

namespace {

// Adds rows to the cell fixture. Being a member of the derived class, the row list is destroyed
// before the host, frame and editor of the base.
class ColorwayRowsTest : public ColorwayWidgetsTest {
protected:
    // Appends without clearing, so a test that builds rows a second time has to empty the list
    // first, or the indexes no longer match the colourways.
    void MakeRows()
    {
        for (size_t i = 0; i < library->GetColorways().size(); ++i)
            rows.push_back(std::make_unique<ColorwayListItemWidget>(&host, library, &frame, static_cast<int>(i),
                                                                    library->GetColorways()[i], 200, 300));
        for (auto& row : rows)
            row->Refresh();
    }
    // Imitates a drag between two rows: the payload is the source index as decimal text, and x is
    // the position within the target row. The result only says whether the drop was accepted; a
    // drop at x = 0 is accepted and moves nothing. Events are processed before returning, so a
    // move that was put off until later has happened by then.
    bool Drop(int source, int target, int x)
    {
        QMimeData data;
        data.setText(QString::number(source));
        const bool accepted = rows[static_cast<size_t>(target)]->DropFrom(rows[static_cast<size_t>(source)].get(),
                                                                          &data, Qt::MoveAction, x);
        QApplication::processEvents();
        return accepted;
    }
    std::vector<std::unique_ptr<ColorwayListItemWidget>> rows;
};

} // namespace

// The dragged colourway ends up current at its new index. For 0 onto the right half of 2, A leaves
// B, C, D and is put back at index 2, giving B, C, A, D with 2 current.
TEST_F(ColorwayRowsTest, DroppingAnEntryMovesItsColourwayAsOneUndoableStep)
{
    struct Case {
        int source, target;
        bool rightHalf;
        QStringList order;
        int current;
    };
    for (const Case& c : {Case{0, 2, false, {"B", "A", "C", "D"}, 1}, Case{0, 2, true, {"B", "C", "A", "D"}, 2},
                          Case{3, 1, false, {"A", "D", "B", "C"}, 1}, Case{3, 1, true, {"A", "B", "D", "C"}, 2}}) {
        // The rows go first because they were built from the colourways about to be cleared.
        // EnsureFirstColorway then supplies the one entry that MakeColorways renames.
        rows.clear();
        library->GetColorwaysRef().clear();
        library->EnsureFirstColorway();
        MakeColorways({"A", "B", "C", "D"});
        MakeRows();
        // Five pixels past the middle is in the right half. Five from the edge is in the left half
        // and still above zero, which would move nothing.
        const int half = rows[static_cast<size_t>(c.source)]->width() / 2;
        ASSERT_TRUE(Drop(c.source, c.target, c.rightHalf ? half + 5 : 5));
        EXPECT_EQ(Names(), c.order) << c.source << "->" << c.target;
        EXPECT_EQ(library->GetCurrentColorwayIndex(), c.current);
        EXPECT_EQ(TopRecordText(), QStringLiteral("Edit Order"));
        editor.Undo();
        EXPECT_EQ(Names(), QStringList({"A", "B", "C", "D"}));
        // Undo leaves the dragged entry current at its old place. With source 3 that is index 3,
        // although index 0 was current before the drop.
        EXPECT_EQ(library->GetCurrentColorwayIndex(), c.source);
        editor.Redo();
        EXPECT_EQ(Names(), c.order);
    }
}

TEST_F(ColorwayRowsTest, DropsThatNameNoOtherColourwayMoveNothing)
{
    MakeColorways({"A", "B", "C"});
    MakeRows();
    const size_t before = Records();
    EXPECT_TRUE(Drop(0, 2, 0));
    QMimeData bad;
    // With three colourways, 7 and -1 are out of range, x is no number, and 2 is the target row
    // itself.
    for (const QString& text : {QStringLiteral("7"), QStringLiteral("-1"), QStringLiteral("x"), QStringLiteral("2")}) {
        bad.setText(text);
        EXPECT_FALSE(rows[2]->DropFrom(rows[0].get(), &bad, Qt::MoveAction, 5)) << text.toStdString();
    }
    // The payload is valid again here, so the next two refusals can only come from the absent
    // source widget and from the copy action.
    bad.setText(QStringLiteral("0"));
    EXPECT_FALSE(rows[2]->DropFrom(nullptr, &bad, Qt::MoveAction, 5));
    EXPECT_FALSE(rows[2]->DropFrom(rows[0].get(), &bad, Qt::CopyAction, 5));
    // Run before the checks, so that a wrongly queued move would show up in the names or the
    // record count.
    QApplication::processEvents();
    EXPECT_EQ(Names(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(Records(), before);
}

TEST_F(ColorwayRowsTest, TheMenuOffersDeleteOnlyWithTwoColourwaysAndRenameStartsRenaming)
{
    MakeColorways({"A"});
    MakeRows();
    bool deleteEnabled = true;
    // Takes the place of the menu's own blocking loop: it looks at the menu and returns the action
    // to treat as chosen. Action 0 is the delete entry and action 1 starts renaming.
    ColorwayListItemWidget::SetMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        EXPECT_EQ(menu.actions().size(), 2);
        deleteEnabled = menu.actions()[0]->isEnabled();
        return menu.actions()[1];
    });
    Send(rows[0].get(), QEvent::MouseButtonPress, Qt::RightButton);
    Send(rows[0].get(), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(rows[0]->IsRenaming());

    // The row is not rebuilt after the insertion, so the delete entry's state has to be worked out
    // each time the menu opens. The flag is still false from the first opening, so true proves
    // that the runner ran again.
    ASSERT_TRUE(InsertColorwayAt(*library, 1, Coordination(QStringLiteral("B"))));
    rows[0]->ShowContextMenu(QPoint());
    EXPECT_TRUE(deleteEnabled);
}

// The same click has two meanings, depending on the state it finds. On an entry that is not
// current it only makes it current; once the entry is current, the next click opens the name for
// editing.
TEST_F(ColorwayRowsTest, ANameClickRenamesTheCurrentEntryAndMakesAnotherCurrent)
{
    MakeColorways({"A", "B"});
    MakeRows();
    Send(rows[1]->nameLabel, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(rows[1]->nameLabel, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_FALSE(rows[1]->IsRenaming());
    EXPECT_EQ(TopRecordText(), QStringLiteral("Select Colorway"));

    Send(rows[1]->nameLabel, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(rows[1]->nameLabel, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(rows[1]->IsRenaming());
    EXPECT_EQ(rows[1]->nameLineEdit->text(), QStringLiteral("B"));
}

TEST_F(ColorwayRowsTest, CtrlClickNeitherClearsTheSelectionNorChangesTheCurrentColourway)
{
    MakeColorways({"A", "B"});
    auto fabric = AddFabric(QStringLiteral("F"));
    MakeRows();
    Face(*fabric, 0)->Select();
    Send(rows[1].get(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier);
    Send(rows[1].get(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_TRUE(Face(*fabric, 0)->IsSelected());

    // The same click without Ctrl does both things at once: it makes colourway 1 current and
    // clears the selected material of colourway 0.
    Send(rows[1].get(), QEvent::MouseButtonPress, Qt::LeftButton);
    Send(rows[1].get(), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_FALSE(Face(*fabric, 0)->IsSelected());
}

TEST_F(ColorwayRowsTest, WhileTheDocumentTakesNoDropsAMoveStartsNoDragAndTheReleaseStillChooses)
{
    MakeColorways({"A", "B"});
    MakeRows();
    // The library outlives this test, so the old setting is kept and put back at the end. The
    // checks in between are non-fatal, so the restoring line is reached even when one fails.
    const bool dropsBefore = library->IsDropEnabled();
    library->SetDropEnabled(false);
    Send(rows[1].get(), QEvent::MouseButtonPress, Qt::LeftButton);
    // With the left button held, the move from (2, 2) to (80, 80) is far beyond Qt's default drag
    // distance. Only the disabled drops keep a drag from starting, and the release must then still
    // count as a click.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 80), QPointF(80, 80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows[1].get(), &move);
    Send(rows[1].get(), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(TopRecordText(), QStringLiteral("Select Colorway"));
    library->SetDropEnabled(dropsBefore);
}

TEST_F(ColorwayRowsTest, EscapeKeepsTheOldNameAndEnterCommitsWithoutAStep)
{
    MakeColorways({"A", "B"});
    MakeRows();
    const size_t before = Records();
    rows[0]->StartRename();
    rows[0]->nameLineEdit->setText(QStringLiteral("Spring"));
    Key(rows[0]->nameLineEdit, Qt::Key_Escape);
    EXPECT_FALSE(rows[0]->IsRenaming());
    EXPECT_EQ(Names(), QStringList({"A", "B"}));

    // The two rounds commit by different routes: Enter arrives as a key press, while the other
    // emits the line edit's editingFinished signal directly, as happens without any key. Each
    // round uses its own name, so a commit that did nothing cannot hide behind the one before.
    for (int key : {Qt::Key_Enter, Qt::Key_Return}) {
        rows[0]->StartRename();
        rows[0]->nameLineEdit->setText(key == Qt::Key_Enter ? QStringLiteral("Spring") : QStringLiteral("Summer"));
        if (key == Qt::Key_Enter)
            Key(rows[0]->nameLineEdit, key);
        else
            QMetaObject::invokeMethod(rows[0]->nameLineEdit, "editingFinished");
        EXPECT_FALSE(rows[0]->IsRenaming());
        EXPECT_EQ(rows[0]->nameLabel->text(), Names()[0]);
    }
    EXPECT_EQ(Names(), QStringList({"Summer", "B"}));
    EXPECT_EQ(Records(), before);
}

TEST_F(ColorwayRowsTest, OnlyFabricsInUseGetACellAndCellsFollowTheRowsColourway)
{
    MakeColorways({"A", "B"});
    auto used = AddFabric(QStringLiteral("Used"));
    auto unused = AddFabric(QStringLiteral("Unused"), QSize(100, 100), false);
    Face(*used, 1)->SetColorName(QStringLiteral("Navy"));
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // Set before the rows are built, as the snapshot label is checked straight after their
    // construction and refresh.
    library->GetColorwaysRef()[1].SetPicture(picture);
    MakeRows();
    // The taller snapshot is scaled to the area's height, then to its width.
    ASSERT_NE(rows[1]->GetSnapshotLabel(), nullptr);
    // 300x400 brought to a height of 300 is 225x300. Brought to a width of 200, the height becomes
    // 300 * 200 / 225 = 266.7, rounded to 267.
    EXPECT_EQ(rows[1]->GetSnapshotLabel()->size(), QSize(200, 267));
    rows[1]->show();
    EXPECT_TRUE(KeepScreenshot(*rows[1], QStringLiteral("colorway-row.png")));
    ASSERT_EQ(rows[1]->GetCells().size(), 1u);
    ColorwayItemWidget* cell = rows[1]->GetCells()[0];
    EXPECT_EQ(cell->GetElementID(), used->GetID());
    EXPECT_EQ(cell->GetColorwayIndex(), 1);
    EXPECT_EQ(cell->GetMaterial(), Face(*used, 1));
    EXPECT_EQ(cell->toolTip(), QStringLiteral("Used"));
}

TEST_F(ColorwayRowsTest, ATopstitchStyleGetsACellForEachEnabledStitchSlot)
{
    MakeColorways({"A", "B"});
    // A local object that the library lists by plain pointer, so it has to be taken off the list
    // before the test returns.
    TopStitchStyleProperty style;
    style.SetName(QStringLiteral("Double"));
    style.SetUsed(true);
    // Slots keep their position in the multi-stitch, disabled ones included. With enabled,
    // disabled, enabled the cells therefore report slots 0 and 2, not 0 and 1.
    for (bool enabled : {true, false, true}) {
        auto stitch = std::make_unique<StitchProperty>();
        stitch->SetEnabled(enabled);
        stitch->SetNumberOfLines(1);
        style.GetMultiStitch()->AppendStitch(std::move(stitch));
    }
    TopStitchStylePropertyLibrary& listed = library->GetListedTopStitchStyles();
    listed.push_back(&style);
    MakeRows();
    std::vector<int> slots;
    for (ColorwayItemWidget* cell : rows[1]->GetCells()) {
        // Cells of other listed elements may be in the row as well, so only those carrying this
        // style's ID are counted.
        if (cell->GetElementID() == style.GetID())
            slots.push_back(cell->GetStitchSlot());
    }
    // The slot numbers were copied out above, so the cells can go now. They go before the style is
    // unlisted, and both happen before it is destroyed.
    rows.clear();
    listed.erase(std::find(listed.begin(), listed.end(), &style));
    EXPECT_EQ(slots, std::vector<int>({0, 2}));
}

TEST_F(ColorwayRowsTest, ZipperCellsShowTapeAndSliderAndAClickSelectsTheirCompanions)
{
    MakeColorways({"A", "B"});
    auto tapeFabric = std::make_shared<Fabric>();
    // The tape's side face has its own material, the companion of the front.
    auto* side = new FaceMaterial();
    // Set for colourway 1 only, which is the row inspected below.
    tapeFabric->GetColorwayInfo(1)->GetMaterial2D()->SetFace(kFaceSide, side);
    auto* zipper = new Zipper();
    zipper->SetFabric(tapeFabric);
    auto slider = std::make_unique<ZipperSlider>();
    auto shape = std::make_unique<MatShape>();
    shape->AddMatMesh(new MatMesh());
    slider->SetSliderShape(std::move(shape));
    zipper->SetSlider(std::move(slider));
    editor.GetKindItems<Zipper>().push_back(zipper);

    MakeRows();
    std::vector<ColorwayItemWidget*> zipperCells;
    for (ColorwayItemWidget* cell : rows[1]->GetCells())
        zipperCells.push_back(cell);
    // The tape fabric was never added to the library's list, so it gets no cell of its own. What
    // remains is the tape cell followed by the slider cell.
    ASSERT_EQ(zipperCells.size(), 2u);
    ColorwayItemWidget* tape = zipperCells[0];
    ColorwayItemWidget* sliderCell = zipperCells[1];
    EXPECT_EQ(tape->GetElementID(), zipper->GetTapeLine(0).GetID());
    EXPECT_EQ(tape->GetMaterial(), Face(*tapeFabric, 1));
    ZipperSlider* made = zipper->GetSlider();
    Material* sliderMaterial = made->GetSliderMaterials().GetRow(1)->GetFace(kFaceFront);
    Material* pullerMaterial = made->GetPullerMaterials().GetRow(1)->GetFace(kFaceFront);
    EXPECT_EQ(sliderCell->GetMaterial(), sliderMaterial);
    // Named after the cell was built: GetColor must read the material when called instead of
    // returning something remembered from construction.
    sliderMaterial->SetColorName(QStringLiteral("Brass"));
    EXPECT_EQ(sliderCell->GetColor().GetName(), QStringLiteral("Brass"));

    Send(tape->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(Face(*tapeFabric, 1)->IsSelected());
    EXPECT_TRUE(side->IsSelected());
    // Without Shift the slider click replaces the tape's selection, companion included, and
    // selects the puller's material along with the slider's.
    Send(sliderCell->label, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(side->IsSelected());
    EXPECT_TRUE(sliderMaterial->IsSelected());
    EXPECT_TRUE(pullerMaterial->IsSelected());

    // The editor's list holds a plain pointer to the zipper. The cells showing it go first, then
    // the list entry, and the zipper itself last.
    rows.clear();
    editor.GetKindItems<Zipper>().clear();
    delete zipper;
}

TEST_F(ColorwayRowsTest, ARowRebuiltAwayWhileItsMenuIsOpenIsNotTouchedAfterwards)
{
    MakeColorways({"A", "B"});
    MakeRows();
    // The rebuild that the menu's own loop may run, here done at once.
    ColorwayListItemWidget::SetMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        // Destroys the row, and with it the label whose release event is still being handled. The
        // menu is read on the next line, so it must not be deleted along with the row. The rename
        // entry is returned to tempt the handler into using the row that is gone.
        rows[0].reset();
        return menu.actions()[1];
    });
    QLabel* name = rows[0]->nameLabel;
    Send(name, QEvent::MouseButtonPress, Qt::RightButton);
    Send(name, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(rows[0], nullptr);
    EXPECT_EQ(Names(), QStringList({"A", "B"}));
}

TEST_F(ColorwayRowsTest, TheMainColourStripTakesThePalettesColourOnlyWhenAccepted)
{
    MakeColorways({"A", "B"});
    MakeRows();
    // The rejected round comes first because it expects the main colour still unset, with -1 as
    // its x. After an accepted round the colour would already be red.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        bool shown = false;
        // Has to be arranged before the press, because the press opens a modal palette and does
        // not return until done() closes it. The shown flag proves the palette really appeared;
        // otherwise the rejected round would pass without testing anything.
        AnswerNextModal<KqColorPalette>(shown, [accept](KqColorPalette& palette) {
            palette.SetCurrentColor(QColor(255, 0, 0), QString());
            palette.done(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        Send(rows[1]->mainColorLabel, QEvent::MouseButtonPress, Qt::LeftButton);
        ASSERT_TRUE(shown);
        const vec4 main = library->GetColorways()[1].GetMainColor();
        EXPECT_FLOAT_EQ(main.x, accept ? 1.0f : -1.0f);
        if (accept) {
            EXPECT_EQ(rows[1]->mainColorLabel->pixmap().toImage().pixelColor(0, 0), QColor(255, 0, 0));
        }
    }
}
