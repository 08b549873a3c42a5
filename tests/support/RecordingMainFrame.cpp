#include "RecordingMainFrame.h"

#include "Source/GuiBase/Vantlet.h"
#include "Source/Ingredient/Library.h"

using namespace Quilvane;

RecordingMainFrame::RecordingMainFrame()
{
    Library::GetInstance()->SetMainFrame(this);
}

RecordingMainFrame::~RecordingMainFrame()
{
    if (Library::GetInstance()->GetMainFrame() == this)
        Library::GetInstance()->SetMainFrame(nullptr);
}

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
    calls << QStringLiteral("SaveViewImages %1 %2x%3 %4").arg(path).arg(width).arg(height).arg(name);
}

bool RecordingMainFrame::SaveFileByKind(int kind, int /*option*/, const QString& /*path*/, bool /*flag*/)
{
    calls << QStringLiteral("SaveFileByKind");
    savedKinds.push_back(kind);
    return false;
}

void RecordingMainFrame::RebuildFabricList(bool /*flag*/)
{
    calls << QStringLiteral("RebuildFabricList");
}
