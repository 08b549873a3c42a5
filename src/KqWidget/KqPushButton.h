#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

namespace Quilvane {

class KqDockWidget;

// A push button that can lie on its side (its text then reads upwards or
// downwards), can stand for a dock panel and reports left and right releases
// through signals of its own. The kit's style sheets select it by its object
// name "KqPushButton".
class KqPushButton : public QPushButton {
    Q_OBJECT
public:
    enum Orientation { Horizontal = 1, Vertical = 2 };

    KqPushButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    KqPushButton(const QString& text, QWidget* parent = nullptr);
    KqPushButton(KqDockWidget* dock, const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    KqPushButton(KqDockWidget* dock, const QString& text, QWidget* parent = nullptr);
    explicit KqPushButton(QWidget* parent = nullptr);

    // Object name, horizontal, not mirrored, no dock.
    void Init();

    // 1 horizontal, 2 vertical; either also sets the matching size policy,
    // any other value is kept without one (and paints untransformed).
    void SetOrientation(int orientation);
    int GetOrientation() const { return orientation; }
    // Turns the content by a half turn (horizontal) or paints it the other
    // way up (vertical).
    void SetMirrored(bool value) { mirrored = value; }
    bool IsMirrored() const { return mirrored; }
    // A null dock keeps the one already set.
    void SetDock(KqDockWidget* value);
    void ClearDock() { dock = nullptr; }
    KqDockWidget* GetDock() const { return dock; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void SignalForClickedDockingButton();
    void SignalForPopupMode(QPoint globalPosition);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The parent's scaling of a length; unscaled when it has no scaling.
    int ScaleByParent(int value) const;

    int orientation = Horizontal;
    bool mirrored = false;
    KqDockWidget* dock = nullptr;
};

} // namespace Quilvane
