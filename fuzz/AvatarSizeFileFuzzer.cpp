// Reads avatar size streams onto a small jointed avatar, and size records
// damaged by the input. Nothing may crash or trip an assertion; a refused
// stream leaves the avatar's sizing data as they were, an accepted one is
// valid, and the cell searches and the blend then run on it. A damaged
// record may leave data the rule refuses, but never crashes the rule, the
// searches or the writers.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "tests/support/SizedAvatar.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void UseSizing(AvatarRoot& root)
{
    if (!root.IsBodyMatrixValid())
        return;
    Body target;
    const Body& first = root.GetBodyMatrix()[0][0];
    root.BlendBodyMeasurements(target, root.FindSkeletonCell(first.GetLength(2) + 50.0f, first.GetLength(6)));
    root.BlendBodyMeasurements(target, root.FindBodyCellByHeight(1600.0f, 900.0f));
    root.BlendBodyMeasurements(target, root.FindBodyCellByNeckHeight(1400.0f, 700.0f));
    for (const BodySegment& segment : root.GetBodySegments()) {
        const BodyCell cell = root.FindSegmentCell(segment, 300.0f, 500.0f);
        Check(cell.b00 && cell.b11);
    }
    Check(target.listBodyLengthMeasurement.size() == root.GetLengthMeasures().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    {
        QuilvanixTest::SizedAvatar avatar(0, 0);
        avatar.root->GetCurrentBody().qsName = QStringLiteral("before");
        if (avatar.root->LoadAvatarSizeStream(input, false)) {
            Check(avatar.root->IsBodyMatrixValid());
            UseSizing(*avatar.root);
            // What was read writes and reads again.
            QuilvanixTest::SizedAvatar again(0, 0);
            Check(again.root->LoadAvatarSizeStream(avatar.root->WriteAvatarSizeData(), false));
        } else {
            Check(avatar.root->GetBodyMatrix().empty());
            Check(avatar.root->GetCurrentBody().qsName == QStringLiteral("before"));
        }
    }

    // The value-map record, damaged where the input says.
    if (size >= 4) {
        QuilvanixTest::SizedAvatar source(2, 3);
        KqVariantMap record;
        source.root->SaveBodySize(record);
        using QuilvanixFuzz::Replace;
        switch (data[0] % 5) {
        case 0: Replace(record, "uiRow", KqVariantFromUInt(QuilvanixFuzz::OddCount(data[1]))); break;
        case 1: Replace(record, "uiCol", KqVariantFromUInt(QuilvanixFuzz::OddCount(data[1]))); break;
        case 2: KqVariantMapRemove(record, data[1] % 2 ? "uiCol" : "listBodyMatrix"); break;
        case 3: Replace(record, "listBodyLength", KqVariantFromFloat(QuilvanixFuzz::OddFloat(data[1]))); break;
        default: break;
        }
        KqVariant segments = KqVariantMapFind(record, "listBodySegment");
        KqVariantArray list;
        if (segments.toList(list) && !list.empty()) {
            KqVariantMap segment;
            list[0].toMap(segment);
            QuilvanixFuzz::EditBytes(segment, data[3] % 2 ? "baVertexIndex" : "baVertexWeight", data[2], data[3]);
            Replace(segment, "iBodyJointIndex1", KqVariantFromInt(static_cast<int8_t>(data[2])));
            list[0] = KqVariantFromMap(segment);
            Replace(record, "listBodySegment", KqVariantFromList(list));
        }
        QuilvanixTest::SizedAvatar target(0, 0);
        target.root->LoadBodySize(record);
        UseSizing(*target.root);
        KqVariantMap saved;
        target.root->SaveBodySize(saved);
        (void)target.root->WriteAvatarSizeData();
    }
    return 0;
}
