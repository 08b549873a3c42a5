/*
 * Checks pop-up menus built from a list of texts: the parent they get, the style source they
 * report, their font size and the index a run answers. A menu is built directly with a given
 * scale, or through the window's CreateStyledMenu, which finds the scale from the source number.
 * That lookup goes through shared state, so the last test must set up the Library, the chrome host
 * and its dock before it expects a dock's scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/StyledMenuWidget.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/FakeChromeHost.h"

using namespace Quilvane;

TEST(StyledMenuWidget, TheWindowMakesAMenuOfTheTextsThatItOwns)
{
    Quilvanix window;
    const QStringList texts = {QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Mirror Paste")};
    StyledMenu* menu = window.CreateStyledMenu(texts, 1);
    ASSERT_NE(menu, nullptr);
    auto* widget = dynamic_cast<StyledMenuWidget*>(menu);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parent(), &window);
    ASSERT_EQ(widget->actions().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(widget->actions()[i]->text(), texts[i]);
    EXPECT_EQ(menu->GetStyleSource(), 1);
    // The frame without a window has no menu to give.
    MainFrameBase& base = window;
    // The qualified name switches off virtual dispatch, so the base version runs although the
    // object is a Quilvanix.
    EXPECT_EQ(base.MainFrameBase::CreateStyledMenu(texts, 0), nullptr);
}

TEST(StyledMenuWidget, StyleSourcesOutsideTheDocksCountAsTheMainWindow)
{
    for (const auto& [source, expected] : {std::pair{0, 0}, std::pair{8, 8}, std::pair{9, 0}, std::pair{-1, 0}}) {
        StyledMenuWidget menu({QStringLiteral("A")}, source, 1.0f, nullptr);
        EXPECT_EQ(menu.GetStyleSource(), expected) << source;
    }
}

TEST(StyledMenuWidget, TheFontFollowsTheScaleAndBadScalesKeepIt)
{
    StyledMenuWidget plain({QStringLiteral("A")}, 0, 1.0f, nullptr);
    const qreal size = plain.font().pointSizeF();
    // Qt answers -1 for a font sized in pixels, and the comparisons below would then mean nothing.
    ASSERT_GT(size, 0.0);
    StyledMenuWidget doubled({QStringLiteral("A")}, 0, 2.0f, nullptr);
    EXPECT_DOUBLE_EQ(doubled.font().pointSizeF(), size * 2.0);
    // NaN compares false with everything, so a plain "scale <= 0" test would let it through.
    for (float scale : {0.0f, -1.0f, std::nanf("")}) {
        StyledMenuWidget kept({QStringLiteral("A")}, 0, scale, nullptr);
        EXPECT_DOUBLE_EQ(kept.font().pointSizeF(), size) << scale;
    }
}

TEST(StyledMenuWidget, RunAnswersTheIndexOfTheChosenText)
{
    StyledMenuWidget menu({QStringLiteral("First"), QStringLiteral("Second")}, 0, 1.0f, nullptr);
    // Run blocks, so the key press is queued first and delivered once the menu's own loop runs.
    QTimer::singleShot(0, &menu, [&menu] {
        menu.setActiveAction(menu.actions()[1]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &enter);
    });
    EXPECT_EQ(menu.Run(10, 10), 1);
    QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
    EXPECT_EQ(menu.Run(10, 10), -1);
}

TEST(StyledMenuWidget, ADocksStyleSourceTakesThatDocksScale)
{
    Library* library = Library::GetInstance();
    library->SetResizingUIEnabled(true);
    library->SetAutoScreenResolution(true);
    Quilvanix window;
    const qreal size = StyledMenuWidget({QStringLiteral("A")}, 0, 1.0f, nullptr).font().pointSizeF();
    auto fontOf = [&window](int source) {
        std::unique_ptr<StyledMenu> menu(window.CreateStyledMenu({QStringLiteral("A")}, source));
        return dynamic_cast<StyledMenuWidget*>(menu.get())->font().pointSizeF();
    };
    // Before the main window's chrome exists every source is the window's.
    EXPECT_DOUBLE_EQ(fontOf(1), size);
    FakeChromeHost host;
    KqMainDockWidget dock3D(nullptr, &host, true);
    ASSERT_NE(dock3D.GetResizingWidget(), nullptr);
    dock3D.GetResizingWidget()->SetScaleFactor(2.0f);
    // The slot number is the style source: slot 1 serves source 1, so its factor 2.0 doubles the
    // font.
    host.styleDocks[1] = &dock3D;
    EXPECT_DOUBLE_EQ(fontOf(1), size * 2.0);
    EXPECT_FLOAT_EQ(StyledMenuWidget::GetSourceScale(1), 2.0f);
    // The main window itself and docks the window does not have.
    EXPECT_DOUBLE_EQ(fontOf(0), size);
    EXPECT_DOUBLE_EQ(fontOf(2), size);
    EXPECT_DOUBLE_EQ(fontOf(12), size);
}
