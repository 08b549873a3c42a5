#pragma once

#include <QLineEdit>
#include <QString>

namespace Quilvane {

// A line edit that reports presses as clicked() and leaves the clipboard
// shortcuts to its parents.
class KqLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KqLineEdit(QWidget* parent = nullptr);

    // Typed text turns into lower case.
    void ConnectToLower();

Q_SIGNALS:
    void clicked();

public Q_SLOTS:
    // Sets the sending line edit's text to the text in lower case.
    void toLower(const QString& text);
    virtual void OnClicked() {}

protected:
    // A press gives focus but leaves the caret where it was.
    void mousePressEvent(QMouseEvent* event) override;
    // Copy, Cut and Paste travel on to the parent widgets.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace Quilvane
