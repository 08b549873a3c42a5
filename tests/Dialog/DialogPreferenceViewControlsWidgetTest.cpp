// The preferences' view-control page: the presets, the rules that refuse a
// binding another one holds, and what an accepted change stores and hands
// to the Library.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

#include "Dialog/DialogPreference.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "support/TestEnvironment.h"
#include "support/ViewControlCodes.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The tests compare both messages in full with the last message shown, so a change of wording in
// the dialog has to be made here too.
const QString kAxisMessage =
    QStringLiteral("The same settings cannot be applied to the Axis Constraints key and Pan. Please try again.");
const QString kInUseMessage =
    QStringLiteral("This setting is currently in use for a different View Control setting and cannot be applied.");

// List positions.
constexpr int kNoKey = 0, kCtrlKey = 1, kAltKey = 2, kShiftKey = 3, kSpaceKey = 4;
// The store holds these same list positions, while the Library's preset answers in the codes of
// ViewControlCodes.h, such as kAlt or kLeft. The two sets must not be mixed: 3 is Shift in a key
// list but left with Space in a mouse list.
constexpr int kLeftButton = 0, kRightButton = 1, kMiddleButton = 2, kLeftSpace = 3;

// What the main window leaves in the store at a first start.
void StoreFirstRunBindings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    WriteMissingViewControlDefaults(settings);
    settings.endGroup();
    // The Library holds a preset of its own, so it has to read the store again after a direct
    // write. Otherwise Active() could still show the bindings of an earlier test.
    Library::GetInstance()->ReloadAVPreset();
}

// The bindings in the store, by key.
std::map<std::string, double> StoredBindings()
{
    // Values are read as doubles because ZoomIncrement can hold a fraction such as 2.5. Text that
    // is no number reads as 0, so a map cannot tell it from a stored position 0.
    QSettings settings;
    settings.beginGroup(AVPreset::SettingsGroup());
    std::map<std::string, double> stored;
    for (const QString& key : settings.childKeys())
        stored[key.toStdString()] = settings.value(key).toDouble();
    return stored;
}

// The default of -1 keeps a missing key apart from position 0, which is a real entry: no key in
// the key lists, the left button in the mouse lists.
double Stored(const char* key)
{
    QSettings settings;
    return settings.value(AVPreset::SettingsGroup() + QLatin1Char('/') + QLatin1String(key), -1).toDouble();
}

// Asks the Library anew at each call, so a check made after a choice sees the preset held at that
// moment.
const AVPreset& Active()
{
    return *Library::GetInstance()->GetAVPreset();
}

// The dialog with no main window behind it. It reads the store while it is built, so a test has to
// write its bindings before it declares the page. Choose goes through setCurrentIndex, which
// signals only a changed index: choosing the entry already shown runs no handler.
struct ViewControlPage {
    ViewControlPage() : dialog(DialogContext{Library::GetInstance(), nullptr, nullptr}, nullptr) {}

    // Finds a list by its object name. The check reports a name that is not found before the
    // caller uses the pointer.
    QComboBox* List(const char* name) const
    {
        auto* list = dialog.findChild<QComboBox*>(QLatin1String(name));
        EXPECT_NE(list, nullptr) << name;
        return list;
    }
    int Shown(const char* name) const { return List(name)->currentIndex(); }
    // As the user chooses an entry.
    void Choose(const char* name, int position) const { List(name)->setCurrentIndex(position); }

    DialogPreference dialog;
};

// Three lists for each of the four mouse actions, and the axis key. The preset list and
// ZoomDirection are left out on purpose, because they stay enabled while Style CAD locks these.
const char* const kBindingLists[] = {
    "AVPanning_key1",   "AVPanning_key2",    "AVPanning_mouse", "AVZoom_key1",      "AVZoom_key2",
    "AVZoom_mouse",     "AVRotation_key1",   "AVRotation_key2", "AVRotation_mouse", "AVPopupMenu_key1",
    "AVPopupMenu_key2", "AVPopupMenu_mouse", "AxisMovementKey",
};

} // namespace

TEST(DialogPreferenceViewControls, OpensOnTheStoredBindingsAndWritesNothing)
{
    StoreFirstRunBindings();
    const std::map<std::string, double> before = StoredBindings();
    ViewControlPage page;

    // Comparing whole maps catches a key that was added, dropped or changed while the lists were
    // being filled, not only the bindings checked below.
    EXPECT_EQ(StoredBindings(), before);
    EXPECT_EQ(page.Shown("AVPresetComboBox"), 0);
    EXPECT_EQ(page.Shown("AVPanning_mouse"), kMiddleButton);
    EXPECT_EQ(page.Shown("AVZoom_key1"), kAltKey);
    EXPECT_EQ(page.Shown("AVZoom_mouse"), kLeftButton);
    EXPECT_EQ(page.Shown("AVRotation_mouse"), kRightButton);
    EXPECT_EQ(page.Shown("AVPopupMenu_mouse"), kRightButton);
    EXPECT_EQ(page.Shown("AxisMovementKey"), kShiftKey);
    EXPECT_EQ(page.Shown("ZoomDirection"), 1);
    // The Space entries belong to Style CAD only.
    EXPECT_EQ(page.List("AVPanning_key1")->count(), 4);
    // With four keys and three buttons the last positions are Shift (3) and the middle button (2).
    // Positions 4 and 3, the Space entries, do not exist here.
    EXPECT_EQ(page.List("AVPanning_mouse")->count(), 3);
    // The left button goes with Alt: the zoom keys are not free.
    EXPECT_FALSE(page.List("AVZoom_key1")->isEnabled());
    EXPECT_FALSE(page.List("AVZoom_key2")->isEnabled());
    EXPECT_TRUE(page.List("AVPanning_key1")->isEnabled());
    // The lists take their colour from a style sheet of their own, so the look is checked apart
    // from the enabled state.
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    EXPECT_TRUE(page.List("AVZoom_key1")->styleSheet().contains(theme->fontListDisabledColor));
    EXPECT_TRUE(page.List("AVPanning_key1")->styleSheet().contains(theme->fontListNormalColor));
    auto* smartPanning = page.dialog.findChild<QCheckBox*>(QStringLiteral("SmartPanningON"));
    ASSERT_NE(smartPanning, nullptr);
    EXPECT_TRUE(smartPanning->isChecked());
    EXPECT_EQ(smartPanning->text(), QStringLiteral("On"));
}

// Each stored value is unusable in a different way: past the end of the list, text instead of a
// position, negative, and not a number. The page has to open on all of them without a message.
TEST(DialogPreferenceViewControls, StoredValuesTheListsLackShowTheirFirstEntry)
{
    StoreFirstRunBindings();
    {
        QSettings settings;
        settings.beginGroup(AVPreset::SettingsGroup());
        settings.setValue(QStringLiteral("AVRotation_mouse"), 9);
        // The text is not matched with the entry's name: "Ctrl" ends at position 0, not at
        // kCtrlKey.
        settings.setValue(QStringLiteral("AVPanning_key2"), QStringLiteral("Ctrl"));
        settings.setValue(QStringLiteral("AVPresetComboBox"), -3);
        settings.setValue(QStringLiteral("ZoomIncrement"), QStringLiteral("nan"));
    }
    ViewControlPage page;
    EXPECT_EQ(page.Shown("AVRotation_mouse"), 0);
    EXPECT_EQ(page.Shown("AVPanning_key2"), 0);
    EXPECT_EQ(page.Shown("AVPresetComboBox"), 0);
    auto* increment = page.dialog.findChild<QDoubleSpinBox*>(QStringLiteral("ZoomIncrement"));
    ASSERT_NE(increment, nullptr);
    // Qt can parse "nan" as a real NaN, which fails every comparison with a bound, so it needs a
    // fallback of its own. Here that is 1.0.
    EXPECT_DOUBLE_EQ(increment->value(), 1.0);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(DialogPreferenceViewControls, SpaceBindingsKeptAsTheUsersOwnOpenWithoutTheSpaceEntries)
{
    StoreFirstRunBindings();
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        // Removes the whole group first, so that no first-run binding is left among those of Style
        // CAD.
        settings.remove(QStringLiteral("3D ViewControl"));
        WriteViewControlPresetStyleCad(settings);
        // Written after the preset, so that the number kept in the store is the user's own and not
        // that of Style CAD.
        settings.setValue(QStringLiteral("3D ViewControl/AVPresetComboBox"), ViewControlUserPreset);
    }
    const std::map<std::string, double> before = StoredBindings();
    ViewControlPage page;
    EXPECT_EQ(page.List("AVPanning_key1")->count(), 4);
    EXPECT_EQ(page.List("AVPanning_mouse")->count(), 3);
    // Neither Space position fits the shorter lists, and the two fall back differently. Key
    // position 4 shows no key, while mouse position 3 shows the middle button and not the first
    // entry, as an unknown position like 9 does.
    EXPECT_EQ(page.Shown("AVPanning_key1"), kNoKey);
    EXPECT_EQ(page.Shown("AVPanning_mouse"), kMiddleButton);
    EXPECT_TRUE(page.List("AVPanning_key1")->isEnabled());
    // What the lists show now differs from the store. Opening the page must not write the fallback
    // over the user's Space bindings.
    EXPECT_EQ(StoredBindings(), before);
}

// One page goes from Style CAD to the user's own preset and on to Maya. Each part starts from the
// state the part before it left, so the order matters.
TEST(DialogPreferenceViewControls, StyleCadAddsTheSpaceEntriesAndLocksTheBindingsUntilAnotherPreset)
{
    StoreFirstRunBindings();
    ViewControlPage page;

    page.Choose("AVPresetComboBox", ViewControlStyleCad);
    EXPECT_EQ(page.List("AVPanning_key1")->count(), 5);
    EXPECT_EQ(page.List("AVPanning_mouse")->count(), 4);
    EXPECT_EQ(page.Shown("AVPanning_key1"), kSpaceKey);
    EXPECT_EQ(page.Shown("AVPanning_mouse"), kLeftSpace);
    for (const char* name : kBindingLists)
        EXPECT_FALSE(page.List(name)->isEnabled()) << name;
    EXPECT_TRUE(page.List("ZoomDirection")->isEnabled());
    EXPECT_TRUE(page.List("AVPresetComboBox")->isEnabled());
    EXPECT_EQ(Stored("AVPresetComboBox"), ViewControlStyleCad);
    // The store and the preset express the same choice differently. Left with Space is mouse
    // position 3 in the list, but the preset carries Space as the pan key and reports no mouse
    // button.
    EXPECT_EQ(Active().GetAVPanningKey1(), kSpace);
    EXPECT_EQ(Active().GetAVPanningMouse(), AVPreset::kNoMouseButton);
    auto* pages = page.dialog.findChild<QStackedWidget*>(QStringLiteral("PreferenceStackedWidget"));
    ASSERT_NE(pages, nullptr);
    // Brings the view-control page to the front, so that the screenshot shows it.
    pages->setCurrentIndex(2);
    EXPECT_TRUE(KeepScreenshot(page.dialog, QStringLiteral("preferences-view-controls-style-cad.png")));

    // A change by hand keeps the preset's bindings, Space included, and the
    // locks.
    page.Choose("ZoomDirection", 0);
    // Only the zoom direction changed, yet the bindings no longer match Style CAD as a whole, so
    // the preset number moves to the user's own. The pan binding must stay at 4 and 3 in the
    // store.
    EXPECT_EQ(page.Shown("AVPresetComboBox"), ViewControlUserPreset);
    EXPECT_EQ(Stored("AVPresetComboBox"), ViewControlUserPreset);
    EXPECT_EQ(Stored("ZoomDirection"), 0);
    EXPECT_EQ(Stored("AVPanning_key1"), kSpaceKey);
    EXPECT_EQ(Stored("AVPanning_mouse"), kLeftSpace);
    EXPECT_EQ(Active().GetZoomDirection(), 0);
    EXPECT_EQ(Active().GetAVPanningKey1(), kSpace);
    // The way to this state counts. A page opened on Space bindings under the user preset leaves
    // the pan key enabled, but one that came here through Style CAD stays locked.
    EXPECT_FALSE(page.List("AVZoom_mouse")->isEnabled());

    page.Choose("AVPresetComboBox", ViewControlMaya);
    // Leaving Style CAD takes the Space entries out again, so the lists are back to four and three
    // before Maya's positions are shown.
    EXPECT_EQ(page.List("AVPanning_key1")->count(), 4);
    EXPECT_EQ(page.List("AVPanning_mouse")->count(), 3);
    EXPECT_EQ(page.Shown("AVPanning_key1"), kAltKey);
    EXPECT_EQ(page.Shown("AVRotation_mouse"), kLeftButton);
    EXPECT_TRUE(page.List("AVPanning_key1")->isEnabled());
    EXPECT_TRUE(page.List("AxisMovementKey")->isEnabled());
    // Maya rotates with Alt and the left button: its keys are not free.
    EXPECT_FALSE(page.List("AVRotation_key1")->isEnabled());
    EXPECT_EQ(Stored("AVPresetComboBox"), ViewControlMaya);
    EXPECT_EQ(Active().GetAVRotationMouse(), kLeft);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(DialogPreferenceViewControls, TheLeftButtonTakesAltAndFreesTheKeysWhenLeft)
{
    StoreFirstRunBindings();
    ViewControlPage page;

    // Leaving the left button frees both zoom keys but does not clear them: Alt stays as an
    // ordinary choice.
    page.Choose("AVZoom_mouse", kRightButton);
    EXPECT_EQ(page.Shown("AVZoom_mouse"), kRightButton);
    EXPECT_EQ(page.Shown("AVZoom_key1"), kAltKey);
    EXPECT_TRUE(page.List("AVZoom_key1")->isEnabled());
    EXPECT_TRUE(page.List("AVZoom_key2")->isEnabled());
    EXPECT_EQ(Stored("AVZoom_mouse"), kRightButton);
    EXPECT_EQ(Active().GetAVZoomMouse(), kRight);

    // Ctrl is set first so that the forced Alt can be seen: the key goes from 1 to 2 when the left
    // button is chosen. Had Alt still been there, the check would pass without any forcing.
    page.Choose("AVZoom_key1", kCtrlKey);
    page.Choose("AVZoom_mouse", kLeftButton);
    EXPECT_EQ(page.Shown("AVZoom_key1"), kAltKey);
    EXPECT_FALSE(page.List("AVZoom_key1")->isEnabled());
    EXPECT_FALSE(page.List("AVZoom_key2")->isEnabled());
    EXPECT_EQ(Stored("AVZoom_key1"), kAltKey);
    // The combined keys equal Alt alone, so the second key adds nothing to the binding.
    EXPECT_EQ(Active().GetAVZoomKeys(), kAlt);
    EXPECT_EQ(Active().GetAVZoomMouse(), kLeft);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(DialogPreferenceViewControls, RefusedChangesGoBackAndStoreNothing)
{
    StoreFirstRunBindings();
    ViewControlPage page;
    // Its lists are connected again afterwards: each change is handled once.
    page.Choose("AVPresetComboBox", ViewControlRegularMouse);

    // The second pan key may not be the axis key, nor the axis key a pan
    // key.
    page.Choose("AVPanning_key2", kShiftKey);
    EXPECT_EQ(page.Shown("AVPanning_key2"), kNoKey);
    // The count is asserted before Last() is used, so the test stops here if no message was shown.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kAxisMessage);
    EXPECT_EQ(Stored("AVPanning_key2"), kNoKey);
    // The refused key is not stored, but the preset number has already moved from Regular Mouse to
    // the user's own.
    EXPECT_EQ(Stored("AVPresetComboBox"), ViewControlUserPreset);
    EXPECT_EQ(Active().GetAVPanningKeys(), 0);
    // Ctrl is accepted as a pan key, since the axis key is Shift. The next choice then meets the
    // same rule from the other side, and the count goes from 1 to 2.
    page.Choose("AVPanning_key1", kCtrlKey);
    page.Choose("AxisMovementKey", kCtrlKey);
    EXPECT_EQ(page.Shown("AxisMovementKey"), kShiftKey);
    ASSERT_EQ(Messages().Count(), 2);
    EXPECT_EQ(Messages().Last().text, kAxisMessage);
    EXPECT_EQ(Stored("AxisMovementKey"), kShiftKey);
    // Takes the pan key away again, so that panning is the middle button alone. The next refusal
    // rests on this: with Ctrl still held for panning, the middle button by itself would be a
    // different binding.
    page.Choose("AVPanning_key1", kNoKey);
    Messages().Reset();

    // The middle button alone pans.
    page.Choose("AVRotation_mouse", kMiddleButton);
    EXPECT_EQ(page.Shown("AVRotation_mouse"), kRightButton);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, kInUseMessage);
    EXPECT_EQ(Messages().Last().type, 0);
    EXPECT_EQ(Stored("AVRotation_mouse"), kRightButton);
    EXPECT_EQ(Active().GetAVRotationMouse(), kRight);

    // Alt with the left button zooms: the forced Alt of the pop-up's left
    // button is refused, and its key goes back with it.
    page.Choose("AVPopupMenu_mouse", kLeftButton);
    EXPECT_EQ(page.Shown("AVPopupMenu_mouse"), kRightButton);
    EXPECT_EQ(page.Shown("AVPopupMenu_key1"), kNoKey);
    // Two lists go back, the button and the key forced with it, but the user sees one message: the
    // count goes from 1 to 2.
    ASSERT_EQ(Messages().Count(), 2);
    EXPECT_EQ(Messages().Last().text, kInUseMessage);
    EXPECT_EQ(Stored("AVPopupMenu_key1"), kNoKey);
    EXPECT_EQ(Stored("AVPopupMenu_mouse"), kRightButton);
}

// The slot normally runs from a list's signal. Calling it directly leaves it without a list to
// handle, and it must report that once and leave the store alone.
TEST(DialogPreferenceViewControls, AHandlerRunWithoutAListIsAProgrammingError)
{
    StoreFirstRunBindings();
    ViewControlPage page;
    const std::map<std::string, double> before = StoredBindings();
    // Has to exist before the call, so that the failed assertion is collected here and can be
    // counted.
    ExpectAssertions assertions;
    ASSERT_TRUE(QMetaObject::invokeMethod(&page.dialog, "OnValueChanged", Q_ARG(int, 1)));
    ASSERT_EQ(assertions.Count(), 1);
    EXPECT_EQ(assertions.Failures().front().source, "Dialog/DialogPreference");
    EXPECT_EQ(StoredBindings(), before);
}

// Rotating and the pop-up are the exception to the rule against shared bindings: both may use the
// right button with no key. Within one action, the later choice of a key wins and no message is
// shown.
TEST(DialogPreferenceViewControls, RotateAndPopUpShareABindingAndAGroupHoldsAKeyOnce)
{
    StoreFirstRunBindings();
    ViewControlPage page;

    // The pop-up starts with no key, and choosing the same entry again would signal nothing. Going
    // to Ctrl and back makes the return to the shared binding a real change that has to be
    // accepted.
    page.Choose("AVPopupMenu_key1", kCtrlKey);
    EXPECT_EQ(Stored("AVPopupMenu_key1"), kCtrlKey);
    // Back to the right button alone, as rotating is.
    page.Choose("AVPopupMenu_key1", kNoKey);
    EXPECT_EQ(Stored("AVPopupMenu_key1"), kNoKey);
    EXPECT_EQ(Active().GetAVPopupMenuKeys(), 0);

    page.Choose("AVRotation_key1", kCtrlKey);
    // Ctrl is already the first key. Choosing it as the second clears the first, so the pair goes
    // from 1 and 0 to 0 and 1.
    page.Choose("AVRotation_key2", kCtrlKey);
    EXPECT_EQ(page.Shown("AVRotation_key1"), kNoKey);
    EXPECT_EQ(page.Shown("AVRotation_key2"), kCtrlKey);
    EXPECT_EQ(Stored("AVRotation_key1"), kNoKey);
    EXPECT_EQ(Stored("AVRotation_key2"), kCtrlKey);
    EXPECT_EQ(Active().GetAVRotationKey1(), 0);
    EXPECT_EQ(Active().GetAVRotationKey2(), kCtrl);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(DialogPreferenceViewControls, UserPresetBringsBackEveryBindingTheDialogOpenedWith)
{
    StoreFirstRunBindings();
    {
        // A user's own bindings, the ones the page does not show included.
        QSettings settings;
        settings.beginGroup(AVPreset::SettingsGroup());
        // The page has no list for these bindings, so they can come back only if the dialog keeps
        // more than what it shows.
        settings.setValue(QStringLiteral("AVSelect_key1"), kCtrlKey);
        settings.setValue(QStringLiteral("AVMultiSelect_key2"), kAltKey);
        settings.setValue(QStringLiteral("AVPanning_sub_mouse"), kRightButton);
        settings.setValue(QStringLiteral("ZoomIncrement"), 2.5);
    }
    Library::GetInstance()->ReloadAVPreset();
    std::map<std::string, double> opened = StoredBindings();
    // Guards the comparison at the end: the map has to hold the full set of bindings, or a lost
    // one could go unnoticed.
    ASSERT_EQ(opened.size(), 22u);
    ViewControlPage page;

    // Accepted since opening: kept by the user preset.
    page.Choose("AVRotation_key1", kShiftKey);
    // The expected map follows each accepted change. The user preset is therefore the state at
    // opening plus the edits made since, not the opening state alone.
    opened["AVRotation_key1"] = kShiftKey;
    auto* increment = page.dialog.findChild<QDoubleSpinBox*>(QStringLiteral("ZoomIncrement"));
    ASSERT_NE(increment, nullptr);
    increment->setValue(3.0);
    opened["ZoomIncrement"] = 3.0;
    EXPECT_FLOAT_EQ(Active().GetZoomIncrement(), 3.0f);

    page.Choose("AVPresetComboBox", ViewControlMaya);
    // Shows that Maya really overwrote a binding the page does not show. Without this, the
    // comparison below could pass on values that were never touched.
    EXPECT_EQ(Stored("AVSelect_key1"), kNoKey);
    page.Choose("AVPresetComboBox", ViewControlUserPreset);

    EXPECT_EQ(StoredBindings(), opened);
    EXPECT_EQ(page.Shown("AVRotation_key1"), kShiftKey);
    EXPECT_EQ(page.Shown("AVRotation_mouse"), kRightButton);
    EXPECT_DOUBLE_EQ(increment->value(), 3.0);
    EXPECT_EQ(Active().GetAVSelectKey1(), kCtrl);
    EXPECT_EQ(Active().GetAVMultiSelectKey2(), kAlt);
    EXPECT_EQ(Active().GetAVPanningSubMouse(), kRight);
    EXPECT_EQ(Active().GetAVRotationKey1(), kShift);
    EXPECT_FLOAT_EQ(Active().GetZoomIncrement(), 3.0f);
}

// Smart panning is stored beside the bindings' group, not inside it. That is why changing it does
// not turn Tablet into the user's own preset, as a changed zoom direction would.
TEST(DialogPreferenceViewControls, SmartPanningIsStoredAndHandedOnWithoutTouchingThePreset)
{
    StoreFirstRunBindings();
    ViewControlPage page;
    page.Choose("AVPresetComboBox", ViewControlTablet);
    auto* smartPanning = page.dialog.findChild<QCheckBox*>(QStringLiteral("SmartPanningON"));
    ASSERT_NE(smartPanning, nullptr);

    smartPanning->setChecked(false);
    EXPECT_EQ(smartPanning->text(), QStringLiteral("Off"));
    EXPECT_FALSE(Library::GetInstance()->IsSmartPanningEnabled());
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("preference/View Control/UseSmartPanning")), QVariant(false));
    EXPECT_EQ(page.Shown("AVPresetComboBox"), ViewControlTablet);
    EXPECT_EQ(Stored("AVPresetComboBox"), ViewControlTablet);

    // A later preset choice reloads the page, and smart panning stays off.
    page.Choose("AVPresetComboBox", ViewControlRegularMouse);
    EXPECT_FALSE(smartPanning->isChecked());
    EXPECT_FALSE(Library::GetInstance()->IsSmartPanningEnabled());
}

// The stop action belongs to the main window, so this test needs a real one. Style CAD pans with
// Space, which therefore cannot also stop the simulation.
TEST(DialogPreferenceViewControls, StyleCadStopsTheSimulationWithTheBackQuoteAndOthersWithSpace)
{
    StoreFirstRunBindings();
    Quilvanix window;
    auto* stop = window.findChild<QAction*>(QStringLiteral("action_SimStop"));
    ASSERT_NE(stop, nullptr);
    // Declared after the window, its parent, so that it is destroyed first. In the other order the
    // window would delete a dialog that lives on the stack.
    DialogPreference dialog(ProgramDialogContext(), &window);
    auto* presets = dialog.findChild<QComboBox*>(QStringLiteral("AVPresetComboBox"));
    ASSERT_NE(presets, nullptr);

    presets->setCurrentIndex(ViewControlStyleCad);
    EXPECT_EQ(stop->shortcut(), QKeySequence(Qt::Key_QuoteLeft));
    presets->setCurrentIndex(ViewControlMaya);
    EXPECT_EQ(stop->shortcut(), QKeySequence(Qt::Key_Space));
}

TEST(DialogPreferenceViewControls, ResetGoesBackToRegularMouseWithSmartPanningOnlyAfterYes)
{
    StoreFirstRunBindings();
    ViewControlPage page;
    // Maya and smart panning off both differ from the state after a reset, so each check can tell
    // whether the reset took place.
    page.Choose("AVPresetComboBox", ViewControlMaya);
    auto* smartPanning = page.dialog.findChild<QCheckBox*>(QStringLiteral("SmartPanningON"));
    auto* pages = page.dialog.findChild<QStackedWidget*>(QStringLiteral("PreferenceStackedWidget"));
    auto* reset = page.dialog.findChild<QPushButton*>(QStringLiteral("resetButton"));
    ASSERT_NE(smartPanning, nullptr);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(reset, nullptr);
    smartPanning->setChecked(false);
    pages->setCurrentIndex(2);

    // Serves the first question only and stands for a refusal. The second click finds no queued
    // answer and goes through as a yes.
    Messages().QueueAnswer(1);
    reset->click();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Reset user settings?"));
    EXPECT_EQ(page.Shown("AVPresetComboBox"), ViewControlMaya);
    // Maya rotates with the left button and Regular Mouse with the right, so this value shows
    // which preset the store holds: 0 here, 1 after the accepted reset.
    EXPECT_EQ(Stored("AVRotation_mouse"), kLeftButton);
    EXPECT_FALSE(smartPanning->isChecked());

    reset->click();
    EXPECT_EQ(page.Shown("AVPresetComboBox"), ViewControlRegularMouse);
    EXPECT_EQ(Stored("AVPresetComboBox"), ViewControlRegularMouse);
    EXPECT_EQ(Stored("AVRotation_mouse"), kRightButton);
    EXPECT_EQ(page.Shown("AVRotation_mouse"), kRightButton);
    // The reset has to reach the list, the store and the Library alike, so rotation is checked in
    // all three.
    EXPECT_EQ(Active().GetAVRotationMouse(), kRight);
    EXPECT_TRUE(smartPanning->isChecked());
    EXPECT_EQ(smartPanning->text(), QStringLiteral("On"));
    EXPECT_TRUE(Library::GetInstance()->IsSmartPanningEnabled());
    EXPECT_EQ(QSettings().value(QStringLiteral("preference/View Control/UseSmartPanning")), QVariant(true));
}
