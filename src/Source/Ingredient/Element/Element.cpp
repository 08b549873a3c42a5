#include "Source/Ingredient/Element/Element.h"

#include <cstring>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"

namespace Quilvane {

namespace {

ButtonLikeElementTest buttonLikeTest = nullptr;

// Where a leak record says it was reported.
const char* const kLeakSource = "Source/Ingredient/Element.cpp";
const int kLeakLine = 102;

// Older records kept the name in a fixed, zero-padded field.
const size_t kFixedNameBytes = 128;
const char* const kNameKey = "qsName";

} // namespace

Element::Element()
{
    Register();
}

Element::Element(const Element& other)
{
    Register();
    *this = other;
}

Element& Element::operator=(const Element& other)
{
    if (&other == this)
        return *this;
    // ID, visible flag and origin belong to this object, not to its value.
    iType = other.iType;
    qsName = other.qsName;
    bSelected = other.bSelected;
    bSelecting = other.bSelecting;
    qsDefaultItemName = other.qsDefaultItemName;
    qsNameStem = other.qsNameStem;
    qsThirdText = other.qsThirdText;
    bListed = other.bListed;
    bDefault = other.bDefault;
    bUsedBySelection = other.bUsedBySelection;
    bUsed = other.bUsed;
    uiReferCount = 0;
    return *this;
}

Element::~Element()
{
    Unregister();
}

void Element::Register()
{
    uiID = UIDElement::GetInstance()->Register(this);
}

void Element::Unregister()
{
    // Only a report: the element goes all the same.
    if (uiReferCount != 0)
        Library::GetInstance()->AddLeakRecord(kLeakSource, kLeakLine, ToLocal8Bit(GetDebugString()).toStdString());
    UIDElement::GetInstance()->Unregister(uiID);
}

bool Element::IsVisible() const
{
    return bVisible;
}

void Element::SetVisible(bool visible)
{
    if (bVisible != visible)
        bVisible = visible;
}

Element* Element::FindByID(unsigned int id)
{
    return id == uiID ? this : nullptr;
}
Material* Element::GetMaterial(const unsigned int&)
{
    return nullptr;
}
void Element::SetName(const QString& name)
{
    qsName = name;
}
bool Element::IsSelected() const
{
    return bSelected;
}
bool Element::IsAnyInstanceSelected() const
{
    return AnyLinkedSelected(false, true, true);
}
bool Element::IsSymmetricPartnerSelected() const
{
    return AnyLinkedSelected(true, false, false);
}
void Element::Select()
{
    bSelected = true;
}

bool Element::SelectUnlessLinkedSelected()
{
    const bool linkedSelected = AnyLinkedSelected(true, true, true);
    if (!linkedSelected)
        bSelected = true;
    return linkedSelected;
}

void Element::Deselect()
{
    bSelected = false;
}
void Element::DeselectPartial()
{
    bSelected = false;
}
bool Element::IsSelecting() const
{
    return bSelecting;
}
void Element::SetSelecting()
{
    bSelecting = true;
}
void Element::ClearSelecting()
{
    bSelecting = false;
}
void Element::Translate(const vec3&, bool) {}
void Element::Scale(float, const mat4&, int) {}
void Element::Rotate(const vec3&, float, const vec3&, bool) {}
void Element::Transform(const mat4&) {}
Element* Element::GlueToPattern(Element*, unsigned int, const vec3&, GlueData*)
{
    return nullptr;
}
bool Element::IsGlued() const
{
    return false;
}
bool Element::CanBeGlued() const
{
    return false;
}
bool Element::IsGlueToOtherPatternPossible() const
{
    return true;
}
Element* Element::GetGluedPattern() const
{
    return nullptr;
}
vec3 Element::GetPosition() const
{
    return vec3(0.0f, 0.0f, 0.0f);
}
vec3 Element::GetCenter() const
{
    return vec3(0.0f, 0.0f, 0.0f);
}
vec3 Element::GetNormal() const
{
    return vec3(0.0f, 0.0f, 1.0f);
}
float Element::GetRadius() const
{
    return 500.0f;
}
vec3 Element::GetAxis(int) const
{
    return vec3(1.0f, 0.0f, 0.0f);
}
vec3 Element::TransformDirection(const vec3& d) const
{
    return d;
}

mat4 Element::GetMatrix() const
{
    mat4 m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

void Element::SelectByPick(const vec3&, const vec3&, bool, bool, Camera*)
{
    SelectUnlessLinkedSelected();
}

void Element::CollectSelected(std::vector<Element*>& out)
{
    if (IsSelected())
        out.push_back(this);
}

void Element::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    if (IsSelected())
        out.emplace_back(this);
}

void Element::SelectFromRecord(const SelectedElement&)
{
    Select();
}
void Element::CollectSelectedSiblings(std::vector<Element*>& out)
{
    CollectSelected(out);
}
void Element::ClearVertexSelection() {}
MatMesh* Element::GetMatMesh(const unsigned int&)
{
    return nullptr;
}
void Element::Save(KqVariantMap& map)
{
    SetValueMapString(map, kNameKey, qsName);
}

void Element::Load(const KqVariantMap& map)
{
    GetValueMapString(map, kNameKey, qsName);
}

void Element::Unlist()
{
    Deselect();
    bListed = false;
}

void Element::List()
{
    bListed = true;
}
bool Element::IsListed() const
{
    return bListed;
}
void Element::SetListed(bool listed)
{
    bListed = listed;
}
void Element::MarkDefault()
{
    bDefault = true;
}
void Element::UnmarkDefault()
{
    bDefault = false;
}
bool Element::IsDefault() const
{
    return bDefault;
}
void Element::SetDefault(bool isDefault)
{
    bDefault = isDefault;
}
bool Element::IsUsedBySelection() const
{
    return bUsedBySelection;
}
void Element::SetUsedBySelection(bool used)
{
    bUsedBySelection = used;
}
bool Element::IsUsed() const
{
    return bUsed;
}
void Element::SetUsed(bool used)
{
    bUsed = used;
}
void Element::UpdateTextures() {}
void Element::ReservedHook1() {}
bool Element::LoadPreset(const QString&)
{
    return false;
}
void Element::ApplyChanges() {}
void Element::ReservedHook2() {}
void Element::SelectPreset(int) {}
void Element::ReservedHook3() {}
void Element::ReservedHook4() {}

void Element::SetTypeAndName(int type, const QString& name)
{
    iType = type;
    qsName = name;
}

QString Element::GetTypeName() const
{
    return QString::fromLatin1(GetElementTypeName(iType));
}

void Element::DecreaseReferCount()
{
    if (uiReferCount > 0)
        --uiReferCount;
}

QString Element::GetDebugString() const
{
    return QStringLiteral("Element Type: %1, Element Name: %2, Current ReferCount: %3")
        .arg(iType)
        .arg(qsName)
        .arg(uiReferCount);
}

bool Element::AnyLinkedSelected(bool withSymmetryPartner, bool withInstances, bool includeSelf) const
{
    std::vector<Element*> linked;
    GetLinkedPrimitives<Element>(const_cast<Element*>(this), withSymmetryPartner, withInstances, linked);
    const size_t begin = (!includeSelf && !linked.empty()) ? 1 : 0;
    for (size_t i = begin; i < linked.size(); ++i) {
        if (linked[i] && linked[i]->IsSelected())
            return true;
    }
    return false;
}

bool Element::IsSameKind(const Element* other) const
{
    if (!other)
        return false;
    return iType == other->iType || (IsButtonLikeElement(this) && IsButtonLikeElement(other));
}

bool Element::ReadNameFromFile(FILE* file, unsigned int version)
{
    if (version < kGarmentElementNameVersion)
        return true;
    if (!file)
        return false;
    if (version < kGarmentNameTextVersion) {
        char field[kFixedNameBytes];
        if (std::fread(field, 1, kFixedNameBytes, file) != kFixedNameBytes)
            return false;
        const void* end = std::memchr(field, 0, kFixedNameBytes);
        const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : kFixedNameBytes;
        qsName = FromLocal8Bit(field, static_cast<qsizetype>(length));
        return true;
    }
    return ReadLengthPrefixedString(file, qsName);
}

bool Element::WriteNameToFile(FILE* file) const
{
    return WriteLengthPrefixedString(file, qsName);
}

void SetButtonLikeElementTest(ButtonLikeElementTest test)
{
    buttonLikeTest = test;
}

bool IsButtonLikeElement(const Element* element)
{
    return element && buttonLikeTest && buttonLikeTest(element);
}

bool IsSymmetricTwinSelected(const Element* element)
{
    if (!element || !dynamic_cast<const Symmetry*>(element))
        return false;
    const Element* twin = GetSymmetryTwin<Element>(const_cast<Element*>(element), true);
    return twin && twin->IsAnyInstanceSelected();
}

} // namespace Quilvane
