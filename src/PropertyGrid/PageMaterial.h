#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

class QLabel;

namespace Quilvane {

class Element;

// The material tab of one fabric face (0 front, 1 back, 2 side) on the
// fabric page. It keeps the fabrics last handed to it and shows, in place of
// the face's material rows, a note that they cannot be edited here.
class PageMaterial : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    PageMaterial(const PropertyPageContext& pageContext, int face, QWidget* parent);
    ~PageMaterial() override;

    int GetFace() const { return face; }
    QLabel* GetNote() const { return note; }

private:
    int face = 0;
    QLabel* note = nullptr;
};

} // namespace Quilvane
