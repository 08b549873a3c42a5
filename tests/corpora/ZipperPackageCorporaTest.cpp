// The zipper slider and puller package corpora: each file loaded into a new
// slider's part, with the outcome its row expects; a refused package leaves
// the part empty and says why as its row says.
#include <gtest/gtest.h>

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "support/TestEnvironment.h"
#include "support/VectorExpect.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// What a refused package tells: nothing, the unzip error, or the OBJ box.
enum class Says { Nothing, UnzipError, NoObject };

// The defaults suit a silent refusal and a puller that loads with its picture, so such rows give
// only a name and an outcome.
struct Row {
    QString name;
    Expect expect;
    Says says = Says::Nothing;
    bool thumbnail = true; // a loaded part has the package's picture
    bool texture = false; // the slider's material names the package texture
};

// One loop serves both kinds of package; slider picks the loader and the matching getters of the
// same part. A failed ASSERT returns from this function, so the remaining rows of that corpus are
// not checked.
void CheckCorpus(const QString& folder, bool slider, const std::vector<Row>& rows)
{
    ExpectTableCoversCorpus(folder, NamesOf(rows));
    // Holds the copies for the whole run and removes them when the function returns.
    QTemporaryDir copies;
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // The copy keeps the corpus file's name, and with it the extension, because the loaders
        // are given a path and not the bytes.
        const QString path = copies.filePath(row.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ReadCorpusFile(folder, row.name));
        // Closing flushes the written bytes; the loader opens the file by its path and could
        // otherwise find it incomplete.
        file.close();
        // The messages are shared between rows, so they are cleared just before the load for the
        // counts below to belong to this package alone.
        Messages().Reset();
        ZipperSlider part;
        const bool loaded = slider ? part.LoadSliderPackage(path) : part.LoadPullerPackage(path);
        MatShape* shape = slider ? part.GetSliderShape() : part.GetPullerShape();
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            // A refusal has to leave neither a shape nor an image name, even if the failure came
            // after part of the package had been read.
            EXPECT_EQ(shape, nullptr);
            EXPECT_TRUE((slider ? part.GetSliderImageName() : part.GetPullerImageName()).isEmpty());
            switch (row.says) {
            // Some refusals are silent: broken-no-mesh and broken-no-image return false and must
            // not show a message.
            case Says::Nothing: EXPECT_EQ(Messages().Count(), 0); break;
            case Says::UnzipError:
                // The single message is asserted first, because Last is only meaningful when there
                // is one.
                ASSERT_EQ(Messages().Count(), 1);
                EXPECT_EQ(Messages().Last().errorCode, "E12013");
                break;
            case Says::NoObject:
                ASSERT_EQ(Messages().Count(), 1);
                EXPECT_EQ(Messages().Last().text, "Failed to load OBJ.");
                break;
            }
            continue;
        }
        ASSERT_TRUE(loaded);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetShape()->GetVertexCount(), 4u) << "one quad, the marker left out";
        const QImage& thumbnail = slider ? part.GetSliderThumbnail() : part.GetPullerThumbnail();
        // A picture that cannot be read does not refuse the package: good-image-not-a-picture
        // loads with its mesh and a null thumbnail.
        EXPECT_EQ(!thumbnail.isNull(), row.thumbnail);
        if (slider) {
            // The puller position follows from the marker in the mesh, so the triangle marker
            // expects (15, 21, 0) and the other sliders (13.5, 22.5, 0).
            ExpectNear(part.GetPullerPosition(),
                       row.name.contains("triangle") ? vec3(15, 21, 0) : vec3(13.5f, 22.5f, 0), 1e-4f);
            const Material* material = shape->GetMatMeshAt(0)->GetMaterial();
            ASSERT_NE(material, nullptr);
            // Compared for sliders only, which is why the puller rows leave the texture column at
            // its default.
            EXPECT_EQ(material->GetBaseColorTexture() != nullptr, row.texture);
        }
    }
}

} // namespace

// The older packages, with the first header or as a bare zip, must give the same shape, picture,
// texture and puller position as good-written.zsd; only the Expect value differs.
TEST(ZipperPackageCorpus, EachSliderPackageLoadsOrIsRefusedAsItsRowSays)
{
    CheckCorpus("zsd", true,
                {
                    {"good-written.zsd", Expect::Loads, Says::Nothing, true, true},
                    {"good-capital-extensions.zsd", Expect::Loads, Says::Nothing, true, true},
                    {"good-image-not-a-picture.zsd", Expect::Loads, Says::Nothing, false, true},
                    {"good-material-paths-outside.zsd", Expect::Loads, Says::Nothing, true, true},
                    {"good-triangle-marker.zsd", Expect::Loads, Says::Nothing, true, true},
                    {"old-first-header.zsd", Expect::LoadsAsOld, Says::Nothing, true, true},
                    {"old-bare-zip.zsd", Expect::LoadsAsOld, Says::Nothing, true, true},
                    {"broken-no-mesh.zsd", Expect::Refused},
                    {"broken-no-image.zsd", Expect::Refused},
                    {"broken-mesh-without-faces.zsd", Expect::Refused, Says::NoObject},
                    {"broken-content-not-zip.zsd", Expect::Refused, Says::UnzipError},
                    {"broken-cut.zsd", Expect::Refused, Says::UnzipError},
                    {"broken-entry-outside.zsd", Expect::Refused, Says::UnzipError},
                });
}

// The same kinds of damage as for sliders give the same messages: a mesh without faces is reported
// as an OBJ failure, and bad zip content, a cut file or an entry outside the folder as an unzip
// error.
TEST(ZipperPackageCorpus, EachPullerPackageLoadsOrIsRefusedAsItsRowSays)
{
    CheckCorpus("zpl", false,
                {
                    {"good-written.zpl", Expect::Loads},
                    {"good-capital-extensions.zpl", Expect::Loads},
                    {"good-image-not-a-picture.zpl", Expect::Loads, Says::Nothing, false},
                    {"old-first-header.zpl", Expect::LoadsAsOld},
                    {"old-bare-zip.zpl", Expect::LoadsAsOld},
                    {"broken-no-mesh.zpl", Expect::Refused},
                    {"broken-no-image.zpl", Expect::Refused},
                    {"broken-mesh-without-faces.zpl", Expect::Refused, Says::NoObject},
                    {"broken-content-not-zip.zpl", Expect::Refused, Says::UnzipError},
                    {"broken-cut.zpl", Expect::Refused, Says::UnzipError},
                    {"broken-entry-outside.zpl", Expect::Refused, Says::UnzipError},
                });
}
