// The start-up's settings step: every start fills the run-time graphic
// options from the store, and the dialog waits only for a person.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include "InitializeApplication.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

TEST(InitializeApplicationGraphicOption, TheStepFillsTheRecordAndShowsNothingUnderTheTestsPresenter)
{
    GraphicOption::DestroyInstance();
    QSettings().setValue(QStringLiteral("Graphic Option/useVBOs"), false);
    QPointer<InitializeApplication> initializer = new InitializeApplication(nullptr, nullptr, nullptr);
    // The start installed the program's own message boxes: those a person
    // answers.
    EXPECT_TRUE(InitializeApplication::CanAskAtStart());
    SetMessagePresenter(&QuilvanixTest::Messages());
    EXPECT_FALSE(InitializeApplication::CanAskAtStart());

    bool shown = false;
    // A dialog that waits would hang the test: it is closed and counted.
    QTimer guard;
    guard.setInterval(500);
    QObject::connect(&guard, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    guard.start();
    initializer->RunGraphicOptionStep();
    guard.stop();
    EXPECT_FALSE(shown);

    const GraphicOption* option = GraphicOption::GetInstance();
    EXPECT_TRUE(option->GetUseShader());
    EXPECT_TRUE(option->GetViewShadow());
    EXPECT_TRUE(option->GetUseNormalBump());
    EXPECT_FALSE(option->GetUseVBOs());
    EXPECT_EQ(option->GetSamples(), 16);
    EXPECT_EQ(QSettings().value(QStringLiteral("Graphic Option/samples")).toInt(), 4);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Graphic Option/turnOffOption")));
    delete initializer.data();
    GraphicOption::DestroyInstance();
}
