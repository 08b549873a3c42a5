// The button and buttonhole style lists: a row per listed style, selection
// by click, Ctrl and Shift with its undo step, renaming in place, the
// context menu, drags out and file drops in, and the add, copy and delete
// operations with their undo steps. Rows are made and removed only by a
// rebuild, so a row that a rebuild removed during its own menu or drag must
// not be touched afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include "Dialog/ButtonStyleItemWidget.h"
#include "Dialog/ButtonStyleListWidget.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/ButtonStylePackages.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The main window's part: the core's list operations reach the two lists.
class ListFrame : public MainFrameBase {
public:
    void RebuildButtonHeadStyleList() override
    {
        if (heads)
            heads->Rebuild();
    }
    void RebuildButtonHoleStyleList() override
    {
        if (holes)
            holes->Rebuild();
    }
    void RefreshButtonHeadStyleItem(ButtonHeadStyle* style) override
    {
        if (heads)
            heads->UpdateName(style);
    }
    void ClearButtonHeadStyleCurrent() override
    {
        if (heads)
            heads->ResetAnchor();
    }
    void ShowProperties(const std::vector<Element*>& elements) override { shown.push_back(elements); }

    ButtonStyleListWidget* heads = nullptr;
    ButtonStyleListWidget* holes = nullptr;
    std::vector<std::vector<Element*>> shown;
};

// The program's shipped data folder is the read-only one while alive.
class ShippedData {
public:
    ShippedData() : previous(qgetenv("QV_DATA_DIR"))
    {
        qputenv("QV_DATA_DIR", QFile::encodeName(QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data"))));
    }
    ~ShippedData() { qputenv("QV_DATA_DIR", previous); }

private:
    QByteArray previous;
};

void FlushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A mouse event as the window delivers it: to the widget, then on to its
// parents while ignored.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers, QPoint position)
{
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void MouseClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position)
{
    SendMouse(widget, QEvent::MouseButtonPress, button, button, modifiers, position);
    SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, modifiers, position);
}

void MouseClick(QWidget* widget)
{
    MouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void KeyClick(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class ButtonStyleLists : public ::testing::Test {
protected:
    ButtonStyleLists()
    {
        // The style files' reader only: no report of a broken file leaves
        // the test.
        SetButtonStyleReader(&ReadButtonStylePackage);
        library = Library::GetInstance();
        library->SetMainFrame(&frame);
        for (const char* text : {"Shell", "Horn", "Wood", "Metal"})
            AddHead(QLatin1String(text));
        heads = std::make_unique<ButtonStyleListWidget>(nullptr, DialogContext{library, &frame, nullptr}, true);
        holes = std::make_unique<ButtonStyleListWidget>(nullptr, DialogContext{library, &frame, nullptr}, false);
        frame.heads = heads.get();
        frame.holes = holes.get();
        heads->resize(300, 400);
        heads->Rebuild();
        holes->Rebuild();
    }
    ~ButtonStyleLists() override
    {
        frame.heads = nullptr;
        frame.holes = nullptr;
        heads.reset();
        holes.reset();
        FlushDeferredDeletes();
        library->SetMainFrame(nullptr);
    }

    ButtonHeadStyle* AddHead(const QString& text)
    {
        auto* style = new ButtonHeadStyle();
        style->Element::SetName(text);
        library->AddButtonHeadStyle(style, false, false);
        return style;
    }
    ButtonHeadStyle* Head(int i) const { return library->GetListedButtonHeadStyles()[static_cast<size_t>(i)]; }
    ButtonStyleItemWidget* Row(int i) const { return heads->GetRows()[static_cast<size_t>(i)]; }

    // The rows whose styles are selected, in row order.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> out;
        for (ButtonStyleItemWidget* row : heads->GetRows()) {
            if (row->GetStyle() != nullptr && row->GetStyle()->IsSelected())
                out.push_back(row->GetIndex());
        }
        return out;
    }

    void Show() { heads->show(); }
    // A click in the row's margin, away from its labels and buttons.
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        MouseClick(Row(row), button, modifiers, QPoint(2, 2));
    }
    QString LastUndoText() const
    {
        const auto& stack = editor.GetUndoStack();
        return stack.empty() ? QString() : stack.back()->GetText();
    }

    ShippedData data;
    ListFrame frame;
    Library* library = nullptr;
    DocumentPatternEditor editor;
    std::unique_ptr<ButtonStyleListWidget> heads;
    std::unique_ptr<ButtonStyleListWidget> holes;
};

TEST_F(ButtonStyleLists, ShowARowPerListedStyleAndAnswerTheQueries)
{
    Head(2)->Unlist();
    library->SetButtonHeadStyles([this] {
        ButtonHeadStyleLibrary listed(false);
        for (int i : {0, 1, 3})
            listed.push_back(Head(i));
        return listed;
    }());
    heads->Rebuild();
    FlushDeferredDeletes();
    ASSERT_EQ(heads->GetRowCount(), 3);
    EXPECT_EQ(Row(2)->name->text(), QStringLiteral("Metal"));
    EXPECT_EQ(heads->GetIndexOfStyle(Head(1)), 1);
    for (int index : {-1, 3})
        EXPECT_EQ(heads->GetStyleAt(index), nullptr) << index;
    EXPECT_EQ(heads->GetStyleAt(0), Head(0));

    // Row 0 never offers its delete button; the others do while unused.
    EXPECT_TRUE(Row(0)->toolButtonDelete->isHidden());
    EXPECT_FALSE(Row(1)->toolButtonDelete->isHidden());

    EXPECT_EQ(heads->assignButton->toolTip(), QStringLiteral("Assign to New Button"));
    EXPECT_EQ(holes->assignButton->toolTip(), QStringLiteral("Assign to New Buttonhole"));
    EXPECT_EQ(holes->GetRowCount(), 0);

    // The tab page's width, less its margins, bounds the list's.
    QWidget page;
    page.setContentsMargins(4, 0, 6, 0);
    page.resize(200, 300);
    ButtonStyleListWidget onPage(&page, DialogContext{library, &frame, nullptr}, true);
    EXPECT_EQ(onPage.maximumWidth(), 190);
}

TEST_F(ButtonStyleLists, ClicksSelectWithCtrlAndShiftAsOneUndoStepEach)
{
    Show();
    struct Step {
        int row;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;
        int anchor;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a plain click selects only the row", {{2, Qt::NoModifier, {2}, 2}, {0, Qt::NoModifier, {0}, 0}}},
        {"shift takes the range from the anchor", {{1, Qt::NoModifier, {1}, 1}, {3, Qt::ShiftModifier, {1, 2, 3}, 3}}},
        {"shift narrows the range to the anchor",
         {{0, Qt::NoModifier, {0}, 0}, {3, Qt::ShiftModifier, {0, 1, 2, 3}, 3}, {2, Qt::ShiftModifier, {2, 3}, 2}}},
        {"ctrl toggles",
         {{1, Qt::NoModifier, {1}, 1}, {3, Qt::ControlModifier, {1, 3}, 3}, {1, Qt::ControlModifier, {3}, 3}}},
        {"shift on the anchor row leaves the others",
         {{1, Qt::NoModifier, {1}, 1}, {3, Qt::ControlModifier, {1, 3}, 3}, {3, Qt::ShiftModifier, {1, 3}, 3}}},
    };
    for (const Case& c : cases) {
        library->ClearSelection();
        heads->ResetAnchor();
        for (const Step& step : c.steps) {
            Click(step.row, step.modifiers);
            EXPECT_EQ(SelectedRows(), step.selected) << c.name << ", row " << step.row;
            EXPECT_EQ(heads->GetAnchorIndex(), step.anchor) << c.name << ", row " << step.row;
        }
    }

    // Shift without an anchor adds the row and clears nothing.
    library->ClearSelection();
    heads->ResetAnchor();
    Head(3)->Select();
    Click(1, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));

    // A selected style is the default one, and the property editor shows
    // the selected styles.
    Click(2);
    EXPECT_TRUE(Head(2)->IsCurrentStyle());
    ASSERT_FALSE(frame.shown.empty());
    EXPECT_EQ(frame.shown.back(), std::vector<Element*>{Head(2)});

    // Each click that changed the selection is one "Select" step, and undo
    // brings the selection back.
    const int64_t records = editor.GetUndoRecordCount();
    Click(0);
    EXPECT_EQ(editor.GetUndoRecordCount(), records + 1);
    EXPECT_EQ(LastUndoText(), QStringLiteral("Select"));
    Click(0);
    EXPECT_EQ(editor.GetUndoRecordCount(), records + 1);
    editor.Undo();
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

TEST_F(ButtonStyleLists, CtrlClickClearsASelectionOfOtherKindsFirst)
{
    Show();
    auto* keyhole = new ButtonHoleStyle();
    library->AddButtonHoleStyle(keyhole, false, false);
    Head(0)->Select();
    keyhole->Select();
    Click(2, Qt::ControlModifier);
    EXPECT_FALSE(keyhole->IsSelected());
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

TEST_F(ButtonStyleLists, RightClickSelectsAnUnselectedRowBeforeItsMenu)
{
    Show();
    std::vector<std::vector<int>> atMenu;
    std::vector<bool> deleteEnabled;
    heads->SetMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        atMenu.push_back(SelectedRows());
        EXPECT_EQ(menu.actions().size(), 3);
        EXPECT_EQ(menu.actions().value(0)->text(), QStringLiteral("Delete"));
        deleteEnabled.push_back(menu.actions().value(0)->isEnabled());
        return nullptr;
    });
    Click(1);
    Click(2, Qt::ControlModifier);
    Click(3, Qt::NoModifier, Qt::RightButton);
    Click(1, Qt::ControlModifier);
    Click(3, Qt::NoModifier, Qt::RightButton);
    Click(0, Qt::NoModifier, Qt::RightButton);
    ASSERT_EQ(atMenu.size(), 3u);
    EXPECT_EQ(atMenu[0], std::vector<int>{3});
    EXPECT_EQ(atMenu[1], (std::vector<int>{1, 3}));
    EXPECT_EQ(atMenu[2], std::vector<int>{0});
    // Row 0 offers no deletion.
    EXPECT_EQ(deleteEnabled, (std::vector<bool>{true, true, false}));
}

TEST_F(ButtonStyleLists, TheMenuChoiceIsCarriedOutAfterTheMenuAndNeverOnARemovedRow)
{
    Show();
    // A rebuild while the menu is open removes the row: the choice is
    // dropped, and nothing of the row is touched (ASan checks).
    heads->SetMenuRunner([this](QMenu& menu, const QPoint&) {
        heads->Rebuild();
        FlushDeferredDeletes();
        return menu.actions().value(0);
    });
    Click(2, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(heads->GetRowCount(), 4);
    EXPECT_EQ(library->GetListedButtonHeadStyles().size(), 4u);

    // "Delete" on a row that stays takes its style out as one step that
    // undo puts back at its place.
    heads->SetMenuRunner([](QMenu& menu, const QPoint&) { return menu.actions().value(0); });
    ButtonHeadStyle* wood = Head(2);
    Click(2, Qt::NoModifier, Qt::RightButton);
    FlushDeferredDeletes();
    EXPECT_EQ(LastUndoText(), QStringLiteral("Delete Button"));
    ASSERT_EQ(heads->GetRowCount(), 3);
    EXPECT_FALSE(wood->IsListed());
    EXPECT_EQ(heads->GetAnchorIndex(), -1);
    editor.Undo();
    FlushDeferredDeletes();
    ASSERT_EQ(heads->GetRowCount(), 4);
    EXPECT_EQ(heads->GetStyleAt(2), wood);
    EXPECT_TRUE(wood->IsListed());

    // The undo step holds its styles: a purge of the store in between frees
    // none of them (ASan checks), and they come back on undo and go on redo.
    Click(2, Qt::NoModifier, Qt::RightButton);
    FlushDeferredDeletes();
    ASSERT_FALSE(wood->IsListed());
    library->PurgeButtonHeadStylesAndDependents();
    editor.Undo();
    FlushDeferredDeletes();
    EXPECT_EQ(heads->GetStyleAt(2), wood);
    editor.Redo();
    FlushDeferredDeletes();
    EXPECT_EQ(heads->GetRowCount(), 3);
    editor.Undo();
    FlushDeferredDeletes();

    // "Reset" gives every selected style the preset's content as one step.
    Click(1);
    Click(3, Qt::ControlModifier);
    heads->SetMenuRunner([](QMenu& menu, const QPoint&) { return menu.actions().value(2); });
    Click(3, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(LastUndoText(), QStringLiteral("Reset Button Style"));
    EXPECT_NE(Head(1)->GetMatShape(), nullptr);
    EXPECT_NE(Head(3)->GetMatShape(), nullptr);
    EXPECT_EQ(Head(0)->GetMatShape(), nullptr);

    // "Rename" opens the editor on the row.
    heads->SetMenuRunner([](QMenu& menu, const QPoint&) { return menu.actions().value(1); });
    Click(1, Qt::NoModifier, Qt::RightButton);
    EXPECT_FALSE(Row(1)->lineEdit_Name->isHidden());
    EXPECT_TRUE(Row(1)->name->isHidden());
}

TEST_F(ButtonStyleLists, TheDefaultMarkFollowsTheDefaultStyleWithUndo)
{
    const auto marked = [this](int row) {
        const QImage mark = Row(row)->checkLabel->pixmap().toImage();
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x)
                if (mark.pixelColor(x, y).alpha() != 0)
                    return true;
        return false;
    };
    library->SetCurrentButtonHeadStyle(Head(0));
    heads->RefreshStates();
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(2));
    Row(2)->OnCheck();
    EXPECT_TRUE(Head(2)->IsCurrentStyle());
    EXPECT_EQ(LastUndoText(), QStringLiteral("Set Default Button"));
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(2));
    editor.Undo();
    EXPECT_TRUE(Head(0)->IsCurrentStyle());
}

TEST_F(ButtonStyleLists, ANameClickRenamesOnlyTheOnlySelectedStyle)
{
    Show();
    Click(1);
    const int64_t records = editor.GetUndoRecordCount();
    MouseClick(Row(1)->name);
    EXPECT_FALSE(Row(1)->lineEdit_Name->isHidden());
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(editor.GetUndoRecordCount(), records);

    // Escape gives the old name back and records nothing.
    Row(1)->lineEdit_Name->setText(QStringLiteral("Bone"));
    KeyClick(Row(1)->lineEdit_Name, Qt::Key_Escape);
    EXPECT_TRUE(Row(1)->lineEdit_Name->isHidden());
    EXPECT_EQ(Head(1)->GetName(), QStringLiteral("Horn"));
    EXPECT_EQ(Row(1)->lineEdit_Name->text(), QStringLiteral("Horn"));
    EXPECT_EQ(editor.GetUndoRecordCount(), records);

    // An unchanged name records nothing; a new one is one "Edit Name" step.
    Row(1)->StartRename(true);
    KeyClick(Row(1)->lineEdit_Name, Qt::Key_Return);
    EXPECT_EQ(editor.GetUndoRecordCount(), records);
    Row(1)->StartRename(true);
    Row(1)->lineEdit_Name->setText(QStringLiteral("Bone"));
    KeyClick(Row(1)->lineEdit_Name, Qt::Key_Return);
    EXPECT_EQ(Head(1)->GetName(), QStringLiteral("Bone"));
    EXPECT_EQ(Row(1)->name->text(), QStringLiteral("Bone"));
    EXPECT_EQ(LastUndoText(), QStringLiteral("Edit Name"));
    editor.Undo();
    EXPECT_EQ(Head(1)->GetName(), QStringLiteral("Horn"));

    // With two styles selected the same click only selects.
    Click(2, Qt::ControlModifier);
    MouseClick(Row(2)->name);
    EXPECT_TRUE(Row(2)->lineEdit_Name->isHidden());
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
}

TEST_F(ButtonStyleLists, ADragStartsBeyondTwoPixelsAndCarriesTheStorePosition)
{
    Show();
    ButtonStyleItemWidget* row = Row(2);
    heads->SetDragRunner([](QDrag& drag) {
        EXPECT_EQ(drag.mimeData()->formats(), QStringList{QStringLiteral("51")});
        return Qt::IgnoreAction;
    });
    SendMouse(row, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    SendMouse(row, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_TRUE(row->IsPressed());
    SendMouse(row, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, 4));
    EXPECT_FALSE(row->IsPressed());
    SendMouse(row, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, QPoint(5, 4));

    std::unique_ptr<QMimeData> data(row->CreateDragData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("51")});
    EXPECT_EQ(data->data(QStringLiteral("51")), QByteArray::number(library->GetButtonHeadStyles().IndexOf(Head(2))));

    // A drop that rebuilds the list while the drag runs removes the row;
    // the row touches nothing of itself afterwards (ASan checks).
    heads->SetDragRunner([this](QDrag& drag) {
        EXPECT_EQ(drag.source(), Row(1));
        heads->Rebuild();
        FlushDeferredDeletes();
        return Qt::MoveAction;
    });
    QPointer<ButtonStyleItemWidget> doomed = Row(1);
    SendMouse(doomed, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    SendMouse(doomed, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, QPoint(9, 2));
    EXPECT_TRUE(doomed.isNull());
    EXPECT_EQ(heads->GetRowCount(), 4);
}

class StyleFileDrops : public ButtonStyleLists {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        head = WriteHeadPackage(folder.path(), QStringLiteral("Toggle"));
        hole = WriteHolePackage(folder.path(), QStringLiteral("Keyhole"));
        ASSERT_FALSE(head.isEmpty());
        ASSERT_FALSE(hole.isEmpty());
    }

    // Sends a drop of the URLs (or of the HTML text alone) and tells
    // whether the widget took it.
    static bool Drop(QWidget* target, const QList<QUrl>& urls, const QString& html = QString())
    {
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!html.isEmpty())
            data.setHtml(html);
        // The application hands a drop only to the widget that took the
        // drag's entry.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        QApplication::sendEvent(target, &event);
        QCoreApplication::sendPostedEvents();
        FlushDeferredDeletes();
        return event.isAccepted();
    }

    QTemporaryDir folder;
    QString head;
    QString hole;
};

TEST_F(StyleFileDrops, OnTheListOnlyLocalFilesOfTheKindBecomeStyles)
{
    struct Case {
        const char* name;
        QList<QUrl> urls;
        QString html;
        size_t added;
    };
    const QString missing = folder.filePath(QStringLiteral("missing.btn"));
    const std::vector<Case> cases = {
        {"a .btn and a .bth file", {QUrl::fromLocalFile(head), QUrl::fromLocalFile(hole)}, QString(), 1},
        {"a URL without local file",
         {QUrl(QStringLiteral("https://example.org/a.btn")), QUrl::fromLocalFile(head)},
         QString(),
         0},
        {"HTML text naming a file", {}, head, 0},
        {"a file that is not there", {QUrl::fromLocalFile(missing)}, QString(), 0},
    };
    for (const Case& c : cases) {
        const size_t before = library->GetListedButtonHeadStyles().size();
        EXPECT_FALSE(Drop(heads.get(), c.urls, c.html)) << c.name;
        EXPECT_EQ(library->GetListedButtonHeadStyles().size(), before + c.added) << c.name;
        EXPECT_EQ(static_cast<size_t>(heads->GetRowCount()), before + c.added) << c.name;
        if (c.added > 0) {
            EXPECT_EQ(LastUndoText(), QStringLiteral("Add Button"));
            EXPECT_TRUE(library->GetListedButtonHeadStyles().back()->IsSelected());
        }
    }

    // One file that does not read keeps the others out as well.
    const QString broken = folder.filePath(QStringLiteral("broken.btn"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a package");
    file.close();
    const size_t before = library->GetListedButtonHeadStyles().size();
    Drop(heads.get(), {QUrl::fromLocalFile(head), QUrl::fromLocalFile(broken)});
    EXPECT_EQ(library->GetListedButtonHeadStyles().size(), before);
}

TEST_F(StyleFileDrops, OnARowAFileOfTheStylesKindIsReadIntoIt)
{
    // A file of the other kind is taken and changes nothing.
    const int64_t records = editor.GetUndoRecordCount();
    EXPECT_TRUE(Drop(Row(1), {QUrl::fromLocalFile(hole)}));
    EXPECT_EQ(editor.GetUndoRecordCount(), records);
    EXPECT_EQ(Head(1)->GetName(), QStringLiteral("Horn"));
    EXPECT_FALSE(Drop(Row(1), {}, head));

    EXPECT_TRUE(Drop(Row(1), {QUrl::fromLocalFile(head)}));
    EXPECT_EQ(LastUndoText(), QStringLiteral("Load Button"));
    EXPECT_TRUE(Head(1)->IsSelected());
    EXPECT_EQ(Head(1)->GetName(), QStringLiteral("Toggle"));
    // The rebuild came after the drop's handler, and the rows show it.
    EXPECT_FALSE(heads->IsRebuildQueued());
    EXPECT_EQ(Row(1)->name->text(), QStringLiteral("Toggle"));
}

TEST_F(ButtonStyleLists, AddAndCopyAreUndoableAndNamedByKind)
{
    // An empty list names its first style after the kind.
    holes->OnAdd();
    ASSERT_EQ(holes->GetRowCount(), 1);
    EXPECT_EQ(holes->GetStyleAt(0)->GetName(), QStringLiteral("Default Buttonhole"));
    EXPECT_TRUE(holes->GetStyleAt(0)->IsCurrentStyle());
    EXPECT_EQ(LastUndoText(), QStringLiteral("Add Buttonhole"));

    library->ClearSelection();
    holes->RefreshStates();
    const int64_t records = editor.GetUndoRecordCount();
    holes->OnCopy();
    EXPECT_EQ(editor.GetUndoRecordCount(), records);
    EXPECT_FALSE(holes->copyButton->isEnabled());

    holes->GetStyleAt(0)->SelectUnlessLinkedSelected();
    holes->RefreshStates();
    EXPECT_TRUE(holes->copyButton->isEnabled());
    holes->OnCopy();
    FlushDeferredDeletes();
    ASSERT_EQ(holes->GetRowCount(), 2);
    EXPECT_EQ(holes->GetStyleAt(1)->GetName(), QStringLiteral("Default Buttonhole Copy 1"));
    EXPECT_TRUE(holes->GetStyleAt(1)->IsSelected());
    EXPECT_FALSE(holes->GetStyleAt(0)->IsSelected());
    EXPECT_EQ(LastUndoText(), QStringLiteral("Copy Buttonhole"));

    editor.Undo();
    FlushDeferredDeletes();
    ASSERT_EQ(holes->GetRowCount(), 1);
    EXPECT_TRUE(holes->GetStyleAt(0)->IsSelected());
    editor.Redo();
    FlushDeferredDeletes();
    EXPECT_EQ(holes->GetRowCount(), 2);
}

TEST_F(ButtonStyleLists, DeletingTheSelectionSkipsProtectedAndUsedStyles)
{
    library->CreateDefaultFabric();
    auto* pattern = new ButtonHead();
    // Buttons are selected through their sewing areas.
    pattern->GetSewingAreas().emplace_back();
    pattern->SetHeadStyle(Head(2));
    editor.GetPatterns().AddPattern(pattern, &editor);
    Head(1)->SetDefaultStyle(true);
    for (int i : {1, 2, 3})
        Head(i)->Select();
    ButtonHeadStyle* metal = Head(3);
    heads->DeleteSelectedStyles();
    FlushDeferredDeletes();
    EXPECT_EQ(LastUndoText(), QStringLiteral("Delete Button"));
    ASSERT_EQ(heads->GetRowCount(), 3);
    EXPECT_FALSE(metal->IsListed());
    // The style in use shows no delete button.
    EXPECT_TRUE(Row(2)->toolButtonDelete->isHidden());
    EXPECT_FALSE(Row(1)->toolButtonDelete->isHidden());

    // Nothing left to delete: no step, but the list is made anew.
    ButtonStyleItemWidget* before = Row(0);
    const int64_t records = editor.GetUndoRecordCount();
    heads->DeleteSelectedStyles();
    EXPECT_EQ(editor.GetUndoRecordCount(), records);
    EXPECT_NE(heads->GetRows().front(), before);

    // While the lock tool is on, nothing offers an assignment.
    pattern->Select();
    heads->RefreshStates();
    EXPECT_TRUE(heads->assignButton->isEnabled());
    library->SetCurrent3DTool(Tool3DButtonLock);
    heads->RefreshStates();
    EXPECT_FALSE(heads->assignButton->isEnabled());
    EXPECT_TRUE(Row(2)->toolButtonAssign->isHidden());

    library->SetCurrent3DTool(0);

    // "Assign to New Button": a new style from the preset, given to the
    // selected button, as one step that undo takes back whole.
    const int64_t stepsBefore = editor.GetUndoRecordCount();
    heads->OnAssignToNewStyle();
    FlushDeferredDeletes();
    ASSERT_EQ(heads->GetRowCount(), 4);
    ButtonStyleBase* made = heads->GetStyleAt(3);
    EXPECT_EQ(made->GetName(), QStringLiteral("Button 1"));
    EXPECT_EQ(pattern->GetHeadStyle(), made);
    EXPECT_TRUE(made->IsSelected() && made->IsCurrentStyle());
    EXPECT_EQ(editor.GetUndoRecordCount(), stepsBefore + 1);
    EXPECT_EQ(LastUndoText(), QStringLiteral("Assign to New Button"));
    editor.Undo();
    FlushDeferredDeletes();
    EXPECT_EQ(pattern->GetHeadStyle(), Head(2));
    EXPECT_EQ(heads->GetRowCount(), 3);

    library->ClearSelection();
    editor.ClearEditor();
    editor.DeleteAll();
}

} // namespace
