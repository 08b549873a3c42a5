#pragma once

// A small avatar made by our own code for the avatar record: a spine of three
// joints under the avatar root, a render shape of 4 vertices bound by a real
// skin controller to the joints, and the 2 × 2 sizing model of SizedAvatar.
// Header-only, so that the fuzz target and the corpus generator can use it.
// The skin controller and the render shape are the document library's, as
// loaded ones are.

#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "tests/support/SizedAvatar.h"

namespace QuilvanixTest {

struct RecordAvatar {
    explicit RecordAvatar(size_t rows = 2, size_t columns = 2)
    {
        using namespace Quilvane;
        root = new AvatarRoot(QStringLiteral("Avatar"));
        root->SetAvatarID(QStringLiteral("TestCapsules"));
        Transformer3D* parent = root;
        for (unsigned int j = 0; j < SizedAvatar::kJoints; ++j) {
            auto* joint = new Joint(QStringLiteral("joint%1").arg(j));
            joint->SetLocalMatrix(Mat4Translation(vec3(0.0f, j == 0 ? 900.0f : 300.0f, 0.0f)));
            parent->AddChild(joint);
            joints.push_back(joint);
            parent = joint;
        }
        shapeNode = new Transformer3D(QStringLiteral("bodyShape"));
        root->AddChild(shapeNode);
        root->UpdateWorldMatrix();

        const std::vector<vec3> positions = {vec3(-50, 900, 0), vec3(50, 900, 0), vec3(-40, 1500, 0),
                                             vec3(40, 1500, 0)};
        shape = new MatShape(positions, {0, 1, 2, 1, 3, 2});
        // Default names carry the element ID: fixed names keep the record
        // the same from run to run.
        shape->SetName(QStringLiteral("bodyMesh"));
        shape->GetShape()->SetName(QStringLiteral("bodyMesh_shape"));
        for (MatMesh* mesh : shape->GetMatMeshes())
            if (mesh)
                mesh->SetName(QStringLiteral("bodyMesh_mesh"));
        shapeNode->AddSceneObject(shape);
        Library::GetInstance()->GetMaterialShapes().push_back(shape);

        skin = new SkinController();
        skin->SetName(QStringLiteral("bodyShape_skin"));
        skin->BuildFromShape(shape->GetShape());
        shapeNode->AddController(skin);
        Library::GetInstance()->AddController(skin);
        std::vector<JointWeight> weights(skin->uiVertexCount);
        for (uint32_t v = 0; v < skin->uiVertexCount; ++v) {
            weights[v].uiInfluenceCount = 2;
            weights[v].arrJointIndex = {v < 2 ? 0u : 1u, 2u};
            weights[v].arrWeight = {0.75f, 0.25f};
        }
        std::vector<Transformer3D*> bound(joints.begin(), joints.end());
        std::vector<mat4> bind;
        for (Transformer3D* joint : bound)
            bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
        skin->SetJoints(bound, bind, {joints.front()}, weights);

        root->FindMainSkinController();
        root->FindPelvis();
        if (rows > 0)
            SizedAvatar::FillSizing(*root, rows, columns);
    }
    ~RecordAvatar()
    {
        Quilvane::Transformer3D* tree = root;
        Quilvane::Transformer3D::DeleteOwned(tree);
    }
    RecordAvatar(const RecordAvatar&) = delete;
    RecordAvatar& operator=(const RecordAvatar&) = delete;

    Quilvane::KqVariantMap Record()
    {
        Quilvane::KqVariantMap map;
        root->Save(map);
        return map;
    }

    Quilvane::AvatarRoot* root = nullptr;
    std::vector<Quilvane::Joint*> joints;
    Quilvane::Transformer3D* shapeNode = nullptr;
    Quilvane::MatShape* shape = nullptr;
    Quilvane::SkinController* skin = nullptr;
};

// A newly made avatar root that a record is loaded into, deleted with its
// tree.
struct LoadedAvatar {
    LoadedAvatar() : root(new Quilvane::AvatarRoot()) {}
    ~LoadedAvatar()
    {
        Quilvane::Transformer3D* tree = root;
        Quilvane::Transformer3D::DeleteOwned(tree);
    }
    LoadedAvatar(const LoadedAvatar&) = delete;
    LoadedAvatar& operator=(const LoadedAvatar&) = delete;

    bool Load(const Quilvane::KqVariantMap& map, unsigned int version = 0)
    {
        return root->LoadAvatarRecord(map, version, QString(), controllers, nodes);
    }

    Quilvane::AvatarRoot* root;
    Quilvane::AvatarRoot::ControllerIdMap controllers;
    Quilvane::Transformer3DIdMap nodes;
};

// The record in the older form: no "listSkinController"; each skin record
// sits, with its kind, in the controller list of the node that holds it
// (the last child of the root).
inline Quilvane::KqVariantMap LegacyAvatarRecord(const Quilvane::KqVariantMap& record)
{
    using namespace Quilvane;
    KqVariantMap legacy = record;
    KqVariantArray skins;
    KqVariantMapGetList(record, "listSkinController", skins);
    KqVariantMapRemove(legacy, "listSkinController");
    KqVariantMap hierarchy;
    KqVariantMapGetMap(record, "mapTransformer3D", hierarchy);
    KqVariantArray children;
    KqVariantMapGetList(hierarchy, "listChildrenTransformer3D", children);
    KqVariantMap holder;
    if (children.empty() || !children.back().toMap(holder))
        return legacy;
    KqVariantArray controllers;
    for (const KqVariant& value : skins) {
        KqVariantMap entry;
        if (!value.toMap(entry))
            continue;
        KqVariantMapInsert(entry, "enElementType", KqVariantFromInt(7));
        controllers.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(holder, "listController", KqVariantFromList(controllers));
    children.back() = KqVariantFromMap(holder);
    KqVariantMapRemove(hierarchy, "listChildrenTransformer3D");
    KqVariantMapInsert(hierarchy, "listChildrenTransformer3D", KqVariantFromList(children));
    KqVariantMapRemove(legacy, "mapTransformer3D");
    KqVariantMapInsert(legacy, "mapTransformer3D", KqVariantFromMap(hierarchy));
    return legacy;
}

} // namespace QuilvanixTest
