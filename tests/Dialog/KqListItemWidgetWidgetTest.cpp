// One row of a style library list: its looks for the flags and the pointer,
// presses that become drags or clicks, the right-button menu, renaming in
// place and drops, each reported to the list as a signal with the row's
// index.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include "Dialog/KqListItemWidget.h"
#include "Dialog/KqListWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/TestFiles.h"
#include "support/widgets/DropEvents.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::FileDropData;
using QuilvanixTest::Key;

namespace {

constexpr int kPuckeringCode = 62;
constexpr int kTopStitchCode = 42;

// The emissions of one signal of a row, each as its arguments.
class SignalRecord {
public:
    // The argument types are deduced from the signal, so one class records signals of different
    // shapes. The connected function keeps the address of this object, so a record must not be
    // moved, and must live for as long as the row can still emit the signal.
    template <class... Args>
    SignalRecord(KqListItemWidget* item, void (KqListItemWidget::*signal)(Args...))
    {
        QObject::connect(item, signal, item,
                         [this](Args... args) { calls.push_back(QVariantList{ToVariant(args)...}); });
    }
    int count() const { return static_cast<int>(calls.size()); }
    const QVariantList& at(int i) const { return calls.at(static_cast<size_t>(i)); }

private:
    // One overload for each kind of argument the recorded signals carry; a signal with a new kind
    // needs another one here.
    static QVariant ToVariant(int value) { return value; }
    static QVariant ToVariant(const QString& value) { return value; }
    // Stored as a bare pointer, which is valid only while the event is being handled. The tests
    // read the row index beside it and leave this value alone.
    static QVariant ToVariant(QDropEvent* value) { return QVariant::fromValue(static_cast<void*>(value)); }

    std::vector<QVariantList> calls;
};

void SendMouseAt(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPointF at,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // On release the button is no longer among those held down; for a press or a move it is.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void ClickAt(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at = QPointF(widget->rect().center());
    SendMouseAt(widget, QEvent::MouseButtonPress, button, at, modifiers);
    SendMouseAt(widget, QEvent::MouseButtonRelease, button, at, modifiers);
}

// What the row's menu showed, and the entry chosen in it (none: closed).
struct MenuSeen {
    QStringList texts;
    // Runs parallel to texts: entry i tells whether the action with text i could be chosen.
    std::vector<bool> enabled;
    // The SelectItem signals already emitted when the menu opened.
    int selectsBefore = -1;
};

MenuSeen RightClickChoosing(KqListItemWidget& item, const QString& choice, const SignalRecord* selects = nullptr)
{
    MenuSeen seen;
    // The right click does not return while the menu is open, so the choice is made by a timer
    // that fires inside the menu's own event loop. It has to be set up before the click.
    QTimer::singleShot(0, [&seen, choice, selects] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        seen.selectsBefore = selects != nullptr ? static_cast<int>(selects->count()) : -1;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen.texts << action->text();
            seen.enabled.push_back(action->isEnabled());
            if (action->text() == choice)
                chosen = action;
        }
        // An entry that is missing or disabled closes the menu; otherwise the click would wait for
        // ever. Passing a text that matches no entry is thus the way to open the menu and choose
        // nothing.
        if (chosen == nullptr || !chosen->isEnabled()) {
            menu->close();
            return;
        }
        // The entry is made active and then triggered with the Return key, so no position inside
        // the menu has to be worked out.
        menu->setActiveAction(chosen);
        Key(menu, Qt::Key_Return);
    });
    ClickAt(&item, Qt::RightButton);
    // If no menu opened, the timer fires here, while the object it writes to still exists. The
    // result then has no texts and selectsBefore stays at -1.
    QApplication::processEvents();
    return seen;
}

class ListItem : public ::testing::Test {
protected:
    ListItem() : item(std::make_unique<KqListItemWidget>(nullptr, kTopStitchCode, Library::GetInstance()))
    {
        // An index other than 0 or -1, so that a signal carrying a default value is not mistaken
        // for the right one.
        item->index = 4;
        item->SetName(QStringLiteral("Edge"));
        // A fixed size, so that the points used by the tests and the centre used by ClickAt lie
        // within the row.
        item->resize(274, 48);
    }

    std::unique_ptr<KqListItemWidget> item;
};

TEST_F(ListItem, ANewRowShowsTheNormalLookAndEachFlagItsOwn)
{
    // Key 3 is set while the looks are registered; the first UpdateStyle
    // replaces it.
    EXPECT_EQ(item->GetAppliedStyleKey(), KqListItemWidget::StyleNormal);
    EXPECT_EQ(item->displayState, 0);
    EXPECT_TRUE(item->styleSheet().contains(ColorAndStyleSheet::GetInstance()->fontListNormalColor));

    struct Case {
        bool inUse, selected, onSelection;
        int key, state;
    };
    // The flags have an order of weight: not being in use decides first, then being selected, then
    // being on the selection. With all three set the row looks selected, and a row not in use
    // looks so even when it is on the selection. The state has no value of its own for a row on
    // the selection, which stays at 0.
    const Case cases[] = {
        {true, false, false, KqListItemWidget::StyleNormal, 0},
        {true, false, true, KqListItemWidget::StyleOnSelection, 0},
        {true, true, true, KqListItemWidget::StyleSelected, 1},
        {false, false, true, KqListItemWidget::StyleNotInUse, 2},
        {false, true, false, KqListItemWidget::StyleNotInUseSelected, 3},
    };
    for (const Case& c : cases) {
        item->inUse = c.inUse;
        item->selected = c.selected;
        item->onSelection = c.onSelection;
        // Setting the flags changes nothing on screen by itself; the look is worked out from them
        // here.
        item->UpdateStyle();
        EXPECT_EQ(item->GetAppliedStyleKey(), c.key) << c.inUse << c.selected << c.onSelection;
        EXPECT_EQ(item->displayState, c.state);
    }
    EXPECT_TRUE(item->styleSheet().contains(ColorAndStyleSheet::GetInstance()->highlightListColor));

    // The explicit states, an unknown one giving the normal look.
    const std::pair<int, int> explicitStates[] = {{1, 2}, {2, 3}, {3, 4}, {7, 0}};
    for (auto [state, key] : explicitStates) {
        item->SetDisplayState(state, false);
        EXPECT_EQ(item->GetAppliedStyleKey(), key) << state;
    }
    // State 0 covers two looks, and the second argument picks between them. It is also stored in
    // the row's flag.
    item->SetDisplayState(0, true);
    EXPECT_EQ(item->GetAppliedStyleKey(), KqListItemWidget::StyleOnSelection);
    EXPECT_TRUE(item->onSelection);
}

TEST_F(ListItem, ThePointerOverTheRowShowsTheHoverLookUntilItLeaves)
{
    item->selected = true;
    item->UpdateStyle();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(item.get(), &enter);
    // Hovering has one look for a selected row and another for an unselected one; leaving goes
    // back to the look that the flags call for.
    EXPECT_EQ(item->GetAppliedStyleKey(), KqListItemWidget::StyleHoverSelected);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(item.get(), &leave);
    EXPECT_EQ(item->GetAppliedStyleKey(), KqListItemWidget::StyleSelected);

    item->selected = false;
    item->UpdateStyle();
    QApplication::sendEvent(item.get(), &enter);
    EXPECT_EQ(item->GetAppliedStyleKey(), KqListItemWidget::StyleHover);
    EXPECT_TRUE(item->styleSheet().contains(ColorAndStyleSheet::GetInstance()->bgListHoverColor));
    QApplication::sendEvent(item.get(), &leave);
    EXPECT_EQ(item->GetAppliedStyleKey(), KqListItemWidget::StyleNormal);
}

TEST_F(ListItem, APressBecomesADragPastTwoPixelsAndAClickOnRelease)
{
    SignalRecord drags(item.get(), &KqListItemWidget::StartDrag);
    SignalRecord selects(item.get(), &KqListItemWidget::SelectItem);
    const QPointF at(20, 20);
    SendMouseAt(item.get(), QEvent::MouseButtonPress, Qt::LeftButton, at);
    // Both offsets are exactly 2, which is not yet past the limit. The straight distance is about
    // 2.8, so the limit applies to each axis on its own and not to the distance.
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::LeftButton, at + QPointF(2.0, 2.0));
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::LeftButton, at + QPointF(-2.0, 0.0));
    EXPECT_EQ(drags.count(), 0);
    // Measured from the press at (20, 20) and not from the last move: 2.1 on one axis is enough,
    // with nothing on the other.
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::LeftButton, at + QPointF(0.0, 2.1));
    ASSERT_EQ(drags.count(), 1);
    EXPECT_EQ(drags.at(0).at(0).toInt(), 4);
    // The drag disarmed the press: neither another drag nor a click follows.
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::LeftButton, at + QPointF(9.0, 0.0));
    SendMouseAt(item.get(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    EXPECT_EQ(drags.count(), 1);
    EXPECT_EQ(selects.count(), 0);

    // The signal carries the index, the button and the modifiers in that order, the last two as
    // plain numbers.
    ClickAt(item.get(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(selects.count(), 1);
    EXPECT_EQ(selects.at(0).at(0).toInt(), 4);
    EXPECT_EQ(selects.at(0).at(1).toInt(), static_cast<int>(Qt::LeftButton));
    EXPECT_EQ(selects.at(0).at(2).toInt(), static_cast<int>(Qt::ShiftModifier | Qt::ControlModifier));
    // A middle click selects nothing; a release without press does nothing.
    ClickAt(item.get(), Qt::MiddleButton);
    SendMouseAt(item.get(), QEvent::MouseButtonRelease, Qt::LeftButton, at);
    EXPECT_EQ(selects.count(), 1);
    EXPECT_FALSE(item->pressed);
}

TEST_F(ListItem, TheRightButtonSelectsFirstThenItsMenuChoiceIsReported)
{
    SignalRecord selects(item.get(), &KqListItemWidget::SelectItem);
    SignalRecord deletes(item.get(), &KqListItemWidget::DeleteItem);
    SignalRecord deleteAll(item.get(), &KqListItemWidget::DeleteAllSelectedItem);
    SignalRecord resets(item.get(), &KqListItemWidget::ResetItem);

    // The empty choice matches no entry, so the menu is opened, read and closed.
    const MenuSeen closed = RightClickChoosing(*item, QString(), &selects);
    EXPECT_EQ(closed.texts, (QStringList{QStringLiteral("Delete"), QStringLiteral("Rename"), QStringLiteral("Reset")}));
    EXPECT_EQ(closed.selectsBefore, 1) << "the click is reported before the menu opens";
    ASSERT_EQ(selects.count(), 1);
    EXPECT_EQ(selects.at(0).at(1).toInt(), static_cast<int>(Qt::RightButton));
    EXPECT_EQ(deletes.count() + deleteAll.count() + resets.count(), 0);
    EXPECT_FALSE(item->lineEdit_Name->isVisibleTo(item.get()));

    RightClickChoosing(*item, QStringLiteral("Delete"));
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.at(0).at(0).toInt(), 4);
    // On a selected row the same entry asks for the whole selection to be deleted, and DeleteItem
    // is not sent as well.
    item->selected = true;
    RightClickChoosing(*item, QStringLiteral("Delete"));
    EXPECT_EQ(deleteAll.count(), 1);
    EXPECT_EQ(deletes.count(), 1);

    RightClickChoosing(*item, QStringLiteral("Reset"));
    ASSERT_EQ(resets.count(), 1);
    EXPECT_EQ(resets.at(0).at(0).toInt(), 4);

    RightClickChoosing(*item, QStringLiteral("Rename"));
    EXPECT_TRUE(item->lineEdit_Name->isVisibleTo(item.get()));
    EXPECT_FALSE(item->Name->isVisibleTo(item.get()));

    // Without its delete button the row offers no delete.
    item->ShowDeleteButton(false);
    // The entry is still listed but disabled, so the helper closes the menu. The row is selected,
    // so a delete would have shown in deleteAll, which stays at 1.
    const MenuSeen hidden = RightClickChoosing(*item, QStringLiteral("Delete"));
    ASSERT_EQ(hidden.enabled.size(), 3u);
    EXPECT_FALSE(hidden.enabled[0]);
    EXPECT_TRUE(hidden.enabled[1]);
    EXPECT_EQ(deleteAll.count(), 1);

    // The platform's own context-menu event opens nothing.
    QContextMenuEvent platform(QContextMenuEvent::Mouse, QPoint(5, 5), item->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(item.get(), &platform);
    // Accepting the event keeps it from being passed on to a parent widget.
    EXPECT_TRUE(platform.isAccepted());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ListItem, ARenameReportsAChangedNameOnceAndEscapeRestoresTheOld)
{
    SignalRecord renames(item.get(), &KqListItemWidget::ChangedItemName);
    item->SetRenameMode(true);
    item->lineEdit_Name->setText(QStringLiteral("Temporary"));
    // Escape puts the old text back into the edit field as well as closing it, so the abandoned
    // name does not turn up at the next rename.
    Key(item->lineEdit_Name, Qt::Key_Escape);
    EXPECT_EQ(item->lineEdit_Name->text(), QStringLiteral("Edge"));
    EXPECT_TRUE(item->Name->isVisibleTo(item.get()));
    EXPECT_FALSE(item->lineEdit_Name->isVisibleTo(item.get()));

    item->SetRenameMode(true);
    item->OnEditingFinished();
    EXPECT_EQ(renames.count(), 0) << "an unchanged name is not reported";

    item->SetRenameMode(true);
    item->lineEdit_Name->setText(QStringLiteral("Twin"));
    // Goes through the field's own signal, where the other cases call the handler directly, so the
    // connection between the two is covered as well.
    Q_EMIT item->lineEdit_Name->SignalForEditingFinished();
    ASSERT_EQ(renames.count(), 1);
    EXPECT_EQ(renames.at(0).at(0).toInt(), 4);
    EXPECT_EQ(renames.at(0).at(1).toString(), QStringLiteral("Twin"));
    // The row updates its own label and does not wait for the list to answer the signal.
    EXPECT_EQ(item->Name->text(), QStringLiteral("Twin"));
    EXPECT_FALSE(item->lineEdit_Name->isVisibleTo(item.get()));

    // An empty name is passed on like any other.
    item->SetRenameMode(true);
    item->lineEdit_Name->clear();
    item->OnEditingFinished();
    ASSERT_EQ(renames.count(), 2);
    EXPECT_TRUE(renames.at(1).at(1).toString().isEmpty());
}

// The list counts its stored selection: a click on the name renames only the
// only selected row, and only with no modifier held.
class ListedRow : public ::testing::Test {
protected:
    ListedRow() : list(nullptr, nullptr), item(&list, kTopStitchCode) { item.selected = true; }

    bool ClickNameStartsRename(Qt::KeyboardModifiers modifiers)
    {
        // Leaves any rename begun by an earlier call, so that a visible field afterwards comes
        // from this click.
        item.SetRenameMode(false);
        ClickAt(item.Name, Qt::LeftButton, modifiers);
        return item.lineEdit_Name->isVisibleTo(&item);
    }

    // Declared before the row, which is its child. Members are destroyed in reverse order, so the
    // row goes first and leaves its parent; the other way round the list would try to delete a row
    // that is not on the heap.
    KqListWidget list;
    KqListItemWidget item;
};

TEST_F(ListedRow, AClickOnTheNameOfTheOnlySelectedRowStartsRenaming)
{
    SignalRecord selects(&item, &KqListItemWidget::SelectItem);
    EXPECT_TRUE(ClickNameStartsRename(Qt::NoModifier));
    EXPECT_EQ(selects.count(), 0) << "the click went to renaming alone";
    EXPECT_FALSE(ClickNameStartsRename(Qt::ControlModifier));
    EXPECT_FALSE(ClickNameStartsRename(Qt::AltModifier));
    // The Control click and the Alt click each count once, while the plain click before them was
    // used up by renaming.
    EXPECT_EQ(selects.count(), 2) << "modified clicks select";

    item.selected = false;
    EXPECT_FALSE(ClickNameStartsRename(Qt::NoModifier));

    // A row with an owner that is no list never renames by a click.
    KqListItemWidget loose(nullptr, kTopStitchCode);
    // Selected like the row in the fixture, so the missing list is what keeps the rename from
    // starting.
    loose.selected = true;
    ClickAt(loose.Name, Qt::LeftButton);
    EXPECT_FALSE(loose.lineEdit_Name->isVisibleTo(&loose));
}

TEST_F(ListedRow, TheRowsButtonsReportDeleteOfItselfOrOfTheSelectionAndAssign)
{
    item.index = 2;
    SignalRecord deletes(&item, &KqListItemWidget::DeleteItem);
    SignalRecord deleteAll(&item, &KqListItemWidget::DeleteAllSelectedItem);
    SignalRecord assigns(&item, &KqListItemWidget::Assign);
    // The fixture's row starts out selected, so the first press asks for the selection to be
    // deleted; the second, after the flag is cleared, names this row alone.
    item.toolButtonDelete->click();
    item.selected = false;
    item.toolButtonDelete->click();
    item.toolButtonAssign->click();
    EXPECT_EQ(deleteAll.count(), 1);
    EXPECT_EQ(deletes.count(), 1);
    ASSERT_EQ(assigns.count(), 1);
    EXPECT_EQ(assigns.at(0).at(0).toInt(), 2);
}

TEST_F(ListItem, FilesAreTakenOverTheRowOnlyWhileDropsAreEnabled)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("style.sst"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::unique_ptr<QMimeData> data = FileDropData({path});
    SignalRecord drops(item.get(), &KqListItemWidget::DropOnItem);

    Library::GetInstance()->SetDropEnabled(false);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Cleared before sending, so that an accepted event can only be the row's own doing.
    enter.setAccepted(false);
    QApplication::sendEvent(item.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent refused(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(item.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(drops.count(), 0);

    Library::GetInstance()->SetDropEnabled(true);
    // The same event is sent again; the refusal left it unaccepted, so the change comes from drops
    // being enabled.
    QApplication::sendEvent(item.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(item.get(), &drop);
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.at(0).at(0).toInt(), 4);
    EXPECT_TRUE(drop.isAccepted());
}

TEST_F(ListItem, PicturesMarksAndTheWordingOfTheAssignButton)
{
    // The default picture, from the shipped topstitch pictures.
    QuilvanixTest::TemporaryDataFolder data;
    ASSERT_TRUE(data.IsValid());
    // Green for the default picture and red for the one set later, so that a single pixel tells
    // which of them the row shows.
    QImage none(6, 6, QImage::Format_RGB32);
    none.fill(Qt::green);
    const QString nonePath = data.FilePath(QStringLiteral("Preset/Sewing/Topstitch_Image/Tz/None_0956821e_tz.png"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(nonePath).path()));
    ASSERT_TRUE(none.save(nonePath));
    // Both paths are brought to their canonical form, as links or relative parts could spell one
    // file in two ways. That form is empty for a file that does not exist, so the picture has to
    // be saved first.
    EXPECT_EQ(QFileInfo(KqListItemWidget::GetDefaultThumbnailPath()).canonicalFilePath(),
              QFileInfo(nonePath).canonicalFilePath());
    // A null picture falls back to the default one.
    item->SetThumbnail(QPixmap());
    EXPECT_EQ(item->textureImage->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    QPixmap red(8, 8);
    red.fill(Qt::red);
    item->SetThumbnail(&red);
    EXPECT_EQ(item->textureImage->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    // Null here clears the picture altogether and does not bring back the default, unlike the null
    // pixmap above.
    item->SetThumbnailXpm(nullptr);
    EXPECT_TRUE(item->textureImage->pixmap().isNull());

    item->SetDefault(true);
    EXPECT_TRUE(item->isDefault);
    EXPECT_FALSE(item->FixCheck->pixmap().isNull());
    item->SetDefault(false);
    EXPECT_TRUE(item->FixCheck->pixmap().isNull());

    EXPECT_EQ(item->toolButtonAssign->toolTip(), QStringLiteral("Assign to Selected Patterns"));
    // The wording follows the type code the row was made with, so a second row of the other kind
    // is needed to see it change.
    KqListItemWidget puckering(nullptr, kPuckeringCode);
    EXPECT_EQ(puckering.toolButtonAssign->toolTip(), QStringLiteral("Assign On Puckering"));

    // Besides the press, this also drops the row's index to -1, so the index must be set again
    // before the row's signals can name it.
    item->ResetPressState();
    EXPECT_EQ(item->index, -1);
    EXPECT_FALSE(item->pressed);
}

} // namespace
