/*
 * Gives the check box rows their non-template help: the form is built once at construction, and
 * later refreshes, clicks and colour changes re-word the caption or restyle it.
 */
#include "PropertyGrid/KqCheckbox.h"

#include <QCoreApplication>

namespace Quilvane {

namespace KqCheckboxDetail {

QString StateText(bool checked)
{
    return checked ? QCoreApplication::translate("KqCheckbox", "On") : QCoreApplication::translate("KqCheckbox", "Off");
}

void SetupForm(QWidget* editor, ::Ui::KqCheckbox& form, const QString& caption)
{
    form.setupUi(editor);
    form.boxCheck->hide();
    form.label->setText(caption);
}

void Restyle(const KqSubPropertyItemT& item, ::Ui::KqCheckbox& form, bool labelColorSet, const QString& labelColor)
{
    const QString state = item.ColorStyle(item.IsMixed());
    form.label->setStyleSheet(state);
    form.checkBox->setStyleSheet(state);
    // This replaces the label's whole state sheet, so a mixed selection then shows only on the
    // check box.
    if (labelColorSet)
        form.label->setStyleSheet(QStringLiteral("QLabel {color: %1;}").arg(labelColor));
}

} // namespace KqCheckboxDetail

} // namespace Quilvane
