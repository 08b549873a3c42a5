#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <vector>

#include "KqWidget/KqRadioButton.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// The values a bool signal of the sender carried, in order.
template <typename Sender, typename Signal>
std::shared_ptr<std::vector<bool>> Record(Sender* sender, Signal signal)
{
    auto values = std::make_shared<std::vector<bool>>();
    QObject::connect(sender, signal, [values](bool value) { values->push_back(value); });
    return values;
}

// A click on the switch's indicator, where the radio button takes it; its
// centre may lie past the text.
void Click(QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    const QPoint indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
    QuilvanixTest::SendMouse(radio, QEvent::MouseButtonPress, Qt::LeftButton, indicator);
    QuilvanixTest::SendMouse(radio, QEvent::MouseButtonRelease, Qt::LeftButton, indicator);
}

} // namespace

TEST(KqRadioButton, ClicksSwitchItOnAndNeverOff)
{
    KqRadioButton button;
    QRadioButton* radio = button.GetRadioButton();
    EXPECT_FALSE(button.IsChecked());
    EXPECT_EQ(radio->text(), QStringLiteral("Off"));

    auto toggles = Record(radio, &QRadioButton::toggled);
    Click(radio);
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(radio->text(), QStringLiteral("On"));
    EXPECT_EQ(*toggles, std::vector<bool>({true}));

    // The click unchecks the switch for a moment and the latch checks it again.
    Click(radio);
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(radio->text(), QStringLiteral("On"));
    EXPECT_EQ(*toggles, std::vector<bool>({true, false, true}));
    Click(radio);
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(radio->text(), QStringLiteral("On"));
}

TEST(KqRadioButton, SettersAndOnClickReachOnWithTheTextTheyPromise)
{
    {
        // SetChecked(false) re-checks the switch while the latch is away from
        // it, so the text stays "Off" on a control that never was on.
        KqRadioButton button;
        button.SetChecked(false);
        EXPECT_TRUE(button.IsChecked());
        EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("Off"));
    }
    {
        KqRadioButton button;
        button.SetChecked(true);
        EXPECT_TRUE(button.IsChecked());
        EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("On"));
        button.SetChecked(false);
        EXPECT_TRUE(button.IsChecked());
        EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("On"));
    }
    {
        KqRadioButton button;
        button.SetButtonChecked(true);
        EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("On"));
        button.SetButtonChecked(false);
        EXPECT_TRUE(button.IsChecked());
    }
    {
        KqRadioButton button;
        button.OnClick();
        EXPECT_TRUE(button.IsChecked());
        EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("Off"));
        // The latch is connected again afterwards.
        Click(button.GetRadioButton());
        EXPECT_TRUE(button.IsChecked());
        EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("On"));
    }
}

TEST(KqRadioButton, ClickOnAnOnSwitchRunsTheLatchTwiceAndDisconnectingStopsIt)
{
    // Typed editors override the latch; the count shows how often it runs.
    struct CountingButton : KqRadioButton {
        int runs = 0;
        void OnCheckValue() override
        {
            ++runs;
            KqRadioButton::OnCheckValue();
        }
    } button;
    button.SetCheckSignalConnected(true);
    button.SetChecked(true);
    button.SetCheckSignalConnected(true);
    button.runs = 0;
    Click(button.GetRadioButton());
    // The unchecking click and the re-check, each once, however often the
    // latch was connected.
    EXPECT_EQ(button.runs, 2);
    EXPECT_TRUE(button.IsChecked());

    button.SetCheckSignalConnected(false);
    Click(button.GetRadioButton());
    EXPECT_FALSE(button.IsChecked());
    EXPECT_EQ(button.runs, 2);
}

TEST(KqRadioButton, CaptionShowsOnlyWhenGivenAndTheFormKeepsItsNames)
{
    KqRadioButton plain;
    EXPECT_TRUE(plain.label->isHidden());
    EXPECT_EQ(plain.objectName(), QStringLiteral("KqRadioButton"));
    EXPECT_EQ(plain.GetBaseLayout()->objectName(), QStringLiteral("baseLayout"));
    EXPECT_EQ(plain.GetRadioButton()->objectName(), QStringLiteral("radioButton"));
    EXPECT_FALSE(plain.GetRadioButton()->autoExclusive());

    KqRadioButton captioned(QStringLiteral("Fold Arrangement"));
    EXPECT_FALSE(captioned.label->isHidden());
    EXPECT_EQ(captioned.label->text(), QStringLiteral("Fold Arrangement"));
}

TEST(KqRadioButton, SubItemTriggeredComesOnlyFromItsEmitter)
{
    KqRadioButton button;
    auto subItems = Record(&button, &KqRadioButton::SubItemTriggered);
    auto checks = Record(&button, &KqRadioButton::CheckTriggered);
    Click(button.GetRadioButton());
    EXPECT_TRUE(subItems->empty());
    button.EmitSubItemTriggered(true);
    EXPECT_EQ(*subItems, std::vector<bool>({true}));
    EXPECT_TRUE(checks->empty());
}

TEST(KqRadioButton, InitializeRebuildsOneFormThatStillLatches)
{
    KqRadioButton button;
    button.Initialize();
    EXPECT_EQ(button.findChildren<QRadioButton*>().size(), 1);
    EXPECT_EQ(button.layout(), button.GetBaseLayout());
    Click(button.GetRadioButton());
    Click(button.GetRadioButton());
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(button.GetRadioButton()->text(), QStringLiteral("On"));
}
