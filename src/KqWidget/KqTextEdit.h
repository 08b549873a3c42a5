#pragma once

#include <QPlainTextEdit>
#include <QString>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

// A multi-line text field with a placeholder text (in italics while shown),
// an Escape key that restores the text editing began with, and a signal
// whenever editing ends by leaving the field.
class KqTextEdit : public QPlainTextEdit, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqTextEdit(QWidget* parent = nullptr);

    // Shows the text as the field's text; callers follow with
    // SetPlaceholderShown.
    void SetPlaceholderText(const QString& text);
    void SetPlaceholderShown(bool shown);
    void SetText(const QString& text);
    // Plain white text; takes effect at the next UpdateStyle.
    void SetReadOnlyLook(bool readOnlyLook) { this->readOnlyLook = readOnlyLook; }
    bool HasUserText() const;
    bool IsPlaceholderShown() const { return placeholderShown; }
    bool IsEditing() const { return editing; }
    void SetEditing(bool editing) { this->editing = editing; }
    bool IsReadOnlyLook() const { return readOnlyLook; }
    void UpdateStyle();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void SignalForEditingFinished();

private:
    bool placeholderShown = true;
    bool savedPlaceholderShown = true;
    bool editing = false;
    bool readOnlyLook = false;
    QString textBeforeEditing;
    QString placeholderText;
};

} // namespace Quilvane
