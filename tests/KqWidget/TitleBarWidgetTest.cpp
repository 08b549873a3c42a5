#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "KqWidget/KqCustomWidget.h"
#include "KqWidget/KqDialog.h"
#include "KqWidget/TitleBar.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// A frameless dialog headed by a title bar above a content frame.
struct HeadedDialog {
    explicit HeadedDialog(bool resizable = true, int closeMode = 0, bool foldable = false)
    {
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new TitleBar(&dialog, QStringLiteral("Title"), closeMode, resizable, foldable, false);
        layout->addWidget(bar);
        content = new QFrame(&dialog);
        content->setMinimumSize(200, 120);
        layout->addWidget(content);
        dialog.setGeometry(400, 300, 300, 200);
        dialog.show();
    }

    // A mouse event on the bar at a point given in the bar's coordinates
    // of the moment.
    void Send(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(local), QPointF(bar->mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    // Presses at a point and drags the mouse by the offset; the button
    // stays down (the release hands over to the screen check).
    void Drag(QPoint press, QPoint by)
    {
        Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        const QPoint global = bar->mapToGlobal(press) + by;
        QMouseEvent move(QEvent::MouseMove, QPointF(bar->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QPoint TopLeftOfWindowInBar() const { return bar->mapFrom(&dialog, QPoint(0, 0)); }

    QDialog dialog;
    TitleBar* bar = nullptr;
    QFrame* content = nullptr;
};

} // namespace

// The corner opposite the dragged one stays where it was, also where the
// window's size limits refuse part of the drag.
TEST(TitleBar, CornerDragsResizeAndKeepTheOppositeCorner)
{
    struct Case {
        bool leftCorner;
        QPoint by;
        QSize maximum;
        QSize expected;
    };
    const Case cases[] = {
        {true, {-20, -10}, {5000, 5000}, {320, 210}}, {true, {-40, -30}, {310, 215}, {310, 215}},
        {true, {30, 20}, {5000, 5000}, {270, 180}},   {false, {25, -15}, {5000, 5000}, {325, 215}},
        {false, {60, -40}, {330, 220}, {330, 220}},
    };
    for (const Case& c : cases) {
        HeadedDialog headed;
        headed.dialog.setMaximumSize(c.maximum);
        const QRect before = headed.dialog.geometry();
        const QPoint corner = headed.TopLeftOfWindowInBar() + (c.leftCorner ? QPoint(2, 2) : QPoint(297, 2));
        headed.Drag(corner, c.by);
        const QRect after = headed.dialog.geometry();
        EXPECT_EQ(after.size(), c.expected) << c.by.x() << "," << c.by.y();
        if (c.leftCorner) {
            EXPECT_EQ(after.bottomRight(), before.bottomRight());
        } else {
            EXPECT_EQ(after.bottomLeft(), before.bottomLeft());
        }
    }
}

TEST(TitleBar, PressesAwayFromTheTopCornersOrOnAFixedBarMoveTheWindow)
{
    struct Case {
        bool resizable;
        QPoint press;
    };
    // Six pixels below the top edge is no longer the corner.
    const Case cases[] = {{true, {2, 6}}, {true, {150, 2}}, {false, {2, 2}}};
    for (const Case& c : cases) {
        HeadedDialog headed(c.resizable);
        const QRect before = headed.dialog.geometry();
        headed.Drag(headed.TopLeftOfWindowInBar() + c.press, QPoint(30, 40));
        EXPECT_EQ(headed.dialog.geometry(), before.translated(30, 40)) << c.press.x() << "," << c.press.y();
        if (!c.resizable) {
            EXPECT_EQ(headed.bar->cursor().shape(), Qt::ArrowCursor);
        }
    }
}

TEST(TitleBar, CloseModesCloseHideOrSignal)
{
    for (int mode : {0, 1, 2, 5}) {
        HeadedDialog headed(true, mode);
        auto* close = headed.bar->findChild<QToolButton*>(QStringLiteral("closeButton"));
        ASSERT_NE(close, nullptr);
        int signalled = 0;
        QObject::connect(headed.bar, &TitleBar::XButtonClicked, [&signalled] { ++signalled; });
        EXPECT_EQ(close->isVisible(), mode != 1) << mode;
        // Only the hidden-button mode has the bottom-border rule.
        EXPECT_EQ(headed.bar->styleSheet().contains(QStringLiteral("border-bottom: 0px transparent;")), mode == 1);
        close->click();
        EXPECT_EQ(headed.dialog.isVisible(), mode != 0) << mode;
        EXPECT_EQ(signalled, mode == 2 ? 1 : 0) << mode;
    }
}

TEST(TitleBar, FoldingLeavesTheBarAndUnfoldingRestoresTheContent)
{
    HeadedDialog headed(false, 1, true);
    auto* fold = headed.bar->findChild<QToolButton*>(QStringLiteral("FoldButton"));
    auto* unfold = headed.bar->findChild<QToolButton*>(QStringLiteral("UnfoldButton"));
    ASSERT_TRUE(fold && unfold);
    EXPECT_TRUE(fold->isVisible());
    EXPECT_FALSE(unfold->isVisible());
    const QSize unfolded = headed.content->size();
    headed.bar->SetMinimumWindowSize(headed.bar->sizeHint().width(), 0);

    fold->click();
    EXPECT_TRUE(headed.bar->IsFolded());
    EXPECT_EQ(headed.content->size(), QSize(headed.bar->sizeHint().width(), 0));
    EXPECT_EQ(headed.bar->GetMaximumWindowSize(), unfolded);
    EXPECT_FALSE(fold->isVisible());
    EXPECT_TRUE(unfold->isVisible());

    unfold->click();
    EXPECT_FALSE(headed.bar->IsFolded());
    EXPECT_EQ(headed.content->size(), unfolded);
    EXPECT_TRUE(fold->isVisible());
}

TEST(TitleBar, OnlyALeftReleaseForgetsTheRememberedScreen)
{
    HeadedDialog headed;
    Library* library = Library::GetInstance();
    library->SetLastScreenNumber(3);
    headed.Send(QEvent::MouseButtonRelease, QPoint(50, 10), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(library->GetLastScreenNumber(), 3);
    headed.Send(QEvent::MouseButtonRelease, QPoint(50, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(library->GetLastScreenNumber(), -1);
}

namespace {

// The user's ratio 2 in place of the screen's factor: every window needs
// its first scaling.
struct ManualRatio {
    ManualRatio()
    {
        Library::GetInstance()->SetAutoScreenResolution(false);
        Library::GetInstance()->SetScreenResolutionRatio(2.0f);
    }
    ~ManualRatio()
    {
        KqResizingWidgetInterface::SetPatternWindowLabelFonts({});
        KqResizingWidgetInterface::SetGarmentWindowLabelFonts({});
    }
};

// One view label created at the face size 10, recording what it is set to.
std::vector<KqResizingWidgetInterface::ViewLabelFont> RecordingLabel(int& faceSize)
{
    return {{[] { return 10; }, [&faceSize](int size) { faceSize = size; }}};
}

class CountingDialog : public KqDialog {
public:
    void OnScreenRescaled() override { ++rescaled; }
    int rescaled = 0;
};

} // namespace

// Shown on a screen of another factor, a main dock named after the 2D view
// rescales that view's label fonts and never the 3D view's.
TEST(TitleBar, AShownOwnerIsRescaledWithTheLabelFontsOfItsView)
{
    ManualRatio ratio;
    int pattern = 0;
    int garment = 0;
    KqResizingWidgetInterface::SetPatternWindowLabelFonts(RecordingLabel(pattern));
    KqResizingWidgetInterface::SetGarmentWindowLabelFonts(RecordingLabel(garment));
    // Any window that carries the scaling interface, as the docks do.
    KqCustomWidget dock(nullptr);
    dock.setObjectName(QStringLiteral("2D Pattern Window"));
    auto* layout = new QVBoxLayout(&dock);
    auto* bar = new TitleBar(&dock, QStringLiteral("2D"), 0, false, false, false);
    layout->addWidget(bar);
    dock.show();
    EXPECT_EQ(pattern, 20);
    EXPECT_EQ(garment, 0);
    EXPECT_FLOAT_EQ(bar->GetScaleFactor(), 2.0f);
}

// A left release on the bar rescales the dialog for its screen and tells
// the dialog; a dialog already scaled for it is left alone.
TEST(TitleBar, ALeftReleaseRescalesTheDialogAndRunsItsHook)
{
    ManualRatio ratio;
    CountingDialog dialog;
    auto* bar = new TitleBar(&dialog, QStringLiteral("Tool"), 0, true, false, false);
    dialog.SetTitleBar(bar);
    for (const int expected : {1, 1}) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
        EXPECT_EQ(dialog.rescaled, expected);
    }
}
