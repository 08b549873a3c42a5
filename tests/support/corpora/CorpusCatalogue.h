#pragma once

// The fixture corpora under tests/data/<format>/: for every file, the code
// that makes it, from the program's own writers or from the byte layouts of
// the older forms (tests/support/layouts). The generator writes them all;
// the corpus tests load each file and check that the generator still makes
// the committed bytes, so no fixture is ever edited by hand.

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {
class ButtonHeadStyle;
}

namespace QuilvanixTest {

struct CorpusFile {
    QString folder; // the format's folder under tests/data
    QString name;
    std::function<QByteArray()> build;
    // False where the writer stamps the clock into the bytes (zip entry
    // dates): such a file is only loaded, not compared with a fresh build.
    bool reproducible = true;
};

// Every file of every corpus, folder by folder.
std::vector<CorpusFile> CorpusCatalogue();
// The files of one folder.
std::vector<CorpusFile> CorpusOf(const QString& folder);

// Builds every file and writes it under root/<folder>/<name>, replacing what
// is there (a file that is not reproducible only when it is missing); a
// build that gives no bytes, or a write that fails, is named in errors.
// Files of a corpus folder that the catalogue no longer lists are removed;
// other folders are left alone.
bool WriteCorpora(const QString& root, QStringList& errors);

// The bytes a writer leaves in a file of that name in a fresh folder; empty
// when the writer reports failure.
QByteArray WrittenBy(const QString& fileName, const std::function<bool(const QString& path)>& write);

// One builder per corpus.
std::vector<CorpusFile> ValueMapCorpus();
// Cutting-room drawings in the three line-ending forms, graded and single
// size, and broken ones.
std::vector<CorpusFile> DxfCorpus();
// Grade rule tables beside a drawing.
std::vector<CorpusFile> GradeRuleCorpus();
// Scene archives written by the program's own archive writer, and broken ones.
std::vector<CorpusFile> AlembicCorpus();
// FBX files of our own writer (binary and ASCII), and broken ones.
std::vector<CorpusFile> FbxCorpus();
// Puckering and seam-allowance style records: value maps, and binary records
// of older streams ("<kind>-vNNN*": the version the enclosing reader supplies).
std::vector<CorpusFile> StyleRecordCorpus();
// Garment save histories as meta maps, and the entries of older garment
// files (files "vNNN*": the file version the enclosing reader supplies).
std::vector<CorpusFile> ClothFileInfoCorpus();
std::vector<CorpusFile> ContainerCorpus();
std::vector<CorpusFile> PhysicalPropertyCorpus();
std::vector<CorpusFile> SimulationPropertyCorpus();
std::vector<CorpusFile> FabricFileCorpus();
// Trim files (.trm): written by the trim writer, with an older container
// header, and damaged.
std::vector<CorpusFile> TrimFileCorpus();
std::vector<CorpusFile> GarmentStreamCorpus();
std::vector<CorpusFile> Garment2DStreamCorpus();
// The versions of the corpus's stream garments holding patterns
// ("patterns-v<version>.bin").
std::vector<int> PatternGarmentStreamVersions();
std::vector<CorpusFile> GarmentListCorpus();
std::vector<CorpusFile> LineStreamCorpus();
// The binary line-stream versions of that corpus (files "vNNN-binary.bin").
const std::vector<unsigned int>& LineStreamCorpusVersions();
std::vector<CorpusFile> LineRecordCorpus();
std::vector<CorpusFile> Mesh2DCorpus();
std::vector<CorpusFile> Mesh3DCorpus();
// The solver mesh's value-map records and the mesh blocks of its state files
// (files "vNNN*": the version the enclosing file supplies).
std::vector<CorpusFile> MeshRecordCorpus();
std::vector<CorpusFile> MeshBlockCorpus();
// The skin controller's records and accessory map blocks.
std::vector<CorpusFile> SkinControllerCorpus();
std::vector<CorpusFile> FloatMapCorpus();
std::vector<CorpusFile> ObjCorpus();
// MTL material libraries, good and damaged.
std::vector<CorpusFile> MtlCorpus();
// OBJ models in zip archives, good and hostile.
std::vector<CorpusFile> ObjPackageCorpus();
// COLLADA documents, good and damaged.
std::vector<CorpusFile> ColladaCorpus();
// Scene prop files: a plain OBJ, zipped OBJs, and archives a prop load refuses.
std::vector<CorpusFile> ScenePropCorpus();
QByteArray ScenePropBoxObj();
std::vector<CorpusFile> TemplateSkinsuitCorpus();
std::vector<CorpusFile> DynamicsCorpus();
// Seam pair lists of older streams (files "pairs-vNNN*") and seam group
// lists ("groups-vNNN*").
std::vector<CorpusFile> SeamStreamCorpus();
const std::vector<int>& SeamStreamCorpusVersions();
// The stream versions of that corpus (files "vNNN.bin").
const std::vector<int>& DynamicsCorpusVersions();
std::vector<CorpusFile> SolverStateCorpus();
std::vector<CorpusFile> InteractiveMeshCorpus();
std::vector<CorpusFile> UiThemeCorpus();
std::vector<CorpusFile> StyleFileCorpus();
std::vector<CorpusFile> PatternRecordCorpus();
// 3D node records with their child nodes and render shapes.
std::vector<CorpusFile> Transformer3DRecordCorpus();
// A written pattern record as the corpus keeps it: the group ID and the
// outline lines' placeholder fabric names, which every write numbers afresh,
// fixed.
Quilvane::KqVariantMap NormalisedPatternRecord(const Quilvane::KqVariantMap& record);
// Texture pictures, and material value-map records.
std::vector<CorpusFile> ImageCorpus();
std::vector<CorpusFile> MaterialRecordCorpus();
// Topstitch and puckering pair records and their older stream form.
std::vector<CorpusFile> StitchPairCorpus();
// Basting lists of tacks and tacks on the avatar, and their older streams.
std::vector<CorpusFile> TackRecordCorpus();
// Garment maps around the editor map of the pattern editor.
std::vector<CorpusFile> GarmentRecordCorpus();
// The document's first listed button style, one named "Corpus button" made
// and listed when there is none: a garment record names its buttons' style
// by its place among the listed styles, and a button is read only with one.
Quilvane::ButtonHeadStyle* ListedCorpusButtonStyle();
std::vector<CorpusFile> MaterialTextCorpus();
// Arrangement point files and arrangement volume (pan) files.
std::vector<CorpusFile> ArrangementFileCorpus();
std::vector<CorpusFile> PanFileCorpus();
// Avatar size files of the test avatar.
std::vector<CorpusFile> AvatarSizeCorpus();
// Avatar records of the test avatar (value-map bytes).
std::vector<CorpusFile> AvatarRecordCorpus();
// Avatar packages in both description forms, their text descriptions alone,
// and packages a reader must refuse.
std::vector<CorpusFile> AvatarPackageCorpus();
std::vector<CorpusFile> MeasureFileCorpus();
// Light property files: packages the writer makes, the plain XML body, and
// refused files.
std::vector<CorpusFile> LightPropertyCorpus();
// Render-shape records with their meshes and materials.
std::vector<CorpusFile> MatShapeRecordCorpus();
// Animation records behind a two-byte envelope (AnimationCorpus.h).
std::vector<CorpusFile> AnimationCorpus();
// Animation files: the container form, older binary forms, damaged files.
std::vector<CorpusFile> AnimationFileCorpus();
// Answers of the report service: pages to open and answers to leave; the
// hosts of the reports they answer.
std::vector<CorpusFile> ReportReplyCorpus();
const QStringList& ReportReplyCorpusHosts();
// Pattern-and-cloth files of both forms, plain and packaged, and refused ones.
std::vector<CorpusFile> PatternClothFileCorpus();
// Camera projection, transformation and property files; render medium
// settings files.
std::vector<CorpusFile> CameraFileCorpus();
// Button and buttonhole style packages (.btn, .bth).
std::vector<CorpusFile> ButtonStyleFileCorpus();
std::vector<CorpusFile> MediumPropertiesFileCorpus();
// Colour swatch files (".aco" and ".ase").
std::vector<CorpusFile> ColorSwatchFileCorpus();
// Stitch records: value maps and binary records ("vNNN*": the version).
std::vector<CorpusFile> StitchRecordCorpus();
// Zipper slider and puller packages (folders "zsd" and "zpl").
std::vector<CorpusFile> ZipperPackageCorpus();

} // namespace QuilvanixTest
