// The two walks over the node tree of the instantiated visual scene: the
// transformers with their local matrices, then the content of each node
// (material shapes of geometry and controller instances, skin bindings).

#include <algorithm>
#include <cmath>

#include <dae.h>
#include <dae/daeURI.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MeshExchange/ColladaDocument.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

// Degrees to radians as the document's rotations are converted (float).
constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = kPi / 180.0f;
// Value counts of the transformation elements.
constexpr size_t kTranslateValues = 3;
constexpr size_t kRotateValues = 4;
constexpr size_t kScaleValues = 3;
constexpr size_t kMatrixValues = 16;

// Rotation by angle (radians) about the axis, column by column; the axis is
// made unit length here, a zero axis gives the identity.
mat4 AxisAngleMatrix(float x, float y, float z, float angle)
{
    mat4 m = Mat4Identity();
    const float length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(angle))
        return m;
    x /= length;
    y /= length;
    z /= length;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    m[0] = t * x * x + c;
    m[1] = t * x * y + s * z;
    m[2] = t * x * z - s * y;
    m[4] = t * x * y - s * z;
    m[5] = t * y * y + c;
    m[6] = t * y * z + s * x;
    m[8] = t * x * z + s * y;
    m[9] = t * y * z - s * x;
    m[10] = t * z * z + c;
    return m;
}

template <class T>
bool IsA(const daeElement* element)
{
    return element != nullptr && element->typeID() == T::ID();
}

bool IsNode(const daeElement* element)
{
    return IsA<domNode>(element);
}

// What was read for the element an instance's url names, when that element is
// a T; notLocated is logged when it is none, notLoaded (with its id) when
// nothing was read for it.
template <class T, class Instance, class Value>
Value* FindInstanceTarget(Instance* instance, const std::map<daeElement*, Value*>& loaded, const char* notLocated,
                          const char* notLoaded)
{
    daeElement* target = instance ? ColladaDocument::ResolveInside(instance->getUrl(), instance) : nullptr;
    if (target == nullptr || !IsA<T>(target)) {
        Logger::Write("%s", notLocated);
        return nullptr;
    }
    auto found = loaded.find(target);
    if (found == loaded.end() || found->second == nullptr) {
        const char* id = static_cast<T*>(target)->getId();
        Logger::Write(notLoaded, id != nullptr ? id : "");
        return nullptr;
    }
    return found->second;
}

// Whether a walk may go into node: a node it is already inside (an
// instance_node cycle), a nesting too deep or too many expansions cut the
// walk there, so that a hostile document cannot recurse without end. Both
// walks take the same guards, so that they cut a document at the same place.
bool MayEnterNode(const domNode* node, const std::vector<daeElement*>& chain, size_t expansions)
{
    if (std::find(chain.begin(), chain.end(), node) != chain.end()) {
        Logger::Write("Skipped node instance cycle at (%s)\n", node->getId() ? node->getId() : "");
        return false;
    }
    if (chain.size() >= ColladaLoader::kMaxNodeDepth || expansions >= ColladaLoader::kMaxNodeExpansions) {
        Logger::Write("Node nesting too deep or too many nodes; the rest is skipped\n");
        return false;
    }
    return true;
}

// The node an instance_node names, or null (logged) when it names none.
domNode* InstancedNode(domInstance_node* instance)
{
    daeElement* target = ColladaDocument::ResolveInside(instance->getUrl(), instance);
    if (!IsNode(target)) {
        Logger::Write(" Failed to locate instance node\n");
        return nullptr;
    }
    return static_cast<domNode*>(target);
}

// The material shape of an instance's shape under the node's transformer,
// with the instance's materials bound; the library keeps it.
void AddInstanceShape(ColladaLoader& loader, Shape* shape, const QString& name, domBind_material* bindMaterial,
                      Transformer3D* transformer)
{
    auto* matShape = new MatShape(shape, nullptr, nullptr);
    matShape->SetName(name);
    loader.BindMaterial(bindMaterial, matShape);
    transformer->AddSceneObject(matShape);
    Library::GetInstance()->GetMaterialShapes().push_back(matShape);
}

} // namespace

AvatarRoot* ColladaLoader::CreateTransformerHierarchy(domVisual_scene* scene)
{
    Logger::Write("#Start Transformer Hierarchy Creation\n");
    mapSkinJoints.clear();
    if (scene == nullptr || scene->getNode_array().getCount() == 0) {
        Logger::Write("#Nodes not found in Visual Scene\n");
        return nullptr;
    }
    auto* root = new AvatarRoot(QStringLiteral("Collada Root"));
    nodeChain.clear();
    nodeExpansions = 0;
    for (size_t i = 0; i < scene->getNode_array().getCount(); ++i) {
        if (Transformer3D* child = CreateTransformer(scene->getNode_array()[i]))
            root->AddChild(child);
    }
    Logger::Write("#Finish Transformer Hierarchy Creation\n");
    return root;
}

Transformer3D* ColladaLoader::CreateTransformer(domNode* node)
{
    if (node == nullptr || !MayEnterNode(node, nodeChain, nodeExpansions))
        return nullptr;
    ++nodeExpansions;
    nodeChain.push_back(node);

    Transformer3D* transformer = node->getType() == NODETYPE_JOINT ? new Joint() : new Transformer3D();
    QString name = DomText(node->getName());
    if (node->getName() == nullptr)
        name = node->getId() != nullptr ? DomText(node->getId()) : DomText(node->getSid());
    if (name.isEmpty())
        name = QStringLiteral("noName_%1").arg(transformer->GetID());
    transformer->SetName(name);

    const float length = GetLengthFactor();
    mat4 local = Mat4Identity();
    auto apply = [&](const mat4& component) { local = Mat4Multiply(local, component); };

    daeTArray<daeSmartRef<daeElement>> children = node->getChildren();
    for (size_t i = 0; i < children.getCount(); ++i) {
        daeElement* child = children[i];
        if (child == nullptr)
            continue;
        if (IsA<domTranslate>(child)) {
            const domFloat3& v = static_cast<domTranslate*>(child)->getValue();
            if (v.getCount() != kTranslateValues) {
                Logger::Write("Data is wrong size for translate\n");
                continue;
            }
            mat4 m = Mat4Identity();
            m[12] = float(v[0]) * length;
            m[13] = float(v[1]) * length;
            m[14] = float(v[2]) * length;
            apply(m);
        } else if (IsA<domRotate>(child)) {
            const domFloat4& v = static_cast<domRotate*>(child)->getValue();
            if (v.getCount() != kRotateValues) {
                Logger::Write("Data is wrong size for rotate\n");
                continue;
            }
            apply(AxisAngleMatrix(float(v[0]), float(v[1]), float(v[2]), float(v[3]) * kDegreesToRadians));
        } else if (IsA<domScale>(child)) {
            const domFloat3& v = static_cast<domScale*>(child)->getValue();
            if (v.getCount() != kScaleValues) {
                Logger::Write("Data is wrong size for scale\n");
                continue;
            }
            mat4 m = Mat4Identity();
            Mat4SetDiagonal(m, vec3(float(v[0]), float(v[1]), float(v[2])));
            apply(m);
        } else if (IsA<domMatrix>(child)) {
            const domFloat4x4& v = static_cast<domMatrix*>(child)->getValue();
            if (v.getCount() != kMatrixValues) {
                Logger::Write("Data is wrong size for matrix\n");
                continue;
            }
            mat4 m;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    m[column * 4 + row] = float(v[size_t(row * 4 + column)]);
            m[12] *= length;
            m[13] *= length;
            m[14] *= length;
            apply(m);
        } else if (IsA<domSkew>(child)) {
            Logger::Write("Skew matrix not supported yet\n");
        } else if (IsA<domInstance_node>(child)) {
            domNode* target = InstancedNode(static_cast<domInstance_node*>(child));
            if (Transformer3D* sub = target != nullptr ? CreateTransformer(target) : nullptr)
                transformer->AddChild(sub);
        } else if (IsA<domNode>(child)) {
            if (Transformer3D* sub = CreateTransformer(static_cast<domNode*>(child)))
                transformer->AddChild(sub);
        }
    }
    transformer->SetLocalMatrix(local);
    TransforerMap[node] = transformer;
    nodeChain.pop_back();
    return transformer;
}

void ColladaLoader::CreateVisualScene(domVisual_scene* scene)
{
    Logger::Write("#Start Visual Scene Creation\n");
    if (scene == nullptr || scene->getNode_array().getCount() == 0) {
        Logger::Write("#Nodes not found in Visual Scene\n");
        return;
    }
    nodeChain.clear();
    nodeExpansions = 0;
    for (size_t i = 0; i < scene->getNode_array().getCount(); ++i)
        CreateNodeContent(scene->getNode_array()[i]);
    Logger::Write("#Finish Visual Scene Creation\n");
}

void ColladaLoader::CreateNodeContent(domNode* node)
{
    if (node == nullptr || !MayEnterNode(node, nodeChain, nodeExpansions))
        return;
    auto found = TransforerMap.find(node);
    if (found == TransforerMap.end() || found->second == nullptr)
        return;
    Transformer3D* transformer = found->second;
    ++nodeExpansions;
    nodeChain.push_back(node);

    const QString shapeName = DomText(node->getName()) + QStringLiteral("_Shape");
    daeTArray<daeSmartRef<daeElement>> children = node->getChildren();
    for (size_t i = 0; i < children.getCount(); ++i) {
        daeElement* child = children[i];
        if (child == nullptr)
            continue;
        if (IsA<domTranslate>(child) || IsA<domRotate>(child) || IsA<domScale>(child) || IsA<domMatrix>(child) ||
            IsA<domSkew>(child)) {
            // The first walk used them.
        } else if (IsA<domInstance_geometry>(child)) {
            auto* instance = static_cast<domInstance_geometry*>(child);
            if (Shape* shape = FindGeometryShape(instance))
                AddInstanceShape(*this, shape, shapeName, instance->getBind_material(), transformer);
        } else if (IsA<domInstance_controller>(child)) {
            auto* instance = static_cast<domInstance_controller*>(child);
            SkinController* skin = FindInstanceController(instance, mapController);
            Shape* shape = skin != nullptr ? GetSkinSourceShape(skin) : nullptr;
            if (shape == nullptr)
                continue;
            transformer->AddController(skin);
            AddInstanceShape(*this, shape, shapeName, instance->getBind_material(), transformer);
            BindSkinJoints(instance, skin);
        } else if (IsA<domInstance_node>(child)) {
            if (domNode* target = InstancedNode(static_cast<domInstance_node*>(child)))
                CreateNodeContent(target);
        } else if (IsA<domNode>(child)) {
            CreateNodeContent(static_cast<domNode*>(child));
        } else {
            const char* name = child->getElementName();
            Logger::Write(" Unsupported element type: %s in COLLADA scene!\n",
                          name != nullptr ? name : child->getTypeName());
        }
    }
    nodeChain.pop_back();
}

Shape* ColladaLoader::FindGeometryShape(domInstance_geometry* instance)
{
    return FindInstanceTarget<domGeometry>(instance, mapGeometryShape, " Failed to locate geometry\n ",
                                           " Failed to load geometry instance (%s)\n");
}

SkinController* ColladaLoader::FindInstanceController(domInstance_controller* instance,
                                                      const std::map<daeElement*, SkinController*>& controllers)
{
    return FindInstanceTarget<domController>(instance, controllers, " Failed to locate domInstance () \n ",
                                             " Failed to load domInstance(%s) \n ");
}

} // namespace Quilvane
