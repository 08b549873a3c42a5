/*
 * Builds the small arrow label of a section header, which the section then owns.
 */
#include "KqWidget/SectionArrow.h"

#include <QLabel>
#include <QPixmap>

namespace Quilvane {

QLabel* CreateSectionArrow(QWidget* section, const char* arrow)
{
    auto* label = new QLabel(section);
    label->setObjectName(QStringLiteral("subLabel"));
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHeightForWidth(label->sizePolicy().hasHeightForWidth());
    label->setSizePolicy(policy);
    // The fixed policy follows the pixmap's size, but these limits keep it within 15 to 20 by 10
    // to 12 pixels.
    label->setMinimumSize(15, 10);
    label->setMaximumSize(20, 12);
    label->setPixmap(QPixmap(QString::fromLatin1(arrow)));
    return label;
}

} // namespace Quilvane
