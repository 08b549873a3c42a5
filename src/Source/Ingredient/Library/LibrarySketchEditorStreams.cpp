// The sketch layers of the older pattern-and-cloth stream: a count, each
// board's block, then the position of the current board (-1 for none). The
// boards are read whole before any joins the document.

#include "Source/Ingredient/Library/Library.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Common/LegacyStream.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The shape count, the four image numbers and the camera matrix.
constexpr uint64_t kMinSketchEditorBytes = 4 + 16 + 64;
constexpr int kSketchEditorStreamVersion = 77;

} // namespace

bool Library::ReadSketchEditors(FILE* file, int version, bool add)
{
    if (version < kSketchEditorStreamVersion)
        return true;
    if (!add)
        DeleteAllSketchEditors();
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kMinSketchEditorBytes))
        return false;
    std::vector<std::unique_ptr<SketchEditor>> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto editor = std::make_unique<SketchEditor>();
        if (!editor->ReadFromStream(file, version))
            return false;
        read.push_back(std::move(editor));
    }
    int32_t current = -1;
    if (!ReadStreamInt32(file, current))
        return false;
    if (current < -1 || current >= static_cast<int32_t>(count)) {
        qCWarning(lcModel, "Sketch layers refused: the current layer %d is not among the %u read", current, count);
        return false;
    }

    const int base = GetSketchEditorCount();
    for (std::unique_ptr<SketchEditor>& editor : read)
        AddSketchEditor(editor.release());
    // A merge without a current index keeps the last board it added current.
    if (current >= 0)
        SetCurrentSketchEditor(GetSketchEditor(base + current));
    else if (!add)
        DeselectSketchEditors();
    else if (stores->currentSketchEditor != nullptr)
        SetCurrentSketchEditor(stores->currentSketchEditor);
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RefreshSketchList();
    return true;
}

} // namespace Quilvane
