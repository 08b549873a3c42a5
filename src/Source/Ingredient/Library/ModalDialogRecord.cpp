/*
 * Keeps one process-wide QPointer, which Qt sets to null when the dialog is destroyed.
 */
#include "Source/Ingredient/Library/ModalDialogRecord.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace Quilvane {

namespace {

QPointer<QObject>& Record()
{
    static QPointer<QObject> dialog;
    return dialog;
}

} // namespace

// A later call replaces the earlier dialog, and null empties the record.
void RecordModalDialog(QObject* dialog)
{
    Record() = dialog;
}

QObject* GetModalDialog()
{
    return Record().data();
}

bool IsModalDialogOfClass(const char* className)
{
    const QObject* dialog = Record().data();
    return dialog != nullptr && className != nullptr && qstrcmp(dialog->metaObject()->className(), className) == 0;
}

} // namespace Quilvane
