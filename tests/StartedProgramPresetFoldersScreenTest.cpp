// The started program's preset lists: the start-up reads the stitch,
// puckering and sewing style presets of the folders the user's settings name.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/PresetPackages.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// The presets are written by a callback handed to the started window, so they and the settings
// exist before the checks on the library's lists. Each kind gets one preset with a recognisable
// value, a picture name, a density of 40 or a style name, which shows that the file's content was
// read and not just its name listed.
TEST(StartedProgramPresetFolders, TheStartUpFillsThePresetListsFromTheFoldersOfTheSettings)
{
    // Declared before the program, so it is destroyed after it and the folders outlast the running
    // window.
    QTemporaryDir presets;
    ASSERT_TRUE(presets.isValid());
    for (const char* name : {"Stitches", "Puckerings", "Styles"})
        ASSERT_TRUE(QDir(presets.path()).mkdir(QLatin1String(name)));
    const auto in = [&presets](const char* folder, const char* name) {
        return presets.filePath(QLatin1String(folder) + QLatin1Char('/') + QLatin1String(name));
    };
    // Stays false unless the callback runs and every write in it succeeds.
    bool written = false;
    StartedWindow program([&] {
        // Boxes of the start-up are recorded, not shown.
        SetMessagePresenter(&Messages());
        // The stitch shows its own picture in place of the installed
        // default one, as the stitch page sets it.
        const QString zig = presets.filePath(QStringLiteral("zig.png"));
        // The picture lies beside the three folders, not in Stitches, whose file list is later
        // expected to hold Zig.STP alone.
        written = WriteBytesTo(zig, PngBytes());
        StitchProperty stitch;
        stitch.GetCurrentMaterial()->RemoveAllTextures();
        stitch.GetCurrentMaterial()->SetBaseColorTexture(Library::GetInstance()->AddTexture(zig));
        stitch.SetTexturePath(zig);
        PuckeringProperty ruche(QStringLiteral("Ruche"));
        ruche.SetDensity(40);
        TopStitchStyleProperty single(QStringLiteral("Single"));
        // The chain stops at the first failure, so a missing picture leaves no preset saved.
        written = written && stitch.SaveToFile(in("Stitches", "Zig.STP")) &&
                  ruche.SaveToFile(in("Puckerings", "Ruche.PTP")) && single.SaveToFile(in("Styles", "Single.sew"));
        QSettings settings;
        // The group prefixes all three keys, giving for instance Path/stpFilePath. The settings
        // object is destroyed when the callback ends, which writes pending values out.
        settings.beginGroup(QStringLiteral("Path"));
        settings.setValue(QStringLiteral("stpFilePath"), presets.filePath(QStringLiteral("Stitches")));
        settings.setValue(QStringLiteral("ptpFilePath"), presets.filePath(QStringLiteral("Puckerings")));
        settings.setValue(GetMultiStitchFolderKey(), presets.filePath(QStringLiteral("Styles")));
        // Drops whatever the preparation recorded, so the final count of zero speaks for what
        // comes after it.
        Messages().Reset();
    });
    ASSERT_TRUE(written);
    ASSERT_TRUE(program.started);

    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetStitchPresetFiles(), QStringList{QStringLiteral("Zig.STP")});
    // The size is asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(library->GetStitchPresets().size(), 1u);
    EXPECT_EQ(QFileInfo(library->GetStitchPresets()[0]->GetTexturePath()).fileName(), QStringLiteral("zig.png"));
    ASSERT_EQ(library->GetPuckeringPresets().size(), 1u);
    EXPECT_EQ(library->GetPuckeringPresets()[0]->GetDensity(), 40);
    ASSERT_EQ(library->GetTopStitchPresets().size(), 1u);
    EXPECT_EQ(library->GetTopStitchPresets()[0]->GetName(), QStringLiteral("Single"));
    EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(';'));
}
