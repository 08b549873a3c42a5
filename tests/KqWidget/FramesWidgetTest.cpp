/*
 * Checks the frame widgets that forms build on: their fixed names and style rules, and the title
 * row, folding and check box of KqGroupBox and KqGroupFrame. The tests reach the inner parts by
 * object name and drive them with clicks or with events passed straight to eventFilter(). The two
 * titled classes differ: the box starts folded and takes its title as object name, while the frame
 * starts open and keeps its name. The box needs a box layout in place when SetTitle() runs, or it
 * gets no title row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "KqWidget/KqGroupBox.h"
#include "KqWidget/KqGroupFrame.h"
#include "KqWidget/KqOutterFrame.h"
#include "KqWidget/KqSubFrame.h"
#include "KqWidget/KqSubInnerFrame.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// Form code names a frame through a pointer of the frame's own type.
template <typename Frame>
std::unique_ptr<QFrame> MakeNamedByForm()
{
    auto frame = std::make_unique<Frame>();
    // Called on the frame's own type, where the class's own setObjectName() hides QObject's, which
    // isn't virtual; through a QFrame pointer this call would rename the frame.
    frame->setObjectName(QStringLiteral("frame_Inner"));
    return frame;
}

QImage ImageOf(const QLabel* label)
{
    // QPixmap has no equality operator, so pictures are compared as QImage, which compares pixels.
    return label->pixmap().toImage();
}

} // namespace

TEST(Frames, FormsCannotRenameAFrameSoItsStyleRuleStillSelectsIt)
{
    struct Case {
        std::function<std::unique_ptr<QFrame>()> make;
        const char* name;
        const char* style;
    };
    // The theme's defaults fill the colours.
    const std::vector<Case> cases = {
        {MakeNamedByForm<KqOutterFrame>, "frame_Outter",
         "QFrame#frame_Outter {background: #252526; border: 1px solid #0c0c0d;}"},
        {MakeNamedByForm<KqSubFrame>, "frame_Sub",
         "QFrame#frame_Sub {background-color: #19191a; border: 1px solid; border-color: #313133; "
         "border-bottom-color: #141414; border-right-color: #141414;}"},
        {MakeNamedByForm<KqSubInnerFrame>, "frame_SubInner",
         "QFrame#frame_SubInner {background: #252526; border: 1px solid; border-color: #313133; "
         "border-bottom-color: #141414; border-right-color: #141414;}"},
        {MakeNamedByForm<KqGroupBox>, "KqGroupBox", "QFrame#KqGroupBox {border: none;}"},
        {MakeNamedByForm<KqGroupFrame>, "KqGroupFrame", "QFrame#KqGroupFrame {border: none;}"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QFrame> frame = c.make();
        EXPECT_EQ(frame->objectName(), QLatin1String(c.name));
        // The rule selects by object name, so the name in each selector has to be the one checked
        // above; a frame with another name would lose its look.
        EXPECT_EQ(frame->styleSheet(), QLatin1String(c.style));
        // A rename through QObject still works.
        static_cast<QObject*>(frame.get())->setObjectName(QStringLiteral("renamed"));
        EXPECT_EQ(frame->objectName(), QStringLiteral("renamed"));
    }
}

TEST(KqGroupBox, ATitleNeedsABoxLayout)
{
    KqGroupBox box;
    // With no layout the title goes nowhere: no arrow is made, the check box has no text and the
    // object name stays KqGroupBox.
    box.SetTitle(QStringLiteral("Garment"));
    EXPECT_EQ(box.objectName(), QStringLiteral("KqGroupBox"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("subLabel")), nullptr);
    auto* checkBox = box.findChild<QCheckBox*>(QStringLiteral("titleCheckBox"));
    ASSERT_NE(checkBox, nullptr);
    EXPECT_TRUE(checkBox->text().isEmpty());
}

TEST(KqGroupBox, TheTitledSectionStartsCollapsedAndTheArrowTogglesIt)
{
    QWidget window;
    auto* box = new KqGroupBox(&window);
    auto* layout = new QVBoxLayout(box);
    auto* content = new KqSubFrame(box);
    auto* list = new QListWidget(box);
    auto* plain = new QWidget(box);
    auto* formLabel = new QLabel(QStringLiteral("note"), box);
    for (QWidget* child :
         {static_cast<QWidget*>(content), static_cast<QWidget*>(list), plain, static_cast<QWidget*>(formLabel)})
        layout->addWidget(child);
    // The children are in place before the title is set. The sub-frame and the list are folded
    // away, the plain widget and the label are not.
    box->SetTitle(QStringLiteral("Garment"));
    // Ticking the box doesn't open the section; folding and the check state are separate.
    box->SetChecked(true);
    window.show();

    EXPECT_EQ(box->objectName(), QStringLiteral("Garment"));
    auto* arrow = box->findChild<QLabel*>(QStringLiteral("subLabel"));
    ASSERT_NE(arrow, nullptr);
    // The title row sits above the content.
    auto* titleRow = qobject_cast<QLayout*>(layout->itemAt(0)->layout());
    ASSERT_NE(titleRow, nullptr);
    EXPECT_EQ(titleRow->objectName(), QStringLiteral("titleLayout"));
    EXPECT_TRUE(content->isHidden());
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(plain->isHidden());
    EXPECT_FALSE(formLabel->isHidden());
    EXPECT_EQ(ImageOf(formLabel), ImageOf(arrow));

    std::vector<std::pair<char, bool>> signals;
    // Both signals write into one list, so it records their order as well: first the sub-menu
    // signal, then the visibility one, each with the new state.
    QObject::connect(box, &KqGroupBox::ChangeSubMenuVisibleStatus, [&](bool v) { signals.push_back({'s', v}); });
    QObject::connect(box, &KqGroupBox::ChangeVisibleStatus, [&](bool v) { signals.push_back({'v', v}); });
    // The right button toggles too; the next click, with the helper's default button, folds the
    // section again.
    QuilvanixTest::Click(arrow, Qt::RightButton);
    EXPECT_EQ(signals, (std::vector<std::pair<char, bool>>{{'s', true}, {'v', true}}));
    EXPECT_FALSE(content->isHidden());
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(ImageOf(formLabel), ImageOf(arrow));
    signals.clear();
    QuilvanixTest::Click(arrow);
    EXPECT_EQ(signals, (std::vector<std::pair<char, bool>>{{'s', false}, {'v', false}}));
    EXPECT_TRUE(content->isHidden());
    // The arrow itself never sees the press.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // True stops the event at the filter, so the label's own handler doesn't run. KqGroupFrame
    // returns false for the same press.
    EXPECT_TRUE(box->eventFilter(arrow, &press));
    EXPECT_FALSE(box->eventFilter(content, &press));
}

TEST(KqGroupBox, TheTitleCheckBoxReportsItsCheckState)
{
    KqGroupBox box;
    new QVBoxLayout(&box);
    box.SetTitle(QStringLiteral("Trims"));
    std::vector<int> states;
    QObject::connect(&box, &KqGroupBox::ChangeCheckStatus, [&](int state) { states.push_back(state); });
    auto* checkBox = box.findChild<QCheckBox*>(QStringLiteral("titleCheckBox"));
    checkBox->click();
    EXPECT_TRUE(box.IsChecked());
    checkBox->click();
    // A call from code is reported as well: the two clicks give 2 and 0, and this adds another 2.
    box.SetChecked(true);
    EXPECT_EQ(states, (std::vector<int>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
}

TEST(KqGroupFrame, OnlyTheUsersClicksOnAShownCheckBoxAreRepeated)
{
    KqGroupFrame untitled;
    untitled.SetChecked(false);
    untitled.SetCheckBoxVisible(true);
    EXPECT_FALSE(untitled.IsCheckBoxVisible());

    KqGroupFrame frame;
    new QVBoxLayout(&frame);
    frame.SetTitle(QStringLiteral("Options"));
    int toggles = 0;
    QObject::connect(&frame, &KqGroupFrame::toggled, [&] { ++toggles; });
    auto* checkBox = frame.findChild<QCheckBox*>(QStringLiteral("checkBox"));
    ASSERT_NE(checkBox, nullptr);
    EXPECT_TRUE(checkBox->isChecked());
    EXPECT_FALSE(frame.IsCheckBoxVisible());
    frame.SetChecked(false);
    // click() works on a hidden check box too and changes its state, but toggled stays quiet until
    // the check box is set visible.
    checkBox->click();
    EXPECT_EQ(toggles, 0);

    // Set up before the frame is shown, and twice: still one repeat per click.
    frame.SetCheckBoxVisible(true);
    // If the second call connected again, one click would count twice and toggles would be 2
    // below.
    frame.SetCheckBoxVisible(true);
    EXPECT_TRUE(frame.IsCheckBoxVisible());
    checkBox->click();
    EXPECT_EQ(toggles, 1);
    // SetChecked(false), the hidden click and the counted click leave the check box unticked, so
    // this is a real change, yet toggles stays at 1: changes made by code aren't repeated.
    frame.SetChecked(true);
    EXPECT_TRUE(checkBox->isChecked());
    EXPECT_EQ(toggles, 1);
    checkBox->click();
    EXPECT_EQ(toggles, 2);

    frame.SetCheckBoxVisible(false);
    checkBox->click();
    EXPECT_EQ(toggles, 2);
}

TEST(KqGroupFrame, TheArrowFoldsTheContentFramesAndTheLabelSeesThePress)
{
    QWidget window;
    auto* frame = new KqGroupFrame(&window);
    auto* layout = new QVBoxLayout(frame);
    auto* content = new KqSubFrame(frame);
    layout->addWidget(content);
    frame->SetTitle(QStringLiteral("Options"));
    window.show();
    auto* arrow = frame->findChild<QLabel*>(QStringLiteral("subLabel"));
    auto* title = frame->findChild<QLabel*>(QStringLiteral("titleLabel"));
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Options"));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(frame->objectName(), QStringLiteral("KqGroupFrame"));
    EXPECT_TRUE(content->isVisible());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.setAccepted(false);
    // False lets the press go on to the label, and the fold has still happened. The next click
    // opens the content again.
    EXPECT_FALSE(frame->eventFilter(arrow, &press));
    EXPECT_TRUE(content->isHidden());
    EXPECT_FALSE(title->isHidden());
    QuilvanixTest::Click(arrow);
    EXPECT_FALSE(content->isHidden());

    frame->SetImageVisible(false);
    EXPECT_TRUE(frame->findChild<QLabel*>(QStringLiteral("imgLabel"))->isHidden());
}
