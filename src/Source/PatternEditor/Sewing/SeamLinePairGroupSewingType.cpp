// The sewing line type of a seam group, as the sewing page offers it, and
// the refresh of the seam lines after a normal-map change.
#include <QIcon>
#include <QSize>
#include <QString>

#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

QIcon SewingTypeIcon(const QString& path)
{
    QIcon icon;
    icon.addFile(path, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

bool SeamLinePairGroup::IsOffsetOnBoundary() const
{
    if (bOffsetOnBoundary)
        return true;
    // The pairs are derived from the sides and built on first use; building
    // them does not change what the group is.
    for (const SeamLinePair* pair : const_cast<SeamLinePairGroup*>(this)->GetSeamLinePairs()) {
        if (pair != nullptr && pair->IsOffsetSeam())
            return true;
    }
    return false;
}

int SeamLinePairGroup::GetSewingLineType() const
{
    return IsOffsetOnBoundary() ? 0 : 1;
}

void SeamLinePairGroup::SetSewingLineType(int index)
{
    bOffsetOnBoundary = index == 0;
    ApplyPropertyToPairs();
}

QStringList SeamLinePairGroup::GetSewingLineTypeNames() const
{
    return {QString(), QString()};
}

QList<QIcon> SeamLinePairGroup::GetSewingLineTypeIcons() const
{
    return {SewingTypeIcon(QStringLiteral(":Quilvanix/Resources/Property/property_img_sewingtype_02.svg")),
            SewingTypeIcon(QStringLiteral(":Quilvanix/Resources/Property/property_img_sewingtype_01.svg"))};
}

void SeamLinePairGroup::RefreshSeamLines()
{
    for (SeamLinePair* pair : GetSeamLinePairs()) {
        if (pair == nullptr)
            continue;
        pair->GetSide(0).RebuildRegions(true);
        pair->GetSide(1).RebuildRegions(true);
    }
    ForEachSideLine([](ThickParametricLine& line) { line.RebuildRegions(true); });
}

} // namespace Quilvane
