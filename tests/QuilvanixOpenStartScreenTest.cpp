// The started program opening files: a project named on the command line,
// files the open command refuses with a document open, and the error box
// such a refusal shows, which sends a report only when the user says so.
// Each test starts the program once, as a process does (the test runner
// gives every test a process of its own).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include "InitializeApplication.h"
#include "KqWidget/DialogMessageBox.h"
#include "KqWidget/DialogMessagePresenter.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/ReportSender.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "SplashWidget.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/PatternStreamLayout.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

const QString kProjectFilter = QStringLiteral("Project File (*.Zprj *.png)");
const QString kGarmentFilter = QStringLiteral("Garment File (*.vadi *.pac *.png)");

// A fresh user for the whole test: nothing of a real profile is read or
// written.
class FreshUser {
public:
    FreshUser()
    {
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString name = QString::fromLatin1(variable);
            saved.push_back({variable, qgetenv(variable)});
            const QString folder = name == QLatin1String("HOME") ? home.path() : home.filePath(name.toLower());
            qputenv(variable, QFile::encodeName(folder));
        }
    }
    ~FreshUser()
    {
        for (const auto& [variable, value] : saved)
            qputenv(variable, value);
    }
    FreshUser(const FreshUser&) = delete;
    FreshUser& operator=(const FreshUser&) = delete;

    QTemporaryDir home;

private:
    std::vector<std::pair<const char*, QByteArray>> saved;
};

struct Argv {
    explicit Argv(const QStringList& list)
    {
        for (const QString& word : list)
            words.push_back(QFile::encodeName(word));
        for (QByteArray& word : words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
        count = static_cast<int>(words.size());
    }
    std::vector<QByteArray> words;
    std::vector<char*> pointers;
    int count = 0;
};

int AvatarCount()
{
    const auto* avatars = dynamic_cast<const Avatar*>(Library::GetInstance()->GetAvatar());
    unsigned count = 0;
    while (avatars != nullptr && avatars->GetAvatarRootAt(count) != nullptr)
        ++count;
    return static_cast<int>(count);
}

size_t PatternCount()
{
    const ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    return items != nullptr ? items->GetPatterns().size() : 0;
}

QString ProjectPath()
{
    const FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord);
    return record != nullptr ? record->path : QString();
}

// What the user sees of the document.
struct DocumentState {
    QString title;
    QString project;
    int avatars = 0;
    size_t patterns = 0;
    bool operator==(const DocumentState&) const = default;
};

DocumentState StateOf(const Quilvanix& window)
{
    return {window.GetDocumentTitle(), ProjectPath(), AvatarCount(), PatternCount()};
}

std::ostream& operator<<(std::ostream& out, const DocumentState& s)
{
    return out << "title " << s.title.toStdString() << ", project " << s.project.toStdString() << ", " << s.avatars
               << " avatars, " << s.patterns << " patterns";
}

// A version-266 stream garment, header included, with one fabric and two
// plain patterns, the first with the given fields; then a cloth controller
// that is not sizable and no sketch layers.
QByteArray StreamGarmentWithPatterns(const QuilvanixTest::PatternStreamFields& first)
{
    QuilvanixTest::Garment2DStreamFields garment;
    garment.fabrics = {{"Shell", 0.0003f, 0.6f, 0.6f, 0.5f}};
    garment.patternCount = 2;
    QuilvanixTest::PatternStreamFields second;
    second.name = "Back";
    QuilvanixTest::ByteLayout raw;
    const QuilvanixTest::PatternStreamFields* const patterns[] = {&first, &second};
    for (const QuilvanixTest::PatternStreamFields* pattern : patterns) {
        raw.U32(0); // a plain pattern
        QuilvanixTest::WriteStreamPattern(raw, 266, *pattern);
    }
    garment.rawPatterns = raw.bytes;
    return QuilvanixTest::ByteLayout().U32(266).U32(0).Text("").U32(0).ToByteArray() +
           QuilvanixTest::Garment2DStream(266, garment).U8(0).U32(0).I32(-1).ToByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Opens the file through the window's Open Project command, the dialog
// answering with the path and the filter.
void OpenThroughTheCommand(Quilvanix& window, const QString& path, const QString& filter)
{
    window.askOpenFileName = [path, filter](const QString&, const QString&, QString* selected) {
        if (selected != nullptr)
            *selected = filter;
        return path;
    };
    window.OnFileOpenProject();
    window.askOpenFileName = nullptr;
}

// The started program on the shipped default project.
class StartedProgram {
public:
    StartedProgram() : data(QuilvanixTest::ShippedDataFolder())
    {
        // Once per process in the program; once per program here.
        View3DBase::ResetFirstTick();
        initializer.CreateMainFrame();
        SetMessagePresenter(&Messages());
        window = initializer.GetMainWindow();
        if (window != nullptr)
            QuilvanixTest::ShowOnScreen(*window->window());
        // The first tick opens the shipped project with its avatar.
        started =
            window != nullptr &&
            QuilvanixTest::WaitFor([] { return ProjectPath().endsWith(QStringLiteral("Untitled_Tz.ZPrj")); }, 30000) &&
            AvatarCount() == 1;
    }

    FreshUser user;
    QuilvanixTest::DataFolder data;
    InitializeApplication initializer{nullptr, nullptr, nullptr};
    Quilvanix* window = nullptr;
    bool started = false;
};

} // namespace

TEST(QuilvanixOpenStart, AProjectNamedOnTheCommandLineOpensAsTheDocument)
{
    FreshUser user;
    const QuilvanixTest::DataFolder data(QuilvanixTest::ShippedDataFolder());
    const QString project = user.home.filePath(QStringLiteral("coat.zprj"));
    ASSERT_TRUE(QFile::copy(QuilvanixTest::ShippedProject(), project));
    Argv argv({QStringLiteral("/bin/q"), project});
    QPointer<SplashWidget> splash = new SplashWidget(&argv.count, argv.pointers.data(), nullptr, nullptr);
    // The start-up controller is made here rather than by the splash's
    // timer, so that the test's presenter takes the messages.
    splash->GetStartTimer()->stop();
    View3DBase::ResetFirstTick();
    // Heap-made as the splash makes it: a start that ends early deletes
    // its controller itself.
    QPointer<InitializeApplication> initializer =
        new InitializeApplication(&argv.count, argv.pointers.data(), nullptr, splash);
    SetMessagePresenter(&Messages());
    const auto opened = [&initializer, &project] {
        return initializer != nullptr && initializer->GetMainWindow() != nullptr && ProjectPath() == project;
    };
    const bool done = QuilvanixTest::WaitFor(opened, 30000);
    EXPECT_TRUE(done) << "the project named on the command line was not opened";
    if (done) {
        Quilvanix* window = initializer->GetMainWindow();
        EXPECT_TRUE(window->GetDocumentTitle().contains(QStringLiteral("coat")))
            << window->GetDocumentTitle().toStdString();
        EXPECT_EQ(AvatarCount(), 1);
        EXPECT_EQ(Messages().Texts(), QStringList());
    }
    SetMessagePresenter(nullptr);
    delete initializer.data();
    delete splash.data();
}

TEST(QuilvanixOpenStart, AFileTheOpenCommandRefusesLeavesTheOpenDocumentAsItWas)
{
    StartedProgram program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix& window = *program.window;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = folder.filePath(QStringLiteral("coat.zprj"));
    ASSERT_TRUE(QFile::copy(QuilvanixTest::ShippedProject(), project));
    OpenThroughTheCommand(window, project, kProjectFilter);
    const DocumentState open = StateOf(window);
    ASSERT_EQ(open.project, project);
    ASSERT_EQ(open.avatars, 1);

    QByteArray whole;
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    QByteArray png;
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    const QString avatarFilter = QStringLiteral("Avatar File (*.dae *.obj *.avt *.zip)");
    // An older stream garment is refused only once its reader has emptied
    // the document: one whose pattern holds prints, which are not read from
    // the stream, and one cut short.
    const QByteArray streamHeader = QuilvanixTest::ByteLayout().U32(279).U32(0).Text("").U32(0).ToByteArray();
    QuilvanixTest::PatternStreamFields printed;
    printed.printCount = 1;
    const QByteArray streamGarment = StreamGarmentWithPatterns(printed);
    const QByteArray cutStream = streamHeader + QuilvanixTest::SampleGarment2DStream(279).ToByteArray().left(9);
    struct Case {
        const char* name;
        const char* fileName;
        QByteArray bytes;
        QString filter;
        // The add-or-open answer before the read: in place of what is open.
        bool asksToReplace;
    };
    const Case cases[] = {
        {"text renamed", "notes.zprj", "Shopping: thread, buttons, a zip.\n", kProjectFilter, false},
        {"picture renamed", "picture.zprj", png, kProjectFilter, false},
        {"truncated project", "half.zprj", whole.left(whole.size() / 2), kProjectFilter, false},
        {"random bytes", "noise.zprj", noise, kProjectFilter, false},
        {"text as a garment", "notes.vadi", "not a garment\n", kGarmentFilter, false},
        {"random bytes as a garment", "noise.vadi", noise, kGarmentFilter, false},
        {"text as the avatar", "notes.avt", "not an avatar\n", avatarFilter, true},
        {"a stream garment whose pattern holds prints", "old.pac", streamGarment, kGarmentFilter, false},
        {"a stream garment cut short", "cut.pac", cutStream, kGarmentFilter, false},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(WriteBytes(path, c.bytes)) << c.name;
        Messages().Reset();
        int asked = 0;
        window.askAddAvatar = [&asked](bool& accepted, bool& add, bool&, vec3&, float&) {
            ++asked;
            accepted = true;
            add = false;
        };
        // The error box's answer: nothing is sent.
        Messages().SetDefaultAnswer(2);

        OpenThroughTheCommand(window, path, c.filter);
        window.askAddAvatar = nullptr;

        EXPECT_EQ(asked, c.asksToReplace ? 1 : 0) << c.name;
        EXPECT_EQ(StateOf(window), open) << c.name;
        EXPECT_GE(Messages().Count(), 1) << c.name << ": the user is told";
        EXPECT_FALSE(window.IsDocumentModified()) << c.name;
        EXPECT_FALSE(Quilvanix::GetRecentFiles().contains(path)) << c.name;
    }
    Messages().SetDefaultAnswer(0);

    // A file that reads still replaces the document.
    Messages().Reset();
    const QString other = folder.filePath(QStringLiteral("dress.zprj"));
    ASSERT_TRUE(QFile::copy(project, other));
    OpenThroughTheCommand(window, other, kProjectFilter);
    EXPECT_EQ(ProjectPath(), other);
    EXPECT_EQ(AvatarCount(), 1);
    EXPECT_EQ(Messages().Count(), 0);

    // So does a stream garment whose patterns are read; opened alone, it
    // starts a new document.
    const QString garment = folder.filePath(QStringLiteral("shirt.pac"));
    ASSERT_TRUE(WriteBytes(garment, StreamGarmentWithPatterns(QuilvanixTest::PatternStreamFields())));
    OpenThroughTheCommand(window, garment, kGarmentFilter);
    EXPECT_EQ(PatternCount(), 2u);
    EXPECT_TRUE(Quilvanix::GetRecentFiles().contains(garment));
    EXPECT_EQ(Messages().Count(), 0) << Messages().Texts().join('\n').toStdString();
    SetMessagePresenter(nullptr);
}

namespace {

class KeepingSender : public ReportSender {
public:
    void Send(const ErrorReport& report) override { reports.push_back(report); }
    std::vector<ErrorReport> reports;
};

QPushButton* ButtonOf(DialogMessageBox& box, QDialogButtonBox::StandardButton which)
{
    auto* buttons = box.findChild<QDialogButtonBox*>();
    return buttons != nullptr ? buttons->button(which) : nullptr;
}

} // namespace

TEST(QuilvanixOpenStart, AnErrorBoxSendsItsReportOnlyWhenTheUserPressesSendReport)
{
    StartedProgram program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix& window = *program.window;
    auto owned = std::make_unique<KeepingSender>();
    KeepingSender* sender = owned.get();
    Library::GetInstance()->SetReportSender(std::move(owned));
    // The program's own boxes from here on.
    InstallDialogMessagePresenter();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("notes.zprj"));
    ASSERT_TRUE(WriteBytes(broken, "Shopping: thread, buttons.\n"));

    struct Seen {
        QString text;
        QString sendText;
        QString keepText;
        bool keepIsDefault = false;
    };
    // Opens the broken file; the error box, once up, is read and answered.
    const auto openAndAnswer = [&](const std::function<void(DialogMessageBox&)>& answer) {
        Seen seen;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<DialogMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            poll.stop();
            seen.text = box->findChild<QTextBrowser*>(QStringLiteral("MessageLabel"))->toPlainText();
            QPushButton* send = ButtonOf(*box, QDialogButtonBox::Ok);
            QPushButton* keep = ButtonOf(*box, QDialogButtonBox::Cancel);
            seen.sendText = send != nullptr ? send->text() : QString();
            seen.keepText = keep != nullptr ? keep->text() : QString();
            seen.keepIsDefault = keep != nullptr && keep->isDefault() && (send == nullptr || !send->isDefault());
            answer(*box);
        });
        poll.start();
        OpenThroughTheCommand(window, broken, kProjectFilter);
        poll.stop();
        // A box still up would block the next step.
        if (QWidget* left = QApplication::activeModalWidget())
            left->close();
        return seen;
    };

    // Enter, as a user dismissing an error presses it.
    const Seen dismissed = openAndAnswer([](DialogMessageBox& box) { QuilvanixTest::Key(&box, Qt::Key_Return); });
    EXPECT_TRUE(dismissed.text.startsWith(QStringLiteral("Failed to read the"))) << dismissed.text.toStdString();
    EXPECT_TRUE(dismissed.text.contains(QStringLiteral("Nothing has been sent"))) << dismissed.text.toStdString();
    EXPECT_TRUE(dismissed.text.contains(QStringLiteral("BugReport_"))) << "the file that would go is named";
    EXPECT_EQ(dismissed.sendText, QStringLiteral("Send Report"));
    EXPECT_EQ(dismissed.keepText, QStringLiteral("Don't Send"));
    EXPECT_TRUE(dismissed.keepIsDefault);
    EXPECT_TRUE(sender->reports.empty()) << "Enter sent a report";

    const Seen kept = openAndAnswer([](DialogMessageBox& box) { ButtonOf(box, QDialogButtonBox::Cancel)->click(); });
    EXPECT_FALSE(kept.text.isEmpty()) << "no error box came";
    EXPECT_TRUE(sender->reports.empty()) << "\"Don't Send\" sent a report";

    const Seen sent = openAndAnswer([](DialogMessageBox& box) { ButtonOf(box, QDialogButtonBox::Ok)->click(); });
    ASSERT_EQ(sender->reports.size(), 1u);
    const ErrorReport& report = sender->reports.front();
    // The report carries the error as it was told, and the file the box named.
    EXPECT_TRUE(report.message.startsWith(QStringLiteral("Failed to read the")));
    EXPECT_FALSE(report.message.contains(QStringLiteral("Nothing has been sent")));
    ASSERT_FALSE(report.errorCode.isEmpty());
    EXPECT_TRUE(sent.text.contains(QStringLiteral("the error code ") + report.errorCode));
    // The file the box named, then the copy of the program's log.
    ASSERT_EQ(report.attachments.size(), 2);
    EXPECT_TRUE(sent.text.contains(QDir::toNativeSeparators(report.attachments.front())));
    EXPECT_TRUE(QFileInfo(report.attachments.back()).fileName().startsWith(QStringLiteral("Log_")));
    SetMessagePresenter(nullptr);
}
