/*
 * Checks the push buttons and the spin boxes by driving real widgets with synthetic mouse, enter
 * and leave events and reading back sizes, icons, selected text and emitted signals. The push
 * button tests cover the grown size hint, which turns with the orientation, and the order of
 * signals on a release. The image button test follows one icon through an enter and a leave. The
 * spin box tests reach into the line edit inside each box, first for its visibility and then for
 * how a dialog's event filter treats the first and second press.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QPainter>

#include "KqWidget/KqCustomDoubleSpinBox.h"
#include "KqWidget/KqCustomPushButton.h"
#include "KqWidget/KqCustomSpinBox.h"
#include "KqWidget/KqDialog.h"
#include "KqWidget/KqPushButton.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Click;

namespace {

// One flat colour fills the pixmap, so a single sampled pixel such as (8, 8) tells which image an
// icon handed out.
QPixmap Filled(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

TEST(KqPushButton, AVerticalButtonSwapsTheGrownHint)
{
    KqPushButton button(QStringLiteral("LIBRARY"));
    EXPECT_EQ(button.objectName(), QStringLiteral("KqPushButton"));
    // The qualified call bypasses the override and gives the toolkit's own hint, the base that the
    // growth is measured from. A plain hint of 60 by 20 would become 70 by 35 here and 35 by 70
    // once vertical.
    const QSize plain = static_cast<QPushButton&>(button).QPushButton::sizeHint();
    EXPECT_EQ(button.sizeHint(), QSize(plain.width() + 10, plain.height() + 15));
    button.SetOrientation(KqPushButton::Vertical);
    EXPECT_EQ(button.sizeHint(), QSize(plain.height() + 15, plain.width() + 10));
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(button.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    // An unknown orientation is kept without a policy change and paints
    // untransformed, as a horizontal button does.
    button.SetOrientation(3);
    EXPECT_EQ(button.GetOrientation(), 3);
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(button.sizeHint(), QSize(plain.width() + 10, plain.height() + 15));
    button.resize(80, 30);
    // Rendered while the orientation is still 3, to be compared below with the same button at the
    // same size drawn horizontally.
    const QImage odd = button.grab().toImage();
    button.SetOrientation(KqPushButton::Horizontal);
    EXPECT_EQ(button.grab().toImage(), odd);
}

TEST(KqPushButton, ReleasesReportLeftAndRightClicksAfterTheButtonsOwnHandling)
{
    KqPushButton button(QStringLiteral("A"));
    button.resize(60, 20);
    button.setCheckable(true);
    // Both slots write to one list, so it holds the order across the two signals. The docking
    // entry also notes the checked state at that moment, which shows that the toggle has already
    // happened.
    QStringList order;
    QObject::connect(&button, &QPushButton::clicked, [&] { order << QStringLiteral("clicked"); });
    QObject::connect(&button, &KqPushButton::SignalForClickedDockingButton,
                     [&] { order << QStringLiteral("docking:%1").arg(button.isChecked() ? "checked" : "unchecked"); });
    QList<QPoint> popup;
    QObject::connect(&button, &KqPushButton::SignalForPopupMode, [&](QPoint position) { popup << position; });
    Click(&button, Qt::LeftButton);
    EXPECT_EQ(order, QStringList({QStringLiteral("clicked"), QStringLiteral("docking:checked")}));
    Click(&button, Qt::RightButton);
    ASSERT_EQ(popup.count(), 1);
    // The position is in global coordinates. Click aims at the centre of the button, so the centre
    // mapped to the screen is the expected value.
    EXPECT_EQ(popup[0], button.mapToGlobal(button.rect().center()));
    // A middle click must add nothing to either list: the popup count stays 1 and the order list
    // keeps its two entries from the left click.
    Click(&button, Qt::MiddleButton);
    EXPECT_EQ(popup.count(), 1);
    EXPECT_EQ(order.size(), 2);
}

TEST(KqCustomPushButton, TheMouseOverImageBecomesTheOnlyImage)
{
    QIcon icon;
    // Two colours tell the modes apart: red is the normal image, green the one for the mouse-over
    // state.
    icon.addPixmap(Filled(Qt::red), QIcon::Normal);
    icon.addPixmap(Filled(Qt::green), QIcon::Active);
    KqCustomPushButton button;
    button.setIconSize(QSize(16, 16));
    button.setIcon(icon);
    // Sent straight to the widget, so the test needs neither a visible window nor a real pointer.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.icon().pixmap(QSize(16, 16), QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::green));
    // Leaving takes the normal image of that one-image icon: still green.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.icon().pixmap(QSize(16, 16), QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::green));
    // A button without an icon keeps having none.
    KqCustomPushButton plain(QStringLiteral("Next"));
    QCoreApplication::sendEvent(&plain, &enter);
    EXPECT_TRUE(plain.icon().isNull());
    EXPECT_TRUE(plain.autoFillBackground());
}

TEST(KqCustomSpinBoxes, OpenNoMenuAndTheBorderlessStyleStepsByHundredths)
{
    KqCustomSpinBox spin;
    KqCustomDoubleSpinBox plain(nullptr);
    // The second argument is the style; 1 brings the step of 0.01 and the hidden line edit checked
    // below.
    KqCustomDoubleSpinBox arrows(nullptr, 1);
    for (QWidget* box : {static_cast<QWidget*>(&spin), static_cast<QWidget*>(&plain), static_cast<QWidget*>(&arrows)})
        EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_DOUBLE_EQ(plain.singleStep(), 1.0);
    EXPECT_TRUE(plain.styleSheet().isEmpty());
    EXPECT_DOUBLE_EQ(arrows.singleStep(), 0.01);
    EXPECT_EQ(arrows.GetStyle(), 1);
    // This is the object name that the toolkit gives the line edit inside a spin box.
    auto* field = arrows.findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isHidden());
    arrows.setValue(0.5);
    arrows.stepBy(1);
    EXPECT_DOUBLE_EQ(arrows.value(), 0.51);
    // Setting a style other than 1 is stored but leaves the step at 1.0.
    plain.SetStyle(2);
    EXPECT_EQ(plain.GetStyle(), 2);
    EXPECT_DOUBLE_EQ(plain.singleStep(), 1.0);
}

TEST(KqCustomSpinBoxes, TheFirstClickInADialogsFrameSelectsTheValue)
{
    KqDialog dialog;
    auto* frame = new QFrame(&dialog);
    auto* whole = new KqCustomSpinBox(frame);
    auto* decimal = new KqCustomDoubleSpinBox(frame);
    whole->setValue(42);
    decimal->setValue(1.5);
    dialog.InstallFilterOnChildFrames();
    dialog.show();
    for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(whole), static_cast<QAbstractSpinBox*>(decimal)}) {
        auto* field = box->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
        ASSERT_NE(field, nullptr);
        // The event goes to the inner line edit, because that is the widget a real click in the
        // number would hit.
        QuilvanixTest::SendMouse(field, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_EQ(field->selectedText(), box->text());
        QuilvanixTest::SendMouse(field, QEvent::MouseButtonRelease, Qt::LeftButton);
        // The second press goes on to the field and places the caret.
        QuilvanixTest::SendMouse(field, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_TRUE(field->selectedText().isEmpty());
    }
}
