#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QImage>
#include <QWidget>

class QListWidget;

namespace Quilvane {

class Element;
class MainFrameBase;

// The object browser's list of one style library (topstitch styles, code
// 42, or puckering styles, code 62): one row per listed style, its preview
// as icon and its name. Choosing rows selects their styles (and deselects
// the library's others) and shows them in the property editor. Rows name
// their styles by ID, so a row whose style went away selects nothing. The
// list reads the library through the source it is given and owns none of it.
class KqListWidget : public QWidget {
    Q_OBJECT
public:
    // The listed styles of the library, in list order.
    using ElementSource = std::function<std::vector<Element*>()>;
    using ThumbnailSource = std::function<QImage(const Element&)>;

    KqListWidget(QWidget* container, MainFrameBase* mainFrame, int typeCode, ElementSource source,
                 ThumbnailSource thumbnail);
    ~KqListWidget() override;

    int GetTypeCode() const { return typeCode; }
    QListWidget* GetListView() const { return list; }
    // The style of the row; null past the rows or when it went away.
    Element* GetItemElement(int row) const;
    int GetItemIndexOfElement(const Element* element) const;

    // Rows again from the library; the rows of the selected styles stay
    // selected.
    void RefreshList();
    void UpdateItemNames();
    void UpdateItemThumbnails();

private:
    void OnSelectionChanged();

    int typeCode = 0;
    MainFrameBase* mainFrame = nullptr;
    ElementSource source;
    ThumbnailSource thumbnail;
    QListWidget* list = nullptr;
    bool rebuilding = false;
};

} // namespace Quilvane
