// What the window answers the core: the docks per play mode, the dock of a
// view, widget images, the screen from the settings and the first element
// of a kind.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include "DummyMainFrame.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// The main docks of the modes that this window makes only with their
// features, made here so that every kind of main dock is there.
void AddModeDocks(Quilvanix& window)
{
    QWidget* host = window.GetMainDockHost() != nullptr ? static_cast<QWidget*>(window.GetMainDockHost()) : &window;
    for (const char* name : {"Colorway List", "PPEWizard_DockWidget", "Modular_Editor_Page"}) {
        if (window.findChild<KqMainDockWidget*>(QLatin1String(name)) != nullptr)
            continue;
        auto* dock = new KqMainDockWidget(host, false);
        dock->setObjectName(QLatin1String(name));
        dock->setWindowTitle(QLatin1String(name));
    }
    window.FillDockLists();
    window.CreateMainDockActions();
}

// The checked main docks among the 2D and 3D windows and the modes' own
// docks; every other main dock must be checked outside mode 5.
QStringList CheckedDocks(const Quilvanix& window, int mode)
{
    const QStringList known = {"2D Pattern Window", "3D Garment Window", "Colorway List", "PPEWizard_DockWidget",
                               "Modular_Editor_Page"};
    QStringList names;
    for (const QAction* action : window.GetMainDockActions()) {
        if (action == nullptr)
            continue;
        if (known.contains(action->objectName())) {
            if (action->isChecked())
                names << action->objectName();
        } else {
            EXPECT_EQ(action->isChecked(), mode != 5) << action->objectName().toStdString();
        }
    }
    names.sort();
    return names;
}

} // namespace

TEST(QuilvanixWindowServices, EachPlayModeShowsItsMainDocks)
{
    Quilvanix window;
    AddModeDocks(window);
    ASSERT_NE(window.Get2DWindowDock(), nullptr);
    ASSERT_NE(window.Get3DWindowDock(), nullptr);
    struct Case {
        int mode;
        QStringList shown;
    };
    const Case cases[] = {
        {1, {"2D Pattern Window", "3D Garment Window"}},   {0, {"3D Garment Window"}},
        {4, {"3D Garment Window", "Colorway List"}},       {5, {"PPEWizard_DockWidget"}},
        {6, {"3D Garment Window", "Modular_Editor_Page"}}, {8, {"2D Pattern Window", "3D Garment Window"}},
    };
    window.resize(1200, 800);
    for (const Case& c : cases) {
        int playMode = c.mode;
        window.ApplyMainDocksForMode(c.mode, &playMode);
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(CheckedDocks(window, c.mode), expected) << c.mode;
    }
    // Outside the modular mode a shown dock takes at least half the width.
    const int width = window.GetMainDockHost() != nullptr ? window.GetMainDockHost()->width() : window.width();
    int playMode = 1;
    window.ApplyMainDocksForMode(1, &playMode);
    EXPECT_EQ(window.Get2DWindowDock()->minimumWidth(), width / 2);
}

TEST(QuilvanixWindowServices, AViewsDockIsThe2DOr3DDockAndAnyOtherNumberTheWindow)
{
    Quilvanix window;
    EXPECT_EQ(window.GetDockForView(0), window.Get2DWindowDock());
    EXPECT_EQ(window.GetDockForView(1), window.Get3DWindowDock());
    EXPECT_EQ(window.GetDockForView(2), &window);
    EXPECT_EQ(window.GetDockForView(-1), &window);
    // Without a current OpenGL context no view draws.
    EXPECT_EQ(window.GetViewWithCurrentContext(), nullptr);
    EXPECT_EQ(window.GetSpareDockWidget(), nullptr);
}

TEST(QuilvanixWindowServices, AWidgetImageGoesIntoTheFolderItMakesNamedAfterTheWidget)
{
    QTemporaryDir root;
    QWidget widget;
    widget.setObjectName(QStringLiteral("Shot"));
    widget.resize(40, 30);
    // Both missing levels are made; "\\" separates as "/" does.
    const QString folder = root.path() + QStringLiteral("\\first\\second\\");
    ASSERT_TRUE(Quilvanix::SaveWidgetScreenshot(folder, QStringLiteral("PNG"), &widget));
    const QImage image(root.filePath(QStringLiteral("first/second/Shot.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 30) * widget.devicePixelRatio());

    // A name that reaches out of the folder keeps only its last part.
    widget.setObjectName(QStringLiteral("../escaped"));
    ASSERT_TRUE(
        Quilvanix::SaveWidgetScreenshot(root.path() + QStringLiteral("/third"), QStringLiteral("PNG"), &widget));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("third/escaped.png"))));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("escaped.png"))));

    widget.setObjectName(QString());
    EXPECT_FALSE(Quilvanix::SaveWidgetScreenshot(root.path(), QStringLiteral("PNG"), &widget));
    EXPECT_FALSE(Quilvanix::SaveWidgetScreenshot(root.path(), QStringLiteral("PNG"), nullptr));
}

TEST(QuilvanixWindowServices, TheStoredScreenNumberPicksTheScreenAndAnUnknownOneTheFirst)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_FALSE(screens.isEmpty());
    for (const QVariant& stored : {QVariant(0), QVariant(99), QVariant(-3), QVariant()}) {
        QSettings settings;
        if (stored.isNull())
            settings.remove(QStringLiteral("Status/screenNumber"));
        else
            settings.setValue(QStringLiteral("Status/screenNumber"), stored);
        QRect rect;
        Quilvanix::GetScreenGeometryFromSettings(rect);
        EXPECT_EQ(rect, QGuiApplication::primaryScreen()->availableGeometry()) << stored.toString().toStdString();
    }
}

TEST(QuilvanixWindowServices, TheFirstElementOfAKindIsFoundByItsClassification)
{
    Quilvanix window;
    Camera first;
    Camera second;
    std::vector<Element*> elements = {nullptr, &first, &second};
    EXPECT_EQ(window.FindTypeFirstElement(ELEMENT_CAMERA, elements), &first);
    EXPECT_EQ(window.FindTypeFirstElement(ELEMENT_2D_PATTERN, elements), nullptr);
    EXPECT_EQ(window.FindTypeFirstElement(ELEMENT_CAMERA, {}), nullptr);
}
