// The garment step of the save-by-kind command: what it refuses, what a
// successful save marks in the document, and what a failed one leaves.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/KqFile.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/Fake2DWindow.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Stands in for the real frame in the save command: the 2D host lives inside it, so it stays valid
// as long as the frame does, and each project path is appended, so an empty list proves
// SetProjectFilePath was not called.
class SaveStepsFrame : public RecordingMainFrame {
public:
    PatternWindowHost* Get2DWindowHost() override { return &host; }
    void SetProjectFilePath(const QString& path) override { projectPaths << path; }

    Fake2DWindow host;
    QStringList projectPaths;
};

class MainFrameBaseSaveSteps : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        ASSERT_TRUE(folder.isValid());
        frame = std::make_unique<SaveStepsFrame>();
    }
    void TearDown() override
    {
        // The garment is cleared while the frame still exists; the frame goes second.
        garment.ClearGarment();
        frame.reset();
    }
    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QuilvanixTest::LibraryPatternEditor garment;
    std::unique_ptr<SaveStepsFrame> frame;
    // QTemporaryDir deletes itself and its contents when the fixture is destroyed, so files saved
    // by one test never meet those of another.
    QTemporaryDir folder;
};

} // namespace

TEST_F(MainFrameBaseSaveSteps, AGarmentWithoutPatternsOrBlocksIsRefusedAndNothingIsWritten)
{
    const QString path = PathOf("empty.vadi");
    EXPECT_FALSE(frame->SaveGarmentFile(path, 34, false));
    // An assertion that stops the test, because Last() below needs a recorded message.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to save. No patterns."));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(frame->projectPaths.isEmpty());

    // Blocks alone are a modular garment: no refusal.
    Library* library = Library::GetInstance();
    auto* block = new Element;
    block->SetReferCount(1);
    library->AddPatternBlock(block);
    // Drops the refusal recorded by the first half; left in place, it would make the loop below
    // fail.
    Messages().Reset();
    // The result is ignored on purpose: this half checks only that the refusal text is absent, not
    // that the save succeeds.
    frame->SaveGarmentFile(path, 34, false);
    for (const auto& entry : Messages().Entries())
        EXPECT_NE(entry.request.text, QStringLiteral("Failed to save. No patterns."));
    library->ReleasePatternBlock(block);
}

TEST_F(MainFrameBaseSaveSteps, ASavedGarmentNamesTheDocumentAndMarksTheSavedUndoPosition)
{
    garment.AddSewnPair();
    PatternEditor& editor = garment.editor;
    const QString path = PathOf("shirt.pac");
    ASSERT_TRUE(frame->SaveGarmentFile(path, 0, false));

    KqFile package(path, KQFILE_USING_FILEPATH);
    EXPECT_TRUE(package.IsHeaderValid());
    // The package type is the same Vadi type even though the file name ends in .pac.
    EXPECT_EQ(package.GetType(), KqFileTypeVadi);
    // The frame is told the file name alone, once, without its folder.
    EXPECT_EQ(frame->projectPaths, QStringList{QStringLiteral("shirt.pac")});
    // Counted as the editor counts its current record.
    EXPECT_EQ(editor.GetSavedUndoPosition(), static_cast<int>(editor.GetUndoPosition()) - 1);
}

TEST_F(MainFrameBaseSaveSteps, AFailedGarmentSaveLeavesTheOldFileAndTheDocumentsName)
{
    garment.AddSewnPair();
    PatternEditor& editor = garment.editor;
    // A recognisable mark set beforehand: finding 7 again at the end shows that the failed save
    // did not move it.
    editor.SetSavedUndoPosition(7);
    // A folder where the package should be: it cannot be replaced.
    const QString path = PathOf("coat.vadi");
    // mkpath creates both levels at once. The inner folder keeps coat.vadi from being empty, so a
    // plain folder removal or a rename of a file over it fails too.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    EXPECT_FALSE(frame->SaveGarmentFile(path, 34, false));
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());
    EXPECT_TRUE(frame->projectPaths.isEmpty());
    EXPECT_EQ(editor.GetSavedUndoPosition(), 7);
}
