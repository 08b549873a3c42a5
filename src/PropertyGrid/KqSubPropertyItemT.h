#pragma once

namespace Quilvane {

class KqPropertyItem;

// Mix-in base of every property editor, beside its widget base: the row that
// shows the editor and the enabled flag the editor's label colour follows.
// The row finds its editor's own row through here, and asks a check-box
// editor whether it controls child rows.
class KqSubPropertyItemT {
public:
    KqSubPropertyItemT() = default;
    KqSubPropertyItemT(const KqSubPropertyItemT&) = delete;
    KqSubPropertyItemT& operator=(const KqSubPropertyItemT&) = delete;
    virtual ~KqSubPropertyItemT();

    // Null until the row takes the editor in (KqPropertyItem::AddContentWidget).
    KqPropertyItem* GetPropertyItem() const { return propertyItem; }
    void SetPropertyItem(KqPropertyItem* item) { propertyItem = item; }
    bool IsItemEnabled() const { return itemEnabled; }
    void SetItemEnabled(bool enabled) { itemEnabled = enabled; }

    // The check state of a check-box editor.
    virtual bool IsChecked() const { return false; }
    // Whether the editor decides over child rows.
    virtual bool HasSubItem() const { return false; }

private:
    KqPropertyItem* propertyItem = nullptr;
    bool itemEnabled = true;
};

} // namespace Quilvane
