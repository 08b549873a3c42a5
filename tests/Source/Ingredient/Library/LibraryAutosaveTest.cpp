// The autosave after an edit: when it saves, where, and what the save must
// leave as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// Records the project saves it is asked for and the notices it shows; a
// save succeeds as the test says.
class AutosaveFrame : public RecordingMainFrame {
public:
    bool SaveProjectFile(const QString& path, const QString& settingsPath, bool makeCurrent, bool withAnimation,
                         bool garmentThumbnails, bool packageThumbnails) override
    {
        saves << path + QLatin1Char('|') + settingsPath;
        anyOptionOn = anyOptionOn || makeCurrent || withAnimation || garmentThumbnails || packageThumbnails;
        return saveSucceeds;
    }
    void ShowAutoSavedNotice() override { ++notices; }

    QStringList saves;
    bool anyOptionOn = false;
    bool saveSucceeds = true;
    int notices = 0;
};

class LibraryAutosave : public ::testing::Test {
protected:
    void SetUp() override
    {
        library->SetAutoSaveEnabled(true);
        library->SetAutoSaveInterval(0.5);
        library->SetAutoSaveFileType(0);
        library->SetPlayMode(PlayModeSimulation);
    }
    void TearDown() override
    {
        library->SetPlayMode(PlayModeSimulation);
        library->SetAutoSaveFileType(0);
        RemoveAutosaveProcessFolder();
    }
    // The last autosave lies this many seconds back.
    void LastSavedSecondsAgo(double seconds)
    {
        library->SetLastAutoSaveTime(Library::TickCountMilliseconds() - seconds * 1000.0);
    }

    Library* library = Library::GetInstance();
};

TEST_F(LibraryAutosave, SavesOnlyWithAFrameWhenOnDueAndOutsideTheEmulator)
{
    {
        // No main frame: nothing to save through.
        LastSavedSecondsAgo(31);
        EXPECT_FALSE(library->AutosaveIfDue());
    }
    AutosaveFrame frame;
    struct Case {
        const char* name;
        double secondsAgo;
        bool enabled;
        PlayMode mode;
        bool saves;
    };
    const Case cases[] = {
        {"29 s of 30", 29, true, PlayModeSimulation, false},
        {"31 s of 30", 31, true, PlayModeSimulation, true},
        {"switched off", 31, false, PlayModeSimulation, false},
        {"physical property emulator", 31, true, PlayModePhysicalPropertyEmulator, false},
    };
    for (const Case& c : cases) {
        frame.saves.clear();
        library->SetAutoSaveEnabled(c.enabled);
        library->SetPlayMode(c.mode);
        LastSavedSecondsAgo(c.secondsAgo);
        EXPECT_EQ(library->AutosaveIfDue(), c.saves) << c.name;
        EXPECT_EQ(frame.saves.size(), c.saves ? 1 : 0) << c.name;
    }
}

TEST_F(LibraryAutosave, TheProjectGoesIntoTheProcessFolderWithEveryOptionOff)
{
    AutosaveFrame frame;
    LastSavedSecondsAgo(31);
    const double before = Library::TickCountMilliseconds();

    ASSERT_TRUE(library->AutosaveIfDue());

    const QString folder = GetAutosaveProcessFolder();
    EXPECT_EQ(frame.saves, QStringList{folder + QStringLiteral("autosave.ZPrj|") + folder});
    EXPECT_FALSE(frame.anyOptionOn) << "the copy must not become the current project";
    EXPECT_EQ(frame.notices, 1);
    EXPECT_GE(library->GetLastAutoSaveTime(), before);
    EXPECT_FALSE(library->AutosaveIfDue()) << "just saved";
}

// A failed save has told the user itself: it does not ask again at the next
// edit, and says nothing of a save.
TEST_F(LibraryAutosave, AFailedSaveMovesTheClockAndShowsNoNotice)
{
    AutosaveFrame frame;
    frame.saveSucceeds = false;
    LastSavedSecondsAgo(31);
    const double before = Library::TickCountMilliseconds();

    EXPECT_FALSE(library->AutosaveIfDue());
    EXPECT_EQ(frame.saves.size(), 1);
    EXPECT_EQ(frame.notices, 0);
    EXPECT_GE(library->GetLastAutoSaveTime(), before);
    EXPECT_FALSE(library->AutosaveIfDue());
    EXPECT_EQ(frame.saves.size(), 1);
}

// The garment kind names the package's members after the project record for
// the save only, whether it succeeds or not (without a 2D view it cannot).
TEST_F(LibraryAutosave, TheGarmentKindGivesTheProjectRecordBack)
{
    AutosaveFrame frame;
    library->SetAutoSaveFileType(1);
    FileRecord* record = library->GetFileRecord(Library::kProjectFileRecord);
    record->SetFromPath(QStringLiteral("/home/u/coat.zprj"));
    record->changed = true;
    LastSavedSecondsAgo(31);

    EXPECT_FALSE(library->AutosaveIfDue());

    EXPECT_TRUE(frame.saves.isEmpty()) << "a garment autosave is no project save";
    EXPECT_EQ(record->path, QStringLiteral("/home/u/coat.zprj"));
    EXPECT_TRUE(record->changed);
    EXPECT_EQ(frame.notices, 0);
    record->SetFromPath(QString());
}

} // namespace
