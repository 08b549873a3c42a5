/*
 * Checks that a font query answers false in a process without a graphical application, and that
 * one function both makes and removes a signal connection given by name, with its result telling
 * whether that worked.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include "Source/Common/InterfaceUtility.h"
#include "Source/Common/SignalUtility.h"

using namespace Quilvane;

TEST(InterfaceUtilityTest, DisplayChecksAnswerFalseWithoutAGraphicalApplication)
{
    EXPECT_FALSE(IsFontFamilyInstalled("DejaVu Sans"));
}

TEST(InterfaceUtilityTest, SignalsConnectAndDisconnectByName)
{
    QObject sender;
    QTimer receiver;
    // A minute is far longer than the test, so isActive() shows only whether start() was called.
    receiver.setInterval(60000);
    EXPECT_TRUE(ConnectOrDisconnect(&sender, SIGNAL(objectNameChanged(QString)), &receiver, SLOT(start()), true));
    sender.setObjectName("first");
    EXPECT_TRUE(receiver.isActive());

    receiver.stop();
    EXPECT_TRUE(ConnectOrDisconnect(&sender, SIGNAL(objectNameChanged(QString)), &receiver, SLOT(start()), false));
    sender.setObjectName("second");
    EXPECT_FALSE(receiver.isActive());
    EXPECT_FALSE(ConnectOrDisconnect(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(start()), true));
}
