// The preferences the Library reads at start, with their defaults and what
// it makes of values out of range or of no number.
#include <gtest/gtest.h>

#include <QSettings>
#include <QVariant>

#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

TEST(LibraryStartupSettings, PreferencesAreReadWithTheirDefaultsAndBounds)
{
    struct Case {
        const char* name;
        QVariant minutes; // invalid: not stored
        QVariant smartPanning;
        QVariant ligneSize;
        double expectedMinutes;
        bool expectedSmartPanning;
        bool expectedLigneSize;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, 3.0, true, false},
        {"stored values", 10.0, false, 2, 10.0, false, true},
        {"below the least interval", 0.1, true, 0, 0.5, true, false},
        {"above the largest interval", 90.0, true, 0, 60.0, true, false},
        {"no number", QStringLiteral("soon"), true, QStringLiteral("x"), 3.0, true, false},
    };
    Library* library = Library::GetInstance();
    for (const Case& c : cases) {
        QSettings settings;
        settings.remove(QStringLiteral("preference"));
        settings.beginGroup(QStringLiteral("preference"));
        if (c.minutes.isValid())
            settings.setValue(QStringLiteral("AutoSave/AutoSaveTimeInterval"), c.minutes);
        if (c.smartPanning.isValid())
            settings.setValue(QStringLiteral("View Control/UseSmartPanning"), c.smartPanning);
        if (c.ligneSize.isValid())
            settings.setValue(QStringLiteral("Etc/useLigneSize"), c.ligneSize);
        settings.endGroup();
        library->SetAutoSaveInterval(7.0);

        library->LoadStartupSettings();

        EXPECT_DOUBLE_EQ(library->GetAutoSaveInterval(), c.expectedMinutes) << c.name;
        EXPECT_EQ(library->IsSmartPanningEnabled(), c.expectedSmartPanning) << c.name;
        EXPECT_EQ(library->IsLigneSizeUsed(), c.expectedLigneSize) << c.name;
        EXPECT_FALSE(library->GetMultiViewCaptureClipboardCopy()) << c.name;
        EXPECT_TRUE(library->IsSpreadCutPatternsAutomatically()) << c.name;
        settings.remove(QStringLiteral("preference"));
    }
    library->SetSmartPanningEnabled(true);
    library->SetLigneSizeUsed(false);
}
