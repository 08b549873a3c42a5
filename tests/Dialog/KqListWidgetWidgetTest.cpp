// The style library list over a library it knows only by position: a row
// per listed element, clicks turned into the before and after selections of
// one request, deletes that spare the first and the used elements, the drag
// data of a row and the files a drop names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QMimeData>
#include <QTemporaryDir>

#include "Dialog/KqListItemWidget.h"
#include "Dialog/KqListWidget.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/DropEvents.h"

using namespace Quilvane;
using QuilvanixTest::FileDropData;

namespace {

struct FakeElement {
    bool listed = true;
    bool selected = false;
    bool isDefault = false;
    bool onSelection = false;
    bool inUse = false;
};

struct SelectRequest {
    std::vector<int> before;
    std::vector<int> after;
    // The list uses -1 for a row without an element, so -2 marks a field that no request has
    // filled.
    int oldDefault = -2;
    int clicked = -2;
};

// A list whose library is a vector of flags; it records what the list asks.
class RecordingList : public KqListWidget {
public:
    explicit RecordingList(QWidget* container = nullptr) : KqListWidget(container, nullptr)
    {
        // This is the shared Library instance, the same one on which the drop test switches
        // dropping on and off.
        SetDocument(Library::GetInstance());
    }

    int GetElementCount() override { return static_cast<int>(elements.size()); }
    // Has comes first in each query, so a position outside the vector answers false and is never
    // used as an index.
    bool IsElementListed(int p) override { return Has(p) && elements[p].listed; }
    bool IsElementSelected(int p) override { return Has(p) && elements[p].selected; }
    bool IsElementDefault(int p) override { return Has(p) && elements[p].isDefault; }
    bool IsElementOnSelection(int p) override { return Has(p) && elements[p].onSelection; }
    bool IsElementInUse(int p) override { return Has(p) && elements[p].inUse; }
    bool IsAnyElementOnSelection() override
    {
        for (const FakeElement& e : elements)
            if (e.onSelection)
                return true;
        return false;
    }
    QString GetElementName(int p) override { return QStringLiteral("Style %1").arg(p); }
    void SetElementSelected(int p, bool on) override
    {
        if (Has(p))
            elements[p].selected = on;
    }
    // Clears every selection flag and then sets those in the after list, so a position named twice
    // does no harm. Only the elements change here; a test calls UpdateItemStates to bring the rows
    // in line with them.
    void SelectElements(std::vector<int> before, std::vector<int> after, int oldDefault, int clicked, bool) override
    {
        requests.push_back({before, after, oldDefault, clicked});
        for (FakeElement& e : elements)
            e.selected = false;
        for (int p : after)
            SetElementSelected(p, true);
    }
    // A single delete is logged as a list of one, so both kinds share one log in the order they
    // came. The elements themselves stay, which keeps positions valid for the rest of a test.
    void DeleteElement(int p) override { deleted.push_back({p}); }
    void DeleteElements(std::vector<int> positions) override { deleted.push_back(positions); }
    void DropFiles(QStringList& files) override { dropped.push_back(files); }
    void LoadFileIntoElement(QString file, int row) override { loaded.push_back({file, row}); }
    void CopyElements(std::vector<int> positions) override { copied.push_back(positions); }
    void RenameElement(int p, QString& name) override { calls << QStringLiteral("rename %1 %2").arg(p).arg(name); }
    void ResetElement(int p) override { calls << QStringLiteral("reset %1").arg(p); }
    void AssignElement(int p) override { calls << QStringLiteral("assign %1").arg(p); }
    // Leaves the flag on p alone; a position outside the vector would clear it everywhere.
    void SetDefaultElement(int p) override
    {
        calls << QStringLiteral("default %1").arg(p);
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i].isDefault = static_cast<int>(i) == p;
    }

    bool Has(int p) const { return p >= 0 && p < static_cast<int>(elements.size()); }

    std::vector<FakeElement> elements;
    std::vector<SelectRequest> requests;
    std::vector<std::vector<int>> deleted;
    std::vector<std::vector<int>> copied;
    std::vector<QStringList> dropped;
    std::vector<std::pair<QString, int>> loaded;
    // One log for rename, reset, assign and default, so comparing it checks their order as well as
    // their arguments.
    QStringList calls;
};

// Whether the widget took the entry of a drag with the data.
bool DragOver(QWidget* widget, const QMimeData* data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Acceptance is cleared before sending, so a true result has to come from a widget that took
    // the drag.
    enter.setAccepted(false);
    QApplication::sendEvent(widget, &enter);
    return enter.isAccepted();
}

// Nine elements; the second is unlisted, so rows 1 … 7 show positions 2 … 8.
class StyleList : public ::testing::Test {
protected:
    StyleList()
    {
        // The new elements are listed with all other flags off, so no element is in use unless a
        // test says so. The flags are set before RebuildItems because the rows are made from them.
        list.elements.resize(9);
        list.elements[1].listed = false;
        list.elements[0].isDefault = true;
        list.RebuildItems();
    }

    // Lets the tests speak in rows while the library is asked in positions. Row 0 is position 0;
    // from row 1 on the position is one higher, so E(3) is 4. A row that does not exist gives -1.
    int E(int row) const { return list.GetItemElement(row); }
    std::vector<int> Elements(std::initializer_list<int> rows) const
    {
        std::vector<int> positions;
        for (int row : rows)
            positions.push_back(E(row));
        return positions;
    }
    // Reads the selection the row widgets show, in row numbers. GetSelection gives library
    // positions instead, and the two can differ until the next refresh.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        list.GetSelectedItemIndices(rows);
        return rows;
    }
    // Calls the list's click handler directly with the plain integer values of the button and
    // modifiers. The row need not exist, which the shift test uses with row 12.
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        list.OnSelectOnItem(row, static_cast<int>(button), static_cast<int>(modifiers));
    }

    // The test framework makes a new fixture, and so a new list, for each test, while the Library
    // instance is shared by them all.
    RecordingList list;
};

TEST_F(StyleList, ListedElementsGetRowsThatKnowTheirPositions)
{
    // Nine elements less the unlisted one make eight rows. The assertion stops the test here if
    // rows are missing, before they are dereferenced below.
    ASSERT_EQ(list.GetItemCount(), 8);
    EXPECT_EQ(E(0), 0);
    EXPECT_EQ(E(1), 2);
    EXPECT_EQ(E(7), 8);
    EXPECT_EQ(E(8), -1);
    EXPECT_EQ(E(-1), -1);
    // Position 1 is unlisted and has no row; position 5 sits one row higher up, at row 4, because
    // of that gap.
    EXPECT_EQ(list.GetItemIndexOfElement(1), -1);
    EXPECT_EQ(list.GetItemIndexOfElement(5), 4);
    EXPECT_EQ(list.GetItem(1)->Name->text(), QStringLiteral("Style 2"));
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetItem(row)->index, row);
    EXPECT_EQ(list.FindDefaultItem(), 0);
    EXPECT_EQ(list.GetAnchorRow(), -1);
    EXPECT_FALSE(list.pushButtonCopy->isEnabled());
    EXPECT_FALSE(list.pushButtonAssign->isEnabled()) << "nothing is used by the selection";
    // The list is never shown in this test, so isVisible would be false. isVisibleTo asks whether
    // the button would appear if its row did.
    EXPECT_TRUE(list.GetItem(0)->toolButtonDelete->isVisibleTo(list.GetItem(0)));
}

TEST_F(StyleList, ARebuildFollowsTheLibrarysFlags)
{
    list.elements[0].isDefault = false;
    // Different elements carry the selected, in use and on selection flags, so each effect can be
    // checked on a row of its own.
    list.elements[3].selected = true;
    list.elements[6].selected = true;
    list.elements[4].inUse = true;
    list.elements[5].onSelection = true;
    list.SetFirstRowProtected(true);
    list.RebuildItems();

    // No default in the library: the first row shows the mark.
    EXPECT_TRUE(list.GetItem(0)->isDefault);
    EXPECT_EQ(list.GetSelection(), (std::vector<int>{3, 6}));
    // Of the selected positions 3 and 6 the later one becomes the anchor, which is row 5.
    EXPECT_EQ(list.GetAnchorRow(), list.GetItemIndexOfElement(6));
    EXPECT_TRUE(list.pushButtonCopy->isEnabled());
    EXPECT_TRUE(list.pushButtonAssign->isEnabled());
    // One element on the selection, position 5, is enough to show the assign button on the row of
    // position 2.
    EXPECT_TRUE(list.GetItem(1)->toolButtonAssign->isVisibleTo(list.GetItem(1)));
    EXPECT_FALSE(list.GetItem(0)->toolButtonDelete->isVisibleTo(list.GetItem(0))) << "the first row is protected";

    KqListItemWidget* used = list.GetItem(list.GetItemIndexOfElement(4));
    EXPECT_FALSE(used->toolButtonDelete->isVisibleTo(used));
    // The key follows two flags: position 4 is in use and unselected, 7 is neither, and 3 is
    // selected but not in use.
    EXPECT_EQ(list.GetItem(list.GetItemIndexOfElement(4))->GetAppliedStyleKey(), KqListItemWidget::StyleNormal);
    KqListItemWidget* unused = list.GetItem(list.GetItemIndexOfElement(7));
    EXPECT_EQ(unused->GetAppliedStyleKey(), KqListItemWidget::StyleNotInUse);
    EXPECT_EQ(list.GetItem(list.GetItemIndexOfElement(3))->GetAppliedStyleKey(),
              KqListItemWidget::StyleNotInUseSelected);
    // Being on the selection does not count as being in use; the row takes each flag from its own
    // query.
    EXPECT_FALSE(list.GetItem(list.GetItemIndexOfElement(5))->inUse);

    // A default further down moves the mark there.
    list.elements[5].isDefault = true;
    // Only flags changed and not which elements are listed, so refreshing the states is enough and
    // no rebuild is needed.
    list.UpdateItemStates();
    // Row 0 carried the mark only while no element was the default, so it has to give it up now.
    EXPECT_FALSE(list.GetItem(0)->isDefault);
    EXPECT_EQ(list.FindDefaultItem(), list.GetItemIndexOfElement(5));
    EXPECT_EQ(list.GetDefaultRow(), list.GetItemIndexOfElement(5));
}

struct Step {
    int row;
    Qt::KeyboardModifiers modifiers;
    // Defaults to the left button, so the table names a button only for right clicks.
    Qt::MouseButton button = Qt::LeftButton;
};

// One line of the click table: the steps run in order from an empty selection, and the results are
// compared after the last one.
struct SelectionCase {
    const char* name;
    std::vector<Step> steps;
    // Rows of the last request's after list, and the anchor then.
    std::vector<int> afterRows;
    // A row number, with -1 for no anchor.
    int anchor;
};

TEST_F(StyleList, ClicksGiveTheSelectionsOfTheTable)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // A plain or ctrl click moves the anchor, and a shift click keeps it. In the second case ctrl
    // on row 4 makes 4 the anchor, so shift on row 1 selects 1 to 4. In the third the anchor is 2,
    // so shift on row 5 selects 2 to 5 and row 7 drops out. Without an anchor, shift takes the
    // clicked row alone and sets none.
    const SelectionCase cases[] = {
        {"plain then shift down", {{3, none}, {6, shift}}, {3, 4, 5, 6}, 3},
        {"shift up from an anchor below", {{3, none}, {4, ctrl}, {1, shift}}, {1, 2, 3, 4}, 4},
        {"shift between selected rows", {{7, none}, {2, ctrl}, {5, shift}}, {2, 3, 4, 5}, 2},
        {"shift with nothing selected", {{4, shift}}, {4}, -1},
        {"ctrl adds", {{2, none}, {5, ctrl}}, {2, 5}, 5},
        {"ctrl on a selected row keeps it", {{2, none}, {2, ctrl}}, {2, 2}, 2},
        {"ctrl with nothing selected", {{6, ctrl}}, {6}, 6},
        {"ctrl and shift act as a plain click", {{1, none}, {3, ctrl | shift}}, {3}, 3},
        {"plain replaces", {{1, none}, {2, ctrl}, {6, none}}, {6}, 6},
        {"right on a selected row keeps the selection", {{1, none}, {4, ctrl}, {4, none, Qt::RightButton}}, {1, 4}, 4},
        {"right on another row selects it", {{1, none}, {4, ctrl}, {6, none, Qt::RightButton}}, {6}, 6},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (FakeElement& e : list.elements)
            e.selected = false;
        // The rebuild after clearing the flags also drops the anchor of the case before; otherwise
        // the shift click with nothing selected would start from an old row.
        list.RebuildItems();
        list.requests.clear();
        for (const Step& step : c.steps) {
            Click(step.row, step.modifiers, step.button);
            // The rows follow the library at its next refresh.
            list.UpdateItemStates();
        }
        // Each click sends exactly one request, even a right click that leaves the selection as it
        // was. The assertion also guards the calls to back below.
        ASSERT_EQ(list.requests.size(), c.steps.size());
        std::vector<int> expected;
        for (int row : c.afterRows)
            expected.push_back(E(row));
        // Compared without sorting, so order and repeats count: ctrl on the selected row 2 has to
        // send position 3 twice.
        EXPECT_EQ(list.requests.back().after, expected);
        EXPECT_EQ(list.GetAnchorRow(), c.anchor);
        EXPECT_EQ(list.requests.back().clicked, E(c.steps.back().row));
        EXPECT_EQ(list.requests.back().oldDefault, 0);
        // Each request's before list is the one the last request left.
        for (size_t i = 1; i < list.requests.size(); ++i) {
            // A before list is expected in ascending order without repeats, while an after list
            // may hold repeats, so the copy is sorted and reduced before the comparison.
            std::vector<int> previous = list.requests[i - 1].after;
            std::sort(previous.begin(), previous.end());
            previous.erase(std::unique(previous.begin(), previous.end()), previous.end());
            EXPECT_EQ(list.requests[i].before, previous);
        }
    }
}

TEST_F(StyleList, APlainClickColoursTheRowsAtOnceAndAShiftRangeLeavesThemToTheRefresh)
{
    Click(3);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3}));
    EXPECT_TRUE(list.pushButtonCopy->isEnabled());
    // The plain click made row 3 the anchor, so the range is 3 to 5.
    Click(5, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3})) << "the rows wait for the refresh";
    // The list already reports the new positions here, although the row widgets still show only
    // row 3.
    EXPECT_EQ(list.GetSelection(), Elements({3, 4, 5}));
    list.UpdateItemStates();
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5}));
    // Shift past the last row takes only the rows that exist.
    Click(3);
    // The last row is 7, so a range from 3 to 12 is cut to 3 to 7.
    Click(12, Qt::ShiftModifier);
    EXPECT_EQ(list.requests.back().after, Elements({3, 4, 5, 6, 7}));
}

TEST_F(StyleList, DeletesSpareTheFirstRowAndElementsInUse)
{
    // Position 3 is shown by row 2, the second row clicked below.
    list.elements[3].inUse = true;
    Click(0);
    Click(2, Qt::ControlModifier);
    Click(4, Qt::ControlModifier);
    Click(5, Qt::ControlModifier);
    // Rows 0, 2, 4 and 5 are selected. The first row and the used one fall out, which leaves rows
    // 4 and 5, positions 5 and 6.
    list.OnDeleteAllSelectedItem(4);
    ASSERT_EQ(list.deleted.size(), 1u);
    EXPECT_EQ(list.deleted.back(), Elements({4, 5})) << "row 2 holds an element in use";

    // Only spared rows selected: the request still comes, empty.
    Click(0);
    Click(2, Qt::ControlModifier);
    list.OnDeleteAllSelectedItem(0);
    ASSERT_EQ(list.deleted.size(), 2u);
    EXPECT_TRUE(list.deleted.back().empty());

    // A single delete of the first row: passed on here, ignored when the
    // first row is protected.
    list.OnItemDelete(0);
    // The first row is not protected yet, so a single delete passes, whereas the delete of the
    // whole selection spared it even then.
    EXPECT_EQ(list.deleted.back(), (std::vector<int>{0}));
    list.SetFirstRowProtected(true);
    list.OnItemDelete(0);
    list.OnItemDelete(3);
    // Two deletes of the selection and two single ones make four; the delete of the protected
    // first row added nothing.
    ASSERT_EQ(list.deleted.size(), 4u);
    EXPECT_EQ(list.deleted.back(), (std::vector<int>{E(3)}));
    // A row that is not there names no element.
    list.OnItemDelete(40);
    // The list passes -1 on without checking it, so an override of DeleteElement has to cope with
    // a position that does not exist.
    EXPECT_EQ(list.deleted.back(), (std::vector<int>{-1}));
}

TEST_F(StyleList, EachRowsSignalsReachTheLibraryWithTheRowsPosition)
{
    KqListItemWidget* row = list.GetItem(3);
    // Row 3 stands for position 4, so a row number passed on untranslated would show up in the log
    // as 3.
    row->SetRenameMode(true);
    row->lineEdit_Name->setText(QStringLiteral("Blind"));
    row->OnEditingFinished();
    // Emitted directly with the row's index, this checks the list's connection and its change from
    // row to position.
    Q_EMIT row->ResetItem(3);
    row->toolButtonAssign->click();
    row->toolButtonDelete->click();
    // The delete click is missing from this list because the fake logs deletes separately.
    EXPECT_EQ(list.calls,
              (QStringList{QStringLiteral("rename 4 Blind"), QStringLiteral("reset 4"), QStringLiteral("assign 4")}));
    ASSERT_EQ(list.deleted.size(), 1u);
    EXPECT_EQ(list.deleted.back(), (std::vector<int>{4}));

    // Fixing a row as the default moves the mark there.
    list.calls.clear();
    list.OnItemFix(5);
    EXPECT_EQ(list.calls, QStringList{QStringLiteral("default %1").arg(E(5))});
    // The mark is on row 5 without a call to UpdateItemStates in between.
    EXPECT_EQ(list.FindDefaultItem(), 5);
}

TEST_F(StyleList, CopyTakesTheSelectedPositionsAndMovesTheAnchorToTheEnd)
{
    Click(2);
    Click(6, Qt::ControlModifier);
    list.UpdateItemStates();
    list.pushButtonCopy->click();
    ASSERT_EQ(list.copied.size(), 1u);
    EXPECT_EQ(list.copied.back(), Elements({2, 6}));
    // The fake library adds no elements on a copy, so there are still eight rows and the anchor is
    // row 7.
    EXPECT_EQ(list.GetAnchorRow(), list.GetItemCount() - 1);
}

TEST_F(StyleList, ADragCarriesTheTypeCodeAndTheLibraryPosition)
{
    // The type code, written as decimal text, becomes the only format name of the drag data.
    list.SetTypeCode(62);
    const std::unique_ptr<QMimeData> data(list.CreateDragData(3));
    ASSERT_EQ(data->formats(), QStringList{QStringLiteral("62")});
    EXPECT_EQ(data->data(QStringLiteral("62")), QByteArray("4")) << "the position, not the row";
    // A missing row still gives data, holding -1, which the reader refuses below.
    const std::unique_ptr<QMimeData> missing(list.CreateDragData(20));
    EXPECT_EQ(missing->data(QStringLiteral("62")), QByteArray("-1"));

    // The taker reads a position only from a list of this process and of
    // that type, and only inside the library.
    int position = -7;
    EXPECT_TRUE(KqListWidget::ReadDraggedPosition(data.get(), &list, 62, 9, position));
    EXPECT_EQ(position, 4);
    RecordingList other;
    other.SetTypeCode(42);
    QObject stranger;
    // In turn: no source, a source that is no list, a list of another type, a type code the data
    // has no format for, a library of four where position 4 is one past the end, the position -1,
    // and no data at all.
    const struct {
        const QMimeData* data;
        const QObject* source;
        int typeCode, count;
    } refused[] = {
        {data.get(), nullptr, 62, 9}, {data.get(), &stranger, 62, 9}, {data.get(), &other, 62, 9},
        {data.get(), &other, 42, 9},  {data.get(), &list, 62, 4},     {missing.get(), &list, 62, 9},
        {nullptr, &list, 62, 9},
    };
    for (const auto& c : refused) {
        position = -7;
        EXPECT_FALSE(KqListWidget::ReadDraggedPosition(c.data, c.source, c.typeCode, c.count, position));
        // The output keeps its -7, so a caller's variable is untouched when the read is refused.
        EXPECT_EQ(position, -7);
    }
    QMimeData words;
    // The text starts with a valid number, but all of it has to be one for the position to be
    // read.
    words.setData(QStringLiteral("62"), QByteArray("4; rm"));
    EXPECT_FALSE(KqListWidget::ReadDraggedPosition(&words, &list, 62, 9, position));
}

TEST_F(StyleList, DropsNameOnlyLocalRegularFiles)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("a.sst"));
    const QString second = folder.filePath(QStringLiteral("b.sst"));
    // The files have to exist to count as regular files; opening them for writing creates them
    // empty.
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder, the missing file and the web address stand between the two good files, so the
    // result also shows that the order is kept.
    const std::unique_ptr<QMimeData> data =
        FileDropData({first, folder.path(), folder.filePath(QStringLiteral("missing.sst")),
                      QStringLiteral("https://example.invalid/c.sst"), second});
    EXPECT_EQ(GetDroppedFilePaths(data.get()), (QStringList{first, second}));

    // HTML text never becomes a path.
    QMimeData html;
    // The text is the path of an existing file, so an empty result is due to the format and not to
    // a missing file.
    html.setHtml(first);
    EXPECT_TRUE(GetDroppedFilePaths(&html).isEmpty());
    EXPECT_TRUE(GetDroppedFilePaths(nullptr).isEmpty());

    // The application hands a drop to the widget that took the drag's entry.
    Library::GetInstance()->SetDropEnabled(true);
    EXPECT_TRUE(DragOver(&list, data.get()));
    QDropEvent onList(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &onList);
    ASSERT_EQ(list.dropped.size(), 1u);
    EXPECT_EQ(list.dropped.back(), (QStringList{first, second}));
    EXPECT_TRUE(onList.isAccepted());

    // On a row, the first file goes to the row (its index, not its position).
    EXPECT_TRUE(DragOver(list.GetItem(3), data.get()));
    QDropEvent onRow(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.GetItem(3), &onRow);
    ASSERT_EQ(list.loaded.size(), 1u);
    EXPECT_EQ(list.loaded.back(), std::make_pair(first, 3));
    // A row takes the entry of a drag that names no file; only the drop finds nothing to load, so
    // the count stays at one.
    EXPECT_TRUE(DragOver(list.GetItem(3), &html));
    QDropEvent htmlOnRow(QPointF(5, 5), Qt::CopyAction, &html, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.GetItem(3), &htmlOnRow);
    EXPECT_EQ(list.loaded.size(), 1u);

    // With drops off the list takes nothing, neither the entry nor the drop.
    EXPECT_TRUE(DragOver(&list, data.get()));
    // Drops are switched off after the list took an entry, so the drop handler has to look at the
    // switch itself.
    Library::GetInstance()->SetDropEnabled(false);
    EXPECT_FALSE(DragOver(&list, data.get()));
    QDropEvent refused(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(&list, &refused);
    EXPECT_FALSE(refused.isAccepted());
    // Still the one drop sent to the list at the start: neither the drops on the row nor the
    // refused one were logged here.
    EXPECT_EQ(list.dropped.size(), 1u);
}

TEST(StyleListWidths, TheContainerLimitsTheListAndTheListItsNames)
{
    QWidget container;
    auto* layout = new QGridLayout(&container);
    // The side margins take 4 + 6 = 10 pixels, so a container of 300 leaves 290 for the list and
    // one of 500 leaves 490.
    layout->setContentsMargins(4, 0, 6, 0);
    container.resize(300, 400);
    // The container is the parent and deletes the list when it goes out of scope.
    auto* list = new RecordingList(&container);
    list->elements.resize(2);
    layout->addWidget(list, 0, 0);
    list->RebuildItems();
    container.show();
    // Lets the layout give the widgets their real sizes before any width is measured.
    QApplication::processEvents();
    list->AdjustWidths();
    EXPECT_EQ(list->maximumWidth(), 290);
    const int nameBefore = list->GetItem(0)->Name->maximumWidth();

    container.resize(500, 400);
    list->AdjustWidths();
    EXPECT_EQ(list->maximumWidth(), 490);
    // The names' limit follows from the list's own resize, which arrives with the pending events,
    // so it is read only after they have run.
    QApplication::processEvents();
    EXPECT_GT(list->GetItem(0)->Name->maximumWidth(), nameBefore) << "the resize raised the names' limit";
}

} // namespace
