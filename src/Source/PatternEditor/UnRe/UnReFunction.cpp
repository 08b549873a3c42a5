/*
 * Gives undo records their shared behaviour: the text and icon they are listed under, and a done
 * flag that makes Undo and Redo alternate. The constructor reads the play mode and the current
 * actions from the Library, so the moment a record is made decides its label. Undo and Redo check
 * the flag, run the derived step and then turn the flag.
 */
#include "Source/PatternEditor/UnRe/UnReFunction.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReFunction::UnReFunction(Editor2D* /*editor*/, int kind, const QString& proposedText) : kind(kind)
{
    Library* library = Library::GetInstance();
    const MainFrameBase* frame = library->GetMainFrame();
    const auto iconText = [frame](int number) { return frame ? frame->GetActionIconText(number) : QString(); };
    const auto iconOf = [frame](int number) { return frame ? frame->GetActionIcon(number) : QIcon(); };
    playMode = library->GetPlayMode();

    if (const int commandAction = library->GetCurrentAction()) {
        // Only the first record of a command takes the command's action.
        action = commandAction;
        text = iconText(action);
        library->ClearCurrentAction();
        icon = iconOf(action);
        if (icon.isNull() && playMode == PlayModeSimulation) {
            if (const int toolAction = library->GetCurrentCommandAction())
                icon = iconOf(toolAction);
        }
        return;
    }
    // In these modes the record gets no action number and no icon, and the proposed text is
    // ignored.
    if (playMode == PlayModePlacementOnFabric || playMode == PlayModeUVEditor) {
        text = QCoreApplication::translate("UnReFunction", "Edit");
        return;
    }
    action = library->GetCurrentCommandAction();
    if (action)
        icon = iconOf(action);
    // A proposed text wins over the tool action's; with neither an action nor a proposal the text
    // stays empty.
    text = action && proposedText.isEmpty() ? iconText(action) : proposedText;
}

UnReFunction::~UnReFunction() = default;

void UnReFunction::Undo(Editor2D* editor)
{
    kqAssert(done, "UndoFunctions", __LINE__);
    if (!done)
        return;
    UndoChange(editor);
    // Turned last, so OwnsAddedItems and OwnsRemovedItems still answer for the old state while the
    // derived step runs.
    done = false;
}

void UnReFunction::Redo(Editor2D* editor)
{
    kqAssert(!done, "UndoFunctions", __LINE__);
    if (done)
        return;
    RedoChange(editor);
    done = true;
}

void UnReFunction::UndoChange(Editor2D* /*editor*/) {}
void UnReFunction::RedoChange(Editor2D* /*editor*/) {}

int UnReFunction::GetUpdateLevel() const
{
    return 0;
}

int UnReFunction::PostUpdate()
{
    // The call is virtual, so a record that overrides just GetUpdateLevel reports its level here
    // too.
    return GetUpdateLevel();
}

void UnReFunction::Print(FILE* stream) const
{
    if (stream)
        std::fprintf(stream, "O %s\n", GetClassName().constData());
}

QByteArray UnReFunction::GetClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter; if it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return QByteArray("class ") + (status == 0 && demangled ? demangled.get() : mangled);
}

} // namespace Quilvane
