/*
 * Applies one repeat kind to the selected print textures and records those it really changed as a
 * single undo step, answering false when there was nothing to record.
 */
#include <vector>

#include <QCoreApplication>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

namespace Quilvane {

bool PatternEditor::SetGraphicRepeat(int kind)
{
    std::vector<Shape2D*> selected;
    if (!CollectSelectedPrintTextures(selected))
        return false;
    std::vector<PrintTexture*> changed;
    std::vector<PrintRepeatState> before;
    for (Shape2D* shape : selected) {
        auto* print = dynamic_cast<PrintTexture*>(shape);
        if (print == nullptr)
            continue;
        const PrintRepeatState state = print->GetRepeatState();
        print->SetRepeatType(kind);
        // A texture that comes out just as it was gets no place in the record. The two lists below
        // must stay parallel: the state at an index belongs to the texture at the same index.
        if (print->GetRepeatType() == state.repeatType && print->IsOriginal() == state.isOriginal &&
            print->GetRepeatState().current == state.current)
            continue;
        changed.push_back(print);
        before.push_back(state);
    }
    if (changed.empty())
        return false;
    AddUndo(new UnReSetParameter<PrintTexture, PrintRepeatState>(
        this, QCoreApplication::translate("PatternEditor", "Repeat Graphic"), changed, std::move(before),
        &PrintTexture::GetRepeatState, &PrintTexture::SetRepeatState, 0, nullptr));
    return true;
}

} // namespace Quilvane
