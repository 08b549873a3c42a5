#pragma once

namespace Quilvane {

class Library;
class MainFrameBase;
class PatternEditor;
class UndoStackHolder;

// What a property page works on: the document, its pattern editor, the main
// frame and the undo stack the page's edits go onto. A page takes them from
// here and never from the program's singletons, so that a page built over
// another document edits that one. The pointers are not owned; any may be
// null where the page has no such part (a page shown without a main frame).
struct PropertyPageContext {
    Library* library = nullptr;
    PatternEditor* patternEditor = nullptr;
    MainFrameBase* mainFrame = nullptr;
    UndoStackHolder* undoStack = nullptr;
};

} // namespace Quilvane
