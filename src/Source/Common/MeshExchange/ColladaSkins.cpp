// Skin controllers: the skin's data (bind shape, joint names, inverse bind
// matrices, weights) in the controller step, the joints through the
// skeletons of each instance in the scene step.

#include <string>
#include <vector>

#include <dae.h>
#include <dae/daeDatabase.h>
#include <dae/daeIDRef.h>
#include <dae/daeSIDResolver.h>
#include <dae/daeURI.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MeshExchange/ColladaDocument.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

constexpr size_t kMatrixValues = 16;

// A document matrix (row by row) from values[first..first+15], column by
// column, its translation scaled to millimetres.
mat4 DocumentMatrix(const domListOfFloats& values, size_t first, float length)
{
    mat4 m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m[column * 4 + row] = float(values[first + size_t(row * 4 + column)]);
    m[12] *= length;
    m[13] *= length;
    m[14] *= length;
    return m;
}

domSource* SourceOf(daeURI& uri, const daeElement* from)
{
    daeElement* found = ColladaDocument::ResolveInside(uri, from);
    return found != nullptr && found->typeID() == domSource::ID() ? static_cast<domSource*>(found) : nullptr;
}

bool Is(const char* text, const char* expected)
{
    return text != nullptr && std::string(text) == expected;
}

} // namespace

SkinController* ColladaLoader::CreateController(domController* controller)
{
    Logger::Write("Start Controller Creation\n");
    if (controller == nullptr) {
        Logger::Write("Null Controller\n");
        return nullptr;
    }
    domSkin* skin = controller->getSkin();
    if (skin == nullptr) {
        Logger::Write("Controller type not supported\n");
        return nullptr;
    }
    daeElement* geometry = ColladaDocument::ResolveInside(skin->getSource(), skin);
    if (geometry == nullptr) {
        Logger::Write(" Failed to load skin\n");
        return nullptr;
    }
    if (geometry->typeID() != domGeometry::ID()) {
        Logger::Write(" Failed to locate geometry ");
        return nullptr;
    }
    auto shape = mapGeometryShape.find(geometry);
    if (shape == mapGeometryShape.end() || shape->second == nullptr) {
        Logger::Write(" Failed to load geometry\n ");
        return nullptr;
    }
    SkinController* result = CreateSkinController(skin, shape->second);
    result->SetName(DomText(controller->getId()));
    Library::GetInstance()->AddController(result);
    mapController[controller] = result;
    Logger::Write("Finish Controller Creation\n");
    return result;
}

SkinController* ColladaLoader::CreateSkinController(domSkin* skin, Shape* shape)
{
    auto* result = new SkinController();
    SkinJointNames& record = mapSkinJoints[result];
    record.shape = shape;
    // Failure exit: the skin stays registered and instanced but not valid;
    // Reset also lets go of the bound shape, so it deforms nothing.
    auto fail = [&](const char* line) {
        Logger::Write("%s", line);
        if (shape != nullptr && shape->GetController() == result)
            shape->SetController(nullptr);
        result->Reset();
        return result;
    };
    if (skin == nullptr || shape == nullptr)
        return fail("Fail to make the Skin Controller\n");

    const float length = GetLengthFactor();
    if (domSkin::domBind_shape_matrix* bind = skin->getBind_shape_matrix()) {
        // A bind shape matrix without 16 values is not applied.
        if (bind->getValue().getCount() == kMatrixValues)
            shape->Transform(DocumentMatrix(bind->getValue(), 0, length));
        else
            Logger::Write("Wrong bind shape matrix in Skin Controller\n");
    }
    // The skin takes its vertices from welded triangle meshes: the shape
    // is welded and triangulated now rather than in the later optimisation
    // step (both only touch meshes not yet welded or not yet triangles).
    shape->UpdateGeometry(false);
    shape->Triangulate();
    if (!result->BuildFromShape(shape))
        return fail("Fail to make the Skin Controller\n");
    // The shape is deformed by this skin (and needs no rigid one).
    shape->SetController(result);

    domSource* jointSource = nullptr;
    domSource* inverseSource = nullptr;
    domSource* weightSource = nullptr;
    domSkin::domJoints* joints = skin->getJoints();
    domSkin::domVertex_weights* vertexWeights = skin->getVertex_weights();
    if (joints != nullptr) {
        for (size_t i = 0; i < joints->getInput_array().getCount(); ++i) {
            domInputLocal* input = joints->getInput_array()[i];
            if (Is(input->getSemantic(), "JOINT"))
                jointSource = SourceOf(input->getSource(), input);
            else if (Is(input->getSemantic(), "INV_BIND_MATRIX"))
                inverseSource = SourceOf(input->getSource(), input);
            else
                Logger::Write("Skin Controller Source not supported\n");
        }
    }
    if (vertexWeights != nullptr) {
        for (size_t i = 0; i < vertexWeights->getInput_array().getCount(); ++i) {
            domInputLocalOffset* input = vertexWeights->getInput_array()[i];
            if (Is(input->getSemantic(), "WEIGHT"))
                weightSource = SourceOf(input->getSource(), input);
        }
    }
    if (jointSource == nullptr || inverseSource == nullptr || weightSource == nullptr || joints == nullptr ||
        vertexWeights == nullptr)
        return fail("Source not found in Skin Controller\n");

    std::vector<std::string>& names = record.names;
    names.clear();
    if (domName_array* nameArray = jointSource->getName_array()) {
        for (size_t i = 0; i < nameArray->getValue().getCount(); ++i)
            names.emplace_back(nameArray->getValue()[i] ? nameArray->getValue()[i] : "");
        record.bJointNamesAreSID = true;
    } else if (domIDREF_array* idArray = jointSource->getIDREF_array()) {
        for (size_t i = 0; i < idArray->getValue().getCount(); ++i) {
            const char* id = idArray->getValue()[i].getID();
            names.emplace_back(id ? id : "");
        }
        record.bJointNamesAreSID = false;
    } else {
        return fail("Joint Name Array not Found in Skin Controller\n");
    }
    const size_t jointCount = names.size();
    if (jointCount == 0)
        return fail("Error: Wrong Skin Controller Joint Count\n");

    domFloat_array* inverseValues = inverseSource->getFloat_array();
    if (inverseValues == nullptr || inverseValues->getValue().getCount() / kMatrixValues != jointCount)
        return fail("Wrong InverseBindMatrix Count in Skin Controller\n");
    std::vector<mat4> bindMatrices;
    bindMatrices.reserve(jointCount);
    for (size_t j = 0; j < jointCount; ++j)
        bindMatrices.push_back(DocumentMatrix(inverseValues->getValue(), j * kMatrixValues, length));

    const uint32_t vertexCount = result->GetVertexCount();
    if (uint64_t(vertexCount) != uint64_t(vertexWeights->getCount()))
        return fail("Inconsistent vertex count between Skin Controller and Shape\n");
    domSkin::domVertex_weights::domVcount* vcount = vertexWeights->getVcount();
    domSkin::domVertex_weights::domV* v = vertexWeights->getV();
    domFloat_array* weightValues = weightSource->getFloat_array();
    if (vcount == nullptr || vcount->getValue().getCount() == 0 || v == nullptr || v->getValue().getCount() == 0 ||
        weightValues == nullptr)
        return fail("Wrong JointWeight in Skin Controller\n");
    const domListOfUInts& counts = vcount->getValue();
    const domListOfInts& pairs = v->getValue();
    const domListOfFloats& weightList = weightValues->getValue();
    // Every count and index is bounded by the data before it is used: a
    // vcount shorter than the vertices, a v list shorter than its pairs or
    // a weight index outside the weights refuses the skin.
    if (counts.getCount() < vertexCount)
        return fail("Wrong JointWeight in Skin Controller\n");
    std::vector<JointWeight> weights(vertexCount);
    size_t j = 0;
    for (uint32_t t = 0; t < vertexCount; ++t) {
        const uint64_t n = counts[t];
        if (n > (pairs.getCount() - j) / 2)
            return fail("Wrong JointWeight in Skin Controller\n");
        JointWeight& weight = weights[t];
        weight.uiInfluenceCount = uint32_t(n);
        weight.arrJointIndex.resize(size_t(n));
        weight.arrWeight.resize(size_t(n));
        for (uint64_t k = 0; k < n; ++k, j += 2) {
            uint32_t joint = uint32_t(pairs[j]);
            if (joint >= jointCount) {
                Logger::Write("Out of bound in JointIndex in Skin Controller\n");
                joint = uint32_t(jointCount - 1);
            }
            const domInt weightIndex = pairs[j + 1];
            if (weightIndex < 0 || uint64_t(weightIndex) >= weightList.getCount())
                return fail("Wrong JointWeight in Skin Controller\n");
            weight.arrJointIndex[size_t(k)] = joint;
            weight.arrWeight[size_t(k)] = float(weightList[size_t(weightIndex)]);
        }
    }
    result->SetJoints(std::vector<Transformer3D*>(jointCount, nullptr), bindMatrices, {}, std::move(weights));
    return result;
}

Shape* ColladaLoader::GetSkinSourceShape(SkinController* skin) const
{
    auto found = mapSkinJoints.find(skin);
    return found != mapSkinJoints.end() ? found->second.shape : nullptr;
}

void ColladaLoader::BindSkinJoints(domInstance_controller* instance, SkinController* skin)
{
    auto record = mapSkinJoints.find(skin);
    // A skin refused while it was read has nothing to bind.
    if (instance == nullptr || record == mapSkinJoints.end() || !skin->IsValid() ||
        skin->GetJointCount() != record->second.names.size())
        return;
    const std::vector<std::string>& names = record->second.names;
    std::vector<Transformer3D*> joints(names.size(), nullptr);
    std::vector<Transformer3D*> roots = skin->GetRootJoints();
    auto mapped = [&](daeElement* element) -> Transformer3D* {
        if (element == nullptr || element->typeID() != domNode::ID())
            return nullptr;
        auto found = TransforerMap.find(element);
        return found != TransforerMap.end() ? found->second : nullptr;
    };
    for (size_t s = 0; s < instance->getSkeleton_array().getCount(); ++s) {
        domInstance_controller::domSkeleton* skeleton = instance->getSkeleton_array()[s];
        daeElement* top = skeleton ? ColladaDocument::ResolveInside(skeleton->getValue(), skeleton) : nullptr;
        if (top == nullptr)
            continue;
        auto rootFound = TransforerMap.find(top);
        roots.push_back(rootFound != TransforerMap.end() ? rootFound->second : pRoot);
        for (size_t i = 0; i < names.size(); ++i) {
            if (record->second.bJointNamesAreSID) {
                daeElement* element = daeSidRef(names[i], top).resolve().elt;
                Transformer3D* joint = mapped(element);
                if (joint != nullptr)
                    joints[i] = joint;
                else if (element == nullptr || element->typeID() != domNode::ID())
                    Logger::Write("Joint not found with SID (%s) in Skin Controller\n", names[i].c_str());
            } else {
                daeElement* element =
                    names[i].empty() ? nullptr : dae->getDatabase()->idLookup(names[i], top->getDocument());
                if (Transformer3D* joint = mapped(element))
                    joints[i] = joint;
                else
                    Logger::Write("Joint not found with ID (%s) in Skin Controller\n", names[i].c_str());
            }
        }
    }
    std::vector<mat4> bindMatrices = skin->GetBindMatrices();
    std::vector<JointWeight> weights = skin->GetWeights();
    skin->SetJoints(joints, bindMatrices, roots, std::move(weights));
    for (Transformer3D* joint : joints) {
        if (joint == nullptr) {
            Logger::Write("Skin Controller has joints that did not bind\n");
            if (Shape* shape = skin->GetShape(); shape != nullptr && shape->GetController() == skin)
                shape->SetController(nullptr);
            skin->Reset();
            return;
        }
    }
}

} // namespace Quilvane
