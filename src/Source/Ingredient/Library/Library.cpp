/*
 * Creates, hands out and tears down the single object that holds the open document, and serves its
 * bug reports, listed style views, deselection and feature switches. The constructor makes the
 * state records and then installs hooks through which lower code reaches the document; the
 * destructor clears the document before it removes them. The listed views borrow pointers from the
 * style stores, so replacing a store empties its view first, and a rebuild must follow to fill it
 * again. The pattern editor is found through an installed cast and reads as null until there is
 * one.
 */
#include "Source/Ingredient/Library/Library.h"

#include "Simulation/Mesh.h"
#include "Source/Cloth/Trim/ZipperSliderInfo.h"
#include "Source/Common/BugReport.h"
#include "Source/Common/DocumentHooks.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/ReportSender.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/LibraryCounters.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Library/LibraryGraphicCard.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Library/LibraryViewStates.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/MediumProperties.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"
#include "Source/Ingredient/Material/RenderingProperties.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MergedGraph.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/PlugIn.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Garment/ResGarmentData.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

#include <cstdio>
#include <cstdlib>

namespace Quilvane {

namespace {

Library* libraryInstance = nullptr;
PatternEditorCast patternEditorCast = nullptr;

// The number of feature switches the program knows.
constexpr int kPlugInCount = 122;

// One record's own print text; records print to a C stream.
QByteArray PrintUndoRecord(const UnReFunction& record)
{
    char* buffer = nullptr;
    size_t size = 0;
    // The stream allocates and grows the buffer itself, so a record's text can have any length.
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return QByteArray();
    record.Print(stream);
    // Closing flushes the stream and settles buffer and size, so it must come before either is
    // read.
    std::fclose(stream);
    QByteArray text(buffer, static_cast<qsizetype>(size));
    // The byte array made its own copy, and memory from open_memstream is the caller's to free.
    std::free(buffer);
    return text;
}

// The undo stack as a bug report lists it: its size and current position,
// then each record from the bottom after its index.
QByteArray DumpUndoStack(const UndoStackHolder& stack)
{
    // Two records at position 1 give "stack size: 2, curStackPos: 1", then entries starting "[0] "
    // and "[1] ". A null record still gets its index and a line end.
    const size_t count = stack.GetUndoRecordCount();
    QByteArray text = "stack size: " + QByteArray::number(static_cast<qulonglong>(count)) +
                      ", curStackPos: " + QByteArray::number(static_cast<qulonglong>(stack.GetUndoPosition())) + '\n';
    for (size_t index = 0; index < count; ++index) {
        text += '[' + QByteArray::number(static_cast<qulonglong>(index)) + "] ";
        if (const UnReFunction* record = stack.GetUndoRecord(index))
            text += PrintUndoRecord(*record);
        else
            text += '\n';
    }
    return text;
}

} // namespace

void SetPatternEditorCast(PatternEditorCast cast)
{
    patternEditorCast = cast;
}

// The slot is filled only once the constructor has returned. Code that the constructor runs must
// therefore not call GetInstance, which would find the slot empty and start a second Library.
Library* Library::GetInstance()
{
    if (!libraryInstance) {
        libraryInstance = new Library;
        libraryInstance->SetSimulationThreadCount(SimulationProperties::GetDefaultThreadCount());
    }
    return libraryInstance;
}

bool Library::HasInstance()
{
    return libraryInstance != nullptr;
}

// The template skinsuits are deleted even when no instance exists, and otherwise only after the
// document has been cleared.
void Library::DestroyInstance()
{
    if (libraryInstance) {
        // The slot is emptied only afterwards: the clearing may still report
        // through the instance.
        delete libraryInstance;
        libraryInstance = nullptr;
    }
    DeleteTemplateSkinsuits();
}

Library::Library()
    : stores(std::make_unique<LibraryStores>())
    , simulationState(std::make_unique<LibrarySimulationState>())
    , interfaceState(std::make_unique<LibraryInterfaceState>())
    , preferences(std::make_unique<LibraryPreferences>())
    , graphicCard(std::make_unique<LibraryGraphicCard>())
    , viewStates(std::make_unique<LibraryViewStates>())
    , counters(std::make_unique<LibraryCounters>())
    , fileState(std::make_unique<LibraryFileState>())
{
    // The helpers below the document reach it through these while it exists.
    DocumentHooks hooks;
    // Each hook captures this object, so none may stay installed beyond its lifetime. The display
    // states are read by a member initialiser and thus before any hook is in place.
    hooks.writeBugReport = [this](const char* source, int line, const QString& message) {
        return WriteBugReport(source, line, message);
    };
    hooks.getReportSender = [this] { return GetReportSender(); };
    hooks.areMessageBoxesEnabled = [this] { return AreMessageBoxesEnabled(); };
    hooks.isViewInteractionEnabled = [this] { return IsViewInteractionEnabled(); };
    hooks.setViewInteractionEnabled = [this](bool enabled) { SetViewInteractionEnabled(enabled); };
    SetDocumentHooks(std::move(hooks));
    // The playback and the recording controller live as long as the document.
    simulationState->animationEditor = std::make_unique<AnimationController>();
    simulationState->sceneAnimation = std::make_unique<AnimationController>();
    // The first autosave interval counts from the Library's creation.
    preferences->lastAutoSaveTime = TickCountMilliseconds();
    // Last, once the state is complete: the Library works without them.
    LoadTemplateSkinsuits();
}

Library::~Library()
{
    // The clearing may still report through this document.
    Clear();
    // Has to happen before the members are destroyed, since the hooks lead to the records they
    // hold.
    ResetDocumentHooks();
}

void Library::AddLeakRecord(const std::string& sourceFile, int line, const std::string& text)
{
    leakRecords.push_back(LeakRecord{line, sourceFile, text});
}

// The records are kept after being written, so every call appends all of them again: with two
// records the log has two lines after the first call and four after the second.
QString Library::GetMemoryLeakReport()
{
    for (const LeakRecord& record : leakRecords) {
        const QString file = FromLocal8Bit(QByteArray::fromStdString(record.sourceFile));
        const QString text = FromLocal8Bit(QByteArray::fromStdString(record.text));
        leakLog += QStringLiteral("Element Memory Leak : filePath = ") + file + QStringLiteral(", line = ") +
                   QString::number(record.line) + QLatin1Char('[') + text + QStringLiteral("]\n");
    }
    return leakLog;
}

// The undo stack is listed only while a holder is set; otherwise the report gets an empty dump.
QString Library::WriteBugReport(const char* source, int line, const QString& message)
{
    return WriteAssertionBugReport(source, line, undoStackHolder ? DumpUndoStack(*undoStackHolder) : QByteArray(),
                                   message);
}

// The previous sender is deleted here, so pointers obtained earlier from GetReportSender become
// invalid.
void Library::SetReportSender(std::unique_ptr<ReportSender> sender)
{
    reportSender = std::move(sender);
}

PatternWindowHost* Library::GetView2D() const
{
    return interfaceState->mainFrame ? interfaceState->mainFrame->Get2DWindowHost() : nullptr;
}

PatternEditor* Library::GetPatternEditor() const
{
    if (!patternEditorCast)
        return nullptr;
    for (Transformer* child : documentRoot.GetChildren()) {
        // The cast is both the test and the conversion: it gives null for any child that is not
        // the editor. Null children are skipped without reaching it.
        if (PatternEditor* editor = child ? patternEditorCast(child) : nullptr)
            return editor;
    }
    return nullptr;
}

void Library::SetTopStitchStore(std::unique_ptr<TopStitchStylePropertyLibrary> store)
{
    // The view points at styles of the old store, which the next line destroys, so it is emptied
    // first. It stays empty until RebuildListedTopStitchStyles runs.
    stores->listedTopStitchStyles->Clear(false);
    stores->topStitchStore = std::move(store);
}

void Library::SetPuckeringStore(std::unique_ptr<PuckeringPropertyLibrary> store)
{
    // Same order as for the topstitch store: the borrowed pointers go before their owner does.
    stores->listedPuckeringStyles->Clear(false);
    stores->puckeringStore = std::move(store);
}

namespace {

// Refills a view from scratch in store order: a store of A (listed), B (unlisted) and C (listed)
// gives A, C. Without a store the view ends up empty. Later changes of a listed flag show only
// after another rebuild.
template <class Style>
void RebuildListedView(ElementPointerLibrary<Style>& view, const ElementPointerLibrary<Style>* store)
{
    view.Clear(false);
    if (!store)
        return;
    for (Style* style : *store) {
        if (style && style->IsListed())
            view.push_back(style);
    }
}

} // namespace

void Library::RebuildListedTopStitchStyles()
{
    RebuildListedView(*stores->listedTopStitchStyles, stores->topStitchStore.get());
}

void Library::RebuildListedPuckeringStyles()
{
    RebuildListedView(*stores->listedPuckeringStyles, stores->puckeringStore.get());
}

void Library::ClearSelection()
{
    // Deselecting may add or remove elements, so the registry is looked up
    // afresh after each call.
    const UIDElement::ElementMap* elements = &UIDElement::GetInstance()->Elements();
    for (auto it = elements->begin(); it != elements->end();) {
        // The ID is copied because the call below may erase this entry and invalidate the
        // iterator.
        const uint32_t id = it->first;
        if (Element* element = it->second)
            element->Deselect();
        elements = &UIDElement::GetInstance()->Elements();
        // Continues at the next higher ID, whether or not the current one survived. With IDs 3, 7
        // and 9, if deselecting 3 removes 7, the walk goes on to 9; an element added meanwhile as
        // 5 is visited, one added as 2 is not.
        it = elements->upper_bound(id);
    }
    if (interfaceState->mainFrame) {
        // The 3D tool drops what it picked together with the selection.
        interfaceState->mainFrame->ResetView3DTool();
        if (simulationState->playMode == PlayModeAnimation)
            interfaceState->mainFrame->Repaint3DWidget();
    }
}

// Appends rather than replaces: after a second call the numbers 0 to 121 still name the switches
// of the first.
void Library::InitPlugIns(int value)
{
    for (int i = 0; i < kPlugInCount; ++i)
        preferences->plugIns.emplace_back(value != 0);
}

bool Library::IsPlugInEnabled(const int& number) const
{
    // The bound is the table's actual size, so before InitPlugIns has run every number reads as
    // off.
    if (number < 0 || static_cast<size_t>(number) >= preferences->plugIns.size())
        return false;
    return preferences->plugIns[static_cast<size_t>(number)].IsEnabled();
}

void Library::SetPlugInEnabled(int number, bool enabled)
{
    // For the same reason a switch set before InitPlugIns is dropped, not remembered.
    if (number < 0 || static_cast<size_t>(number) >= preferences->plugIns.size())
        return;
    preferences->plugIns[static_cast<size_t>(number)].SetEnabled(enabled);
}

} // namespace Quilvane
