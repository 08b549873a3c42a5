/*
 * Turns an exported mesh into COLLADA XML and replaces the target file only when the whole
 * document was written. Write opens the file and passes one stream writer to the helpers in
 * document order: asset, effects and materials, geometries, then the scene. A helper has to close
 * what it opens, since the nesting lives only in that shared writer. The sections find each other
 * through ids and material names that are built separately on both sides, so changing the form of
 * an id in one helper means changing it wherever it is referred to.
 */
#include "Source/Common/MeshExchange/ColladaWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "Source/Common/MeshExchange/ExportedMesh.h"

namespace Quilvane {

namespace {

const QString kColladaNamespace = QStringLiteral("http://www.collada.org/2005/11/COLLADASchema");
const QString kColladaVersion = QStringLiteral("1.4.1");
// Nine significant digits are enough to tell any two 32-bit floats apart. The 'g' format drops
// trailing zeros, so 2.5 is written as "2.5".
constexpr int kSignificantDigits = 9;

// Callers may pass a null error when they do not want the text.
void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Locale-independent numbers, blank-separated.
template <class Range, class Emit>
QString NumberList(const Range& values, Emit emit)
{
    // emit appends the components of one value, each followed by a blank, so the same loop serves
    // vectors and single indices.
    QByteArray text;
    for (const auto& value : values)
        emit(text, value);
    // One blank is left after the last number: "1 2 3 " becomes "1 2 3". An empty range gives an
    // empty string.
    if (!text.isEmpty())
        text.chop(1);
    return QString::fromLatin1(text);
}

// Leaves a blank behind the number; whoever builds a list with it must chop the last one, as
// NumberList and WriteMaterials do.
void AppendNumber(QByteArray& text, double value)
{
    text += QByteArray::number(value, 'g', kSignificantDigits);
    text += ' ';
}

// count is the number of elements, not of floats, and values must already hold count times
// params.size() numbers. The params name the components in the order in which they were written.
void WriteSource(QXmlStreamWriter& xml, const QString& id, const QString& values, size_t count,
                 const QStringList& params)
{
    xml.writeStartElement(QStringLiteral("source"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeStartElement(QStringLiteral("float_array"));
    xml.writeAttribute(QStringLiteral("id"), id + QStringLiteral("-array"));
    // The array counts single floats while the accessor below counts elements: 8 positions with X,
    // Y and Z give 24 here, and 8 with a stride of 3 there.
    xml.writeAttribute(QStringLiteral("count"), QString::number(count * params.size()));
    xml.writeCharacters(values);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("technique_common"));
    xml.writeStartElement(QStringLiteral("accessor"));
    // The accessor finds its numbers through this reference, so the suffix must match the id given
    // to float_array above.
    xml.writeAttribute(QStringLiteral("source"), QLatin1Char('#') + id + QStringLiteral("-array"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(count));
    xml.writeAttribute(QStringLiteral("stride"), QString::number(params.size()));
    for (const QString& param : params) {
        xml.writeEmptyElement(QStringLiteral("param"));
        xml.writeAttribute(QStringLiteral("name"), param);
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("float"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteInput(QXmlStreamWriter& xml, const QString& semantic, const QString& source, int offset)
{
    // The start tag of an empty element stays open until the next element or text is written. That
    // is why attributes can still be added here, and by the caller after this returns.
    xml.writeEmptyElement(QStringLiteral("input"));
    xml.writeAttribute(QStringLiteral("semantic"), semantic);
    xml.writeAttribute(QStringLiteral("source"), QLatin1Char('#') + source);
    // A negative offset leaves the attribute out: the input inside vertices takes none, whereas
    // those of a triangle list need one.
    if (offset >= 0)
        xml.writeAttribute(QStringLiteral("offset"), QString::number(offset));
}

// Used both for the geometry's own id and for the scene's reference to it, so the two cannot drift
// apart. Part 0 gives "geometry0", which is also the prefix of its source ids.
QString GeometryId(int part)
{
    return QStringLiteral("geometry%1").arg(part);
}

void WriteAsset(QXmlStreamWriter& xml)
{
    // Read once, so that the created and modified times are equal.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    xml.writeStartElement(QStringLiteral("asset"));
    xml.writeStartElement(QStringLiteral("contributor"));
    xml.writeTextElement(QStringLiteral("authoring_tool"), QStringLiteral("Quilvanix"));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("created"), now);
    xml.writeTextElement(QStringLiteral("modified"), now);
    xml.writeEmptyElement(QStringLiteral("unit"));
    // The unit tells readers that one length is one metre. It has to agree with the scaling of the
    // positions in WriteGeometry; changing just one of the two would resize the model.
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("meter"));
    xml.writeAttribute(QStringLiteral("meter"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("up_axis"), QStringLiteral("Y_UP"));
    xml.writeEndElement();
}

void WriteMaterials(QXmlStreamWriter& xml, const ExportedMesh& mesh)
{
    // A library must hold at least one entry.
    if (mesh.materials.empty())
        return;
    xml.writeStartElement(QStringLiteral("library_effects"));
    for (const ExportedMaterial& material : mesh.materials) {
        xml.writeStartElement(QStringLiteral("effect"));
        // Ids are made from the material's name: "oak" gives "oak-effect" here and "oak-material"
        // below. Names therefore have to differ within a mesh for the references to be
        // unambiguous.
        xml.writeAttribute(QStringLiteral("id"), material.name + QStringLiteral("-effect"));
        xml.writeStartElement(QStringLiteral("profile_COMMON"));
        xml.writeStartElement(QStringLiteral("technique"));
        xml.writeAttribute(QStringLiteral("sid"), QStringLiteral("common"));
        xml.writeStartElement(QStringLiteral("lambert"));
        xml.writeStartElement(QStringLiteral("diffuse"));
        QByteArray colour;
        // The fourth component is fixed at 1, because the opacity is written on its own in the
        // transparency element.
        for (double c : {double(material.diffuse.x), double(material.diffuse.y), double(material.diffuse.z), 1.0})
            AppendNumber(colour, c);
        colour.chop(1);
        xml.writeTextElement(QStringLiteral("color"), QString::fromLatin1(colour));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("transparency"));
        QByteArray opacity;
        AppendNumber(opacity, material.opacity);
        opacity.chop(1);
        xml.writeTextElement(QStringLiteral("float"), QString::fromLatin1(opacity));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // A second pass over the same materials is needed since effects and materials live in separate
    // libraries. Each material only points at its effect by id.
    xml.writeStartElement(QStringLiteral("library_materials"));
    for (const ExportedMaterial& material : mesh.materials) {
        xml.writeStartElement(QStringLiteral("material"));
        xml.writeAttribute(QStringLiteral("id"), material.name + QStringLiteral("-material"));
        xml.writeAttribute(QStringLiteral("name"), material.name);
        xml.writeEmptyElement(QStringLiteral("instance_effect"));
        xml.writeAttribute(QStringLiteral("url"), QLatin1Char('#') + material.name + QStringLiteral("-effect"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Writes the part's sources first, then vertices, then one triangle list per face group. The same
// index must be given here as in WriteScene, where it forms the reference to this geometry.
void WriteGeometry(QXmlStreamWriter& xml, const ExportedPart& part, int index, const ExportedMesh& mesh)
{
    const QString id = GeometryId(index);
    xml.writeStartElement(QStringLiteral("geometry"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("name"), part.name);
    xml.writeStartElement(QStringLiteral("mesh"));
    WriteSource(xml, id + QStringLiteral("-positions"),
                NumberList(part.positions,
                           [](QByteArray& text, const vec3& p) {
                               // The product is a double and is rounded only when it is printed: a
                               // coordinate of 2500 millimetres is written as 2.5.
                               AppendNumber(text, p.x * ColladaWriter::kMetresPerUnit);
                               AppendNumber(text, p.y * ColladaWriter::kMetresPerUnit);
                               AppendNumber(text, p.z * ColladaWriter::kMetresPerUnit);
                           }),
                part.positions.size(), {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    if (!part.normals.empty())
        WriteSource(xml, id + QStringLiteral("-normals"),
                    NumberList(part.normals,
                               [](QByteArray& text, const vec3& n) {
                                   // Normals are directions, so unlike the positions they are not
                                   // scaled.
                                   AppendNumber(text, n.x);
                                   AppendNumber(text, n.y);
                                   AppendNumber(text, n.z);
                               }),
                    part.normals.size(), {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    // Normals and texture coordinates are optional. The inputs of the triangle lists below repeat
    // the same emptiness tests, as an input must not refer to a source that was not written.
    if (!part.texCoords.empty())
        WriteSource(xml, id + QStringLiteral("-uvs"),
                    NumberList(part.texCoords,
                               [](QByteArray& text, const vec2& t) {
                                   AppendNumber(text, t.x);
                                   AppendNumber(text, t.y);
                               }),
                    part.texCoords.size(), {QStringLiteral("S"), QStringLiteral("T")});
    // Triangles refer to the positions through this element and not to the source itself, which is
    // why their VERTEX input names the "-vertices" id.
    xml.writeStartElement(QStringLiteral("vertices"));
    xml.writeAttribute(QStringLiteral("id"), id + QStringLiteral("-vertices"));
    WriteInput(xml, QStringLiteral("POSITION"), id + QStringLiteral("-positions"), -1);
    xml.writeEndElement();
    for (const ExportedFaceGroup& group : part.groups) {
        xml.writeStartElement(QStringLiteral("triangles"));
        // Three indices make a triangle, so a group of 36 indices has a count of 12.
        xml.writeAttribute(QStringLiteral("count"), QString::number(group.triangles.size() / 3));
        // A negative index means the group has no material. Any other must be below
        // materials.size(), as it is used without a check here and in WriteScene. The name written
        // is a symbol that WriteScene binds to the actual material.
        if (group.material >= 0)
            xml.writeAttribute(QStringLiteral("material"), mesh.materials[group.material].name);
        // The attribute lists are parallel, so every input reads the one
        // index of offset 0.
        WriteInput(xml, QStringLiteral("VERTEX"), id + QStringLiteral("-vertices"), 0);
        if (!part.normals.empty())
            WriteInput(xml, QStringLiteral("NORMAL"), id + QStringLiteral("-normals"), 0);
        if (!part.texCoords.empty()) {
            WriteInput(xml, QStringLiteral("TEXCOORD"), id + QStringLiteral("-uvs"), 0);
            // This still lands on the TEXCOORD input, whose tag WriteInput left open; nothing may
            // be written in between.
            xml.writeAttribute(QStringLiteral("set"), QStringLiteral("0"));
        }
        // Indices count from 0 within this part, not across the whole mesh, because each part has
        // its own sources.
        xml.writeTextElement(QStringLiteral("p"), NumberList(group.triangles, [](QByteArray& text, uint32_t v) {
                                 text += QByteArray::number(v);
                                 text += ' ';
                             }));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

// Places each part through a node of its own without any transform, so the positions appear
// exactly as WriteGeometry wrote them.
void WriteScene(QXmlStreamWriter& xml, const ExportedMesh& mesh)
{
    xml.writeStartElement(QStringLiteral("library_visual_scenes"));
    xml.writeStartElement(QStringLiteral("visual_scene"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("scene"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("scene"));
    for (size_t p = 0; p < mesh.parts.size(); ++p) {
        const ExportedPart& part = mesh.parts[p];
        xml.writeStartElement(QStringLiteral("node"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("node%1").arg(p));
        xml.writeAttribute(QStringLiteral("name"), part.name);
        xml.writeStartElement(QStringLiteral("instance_geometry"));
        xml.writeAttribute(QStringLiteral("url"), QLatin1Char('#') + GeometryId(static_cast<int>(p)));
        // bind_material is opened at the first group that has a material, so a part without
        // materials gets no empty binding.
        bool bound = false;
        for (const ExportedFaceGroup& group : part.groups) {
            if (group.material < 0)
                continue;
            if (!bound) {
                xml.writeStartElement(QStringLiteral("bind_material"));
                xml.writeStartElement(QStringLiteral("technique_common"));
                bound = true;
            }
            const QString& name = mesh.materials[group.material].name;
            xml.writeEmptyElement(QStringLiteral("instance_material"));
            // The symbol repeats the name on the triangle list and the target is the id from
            // WriteMaterials; both must match for the group to get its material.
            xml.writeAttribute(QStringLiteral("symbol"), name);
            xml.writeAttribute(QStringLiteral("target"), QLatin1Char('#') + name + QStringLiteral("-material"));
        }
        // Closes technique_common and bind_material, and only if they were opened; otherwise the
        // ends below would close the wrong elements.
        if (bound) {
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    // This names the visual scene to show. It comes after the libraries, as the last child of the
    // root.
    xml.writeStartElement(QStringLiteral("scene"));
    xml.writeEmptyElement(QStringLiteral("instance_visual_scene"));
    xml.writeAttribute(QStringLiteral("url"), QStringLiteral("#scene"));
    xml.writeEndElement();
}

} // namespace

// A false from OpenMeshExportFile is passed on as it is, with error already handed to that call.
// After it the file is open, and nothing is final until commit.
bool ColladaWriter::Write(const QString& path, const ExportedMesh& mesh, QString* error)
{
    QSaveFile file(path);
    if (!OpenMeshExportFile(file, mesh, error))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("COLLADA"));
    // Called after the root's start tag, the declaration belongs to the root, and the elements
    // inside it inherit the namespace.
    xml.writeDefaultNamespace(kColladaNamespace);
    xml.writeAttribute(QStringLiteral("version"), kColladaVersion);
    WriteAsset(xml);
    WriteMaterials(xml, mesh);
    // As with the materials, an empty library is left out instead of being written without
    // entries.
    if (!mesh.parts.empty()) {
        xml.writeStartElement(QStringLiteral("library_geometries"));
        for (size_t p = 0; p < mesh.parts.size(); ++p)
            WriteGeometry(xml, mesh.parts[p], static_cast<int>(p), mesh);
        xml.writeEndElement();
    }
    WriteScene(xml, mesh);
    xml.writeEndElement();
    xml.writeEndDocument();
    // commit is tried only if the stream had no error, so a document cut short by a failed write
    // never replaces the old file. It has to come after writeEndDocument, which closes what is
    // still open.
    if (xml.hasError() || !file.commit()) {
        SetError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        // Discards the temporary; the file that was at path before stays as it was.
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace Quilvane
