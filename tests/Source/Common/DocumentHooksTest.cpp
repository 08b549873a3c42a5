/*
 * Checks the table of document callbacks in three states: no Library, a table set with some
 * members left empty, and a living Library. Answers are read through GetDocumentHooks, the way
 * other code asks for them, so a change of state must show there at once. The table and the
 * Library are shared by the whole process, so a test that sets hooks or creates the Library undoes
 * it through ResetDocumentHooks or DestroyInstance.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QFile>

#include "Source/Common/DocumentHooks.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The test environment destroys the Library before each test: no document.
TEST(DocumentHooks, WithoutADocumentEveryHookAnswersAsAProcessWithoutOne)
{
    const DocumentHooks& hooks = GetDocumentHooks();
    const QString path = hooks.writeBugReport("Source/Common/Probe", 7, "details");
    EXPECT_EQ(ReadAll(path), "kqAssert filePath = Source/Common/Probe, line = 7\ndetails");
    EXPECT_EQ(hooks.getReportSender(), nullptr);
    EXPECT_TRUE(hooks.areMessageBoxesEnabled());
    // Without a document the switch has no lasting effect: it is set to false here and still reads
    // true.
    hooks.setViewInteractionEnabled(false);
    EXPECT_TRUE(hooks.isViewInteractionEnabled());
}

TEST(DocumentHooks, MembersLeftEmptyAnswerAsWithoutADocumentUntilReset)
{
    DocumentHooks partial;
    partial.areMessageBoxesEnabled = [] { return false; };
    SetDocumentHooks(std::move(partial));
    // The member that was set answers false, while the members left empty must stay callable and
    // give the default answers.
    EXPECT_FALSE(GetDocumentHooks().areMessageBoxesEnabled());
    EXPECT_TRUE(GetDocumentHooks().isViewInteractionEnabled());
    EXPECT_EQ(GetDocumentHooks().getReportSender(), nullptr);
    EXPECT_FALSE(GetDocumentHooks().writeBugReport("Source/Common/Probe", 1, QString()).isEmpty());

    ResetDocumentHooks();
    EXPECT_TRUE(GetDocumentHooks().areMessageBoxesEnabled());
}

TEST(DocumentHooks, TheLibraryAnswersWhileItExists)
{
    Library* library = Library::GetInstance();
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    library->SetMessageBoxesEnabled(false);
    const DocumentHooks& hooks = GetDocumentHooks();
    EXPECT_EQ(hooks.getReportSender(), sender);
    EXPECT_FALSE(hooks.areMessageBoxesEnabled());
    hooks.setViewInteractionEnabled(false);
    EXPECT_FALSE(library->IsViewInteractionEnabled());
    EXPECT_FALSE(hooks.isViewInteractionEnabled());

    // Once the Library is gone the defaults return, although both flags were false a moment
    // before.
    Library::DestroyInstance();
    EXPECT_EQ(GetDocumentHooks().getReportSender(), nullptr);
    EXPECT_TRUE(GetDocumentHooks().areMessageBoxesEnabled());
    EXPECT_TRUE(GetDocumentHooks().isViewInteractionEnabled());
}
