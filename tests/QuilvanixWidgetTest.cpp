#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "InitializeApplication.h"
#include "Quilvanix.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/PatternEditor/Coordination.h"

using namespace Quilvane;

TEST(Quilvanix, WindowIsTheLibrarysMainFrameWhileItExists)
{
    {
        Quilvanix window;
        EXPECT_EQ(Library::GetInstance()->GetMainFrame(), &window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quilvanix"));
    }
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), nullptr);
}

TEST(Quilvanix, AnotherWindowKeepsTheInstalledFrame)
{
    Quilvanix first;
    {
        Quilvanix second;
        Library::GetInstance()->SetMainFrame(&first);
    }
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), &first);
}

TEST(InitializeApplication, BuildsTheDocumentAndTearsTheSingletonsDown)
{
    {
        InitializeApplication initializer(nullptr, nullptr, nullptr);
        initializer.CreateMainFrame();
        ASSERT_NE(initializer.GetMainWindow(), nullptr);
        Library* library = Library::GetInstance();
        EXPECT_EQ(library->GetMainFrame(), initializer.GetMainWindow());
        EXPECT_FALSE(library->GetColorways().empty());
    }
    // A fresh document library after the tear-down: no window, no document.
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), nullptr);
    EXPECT_TRUE(Library::GetInstance()->GetColorways().empty());
}

TEST(InitializeApplication, InstallsTheServicesWhoseSubsystemsExistUntilItGoes)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    {
        InitializeApplication initializer(nullptr, nullptr, nullptr);
        // Drawn for a buttonhole: one kind with buttons once the trims' test is in.
        const PrintOverlayMatMesh holeOverlay(nullptr, nullptr, nullptr, true);
        EXPECT_TRUE(IsButtonLikeElement(&holeOverlay));
        // Work folders are numbered by the Library's counter.
        Library::GetInstance()->SetFolderCounter(4242);
        QString folder;
        ASSERT_TRUE(GetWritableWorkFolder(folder));
        EXPECT_TRUE(folder.endsWith(QStringLiteral("/4242/"))) << folder.toStdString();
        EXPECT_EQ(Library::GetInstance()->NextFolderNumber(), 4243);
    }
    const PrintOverlayMatMesh holeOverlay(nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(IsButtonLikeElement(&holeOverlay));
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}
