#pragma once

#include <functional>
#include <map>

#include <QString>
#include <QStringList>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

class MainFrameBase;

// The Library's record of the current garment file, the one the garment
// loaders keep.
inline constexpr int kGarmentFileRecord = Library::kGarmentFileRecord;

// One save or export by file kind, as the window's commands ask for it.
struct SaveRequest {
    int kind = -1;
    // Save to the document's current file without a dialog (the document
    // kinds only; the others do nothing).
    bool useCurrentPath = false;
    // Appended to the start folder of the dialog.
    QString suggestedName;
    // Read by the avatar save only.
    bool keepObjExportFlags = true;
};

// The main window's single way to save: chooses the path (a dialog in the
// kind's remembered folder, or the document's current file), corrects the
// kind and the extension from the filter the user picked, refuses folders
// it cannot write, runs the kind's writer, and afterwards remembers the
// folder and names the document. The views take no input meanwhile.
class SaveDispatcher {
public:
    // Writes the kind at the path; false when it failed (it tells the user
    // why).
    using Writer = std::function<bool(int kind, const QString& path, const SaveRequest& request)>;

    explicit SaveDispatcher(MainFrameBase* frame);

    // True when the save succeeded; false when it was cancelled, failed, or
    // the kind cannot be written in this version (the user is told).
    bool Save(const SaveRequest& request);

    void SetWriter(int kind, Writer writer);
    bool HasWriter(int kind) const;

    // The filter list the next FileType::FromFilterList or FileType::Gstp
    // save offers, one filter a line.
    void SetStoredFilterList(const QString& list) { storedFilterList = list; }
    // The next save does not name the document (OBJ exports of the scene).
    void SkipTitleOnce() { skipTitle = true; }

    // The start folder, filter list and extensions of the kind's save
    // dialog; the first extension is added to a name that has none of them.
    QString GetStartFolder(int kind) const;
    QString GetFilterList(int kind) const;
    static QStringList GetExtensions(int kind);

    // The parts that ask the user; tests answer them.
    // The save dialog: a path ("" on cancel) and the filter left selected.
    std::function<QString(const QString& startPath, const QString& filterList, QString* selectedFilter)>
        askSaveFileName;
    std::function<QString(const QString& startFolder)> askFolder;
    // No write permission (problem: where and the system's reason): true
    // moves the dialog to the user's home folder. A folder that does not
    // exist is said as such, and the dialog comes again.
    std::function<bool(const QString& homeFolder, const QString& problem)> askMoveToHomeFolder;
    std::function<bool(const QString& path)> canWrite;
    // After a successful save of a document kind.
    std::function<void(int kind, const QString& path)> showDocumentTitle;
    // After a successful save of a project or a garment, which the recent
    // files offer again.
    std::function<void(const QString& path)> rememberSavedDocument;
    // After every successful save that wrote a file, with its path.
    std::function<void(const QString& path)> fileSaved;

private:
    bool SaveInPlace(int kind, const SaveRequest& request, bool& titleShown);
    bool AskPath(int kind, const SaveRequest& request, const QString& filterList, QString& folder, QString& path,
                 QString& selectedFilter);
    bool RunWriter(int kind, const QString& path, const SaveRequest& request);
    void Unsupported() const;

    MainFrameBase* frame;
    std::map<int, Writer> writers;
    QString storedFilterList;
    bool skipTitle = false;
};

} // namespace Quilvane
