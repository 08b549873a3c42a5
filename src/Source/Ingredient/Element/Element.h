#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/Ingredient/Element/ElementType.h"

namespace Quilvane {

class Camera;
class GlueData;
class KqVariantMap;
class MatMesh;
class Material;
class SelectedElement;

// Base of every document object. It gives each object a run-unique ID
// (registered in UIDElement for exactly the object's lifetime), a type code,
// a name and three further texts used by style presets, an import origin,
// selection and library flags, a reference count kept by sharing owners, and
// sixty virtual operations with neutral defaults so that any caller can ask
// any element anything.
//
// A copy takes a new ID and starts visible, with a reference count of 0 and
// a default origin. Element owns only its texts and its origin; nothing here
// deletes an element when its count reaches 0.
class Element {
public:
    Element();
    Element(const Element& other);
    Element& operator=(const Element& other);

    // --- The sixty virtual operations, in table order. ---
    virtual ~Element();

    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible);
    virtual Element* FindByID(unsigned int id);
    virtual Material* GetMaterial(const unsigned int& face);
    virtual void SetName(const QString& name);
    virtual bool IsSelected() const;
    virtual bool IsAnyInstanceSelected() const;
    virtual bool IsSymmetricPartnerSelected() const;
    virtual void Select();
    virtual bool SelectUnlessLinkedSelected();
    virtual void Deselect();
    virtual void DeselectPartial();
    virtual bool IsSelecting() const;
    virtual void SetSelecting();
    virtual void ClearSelecting();
    virtual void Translate(const vec3& delta, bool flag);
    virtual void Scale(float factor, const mat4& reference, int axis);
    virtual void Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag);
    virtual void Transform(const mat4& m);
    virtual Element* GlueToPattern(Element* pattern, unsigned int triangle, const vec3& triangleWeights,
                                   GlueData* previous);
    virtual bool IsGlued() const;
    virtual bool CanBeGlued() const;
    virtual bool IsGlueToOtherPatternPossible() const;
    virtual Element* GetGluedPattern() const;
    virtual vec3 GetPosition() const;
    virtual vec3 GetCenter() const;
    virtual vec3 GetNormal() const;
    virtual float GetRadius() const;
    virtual vec3 GetAxis(int index) const;
    virtual vec3 TransformDirection(const vec3& d) const;
    virtual mat4 GetMatrix() const;
    // A pick in the 3D window through the view's camera.
    virtual void SelectByPick(const vec3& rayOrigin, const vec3& rayDirection, bool flagA, bool flagB, Camera* camera);
    virtual void CollectSelected(std::vector<Element*>& out);
    virtual void CollectSelectionStates(std::vector<SelectedElement>& out);
    // Selects the element again as a selection record kept it (its
    // sub-items included); a plain element is selected.
    virtual void SelectFromRecord(const SelectedElement& record);
    virtual void CollectSelectedSiblings(std::vector<Element*>& out);
    virtual void ClearVertexSelection();
    virtual MatMesh* GetMatMesh(const unsigned int& index);
    // Element's own record is the name under "qsName"; subclasses extend both
    // and call these for the name.
    virtual void Save(KqVariantMap& map);
    virtual void Load(const KqVariantMap& map);
    virtual void Unlist();
    virtual void List();
    virtual bool IsListed() const;
    virtual void SetListed(bool listed);
    virtual void MarkDefault();
    virtual void UnmarkDefault();
    virtual bool IsDefault() const;
    virtual void SetDefault(bool isDefault);
    virtual bool IsUsedBySelection() const;
    virtual void SetUsedBySelection(bool used);
    virtual bool IsUsed() const;
    virtual void SetUsed(bool used);
    virtual void UpdateTextures();
    virtual void ReservedHook1();
    // Reads a preset file into the element; false, the element unchanged,
    // when it cannot. Kinds without a preset reader of their own refuse every
    // file: accepting it would give an element that took nothing from it.
    virtual bool LoadPreset(const QString& path);
    virtual void ApplyChanges();
    virtual void ReservedHook2();
    virtual void SelectPreset(int index);
    virtual void ReservedHook3();
    virtual void ReservedHook4();

    // --- Non-virtual members. ---
    unsigned int GetID() const { return uiID; }

    int GetType() const { return iType; }
    void SetType(int type) { iType = type; }
    void SetTypeAndName(int type, const QString& name);
    QString GetName() const { return qsName; }
    // "DUMMY" for codes without a debug name.
    QString GetTypeName() const;

    QString GetDefaultItemName() const { return qsDefaultItemName; }
    void SetDefaultItemName(const QString& text) { qsDefaultItemName = text; }
    QString GetNameStem() const { return qsNameStem; }
    void SetNameStem(const QString& text) { qsNameStem = text; }
    QString GetThirdText() const { return qsThirdText; }
    void SetThirdText(const QString& text) { qsThirdText = text; }

    ElementOrigin GetElementOrigin() const { return origin; }
    void SetElementOrigin(const ElementOrigin& value) { origin = value; }

    // Kept by the owners that share the element; a container purge deletes
    // only elements whose count is 0.
    unsigned int GetReferCount() const { return uiReferCount; }
    void SetReferCount(unsigned int count) { uiReferCount = count; }
    void IncreaseReferCount() { ++uiReferCount; }
    // Never goes below 0.
    void DecreaseReferCount();

    // "Element Type: 15, Element Name: Front, Current ReferCount: 2"
    QString GetDebugString() const;

    // True when this element or one linked to it (its symmetric twin, its
    // instanced copies, the twin's copies) is selected.
    bool AnyLinkedSelected(bool withSymmetryPartner, bool withInstances, bool includeSelf) const;
    // Same type code, or both button-like.
    bool IsSameKind(const Element* other) const;

    // The name in the older fixed-layout records: nothing up to version 50,
    // a 128-byte zero-padded field for 51 to 53, a length-prefixed text from
    // 54 on. Returns false when the file ended early (the name is then kept).
    bool ReadNameFromFile(FILE* file, unsigned int version);
    bool WriteNameToFile(FILE* file) const;

protected:
    bool bVisible = true;
    uint32_t uiID = 0;
    ElementOrigin origin;
    int iType = 0;
    QString qsName;
    QString qsDefaultItemName;
    QString qsNameStem;
    QString qsThirdText;
    bool bSelected = false;
    bool bSelecting = false;
    bool bListed = true;
    bool bDefault = false;
    bool bUsedBySelection = false;
    bool bUsed = false;
    uint32_t uiReferCount = 0;

private:
    void Register();
    void Unregister();
};

// True for button heads, buttonholes and print-overlay meshes whose print
// texture is a buttonhole. The trim classes live in a higher layer, so they
// install the test; without one nothing is button-like.
using ButtonLikeElementTest = bool (*)(const Element* element);
void SetButtonLikeElementTest(ButtonLikeElementTest test);
bool IsButtonLikeElement(const Element* element);

// True when the element has a symmetric twin (searched over all of its
// instanced copies) and that twin or one of its copies is selected.
bool IsSymmetricTwinSelected(const Element* element);

} // namespace Quilvane
