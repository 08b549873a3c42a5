#pragma once

#include <array>
#include <functional>
#include <type_traits>
#include <vector>

#include <QMetaObject>
#include <QString>

#include "KqWidget/KqEditImage.h"
#include "PropertyGrid/KqSubPropertyItemT.h"

namespace Quilvane {

class Element;
class FaceMaterial;
class Texture;

// What a texture editor row was built with, beside its getter: the kind of
// texture it shows and writes, whether the selection stands for fabric face
// materials (material mode) or for trim meshes, whether material changes are
// recorded, the face it reads, and the page's tag.
struct TextureEditorSettings {
    int textureType = 0;
    bool materialMode = false;
    bool undoable = true;
    // Copied at construction.
    int face = 0;
    int tag = 0;
    // The page's face field, read at each assignment; without it the copy.
    const int* currentFace = nullptr;

    int CurrentFace() const { return currentFace != nullptr ? *currentFace : face; }
};

// The row's texture of one element; null for an element of another type.
using TextureOfElement = std::function<Texture*(Element*)>;

namespace KqEditImageTDetail {

// Makes (true) or breaks (false) the editor's connections from its own
// ImageChanged signals to its OnTextureChanged slots.
void ConnectImageSignals(KqEditImage& editor, std::array<QMetaObject::Connection, 2>& connections, bool connect);
// The thumbnail takes the mouse (named "lbModif") and the buttons work only
// when editable.
void SetEditable(KqEditImage& editor, KqSubPropertyItemT& item, bool editable);
// Shows the first texture of the selection with the mixed marking, by the
// first element's kind; the remembered path becomes that texture's file.
void Refresh(KqEditImage& editor, KqSubPropertyItemT& item, const std::vector<Element*>& elements,
             const TextureOfElement& texture, bool mixed, const TextureEditorSettings& settings);
// Loads the file and assigns it to the selection, by the first element's
// kind, with one undo step. False when nothing was assigned.
bool AssignFile(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings,
                const QString& path, int page);
// Removes the textures of the row's kind from the selection with one step.
void RemoveTextures(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings);

} // namespace KqEditImageTDetail

// Gives every changed face material a texture of its own loaded from the
// file, and records it. Every texture is loaded before anything is assigned:
// when any load fails nothing is assigned, nothing recorded, the loaded
// textures are let go of and the user is told, and the answer is false. A
// normal map given to a material of strength 0 sets the strength to 10.
// With undoable and a pattern editor one UnReChangeFaceMaterialTexture
// goes onto the item's undo stack (an empty changed list still records).
// False at once when both lists are empty.
bool SetTextureWithUndo(KqSubPropertyItemT& item, const QString& label, const std::vector<FaceMaterial*>& changed,
                        const std::vector<FaceMaterial*>& unchanged, const QString& path, int page, int face,
                        bool undoable, int textureType);

// The texture row of a property page over element type E: a caption, the
// thumbnail of the selection's texture, a browse button and a delete button.
// A picked or dropped image is loaded and given to the selection by the
// kind of its first element (fabric face materials, trim meshes), one undo
// step per change; the delete button removes the row's kind of texture.
// While an operation runs the editor's own image connections are broken,
// so that nothing the operation sets off comes back into it.
template <class E, class V = Texture*>
class KqEditImageT : public KqEditImage, public KqSubPropertyItemT {
    static_assert(std::is_same_v<V, Texture*>, "a texture row holds textures");

public:
    KqEditImageT(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, int textureType, bool materialMode,
                 const int& face, const QString& label, bool undoable, int tag, QWidget* page, int folderMode = 0)
        : KqEditImage(label, page, folderMode)
        , getter(getter)
        , setter(setter)
    {
        settings.textureType = textureType;
        settings.materialMode = materialMode;
        settings.undoable = undoable;
        settings.face = face;
        settings.tag = tag;
        deleteLabel->hide();
        ConnectImageSignals(true);
    }

    void ConnectImageSignals(bool connect) { KqEditImageTDetail::ConnectImageSignals(*this, connections, connect); }

    int GetTextureType() const { return settings.textureType; }
    bool IsMaterialMode() const { return settings.materialMode; }
    void SetMaterialMode(bool value) { settings.materialMode = value; }
    bool IsUndoable() const { return settings.undoable; }
    int GetFace() const { return settings.face; }
    int GetTag() const { return settings.tag; }
    // The page's face field, read whenever a texture is assigned.
    void SetCurrentFaceField(const int* face) { settings.currentFace = face; }
    const TextureEditorSettings& GetSettings() const { return settings; }
    PropertyGetter<E, V> GetGetter() const { return getter; }
    PropertySetter<E, V> GetSetter() const { return setter; }

    void SetEditable(bool editable) override { KqEditImageTDetail::SetEditable(*this, *this, editable); }

    void SetElements(const std::vector<Element*>& elements) override { RefreshFromElements(elements); }

    void RefreshFromElements(const std::vector<Element*>& elements) override
    {
        ConnectImageSignals(false);
        SetSelectedElements(elements);
        ShowSelection(elements, TextureOf(), IsMixedSelection(elements));
        ConnectImageSignals(true);
    }

    void OnTextureChanged(const QString& path) override { OnTextureChanged(path, defaultPage); }

    void OnTextureChanged(const QString& path, int page) override
    {
        ConnectImageSignals(false);
        AssignPicked(path, page);
        ConnectImageSignals(true);
    }

    void OnPushDeleteToolButton() override
    {
        ConnectImageSignals(false);
        ClearPicked();
        ConnectImageSignals(true);
    }

protected:
    // What a row of another kind does in place of showing, assigning and
    // removing; each runs with the editor's own connections broken.
    virtual void ShowSelection(const std::vector<Element*>& elements, const TextureOfElement& texture, bool mixed)
    {
        KqEditImageTDetail::Refresh(*this, *this, elements, texture, mixed, settings);
    }
    virtual void AssignPicked(const QString& path, int page)
    {
        KqEditImageTDetail::AssignFile(*this, *this, settings, path, page);
    }
    virtual void ClearPicked() { KqEditImageTDetail::RemoveTextures(*this, *this, settings); }

    // The page a path without one names.
    int defaultPage = 0;

private:
    // Over the elements of type E; a selection of their owners (fabrics,
    // patterns) is judged by the materials it stands for.
    bool IsMixedSelection(const std::vector<Element*>& elements) const
    {
        if (getter == nullptr)
            return false;
        std::vector<E*> typed;
        CollectElementsOfType<E>(elements, typed);
        if (!typed.empty())
            return HasMultipleValues<E, V>(elements, getter);
        std::vector<Element*> materials;
        CollectRelatedElements(materials, elements, settings.face);
        return HasMultipleValues<E, V>(materials, getter);
    }

    TextureOfElement TextureOf() const
    {
        const PropertyGetter<E, V> bound = getter;
        return [bound](Element* element) -> Texture* {
            E* typed = dynamic_cast<E*>(element);
            return typed != nullptr && bound != nullptr ? std::invoke(bound, typed) : nullptr;
        };
    }

    PropertyGetter<E, V> getter = nullptr;
    // Kept beside the getter; each route writes through the owners' own
    // operations.
    PropertySetter<E, V> setter = nullptr;
    TextureEditorSettings settings;
    std::array<QMetaObject::Connection, 2> connections;
};

} // namespace Quilvane
