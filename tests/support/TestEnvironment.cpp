#include "support/TestEnvironment.h"

#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Source/Common/BugReport.h"

#include "Source/Common/ErrorReport.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Services.h"

namespace QuilvanixTest {

namespace {

RecordingMessagePresenter* currentPresenter = nullptr;
// The folder of the run's settings stores (UseTemporaryUserFolders), and
// how many it holds.
QString settingsRoot;
int settingsStores = 0;

// The tests of a folder share one process: each test starts, as a run does,
// with empty settings (a store of its own, so that no file the settings keep
// open carries over), the standard paths out of their test mode.
void UseFreshSettings()
{
    const QString store = settingsRoot + QStringLiteral("/%1").arg(settingsStores++);
    QStandardPaths::setTestModeEnabled(false);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, store + QStringLiteral("/user"));
        QSettings::setPath(format, QSettings::SystemScope, store + QStringLiteral("/system"));
    }
}

bool FailOnAssertion(const char* source, int line, const QString& message)
{
    ADD_FAILURE() << "Unexpected assertion at " << (source ? source : "(null)") << ":" << line
                  << (message.isEmpty() ? "" : "\n") << message.toStdString();
    return true;
}

void RemoveBugReportFolder()
{
    const QString folder = Quilvane::GetBugReportFolder();
    const QFileInfo info(folder);
    // A link planted by a test is removed itself, never followed.
    if (info.isSymLink() || info.isFile())
        QFile::remove(folder);
    else if (info.isDir())
        QDir(folder).removeRecursively();
}

void ResetProcessState()
{
    Quilvane::SetAssertHandler(FailOnAssertion);
    Quilvane::SetErrorsAsExceptions(0);
    Quilvane::SetSilentReportUploadEnabled(false);
    Quilvane::SetFatalQuitPause(0);
    // Every hook and service a test installed goes; the recording presenter
    // comes back in place of the message boxes.
    Quilvane::ResetServices();
    // A start-up the test ran started the program's log.
    Quilvane::StopProgramLog();
    currentPresenter->Reset();
    Quilvane::SetMessagePresenter(currentPresenter);
    UseFreshSettings();
}

void ResetSingletons()
{
    // The Library first: the elements it deletes still unregister.
    Quilvane::Library::DestroyInstance();
    const Quilvane::UIDElement::ElementMap& elements = Quilvane::UIDElement::GetInstance()->Elements();
    for (const auto& [id, element] : elements) {
        if (element)
            ADD_FAILURE() << "Element still registered after the test (leaked): ID " << id << ", "
                          << element->GetDebugString().toStdString();
    }
    Quilvane::UIDElement::DestroyInstance();
    Quilvane::ProgramVersion::DestroyInstance();
    Quilvane::ColorAndStyleSheet::DestroyInstance();
    Quilvane::ColorAndStyle::DestroyInstance();
    Quilvane::PatternWindowSnappingBase::ResetSharedSettings();
}

class SingletonResetListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ResetProcessState();
        ResetSingletons();
        RemoveBugReportFolder();
    }
    // Runs before the result is printed, so failures found here count for
    // the test that just ended. The test's fakes have gone with its fixture:
    // the services are reset before the Library is torn down, so that the
    // teardown reaches none of them.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ResetProcessState();
        ResetSingletons();
    }
};

} // namespace

int RecordingMessagePresenter::Show(const Quilvane::MessageRequest& request)
{
    entries.push_back(Entry{request, Quilvane::Library::GetInstance()->IsViewInteractionEnabled()});
    if (answers.empty())
        return defaultAnswer;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingMessagePresenter::Reset()
{
    entries.clear();
    answers.clear();
    defaultAnswer = 0;
    reportDescription.clear();
}

RecordingReportSender* InstallRecordingReportSender()
{
    auto sender = std::make_unique<RecordingReportSender>();
    RecordingReportSender* raw = sender.get();
    Quilvane::Library::GetInstance()->SetReportSender(std::move(sender));
    return raw;
}

QStringList ListBugReports()
{
    const QString folder = Quilvane::GetBugReportFolder();
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({"BugReport_*"}, QDir::Files, QDir::Name))
        paths.append(folder + "/" + name);
    return paths;
}

RecordingMessagePresenter& Messages()
{
    return *currentPresenter;
}

ExpectAssertions::ExpectAssertions()
{
    previous = Quilvane::SetAssertHandler([this](const char* source, int line, const QString& message) {
        failures.push_back(Failure{source ? source : "", line, message});
        return true;
    });
}

ExpectAssertions::~ExpectAssertions()
{
    Quilvane::SetAssertHandler(std::move(previous));
}

bool UseTemporaryUserFolders(const QTemporaryDir& userFolders)
{
    if (!userFolders.isValid())
        return false;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("data"))));
    settingsRoot = userFolders.filePath(QStringLiteral("settings"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("cache"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("state"))));
    QCoreApplication::setOrganizationName(QStringLiteral("QuilvanixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("QuilvanixTests"));
    return true;
}

void InstallTestEnvironment()
{
    static RecordingMessagePresenter presenter;
    currentPresenter = &presenter;
    ResetProcessState();
    ::testing::UnitTest::GetInstance()->listeners().Append(new SingletonResetListener);
}

} // namespace QuilvanixTest
