#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include "DummyMainFrame.h"
#include "Quilvanix.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::PopupTexts;
using QuilvanixTest::ShowOnScreen;

namespace {

// The texts of the popup menu that the call opens, which is then closed;
// "<no menu>" when none opened.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << action->text();
    return texts;
}

} // namespace

TEST(DummyMainFrame, ViewMenuListsDocksAndToolBarsWithTheirVisibility)
{
    Quilvanix window;
    DummyMainFrame* inner = window.Get3DToolBarHost();
    ASSERT_NE(inner, nullptr);
    auto* shown = new QDockWidget(QStringLiteral("Probe Dock"), &window);
    shown->setObjectName(QStringLiteral("Probe Dock"));
    window.addDockWidget(Qt::LeftDockWidgetArea, shown);
    auto* special = new QDockWidget(QStringLiteral("Colorway List"), &window);
    special->setObjectName(QStringLiteral("Colorway List"));
    window.addDockWidget(Qt::LeftDockWidgetArea, special);
    auto* bar = new QToolBar(QStringLiteral("Probe Toolbar"), inner);
    inner->addToolBar(bar);
    window.show();
    bar->hide();

    const QList<QAction*> toggles = inner->CollectViewToggleActions();
    const QStringList texts = Texts(toggles);
    EXPECT_TRUE(texts.contains(QStringLiteral("Probe Dock")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Probe Toolbar")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Colorway List")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Probe Dock")), texts.indexOf(QStringLiteral("Probe Toolbar")));
    for (QAction* toggle : toggles) {
        EXPECT_TRUE(toggle->isCheckable());
        if (toggle->text() == QStringLiteral("Probe Dock")) {
            EXPECT_TRUE(toggle->isChecked());
        }
        if (toggle->text() == QStringLiteral("Probe Toolbar")) {
            EXPECT_FALSE(toggle->isChecked());
        }
    }

    // Choosing an entry shows its window.
    toggles[texts.indexOf(QStringLiteral("Probe Toolbar"))]->trigger();
    EXPECT_TRUE(bar->isVisible());

    // A right release runs the menu, any other release does not.
    EXPECT_EQ(PopupTexts([inner] { QuilvanixTest::SendMouse(inner, QEvent::MouseButtonRelease, Qt::RightButton); }),
              texts);
    EXPECT_EQ(PopupTexts([inner] { QuilvanixTest::SendMouse(inner, QEvent::MouseButtonRelease, Qt::LeftButton); }),
              QStringList{"<no menu>"});
    // The toolkit's own menu of an inner window never opens.
    EXPECT_EQ(PopupTexts([inner] {
                  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), inner->mapToGlobal(QPoint(5, 5)));
                  QApplication::sendEvent(inner, &event);
              }),
              QStringList{"<no menu>"});
    Library::GetInstance()->SetPlayMode(PlayModeColorway);
    EXPECT_EQ(PopupTexts([inner] { QuilvanixTest::SendMouse(inner, QEvent::MouseButtonRelease, Qt::RightButton); }),
              QStringList{"<no menu>"});
}
