#pragma once

#include <vector>

#include <QString>

#include "KqWidget/KqEditImage.h"
#include "PropertyGrid/KqEditImageT.h"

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
class KqEditImageNormalMap : public KqEditImageT<E, V> {
public:
    KqEditImageNormalMap(PropertySetter<E, V> setter, PropertyGetter<E, V> getter, int textureType, bool materialMode,
                         const int& face, const QString& label, bool undoable, int tag, QWidget* page)
        : KqEditImageT<E, V>(setter, getter, textureType, materialMode, face, label, undoable, tag, page)
    {
        this->defaultPage = 1;
        KqEditImageNormalMapDetail::SetRefreshIcon(*this);
    }

    void SetEditable(bool /*editable*/) override {}

protected:
    void ShowSelection(const std::vector<Element*>& elements, const TextureOfElement& texture, bool mixed) override
    {
        KqEditImageNormalMapDetail::Refresh(*this, *this, elements, texture, mixed, this->GetSettings());
    }
    void AssignPicked(const QString& path, int page) override
    {
        KqEditImageNormalMapDetail::AssignFile(*this, *this, this->GetSettings(), path, page);
    }
    void ClearPicked() override { KqEditImageNormalMapDetail::ResetToGenerated(*this, *this, this->GetSettings()); }
};

} // namespace Quilvane
