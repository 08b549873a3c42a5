// The user settings dialog's frame, its graphic options page with the
// interface size, and the auto-save interval and file type.

#include <gtest/gtest.h>

#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>

#include "Dialog/DialogPreference.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The tests compare whole message texts with this one and the question below, so any change of
// wording in the dialog has to be repeated here.
const QString kRestartNotice = QStringLiteral("The program must be restarted to apply the changes.");
const QString kResetQuestion = QStringLiteral("Reset user settings?");

// Every key of the store with its value.
std::map<QString, QVariant> StoredValues()
{
    QSettings settings;
    std::map<QString, QVariant> values;
    // allKeys() returns the keys of nested groups with their full path, such as "Graphic
    // Option/samples". Two of these maps are therefore equal only if no key was added, removed or
    // changed.
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key);
    return values;
}

QVariant Stored(const QString& key)
{
    // A fresh QSettings sees at once what another instance in the same process has written, so no
    // sync is needed between a click and this read. An absent key gives an invalid QVariant, which
    // toBool() reads as false and toInt() as 0.
    return QSettings().value(key);
}

// The graphic options as a first start leaves them.
void StoreFirstRunGraphicOptions()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Graphic Option"));
    settings.setValue(QStringLiteral("registryVersion"), 1);
    settings.setValue(QStringLiteral("viewShadow"), true);
    settings.setValue(QStringLiteral("useShader"), true);
    settings.setValue(QStringLiteral("useVBOs"), true);
    settings.setValue(QStringLiteral("useNormalBump"), true);
    // This is a level, not a number of samples: the dialog stores 3 for its x8 button and 2 for
    // its x4 button.
    settings.setValue(QStringLiteral("samples"), 4);
}

// Builds the dialog with the Library as the one filled member of its context and without a parent.
// The dialog is a member, so it is destroyed with this object at the end of the enclosing scope.
struct Preferences {
    Preferences() : dialog(DialogContext{Library::GetInstance(), nullptr, nullptr}, nullptr) {}

    template <typename T>
    T* Find(const char* name) const
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        // The ASSERT macros need a function returning void, so a missing widget is reported here
        // by name and the null pointer still goes back to the caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(name); }
    // Rows used here: 1 is the graphic options, 3 the default files, 5 the account and 6 the "Etc"
    // page.
    void ShowPage(int row) const { Find<QListWidget>("SelectListWidget")->setCurrentRow(row); }
    // click() takes the same path as a user's press and does nothing on a disabled button.
    void Reset() const { Find<QPushButton>("resetButton")->click(); }

    DialogPreference dialog;
};

} // namespace

TEST(DialogPreference, OpensOnTheShortcutsWithTheOkButtonHiddenAndWritesNothing)
{
    StoreFirstRunGraphicOptions();
    // Taken before the dialog exists and compared after it is destroyed, so a write by its
    // constructor or destructor would show up too.
    const std::map<QString, QVariant> before = StoredValues();
    {
        Preferences preferences;
        EXPECT_EQ(preferences.dialog.windowTitle(), QStringLiteral("User Settings"));
        auto* pages = preferences.Find<QStackedWidget>("PreferenceStackedWidget");
        EXPECT_EQ(pages->currentIndex(), 0);
        // No row is selected although page 0 is showing, so the first ShowPage() is a real change
        // of row whichever row it picks.
        EXPECT_EQ(preferences.Find<QListWidget>("SelectListWidget")->currentRow(), -1);
        auto* ok = preferences.Find<QPushButton>("okButton");
        EXPECT_FALSE(ok->isEnabled());
        // The dialog has not been shown yet, so isVisible() would be false for each of its
        // children. isHidden() tells whether the button itself was hidden.
        EXPECT_TRUE(ok->isHidden());
        preferences.ShowPage(1);
        EXPECT_TRUE(KeepScreenshot(preferences.dialog, QStringLiteral("preferences-graphic-options.png")));
        preferences.ShowPage(6);
        EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("Etcpage"));
        preferences.ShowPage(3);
        EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("DefaultFilesPage"));
        EXPECT_TRUE(KeepScreenshot(preferences.dialog, QStringLiteral("preferences-default-files.png")));
        preferences.Find<QPushButton>("closeButton")->click();
        EXPECT_EQ(preferences.dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(StoredValues(), before);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(DialogPreference, TheStoredLevelChoosesTheAntialiasingButtonAndTheRecordTheRest)
{
    // Sample count of the record, stored level (absent: -1), checked button.
    // A level without a button keeps the one of the record's count; an
    // absent level reads as 0.
    struct Case {
        int samples;
        int storedLevel;
        const char* button;
    };
    // For {16, 3} level 3 has a button, so x8 wins over the record's 16. For {32, 6} level 6 has
    // none and the count 32 decides. For {12, 9} neither has a button, which leaves Off. For {16,
    // -1} the missing level reads as 0, so Off is checked in spite of the 16.
    const Case cases[] = {
        {0, 9, "OffButton"},       {2, 9, "XTwoButton"},        {4, 9, "XFourButton"}, {8, -5, "XEightButton"},
        {16, 9, "XSixTeenButton"}, {32, 6, "XThirtyTwoButton"}, {12, 9, "OffButton"},  {16, 3, "XEightButton"},
        {16, -1, "OffButton"},     {0, 5, "XThirtyTwoButton"},
    };
    for (const Case& c : cases) {
        // The store outlives each round of the loop. Without this the {16, -1} case would still
        // find the 3 stored by the case before it and check x8.
        QSettings().remove(QStringLiteral("Graphic Option/samples"));
        if (c.storedLevel != -1)
            QSettings().setValue(QStringLiteral("Graphic Option/samples"), c.storedLevel);
        // Record and store must both be ready before the dialog is built, because nothing
        // refreshes its buttons afterwards.
        GraphicOption::GetInstance()->SetSamples(c.samples);
        Preferences preferences;
        EXPECT_TRUE(preferences.Find<QRadioButton>(c.button)->isChecked())
            << c.samples << " samples, stored level " << c.storedLevel;
    }
}

TEST(DialogPreference, TheGraphicSwitchesStoreAtOnceAndApplyWhereTheViewsCan)
{
    StoreFirstRunGraphicOptions();
    // Overrides the first-run value, so that the dialog opens with the shader off and the switches
    // depending on it disabled.
    QSettings().setValue(QStringLiteral("Graphic Option/useShader"), false);
    // There is one shared record for the whole process. Every switch the test reads is set here,
    // so the result does not hang on what the record held before.
    GraphicOption* option = GraphicOption::GetInstance();
    option->SetViewShadow(true);
    option->SetUseShader(false);
    option->SetUseNormalBump(true);
    option->SetUseVBOs(true);
    // Sixteen differs from the eight picked further down, which makes a record that was wrongly
    // updated visible.
    option->SetSamples(16);
    Preferences preferences;

    // Without the shader the shadow and the normal map are off but keep
    // their marks.
    EXPECT_FALSE(preferences.Box("UseShader")->isChecked());
    EXPECT_FALSE(preferences.Box("ViewShadow")->isEnabled());
    EXPECT_TRUE(preferences.Box("ViewShadow")->isChecked());
    EXPECT_FALSE(preferences.Box("UseNormalBump")->isEnabled());
    EXPECT_TRUE(preferences.Box("UseNormalBump")->isChecked());

    // One click has three effects: the key is stored, the record follows and both dependent boxes
    // become usable. The clicks on those boxes below need this one first, since a disabled box
    // ignores click().
    preferences.Box("UseShader")->click();
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/useShader")).toBool(), true);
    EXPECT_TRUE(option->GetUseShader());
    EXPECT_TRUE(preferences.Box("ViewShadow")->isEnabled());
    EXPECT_TRUE(preferences.Box("UseNormalBump")->isEnabled());

    preferences.Box("ViewShadow")->click();
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/viewShadow")).toBool(), false);
    EXPECT_FALSE(option->GetViewShadow());
    preferences.Box("UseNormalBump")->click();
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/useNormalBump")).toBool(), false);
    EXPECT_FALSE(option->GetUseNormalBump());
    // The three switches that apply at once give no notice, so the notices counted at the end
    // belong to the clicks that follow.
    EXPECT_EQ(Messages().Count(), 0);

    // Buffers and multisampling are made with the views: stored, noticed,
    // and the record keeps its values until the next start.
    preferences.Box("UseVBOs")->click();
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/useVBOs")).toBool(), false);
    EXPECT_TRUE(option->GetUseVBOs());
    preferences.Find<QRadioButton>("XEightButton")->click();
    // The store gets level 3 for the x8 button, while the record goes on counting samples and
    // stays at 16.
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/samples")).toInt(), 3);
    EXPECT_EQ(option->GetSamples(), 16);
    // The checked button once more: stored and noticed again.
    preferences.Find<QRadioButton>("XEightButton")->click();
    // One notice comes from the buffers and two from the x8 button. Clicking a radio button that
    // is already checked emits clicked() but not toggled(), so storing has to hang on the click
    // for the third notice to appear.
    EXPECT_EQ(Messages().Texts(), QStringList({kRestartNotice, kRestartNotice, kRestartNotice}));
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/samples")).toInt(), 3);
}

TEST(DialogPreference, ResettingTheGraphicPageStoresItsDefaultsAndKeepsTheInterfaceSize)
{
    StoreFirstRunGraphicOptions();
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Graphic Option"));
        settings.setValue(QStringLiteral("viewShadow"), false);
        settings.setValue(QStringLiteral("useShader"), false);
        settings.setValue(QStringLiteral("useVBOs"), false);
        // Groups nest: without this call the next keys would land under "Graphic
        // Option/preference/Etc".
        settings.endGroup();
        settings.beginGroup(QStringLiteral("preference/Etc"));
        settings.setValue(QStringLiteral("ResizingUI_Enable"), true);
        settings.setValue(QStringLiteral("Auto_ScreenResolution_Enable"), false);
        settings.setValue(QStringLiteral("ScreenResolution_Ratio"), 1.3f);
    }
    Preferences preferences;
    // Reset works on the page in view, so the graphic page has to be chosen first.
    preferences.ShowPage(1);

    // Declined: nothing changes.
    Messages().QueueAnswer(1);
    // The queued answer 1 declines the question. The second reset below has no queued answer and
    // goes through, so the default answer accepts.
    preferences.Reset();
    EXPECT_EQ(Messages().Texts(), QStringList({kResetQuestion}));
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/samples")).toInt(), 4);
    EXPECT_FALSE(Stored(QStringLiteral("Graphic Option/useShader")).toBool());

    // Drops the declined question, so that the texts read below come from the accepted reset.
    Messages().Reset();
    preferences.Reset();
    // The first-run level 4 gives way to the page's own x4.
    EXPECT_EQ(Stored(QStringLiteral("Graphic Option/samples")).toInt(), 2);
    EXPECT_TRUE(Stored(QStringLiteral("Graphic Option/viewShadow")).toBool());
    EXPECT_TRUE(Stored(QStringLiteral("Graphic Option/useShader")).toBool());
    EXPECT_TRUE(Stored(QStringLiteral("Graphic Option/useVBOs")).toBool());
    // The page's defaults are not the first-run values: the normal map goes from on to off, just
    // as the level goes from 4 to 2.
    EXPECT_FALSE(Stored(QStringLiteral("Graphic Option/useNormalBump")).toBool());
    EXPECT_TRUE(preferences.Box("ViewShadow")->isEnabled());
    EXPECT_TRUE(preferences.Find<QRadioButton>("XFourButton")->isChecked());
    // The question has to come before any notice. How many restart notices follow is left open, so
    // they are only looked for.
    EXPECT_EQ(Messages().Texts().first(), kResetQuestion);
    EXPECT_TRUE(Messages().Texts().contains(kRestartNotice));

    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/Etc"));
    EXPECT_TRUE(settings.value(QStringLiteral("ResizingUI_Enable")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("Auto_ScreenResolution_Enable")).toBool());
    EXPECT_FLOAT_EQ(settings.value(QStringLiteral("ScreenResolution_Ratio")).toFloat(), 1.3f);
    // Entry 2 of the list is the ratio 1.3, so the control agrees with the untouched key.
    EXPECT_EQ(preferences.Find<QComboBox>("cb_ScreenResolutionList")->currentIndex(), 2);

    // The controls still store after the reset.
    preferences.Box("ViewShadow")->click();
    // The reset left the box checked, so a single click has to store false. Signals left blocked
    // by the reset would leave the key at true.
    EXPECT_FALSE(Stored(QStringLiteral("Graphic Option/viewShadow")).toBool());
}

TEST(DialogPreference, ResetOnTheAccountPageOnlyAsks)
{
    StoreFirstRunGraphicOptions();
    Preferences preferences;
    preferences.ShowPage(5);
    // Taken after the page change, so that the comparison measures the reset alone.
    const std::map<QString, QVariant> before = StoredValues();
    preferences.Reset();
    // No answer is queued, so the question is accepted, and even then the store stays as it was.
    EXPECT_EQ(Messages().Texts(), QStringList({kResetQuestion}));
    EXPECT_EQ(StoredValues(), before);
}

TEST(DialogPreference, TheInterfaceSizeShowsAndStoresTheScale)
{
    // Stored keys of "Etc" (absent when empty), then what the list shows.
    struct Case {
        // QVariant can be empty, which lets a case say "no such key" apart from false or 0. Empty
        // values are skipped when the store is filled.
        QVariant enabled;
        QVariant automatic;
        QVariant ratio;
        bool shownEnabled;
        int shownPosition;
    };
    // Entry 0 is the automatic size, 1 is ratio 1.0, 2 is 1.3 and 3 is 2.0. With ratio 2.0 stored,
    // the automatic flag decides: set, the list shows 0; cleared, it shows 3. Without any keys the
    // size is on and automatic.
    const Case cases[] = {
        {{}, {}, {}, true, 0},
        {true, true, 2.0f, true, 0},
        {true, false, 2.0f, true, 3},
        {false, false, 1.0f, false, 1},
        // A ratio without an entry selects none.
        {true, false, 1.7f, true, -1},
    };
    for (const Case& c : cases) {
        {
            QSettings settings;
            // Clears the keys of the previous case. It has to run before beginGroup(), because
            // afterwards the path would be taken relative to the open group.
            settings.remove(QStringLiteral("preference/Etc"));
            settings.beginGroup(QStringLiteral("preference/Etc"));
            if (c.enabled.isValid())
                settings.setValue(QStringLiteral("ResizingUI_Enable"), c.enabled);
            if (c.automatic.isValid())
                settings.setValue(QStringLiteral("Auto_ScreenResolution_Enable"), c.automatic);
            if (c.ratio.isValid())
                settings.setValue(QStringLiteral("ScreenResolution_Ratio"), c.ratio);
        }
        Preferences preferences;
        QCheckBox* resizing = preferences.Box("cb_ResizingUI");
        auto* ratios = preferences.Find<QComboBox>("cb_ScreenResolutionList");
        EXPECT_EQ(resizing->isChecked(), c.shownEnabled) << c.ratio.toFloat();
        EXPECT_EQ(resizing->text(), c.shownEnabled ? QStringLiteral("On") : QStringLiteral("Off"));
        EXPECT_EQ(ratios->isEnabled(), c.shownEnabled);
        EXPECT_EQ(ratios->currentIndex(), c.shownPosition) << c.ratio.toFloat();
        // The count stays at four for ratio 1.7 as well, so an unknown ratio is not added to the
        // list.
        EXPECT_EQ(ratios->count(), 4);
    }
    EXPECT_EQ(Messages().Count(), 0);

    // The last case left ratio 1.7 behind. With the keys gone the new dialog starts at On and
    // entry 0, so choosing entry 2 is a change and emits its signal.
    QSettings().remove(QStringLiteral("preference/Etc"));
    Preferences preferences;
    auto* ratios = preferences.Find<QComboBox>("cb_ScreenResolutionList");
    ratios->setCurrentIndex(2);
    EXPECT_FALSE(Stored(QStringLiteral("preference/Etc/Auto_ScreenResolution_Enable")).toBool());
    EXPECT_FLOAT_EQ(Stored(QStringLiteral("preference/Etc/ScreenResolution_Ratio")).toFloat(), 1.3f);
    ratios->setCurrentIndex(0);
    EXPECT_TRUE(Stored(QStringLiteral("preference/Etc/Auto_ScreenResolution_Enable")).toBool());
    // Going back to automatic sets the flag but leaves the last ratio, 1.3, in the store.
    EXPECT_FLOAT_EQ(Stored(QStringLiteral("preference/Etc/ScreenResolution_Ratio")).toFloat(), 1.3f);

    QCheckBox* resizing = preferences.Box("cb_ResizingUI");
    resizing->click();
    EXPECT_FALSE(Stored(QStringLiteral("preference/Etc/ResizingUI_Enable")).toBool());
    EXPECT_EQ(resizing->text(), QStringLiteral("Off"));
    EXPECT_FALSE(ratios->isEnabled());
    EXPECT_FALSE(preferences.Find<QWidget>("lbl_ScreenResolutionList")->isEnabled());
    // One notice for each of the three changes: entry 2, entry 0 and the switch.
    EXPECT_EQ(Messages().Texts(), QStringList({kRestartNotice, kRestartNotice, kRestartNotice}));
}

TEST(DialogPreference, TheAutoSaveIntervalAppliesAtOnceWithinItsRange)
{
    Library* library = Library::GetInstance();
    // Set before the dialog is built, since its fields are expected to show these values on
    // opening.
    library->SetAutoSaveInterval(4.5);
    library->SetAutoSaveFileType(1);
    Preferences preferences;
    auto* interval = preferences.Find<QDoubleSpinBox>("spinBoxTimeInterval");
    EXPECT_DOUBLE_EQ(interval->value(), 4.5);
    EXPECT_EQ(preferences.Find<QComboBox>("AutoSaveFileType")->currentIndex(), 1);

    // Typed value, what the Library and the store then hold.
    const std::pair<double, double> cases[] = {{7.5, 7.5}, {0.1, 0.5}, {75.0, 60.0}, {60.0, 60.0}};
    for (const auto& [typed, kept] : cases) {
        interval->setValue(typed);
        // setValue() emits valueChanged() but not editingFinished(), which normally comes from
        // Enter or a loss of focus. The test emits it by hand to end the typing. A typed 0.1 then
        // ends as 0.5 and 75 as 60.
        Q_EMIT interval->editingFinished();
        EXPECT_DOUBLE_EQ(library->GetAutoSaveInterval(), kept) << typed;
        EXPECT_DOUBLE_EQ(Stored(QStringLiteral("preference/AutoSave/AutoSaveTimeInterval")).toDouble(), kept) << typed;
    }
    // Without a main window the file type has nobody to store it.
    preferences.Find<QComboBox>("AutoSaveFileType")->setCurrentIndex(0);
    // The list moved from 1 to 0, yet no key appears and the Library keeps 1.
    EXPECT_FALSE(Stored(QStringLiteral("preference/Etc/AutosaveFileType")).isValid());
    EXPECT_EQ(library->GetAutoSaveFileType(), 1);
}

TEST(DialogPreference, TheWindowsCommandRunsTheDialogAndPlacesTheToolBarsAfterwards)
{
    Quilvanix window;
    // Set once the window is built, so that the command, and not the window's start, has to clear
    // it.
    QSettings().setValue(QStringLiteral("preference/ToolBar/Changed"), true);
    auto* command = window.findChild<QAction*>(QStringLiteral("actionPreference"));
    ASSERT_NE(command, nullptr);
    bool seen = false;
    // Queued before the trigger, because trigger() does not return while the dialog is open. The
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&seen] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<DialogPreference*>(top); dialog != nullptr && dialog->isVisible()) {
                seen = true;
                // The file type goes through the window, which says when it
                // applies, and only while its notices are on.
                auto* fileType = dialog->findChild<QComboBox*>(QStringLiteral("AutoSaveFileType"));
                fileType->setCurrentIndex(1);
                QSettings().setValue(QStringLiteral("preference/showDialog"), false);
                // Stored without a message, since the notices were switched off just before. The
                // single text expected below belongs to the change to entry 1.
                fileType->setCurrentIndex(0);
                // Closing the dialog ends its loop. Without this click trigger() would not return
                // and the test would hang.
                dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
            }
    });
    const int typeBefore = Library::GetInstance()->GetAutoSaveFileType();
    command->trigger();
    // Shows that the timer really found an open dialog.
    EXPECT_TRUE(seen);
    EXPECT_EQ(Stored(QStringLiteral("preference/Etc/AutosaveFileType")).toString(), QStringLiteral("project"));
    EXPECT_EQ(Messages().Texts(), QStringList({QStringLiteral("Restart the program to apply the changes.")}));
    // The new file type is stored for the next start; the running Library keeps the old one.
    EXPECT_EQ(Library::GetInstance()->GetAutoSaveFileType(), typeBefore);
    // The window placed its tool bars again and cleared the request.
    EXPECT_FALSE(Stored(QStringLiteral("preference/ToolBar/Changed")).toBool());
}
