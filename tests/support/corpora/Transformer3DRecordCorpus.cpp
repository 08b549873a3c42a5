// 3D node records written by the node writer: a small skeleton with a joint,
// an accessory and render shapes with materials; and damaged records (values
// of the wrong kinds, nesting deeper than the reader follows, cut bytes).

#include "support/corpora/CorpusCatalogue.h"

#include <limits>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("Transformer3DRecord");

// A render shape with geometry and one mesh of a named material, kept by
// the Library as a loaded one would be.
MatShape* RenderShape(const QString& name, const vec4& color)
{
    auto* shape = new MatShape();
    shape->SetName(name);
    auto* geometry = new Shape();
    shape->SetShape(geometry);
    auto* material = new Material();
    material->SetName(name + QStringLiteral("_Material"));
    material->SetColorRGBAndOpacity(color.x, color.y, color.z, color.w);
    shape->AddMatMesh(new MatMesh(shape, nullptr, material));
    Library* library = Library::GetInstance();
    library->GetShapes().push_back(geometry);
    library->GetMaterials().push_back(material);
    library->GetMaterialShapes().push_back(shape);
    return shape;
}

// Element IDs depend on what the process made before: the saved IDs are
// numbered from 1001 in the order of the record's entries, so that the file
// is the same on every run (references between them do not occur here).
KqVariant Renumbered(const KqVariant& value, unsigned int& next);

KqVariantMap Renumbered(const KqVariantMap& map, unsigned int& next)
{
    KqVariantMap out;
    for (const auto& [key, value] : map.GetEntries()) {
        if (key == "uiID")
            KqVariantMapInsert(out, key, KqVariantFromUInt(next++));
        else
            KqVariantMapInsert(out, key, Renumbered(value, next));
    }
    return out;
}

KqVariant Renumbered(const KqVariant& value, unsigned int& next)
{
    KqVariantMap map;
    KqVariantArray list;
    if (value.Kind() == KQVARIANT_MAP && value.toMap(map))
        return KqVariantFromMap(Renumbered(map, next));
    if (value.Kind() == KQVARIANT_LIST && value.toList(list)) {
        for (KqVariant& entry : list)
            entry = Renumbered(entry, next);
        return KqVariantFromList(list);
    }
    return value;
}

// Root "Avatar" (a render shape "Body") with a joint "Pelvis" (type code
// 4) and below it the accessory "Hair" (part 1, a render shape "HairMesh").
KqVariantMap TreeRecord()
{
    Transformer3D root(QStringLiteral("Avatar"));
    root.SetLocalMatrix(Mat4Translation(vec3(0.0f, 10.0f, 0.0f)));
    root.AddSceneObject(RenderShape(QStringLiteral("Body"), vec4(0.8f, 0.6f, 0.5f, 1.0f)));
    Joint pelvis(QStringLiteral("Pelvis"));
    pelvis.SetLocalMatrix(Mat4Translation(vec3(0.0f, 950.0f, 0.0f)));
    pelvis.SetTransformerShapeRender(true);
    root.AddChild(&pelvis);
    Transformer3D hair(QStringLiteral("Hair"));
    hair.SetAccessory(true);
    hair.SetAccessoryPart(1);
    hair.SetEnableExportOBJ(false);
    hair.AddSceneObject(RenderShape(QStringLiteral("HairMesh"), vec4(0.2f, 0.1f, 0.0f, 1.0f)));
    pelvis.AddChild(&hair);
    root.UpdateWorldMatrix();
    KqVariantMap record;
    root.Save(record);
    hair.DetachFromParent();
    pelvis.DetachFromParent();
    unsigned int next = 1001;
    return Renumbered(record, next);
}

KqVariantMap WrongKindsRecord()
{
    KqVariantMap record;
    mat4 notFinite = Mat4Identity();
    notFinite[13] = std::numeric_limits<float>::quiet_NaN();
    KqVariantMapInsert(record, "m4Matrix", KqVariantFromMat4(notFinite));
    KqVariantMapInsert(record, "m4LtoW", KqVariantFromInt(1));
    KqVariantMapInsert(record, "bAccessory", KqVariantFromString("yes"));
    KqVariantMapInsert(record, "enAccessoryPart", KqVariantFromFloat(2.0f));
    KqVariantMapInsert(record, "mapGlueData", KqVariantFromInt(0));
    KqVariantMap element;
    KqVariantMapInsert(element, "qsName", KqVariantFromInt(5));
    KqVariantMapInsert(record, "mapElement", KqVariantFromMap(element));
    KqVariantMap child;
    KqVariantMapInsert(child, "enElementType", KqVariantFromString("joint"));
    KqVariantMapInsert(record, "listChildrenTransformer3D", KqVariantFromList({KqVariantFromMap(child)}));
    KqVariantMap shape;
    KqVariantMapInsert(shape, "enElementType", KqVariantFromInt(ELEMENT_LIGHT));
    KqVariantMapInsert(record, "listMatShape", KqVariantFromList({KqVariantFromMap(shape)}));
    return record;
}

KqVariantMap DeepRecord()
{
    KqVariantMap record;
    for (int level = 0; level < 300; ++level) {
        KqVariantMap outer;
        KqVariantMapInsert(outer, "listChildrenTransformer3D", KqVariantFromList({KqVariantFromMap(record)}));
        record = outer;
    }
    return record;
}

} // namespace

std::vector<CorpusFile> Transformer3DRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("tree.rec"), [] { return MapBytes(TreeRecord()); }},
        {kFolder, QStringLiteral("wrong-kinds.rec"), [] { return MapBytes(WrongKindsRecord()); }},
        {kFolder, QStringLiteral("deep.rec"), [] { return MapBytes(DeepRecord()); }},
        {kFolder, QStringLiteral("truncated.rec"),
         [] {
             const QByteArray bytes = MapBytes(TreeRecord());
             return bytes.left(bytes.size() - 7);
         }},
    };
}

} // namespace QuilvanixTest
