/*
 * Turns main-frame operations into text entries in the calls list and keeps some of their
 * arguments in lists beside it. The resolution members work differently: they leave no entry but
 * keep a list of names, from which the next custom number is worked out.
 */
#include "RecordingMainFrame.h"

#include "Source/GuiBase/Vantlet.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

RecordingMainFrame::RecordingMainFrame()
{
    // Replaces whatever frame the Library held; the destructor doesn't put the earlier one back.
    Library::GetInstance()->SetMainFrame(this);
}

RecordingMainFrame::~RecordingMainFrame()
{
    // A frame installed after this one stays in place.
    if (Library::GetInstance()->GetMainFrame() == this)
        Library::GetInstance()->SetMainFrame(nullptr);
}

// The command is read but not run, and must not be null.
void RecordingMainFrame::ExecuteCommand(Vantlet* command)
{
    calls << QStringLiteral("ExecuteCommand");
    executedCommands.push_back(command->GetCommandId());
    executedPaths << command->GetPath();
}

void RecordingMainFrame::SaveViewImages(const QString& path, int width, int height, float /*angle*/,
                                        bool /*eightAngles*/, const QString& name, int /*distanceOffset*/,
                                        int /*heightOffset*/)
{
    // For example "SaveViewImages out.png 640x480 front".
    calls << QStringLiteral("SaveViewImages %1 %2x%3 %4").arg(path).arg(width).arg(height).arg(name);
}

bool RecordingMainFrame::SaveFileByKind(int kind, int /*option*/, const QString& /*path*/, bool /*flag*/)
{
    calls << QStringLiteral("SaveFileByKind");
    savedKinds.push_back(kind);
    // Nothing is written, so the answer is false for every kind.
    return false;
}

void RecordingMainFrame::RebuildFabricList(bool /*flag*/)
{
    calls << QStringLiteral("RebuildFabricList");
}

void RecordingMainFrame::OnElementSelected(Element* element)
{
    // The separate text lets a test tell a cleared selection from a new one.
    calls << (element != nullptr ? QStringLiteral("OnElementSelected") : QStringLiteral("OnElementSelected none"));
}

void RecordingMainFrame::RefreshElementRows(Element* element)
{
    calls << (element != nullptr ? QStringLiteral("RefreshElementRows") : QStringLiteral("RefreshElementRows none"));
}

void RecordingMainFrame::SyncObjectBrowser(Element* element)
{
    calls << (element != nullptr ? QStringLiteral("SyncObjectBrowser") : QStringLiteral("SyncObjectBrowser none"));
}

void RecordingMainFrame::ShowDefaultContextMenu(int x, int y)
{
    calls << QStringLiteral("ShowDefaultContextMenu %1 %2").arg(x).arg(y);
}

void RecordingMainFrame::SetRenderViewSize(float width, float height)
{
    calls << QStringLiteral("SetRenderViewSize %1 %2").arg(width).arg(height);
}

void RecordingMainFrame::ShowPropertiesOf(Quilvane::Element* element)
{
    // A null element leaves an empty name, so the entry then ends with the space.
    calls << QStringLiteral("ShowPropertiesOf %1").arg(element != nullptr ? element->GetName() : QString());
}

void RecordingMainFrame::ShowDefaultContextMenu2D(int x, int y)
{
    calls << QStringLiteral("ShowDefaultContextMenu2D %1 %2").arg(x).arg(y);
}

void RecordingMainFrame::UpdateHistoryItem(int index)
{
    calls << QStringLiteral("UpdateHistoryItem %1").arg(index);
}

void RecordingMainFrame::AddHistoryItem(UnReFunction* record)
{
    // A null record leaves no entry at all.
    if (record != nullptr)
        calls << QStringLiteral("AddHistoryItem");
}

void RecordingMainFrame::RemoveHistoryItem(int index)
{
    calls << QStringLiteral("RemoveHistoryItem %1").arg(index);
}

int RecordingMainFrame::GetNextCustomResolutionNumber()
{
    return NextNumberAfter(resolutionNames, QStringLiteral("Custom"));
}

void RecordingMainFrame::AddResolutionItem(ResGarmentData* /*item*/)
{
    // The number is worked out before the name is appended, so the new name counts only from the
    // next call on.
    resolutionNames << QStringLiteral("Custom_%1").arg(GetNextCustomResolutionNumber());
}

void RecordingMainFrame::ClearResolutionItems()
{
    resolutionNames.clear();
}
