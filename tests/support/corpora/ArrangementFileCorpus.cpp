// Arrangement point and pan files: the containers the program writes, the
// older plain and text forms at their version boundaries, and files a
// reader must refuse.

#include "support/corpora/CorpusCatalogue.h"

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kPointFolder = QStringLiteral("ArrangementFile");
const QString kPanFolder = QStringLiteral("PanFile");

// The document's points or volumes for one write, gone after it.
template <class T>
struct DocumentItems {
    explicit DocumentItems(ElementVector<T*>& list) : list(list) {}
    ~DocumentItems()
    {
        for (T* item : list)
            delete item;
        list.Clear(false);
    }
    ElementVector<T*>& list;
};

QByteArray WrittenPoints(const QString& name)
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(name, [](const QString& path) {
        Library* library = Library::GetInstance();
        DocumentItems<Arrangement> items(library->GetArrangements());
        const char* names[] = {"Chest_R", "Chest_L", "Back"};
        const float arcs[] = {0.1f, -0.1f, 0.5f};
        for (int i = 0; i < 3; ++i) {
            auto* point = new Arrangement();
            point->SetName(QString::fromLatin1(names[i]));
            point->SetPanName(QStringLiteral("Torso"));
            point->SetArcLength(arcs[i]);
            point->SetOffset(20.0f);
            point->SetSpiralType(Arrangement::kSpiralUp);
            library->GetArrangements().push_back(point);
        }
        return library->SaveArrangementFile(path);
    }));
}

QByteArray WrittenPans(const QString& name)
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(name, [](const QString& path) {
        Library* library = Library::GetInstance();
        DocumentItems<Pan> items(library->GetPans());
        for (const char* name : {"Torso", "Arm_L", "Arm_R"}) {
            auto* pan = new Pan();
            pan->SetName(QString::fromLatin1(name));
            pan->SetRadiusX(name[0] == 'T' ? 150.0f : 45.0f);
            pan->SetPlacement(Mat4Identity());
            library->GetPans().push_back(pan);
        }
        return library->SavePanFile(path);
    }));
}

ByteLayout PointRecord(const char* name, uint32_t version)
{
    ByteLayout layout;
    layout.Text(name).Text("Torso").I32(1).F32(0.25f).F32(0.1f).F32(5.0f).F32(30.0f).Bool(false).Bool(true);
    if (version >= Arrangement::kSpiralStreamVersion)
        layout.U32(Arrangement::kSpiralUp);
    return layout;
}

QByteArray PlainPoints(uint32_t version, uint32_t count)
{
    ByteLayout layout;
    layout.U32(version).U32(count).Append(PointRecord("Hip_L", version)).Append(PointRecord("Hip_R", version));
    return layout.ToByteArray();
}

QByteArray TextPoints(uint32_t version)
{
    ByteLayout layout;
    layout.U32(version).U32(2);
    const char* flags = version >= Arrangement::kReverseTextVersion ? " 1 0" : "";
    layout.Raw(QByteArray("\"Hip_L\" \"Legs\"0 0.5 0 0 0") + flags + "\n");
    layout.Raw(QByteArray("\"Hip_R\" \"Legs\"0 -0.5 0 0 0") + flags + "\n");
    return layout.ToByteArray();
}

const char* const kTextPanRecord = "\"Leg_L\" \"Hip_L\" \"Knee_L\" "
                                   "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 800 0 1 "
                                   "0 450 70 60 1 ";

QByteArray TextPans(int version, int count)
{
    const QByteArray separator = version == 1 ? "\n" : "|^^|";
    const QByteArray end = version == 1 ? "0\n" : "|^^|";
    QByteArray text =
        "Qilvane Pan File Format " + QByteArray::number(version) + separator + QByteArray::number(count) + separator;
    for (int i = 0; i < 2; ++i)
        text += kTextPanRecord + end;
    return text;
}

QByteArray PlainBinaryPans()
{
    ByteLayout layout;
    layout.Raw("Qilvane Pan File Format 3|^^|1|^^|").Text("Neck").Text("").Text("");
    for (int m = 0; m < 2; ++m) {
        for (int i = 0; i < 16; ++i)
            layout.F32(i % 5 == 0 ? 1.0f : 0.0f);
    }
    layout.I32(0).F32(120.0f).F32(55.0f).F32(50.0f).F32(1.0f);
    return layout.ToByteArray();
}

} // namespace

std::vector<CorpusFile> ArrangementFileCorpus()
{
    return {
        {kPointFolder, QStringLiteral("written.arr"), [] { return WrittenPoints(QStringLiteral("written.arr")); }},
        {kPointFolder, QStringLiteral("plain-v88.arr"), [] { return PlainPoints(88, 2); }},
        {kPointFolder, QStringLiteral("plain-v87.arr"), [] { return PlainPoints(87, 2); }},
        {kPointFolder, QStringLiteral("text-v49.arr"), [] { return TextPoints(49); }},
        {kPointFolder, QStringLiteral("text-v39.arr"), [] { return TextPoints(39); }},
        {kPointFolder, QStringLiteral("newer-version.arr"), [] { return PlainPoints(1001, 2); }},
        {kPointFolder, QStringLiteral("truncated.arr"), [] { return PlainPoints(88, 2).chopped(3); }},
        {kPointFolder, QStringLiteral("huge-count.arr"), [] { return PlainPoints(88, 0xFFFFFFFFu); }},
        {kPointFolder, QStringLiteral("no-version.arr"), [] { return QByteArray("\x01\x02", 2); }},
    };
}

std::vector<CorpusFile> PanFileCorpus()
{
    return {
        {kPanFolder, QStringLiteral("written.pan"), [] { return WrittenPans(QStringLiteral("written.pan")); }},
        {kPanFolder, QStringLiteral("text-v1.pan"), [] { return TextPans(1, 2); }},
        {kPanFolder, QStringLiteral("text-v2.pan"), [] { return TextPans(2, 2); }},
        {kPanFolder, QStringLiteral("plain-v3.pan"), [] { return PlainBinaryPans(); }},
        {kPanFolder, QStringLiteral("newer-version.pan"), [] { return TextPans(4, 2); }},
        {kPanFolder, QStringLiteral("truncated.pan"), [] { return TextPans(2, 2).chopped(8); }},
        {kPanFolder, QStringLiteral("huge-count.pan"), [] { return TextPans(2, 2147483647); }},
        {kPanFolder, QStringLiteral("no-header.pan"), [] { return TextPans(2, 2).mid(8); }},
    };
}

} // namespace QuilvanixTest
