/*
 * Puts a title row of icon, hidden check box, bold label and arrow on top of a frame's box layout,
 * and folds the content below when the arrow is pressed. SetTitle comes first: the check box and
 * image methods look up its widgets by object name among the direct children and find nothing
 * until it has run. The arrow's presses arrive through eventFilter, which flips the stored state
 * and passes it to SetSubItemsVisible. The check box reaches the frame's toggled() through a
 * connection kept only while the box is shown.
 */
#include "KqWidget/KqGroupFrame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

#include "KqWidget/FixedFrameStyle.h"
#include "KqWidget/SectionArrow.h"

namespace Quilvane {

namespace {

const QString kCheckBoxName = QStringLiteral("checkBox");

} // namespace

KqGroupFrame::KqGroupFrame(QWidget* parent) : QFrame(parent)
{
    ApplyFixedFrameStyle(this, QStringLiteral("KqGroupFrame"), QStringLiteral("QFrame#%1 {border: none;}"));
}

KqGroupFrame::~KqGroupFrame() = default;

void KqGroupFrame::SetTitle(const QString& title)
{
    // The form must have set a box layout before this call; the cast is null for a missing layout
    // and for a grid or form layout.
    auto* boxLayout = qobject_cast<QBoxLayout*>(layout());
    if (boxLayout == nullptr)
        return;
    auto* titleLayout = new QHBoxLayout();
    titleLayout->setObjectName(QStringLiteral("titleLayout"));
    titleLayout->setSpacing(6);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    QFont bold;
    bold.setPointSize(9);
    bold.setWeight(QFont::Bold);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgLabel"));
    image->setPixmap(QPixmap(QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.png")));
    titleLayout->addWidget(image);

    auto* checkBox = new QCheckBox(this);
    checkBox->setObjectName(kCheckBoxName);
    // Checked before any connection exists, so this start value isn't repeated as toggled().
    checkBox->setChecked(true);
    checkBox->setVisible(false);
    titleLayout->addWidget(checkBox);

    auto* titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(bold);
    titleLabel->setText(title);
    titleLayout->addWidget(titleLabel);

    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QLabel* arrow = CreateSectionArrow(this, SectionArrowClose);
    titleLayout->addWidget(arrow);

    expanded = true;
    SetSubItemsVisible(true);
    arrow->installEventFilter(this);
    boxLayout->insertLayout(0, titleLayout);
}

void KqGroupFrame::SetSubItemsVisible(bool visible)
{
    for (QObject* child : children()) {
        // QLabel derives from QFrame, so the second cast is needed: without it the icon, title and
        // arrow would vanish with the content and nothing would be left to press.
        auto* frame = qobject_cast<QFrame*>(child);
        if (frame != nullptr && qobject_cast<QLabel*>(frame) == nullptr)
            frame->setVisible(visible);
    }
}

QCheckBox* KqGroupFrame::FindCheckBox() const
{
    return findChild<QCheckBox*>(kCheckBoxName, Qt::FindDirectChildrenOnly);
}

bool KqGroupFrame::IsCheckBoxVisible() const
{
    const QCheckBox* checkBox = FindCheckBox();
    return checkBox != nullptr && !checkBox->isHidden();
}

void KqGroupFrame::SetChecked(bool checked)
{
    QCheckBox* checkBox = FindCheckBox();
    if (checkBox == nullptr)
        return;
    // Only the user's clicks are repeated as the frame's toggled().
    const bool wasConnected = disconnect(checkBox, &QCheckBox::toggled, this, &KqGroupFrame::toggled);
    checkBox->setChecked(checked);
    if (wasConnected)
        connect(checkBox, &QCheckBox::toggled, this, &KqGroupFrame::toggled, Qt::UniqueConnection);
}

void KqGroupFrame::SetCheckBoxVisible(bool visible)
{
    QCheckBox* checkBox = FindCheckBox();
    if (checkBox == nullptr)
        return;
    // Its own shown state, not the window's: a dialog sets it up before it
    // shows, and the check box must not repeat its clicks while hidden.
    if (visible && checkBox->isHidden())
        connect(checkBox, &QCheckBox::toggled, this, &KqGroupFrame::toggled, Qt::UniqueConnection);
    else if (!visible && !checkBox->isHidden())
        disconnect(checkBox, &QCheckBox::toggled, this, &KqGroupFrame::toggled);
    // Comes last, because both tests above compare the wanted state with the old one.
    checkBox->setVisible(visible);
}

void KqGroupFrame::SetImageVisible(bool visible)
{
    if (auto* image = findChild<QLabel*>(QStringLiteral("imgLabel"), Qt::FindDirectChildrenOnly))
        image->setVisible(visible);
}

bool KqGroupFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("subLabel")) {
        // Takes a press of any mouse button. An open section goes from true to false, gets the
        // SectionArrowOpen picture and hides its content; the next press reverses all three.
        expanded = !expanded;
        if (auto* arrow = qobject_cast<QLabel*>(watched))
            arrow->setPixmap(QPixmap(QString::fromLatin1(expanded ? SectionArrowClose : SectionArrowOpen)));
        SetSubItemsVisible(expanded);
    }
    // The label sees the press as well.
    return false;
}

} // namespace Quilvane
