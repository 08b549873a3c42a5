// The fabric's name, roll size and the entries of the main frame that show
// them.

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

// Roll widths of presets 1 to 6 in inches; preset 0 is "Custom".
constexpr int kWidthPresetInches[] = {44, 55, 58, 60, 62, 70};
// One more than the inch table holds, because index 0 stands for the custom width: six widths give
// a count of 7 and valid indices 0 to 6.
constexpr int kWidthPresetCount = 1 + static_cast<int>(std::size(kWidthPresetInches));

// The index must be 1 to 6, since 0 would read before the table. Preset 1 gives 44 * 25.4, about
// 1117.6 mm.
float PresetWidth(int index)
{
    return static_cast<float>(kWidthPresetInches[index - 1]) * 25.4f;
}

void SyncObjectBrowser(Element* fabric)
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->SyncObjectBrowser(fabric);
}

} // namespace

QStringList Fabric::GetWidthPresetNames()
{
    QStringList names{QCoreApplication::translate("Fabric", "Custom")};
    for (int inches : kWidthPresetInches)
        names.append(QString::number(inches) + QLatin1Char('"'));
    return names;
}

void Fabric::SetWidthPreset(int index)
{
    widthPresetIndex = index;
    // Choosing index 0 keeps the present width and changes only the preset.
    if (index >= 1 && index < kWidthPresetCount)
        fWidth = PresetWidth(index);
    SyncObjectBrowser(this);
}

void Fabric::SetWidth(float millimetres)
{
    fWidth = millimetres;
    widthPresetIndex = 0;
    for (int index = 1; index < kWidthPresetCount; ++index) {
        // An exact float comparison works for widths that came from PresetWidth, as both sides are
        // then the same calculation. A width that is slightly off stays at index 0.
        if (PresetWidth(index) == millimetres) {
            widthPresetIndex = index;
            break;
        }
    }
    SyncObjectBrowser(this);
}

void Fabric::Rename(const QString& name)
{
    SetFabricName(name);
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    // The new name is already stored here, so a rename without a main frame still takes effect.
    if (frame == nullptr)
        return;
    frame->RefreshFabricItem(this);
    if (library->IsPlacementOnFabricMode())
        frame->RefreshPlacementFabricList();
    frame->RebuildColorwayList(true);
}

} // namespace Quilvane
