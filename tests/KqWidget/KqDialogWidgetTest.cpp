#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "KqWidget/KqCustomWidget.h"
#include "KqWidget/KqDialog.h"

using namespace Quilvane;

namespace {

// A dialog with two spin boxes in a frame within a frame, one directly on
// the dialog and one in a group box.
struct SpinBoxDialog {
    SpinBoxDialog()
    {
        auto* outer = new QFrame(&dialog);
        auto* inner = new QFrame(outer);
        a = new QSpinBox(inner);
        b = new QDoubleSpinBox(outer);
        direct = new QSpinBox(&dialog);
        auto* group = new QGroupBox(outer);
        grouped = new QSpinBox(group);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(outer);
        layout->addWidget(direct);
        new QVBoxLayout(outer);
        outer->layout()->addWidget(inner);
        outer->layout()->addWidget(b);
        outer->layout()->addWidget(group);
        new QVBoxLayout(inner);
        inner->layout()->addWidget(a);
        for (QSpinBox* box : {a, direct, grouped})
            box->setRange(0, 99999);
        a->setValue(123);
        b->setValue(4.5);
        direct->setValue(678);
        grouped->setValue(910);
        dialog.InstallFilterOnChildFrames();
        dialog.show();
        // Focus moves with the clicks only in the active window.
        dialog.activateWindow();
        QApplication::processEvents();
    }

    // A click into the middle of the spin box's field. The window system's
    // press gives the focus first; a sent one does not.
    static void Click(QAbstractSpinBox* box)
    {
        QLineEdit* field = box->findChild<QLineEdit*>();
        if (box->isEnabled())
            box->setFocus(Qt::MouseFocusReason);
        const QPointF at(field->width() / 2.0, field->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(field, &release);
    }
    static bool AllSelected(QAbstractSpinBox* box)
    {
        QLineEdit* field = box->findChild<QLineEdit*>();
        return field->hasSelectedText() && field->selectedText() == field->text();
    }

    KqDialog dialog;
    QSpinBox* a = nullptr;
    QDoubleSpinBox* b = nullptr;
    QSpinBox* direct = nullptr;
    QSpinBox* grouped = nullptr;
};

} // namespace

TEST(KqDialog, FirstClickIntoASpinBoxOfAFrameSelectsItsValueAndTheSecondPlacesTheCaret)
{
    SpinBoxDialog d;
    SpinBoxDialog::Click(d.a);
    EXPECT_TRUE(SpinBoxDialog::AllSelected(d.a));
    SpinBoxDialog::Click(d.a);
    EXPECT_FALSE(d.a->findChild<QLineEdit*>()->hasSelectedText());

    // A, B, A: every click comes to a field other than the last one.
    for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(d.b), static_cast<QAbstractSpinBox*>(d.a),
                                  static_cast<QAbstractSpinBox*>(d.b)}) {
        SpinBoxDialog::Click(box);
        EXPECT_TRUE(SpinBoxDialog::AllSelected(box)) << box->text().toStdString();
    }

    // Forgetting the remembered field makes the next click select again.
    SpinBoxDialog::Click(d.b);
    ASSERT_FALSE(d.b->findChild<QLineEdit*>()->hasSelectedText());
    d.dialog.SetLastClickedLineEdit(nullptr);
    SpinBoxDialog::Click(d.b);
    EXPECT_TRUE(SpinBoxDialog::AllSelected(d.b));
}

TEST(KqDialog, SpinBoxesOutsideFramesAndDisabledOnesKeepQtsClicks)
{
    SpinBoxDialog d;
    SpinBoxDialog::Click(d.direct);
    EXPECT_FALSE(SpinBoxDialog::AllSelected(d.direct));
    SpinBoxDialog::Click(d.grouped);
    EXPECT_FALSE(SpinBoxDialog::AllSelected(d.grouped));
    d.a->setEnabled(false);
    SpinBoxDialog::Click(d.a);
    EXPECT_FALSE(SpinBoxDialog::AllSelected(d.a));
}

TEST(KqDialog, AutoAcceptClosesTheDialogASecondAfterItIsActivated)
{
    KqDialog dialog;
    dialog.SetAutoAccept(true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_GE(clock.elapsed(), 900);
}

TEST(KqCustomWidget, PaintsItsPictureOverItsWholeArea)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("red.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
               "<rect width='10' height='10' fill='#ff0000'/></svg>");
    file.close();

    for (const QString& path : {svg, QString(), folder.filePath(QStringLiteral("missing.svg"))}) {
        KqCustomWidget widget(nullptr);
        widget.resize(40, 20);
        widget.SetBackgroundImagePath(path);
        EXPECT_EQ(widget.GetBackgroundImagePath(), path);
        const QImage shot = widget.grab().toImage();
        // The picture is stretched to the widget's size, corners included.
        for (const QPoint& at : {QPoint(1, 1), QPoint(38, 18), QPoint(20, 10)})
            EXPECT_EQ(shot.pixelColor(at) == QColor(Qt::red), path == svg) << path.toStdString();
    }
}
