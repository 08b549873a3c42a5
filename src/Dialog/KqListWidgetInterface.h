#pragma once

#include <vector>

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace Quilvane {

class Element;

// What a library list asks of the library it shows. The list knows elements
// only by their library position (-1 for none); every row it draws and every
// change a click or a drop asks for goes through these operations. Each one
// does nothing or answers empty, false or null here, so a list that binds no
// library stays inert. Positions outside the library give those answers too.
class KqListWidgetInterface {
public:
    // The selected elements of the library, in library order.
    virtual std::vector<Element*> GetSelectedElements() { return {}; }
    virtual std::vector<Element*> GetSelectedItemElements(int unused)
    {
        Q_UNUSED(unused);
        return {};
    }
    // Appends the selected elements of the list's selection to out; returns
    // a copy of out.
    virtual std::vector<Element*> AppendSelectedItemElements(int unused, std::vector<Element*>& out)
    {
        Q_UNUSED(unused);
        return out;
    }

    // Use flags recomputed, then the rows built again.
    virtual void RefreshList() {}
    // Use flags recomputed, then the existing rows follow.
    virtual void RefreshItemStates() {}
    virtual void UpdateItemThumbnails() {}
    virtual void UpdateItemNames() {}

    // The first element of an empty library, named with the type's default
    // name; no undo step.
    virtual void CreateFirstElement() {}
    virtual void DropFiles(QStringList& files) { Q_UNUSED(files); }
    // A preset file dropped on a row replaces the values of that row's
    // element; row is a row index, not a position.
    virtual void LoadFileIntoElement(QString file, int row)
    {
        Q_UNUSED(file);
        Q_UNUSED(row);
    }
    virtual void AddElement() {}
    virtual void CopyElements(std::vector<int> positions) { Q_UNUSED(positions); }
    virtual void SetDefaultElement(int position) { Q_UNUSED(position); }
    virtual void DeleteElement(int position) { Q_UNUSED(position); }
    virtual void DeleteElements(std::vector<int> positions) { Q_UNUSED(positions); }
    virtual void ResetElement(int position) { Q_UNUSED(position); }
    virtual void SetElementSelected(int position, bool on)
    {
        Q_UNUSED(position);
        Q_UNUSED(on);
    }
    // A click in the list: the positions selected before and after, the
    // default row's and the clicked row's positions.
    virtual void SelectElements(std::vector<int> before, std::vector<int> after, int oldDefault, int clicked,
                                bool select)
    {
        Q_UNUSED(before);
        Q_UNUSED(after);
        Q_UNUSED(oldDefault);
        Q_UNUSED(clicked);
        Q_UNUSED(select);
    }
    virtual void AssignElement(int position) { Q_UNUSED(position); }

    // Elements of the library, listed or not.
    virtual int GetElementCount() { return 0; }
    virtual bool IsElementListed(int position)
    {
        Q_UNUSED(position);
        return false;
    }
    virtual bool IsElementSelected(int position)
    {
        Q_UNUSED(position);
        return false;
    }
    virtual bool IsElementDefault(int position)
    {
        Q_UNUSED(position);
        return false;
    }
    // Used by a selected line.
    virtual bool IsElementOnSelection(int position)
    {
        Q_UNUSED(position);
        return false;
    }
    virtual bool IsAnyElementOnSelection() { return false; }
    virtual void RenameElement(int position, QString& name)
    {
        Q_UNUSED(position);
        Q_UNUSED(name);
    }
    virtual QString GetElementName(int position)
    {
        Q_UNUSED(position);
        return QStringLiteral("KQ_ITEM_WIDGET");
    }
    // The element's preview; a null pixmap when it has none (the row then
    // shows its default picture).
    virtual QPixmap GetElementThumbnail(int position)
    {
        Q_UNUSED(position);
        return {};
    }
    // XPM picture data in place of the thumbnail; no library supplies any.
    virtual const char* const* GetElementIconData(int position)
    {
        Q_UNUSED(position);
        return nullptr;
    }
    // Used by some line of the garment.
    virtual bool IsElementInUse(int position)
    {
        Q_UNUSED(position);
        return false;
    }
    virtual void ShowSelectionInPropertyEditor() {}
    virtual void AssignToNewElement() {}
    virtual void DeleteSelectedItems() {}
    virtual void AddElementsFromFiles(QStringList& files) { Q_UNUSED(files); }

protected:
    // Lists are deleted as widgets, never through the interface.
    ~KqListWidgetInterface() = default;
};

} // namespace Quilvane
