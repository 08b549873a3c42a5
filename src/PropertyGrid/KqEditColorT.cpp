/*
 * Runs the modal colour dialog for a colour row and sets the row's state colours, for the row
 * template to call. Apart from the editor it works on, its state is the dialog pointer that the
 * caller lends it for the length of one run.
 */
#include "PropertyGrid/KqEditColorT.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>

#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "PropertyGrid/KqEditorT.h"

namespace Quilvane {

namespace KqEditColorTDetail {

QString EditColorText()
{
    return QCoreApplication::translate("KqEditColorT", "Edit color");
}

bool RunColorDialog(KqEditColor& editor, KqColorPalette*& dialog, const KqColor& initial, KqColor& chosen)
{
    // The caller's pointer is set for the whole modal loop, so a second press on the swatch
    // meanwhile finds it non-null and does nothing.
    dialog = new KqColorPalette(&editor, initial, false);
    const QMetaObject::Connection preview =
        QObject::connect(dialog, &KqColorPalette::ColorChanged, &editor, &KqEditColor::OnChangedColor);
    bool valid = false;
    if (dialog->exec() == QDialog::Accepted) {
        const PaletteColorEntry* entry = dialog->GetCurrentEntry();
        // A missing entry gives a default QColor, which is invalid, so OK then ends like Cancel.
        const QColor color = entry != nullptr ? entry->GetQColor() : QColor();
        if (color.isValid()) {
            chosen = KqColor(static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                             static_cast<float>(color.blueF()), static_cast<float>(color.alphaF()));
            chosen.SetName(dialog->GetCurrentColorName());
            valid = true;
        }
    }
    QObject::disconnect(preview);
    dialog->deleteLater();
    dialog = nullptr;
    return valid;
}

void Restyle(const KqSubPropertyItemT& item, KqEditColor& editor)
{
    editor.lineEdit->setStyleSheet(KqEditorTDetail::LineEditStyle(item));
    editor.lbColorName->setStyleSheet(item.ColorStyle(false));
}

} // namespace KqEditColorTDetail

} // namespace Quilvane
