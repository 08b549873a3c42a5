#include <gtest/gtest.h>

#include "InitializeApplication.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library.h"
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
