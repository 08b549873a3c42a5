#include "Dialog/PreviewListWidget.h"

#include <QGridLayout>
#include <QSettings>

#include "Dialog/PreviewItemWidget.h"
#include "Source/Common/MultiviewSnapshotRules.h"

namespace Quilvane {

namespace {

constexpr int kThumbnailWidth = 100;

QSize ThumbnailSize(QSize imageSize)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return QSize(kThumbnailWidth, kThumbnailWidth);
    const float factor = static_cast<float>(kThumbnailWidth) / static_cast<float>(imageSize.width());
    return QSize(kThumbnailWidth, std::max(1, static_cast<int>(factor * imageSize.height())));
}

} // namespace

PreviewListWidget::PreviewListWidget(QWidget* parent, QSettings* settingsStore, int count)
    : QWidget(parent)
    , store(settingsStore)
    , viewCount(count)
{
    if (store != nullptr)
        cameraDistance = MultiviewSettingsStore::LoadCameraDistance(*store);
    grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(9, 9, 9, 9);
}

void PreviewListWidget::SetGrid(int count, int layout)
{
    viewCount = count;
    layoutCode = layout;
    const QSize shape = MultiviewSnapshotRules::GridOfLayout(layout, count);
    if (shape.isValid()) {
        columns = shape.width();
        rows = shape.height();
    }
}

void PreviewListWidget::PopulateItems(QSize imageSize)
{
    while (static_cast<int>(items.size()) < viewCount) {
        const int index = static_cast<int>(items.size());
        auto* item = new PreviewItemWidget(this, -1, -1, index, imageSize, true, 8);
        item->SetView(store != nullptr
                          ? MultiviewSettingsStore::LoadView(*store, index, MultiviewSettings::View().matrix)
                          : MultiviewSettings::View{MultiviewSettingsStore::DefaultPosition(index)});
        items.push_back(item);
    }
    LayoutItems(imageSize);
}

void PreviewListWidget::ClearItems()
{
    for (PreviewItemWidget* item : items) {
        grid->removeWidget(item);
        delete item;
    }
    items.clear();
}

void PreviewListWidget::LayoutItems(QSize imageSize)
{
    for (PreviewItemWidget* item : items)
        grid->removeWidget(item);
    const QSize thumbnail = ThumbnailSize(imageSize);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        PreviewItemWidget* item = items[static_cast<size_t>(i)];
        const bool shown = i < viewCount;
        item->SetShown(shown);
        item->setVisible(shown);
        if (!shown)
            continue;
        item->SetCell(i / columns, i % columns);
        item->setFixedSize(thumbnail);
        grid->addWidget(item, item->GetRow(), item->GetColumn());
    }
    grid->setAlignment(Qt::AlignHCenter);
}

std::vector<PreviewItemWidget*> PreviewListWidget::GetShownItems() const
{
    std::vector<PreviewItemWidget*> shown;
    for (PreviewItemWidget* item : items)
        if (item->IsShown())
            shown.push_back(item);
    return shown;
}

void PreviewListWidget::RefreshThumbnails()
{
    for (PreviewItemWidget* item : GetShownItems())
        RenderThumbnail(item);
}

void PreviewListWidget::RenderThumbnail(PreviewItemWidget* item)
{
    item->SetThumbnail(RenderView(item, item->size(), false));
}

QImage PreviewListWidget::RenderView(const PreviewItemWidget* item, QSize size, bool transparent) const
{
    return RenderCamera(item->GetView(), size, transparent);
}

QImage PreviewListWidget::RenderCamera(const MultiviewSettings::View& view, QSize size, bool transparent) const
{
    return renderer ? renderer(view, size, transparent) : QImage();
}

void PreviewListWidget::OnSetupCameraPosition(PreviewItemWidget* item, int /*position*/)
{
    if (store != nullptr)
        MultiviewSettingsStore::StoreView(*store, item->GetIndex(), item->GetView());
    RenderThumbnail(item);
}

void PreviewListWidget::OnCaptureScreen(PreviewItemWidget* item)
{
    if (!cameraGrabber)
        return;
    item->SetCapturedMatrix(cameraGrabber());
    OnSetupCameraPosition(item, item->GetCameraPosition());
}

} // namespace Quilvane
