/*
 * Gives an element or a fabric its old or new name and refreshes the list that displays it. The
 * constructor used fixes which kind of item the record holds; undo and redo both go through Rename
 * and differ only in the name picked. Without a main frame the name is still set and just the
 * refresh is left out.
 */
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"

#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

UnReEditNameInObjectBrowser::UnReEditNameInObjectBrowser(Editor2D* editor, Element* renamed, const QString& before,
                                                         const QString& after)
    : UnReFunction(editor, UnReKindGeneral, QStringLiteral("Edit Name"))
    , element(renamed)
    , oldName(before)
    , newName(after)
{
}

UnReEditNameInObjectBrowser::UnReEditNameInObjectBrowser(Editor2D* editor, std::shared_ptr<Fabric> renamed,
                                                         const QString& before, const QString& after)
    : UnReFunction(editor, UnReKindGeneral, QStringLiteral("Edit Name"))
    , fabric(std::move(renamed))
    , oldName(before)
    , newName(after)
    , isFabric(true)
{
}

void UnReEditNameInObjectBrowser::Rename(Editor2D* editor, bool undo)
{
    if (!editor)
        return;
    const QString& name = undo ? oldName : newName;
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    // The flag, not the pointer, tells the kinds apart, so a fabric record with an empty pointer
    // stops here instead of falling through to the element branch.
    if (isFabric) {
        if (!fabric)
            return;
        fabric->Rename(name);
        if (frame)
            frame->RebuildFabricList(true);
        return;
    }
    Element* renamed = element.GetElement();
    if (!renamed)
        return;
    renamed->SetName(name);
    if (!frame)
        return;
    // An element that matches none of the style types ends in the scene tree refresh, so a new
    // style type with its own list needs a branch before the else.
    if (dynamic_cast<ButtonStyleBase*>(renamed))
        frame->RefreshButtonStyleList();
    else if (dynamic_cast<TopStitchStyleProperty*>(renamed))
        frame->RebuildTopStitchStyleList();
    else if (dynamic_cast<PuckeringProperty*>(renamed))
        frame->RebuildPuckeringStyleList();
    else
        frame->RefreshSceneTree(renamed);
}

} // namespace Quilvane
