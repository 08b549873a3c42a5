#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QPropertyAnimation>

#include "Source/Common/KqAssert.h"

namespace Quilvane {

// Restarts an overlay item's movement from one value to another; false,
// after the assertion, when the item has no such animation.
inline bool RunPropertyAnimation(QPropertyAnimation* animation, const QPointF& from, const QPointF& to,
                                 QEasingCurve::Type easing, int milliseconds)
{
    KQ_ASSERT(animation != nullptr);
    if (animation == nullptr)
        return false;
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(easing);
    animation->setDuration(milliseconds);
    animation->start();
    return true;
}

} // namespace Quilvane
