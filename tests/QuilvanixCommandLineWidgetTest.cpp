// The main window runs a command line: the start's own after the start
// document, and a batch line that a later start forwards.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "InitializeApplication.h"
#include "KqWidget/DialogMessageBox.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/StartCommandLine.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "SplashWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::DataFolder;
using QuilvanixTest::Messages;
using QuilvanixTest::WindowAvatars;

namespace {

// Records what the command line asks of the window instead of closing it
// or opening through the open routine.
class RecordingWindow : public Quilvanix {
public:
    using Quilvanix::Quilvanix;
    // Keeps the path and drops the two flags, so a test can check which documents the line asked
    // for and in what order, but not with which flags.
    void OpenFileFromPath(const QString& path, bool, bool) override { opened << path; }
    int closes = 0;
    QStringList opened;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The count goes up by one for each request to close, so a line that asked twice would
        // show as 2.
        ++closes;
        // An ignored close event leaves the window open, so the test can still read the batch
        // record afterwards.
        event->ignore();
    }
};

// A document that says whether it is modified, as the test sets it.
class ModifiedWindow : public Quilvanix {
public:
    // Stands in for the real check, so a test can turn the question about saving on and off
    // without editing a garment.
    bool IsDocumentModified() const override { return modified; }
    bool modified = false;
};

// A Library that holds no garment items yet counts as having no patterns, the same as an empty
// garment.
bool HasPatterns()
{
    const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    return garment != nullptr && !garment->GetPatterns().empty();
}

// Puts the separator after the last word as well, the form of the lines written out by hand here:
// {"/bin/q", "-i"} becomes "/bin/q^-i^".
QString Join(const QStringList& words)
{
    return words.join(QLatin1Char('^')) + QLatin1Char('^');
}

} // namespace

// Gives each line to a window of its own, through AppMessage when it is forwarded and through
// RunStartCommandLine when it is the start's own, then compares the requests to close and the
// batch record left behind.
TEST(QuilvanixCommandLine, AForwardedLineRunsOnlyWithABatchMarkerWhileTheStartsOwnLineKeepsItsForm)
{
    // The application's forwarded lines reach this slot (queued) once it
    // exists.
    ASSERT_GE(Quilvanix::staticMetaObject.indexOfSlot("AppMessage(QString)"), 0);
    // Taken from the program rather than written out, so the rows below hold whatever the key's
    // text is; at(1) needs a list of at least two keys.
    const QString secondKey = GetStartKeys().at(1);
    struct Case {
        QString line;
        bool forwarded;
        // True when the line has to ask the window to close, exactly once.
        bool closes;
        // True when the line has to leave a batch record and keep the window open. Rows that set
        // it must carry "-Save_Image_Size" with "1024 768", since the loop checks that size for
        // them.
        bool runs;
    };
    const Case cases[] = {
        // A second start's "-o" must not end this one.
        {QStringLiteral("/bin/q^-o^coat.zpac^"), true, false, false},
        {QStringLiteral("/bin/q^-o^coat.zpac^"), false, true, false},
        // Keys after the first pass the start but mark no batch here.
        {Join({QStringLiteral("/bin/q"), secondKey, QStringLiteral("-i")}), true, false, false},
        {Join({QStringLiteral("/bin/q"), secondKey, QStringLiteral("-i")}), false, true, false},
        {QStringLiteral("/bin/q^coat.zprj^"), true, false, false},
        {QStringLiteral("/bin/q^"), true, false, false},
        {QStringLiteral("/bin/q^-View_Shadow^-Save_Image_Size^1024 768^"), true, false, true},
        {Join({QStringLiteral("/bin/q"), GetStartKeys().at(0), QStringLiteral("-Save_Image_Size"),
               QStringLiteral("1024 768")}),
         false, false, true},
        // The test forms start no run: nothing closes.
        {QStringLiteral("/bin/q^-Test^-Install^a^b^"), false, false, false},
    };
    for (const Case& c : cases) {
        // A new window for each row, so neither the close count nor a batch record carries over
        // from the row before.
        RecordingWindow window;
        if (c.forwarded)
            window.AppMessage(c.line);
        else
            window.RunStartCommandLine(c.line);
        EXPECT_EQ(window.closes, c.closes ? 1 : 0) << c.line.toStdString() << " forwarded " << c.forwarded;
        // A line that closes the window leaves a record too, so a record alone does not mean that
        // the batch went on. "/bin/q^-o^coat.zpac^" as the start's own line gives one close and a
        // record; forwarded, it gives neither. The assert also guards the reads through the
        // pointer below.
        ASSERT_EQ(window.GetBatchRecord() != nullptr, c.runs || c.closes) << c.line.toStdString();
        if (c.runs) {
            // The size arrives as one word, "1024 768", and has to be split into width and height.
            EXPECT_EQ(window.GetBatchRecord()->imageWidth, 1024);
            EXPECT_EQ(window.GetBatchRecord()->imageHeight, 768);
        }
        // Refused lines stay silent as well: the user sees no message for a line that does nothing
        // or closes the window.
        EXPECT_EQ(Messages().Count(), 0);
    }
}

// Follows one batch start from construction to the end of OpenStartDocument: the missing default
// project is reported once, and the words of the line are carried out all the same.
TEST(QuilvanixCommandLine, ABatchStartStillOpensTheDefaultProjectAndThenLoadsTheAvatarItNames)
{
    QTemporaryDir emptyData;
    ASSERT_TRUE(emptyData.isValid());
    // With an empty folder as the data folder there is no default project to find, which brings up
    // the one message expected below.
    DataFolder data(emptyData.path());
    const QString avatar = QStringLiteral(QV_TEST_DATA_DIR "/AvatarPackage/current.avt");
    const QString image = emptyData.filePath(QStringLiteral("front.png"));
    // The line is handed over here and nowhere else; OpenStartDocument runs it once it is done
    // with the start document.
    RecordingWindow window(nullptr, nullptr, nullptr,
                           Join({QStringLiteral("/bin/q"), QStringLiteral("-View_Shadow"),
                                 QStringLiteral("-Load_Avatar"), avatar, QStringLiteral("-Save_Image"), image}));
    // Has to be in place before OpenStartDocument, because the avatar named on the line is looked
    // for in it afterwards.
    WindowAvatars installed(window);
    QSettings().setValue(QStringLiteral("Path/projectFilePath"), QString());

    window.OpenStartDocument();

    // The batch line does not name a document: the default is wanted (and
    // missing here, which the start says).
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Last().text.startsWith(QStringLiteral("A default Project (ZPRJ) file has not been")));
    // The avatar is there although the default project was not found, so that failure does not
    // stop the rest of the line.
    EXPECT_NE(installed.avatars.GetAvatarRootAt(0), nullptr);
    EXPECT_EQ(window.closes, 0);
    const BatchRecord* record = window.GetBatchRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->avatarFile, avatar);
    EXPECT_EQ(record->imagePath, image);
    // The line has no word for the size or the angle, so 600 by 800 at angle 0 is what a batch
    // record holds when nothing is said.
    EXPECT_EQ(record->imageWidth, 600);
    EXPECT_EQ(record->imageHeight, 800);
    EXPECT_FLOAT_EQ(record->imageAngle, 0.0f);
    // The refresh of the action states has to be on when the start is over, even after a start
    // document that could not be opened.
    EXPECT_TRUE(window.IsActionStateRefreshEnabled());
}

// Opens a project for real through the start document first, then checks with recording windows
// which lines reach the open routine at all.
TEST(QuilvanixCommandLine, ADocumentNamedOnTheStartsLineOpensOnceTheStartDocumentIsThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The copy gets a name of its own, so the window title shows whether this file or another
    // project was opened.
    const QString project = folder.filePath(QStringLiteral("coat.zprj"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA_DIR "/../../data/Project/Untitled_Tz.ZPrj"), project));
    // Nothing creates this file; it serves as the path that leads nowhere.
    const QString missing = folder.filePath(QStringLiteral("gone.zprj"));
    {
        // The named project is read as the document in place of the default,
        // and the window is named after it.
        Messages().Reset();
        DataFolder data(QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data")));
        // A plain window and not the recording one, so the project goes through the real open
        // routine.
        Quilvanix window(nullptr, nullptr, nullptr, Join({QStringLiteral("/bin/q"), project}));
        WindowAvatars installed(window);
        window.OpenStartDocument();
        EXPECT_EQ(installed.Count(), 1);
        EXPECT_TRUE(window.GetDocumentTitle().contains(QStringLiteral("coat")))
            << window.GetDocumentTitle().toStdString();
        EXPECT_EQ(Messages().Count(), 0);
    }
    struct Case {
        QString line;
        bool forwarded;
        // The paths that must reach OpenFileFromPath, in order. It is empty for a file that does
        // not exist and for a forwarded line without a batch marker.
        QStringList opened;
    };
    const Case cases[] = {
        {Join({QStringLiteral("/bin/q"), missing}), false, {}},
        {Join({QStringLiteral("/bin/q"), project}), true, {}},
        // Word 1 a file: it opens, and the words after it do nothing.
        {Join({QStringLiteral("/bin/q"), project, QStringLiteral("-clear")}), false, {project}},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        if (c.forwarded)
            window.AppMessage(c.line);
        else
            window.RunStartCommandLine(c.line);
        // The whole list is compared, so a document opened twice would fail just like a missing
        // one.
        EXPECT_EQ(window.opened, c.opened) << c.line.toStdString();
        // A line that names only a document does not close the window, even when the file is
        // missing; the start's own line with "-o" in the first test does.
        EXPECT_EQ(window.closes, 0) << c.line.toStdString();
    }
}

// Sends a chain of batch lines to one window. Each step starts from the garment the step before
// left open, so the steps cannot be reordered or taken out singly.
TEST(QuilvanixCommandLine, TheGarmentOptionsLoadSaveAndClearTheDocument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString package = folder.filePath(QStringLiteral("coat.vadi"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi"), package));
    const QString saved = folder.filePath(QStringLiteral("saved.vadi"));
    QuilvanixTest::InstallPatternEditorQueries();
    // It starts out unmodified, so the first load below asks nothing and the message count stays
    // at 0.
    ModifiedWindow window;
    // Fetched once and read after every step: loading and clearing change the path inside the
    // record, while the record itself has to stay the same object.
    FileRecord* garment = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);

    // The words take effect in the order given, so "-s" writes the garment that "-p" has just
    // loaded.
    window.AppMessage(Join({QStringLiteral("/bin/q"), QStringLiteral("-View_Shadow"), QStringLiteral("-p"), package,
                            QStringLiteral("-s"), saved}));
    EXPECT_TRUE(HasPatterns());
    // Saving with "-s" does not rename the garment: the path is still that of the package it was
    // loaded from.
    EXPECT_EQ(garment->path, package);
    // QFileInfo gives size 0 for a file that does not exist, so this catches a save that wrote
    // nothing and one that made no file.
    EXPECT_GT(QFileInfo(saved).size(), 0);
    EXPECT_EQ(Messages().Count(), 0);

    // A new garment asks to save first: cancel keeps the garment, even
    // for the garment "-o" would open.
    window.modified = true;
    // Answer 2 is the cancel button of the question; answer 1, set further down, lets the clearing
    // go ahead.
    Messages().SetDefaultAnswer(2);
    window.AppMessage(QStringLiteral("/bin/q^-View_Shadow^-clear^"));
    window.AppMessage(Join({QStringLiteral("/bin/q"), QStringLiteral("-View_Shadow"), QStringLiteral("-o"), saved}));
    // One question for each of the two lines, counted from the 0 checked above.
    EXPECT_EQ(Messages().Count(), 2);
    EXPECT_TRUE(HasPatterns());
    EXPECT_EQ(garment->path, package);
    Messages().SetDefaultAnswer(1);
    window.AppMessage(QStringLiteral("/bin/q^-View_Shadow^-clear^"));
    EXPECT_FALSE(HasPatterns());
    // A cleared garment has the text "NULL" as its path, not an empty string, so code that tests
    // for an open garment has to compare with that.
    EXPECT_EQ(garment->path, QStringLiteral("NULL"));

    // A cloth file named by "-Load_Cloth" loads after the word loop, unless
    // a garment of that name is open already.
    window.modified = false;
    window.AppMessage(
        Join({QStringLiteral("/bin/q"), QStringLiteral("-View_Shadow"), QStringLiteral("-Load_Cloth"), package}));
    EXPECT_EQ(window.GetBatchRecord()->clothFile, package);
    EXPECT_TRUE(HasPatterns());
    EXPECT_EQ(garment->path, package);
    // The folder "elsewhere" is not created. The name coat.vadi matches the open garment, and that
    // is enough to leave the garment and its path alone.
    window.AppMessage(Join({QStringLiteral("/bin/q"), QStringLiteral("-View_Shadow"), QStringLiteral("-Load_Cloth"),
                            folder.filePath(QStringLiteral("elsewhere/coat.vadi"))}));
    EXPECT_EQ(garment->path, package);

    // "-o" with a garment package starts anew and loads it at once.
    const QString other = folder.filePath(QStringLiteral("dress.vadi"));
    // The content is the same as the package's, so the path in the record is what tells that the
    // new file was loaded.
    ASSERT_TRUE(QFile::copy(package, other));
    window.AppMessage(Join({QStringLiteral("/bin/q"), QStringLiteral("-View_Shadow"), QStringLiteral("-o"), other}));
    EXPECT_TRUE(HasPatterns());
    EXPECT_EQ(garment->path, other);
    // "-o" loads within the word loop and leaves nothing for later, and the name that the earlier
    // "-Load_Cloth" stored is gone too.
    EXPECT_TRUE(window.GetBatchRecord()->clothFile.isEmpty());
}

// The same word is sent before the exchange is installed, after it, and twice on one line, with a
// look at the menu bar after each.
TEST(QuilvanixCommandLine, TheExchangeMenuReturnsOnceInstalledAndTheAvatarCanBeHidden)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty temporary folder serves as the apps folder, so the exchange begins as not
    // installed, whatever the machine has.
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), folder.path());
    Quilvanix window;
    if (window.menuGoZ == nullptr || window.myMenuBar == nullptr)
        GTEST_SKIP() << "the exchange is switched off in this configuration";
    // The menu object exists all along; it counts as shown when its action is in the menu bar.
    const auto menuShown = [&window] { return window.myMenuBar->actions().contains(window.menuGoZ->menuAction()); };
    ASSERT_FALSE(menuShown());

    // Not installed: the word changes nothing.
    window.RunStartCommandLine(QStringLiteral("/bin/q^-View_Shadow^-GoZ_Install^"));
    EXPECT_FALSE(menuShown());

    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("Installed GoZ"), true);
    // QFile::open does not create folders, so the folder of the log has to be made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(GetGoZInstallLogPath()).absolutePath()));
    QFile log(GetGoZInstallLogPath());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // The log is left empty: that the file is there is enough for the word to take effect.
    log.close();
    window.RunStartCommandLine(QStringLiteral("/bin/q^-View_Shadow^-GoZ_Install^"));
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(window.menuGoZ->actions(), (QList<QAction*>{window.actionRun_GoZ, window.actionGoZExport_Settings,
                                                          window.actionGoZImport_Settings}));
    // Once only, however often the word comes.
    window.RunStartCommandLine(QStringLiteral("/bin/q^-View_Shadow^-GoZ_Install^-GoZ_Install^"));
    // The word has now come three times since the install, and there is still one entry in the bar
    // with three actions in it.
    EXPECT_EQ(window.myMenuBar->actions().count(window.menuGoZ->menuAction()), 1);
    EXPECT_EQ(window.menuGoZ->actions().size(), 3);

    ASSERT_NE(window.action_AvatarHide, nullptr);
    // Checked at the start, so the unchecked state below can only come from the word.
    ASSERT_TRUE(window.action_AvatarHide->isChecked());
    window.RunStartCommandLine(QStringLiteral("/bin/q^-View_Shadow^-Hide_Avatar^"));
    EXPECT_FALSE(window.action_AvatarHide->isChecked());
}

// Builds the splash and the initializer by hand for each set of words and reads from the
// initializer whether the start goes on.
TEST(StartUpCommandLine, TheStartEndsSilentlyOnAnUnknownFormAndMarksTheTestForms)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetSettingValue(QStringLiteral("GOZ"), QStringLiteral("GoZAppsFolder"), folder.path());
    struct Case {
        std::vector<QByteArray> argv;
        bool starts;
        bool testRun;
    };
    // The rows depend on their order. The last two have the same words: the first of them does the
    // install and ends the start, and the second goes on because the exchange is installed by
    // then. The third row is the second without "-View_Shadow" and does not start.
    const Case cases[] = {
        {{"/bin/q"}, true, false},
        {{"/bin/q", "-View_Shadow", "-Load_Avatar", "a.avt", "-Save_Image", "a.png"}, true, false},
        {{"/bin/q", "-Load_Avatar", "a.avt", "-Save_Image", "a.png"}, false, false},
        {{"/bin/q", "-Test", "-Install", "a", "b"}, true, true},
        // The first install of the exchange ends the start, whatever else.
        {{"/bin/q", "-View_Shadow", "-GoZ_Install"}, false, false},
        {{"/bin/q", "-View_Shadow", "-GoZ_Install"}, true, false},
    };
    for (const Case& c : cases) {
        // A copy that can be written to, because argv takes char* and the row is const. The
        // pointers lead into these bytes, so the copy has to outlive both objects made below.
        std::vector<QByteArray> words = c.argv;
        std::vector<char*> pointers;
        for (QByteArray& word : words)
            pointers.push_back(word.data());
        // As in a real argv, a null pointer ends the list and argc does not count it: three words
        // give four pointers and argc 3.
        pointers.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        // A QPointer turns null when its object is destroyed elsewhere, so the delete at the end
        // then does nothing instead of freeing it twice.
        QPointer<SplashWidget> splash = new SplashWidget(&argc, pointers.data(), nullptr, nullptr);
        // With the splash's own timer stopped, the start being checked is the one of the
        // initializer made next.
        splash->GetStartTimer()->stop();
        QPointer<InitializeApplication> initializer =
            new InitializeApplication(&argc, pointers.data(), nullptr, splash);
        const QString name = QString::fromUtf8(words.size() > 1 ? words[1] : QByteArray("alone"));
        EXPECT_EQ(initializer->HasQuit(), !c.starts) << name.toStdString();
        // A running timer is the sign that the start goes on; a start that has quit must not leave
        // it running.
        EXPECT_EQ(initializer->GetInitializeTimer()->isActive(), c.starts) << name.toStdString();
        EXPECT_EQ(initializer->IsTestRun(), c.testRun) << name.toStdString();
        EXPECT_EQ(IsMessageBoxAutoAccept(), c.testRun) << name.toStdString();
        // The mark outlives the initializer, so it is taken back here; otherwise the row after a
        // test form would begin with it set.
        SetMessageBoxAutoAccept(false);
        EXPECT_EQ(Messages().Count(), 0) << name.toStdString();
        // The initializer was given the splash, so it goes first.
        delete initializer.data();
        delete splash.data();
    }
}
