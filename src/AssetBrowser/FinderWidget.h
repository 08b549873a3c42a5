#pragma once

#include <QString>
#include <QWidget>

class QEvent;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QObject;

namespace Quilvane {

// A row of the asset browser's list view: one text label. Mouse-button
// releases anywhere on the row leave as a signal and go no further, so the
// list decides what a release means.
class FinderWidget : public QWidget {
    Q_OBJECT
public:
    FinderWidget();

    void SetText(const QString& text);
    QLabel* GetLabel() const { return m_pLabel; }

Q_SIGNALS:
    void SignalMouseButtonRelease(QMouseEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* m_pLayout = nullptr;
    QLabel* m_pLabel = nullptr;
};

} // namespace Quilvane
