#pragma once

#include <QLineEdit>

namespace Quilvane {

// The in-place name editor of the library rows: it reports the end of an
// edit (Return, or the focus moving elsewhere) as one signal of its own, so
// that the rows connect to it alone and never to the line edit's signals.
class CustomLineEditForName : public QLineEdit {
    Q_OBJECT
public:
    explicit CustomLineEditForName(QWidget* parent = nullptr);

Q_SIGNALS:
    void SignalForEditingFinished();

private Q_SLOTS:
    void OnEditingFinished();
};

} // namespace Quilvane
