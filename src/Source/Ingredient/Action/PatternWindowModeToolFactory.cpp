/*
 * Keeps a table from edit mode number to creator function and builds the 2D window's tool for a
 * mode on request. Registration fills the table, Create looks the mode up in it, and the hook
 * installed in the pattern editor forwards to Create.
 */
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"

#include <map>

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

std::map<int16_t, PatternWindowModeToolFactory::Creator>& Creators()
{
    // Built on the first call, so a registration made while another source file's statics are
    // initialised still finds a constructed map.
    static std::map<int16_t, PatternWindowModeToolFactory::Creator> creators;
    return creators;
}

} // namespace

std::unique_ptr<PatternWindowAction> PatternWindowModeToolFactory::Create(int16_t mode, PatternEditor* editor)
{
    const auto found = Creators().find(mode);
    if (found == Creators().end())
        return nullptr;
    PatternWindowHost* view = Library::GetInstance()->GetView2D();
    // Without a 2D view the creator receives a null camera, so a creator must cope with one.
    Camera* camera = view != nullptr ? view->GetActive2DCamera() : nullptr;
    std::unique_ptr<PatternWindowAction> tool = found->second(mode, editor, camera);
    if (tool)
        tool->SetMode(mode);
    return tool;
}

void PatternWindowModeToolFactory::Register(int16_t mode, Creator creator)
{
    if (creator)
        Creators()[mode] = std::move(creator);
    else
        Creators().erase(mode);
}

bool PatternWindowModeToolFactory::HasTool(int16_t mode)
{
    return Creators().count(mode) != 0;
}

void PatternWindowModeToolFactory::Clear()
{
    Creators().clear();
}

void PatternWindowModeToolFactory::InstallInPatternEditor()
{
    PatternEditor::EditModeWindowHooks hooks = PatternEditor::GetEditModeWindowHooks();
    hooks.makeCompanionTool = [](uint16_t mode, PatternEditor* editor) {
        return Create(static_cast<int16_t>(mode), editor);
    };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
}

} // namespace Quilvane
