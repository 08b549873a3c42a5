// The rows of the fabric panel: clicks that select fabrics (Ctrl toggles,
// Shift takes the range from the anchor), a selection record for every
// change, rows dragged onto rows to reorder the fabric list (only from a row
// of this program, with an index that names the dragged fabric), files
// dropped on a row, renaming in place, and the context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "Dialog/FabricPanelTest.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReFabricList.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::FabricPanelTest;

namespace {

class FabricRows : public FabricPanelTest {
protected:
    void SetUp() override
    {
        FabricPanelTest::SetUp();
        for (const char* name : {"Denim", "Silk", "Wool", "Linen", "Tweed"})
            AddFabric(QString::fromLatin1(name));
        library->ClearSelection();
        panel->RebuildItems();
        panel->ResetAnchor();
        stack->records.clear();
    }

    std::shared_ptr<Fabric> FabricOf(int row) const { return Row(row)->GetFabric(); }

    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < panel->GetItemCount(); ++row) {
            if (FabricOf(row)->IsSelected())
                rows.push_back(row);
        }
        return rows;
    }

    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        Row(row)->CaptureSelection();
        Row(row)->Click(button, modifiers);
    }

    // Press, move by (dx, dy) and release on the row, as the mouse does.
    void PressMoveRelease(int row, int dx, int dy)
    {
        FabricItemWidget* item = Row(row);
        const QPointF start(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, start, item->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(item, &press);
        const QPointF end = start + QPointF(dx, dy);
        QMouseEvent move(QEvent::MouseMove, end, item->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(item, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, item->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(item, &release);
    }

    // The names of the fabric list, in order.
    QStringList Order() const { return FabricNames(); }
};

TEST_F(FabricRows, ClicksSelectToggleAndTakeRangesFromTheAnchor)
{
    Click(2);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
    EXPECT_TRUE(FabricOf(2)->IsCurrentFabric());
    EXPECT_EQ(panel->GetAnchor(), 2);

    Click(4, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4}));
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
    EXPECT_EQ(panel->GetAnchor(), 4);

    // Shift from the anchor selects the range alone and moves the anchor.
    Click(1, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(panel->GetAnchor(), 1);
    EXPECT_TRUE(FabricOf(1)->IsCurrentFabric());
    Click(5, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3, 4, 5}));

    // Without an anchor Shift adds the fabric.
    Click(0);
    panel->ResetAnchor();
    Click(3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 3}));

    // Every change is one selection record; a click that changes nothing is none.
    EXPECT_EQ(stack->records.size(), 7u);
    for (const auto& record : stack->records)
        EXPECT_EQ(record->GetText(), QStringLiteral("Select"));
    Click(3);
    EXPECT_EQ(stack->records.size(), 8u);
    Click(3);
    EXPECT_EQ(stack->records.size(), 8u);
}

TEST_F(FabricRows, ARightClickKeepsAMultipleSelectionAndAnotherKindIsClearedFirst)
{
    Click(1);
    Click(3, Qt::ControlModifier);
    Click(3, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
    Click(2, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));

    Pattern* pattern = AddPattern(FabricOf(0));
    pattern->Select();
    Click(4, Qt::ControlModifier);
    EXPECT_FALSE(pattern->IsSelected());
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
}

TEST_F(FabricRows, AReleaseCountsAsAClickOnlyWithinTwoPixelsOfThePress)
{
    PressMoveRelease(2, 2, -2);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
    // Past the slop the move is a drag; while drops are off no drag starts
    // and the release still counts.
    library->SetDropEnabled(false);
    PressMoveRelease(3, 3, 0);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3}));
    library->SetDropEnabled(true);
}

TEST_F(FabricRows, DraggingARowOntoAnotherMovesItsFabricBeforeOrAfterIt)
{
    struct Case {
        int from;
        int onto;
        bool upperHalf;
        int expected;
    };
    const Case cases[] = {{2, 5, true, 4}, {2, 5, false, 5}, {5, 2, false, 3}, {5, 2, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto << (c.upperHalf ? " upper" : " lower"));
        stack->records.clear();
        const std::shared_ptr<Fabric> dragged = library->GetFabric(c.from);
        FabricItemWidget* source = Row(c.from);
        FabricItemWidget* target = Row(c.onto);
        std::unique_ptr<QMimeData> data(source->MakeDragData());
        const int y = c.upperHalf ? 1 : source->height() - 1;
        target->HandleDragMove(source, QPoint(10, y));
        EXPECT_EQ(target->GetInsertionMark(),
                  c.upperHalf ? FabricItemWidget::InsertionMark::Above : FabricItemWidget::InsertionMark::Below);
        EXPECT_TRUE(target->HandleDrop(data.get(), source, Qt::MoveAction, QPoint(10, y)));
        EXPECT_EQ(library->GetFabric(c.expected), dragged);
        ASSERT_EQ(RecordTexts(), QStringList({"Edit Order"}));
        EXPECT_EQ(panel->GetFabricAt(c.expected), dragged);

        // Undo puts it back where it was.
        stack->records.back()->Undo(nullptr);
        EXPECT_EQ(library->GetFabric(c.from), dragged);
    }
}

TEST_F(FabricRows, ReorderingNeedsARowOfThisProgramAndAnIndexNamingItsFabric)
{
    const QStringList before = Order();
    FabricItemWidget* source = Row(1);
    FabricItemWidget* target = Row(4);
    const QPoint lower(10, source->height() - 1);

    // The same drag data from outside the program is no reorder.
    std::unique_ptr<QMimeData> data(source->MakeDragData());
    EXPECT_FALSE(target->HandleDrop(data.get(), nullptr, Qt::MoveAction, lower));
    // Indices that are past the list, not numbers, or name another fabric.
    for (const QByteArray& index : {QByteArray("99"), QByteArray("-1"), QByteArray("2x"), QByteArray("3")}) {
        SCOPED_TRACE(index.constData());
        QMimeData forged;
        forged.setData(QStringLiteral("34"), index);
        target->HandleDrop(&forged, source, Qt::MoveAction, lower);
        EXPECT_EQ(Order(), before);
    }
    // A copy action, or a drop at the top edge, moves nothing either.
    target->HandleDrop(data.get(), source, Qt::CopyAction, lower);
    target->HandleDrop(data.get(), source, Qt::MoveAction, QPoint(10, 0));
    EXPECT_EQ(Order(), before);
    EXPECT_TRUE(stack->records.empty());
    EXPECT_EQ(target->GetInsertionMark(), FabricItemWidget::InsertionMark::None);

    // No insertion mark while the pointer is at the left edge.
    target->HandleDragMove(source, QPoint(0, 1));
    EXPECT_EQ(target->GetInsertionMark(), FabricItemWidget::InsertionMark::None);
}

TEST_F(FabricRows, AnUpperCaseFabricFileDroppedOnARowReadsIntoItsFabric)
{
    Fabric written;
    written.SetFabricName(QStringLiteral("Heavy"));
    written.SetFabricType(QStringLiteral("Twill"));
    written.SetFabricContent(QStringLiteral("Cotton"));
    const QString path = files.filePath(QStringLiteral("heavy.ZFAB"));
    ASSERT_TRUE(written.WriteFabricFile(path));

    const std::shared_ptr<Fabric> target = FabricOf(3);
    ASSERT_TRUE(Row(3)->HandleDrop(FileDrop({path}).get(), nullptr, Qt::CopyAction, QPoint(10, 10)));
    EXPECT_EQ(target->GetFabricType(), QStringLiteral("Twill"));
    EXPECT_EQ(target->GetFabricContent(), QStringLiteral("Cotton"));
    EXPECT_EQ(stack->records.size(), 1u);
    EXPECT_EQ(FabricOf(2)->GetFabricType(), QStringLiteral("None"));
    EXPECT_EQ(library->GetFabricCount(), 6);
    Click(4);
    stack->records.clear();

    // HTML text naming the file and a file of another kind are no drop.
    auto html = std::make_unique<QMimeData>();
    html->setHtml(path);
    EXPECT_FALSE(Row(2)->HandleDrop(html.get(), nullptr, Qt::CopyAction, QPoint(10, 10)));
    const QString text = WriteFile(QStringLiteral("notes.txt"), "plain");
    EXPECT_FALSE(Row(2)->HandleDrop(FileDrop({text}).get(), nullptr, Qt::CopyAction, QPoint(10, 10)));
    // A material file this program cannot read changes nothing either.
    const QString material = WriteFile(QStringLiteral("sheen.xTex"), "<xtex/>");
    EXPECT_FALSE(Row(2)->HandleDrop(FileDrop({material}).get(), nullptr, Qt::CopyAction, QPoint(10, 10)));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
    EXPECT_EQ(FabricOf(2)->GetFabricType(), QStringLiteral("None"));
    EXPECT_TRUE(stack->records.empty());
}

TEST_F(FabricRows, AnImageDroppedOnAnUnselectedRowGoesToItsFabricAlone)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = files.filePath(QStringLiteral("print.png"));
    ASSERT_TRUE(picture.save(path));

    Click(1);
    Click(2, Qt::ControlModifier);
    stack->records.clear();
    const std::shared_ptr<Fabric> target = FabricOf(4);
    ASSERT_TRUE(Row(4)->HandleDrop(FileDrop({path}).get(), nullptr, Qt::CopyAction, QPoint(10, 10)));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
    ASSERT_NE(target->GetFaceBaseTexture(kFaceFront), nullptr);
    EXPECT_EQ(FabricOf(1)->GetFaceBaseTexture(kFaceFront), nullptr);
    ASSERT_EQ(stack->records.size(), 1u);

    // Dropped on a selected row it goes to every selected fabric.
    Click(1);
    Click(2, Qt::ControlModifier);
    ASSERT_TRUE(Row(2)->HandleDrop(FileDrop({path}).get(), nullptr, Qt::CopyAction, QPoint(10, 10)));
    EXPECT_NE(FabricOf(1)->GetFaceBaseTexture(kFaceFront), nullptr);
    EXPECT_NE(FabricOf(2)->GetFaceBaseTexture(kFaceFront), nullptr);
    EXPECT_EQ(FabricOf(3)->GetFaceBaseTexture(kFaceFront), nullptr);
}

TEST_F(FabricRows, RenamingInPlaceRecordsOnlyAChangedName)
{
    Click(2);
    FabricItemWidget* row = Row(2);
    row->CaptureSelection();
    // A left release on the name of the only selected fabric opens the editor.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(row->fabricName, &release);
    ASSERT_TRUE(row->IsEditing());
    EXPECT_EQ(row->lineEdit_FabricName->text(), QStringLiteral("Silk"));

    stack->records.clear();
    row->OnEditingFinished();
    EXPECT_FALSE(row->IsEditing());
    EXPECT_TRUE(stack->records.empty());

    // Escape gives the old name back.
    row->SetEditMode(true);
    row->lineEdit_FabricName->setText(QStringLiteral("Satin"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(row->lineEdit_FabricName, &escape);
    EXPECT_FALSE(row->IsEditing());
    EXPECT_EQ(row->lineEdit_FabricName->text(), QStringLiteral("Silk"));

    for (const QString& name : {QStringLiteral("Satin"), QString()}) {
        row->SetEditMode(true);
        row->lineEdit_FabricName->setText(name);
        row->OnEditingFinished();
        EXPECT_EQ(FabricOf(2)->GetFabricName(), name);
        EXPECT_EQ(Row(2)->fabricName->text(), name);
    }
    EXPECT_EQ(RecordTexts(), QStringList({"Edit Name", "Edit Name"}));
    stack->records.front()->Undo(&editor());
    EXPECT_EQ(FabricOf(2)->GetFabricName(), QStringLiteral("Silk"));
}

TEST_F(FabricRows, TheAssignButtonGivesTheSelectedPatternsTheRowsFabric)
{
    Pattern* first = AddPattern(FabricOf(0));
    Pattern* second = AddPattern(FabricOf(1));
    AddPattern(FabricOf(0));
    // Nothing without a selected pattern.
    Row(2)->toolButtonAssign->click();
    EXPECT_TRUE(stack->records.empty());

    first->Select();
    second->Select();
    panel->RefreshItemStates();
    ASSERT_FALSE(Row(2)->toolButtonAssign->isHidden());
    Row(2)->toolButtonAssign->click();
    EXPECT_EQ(first->GetFabric(), FabricOf(2));
    EXPECT_EQ(second->GetFabric(), FabricOf(2));
    EXPECT_EQ(RecordTexts(), QStringList({"Assign Fabric"}));
    EXPECT_TRUE(FabricOf(2)->IsUsed());

    Row(4)->OnCheck();
    EXPECT_TRUE(FabricOf(4)->IsCurrentFabric());
    EXPECT_EQ(RecordTexts(), QStringList({"Assign Fabric", "Set Default Fabric"}));
}

TEST_F(FabricRows, TheMenuDeletesEveryUnusedSelectedFabricAndRenames)
{
    AddPattern(FabricOf(3));
    panel->RebuildItems();
    Click(1);
    Click(3, Qt::ControlModifier);
    Click(4, Qt::ControlModifier);
    stack->records.clear();

    QStringList offered;
    panel->SetMenuRunner([&offered](QMenu& menu, const QPoint&) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            offered << action->text();
            if (action->text() == QStringLiteral("Delete"))
                chosen = action;
        }
        return chosen;
    });
    FabricItemWidget* row = Row(4);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(row, &release);

    EXPECT_EQ(offered, QStringList({"Delete", "Rename", "Reset", "Import xTex File", "Import (Add) xTex File"}));
    // Wool is cut from and stays; Denim and Linen go in one step.
    EXPECT_EQ(RowNames(), QStringList({"Base", "Silk", "Wool", "Tweed"}));
    EXPECT_EQ(RecordTexts(), QStringList({"Delete Fabric"}));

    panel->SetMenuRunner([](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("Rename"))
                return action;
        }
        return nullptr;
    });
    Click(1);
    FabricItemWidget* denim = Row(1);
    QApplication::sendEvent(denim, &press);
    QApplication::sendEvent(denim, &release);
    EXPECT_TRUE(denim->IsEditing());
}

} // namespace
