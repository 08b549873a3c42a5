/*
 * Creates, names, copies and compares fabrics, and connects them with the library and main frame.
 * Every change of name goes through SetFabricName, which also renames the face materials, so the
 * name is set after the data it depends on.
 */
#include "Source/PatternEditor/Fabric.h"

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/ClothItems.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternList.h"
#include "Source/PatternEditor/PrintTexture.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Fabric";

// Every value the solver uses, compared exactly (a NaN never equals).
bool SamePhysicalValues(const PhysicalProperty& a, const PhysicalProperty& b)
{
    return a.enFabricType == b.enFabricType && a.Equals(b);
}

} // namespace

Fabric::Fabric()
{
    SetType(ELEMENT_FABRIC);
    ResetFabric();
}

// The delegated constructor first gives the default name with the ID, which is then replaced: a
// file "denim.v2.zfab" yields "denim".
Fabric::Fabric(const QString& path) : Fabric()
{
    SetFabricName(GetFileName(path).section(QLatin1Char('.'), 0, 0));
}

Fabric::~Fabric() = default;

void Fabric::ResetFabric()
{
    physical = PatternPhysicalProperty();
    filePath.clear();
    printFlag = false;
    bIsBackFaceMaterial = false;
    bIsSideFaceMaterial = false;
    SetFabricName(QStringLiteral("Fabric%1").arg(GetID()));
    // Millimetres: 1117.6 / 25.4 is 44 inches of width, and the length is 10 metres.
    fWidth = 1117.6f;
    fHeight = 10000.0f;
    widthPresetIndex = 1;
    fabricType = QStringLiteral("None");
    fabricContent = QStringLiteral("None");
}

void Fabric::SetFabricName(const QString& name)
{
    qsFabricName = name;
    RenameFaceMaterials();
}

void Fabric::CopyFrom(const Fabric& other, bool deep)
{
    if (&other == this)
        return;
    printFlag = other.printFlag;
    bIsBackFaceMaterial = other.bIsBackFaceMaterial;
    bIsSideFaceMaterial = other.bIsSideFaceMaterial;
    fabricType = other.fabricType;
    fabricContent = other.fabricContent;
    // The qualification is needed, since an unqualified CopyFrom would mean this method. The rows
    // have to be in place before SetFabricName renames their materials.
    ColorwayInfoList::CopyFrom(other, deep);
    physical = other.physical;
    filePath = other.filePath;
    // Callers that make a fabric of their own from another (a line's
    // taping) take the other's name too.
    SetFabricName(other.qsFabricName);
}

// The identity test comes first, so a fabric is the same as itself even if a physical value is
// NaN, while a copy of it would not be.
bool Fabric::IsSameAs(const Fabric& other) const
{
    if (&other == this)
        return true;
    if (fabricType != other.fabricType || fabricContent != other.fabricContent || !IsEqual(other))
        return false;
    if (!SamePhysicalValues(physical, other.physical))
        return false;
    return filePath == other.filePath;
}

// When a linked element is selected, the library's current fabric stays as it was.
bool Fabric::SelectUnlessLinkedSelected()
{
    if (Element::SelectUnlessLinkedSelected())
        return true;
    // A fabric outside any shared owner cannot become current.
    if (std::shared_ptr<Fabric> self = weak_from_this().lock())
        Library::GetInstance()->SetCurrentFabric(self, false);
    return false;
}

void Fabric::RefreshColorwayEntries()
{
    // Rows are brought to the colourway count before the frame refreshes its item, and this
    // happens even when there is no main frame.
    ResizeRows(ColorwayCount());
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshFabricItem(this);
}

bool Fabric::ImportXTexFile(const QString& path)
{
    // No xTex importer yet: the user is told so plainly.
    ShowFormatNotSupportedYet(QStringLiteral("xTex fabric files (.xtex)"), path);
    return false;
}

// Overwrites only the values listed here; the other physical values stay as they were.
void Fabric::ApplyFusibleRigidPreset()
{
    physical.qsPhysicalPropertyName = QStringLiteral("Fusible_Rigid");
    physical.fDensity = 0.0003f;
    physical.fSuK = 1700000.0f;
    physical.fSvK = 1700000.0f;
    physical.fHK = 1700000.0f;
    physical.fBuK = 20000.0f;
    physical.fBvK = 20000.0f;
    physical.fBuLR = 0.8f;
    physical.fBvLR = 0.8f;
    physical.fBucklingStiffnessU = 0.8f;
    physical.fBucklingStiffnessV = 0.8f;
    physical.fFriction = 0.03f;
}

} // namespace Quilvane
