/*
 * Checks a row made of a named label, and which mouse events leave it as a signal. A release on
 * the row or its label is turned into SignalMouseButtonRelease before the row's own release
 * handler sees it, while a press goes to that handler. A subclass that counts its handler calls
 * makes the difference visible.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>

#include "AssetBrowser/FinderWidget.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::SendMouse;

namespace {

// Counts what reaches the widget's own mouse handling.
class CountingFinderWidget : public FinderWidget {
public:
    int ownReleases = 0;
    int ownPresses = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Counts first, then hands on to the base class, so the row behaves as it would without
        // the counter.
        ++ownReleases;
        FinderWidget::mouseReleaseEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        ++ownPresses;
        FinderWidget::mousePressEvent(event);
    }
};

} // namespace

TEST(FinderWidget, ShowsItsTextInTheNamedLabel)
{
    FinderWidget row;
    row.SetText(QStringLiteral("Avatar"));
    auto* label = row.findChild<QLabel*>(QStringLiteral("FinderWidgetLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Avatar"));
    EXPECT_EQ(label->contentsMargins(), QMargins(10, 0, 0, 0));
    EXPECT_EQ(label->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(label->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

TEST(FinderWidget, AReleaseOnTheRowOrItsLabelReachesTheSlotButNotTheRowsOwnHandling)
{
    CountingFinderWidget row;
    row.resize(200, 24);
    QList<std::pair<Qt::MouseButton, QPoint>> released;
    QObject::connect(&row, &FinderWidget::SignalMouseButtonRelease, [&released](QMouseEvent* event) {
        // Button and position are copied because the event is valid only during the call.
        released << std::make_pair(event->button(), event->position().toPoint());
    });

    SendMouse(&row, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 6));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0].first, Qt::RightButton);
    EXPECT_EQ(released[0].second, QPoint(5, 6));
    // Zero here, with one signal received, shows that the release was taken before normal
    // delivery.
    EXPECT_EQ(row.ownReleases, 0);

    // The label does not take mouse events, so they go on to the row.
    SendMouse(row.GetLabel(), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(released.size(), 2);
    EXPECT_EQ(row.ownReleases, 0);

    // Presses are the row's own.
    SendMouse(&row, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(row.ownPresses, 1);
    EXPECT_EQ(released.size(), 2);
}
