// The start-up splash: the scaling preferences it loads before any other
// widget exists, its look at the interface scales, and its one start of the
// start-up controller.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMetaObject>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVariant>

#include <optional>

#include "InitializeApplication.h"
#include "Source/Ingredient/Library/Library.h"
#include "SplashWidget.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// One row of the scaling table. The optionals tell a key that is absent from one stored as false,
// since the two lead to different results.
struct ScalingCase {
    const char* name;
    std::optional<bool> enabled;
    std::optional<bool> automatic;
    // Not stored when invalid.
    QVariant ratio;
    bool wantEnabled;
    bool wantAutomatic;
    float wantRatio;
};

} // namespace

TEST(SplashWidget, LoadsTheScalingPreferencesThatAreStored)
{
    // The Library's defaults: scaling on, automatic, ratio 1.
    const ScalingCase cases[] = {
        {"nothing stored keeps the defaults", {}, {}, {}, true, true, 1.0f},
        {"scaling off turns automatic off and the ratio to 1", false, true, 1.5, false, false, 1.0f},
        {"automatic on does not read the ratio", true, true, 1.5, true, true, 1.0f},
        {"a manual ratio is read when automatic is off", {}, false, 1.3, true, false, 1.3f},
        {"a ratio without the automatic key is not read", {}, {}, 1.3, true, true, 1.0f},
        {"a ratio that is no number keeps the default", true, false, QStringLiteral("big"), true, false, 1.0f},
    };
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Start every case from the Library's defaults; a living instance would keep the values of
        // the case before.
        Library::DestroyInstance();
        QSettings settings;
        settings.clear();
        settings.beginGroup(QStringLiteral("preference/Etc"));
        if (c.enabled)
            settings.setValue(QStringLiteral("ResizingUI_Enable"), *c.enabled);
        if (c.automatic)
            settings.setValue(QStringLiteral("Auto_ScreenResolution_Enable"), *c.automatic);
        if (c.ratio.isValid())
            settings.setValue(QStringLiteral("ScreenResolution_Ratio"), c.ratio);
        settings.endGroup();
        // The splash is given no settings object, so the values must be in the shared store before
        // it is constructed.
        settings.sync();

        // Through the splash itself: it reads the one settings store.
        int argc = 0;
        SplashWidget splash(&argc, nullptr, nullptr);
        const Library* library = Library::GetInstance();
        EXPECT_EQ(library->IsResizingUIEnabled(), c.wantEnabled);
        EXPECT_EQ(library->IsAutoScreenResolution(), c.wantAutomatic);
        EXPECT_FLOAT_EQ(library->GetScreenResolutionRatio(), c.wantRatio);
    }
}

TEST(SplashWidget, SizesTheSquareAndTheVersionFontByTheScale)
{
    // The side is 400 times the scale, so 1.3 gives 520.
    EXPECT_EQ(SplashWidget::ContentSide(1.0f), 400);
    EXPECT_EQ(SplashWidget::ContentSide(1.3f), 520);
    EXPECT_EQ(SplashWidget::ContentSide(2.0f), 800);
    EXPECT_EQ(SplashWidget::PictureSide(2.0f), 800);
    EXPECT_EQ(SplashWidget::VersionStyleSheet(1.0f, QStringLiteral("#949499")),
              QStringLiteral("QLabel#VersionLabel {font-size: 11px; color: #949499;}"));
    // 11 * 1.3 = 14.3. As a float, 1.3 is slightly less, so the number has to be rounded when it
    // is written; whole sizes such as 22 carry no decimal point.
    EXPECT_EQ(SplashWidget::VersionStyleSheet(1.3f, QStringLiteral("#949499")),
              QStringLiteral("QLabel#VersionLabel {font-size: 14.3px; color: #949499;}"));
    EXPECT_EQ(SplashWidget::VersionStyleSheet(2.0f, QStringLiteral("#949499")),
              QStringLiteral("QLabel#VersionLabel {font-size: 22px; color: #949499;}"));
}

TEST(SplashWidget, AManualRatioScalesTheSquareAndTheVersionButNotItsMargins)
{
    QSettings settings;
    // The slash in the key stands for a group, so this is the same entry that beginGroup reaches.
    // With automatic off the manual ratio applies, although the enabling key is not written here.
    settings.setValue(QStringLiteral("preference/Etc/Auto_ScreenResolution_Enable"), false);
    settings.setValue(QStringLiteral("preference/Etc/ScreenResolution_Ratio"), 1.3);
    settings.sync();
    int argc = 0;
    SplashWidget splash(&argc, nullptr, nullptr);
    QWidget* content = splash.GetContentWidget();
    EXPECT_EQ(content->size(), QSize(520, 520));
    EXPECT_EQ(content->styleSheet(), QStringLiteral("QLabel#VersionLabel {font-size: 14.3px; color: #949499;}"));
    // The picture itself is made at the scaled size; a 400 pixel texture would be tiled to fill
    // the square.
    EXPECT_EQ(content->palette().brush(QPalette::Active, QPalette::Window).texture().size(), QSize(520, 520));
    auto* label = content->findChild<QLabel*>(QStringLiteral("VersionLabel"));
    ASSERT_NE(label, nullptr);
    // Scaled by 1.3 the margins would be 39 and 45.5; they stay 30 and 35.
    EXPECT_EQ(label->contentsMargins(), QMargins(0, 30, 35, 0));
}

TEST(SplashWidget, IsAFramelessTranslucentSquareWithThePictureAndTheVersion)
{
    int argc = 3;
    SplashWidget splash(&argc, nullptr, nullptr);
    // The flags also hold the window type; masking it out leaves the hints, and frameless must be
    // the sole one.
    EXPECT_EQ(splash.windowFlags() & ~Qt::WindowType_Mask, Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(splash.isVisible());

    QWidget* content = splash.GetContentWidget();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->objectName(), QStringLiteral("SplashWidget"));
    // The offscreen screen is small: the factor 1.
    EXPECT_EQ(content->size(), QSize(400, 400));
    EXPECT_EQ(content->styleSheet(), QStringLiteral("QLabel#VersionLabel {font-size: 11px; color: #949499;}"));
    EXPECT_TRUE(content->autoFillBackground());
    const QBrush background = content->palette().brush(QPalette::Active, QPalette::Window);
    ASSERT_FALSE(background.texture().isNull()) << "the splash picture is a resource that renders";
    EXPECT_EQ(background.texture().size(), QSize(400, 400));
    // Both palette groups must carry the picture, or it would vanish when the window loses focus.
    // Equal cache keys mean the same pixmap, not a second rendering.
    EXPECT_EQ(content->palette().brush(QPalette::Inactive, QPalette::Window).texture().cacheKey(),
              background.texture().cacheKey());

    auto* label = content->findChild<QLabel*>(QStringLiteral("VersionLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("4.1.99.32511"));
    EXPECT_EQ(label->contentsMargins(), QMargins(0, 30, 35, 0));

    // Centred on the screen.
    const QRect screen = splash.screen()->geometry();
    // Half of 400 is 200. The screen's own x and y are added because a screen need not start at
    // the origin; one of 1000 by 800 at (0, 0) gives (300, 200).
    EXPECT_EQ(splash.pos(), QPoint(screen.x() + screen.width() / 2 - 200, screen.y() + screen.height() / 2 - 200));

    ASSERT_NE(splash.GetStartTimer(), nullptr);
    // Already running after construction, but it can fire only once an event loop runs.
    EXPECT_TRUE(splash.GetStartTimer()->isActive());
    EXPECT_EQ(splash.GetStartTimer()->interval(), 50);
}

TEST(SplashWidget, StartsTheControllerOnceAtTheFirstTimeout)
{
    int argc = 0;
    SplashWidget splash(&argc, nullptr, nullptr);
    ASSERT_EQ(splash.GetInitializer(), nullptr);
    QTimer* timer = splash.GetStartTimer();
    // The timeout as the loop delivers it; the loop itself stays out, since
    // the controller's own start-up would follow in it.
    QMetaObject::invokeMethod(timer, "timeout");
    // The handler has run by now: invokeMethod emits the signal directly, in this thread.
    InitializeApplication* first = splash.GetInitializer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InitializeApplication::GetInstance(), first);
    EXPECT_FALSE(timer->isActive());
    // A late timeout (a slow start-up) starts nothing more.
    QMetaObject::invokeMethod(timer, "timeout");
    // The timer had stopped already, so this second signal shows that the handler itself keeps an
    // existing controller instead of making another.
    EXPECT_EQ(splash.GetInitializer(), first);
    // The program's entry deletes the controller after the loop.
    delete first;
    // Deleting the controller must also clear the global instance.
    EXPECT_EQ(InitializeApplication::GetInstance(), nullptr);
}

TEST(SplashWidget, TakesTheUsersFontOrTheLanguagesOrTheDefault)
{
    QSettings settings;
    // Keys are read relative to the open group, so a group of the test's own can hold them.
    settings.beginGroup(QStringLiteral("check"));
    settings.setValue(QStringLiteral("Font_Family"), QStringLiteral("Chosen Sans"));
    EXPECT_NE(SplashWidget::GetInterfaceFontFamily(settings), QStringLiteral("Chosen Sans"))
        << "stored but not chosen by the user";
    settings.setValue(QStringLiteral("Font_Changed_By_User"), true);
    // The name is returned as stored; no such font needs to be installed.
    EXPECT_EQ(SplashWidget::GetInterfaceFontFamily(settings), QStringLiteral("Chosen Sans"));
    // Without an installed family of the language's list: the default.
    settings.setValue(QStringLiteral("Font_Changed_By_User"), false);
    settings.setValue(QStringLiteral("type"), QStringLiteral("Korean"));
    const QString family = SplashWidget::GetInterfaceFontFamily(settings);
    // Which fonts are installed differs between machines, so only a non-empty name can be
    // expected.
    EXPECT_FALSE(family.isEmpty());
}
