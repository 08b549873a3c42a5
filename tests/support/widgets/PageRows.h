#pragma once

// The rows of a property page as a user finds them: by the label beside
// their input.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace QuilvanixTest {

// The input beside the label of a row, or null.
template <class Input>
Input* RowInput(QWidget& page, const QString& label)
{
    for (QLabel* text : page.findChildren<QLabel*>()) {
        if (text->text() != label)
            continue;
        if (auto* input = text->parentWidget()->findChild<Input*>())
            return input;
    }
    return nullptr;
}

} // namespace QuilvanixTest
