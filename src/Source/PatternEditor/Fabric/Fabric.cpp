/*
 * Builds, copies, compares and resets a fabric, and makes it the Library's current one on
 * selection. The constructors put the defaults in place first and then lay a name, a record or
 * another fabric over them. Setting the name also renames the face materials, so any step that
 * brings in other materials has to be followed by a renaming. Copying pushes the physical values
 * to the patterns cut from the fabric, while their render materials need a separate update.
 */
#include "Source/PatternEditor/Fabric/Fabric.h"

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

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
    ResetToDefaults();
}

Fabric::Fabric(const QString& path) : Fabric()
{
    // A file name "Twill.v2.zfab" gives the name "Twill".
    SetFabricName(GetFileName(path).section(QLatin1Char('.'), 0, 0));
}

// Does not delegate to the default constructor, because the inherited flag must reach the
// colourway base while that base is being built; the type and the defaults are therefore set again
// here.
Fabric::Fabric(const QString& name, bool inherited) : ColorwayInfoList(inherited)
{
    SetType(ELEMENT_FABRIC);
    ResetToDefaults();
    SetFabricName(name);
}

Fabric::Fabric(const QString& text, bool useLibraryName, bool nameFromText, bool print, bool inherited)
    : ColorwayInfoList(inherited)
{
    SetType(ELEMENT_FABRIC);
    ResetToDefaults();
    const Library* library = Library::GetInstance();
    // Without useLibraryName the nameFromText flag has no effect.
    if (!useLibraryName)
        SetFabricName(GetBaseNameFromPath(text));
    else if (nameFromText)
        SetFabricName(library->MakeCopyItemName(ELEMENT_FABRIC, text));
    else
        SetFabricName(library->MakeNewItemName(ELEMENT_FABRIC));
    if (print) {
        printFlag = true;
        FaceMaterial* front = GetFaceMaterialRaw(kFaceFront);
        kqAssert(front != nullptr, kSource, __LINE__);
        if (front != nullptr)
            front->SetFixedAspectRatio(true);
    }
}

Fabric::Fabric(const KqVariantMap& map, const QString& folderName, int version) : Fabric()
{
    LoadFromRecord(map, folderName, version);
}

Fabric::Fabric(const std::shared_ptr<Fabric>& source, bool deep) : Fabric()
{
    if (source)
        CopyFrom(*source, deep);
}

Fabric::~Fabric()
{
    // A temporary picture is still showing, so the held image and normal map have to be let go.
    // The references go first, because the purge takes only what nothing refers to any more.
    if (savedImage != nullptr || savedNormalMap != nullptr) {
        ReleaseTemporaryImageReferences();
        Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures();
    }
}

void Fabric::ResetToDefaults()
{
    filePath.clear();
    printFlag = false;
    zipperTeethFlag = false;
    SetUsedBySelection(false);
    usedBySnapshotFlag = false;
    bIsBackFaceMaterial = false;
    bIsSideFaceMaterial = false;
    // A fabric with ID 12 starts as "Fabric12"; constructors that are given a name replace it
    // afterwards.
    SetFabricName(QStringLiteral("Fabric%1").arg(GetID()));
    // Width and preset index must agree: 44 inches times 25.4 is 1117.6 mm, the first width after
    // "Custom", hence index 1.
    fWidth = 1117.6f;
    fHeight = 10000.0f;
    widthPresetIndex = 1;
    fabricType = QStringLiteral("None");
    fabricContent = QStringLiteral("None");
    bEditable = true;
    placementCursor = vec2(0.0f, 0.0f);
}

void Fabric::SetFabricName(const QString& name)
{
    qsFabricName = name;
    RenameFaceMaterials();
}

void Fabric::CopyFrom(const Fabric& other, bool deep)
{
    // Copying a fabric onto itself would change nothing, so the push to the patterns is spared
    // too.
    if (&other == this)
        return;
    printFlag = other.printFlag;
    bIsBackFaceMaterial = other.bIsBackFaceMaterial;
    bIsSideFaceMaterial = other.bIsSideFaceMaterial;
    fabricType = other.fabricType;
    fabricContent = other.fabricContent;
    ColorwayInfoList::CopyFrom(other, deep);
    // The scalars go through the setters; the curves, the type code and the
    // test data follow, so that the solver never keeps another fabric's
    // curves, and the patterns get the whole property once more.
    AssignPhysicalProperty(other.physical);
    physical = other.physical;
    legacyPressure = other.legacyPressure;
    ApplyPhysicalPropertyToPatterns();
    filePath = other.filePath;
    // The copied materials go by this fabric's name.
    RenameFaceMaterials();
}

bool Fabric::IsSameAs(const Fabric& other) const
{
    // More than a shortcut: a fabric holding a NaN value would otherwise differ even from itself.
    if (&other == this)
        return true;
    if (fabricType != other.fabricType || fabricContent != other.fabricContent || !IsEqual(other))
        return false;
    if (!SamePhysicalValues(physical, other.physical))
        return false;
    return filePath == other.filePath;
}

void Fabric::Reset()
{
    // The empty name does no harm, because CopyFrom leaves the name alone. The scratch fabric
    // takes over the inherited flag, so its colourway rows are built the way this fabric's were.
    const Fabric fresh(QString(), GetInheritedFlag());
    CopyFrom(fresh, false);
    UpdatePatternMaterials();
}

bool Fabric::SelectUnlessLinkedSelected()
{
    // True means a linked element was already selected; the current fabric and the main frame's
    // row then stay as they are.
    if (Element::SelectUnlessLinkedSelected())
        return true;
    Library* library = Library::GetInstance();
    // A fabric outside any shared owner cannot become current.
    std::shared_ptr<Fabric> self = weak_from_this().lock();
    if (self)
        library->SetCurrentFabric(self, false);
    MainFrameBase* frame = library->GetMainFrame();
    if (frame != nullptr) {
        // The row is set even for a fabric no shared pointer owns; only the placement step below
        // needs the shared pointer.
        frame->SetCurrentFabricRow(frame->GetFabricIndex(this));
        if (library->IsPlacementOnFabricMode() && self)
            frame->SelectPlacementFabric(self);
    }
    return false;
}

void Fabric::RefreshColorwayEntries()
{
    // The rows are brought to the colourway count first, so the main frame refreshes its entry
    // from the complete set. Without a main frame the rows are still resized.
    ResizeRows(ColorwayCount());
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshFabricItem(this);
}

bool Fabric::ImportXTexFile(const QString& path)
{
    // No xTex importer: the user is told so plainly.
    ShowFormatNotSupportedYet(QStringLiteral("xTex fabric files (.xtex)"), path);
    return false;
}

int Fabric::GetIndexInLibrary() const
{
    return Library::GetInstance()->GetFabrics().IndexOf(this);
}

bool Fabric::IsCurrentFabric() const
{
    // Compares addresses, so an equal copy is not the current fabric, and without a current fabric
    // the answer is false.
    return Library::GetInstance()->GetCurrentFabric().get() == this;
}

} // namespace Quilvane
