#pragma once

#include <QIcon>
#include <QPushButton>

namespace Quilvane {

// A push button whose icon follows the mouse: the icon's Active image while
// the mouse is over it, its Normal image after it leaves and after a click.
// Each swap replaces the icon by one made of that image alone.
class KqCustomPushButton : public QPushButton {
    Q_OBJECT
public:
    KqCustomPushButton(const QString& text, QWidget* parent = nullptr);
    explicit KqCustomPushButton(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SwapIcon(QIcon::Mode mode);
};

} // namespace Quilvane
