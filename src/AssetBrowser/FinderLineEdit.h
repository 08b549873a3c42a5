#pragma once

#include <QLineEdit>

class QEvent;
class QObject;

namespace Quilvane {

class FinderWidgetItemInterface;

// The asset browser's search field and a favourite's rename field: a click
// unlocks it and selects all, Return or Enter and the loss of the focus end
// the edit through the owner, and a lost focus locks it read-only. The first
// loss of focus after a click is let through, so that the click's own focus
// change does not end the edit it starts.
class FinderLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FinderLineEdit();

    // The owner is not owned; without one the field reports nothing.
    void SetOwner(FinderWidgetItemInterface* owner) { m_pOwner = owner; }
    FinderWidgetItemInterface* GetOwner() const { return m_pOwner; }

Q_SIGNALS:
    void clicked();
    void keypressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FinderWidgetItemInterface* m_pOwner = nullptr;
    bool m_bClicked = false;
};

} // namespace Quilvane
