#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/layouts/ByteLayout.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;

namespace {

class LibraryArrangementFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        library = Library::GetInstance();
        library->SetMessageBoxesEnabled(false);
    }
    void TearDown() override { Library::DestroyInstance(); }

    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
    QString Write(const char* name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    void AddPoint(const char* name, float arc)
    {
        auto* point = new Arrangement();
        point->SetName(QString::fromLatin1(name));
        point->SetPanName(QStringLiteral("Torso"));
        point->SetArcLength(arc);
        library->GetArrangements().push_back(point);
        library->GetLoadedArrangements().SetOwnsItems(true);
        library->GetLoadedArrangements().push_back(point);
    }
    QStringList PointNames() const
    {
        QStringList names;
        for (const Arrangement* point : library->GetArrangements())
            names << point->GetName();
        return names;
    }

    QTemporaryDir folder;
    Library* library = nullptr;
};

ByteLayout PointRecord(const char* name, bool spiral)
{
    ByteLayout layout;
    layout.Text(name).Text("Torso").I32(1).F32(0.25f).F32(0.1f).F32(5.0f).F32(30.0f).Bool(false).Bool(true);
    if (spiral)
        layout.U32(2);
    return layout;
}

} // namespace

TEST_F(LibraryArrangementFilesTest, ArrangementFileRoundTripsAndPairsTwins)
{
    AddPoint("Chest_R", 0.2f);
    AddPoint("Chest_L", -0.2f);
    AddPoint("Front", 0.0f);
    const QString path = Path("points.arr");
    ASSERT_TRUE(library->SaveArrangementFile(path));
    EXPECT_EQ(library->GetFileRecord(Library::kArrangementFileRecord)->path, path);

    library->ForgetArrangementFile();
    EXPECT_EQ(library->GetFileRecord(Library::kArrangementFileRecord)->path, QStringLiteral("NULL"));
    Arrangement* first = library->GetArrangements()[0];
    ASSERT_TRUE(library->LoadArrangementFile(path, false));
    EXPECT_EQ(PointNames(), QStringList({"Chest_R", "Chest_L", "Front"}));
    EXPECT_NE(library->GetArrangements()[0], first);
    EXPECT_FLOAT_EQ(library->GetArrangements()[1]->GetArcLength(), -0.2f);
    EXPECT_EQ(library->GetArrangements()[0]->GetPartner(), library->GetArrangements()[1]);
    EXPECT_EQ(library->GetArrangements()[2]->GetPartner(), nullptr);
    EXPECT_EQ(library->GetLoadedArrangements().size(), 3u);
    EXPECT_EQ(library->GetFileRecord(Library::kArrangementFileRecord)->path, path);

    // A second load frees the first one's items and owns its own.
    ASSERT_TRUE(library->LoadArrangementFile(path, false));
    EXPECT_EQ(library->GetLoadedArrangements().size(), 3u);
    EXPECT_TRUE(library->GetLoadedArrangements().OwnsItems());
}

TEST_F(LibraryArrangementFilesTest, OlderPlainArrangementFilesRead)
{
    ByteLayout v87;
    v87.U32(87).U32(1).Append(PointRecord("Back", false));
    ASSERT_TRUE(library->LoadArrangementFile(Write("v87.arr", v87.ToByteArray()), false));
    ASSERT_EQ(PointNames(), QStringList({"Back"}));
    EXPECT_EQ(library->GetArrangements()[0]->GetSpiralType(), Arrangement::kSpiralDown);
    EXPECT_TRUE(library->GetArrangements()[0]->IsLeftRightReversed());

    ByteLayout v49;
    v49.U32(49).U32(2).Raw("\"Hip_L\" \"Legs\"0 0.5 0 0 0 1 0\n\"Hip_R\" \"Legs\"0 -0.5 0 0 0 0 0\n");
    ASSERT_TRUE(library->LoadArrangementFile(Write("v49.arr", v49.ToByteArray()), false));
    ASSERT_EQ(PointNames(), QStringList({"Hip_L", "Hip_R"}));
    EXPECT_TRUE(library->GetArrangements()[0]->IsUpDownReversed());
    EXPECT_EQ(library->GetArrangements()[0]->GetPartner(), library->GetArrangements()[1]);
}

// A refused file changes nothing: the points of before stay, in order.
TEST_F(LibraryArrangementFilesTest, BrokenOrNewerArrangementFilesChangeNothing)
{
    AddPoint("Kept", 0.0f);
    ByteLayout newer;
    newer.U32(1001).U32(0);
    ByteLayout cut;
    cut.U32(1000).U32(2).Append(PointRecord("One", true));
    ByteLayout huge;
    huge.U32(1000).U32(0xFFFFFFFFu).Append(PointRecord("One", true));
    const QByteArray files[] = {QByteArray("ab"), newer.ToByteArray(), cut.ToByteArray(), huge.ToByteArray()};
    int index = 0;
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(index);
        const QString path = Write(qPrintable(QStringLiteral("broken%1.arr").arg(index++)), bytes);
        EXPECT_FALSE(library->LoadArrangementFile(path, false));
        EXPECT_EQ(PointNames(), QStringList({"Kept"}));
        EXPECT_EQ(library->GetFileRecord(Library::kArrangementFileRecord)->path, QStringLiteral("NULL"));
    }
    EXPECT_FALSE(library->LoadArrangementFile(Path("missing.arr"), false));
    EXPECT_EQ(PointNames(), QStringList({"Kept"}));
}

TEST_F(LibraryArrangementFilesTest, PanFilesOfEachFormReadAndPairReversed)
{
    for (const char* name : {"Arm_L", "Arm_R"}) {
        auto* pan = new Pan();
        pan->SetName(QString::fromLatin1(name));
        pan->SetRadiusX(45.0f);
        library->GetPans().push_back(pan);
        library->GetLoadedPans().SetOwnsItems(true);
        library->GetLoadedPans().push_back(pan);
    }
    const QString path = Path("volumes.pan");
    ASSERT_TRUE(library->SavePanFile(path));
    ASSERT_TRUE(library->LoadPanFile(path, false));
    ASSERT_EQ(library->GetPans().size(), 2u);
    EXPECT_FLOAT_EQ(library->GetPans()[1]->GetRadiusX(), 45.0f);
    EXPECT_EQ(library->GetPans()[0]->GetPartner(), library->GetPans()[1]);
    EXPECT_FALSE(library->GetPans()[0]->IsReversed());
    EXPECT_TRUE(library->GetPans()[1]->IsReversed());
    EXPECT_EQ(library->GetFileRecord(Library::kPanFileRecord)->path, path);

    const QByteArray record = QByteArray("\"Leg\" \"Hip\" \"Knee\" ") +
                              "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 800 0 1 " + "0 450 70 60 1 ";
    const QByteArray v1 = "Qilvane Pan File Format 1\n2\n" + record + "0\n" + record + "0\n";
    ASSERT_TRUE(library->LoadPanFile(Write("v1.pan", v1), false));
    ASSERT_EQ(library->GetPans().size(), 2u);
    EXPECT_FLOAT_EQ(library->GetPans()[1]->GetHeight(), 450.0f);
    EXPECT_FLOAT_EQ(library->GetPans()[1]->GetPosition().y, 800.0f);

    const QByteArray v2 = "Qilvane Pan File Format 2|^^|1|^^|" + record + "|^^|";
    ASSERT_TRUE(library->LoadPanFile(Write("v2.pan", v2), false));
    ASSERT_EQ(library->GetPans().size(), 1u);
    EXPECT_FLOAT_EQ(library->GetPans()[0]->GetRadiusZ(), 60.0f);

    // A plain header of version 3 carries binary records.
    ByteLayout binary;
    binary.Raw("Qilvane Pan File Format 3|^^|1|^^|").Text("Neck").Text("").Text("");
    for (int m = 0; m < 2; ++m) {
        for (int i = 0; i < 16; ++i)
            binary.F32(i % 5 == 0 ? 1.0f : 0.0f);
    }
    binary.I32(0).F32(120.0f).F32(55.0f).F32(50.0f).F32(1.0f);
    ASSERT_TRUE(library->LoadPanFile(Write("v3plain.pan", binary.ToByteArray()), false));
    ASSERT_EQ(library->GetPans().size(), 1u);
    EXPECT_EQ(library->GetPans()[0]->GetName(), QStringLiteral("Neck"));

    // Newer, cut or headerless files leave the volumes.
    for (const QByteArray& bytes :
         {QByteArray("Qilvane Pan File Format 4|^^|0|^^|"), v2.chopped(6), QByteArray("Pan File 2|^^|1|^^|")}) {
        EXPECT_FALSE(library->LoadPanFile(Write("bad.pan", bytes), false));
        ASSERT_EQ(library->GetPans().size(), 1u);
        EXPECT_EQ(library->GetPans()[0]->GetName(), QStringLiteral("Neck"));
    }
}
