/*
 * Saves the avatar to a map and rebuilds it from one. Loading runs in order of dependence: the
 * hierarchy fills the node table, skin controllers look up their nodes in it, and measures and
 * tapes, read near the end, are resolved against the controller table. In between, the body skin
 * must be found, or loading ends with false. Pans and arrangement points live in lists of the
 * Library; for these and for the measures, a working list and an owner list hold the same
 * pointers. Both directions report progress through the Library.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <QCoreApplication>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

constexpr int kSkinControllerType = 7;
constexpr int kErrorMessage = 2;
// Legacy controller lists are followed no deeper than the node reader goes.
constexpr int kMaxLegacyDepth = 256;

QString Tr(const char* text)
{
    return QCoreApplication::translate("AvatarRoot", text);
}

void Progress(const char* text, int percent)
{
    Library::GetInstance()->SetProgress(Tr(text), percent);
}

// Reads a map into a new plain node with tables of its own, so that its
// nodes stay out of the caller's tables.
Transformer3D* ReadPoseCopy(const KqVariantMap& map, unsigned int version, const QString& folder)
{
    // The caller owns the result. Its nodes still carry the IDs of the file until RemapPoseCopy
    // replaces them.
    auto* copy = new Transformer3D();
    Transformer3DIdMap nodes;
    ShapeIdMap shapes;
    copy->Load(map, version, KqVariantMap(), nodes, shapes, nullptr, 0, folder);
    copy->UpdateWorldMatrix();
    return copy;
}

// The copy's nodes name the loaded nodes they were saved from.
void RemapPoseCopy(Transformer3D* copy, const Transformer3DIdMap& nodes)
{
    std::vector<Transformer3D*> listed;
    copy->CollectTransformers(listed);
    // The table is keyed by the ID in the file. If file node 12 was loaded as a node with ID 340,
    // the copy's node 12 becomes 340; a node without an entry keeps its file ID. The hierarchy
    // must therefore be loaded before this runs.
    for (Transformer3D* node : listed) {
        auto it = nodes.find(node->GetSelfID());
        if (it != nodes.end() && it->second)
            node->SetSelfID(it->second->GetID());
    }
}

// Reads skins stored under the nodes themselves. Children are handled before the node's own list,
// so controllers deeper in the tree reach the Library first. An entry whose ID is absent or
// unknown is skipped with everything below it.
void ReadLegacyLevel(Transformer3D* node, const KqVariantMap& hierarchy, unsigned int version,
                     AvatarRoot::ControllerIdMap& controllers, Transformer3DIdMap& nodes, ShapeIdMap& shapes, int depth)
{
    KqVariantArray children;
    if (depth < kMaxLegacyDepth && KqVariantMapGetList(hierarchy, "listChildrenTransformer3D", children)) {
        for (const KqVariant& value : children) {
            KqVariantMap entry;
            unsigned int id = 0;
            if (!value.toMap(entry) || !KqVariantMapGetUInt(entry, "uiID", id))
                continue;
            auto it = nodes.find(id);
            if (it != nodes.end() && it->second)
                ReadLegacyLevel(it->second, entry, version, controllers, nodes, shapes, depth + 1);
        }
    }
    KqVariantArray list;
    if (!KqVariantMapGetList(hierarchy, "listController", list))
        return;
    // Kinds 7, none, 3, none give two skins and two skipped entries, which is why kind is declared
    // outside the loop.
    int kind = 0;
    for (const KqVariant& value : list) {
        KqVariantMap entry;
        if (!value.toMap(entry))
            continue;
        // An entry without a kind keeps the kind of the one before.
        KqVariantMapGetInt(entry, "enElementType", kind);
        if (kind != kSkinControllerType)
            continue;
        auto* skin = new SkinController();
        skin->LoadFromControllerList(entry, static_cast<int>(version), controllers, nodes, shapes);
        node->AddController(skin);
        Library::GetInstance()->AddController(skin);
    }
}

// One record per item of a document list, in list order.
template <typename T, typename Write>
KqVariant SaveDocumentList(const ElementVector<T*>& list, Write write)
{
    KqVariantArray entries;
    for (T* item : list) {
        if (!item)
            continue;
        KqVariantMap record;
        write(*item, record);
        entries.push_back(KqVariantFromMap(record));
    }
    return KqVariantFromList(entries);
}

// Replaces a document list by the record's entries: the list is emptied
// without deleting, what the owner list held from the last avatar file is
// deleted, and the owner list then owns exactly what was read.
template <typename T, typename Read>
void ReadDocumentList(const KqVariantArray& entries, ElementVector<T*>& list, ElementVector<T*>& owners,
                      const char* progress, Read read)
{
    // The list lets go of its pointers first, because the next step deletes items they may point
    // to. Items outside the owner list are not deleted here.
    list.Clear(false);
    if (!owners.empty())
        owners.Clear(true);
    const size_t n = entries.size();
    for (size_t k = 0; k < n; ++k) {
        KqVariantMap entry;
        if (!entries[k].toMap(entry))
            continue;
        auto* item = new T();
        read(*item, entry);
        list.push_back(item);
        // Runs from 5 up to just below 100: with 4 entries the steps are 5, 28, 52 and 76.
        Progress(progress, static_cast<int>(static_cast<double>(k) / static_cast<double>(n) * 95.0 + 5.0));
    }
    owners.assign(list.begin(), list.end());
    owners.SetOwnsItems(true);
}

} // namespace

// The cast picks the non-const overload; a plain Save(map) would call this one again without end.
void AvatarRoot::Save(KqVariantMap& map) const
{
    // The record walks the hierarchy with the node operations, which are
    // not const; saving changes nothing.
    const_cast<AvatarRoot*>(this)->Save(map);
}

void AvatarRoot::Save(KqVariantMap& map)
{
    Progress("Saving Hierarchy...", 5);
    KqVariantMap hierarchy;
    Transformer3D::Save(hierarchy);
    KqVariantMapInsert(map, "mapTransformer3D", KqVariantFromMap(hierarchy));

    Progress("Saving Hierarchy...", 20);
    // Both copies are optional. resetPoseCopy goes under mapDefaultAvatarRoot, which loading uses
    // only as the last source for defaultPoseCopy.
    if (defaultPoseCopy) {
        KqVariantMap copy;
        defaultPoseCopy->Save(copy);
        KqVariantMapInsert(map, "mapInitPoseData", KqVariantFromMap(copy));
    }
    if (resetPoseCopy) {
        KqVariantMap copy;
        resetPoseCopy->Save(copy);
        KqVariantMapInsert(map, "mapDefaultAvatarRoot", KqVariantFromMap(copy));
    }

    Progress("Saving Controller...", 30);
    std::vector<Controller*> skins;
    // Skins go into one flat list next to the hierarchy, not under their nodes; a controller that
    // is no skin or is not valid is left out without a message.
    CollectSkinControllers(skins);
    KqVariantArray skinRecords;
    for (Controller* controller : skins) {
        auto* skin = dynamic_cast<SkinController*>(controller);
        if (!skin || !skin->IsValid())
            continue;
        KqVariantMap record;
        skin->Save(record);
        skinRecords.push_back(KqVariantFromMap(record));
    }
    KqVariantMapInsert(map, "listSkinController", KqVariantFromList(skinRecords));

    Progress("Saving Properties...", 40);
    KqVariantMap parameters;
    ModelParameter::Save(parameters);
    KqVariantMapInsert(map, "mapModelParameter", KqVariantFromMap(parameters));
    SetValueMapString(map, "qsAvatarID", qsAvatarID);
    KqVariantMapInsert(map, "bUseOldPose", KqVariantFromBool(bUseOldPose));
    KqVariantMapInsert(map, "fSkinOffset", KqVariantFromFloat(GetSkinOffset()));

    // Without a valid body matrix the key is absent, and loading then leaves the size data as it
    // finds it.
    if (IsBodyMatrixValid()) {
        Progress("Saving Size...", 50);
        KqVariantMap size;
        SaveBodySize(size);
        KqVariantMapInsert(map, "mapAvatarSize", KqVariantFromMap(size));
    }

    Progress("Saving Arrangement Bounding Volume...", 60);
    KqVariantMapInsert(map, "listPan",
                       SaveDocumentList(Library::GetInstance()->GetPans(),
                                        [](Pan& pan, KqVariantMap& record) { pan.SaveRecord(record); }));
    Progress("Saving Arrangement Points...", 70);
    KqVariantMapInsert(map, "listArr",
                       SaveDocumentList(Library::GetInstance()->GetArrangements(),
                                        [](Arrangement& point, KqVariantMap& record) { point.Save(record); }));

    Progress("Saving Measure...", 80);
    KqVariantMapInsert(map, "listMeasure", SaveMeasureList(listMeasure));
    Progress("Saving Tape...", 90);
    KqVariantMapInsert(map, "listAvatarTape", SaveMeasureList(listAvatarTape));
}

// False comes back only when no body skin is found. By then the hierarchy, pose copy, controllers
// and properties may already have been replaced, so the caller must not count on the former
// avatar.
bool AvatarRoot::LoadAvatarRecord(const KqVariantMap& map, unsigned int version, const QString& folder,
                                  ControllerIdMap& controllers, Transformer3DIdMap& nodes)
{
    Progress("Loading Hierarchy...", 5);
    ShapeIdMap shapes;
    KqVariantMap hierarchy;
    const bool hasHierarchy = KqVariantMapGetMap(map, "mapTransformer3D", hierarchy);
    if (hasHierarchy)
        Transformer3D::Load(hierarchy, version, KqVariantMap(), nodes, shapes, nullptr, 0, folder);
    UpdateWorldMatrix();

    Progress("Loading Hierarchy...", 20);
    DeleteTree(defaultPoseCopy);
    KqVariantMap copy;
    // Three sources, best first: the record's own initial pose, the preset of the avatar ID, then
    // the saved reset copy. Trees from the record are remapped to the loaded nodes; the preset's
    // IDs do not come from this record and stay as they are.
    if (KqVariantMapGetMap(map, "mapInitPoseData", copy)) {
        defaultPoseCopy = ReadPoseCopy(copy, version, folder);
        RemapPoseCopy(defaultPoseCopy, nodes);
    } else {
        QString id;
        GetValueMapString(map, "qsAvatarID", id);
        LoadInitPosePreset(id, defaultPoseCopy);
        if (!defaultPoseCopy && KqVariantMapGetMap(map, "mapDefaultAvatarRoot", copy)) {
            defaultPoseCopy = ReadPoseCopy(copy, version, folder);
            RemapPoseCopy(defaultPoseCopy, nodes);
        }
    }

    Progress("Loading Controller...", 30);
    KqVariantArray skinRecords;
    // The flat list wins if it is there. Otherwise the skins are looked for inside the hierarchy,
    // which is walked a second time to find them.
    if (KqVariantMapGetList(map, "listSkinController", skinRecords)) {
        for (const KqVariant& value : skinRecords) {
            KqVariantMap entry;
            if (!value.toMap(entry))
                continue;
            auto* skin = new SkinController();
            skin->Load(entry, static_cast<int>(version), controllers, nodes, shapes);
            Library::GetInstance()->AddController(skin);
        }
    } else if (hasHierarchy) {
        ReadLegacySkinControllers(this, hierarchy, version, controllers, nodes, shapes);
    }

    Progress("Loading Properties...", 40);
    KqVariantMap parameters;
    if (KqVariantMapGetMap(map, "mapModelParameter", parameters))
        ModelParameter::Load(parameters, static_cast<int>(version));
    GetValueMapString(map, "qsAvatarID", qsAvatarID);
    KqVariantMapGetBool(map, "bUseOldPose", bUseOldPose);

    // Needs the controllers read above. The steps below tie accessories and measures to
    // mainSkinController, so the check has to come before them.
    if (!FindMainSkinController()) {
        ShowTypedMessageBox(Tr("No Body Skin Controller Failed to load the Avatar."), kErrorMessage);
        return false;
    }

    FindPelvis();
    loadedID = static_cast<int32_t>(GetID());
    float offset = 0.0f;
    // A negative, infinite or NaN offset is ignored, and the offset already set stays.
    if (KqVariantMapGetFiniteFloat(map, "fSkinOffset", offset, "AvatarRoot") && offset >= 0.0f)
        SetSkinOffset(offset);

    std::vector<Transformer3D*> accessories;
    CollectAccessoryRoots(this, accessories);
    // Accessory skins are tied to the body skin only once the controllers are loaded, since an
    // accessory's skin may come before the body's in the list.
    auto* body = dynamic_cast<SkinController*>(mainSkinController);
    for (Transformer3D* accessory : accessories) {
        std::vector<Controller*> skins;
        accessory->CollectSkinControllers(skins);
        for (Controller* controller : skins)
            if (auto* skin = dynamic_cast<SkinController*>(controller))
                skin->SetAvatarSkin(body);
    }

    Progress("Loading Size...", 50);
    KqVariantMap size;
    if (KqVariantMapGetMap(map, "mapAvatarSize", size))
        LoadBodySize(size);

    Progress("Load Arrangement Bounding Volume", 60);
    Library* library = Library::GetInstance();
    Avatar* avatar = Avatar::GetInstalled();
    KqVariantArray entries;
    if (KqVariantMapGetList(map, "listPan", entries)) {
        // The visibility is noted before the list is replaced and set again afterwards, so that
        // the new pans take it on.
        const bool shown = avatar && avatar->IsShowArrangementVolume();
        Pan::ItemMap names;
        std::vector<Transformer3D*> subtree;
        CollectSubtree(subtree);
        // Lets pan records find their nodes by name. If two nodes share a name, the one listed
        // later wins.
        for (Transformer3D* node : subtree)
            names[node->GetName()] = node;
        ReadDocumentList<Pan>(entries, library->GetPans(), library->GetLoadedPans(), "Load Arrangement Bounding Volume",
                              [&](Pan& pan, const KqVariantMap& entry) { pan.LoadRecord(entry, version, names); });
        if (avatar)
            avatar->SetShowArrangementVolume(shown);
    }
    Progress("Load Arrangement Point", 70);
    // An empty list leaves the array as it was: each read starts empty.
    entries.clear();
    if (KqVariantMapGetList(map, "listArr", entries)) {
        const bool shown = avatar && avatar->IsShowArrangementPoint();
        ReadDocumentList<Arrangement>(entries, library->GetArrangements(), library->GetLoadedArrangements(),
                                      "Load Arrangement Point",
                                      [](Arrangement& point, const KqVariantMap& entry) { point.Load(entry); });
        if (avatar)
            avatar->SetShowArrangementPoint(shown);
    }
    Progress("Loading Measure...", 80);
    entries.clear();
    if (KqVariantMapGetList(map, "listMeasure", entries)) {
        // Read after the controllers, whose table the records are resolved against. measureOwners
        // takes the same pointers that listMeasure holds before RebuildMeasures runs.
        LoadMeasureList(entries, version, controllers, false);
        measureOwners.assign(listMeasure.begin(), listMeasure.end());
        RebuildMeasures();
    }
    Progress("Loading Tape...", 90);
    entries.clear();
    if (KqVariantMapGetList(map, "listAvatarTape", entries)) {
        LoadMeasureList(entries, version, controllers, true);
        tapeOwners.assign(listAvatarTape.begin(), listAvatarTape.end());
        UpdateAvatarTapes();
    }
    Progress("Setup inverse kinematics module.", 95);
    SetupInverseKinematics();
    Progress("Load Avatar file", 100);
    return true;
}

KqVariant AvatarRoot::SaveMeasureList(const MeasureList& list)
{
    KqVariantArray entries;
    for (Measure* element : list) {
        if (element == nullptr)
            continue;
        KqVariantMap entry;
        // The type is stored beside the element's own fields because LoadMeasureList must know
        // what to make before it can read them.
        KqVariantMapInsert(entry, "enMeasureType", KqVariantFromInt(static_cast<int>(element->GetMeasureType())));
        element->SaveRecord(entry);
        entries.push_back(KqVariantFromMap(entry));
    }
    return KqVariantFromList(entries);
}

// Refills one of the two working lists, chosen by tapes. Entries that are no map, have no readable
// type or belong in the other list are skipped, so a tape kind in listMeasure is dropped, not
// moved. The caller copies the result into the matching owner list.
void AvatarRoot::LoadMeasureList(const KqVariantArray& entries, unsigned int version,
                                 const ControllerIdMap& controllers, bool tapes)
{
    MeasureList& working = tapes ? listAvatarTape : listMeasure;
    working.clear();
    auto* skin = dynamic_cast<SkinController*>(mainSkinController);
    for (const KqVariant& value : entries) {
        KqVariantMap entry;
        Measure::Kind read{};
        if (!value.toMap(entry) || !KqVariantMapGetEnum(entry, "enMeasureType", read))
            continue;
        const uint32_t kind = static_cast<uint32_t>(read);
        // Measures are accepted as a range, from kTapeMeasure to kHeightMeasure, so a new kind
        // numbered between them is accepted at once; a new tape kind must be added here by hand.
        const bool known = tapes ? (kind == Measure::kCircumAvatarTape || kind == Measure::kLinearAvatarTape)
                                 : (kind >= Measure::kTapeMeasure && kind <= Measure::kHeightMeasure);
        if (!known)
            continue;
        Measure* element = MakeMeasure(kind, skin);
        if (element->LoadRecord(entry, version, controllers))
            working.push_back(element);
    }
}

// node and hierarchy must describe the same node, for LoadAvatarRecord the avatar root: the first
// level takes its own controller list without comparing IDs.
void AvatarRoot::ReadLegacySkinControllers(Transformer3D* node, const KqVariantMap& hierarchy, unsigned int version,
                                           ControllerIdMap& controllers, Transformer3DIdMap& nodes, ShapeIdMap& shapes)
{
    ReadLegacyLevel(node, hierarchy, version, controllers, nodes, shapes, 0);
}

} // namespace Quilvane
