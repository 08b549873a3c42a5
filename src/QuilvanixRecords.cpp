// The records of the main window that its header holds through pointers.
#include "QuilvanixActionGroups.h"
#include "QuilvanixContextMenus.h"
#include "QuilvanixPendingImportRequest.h"
#include "QuilvanixToolBarButtons.h"

namespace Quilvane {

template <class Record>
void Quilvanix::RecordDeleter<Record>::operator()(Record* record) const
{
    delete record;
}

template <class Record>
Quilvanix::RecordPointer<Record> Quilvanix::MakeRecord()
{
    return RecordPointer<Record>(new Record());
}

template struct Quilvanix::RecordDeleter<Quilvanix::ToolBarButtons>;
template struct Quilvanix::RecordDeleter<Quilvanix::ContextMenus>;
template struct Quilvanix::RecordDeleter<Quilvanix::ActionGroups>;
template struct Quilvanix::RecordDeleter<Quilvanix::PendingImportRequest>;
template Quilvanix::RecordPointer<Quilvanix::ToolBarButtons> Quilvanix::MakeRecord();
template Quilvanix::RecordPointer<Quilvanix::ContextMenus> Quilvanix::MakeRecord();
template Quilvanix::RecordPointer<Quilvanix::ActionGroups> Quilvanix::MakeRecord();
template Quilvanix::RecordPointer<Quilvanix::PendingImportRequest> Quilvanix::MakeRecord();

QActionGroup* Quilvanix::GetLanguageActionGroup() const
{
    return actionGroups->languages;
}

} // namespace Quilvane
