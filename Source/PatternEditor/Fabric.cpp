#include "Source/PatternEditor/Fabric.h"

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

Fabric::Fabric()
{
    SetType(ELEMENT_FABRIC);
    ResetFabric();
}

Fabric::Fabric(const QString& path) : Fabric()
{
    qsFabricName = GetFileName(path).section(QLatin1Char('.'), 0, 0);
}

Fabric::~Fabric() = default;

void Fabric::ResetFabric()
{
    qsFabricName = QStringLiteral("Fabric%1").arg(GetID());
    physical = PatternPhysicalProperty();
}

void Fabric::CopyFrom(const Fabric& other, bool /*withColorways*/)
{
    if (&other == this)
        return;
    qsFabricName = other.qsFabricName;
    physical = other.physical;
}

void Fabric::Save(KqVariantMap& map)
{
    SetValueMapString(map, "qsFabricName", qsFabricName);
    KqVariantMap physicalMap;
    physical.Save(physicalMap);
    KqVariantMapInsert(map, "mapPhysical", KqVariantFromMap(physicalMap));
}

void Fabric::LoadFromRecord(const KqVariantMap& map, const QString& /*folderName*/, int /*version*/)
{
    ResetFabric();
    GetValueMapString(map, "qsFabricName", qsFabricName);
    KqVariantMap physicalMap;
    if (KqVariantMapGetMap(map, "mapPhysical", physicalMap))
        physical.Load(physicalMap);
}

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
    // The fabric has no per-colourway materials yet; only its row is refreshed.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshFabricItem(this);
}

bool Fabric::ReadFabricFile(const QString& path, bool /*presetMode*/)
{
    // The fabric file reader is not built yet: every file is refused.
    qWarning("Fabric file not read (no reader): %s", qUtf8Printable(path));
    return false;
}

bool Fabric::ImportXTexFile(const QString& path)
{
    // The xTex importer is not built yet: every file is refused.
    qWarning("xTex file not imported (no importer): %s", qUtf8Printable(path));
    return false;
}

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
