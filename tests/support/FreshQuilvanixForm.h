#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QMainWindow>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>

#include "CommandSlot.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace QuilvanixTest {

// A main window built in the configured switch state, whose form members
// then point into a form set up afresh on a window of the test's own: the
// groups that construction ran can run again on untouched actions, with the
// switch states a test chooses, and still reach the window's views.
class FreshQuilvanixForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Quilvane::Quilvanix>();
        Quilvane::Ui::QuilvanixClass fresh;
        fresh.setupUi(&formHost);
        static_cast<Quilvane::Ui::QuilvanixClass&>(*window) = fresh;
        window->ForgetBuiltCommandGroups();
    }
    void TearDown() override { window.reset(); }

    void SetSwitch(int number, bool on) { Quilvane::Library::GetInstance()->SetPlugInEnabled(number, on); }
    // The fresh form's action or menu of that object name; null once deleted.
    QObject* FormObject(const char* name) const { return formHost.findChild<QObject*>(QLatin1String(name)); }
    QAction* FormAction(const char* name) const { return formHost.findChild<QAction*>(QLatin1String(name)); }

    QObject* Scene3D() const { return window->Get3DViewWidget()->GetScene(); }
    QObject* Scene2D() const { return window->Get2DViewWidget()->GetScene(); }

    // Declared first, so that the window goes before the form it points at.
    QMainWindow formHost;
    std::unique_ptr<Quilvane::Quilvanix> window;
};

// Whether the action's signal reaches the receiver's slot, or, when the
// receiver has no such slot, the action records the slot as missing.
// A connection found is taken apart by the check.
inline ::testing::AssertionResult IsWired(QAction* action, QObject* receiver, const char* slot,
                                          const char* signal = "triggered()")
{
    if (action == nullptr)
        return ::testing::AssertionFailure() << "no action for " << slot;
    if (receiver == nullptr)
        return ::testing::AssertionFailure() << "no receiver for " << slot;
    const QByteArray normalizedSlot = QMetaObject::normalizedSignature(slot);
    const QByteArray normalizedSignal = QMetaObject::normalizedSignature(signal);
    if (receiver->metaObject()->indexOfMethod(normalizedSlot.constData()) >= 0) {
        if (Quilvane::DisconnectCommandSlotNamed(action, normalizedSignal.constData(), receiver,
                                                 normalizedSlot.constData()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << action->objectName().toStdString() << " " << signal << " does not reach " << slot;
    }
    const QStringList missing = action->property("missingCommandSlot").toStringList();
    if (missing.contains(QString::fromLatin1(normalizedSlot)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << action->objectName().toStdString() << " records "
                                         << missing.join(QLatin1String(", ")).toStdString() << ", not " << slot;
}

// Whether the action was left without any command (a connection found is
// taken apart by the check).
inline bool IsUnwired(QAction* action)
{
    if (action == nullptr || !action->property("missingCommandSlot").toStringList().isEmpty())
        return false;
    const bool triggered = QObject::disconnect(action, "2triggered()", nullptr, nullptr);
    const bool toggled = QObject::disconnect(action, "2toggled(bool)", nullptr, nullptr);
    return !triggered && !toggled;
}

} // namespace QuilvanixTest
