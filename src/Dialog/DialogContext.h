#pragma once

namespace Quilvane {

class Library;
class MainFrameBase;
class UndoStackHolder;

// What a dialog works on: the document, the main frame it reports to and
// the undo stack its edits go onto. A dialog takes them from here and never
// from the program's singletons. The pointers are not owned; any may be
// null where the dialog has no such part.
struct DialogContext {
    Library* library = nullptr;
    MainFrameBase* mainFrame = nullptr;
    UndoStackHolder* undoStack = nullptr;
};

} // namespace Quilvane
