#pragma once

#include <array>
#include <functional>
#include <type_traits>
#include <vector>

#include <QMetaObject>
#include <QString>

#include "KqWidget/KqEditImage.h"
#include "PropertyGrid/KqEditImageT.h"
#include "PropertyGrid/KqSubPropertyItemT.h"

namespace Quilvane {

class Element;
class Texture;

namespace KqEditImageNormalMapDetail {

// The refresh icon on the second button.
void SetRefreshIcon(KqEditImage& editor);
// Shows the first normal map of the selection's materials, with the mixed
// marking; the remembered path is left alone.
void Refresh(KqEditImage& editor, KqSubPropertyItemT& item, const std::vector<Element*>& elements,
             const TextureOfElement& texture, bool mixed, const TextureEditorSettings& settings);
// Loads the file as a normal map and gives it to the selection's face
// materials with one step; without material mode only the thumbnail
// shows it. TextureChanged follows unless the file could not be had.
void AssignFile(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings,
                const QString& path, int page);
// Puts the selection's face materials back on the normal map generated from
// their base texture, with one step; nothing when none has a normal map.
void ResetToGenerated(KqEditImage& editor, KqSubPropertyItemT& item, const TextureEditorSettings& settings);

} // namespace KqEditImageNormalMapDetail

// The "Normal Map" row of the material page: the thumbnail of the face
// materials' normal map, a browse button that gives them a normal-map
// image, and in place of the delete button a refresh button that returns
// them to the normal map generated from their base texture. After each
// change it refreshes itself and its dependent items (the page's strength
// slider), so the rows show what the materials now hold. The row is never
// made read-only: SetEditable does nothing.
template <class E, class V = Texture*>
class KqEditImageNormalMap : public KqEditImage, public KqSubPropertyItemT {
    static_assert(std::is_same_v<V, Texture*>, "a texture row holds textures");

public:
    KqEditImageNormalMap(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, int textureType, bool materialMode,
                         const int& face, const QString& label, bool undoable, int tag, QWidget* page)
        : KqEditImage(label, page, PlainImages)
        , getter(getter)
        , setter(setter)
    {
        settings.textureType = textureType;
        settings.materialMode = materialMode;
        settings.undoable = undoable;
        settings.face = face;
        settings.tag = tag;
        KqEditImageNormalMapDetail::SetRefreshIcon(*this);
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
    void SetCurrentFaceField(const int* face) { settings.currentFace = face; }
    const TextureEditorSettings& GetSettings() const { return settings; }
    PropertyGetter<E, V> GetGetter() const { return getter; }
    PropertySetter<E, V> GetSetter() const { return setter; }

    void SetElements(const std::vector<Element*>& elements) override { RefreshFromElements(elements); }

    void RefreshFromElements(const std::vector<Element*>& elements) override
    {
        ConnectImageSignals(false);
        SetSelectedElements(elements);
        const bool mixed = IsMixedSelection(elements);
        KqEditImageNormalMapDetail::Refresh(*this, *this, elements, TextureOf(), mixed, settings);
        ConnectImageSignals(true);
    }

    void OnTextureChanged(const QString& path) override { OnTextureChanged(path, 1); }

    void OnTextureChanged(const QString& path, int page) override
    {
        ConnectImageSignals(false);
        KqEditImageNormalMapDetail::AssignFile(*this, *this, settings, path, page);
        ConnectImageSignals(true);
    }

    void OnPushDeleteToolButton() override
    {
        ConnectImageSignals(false);
        KqEditImageNormalMapDetail::ResetToGenerated(*this, *this, settings);
        ConnectImageSignals(true);
    }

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
    PropertySetter<E, V> setter = nullptr;
    TextureEditorSettings settings;
    std::array<QMetaObject::Connection, 2> connections;
};

} // namespace Quilvane
