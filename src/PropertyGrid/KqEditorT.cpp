/*
 * Styles the label and line edit of a text row from the theme and the item's state, and passes an
 * edited element on to the main frame.
 */
#include "PropertyGrid/KqEditorT.h"

#include <QPixmap>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace KqEditorTDetail {

QString LineEditStyle(const KqSubPropertyItemT& item)
{
    // The readOnly selector is the more specific of the two, so its rule overrides the theme
    // colour for as long as the line edit is read-only.
    return QStringLiteral("QLineEdit {background-color: transparent; border-color: transparent; color: %1;}")
               .arg(ColorAndStyleSheet::GetInstance()->fontListNormalColor) +
           QStringLiteral("QLineEdit[readOnly=\"true\"] {%1}").arg(item.ColorStyle(false));
}

void Restyle(const KqSubPropertyItemT& item, KqEditor& editor)
{
    editor.label->setStyleSheet(item.ColorStyle(false));
    editor.lineEdit->setStyleSheet(LineEditStyle(item));
    editor.SwitchDisplayWidget(false);
    editor.labelNone->setPixmap(QPixmap());
}

void UpdateElementViews(MainFrameBase* mainFrame, Element* element)
{
    // With either pointer null nothing is refreshed.
    if (mainFrame != nullptr && element != nullptr)
        mainFrame->RefreshElementRows(element);
}

} // namespace KqEditorTDetail

} // namespace Quilvane
