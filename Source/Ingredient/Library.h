#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "Source/Ingredient/PlugIn.h"
#include "Source/Ingredient/Transformer.h"
#include "Source/PatternEditor/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

class ClothController;
class MainFrameBase;
class PatternEditor;
class ReportSender;

// The application's current mode.
enum PlayMode : int {
    PlayModeAnimation = 0,
    PlayModeSimulation = 1,
    PlayModeSketch = 2,
    PlayModePlacementOnFabric = 3,
    PlayModeColorway = 4,
    PlayModePhysicalPropertyEmulator = 5,
    PlayModeModularDesign = 6,
    PlayModeUVEditor = 8,
};

// Tells whether an element is the pattern editor. The pattern editor's own
// code installs the test, so that this layer need not know its class;
// without one no element is.
using PatternEditorCast = PatternEditor* (*)(Element* element);
void SetPatternEditorCast(PatternEditorCast cast);

// The process-wide holder of the open document and of the application state.
// Made on first use and kept until DestroyInstance; GUI thread only.
class Library {
public:
    // An element destroyed while still referenced.
    struct LeakRecord {
        int line = 0;
        std::string sourceFile;
        std::string text;
    };

    static Library* GetInstance();
    // Deletes the instance (clearing the document first); the next
    // GetInstance makes a new one.
    static void DestroyInstance();

    virtual ~Library();

    // --- Leak records and the clearing log. ---
    void AddLeakRecord(const std::string& sourceFile, int line, const std::string& text);
    const std::vector<LeakRecord>& GetLeakRecords() const { return leakRecords; }
    // Appends one "Element Memory Leak" line per record to the log and
    // returns the whole log.
    QString GetMemoryLeakReport();
    const QString& GetLeakLog() const { return leakLog; }
    // Tears the document state down. Logs whether leaks had occurred and
    // asserts, without a dialog, that none did.
    void Clear();

    // --- Bug reports and the report service. ---
    // Writes a new bug report naming the source and line, followed by the
    // message, and returns its path; "" when it could not be written.
    QString WriteBugReport(const char* source, int line, const QString& message = QString());
    // Null unless the interface layer installed one; reports go nowhere then.
    ReportSender* GetReportSender() const { return reportSender.get(); }
    void SetReportSender(std::unique_ptr<ReportSender> sender);

    // --- Document objects. ---
    // The top-level transformers: the pattern editor and the sketch-design
    // root hang here.
    Transformer& GetDocumentRoot() { return documentRoot; }
    SuperVector<Transformer*>& GetDocumentChildren() { return documentRoot.GetChildren(); }
    // The first top-level transformer that is the pattern editor; null when
    // there is none.
    PatternEditor* GetPatternEditor() const;
    ClothController* GetClothController() const { return clothController; }

    // --- Topstitch and puckering styles. ---
    // The store holds every style of its kind (the first is the default);
    // the Library owns it. May be null.
    TopStitchStylePropertyLibrary* GetTopStitchStore() const { return topStitchStore.get(); }
    void SetTopStitchStore(std::unique_ptr<TopStitchStylePropertyLibrary> store);
    PuckeringPropertyLibrary* GetPuckeringStore() const { return puckeringStore.get(); }
    void SetPuckeringStore(std::unique_ptr<PuckeringPropertyLibrary> store);
    // The listed views: the store entries whose listed flag is set, in store
    // order. They own nothing.
    TopStitchStylePropertyLibrary& GetListedTopStitchStyles() { return listedTopStitchStyles; }
    PuckeringPropertyLibrary& GetListedPuckeringStyles() { return listedPuckeringStyles; }
    void RebuildListedTopStitchStyles();
    void RebuildListedPuckeringStyles();
    // Deselects every registered element, in ascending ID order.
    void ClearSelection();

    // --- Feature switches, numbered from 0. ---
    // Appends 122 switches, each on when value is not 0.
    void InitPlugIns(int value);
    // False for a number outside the table.
    bool IsPlugInEnabled(const int& number) const;
    // Ignored for a number outside the table.
    void SetPlugInEnabled(int number, bool enabled);

    // --- Interface state. ---
    MainFrameBase* GetMainFrame() const { return mainFrame; }
    void SetMainFrame(MainFrameBase* frame) { mainFrame = frame; }

    // Off while the script console is open: the message helpers show nothing.
    bool AreMessageBoxesEnabled() const { return messageBoxesEnabled; }
    void SetMessageBoxesEnabled(bool enabled) { messageBoxesEnabled = enabled; }
    // True while the 2D and 3D views take mouse and key input.
    bool IsViewInteractionEnabled() const { return viewInteractionEnabled; }
    void SetViewInteractionEnabled(bool enabled) { viewInteractionEnabled = enabled; }

    bool IsResizingUIEnabled() const { return resizingUIEnabled; }
    void SetResizingUIEnabled(bool enabled) { resizingUIEnabled = enabled; }
    bool IsAutoScreenResolution() const { return autoScreenResolution; }
    void SetAutoScreenResolution(bool enabled) { autoScreenResolution = enabled; }
    float GetScreenResolutionRatio() const { return screenResolutionRatio; }
    void SetScreenResolutionRatio(float ratio) { screenResolutionRatio = ratio; }
    // The screen the main window was on when minimised; -1 for none.
    int GetLastScreenNumber() const { return lastScreenNumber; }
    void SetLastScreenNumber(int number) { lastScreenNumber = number; }

    PlayMode GetPlayMode() const { return playMode; }
    void SetPlayMode(PlayMode mode) { playMode = mode; }

private:
    Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Declared first so that they outlive every member: an element destroyed
    // with the Library may still add a record.
    std::vector<LeakRecord> leakRecords;
    QString leakLog;
    Transformer documentRoot;
    std::unique_ptr<TopStitchStylePropertyLibrary> topStitchStore;
    TopStitchStylePropertyLibrary listedTopStitchStyles{false};
    std::unique_ptr<PuckeringPropertyLibrary> puckeringStore;
    PuckeringPropertyLibrary listedPuckeringStyles{false};
    ClothController* clothController = nullptr;
    std::vector<PlugIn> plugIns;
    MainFrameBase* mainFrame = nullptr;
    bool messageBoxesEnabled = true;
    bool viewInteractionEnabled = true;
    std::unique_ptr<ReportSender> reportSender;
    PlayMode playMode = PlayModeSimulation;
    int lastScreenNumber = -1;
    bool resizingUIEnabled = true;
    bool autoScreenResolution = true;
    float screenResolutionRatio = 1.0f;
};

} // namespace Quilvane
