/*
 * Reads a COLLADA document into Library items and an AvatarRoot hierarchy. Load runs its steps in
 * a fixed order: asset settings, materials, shapes, transformers, controllers, visual scene, then
 * the axis turn, rigid skins and geometry optimisation. The steps share lookup maps and
 * current-effect pointers, which are emptied once the document is closed, and a journal of the
 * Library's lists lets a failed read be undone. DiscardHierarchy serves to remove a finished
 * hierarchy together with its Library entries.
 */
#include "Source/Common/MeshExchange/ColladaLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>

#include <dae.h>
#include <dae/daeURI.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>
#include <dom/domEffect.h>
#include <dom/domMaterial.h>
#include <dom/domProfile_COMMON.h>
#include <dom/domVisual_scene.h>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MeshExchange/ColladaDocument.h"
#include "Source/Common/MeshExchange/ColladaImportJournal.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

// Shared by every loader in the process; while it is null, messages are dropped.
Logger::Recorder logRecorder = nullptr;

QString Text(const char* text)
{
    return QCoreApplication::translate("ColladaLoader", text);
}

// The authoring tool whose documents need the effect reader's care.
constexpr const char kSketchUpTool[] = "Google SketchUp";
// Quarter turn that brings an X-up or Z-up document to Y up (float, as the
// turn is computed at run time).
constexpr float kQuarterTurn = 1.5707964f;
// Message box type of the failure message.
constexpr int kFailureMessageType = 2;

// Rotation about X (axis 0) or Z (axis 2) by angle, column by column.
mat4 AxisTurn(int axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mat4 m = {};
    // For -90 degrees c is about 0 and s is -1, so the third column becomes (0, 1, 0): the Z axis
    // lands on Y.
    if (axis == 0) {
        m[0] = 1.0f;
        m[5] = c;
        m[6] = s;
        m[9] = -s;
        m[10] = c;
    } else {
        // For +90 degrees the first column becomes (0, 1, 0): the X axis lands on Y.
        m[0] = c;
        m[1] = s;
        m[4] = -s;
        m[5] = c;
        m[10] = 1.0f;
    }
    m[15] = 1.0f;
    return m;
}

// Finds input n, counted from 0, among those whose semantic matches exactly. The first n matches
// are passed over without resolving their sources; from there on, the first match with a source
// inside the document wins. With n = 0 and two matches, the second is returned if the first does
// not resolve. source and input are written only on success.
template <class Inputs, class Input>
bool FindInput(const Inputs& inputs, const char* semantic, int n, daeElement*& source, Input*& input)
{
    int seen = 0;
    for (size_t i = 0; i < inputs.getCount(); ++i) {
        Input* candidate = inputs[i];
        if (candidate == nullptr || candidate->getSemantic() == nullptr ||
            std::strcmp(candidate->getSemantic(), semantic) != 0)
            continue;
        if (seen++ < n)
            continue;
        // Only elements of this document: another file is never opened.
        if (daeElement* found = ColladaDocument::ResolveInside(candidate->getSource(), candidate)) {
            source = found;
            input = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

void Logger::Write(const char* format, ...)
{
    if (logRecorder == nullptr)
        return;
    // vsnprintf cuts longer text to 1023 characters plus the terminator, so a long path shortens
    // the message instead of overrunning the buffer.
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    // The text lives in this stack frame, so a recorder that wants to keep it has to copy it.
    logRecorder(line);
}

void Logger::SetRecorder(Recorder recorder)
{
    logRecorder = recorder;
}

// The DOM database is set to schema 1.4.1 to match the ColladaDOM141 types used here; the two null
// arguments select the DOM's default database and IO plugin.
ColladaLoader::ColladaLoader() : dae(std::make_unique<DAE>(nullptr, nullptr, "1.4.1")), strUnitName("meter") {}

// The maps and effect pointers refer to DOM elements, so they are emptied before dae is released.
// Dropping the journal does not roll back, so items from a finished read stay in the Library.
ColladaLoader::~ColladaLoader()
{
    ClearMaps();
    strFolder.clear();
    strUnitName.clear();
    journal.reset();
    dae.reset();
}

// Keeps settings of an earlier read from leaking into the next one. pRoot is dropped without being
// deleted, because a hierarchy returned earlier belongs to its receiver.
void ColladaLoader::Reset()
{
    pRoot = nullptr;
    bSketchUp = false;
    strUnitName = QStringLiteral("meter");
    fUnitMeter = 1.0f;
    enUpAxis = YUp;
}

void ColladaLoader::ClearMaps()
{
    mapSourceData.clear();
    mapSourceIndex.clear();
    mapGeometryShape.clear();
    TransforerMap.clear();
    mapController.clear();
    mapMaterial.clear();
    // Both point into the DOM and must not be read once the document is closed.
    pCurrentInstanceEffect = nullptr;
    pCurrentEffect = nullptr;
}

// On null, Load has already rolled back. The loader does not delete a returned hierarchy, so the
// caller has to see to that.
AvatarRoot* ColladaLoader::LoadAvatarRoot(const QString& path, bool bMakeRigidSkins, float fScale, bool bSkipOptimize,
                                          bool bAlignGarment)
{
    return Load(path, bMakeRigidSkins, fScale, bSkipOptimize, bAlignGarment) ? pRoot : nullptr;
}

bool ColladaLoader::Load(const QString& path, bool bMakeRigidSkins, float fScale, bool bSkipOptimize,
                         bool bAlignGarment)
{
    (void)bAlignGarment; // The garment follows the avatar only with an animation read.
    Reset();
    strFolder = GetFileDirectory(path);
    Library* library = Library::GetInstance();
    const QByteArray pathText = path.toLocal8Bit();

    library->SetProgress(Text("Reading COLLADA File"), 2);
    Logger::Write("Start Collada File (%s) Loading\n", pathText.constData());
    // Built before anything is registered: whatever is listed at this moment counts as old and
    // survives a rollback.
    journal = std::make_unique<ColladaImportJournal>();
    ColladaDocument document(*dae);
    domCOLLADA* root = document.Open(path);
    library->SetProgress(Text("Reading COLLADA File"), 20);

    // Every failure takes back what the read registered before it.
    auto fail = [&](const char* line) {
        // The lookups are emptied before Rollback deletes what they point to, and pRoot is nulled
        // after Rollback has received it. Each use of fail comes before the hierarchy is built, so
        // pRoot is still null then.
        Logger::Write("%s", line);
        document.Close();
        ClearMaps();
        journal->Rollback(pRoot);
        journal.reset();
        pRoot = nullptr;
        return false;
    };
    if (root == nullptr) {
        // The error text is read here, before fail closes the document.
        Logger::Write("%s\n", document.GetError().toLocal8Bit().constData());
        return fail("Load failed in COLLADA DOM\n");
    }
    domCOLLADA::domScene* scene = root->getScene();
    if (scene == nullptr || scene->getInstance_visual_scene() == nullptr)
        return fail("No scene found! \n");

    if (domAsset* asset = root->getAsset()) {
        for (size_t i = 0; i < asset->getContributor_array().getCount(); ++i) {
            const domAsset::domContributor* contributor = asset->getContributor_array()[i];
            const domAsset::domContributor::domAuthoring_tool* tool =
                contributor ? contributor->getAuthoring_tool() : nullptr;
            const char* value = tool ? tool->getValue() : nullptr;
            // Compares just the length of the tool name, so a value with a version after the name
            // matches too.
            if (value != nullptr && std::strncmp(value, kSketchUpTool, std::strlen(kSketchUpTool)) == 0)
                bSketchUp = true;
        }
        if (const domAsset::domUnit* unit = asset->getUnit()) {
            // The value is checked as a double and again as a float: 1e-60 is above 0 as a double
            // but 0 as a float, and is refused. A unit of 0.0254 with a caller's scale of 2 ends
            // as fUnitMeter 0.0508.
            const double meter = unit->getMeter();
            // A unit of 0, below 0 or not a number keeps metres.
            if (std::isfinite(meter) && meter > 0.0 && std::isfinite(float(meter)) && float(meter) > 0.0f)
                fUnitMeter = float(meter);
            else if (meter != 0.0)
                Logger::Write("Refused unit meter %g\n", meter);
            if (unit->getName() != nullptr)
                strUnitName = DomText(unit->getName());
        }
        // The DOM's enum number is stored as it is, so XUp, YUp and ZUp have to carry the DOM's
        // values. Without this element the document counts as Y up.
        if (const domAsset::domUp_axis* upAxis = asset->getUp_axis())
            enUpAxis = int32_t(upAxis->getValue());
    }
    // A caller's scale that is no positive number would collapse or mirror
    // the model: it counts as 1.
    if (std::isfinite(fScale) && fScale > 0.0f)
        fUnitMeter *= fScale;
    else
        Logger::Write("Refused scale factor %g\n", double(fScale));

    domInstanceWithExtra* sceneInstance = scene->getInstance_visual_scene();
    // daeSafeCast gives null for a null element as well as for one of another type, so the single
    // check below covers a missing target and a wrong one.
    daeElement* sceneElement = ColladaDocument::ResolveInside(sceneInstance->getUrl(), sceneInstance);
    auto* visualScene = daeSafeCast<domVisual_scene>(sceneElement);
    if (visualScene == nullptr)
        return fail("Unable to locate visual scene!");

    library->SetProgress(Text("Loading Materials"), 40);
    for (size_t l = 0; l < root->getLibrary_materials_array().getCount(); ++l) {
        const domMaterial_Array& materials = root->getLibrary_materials_array()[l]->getMaterial_array();
        const size_t n = materials.getCount();
        for (size_t j = 0; j < n; ++j) {
            CreateMaterial(materials[j]);
            // Moves from 40 towards 50 without reaching it: with 4 materials the last one (j = 3)
            // gives 40 + int(7.5) = 47. The count starts at 40 again for each material library.
            library->SetProgress(Text("Loading Materials"), 40 + int(10.0f * float(j) / float(n)));
        }
    }

    library->SetProgress(Text("Loading Shapes"), 50);
    for (size_t l = 0; l < root->getLibrary_geometries_array().getCount(); ++l) {
        const domGeometry_Array& geometries = root->getLibrary_geometries_array()[l]->getGeometry_array();
        for (size_t j = 0; j < geometries.getCount(); ++j)
            CreateShape(geometries[j]);
    }

    library->SetProgress(Text("Loading Transformers"), 55);
    // A null result does not end the read here; the check after the document is closed turns it
    // into a failure.
    pRoot = CreateTransformerHierarchy(visualScene);

    library->SetProgress(Text("Loading Controllers"), 60);
    for (size_t l = 0; l < root->getLibrary_controllers_array().getCount(); ++l) {
        const domController_Array& controllers = root->getLibrary_controllers_array()[l]->getController_array();
        for (size_t j = 0; j < controllers.getCount(); ++j)
            CreateController(controllers[j]);
    }

    library->SetProgress(Text("Constructing Scene Graph"), 70);
    CreateVisualScene(visualScene);

    // A Y-up document needs no turn. MakeRigidSkins uses pRoot without checking it, so its call
    // has to stay inside this block.
    if (pRoot != nullptr) {
        if (enUpAxis == ZUp)
            pRoot->SetLocalMatrix(Mat4Multiply(pRoot->GetLocalMatrix(), AxisTurn(0, -kQuarterTurn)));
        else if (enUpAxis == XUp)
            pRoot->SetLocalMatrix(Mat4Multiply(pRoot->GetLocalMatrix(), AxisTurn(2, kQuarterTurn)));
        if (bMakeRigidSkins)
            MakeRigidSkins();
    }

    // Walks the shapes in mapGeometryShape, so it has to run before ClearMaps.
    if (!bSkipOptimize) {
        library->SetProgress(Text("Optimizing Geometry"), 0);
        for (const auto& entry : mapGeometryShape) {
            entry.second->UpdateGeometry(true);
            entry.second->Triangulate();
        }
    }

    document.Close();
    ClearMaps();
    // There is no hierarchy to hand over, but materials and other items registered by the earlier
    // steps still have to be taken back. Unlike fail, which just logs, this path also tells the
    // user.
    if (pRoot == nullptr) {
        journal->Rollback(nullptr);
        journal.reset();
        ShowTypedMessageBox(Text("Failed to load COLLADA file."), kFailureMessageType);
        return false;
    }
    // Dropping the journal without a rollback accepts the read: its items stay in the Library.
    journal.reset();
    return true;
}

// Gives meshes that have no controller a skin bound rigidly to them. A shape that already has a
// controller is passed over, so skinning read from the document is not replaced.
void ColladaLoader::MakeRigidSkins()
{
    Library* library = Library::GetInstance();
    std::map<unsigned int, MatShape*> matShapes;
    pRoot->CollectMatShapes(matShapes, false);
    for (const auto& entry : matShapes) {
        MatShape* matShape = entry.second;
        Shape* shape = matShape ? matShape->GetShape() : nullptr;
        // Null when the parent is missing or is no Transformer3D; such a mesh is skipped, as there
        // is no node to attach the skin to.
        auto* owner = matShape ? dynamic_cast<Transformer3D*>(matShape->GetParent()) : nullptr;
        if (shape == nullptr || owner == nullptr || shape->GetController() != nullptr)
            continue;
        auto* skin = new SkinController();
        skin->BindRigidly(matShape, false);
        // Both registrations matter: DiscardHierarchy finds controllers through their nodes, while
        // the journal finds them through the Library's list.
        owner->AddController(skin);
        library->AddController(skin);
    }
}

// Returns null, with nothing registered, if the material is null or its effect cannot be resolved;
// Load carries on in that case. An effect without a usable profile still yields a named material.
Material* ColladaLoader::CreateMaterial(domMaterial* material)
{
    if (material == nullptr)
        return nullptr;
    pCurrentInstanceEffect = material->getInstance_effect();
    daeElement* found = pCurrentInstanceEffect
                            ? ColladaDocument::ResolveInside(pCurrentInstanceEffect->getUrl(), pCurrentInstanceEffect)
                            : nullptr;
    auto* effect = daeSafeCast<domEffect>(found);
    if (effect == nullptr) {
        Logger::Write(" Failed to locate effect\n ");
        return nullptr;
    }
    auto* result = new Material();
    result->SetName(DomText(material->getName()));
    bool haveCommon = false;
    for (size_t i = 0; i < effect->getFx_profile_abstract_array().getCount(); ++i) {
        auto* profile = daeSafeCast<domProfile_COMMON>(effect->getFx_profile_abstract_array()[i]);
        if (profile == nullptr) {
            Logger::Write(" Unsupported effect profile\n ");
            continue;
        }
        // The first profile_COMMON wins. Of another profile followed by two COMMON ones, the first
        // is logged as unsupported, the second is read and the third is skipped.
        if (haveCommon) {
            Logger::Write("Effect already has a profile_COMMON. Skipping this one\n");
            continue;
        }
        haveCommon = true;
        // Set before the call, because ReadProfileCommon is handed neither the effect nor its
        // instance.
        pCurrentEffect = effect;
        ReadProfileCommon(profile, result);
    }
    // The map finds the material by its DOM element during this read; the Library entry is what
    // lets the journal delete it on a rollback.
    mapMaterial[material] = result;
    Library::GetInstance()->AddMaterial(result);
    return result;
}

// The DOM has separate types for inputs with and without an offset; both overloads follow the
// rules of FindInput.
bool ColladaLoader::FindInputSource(const InputLocalArray& inputs, const char* semantic, int n, daeElement*& source,
                                    domInputLocal*& input)
{
    return FindInput(inputs, semantic, n, source, input);
}

bool ColladaLoader::FindInputSource(const InputLocalOffsetArray& inputs, const char* semantic, int n,
                                    daeElement*& source, domInputLocalOffset*& input)
{
    return FindInput(inputs, semantic, n, source, input);
}

// COLLADA attributes that are absent come back as null, which gives an empty string here, so
// callers need no check of their own.
QString ColladaLoader::DomText(const char* text)
{
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

// Deletes a hierarchy with its material shapes and controllers, but takes no shapes, materials or
// textures off the Library's lists. keep may be null; otherwise that controller stays alive and
// listed, and is merely detached from its node.
void ColladaLoader::DiscardHierarchy(AvatarRoot* root, Controller* keep)
{
    if (root == nullptr)
        return;
    std::vector<Transformer3D*> nodes;
    root->CollectTransformers(nodes);
    std::set<const void*> items;
    for (Transformer3D* node : nodes) {
        for (Controller* controller : node->GetControllers())
            if (controller != nullptr && controller != keep)
                items.insert(controller);
    }
    std::map<unsigned int, MatShape*> matShapes;
    root->CollectMatShapes(matShapes, false);
    for (const auto& entry : matShapes)
        items.insert(entry.second);

    Library* library = Library::GetInstance();
    auto unlist = [&](auto& list) {
        auto& vector = static_cast<std::vector<typename std::decay_t<decltype(list)>::value_type>&>(list);
        // remove_if moves the survivors to the front in their old order and erase cuts off the
        // rest: A B C with B in items becomes A C.
        vector.erase(std::remove_if(vector.begin(), vector.end(), [&](auto* item) { return items.count(item) != 0; }),
                     vector.end());
    };
    // Unlisted first: the lists must never name what is deleted below.
    unlist(library->GetMaterialShapes());
    unlist(library->GetControllers());
    // Detached before the tree is deleted, so that keep is no longer attached to a node that is
    // about to go.
    if (keep != nullptr) {
        if (auto* owner = dynamic_cast<Transformer3D*>(keep->GetParent()))
            owner->RemoveController(keep);
    }
    // A set, so that a controller attached to several nodes is deleted once. It is filled now
    // because the nodes cannot be asked after DeleteOwned.
    std::set<Controller*> controllers;
    for (Transformer3D* node : nodes) {
        for (Controller* controller : node->GetControllers())
            if (controller != nullptr && controller != keep)
                controllers.insert(controller);
    }
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
    // The pointers were collected beforehand, so this does not touch the deleted nodes. As in
    // Rollback, material shapes go before controllers.
    for (const auto& entry : matShapes)
        delete entry.second;
    for (Controller* controller : controllers)
        delete controller;
}

} // namespace Quilvane
