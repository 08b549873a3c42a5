#pragma once

#include <memory>
#include <vector>

#include <QPixmap>
#include <QString>
#include <QStringList>

#include "Dialog/DialogContext.h"
#include "Dialog/KqListWidget.h"

class QWidget;

namespace Quilvane {

class Element;
class Library;
class MainFrameBase;
class PatternEditor;
class PuckeringProperty;
class TopStitchStyleProperty;
class UnReFunction;
template <class T>
class ElementPointerLibrary;

// The library list bound to one style library: the Library's listed view of
// topstitch styles (type code 42) or of puckering styles (62). It reads the
// rows from the library by position and carries out every change the list
// asks for as one undo step on the pattern editor's stack (none without an
// editor, though the change is still made). The library and its styles stay
// with the document; the list owns nothing of them. It reaches the document
// (its pattern editor, selection and main frame) through the context it is
// built with. The main window sets the type code after construction; it
// chooses the undo texts.
template <class T>
class KqElementListWidgetT : public KqListWidget {
public:
    // context: the document and the main frame (either may be null); the
    // undo steps go onto the document's pattern editor.
    KqElementListWidgetT(QWidget* container, const DialogContext& context, ElementPointerLibrary<T>* library);
    ~KqElementListWidgetT() override;

    ElementPointerLibrary<T>* GetLibrary() const { return library; }

    std::vector<Element*> GetSelectedElements() override;
    std::vector<Element*> GetSelectedItemElements(int unused) override;
    std::vector<Element*> AppendSelectedItemElements(int unused, std::vector<Element*>& out) override;
    void RefreshList() override;
    void RefreshItemStates() override;
    void UpdateItemThumbnails() override;
    void UpdateItemNames() override;
    void CreateFirstElement() override;
    void DropFiles(QStringList& files) override;
    void LoadFileIntoElement(QString file, int row) override;
    void AddElement() override;
    void CopyElements(std::vector<int> positions) override;
    void SetDefaultElement(int position) override;
    void DeleteElement(int position) override;
    void DeleteElements(std::vector<int> positions) override;
    void ResetElement(int position) override;
    void SetElementSelected(int position, bool on) override;
    void SelectElements(std::vector<int> before, std::vector<int> after, int oldDefault, int clicked,
                        bool select) override;
    void AssignElement(int position) override;
    int GetElementCount() override;
    bool IsElementListed(int position) override;
    bool IsElementSelected(int position) override;
    bool IsElementDefault(int position) override;
    bool IsElementOnSelection(int position) override;
    bool IsAnyElementOnSelection() override;
    void RenameElement(int position, QString& name) override;
    QString GetElementName(int position) override;
    QPixmap GetElementThumbnail(int position) override;
    bool IsElementInUse(int position) override;
    void ShowSelectionInPropertyEditor() override;
    void AssignToNewElement() override;
    void DeleteSelectedItems() override;
    void AddElementsFromFiles(QStringList& files) override;

    // The main window's request to add preset files: they are added, then
    // the rows are built again.
    void AddPresetFiles(QStringList files);
    // The main window's request to show the list's selection.
    void ShowListSelection();

private:
    // A new style with its kind's set-up, added as AddElement adds it; the
    // undo record of the addition is returned, not pushed (null without an
    // editor). takeOutsideSelection: with no style selected, the document's
    // selection is recorded and dropped first.
    std::unique_ptr<UnReFunction> AddPreparedElement(bool takeOutsideSelection, const QString& text, T*& element);
    // The document's pattern editor; null without one.
    PatternEditor* Editor() const;
    // The element at the library position; null outside the library.
    T* ElementAt(int position) const;
    bool IsInLibrary(int position) const;
    // The undo text of the operation for the list's type code; empty for a
    // list whose code is neither 42 nor 62.
    QString UndoText(const char* topStitch, const char* puckering) const;
    bool IsStyleCode() const;

    Library* document = nullptr;
    ElementPointerLibrary<T>* library = nullptr;
};

extern template class KqElementListWidgetT<TopStitchStyleProperty>;
extern template class KqElementListWidgetT<PuckeringProperty>;

using TopStitchStyleListWidget = KqElementListWidgetT<TopStitchStyleProperty>;
using PuckeringStyleListWidget = KqElementListWidgetT<PuckeringProperty>;

} // namespace Quilvane
