/*
 * Shows one line of text as a list row and turns mouse-button releases on it into a signal. The
 * row filters its own events: a release is emitted and stopped there, while other events take the
 * usual path.
 */
#include "AssetBrowser/FinderWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace Quilvane {

namespace {
// The label's text starts this far from the row's left edge.
constexpr int kLabelLeftMargin = 10;
} // namespace

FinderWidget::FinderWidget() : QWidget(nullptr)
{
    // An object's event filters run before its own handlers, so the row sees a release before
    // QWidget does.
    installEventFilter(this);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("FinderWidgetLabel"));
    m_pLabel->setContentsMargins(kLabelLeftMargin, 0, 0, 0);
    m_pLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pLayout->addWidget(m_pLabel, 0);
}

void FinderWidget::SetText(const QString& text)
{
    m_pLabel->setText(text);
}

bool FinderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease) {
        // The event belongs to Qt and lives only while it is being delivered, so receivers must
        // not keep the pointer.
        Q_EMIT SignalMouseButtonRelease(static_cast<QMouseEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Quilvane
