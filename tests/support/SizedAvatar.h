#pragma once

// A small jointed avatar with a full sizing model, made by our own code for
// the sizing tests, the size-file corpus and its fuzz target: a spine of
// joints under the avatar root, one skin controller with a few vertices,
// and a body matrix whose rows grow in height and whose columns grow in
// girth. Header-only, so that the fuzz targets can use it without the test
// support library.

#include <memory>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/SkinMesh.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace QuilvanixTest {

// A skin controller that only knows its counts.
class CountedSkin : public Quilvane::Controller {
public:
    CountedSkin(unsigned int joints, unsigned int vertices, unsigned int triangles)
        : joints(joints)
        , vertices(vertices)
        , triangles(triangles)
    {
        SetType(7);
        SetName(QStringLiteral("bodyShape_skin"));
    }
    // A skin controller is known by its skin mesh.
    Quilvane::SkinMesh* GetSkinMesh() const override { return &mesh; }
    mutable Quilvane::SkinMesh mesh;
    unsigned int joints;
    unsigned int vertices;
    unsigned int triangles;
    Quilvane::vec3 minimum{-100.0f, 0.0f, -50.0f};
    Quilvane::vec3 maximum{100.0f, 1700.0f, 50.0f};
};

inline void InstallCountedSkinQueries()
{
    Quilvane::AvatarSkinQueries queries;
    auto skin = [](const Quilvane::Controller* c) { return dynamic_cast<const CountedSkin*>(c); };
    queries.jointCount = [skin](const Quilvane::Controller* c) { return skin(c) ? skin(c)->joints : 0u; };
    queries.vertexCount = [skin](const Quilvane::Controller* c) { return skin(c) ? skin(c)->vertices : 0u; };
    queries.triangleCount = [skin](const Quilvane::Controller* c) { return skin(c) ? skin(c)->triangles : 0u; };
    queries.boundingBox = [skin](const Quilvane::Controller* c, Quilvane::vec3& lo, Quilvane::vec3& hi) {
        if (skin(c)) {
            lo = skin(c)->minimum;
            hi = skin(c)->maximum;
        }
    };
    Quilvane::SetAvatarSkinQueries(queries);
}

struct SizedAvatar {
    static constexpr unsigned int kJoints = 3;
    static constexpr unsigned int kVertices = 4;

    // rows × columns sample bodies; 0 rows leaves the matrix empty.
    SizedAvatar(size_t rows, size_t columns)
    {
        InstallCountedSkinQueries();
        skin = std::make_unique<CountedSkin>(kJoints, kVertices, 2);
        root = std::make_unique<Quilvane::AvatarRoot>(QStringLiteral("Avatar"));
        root->SetAvatarID(QStringLiteral("TestCapsules"));
        Quilvane::Transformer3D* parent = root.get();
        for (unsigned int j = 0; j < kJoints; ++j) {
            auto* joint = new Quilvane::Transformer3D(QStringLiteral("joint%1").arg(j));
            joint->SetType(4);
            joint->SetLocalMatrix(Quilvane::Mat4Translation(Quilvane::vec3(0.0f, j == 0 ? 900.0f : 300.0f, 0.0f)));
            parent->AddChild(joint);
            joints.push_back(joint);
            parent = joint;
        }
        auto* shapeNode = new Quilvane::Transformer3D(QStringLiteral("bodyShape"));
        root->AddChild(shapeNode);
        shapeNode->AddController(skin.get());
        root->UpdateWorldMatrix();
        root->FindMainSkinController();
        root->FindPelvis();

        FillSizing(*root, rows, columns);
    }

    // The sizing model of the test avatar on a root with 3 joints and a
    // main skin of 4 vertices: rows × columns sample bodies, the current
    // body, two segments and the length measures' joints.
    static void FillSizing(Quilvane::AvatarRoot& root, size_t rows, size_t columns)
    {
        root.CreateBodyMatrix(rows, columns);
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c)
                root.GetBodyMatrix()[r][c] = MakeBody(r, c);
        root.GetCurrentBody() = MakeBody(0, 0);
        Quilvane::BodySegment segment;
        segment.qsName = QStringLiteral("joint1");
        segment.arrVertexIndex = {0, 1, 2, 3};
        segment.arrVertexWeight = {1.0f, 1.0f, 0.5f, 0.5f};
        segment.iBodyJointIndex0 = 1;
        segment.iBodyJointIndex1 = 2;
        segment.uiBodyFatnessMeasurementIndex = 5;
        root.GetBodySegments().assign(1, segment);
        Quilvane::BodySegment neck = segment;
        neck.qsName = QStringLiteral("joint2");
        neck.iBodyJointIndex0 = 2;
        neck.iBodyJointIndex1 = -1;
        neck.uiBodyFatnessMeasurementIndex = 1;
        root.GetBodySegments().push_back(neck);
        root.GetLengthMeasures()[2].arrJointIndex = {1, 2};
        root.GetLengthMeasures()[6].arrJointIndex = {0, 1, 2};
        root.GetLengthMeasures()[6].bFixFirstJoint = true;
    }

    ~SizedAvatar()
    {
        root->DeleteChildren();
        root.reset();
    }

    // Row r is taller by 100 mm of To Neck, column c wider by 50 mm of
    // girth and 10 mm of shoulder.
    static Quilvane::Body MakeBody(size_t r, size_t c)
    {
        Quilvane::Body body;
        body.qsName = QStringLiteral("r%1c%2").arg(r).arg(c);
        const float neck = 1300.0f + 100.0f * static_cast<float>(r);
        body.listBodyLengthMeasurement = {800.0f + 60.0f * r,
                                          1000.0f + 80.0f * r,
                                          neck,
                                          450.0f + 20.0f * r,
                                          90.0f,
                                          175.0f,
                                          300.0f + 10.0f * c,
                                          550.0f,
                                          550.0f,
                                          280.0f,
                                          280.0f};
        body.listBodyFatnessMeasurement.resize(17);
        for (size_t k = 0; k < 17; ++k)
            body.listBodyFatnessMeasurement[k] = 300.0f + 20.0f * k + 50.0f * c;
        for (unsigned int j = 0; j < kJoints; ++j) {
            Quilvane::BodyJoint joint;
            joint.qsName = QStringLiteral("joint%1").arg(j);
            joint.m4LtoW =
                Quilvane::Mat4Translation(Quilvane::vec3(0.0f, j == 0 ? 900.0f : neck * (0.5f + 0.25f * j), 0.0f));
            body.listBodyJoint.push_back(joint);
        }
        for (unsigned int v = 0; v < kVertices; ++v)
            body.listVertexPosition.push_back(Quilvane::vec3(10.0f * v + c, 100.0f * r, 1.0f));
        return body;
    }

    // The size stream of an older version: the given version, then the
    // stream after the identification, which those versions lack.
    static QByteArray AsOlderVersion(const QByteArray& stream, uint32_t version)
    {
        Quilvane::SizeStreamReader in(stream);
        uint32_t written = 0, vertices = 0, triangles = 0;
        QString id;
        if (!in.ReadUInt32(written) || !Quilvane::AvatarRoot::ReadAvatarSizeIdentification(in, id, vertices, triangles))
            return {};
        Quilvane::SizeStreamWriter out;
        out.WriteUInt32(version);
        return out.bytes + stream.right(in.BytesLeft());
    }

    void FillBody(size_t r, size_t c) { root->GetBodyMatrix()[r][c] = MakeBody(r, c); }
    void FillCurrentBody() { root->GetCurrentBody() = MakeBody(0, 0); }

    std::unique_ptr<CountedSkin> skin;
    std::unique_ptr<Quilvane::AvatarRoot> root;
    std::vector<Quilvane::Transformer3D*> joints;
};

} // namespace QuilvanixTest
