/*
 * Provides a collapsible frame with a check box in its title and an arrow that shows or hides the
 * content. The form needs a box layout before SetTitle, which puts the title row on top. A press
 * on the arrow flips the expanded state, which is applied to the direct child frames and then
 * signalled.
 */
#include "KqWidget/KqGroupBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

#include "KqWidget/FixedFrameStyle.h"
#include "KqWidget/SectionArrow.h"

namespace Quilvane {

KqGroupBox::KqGroupBox(QWidget* parent) : QFrame(parent)
{
    ApplyFixedFrameStyle(this, QStringLiteral("KqGroupBox"), QStringLiteral("QFrame#%1 {border: none;}"));
    titleCheckBox = new QCheckBox(this);
    titleCheckBox->setObjectName(QStringLiteral("titleCheckBox"));
    titleCheckBox->setMinimumSize(150, 15);
    titleCheckBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    titleCheckBox->setChecked(false);
    connect(titleCheckBox, &QCheckBox::stateChanged, this, &KqGroupBox::OnChangeCheckStatus);
}

KqGroupBox::~KqGroupBox() = default;

// Without a box layout nothing happens, not even the text is set. Each call adds a new row, so
// call it once during set-up.
void KqGroupBox::SetTitle(const QString& title)
{
    auto* boxLayout = qobject_cast<QBoxLayout*>(layout());
    if (boxLayout == nullptr)
        return;
    static_cast<QObject*>(this)->setObjectName(title);

    auto* titleLayout = new QHBoxLayout();
    titleLayout->setObjectName(QStringLiteral("titleLayout"));
    titleLayout->setSpacing(6);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleCheckBox->setText(title);
    titleLayout->addWidget(titleCheckBox);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QLabel* arrow = CreateSectionArrow(this, SectionArrowOpen);
    titleLayout->addWidget(arrow);

    // Brings the arrow and the frames present now into line with the current state; frames added
    // later follow at the next change.
    SetSubMenuVisible(expanded);
    arrow->installEventFilter(this);
    boxLayout->insertLayout(0, titleLayout);
}

bool KqGroupBox::IsChecked() const
{
    return titleCheckBox->isChecked();
}

void KqGroupBox::SetChecked(bool checked)
{
    titleCheckBox->setChecked(checked);
}

// Only direct children are visited. The title check box is not a QFrame, so it stays visible when
// the box is collapsed.
void KqGroupBox::SetSubMenuVisible(bool visible)
{
    expanded = visible;
    for (QObject* child : children()) {
        auto* frame = qobject_cast<QFrame*>(child);
        if (frame == nullptr)
            continue;
        // A label the form put straight into the box turns into an arrow too.
        if (auto* label = qobject_cast<QLabel*>(frame))
            label->setPixmap(QPixmap(QString::fromLatin1(visible ? SectionArrowClose : SectionArrowOpen)));
        else
            frame->setVisible(visible);
    }
    Q_EMIT ChangeSubMenuVisibleStatus(visible);
}

bool KqGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || watched->objectName() != QLatin1String("subLabel"))
        return false;
    const bool open = !expanded;
    SetSubMenuVisible(open);
    // Sent only for a press, after ChangeSubMenuVisibleStatus, so listeners can tell a user's
    // toggle from a call in code.
    Q_EMIT ChangeVisibleStatus(open);
    return true;
}

void KqGroupBox::OnChangeCheckStatus(int state)
{
    // The state is a Qt::CheckState value: 0 for unchecked, 2 for checked. SetChecked leads here
    // too when it changes the value.
    Q_EMIT ChangeCheckStatus(state);
}

} // namespace Quilvane
