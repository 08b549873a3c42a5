#pragma once

// A skeleton and shape under fixed saved IDs for the skin controller's
// record: the fuzz target loads against it, and the corpus generator writes
// its records with these IDs, so that every seed and fixture can bind.
// Saved IDs: avatar root 1, hip 2, knee 3, ankle 4, shape 9, skin 10.

#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace QuilvanixSkinFixture {

using namespace Quilvane;

struct Skeleton {
    Skeleton()
    {
        root = new Transformer3D(QStringLiteral("Body"));
        hip = new Joint(QStringLiteral("Hip"));
        knee = new Joint(QStringLiteral("Knee"));
        ankle = new Joint(QStringLiteral("Ankle"));
        root->AddChild(hip);
        hip->AddChild(knee);
        knee->AddChild(ankle);
        hip->SetLocalMatrix(Mat4Translation(vec3(0, 900, 0)));
        knee->SetLocalMatrix(Mat4Translation(vec3(0, -400, 0)));
        ankle->SetLocalMatrix(Mat4Translation(vec3(0, -400, 0)));
        root->UpdateWorldMatrix();
        // A strip of 3 × 5 vertices down the leg.
        std::vector<vec3> positions;
        std::vector<uint32_t> indices;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                positions.push_back(vec3(20.0f * column, 900.0f - 200.0f * row, 30.0f));
        for (uint32_t row = 0; row < 4; ++row) {
            for (uint32_t column = 0; column < 2; ++column) {
                const uint32_t a = 3 * row + column;
                indices.insert(indices.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
            }
        }
        shape.BuildFromArrays(static_cast<uint32_t>(positions.size()), &positions.front().x, nullptr, nullptr,
                              {static_cast<uint32_t>(indices.size())}, {indices.data()});
        joints = {{1, root}, {2, hip}, {3, knee}, {4, ankle}};
        shapes = {{9, &shape}};
    }
    ~Skeleton() { Transformer3D::DeleteOwned(root); }
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // A bound skin of the strip: weights blend hip and knee, a map-mode
    // surface map and local positions, saved with the fixed IDs.
    KqVariantMap ValidRecord()
    {
        SkinController skin;
        skin.SetName(QStringLiteral("BodySkin"));
        skin.BuildFromShape(&shape);
        root->AddController(&skin);
        std::vector<JointWeight> weights(skin.uiVertexCount);
        for (uint32_t v = 0; v < skin.uiVertexCount; ++v) {
            const float knee = skin.arrPosition[v].y < 600.0f ? (skin.arrPosition[v].y < 400.0f ? 1.0f : 0.5f) : 0.0f;
            weights[v].uiInfluenceCount = 2;
            weights[v].arrJointIndex = {0, 1};
            weights[v].arrWeight = {1.0f - knee, knee};
        }
        std::vector<mat4> bind;
        for (Transformer3D* joint :
             {static_cast<Transformer3D*>(hip), static_cast<Transformer3D*>(knee), static_cast<Transformer3D*>(ankle)})
            bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
        skin.SetJoints({hip, knee, ankle}, bind, {hip}, weights);
        std::vector<uint32_t> triangles(skin.uiVertexCount, 2);
        std::vector<vec3> abg(skin.uiVertexCount, vec3(0.25f, 0.25f, 10.0f));
        abg[4].z = 40.0f;
        skin.SetSurfaceMap(triangles, abg);
        skin.GetLocalPositions().assign(skin.uiVertexCount, vec3(1, 2, 3));
        skin.SetParentJointID(knee->GetID());
        skin.ForceUpdate();
        KqVariantMap map;
        skin.Save(map);
        root->RemoveController(&skin);

        const auto replace = [&map](const char* key, const KqVariant& value) {
            KqVariantMapRemove(map, key);
            KqVariantMapInsert(map, key, value);
        };
        replace("uiParentID", KqVariantFromUInt(1));
        replace("uiID", KqVariantFromUInt(10));
        replace("uiShapeID", KqVariantFromUInt(9));
        replace("arrRootJointIndexList", KqVariantFromArrayOf(std::vector<unsigned int>{2}));
        replace("arrJointIndexList", KqVariantFromArrayOf(std::vector<unsigned int>{2, 3, 4}));
        replace("uiParentJointID", KqVariantFromUInt(3));
        return map;
    }

    // The same objects under their element IDs, for records the skin saved
    // itself.
    SkinController::JointMap LiveJoints() const
    {
        return {{root->GetID(), root}, {hip->GetID(), hip}, {knee->GetID(), knee}, {ankle->GetID(), ankle}};
    }
    SkinController::ShapeMap LiveShapes() { return {{shape.GetID(), &shape}}; }

    Transformer3D* root = nullptr;
    Joint* hip = nullptr;
    Joint* knee = nullptr;
    Joint* ankle = nullptr;
    Shape shape;
    SkinController::JointMap joints;
    SkinController::ShapeMap shapes;
};

} // namespace QuilvanixSkinFixture
