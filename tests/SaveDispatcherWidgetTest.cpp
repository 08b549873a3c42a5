/*
 * Runs the window's SaveFileByKind with the file dialog and the format writers replaced, then
 * checks which kind and path reach the writer and what the title, last folder, file records and
 * disk hold afterwards. A test registers writers with Writes, queues dialog replies with Answer
 * and then saves; the dispatcher calls back into the fixture, which logs the dialogs and writes.
 * Writers and replies must be in place before the save, because the callbacks run inside it. In
 * these calls a second argument of 0 asks through the dialog and 1 saves in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <vector>

#include "FileType.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// One writer call. The kind is the one the dispatcher settled on, which can differ from the kind
// the test asked for, and the path already carries its extension.
struct Written {
    int kind;
    QString path;
};

// A window whose save dialog answers from a script and whose writers note
// what they were given and write a small file.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // dispatcher without a null check.
        ASSERT_TRUE(folder.isValid());
        dispatcher = window.GetSaveDispatcher();
        ASSERT_NE(dispatcher, nullptr);
        // The filters arrive as one string with a newline between entries, so section 0 is the
        // first filter. An answer with an empty filter reports that one as selected.
        dispatcher->askSaveFileName = [this](const QString& start, const QString& filters, QString* selected) {
            dialogStarts << start;
            dialogFilters << filters;
            // An exhausted script answers like a cancel, so a dialog that opens once too often
            // ends the save instead of waiting for input.
            if (answers.empty())
                return QString();
            // Taken by value, because the erase below destroys the element that front() refers to.
            const auto answer = answers.front();
            answers.erase(answers.begin());
            *selected = answer.second.isEmpty() ? filters.section(QLatin1Char('\n'), 0, 0) : answer.second;
            return answer.first;
        };
    }

    // The file is written even when result is false, so a failing writer leaves a partial file
    // behind for the dispatcher to deal with.
    void Writes(int kind, bool result = true)
    {
        dispatcher->SetWriter(kind, [this, result](int written, const QString& path, const SaveRequest&) {
            writes.push_back({written, path});
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("partial");
            return result;
        });
    }

    // The dialog's next answer: a file name in the folder and the filter
    // left selected ("" keeps the first).
    void Answer(const QString& name, const QString& filter = QString())
    {
        // An empty name must stay empty to mean cancel; joined to the folder it would become a
        // real path.
        answers.emplace_back(name.isEmpty() ? QString() : folder.filePath(name), filter);
    }

    QString LastFilePath()
    {
        QSettings settings;
        return settings.value(QStringLiteral("Path/LastFilePath")).toString();
    }

    Quilvanix window;
    SaveDispatcher* dispatcher = nullptr;
    QTemporaryDir folder;
    // File path and selected filter for each coming dialog, used up from the front in call order.
    std::vector<std::pair<QString, QString>> answers;
    QStringList dialogStarts;
    QStringList dialogFilters;
    std::vector<Written> writes;
};

} // namespace

// Three typed names show the rule: no extension gains .vadi, the listed .PNG is matched without
// regard to case and replaced, and the unlisted .txt counts as part of the name.
TEST_F(SaveFixture, TheFirstFilterKeepsAListedExtensionAndAddsTheFirstOneOtherwise)
{
    Writes(FileType::Vadi);
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"coat", "coat.vadi"},
        // The thumbnail picked in the dialog names the document beside it.
        {"coat.PNG", "coat.vadi"},
        {"coat.txt", "coat.txt.vadi"},
    };
    for (const auto& c : cases) {
        Answer(QString::fromLatin1(c.typed));
        EXPECT_TRUE(window.SaveFileByKind(FileType::Vadi, 0, QString(), true)) << c.typed;
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.back().path, folder.filePath(QString::fromLatin1(c.saved))) << c.typed;
    }
    // The remembered folder ends with a slash and leaves out the file name.
    EXPECT_EQ(LastFilePath(), folder.path() + QLatin1Char('/'));
    // The title names the saved garment.
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("coat.txt.vadi"));
}

// Both kinds have a writer, so the recorded kind proves that the selected filter, not the
// requested kind, decides: a Garment save with the avatar filter writes body.avt as an Avatar.
TEST_F(SaveFixture, PickingAnotherFilterSavesThatKindWithItsExtension)
{
    Writes(FileType::Garment);
    Writes(FileType::Avatar);
    Answer(QStringLiteral("body"), QStringLiteral("Avatar File (*.avt)"));
    EXPECT_TRUE(window.SaveFileByKind(FileType::Garment, 0, QStringLiteral("start.pac"), true));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].kind, FileType::Avatar);
    EXPECT_EQ(writes[0].path, folder.filePath(QStringLiteral("body.avt")));
    ASSERT_EQ(dialogStarts.size(), 1);
    EXPECT_TRUE(dialogStarts[0].endsWith(QStringLiteral("/start.pac"))) << dialogStarts[0].toStdString();
    // The requested kind's filter comes first, which makes it the one used when the selection is
    // left alone.
    EXPECT_TRUE(dialogFilters[0].startsWith(QStringLiteral("Garment File (*.pac *.png)\nProject File")));
    // An avatar is not a document: the title stays.
    EXPECT_TRUE(window.GetDocumentTitle().isEmpty());
}

TEST_F(SaveFixture, ACancelledDialogWritesNothingAndFails)
{
    // With a writer registered, the failure can only come from the cancelled dialog.
    Writes(FileType::Project);
    Answer(QString());
    EXPECT_FALSE(window.SaveFileByKind(FileType::Project, 0, QString(), true));
    EXPECT_TRUE(writes.empty());
    // Holds only while the settings carry no path from an earlier test.
    EXPECT_TRUE(LastFilePath().isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quilvanix"));
}

// The same failing writer runs against a name that is new and one that exists. The dispatcher has
// to know before the write whether the file was there, since afterwards both exist.
TEST_F(SaveFixture, AFailedWriteRemovesOnlyTheFileItCreated)
{
    Writes(FileType::Measure, false);
    Answer(QStringLiteral("new.mea"));
    EXPECT_FALSE(window.SaveFileByKind(FileType::Measure, 0, QString(), true));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("new.mea"))));

    const QString old = folder.filePath(QStringLiteral("old.mea"));
    {
        // The inner scope closes the file before the save opens the same path.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    Answer(QStringLiteral("old.mea"));
    EXPECT_FALSE(window.SaveFileByKind(FileType::Measure, 0, QString(), true));
    // Only existence is checked: the test writer has by then put "partial" in place of "kept".
    EXPECT_TRUE(QFile::exists(old));
}

TEST_F(SaveFixture, AnUnwritableFolderAsksAndReopensTheDialogInTheHomeFolder)
{
    Writes(FileType::Measure);
    int asked = 0;
    // Permission is decided by the path text, so the outcome does not depend on the rights of the
    // account that runs the test.
    dispatcher->canWrite = [](const QString& path) { return !path.contains(QStringLiteral("locked")); };
    dispatcher->askMoveToHomeFolder = [&](const QString& home, const QString&) {
        EXPECT_EQ(home, QDir::homePath());
        return ++asked == 2; // the first answer keeps the folder
    };
    // A folder that exists: one that does not is no question of permission.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("locked"))));
    answers.emplace_back(folder.filePath(QStringLiteral("locked/a.mea")), QString());
    answers.emplace_back(folder.filePath(QStringLiteral("locked/b.mea")), QString());
    Answer(QStringLiteral("c.mea"));
    // Three dialogs follow. locked/a.mea is refused and the first question answered no, so the
    // same start returns; locked/b.mea is refused and answered yes, so the home folder opens with
    // m.mea; c.mea is then written.
    EXPECT_TRUE(window.SaveFileByKind(FileType::Measure, 0, QStringLiteral("m.mea"), true));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(dialogStarts.size(), 3);
    EXPECT_EQ(dialogStarts[1], dialogStarts[0]);
    EXPECT_EQ(dialogStarts[2], QDir::homePath() + QStringLiteral("/m.mea"));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, folder.filePath(QStringLiteral("c.mea")));
}

TEST_F(SaveFixture, AnInPlaceGarmentSaveWithoutAFileAnswersTheDialogSave)
{
    Writes(FileType::Vadi);
    // Never saved: the dialog save runs; its cancel is this save's cancel.
    Answer(QString());
    EXPECT_FALSE(window.SaveFileByKind(FileType::Garment, 1, QString(), true));
    EXPECT_TRUE(writes.empty());

    Answer(QStringLiteral("dress"));
    EXPECT_TRUE(window.SaveFileByKind(FileType::Garment, 1, QString(), true));
    ASSERT_EQ(writes.size(), 1u);
    // The in-place request was for Garment, yet the dialog save it falls back to writes Vadi,
    // which is why only that writer is registered.
    EXPECT_EQ(writes[0].kind, FileType::Vadi);
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("dress.vadi"));
}

TEST_F(SaveFixture, InPlaceSavesUseTheDocumentsFileAndAnswerTheWritersResult)
{
    FileRecord* garment = Library::GetInstance()->GetFileRecord(kGarmentFileRecord);
    ASSERT_NE(garment, nullptr);
    const QString picture = folder.filePath(QStringLiteral("look.png"));
    // The record points at the picture, so both in-place saves must derive their path by swapping
    // the extension: look.png becomes look.zblc and look.vadi.
    garment->SetFromPath(picture);
    Writes(FileType::PatternBlock, false);
    Writes(FileType::Vadi);
    EXPECT_FALSE(window.SaveFileByKind(FileType::PatternBlock, 1, QString(), true));
    EXPECT_TRUE(window.SaveFileByKind(FileType::Vadi, 1, QString(), true));
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].path, folder.filePath(QStringLiteral("look.zblc")));
    EXPECT_EQ(writes[1].path, folder.filePath(QStringLiteral("look.vadi")));
    // The successful Vadi save moves the record on to the written file.
    EXPECT_EQ(garment->path, folder.filePath(QStringLiteral("look.vadi")));
    EXPECT_TRUE(dialogStarts.isEmpty());
    // Kinds without an in-place save have nothing to do.
    EXPECT_TRUE(window.SaveFileByKind(FileType::Measure, 1, QString(), true));
}

TEST_F(SaveFixture, AKindWithoutAWriterAsksForNoFile)
{
    // The missing writer is noticed before the dialog, so the user is not asked for a name that
    // could not be used.
    EXPECT_FALSE(window.SaveFileByKind(FileType::Lxo, 0, QString(), true));
    EXPECT_TRUE(dialogStarts.isEmpty());
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("This file format is not supported in this version."));
}

TEST_F(SaveFixture, ProjectSaveForgetsTheGarmentFileAndOpeningMarksTheProjectForPatternFilesOnly)
{
    Library* library = Library::GetInstance();
    FileRecord* garment = library->GetFileRecord(kGarmentFileRecord);
    FileRecord* project = library->GetFileRecord(Library::kProjectFileRecord);
    garment->SetFromPath(folder.filePath(QStringLiteral("shirt.vadi")));
    Writes(FileType::Project);
    Answer(QStringLiteral("look.Zprj"));
    EXPECT_TRUE(window.SaveFileByKind(FileType::Project, 0, QString(), true));
    // The text "NULL", not an empty string, marks a record without a file.
    EXPECT_EQ(garment->path, QStringLiteral("NULL"));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("look.Zprj"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("look.Zprj - Quilvanix"));

    // The title is what follows the last separator, whether slash or backslash. A project leaves
    // changed false, a Dxf sets it, and an avatar leaves the title as it was.
    window.ShowDocumentName(FileType::Project, QStringLiteral("/d/other.zprj"));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("other.zprj"));
    EXPECT_FALSE(project->changed);
    window.ShowDocumentName(FileType::Dxf, QStringLiteral("C:\\d\\cut.dxf"));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("cut.dxf"));
    EXPECT_TRUE(project->changed);
    window.ShowDocumentName(FileType::Avatar, QStringLiteral("/d/body.avt"));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("cut.dxf"));
}

TEST_F(SaveFixture, TheSkipTitleFlagHoldsForOneCallOnlyEvenWhenItFails)
{
    Writes(FileType::Dxf);
    dispatcher->SkipTitleOnce();
    Answer(QStringLiteral("cut"));
    EXPECT_TRUE(window.SaveFileByKind(FileType::Dxf, 0, QString(), true));
    EXPECT_TRUE(window.GetDocumentTitle().isEmpty());

    // The refused Fbx save uses up the flag, so the Dxf save after it sets the title again.
    dispatcher->SkipTitleOnce();
    EXPECT_FALSE(window.SaveFileByKind(FileType::Fbx, 0, QString(), true)); // no writer
    Answer(QStringLiteral("cut2"));
    EXPECT_TRUE(window.SaveFileByKind(FileType::Dxf, 0, QString(), true));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("cut2.dxf"));
}

namespace {

// Counts the progress levels a save opens; the writer sees the depth.
class LevelCounter : public ProgressManagerBase {
public:
    void BeginLevel(bool) override { ++depth; }
    // As the real window: ending with no level open does nothing (the
    // views end any progress when their interaction stops).
    void EndLevel(bool) override { depth = depth > 0 ? depth - 1 : 0; }
    bool IsVisible() const override { return depth > 0; }
    void SetProgress(const QString&, int) override {}
    int SetProgressValue(int) override { return 0; }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}
    // Read by the writer during a save and by the test after it; back at 0 means each level opened
    // was closed.
    int depth = 0;
};

} // namespace

TEST_F(SaveFixture, CapturesAndHtmlOpenNoProgressLevelAndOtherKindsOneThatCloses)
{
    LevelCounter progress;
    Library::GetInstance()->SetProgressManager(&progress);
    const struct {
        int kind;
        int depth;
    } cases[] = {
        {FileType::ScreenCapture, 0}, {FileType::MultiViewCapture, 0}, {FileType::CapturePng, 0},
        {FileType::Html, 0},          {FileType::Measure, 1},
    };
    for (const auto& c : cases) {
        // Stays -1 if the writer never runs, which no expected depth matches.
        int seen = -1;
        dispatcher->SetWriter(c.kind, [&](int, const QString&, const SaveRequest&) {
            seen = progress.depth;
            return true;
        });
        Answer(QStringLiteral("out"));
        EXPECT_TRUE(window.SaveFileByKind(c.kind, 0, QString(), true)) << c.kind;
        EXPECT_EQ(seen, c.depth) << c.kind;
        EXPECT_EQ(progress.depth, 0) << c.kind;
    }
    // The library holds a pointer to a local object, so it is cleared before progress goes out of
    // scope. The loop uses EXPECT rather than ASSERT, so a failed check still reaches this line.
    Library::GetInstance()->SetProgressManager(nullptr);
}
