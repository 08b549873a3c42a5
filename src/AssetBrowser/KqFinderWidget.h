#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QHBoxLayout;
class QToolButton;

namespace Quilvane {

class FinderLineEdit;

// The thin tool bar of the asset browser between the favourites list and the
// file view: search field, search, stop-search, refresh and the one button
// that switches to the other view mode. The browser builds a new one for each
// folder and view mode, so the tool bar keeps no state of its own; its
// buttons call the owner's slots by their signatures (OnSearchClicked(),
// OnSearchCancelClicked(), OnRefreshClicked(),
// OnSearchLineEditKeyPressed(QString), OnViewListClicked(),
// OnViewIconClicked()), and the field reports to the owner's
// FinderWidgetItemInterface.
class KqFinderWidget : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The view modes the browser shows, each tool bar offering the other.
    enum ViewMode { ViewModeIcon = 0, ViewModeList = 1 };

    // The owner is also the parent widget. Nothing is built yet.
    explicit KqFinderWidget(QWidget* owner);
    ~KqFinderWidget() override;

    // The icon of a browser button: basePath + "_none.svg" in the normal
    // mode, basePath + "_over.svg" in the active and the selected mode.
    static QIcon MakeStateIcon(const QString& basePath);

    // Builds the layout for the view mode and connects it to the owner; a
    // mode other than the two gets no view-mode button.
    void BuildToolBar(int viewMode);

    // A null string when the field was not built.
    QString GetSearchText() const;
    // Nothing when the field was not built.
    void SetSearchText(const QString& text);

    FinderLineEdit* GetSearchLineEdit() const { return m_pSearchLineEdit; }
    QToolButton* GetSearchButton() const { return m_pSearchButton; }
    QToolButton* GetSearchCancelButton() const { return m_pSearchCancelButton; }
    QToolButton* GetRefreshButton() const { return m_pRefreshButton; }
    QToolButton* GetViewListButton() const { return m_pViewListButton; }
    QToolButton* GetViewIconButton() const { return m_pViewIconButton; }

private:
    QToolButton* MakeButton(const char* objectName, int side, const QString& toolTip, const char* iconName);

    QWidget* m_pOwner = nullptr;
    QHBoxLayout* m_pLayout = nullptr;
    FinderLineEdit* m_pSearchLineEdit = nullptr;
    QToolButton* m_pSearchButton = nullptr;
    QToolButton* m_pSearchCancelButton = nullptr;
    QToolButton* m_pRefreshButton = nullptr;
    QToolButton* m_pViewListButton = nullptr;
    QToolButton* m_pViewIconButton = nullptr;
};

} // namespace Quilvane
