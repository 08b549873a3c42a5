#pragma once

#include <functional>

#include <QGraphicsObject>
#include <QList>
#include <QRectF>

class QAction;
class QGraphicsScene;

namespace Quilvane {

class BaseIcon;

// The base of the overlay panels of the 3D window: a top-level item of the
// scene holding a row (or a column) of icons as its child items. Collapsed,
// a panel shows its head icon; expanded, the others beside it. Whether a
// panel reacts depends on its availability kind: 0 (and any unknown value)
// the garment, 1 the avatar, 2 always.
class BasePanel : public QGraphicsObject {
    Q_OBJECT
public:
    BasePanel(QGraphicsScene* scene, int kind);
    ~BasePanel() override;
    BasePanel(const BasePanel&) = delete;
    BasePanel& operator=(const BasePanel&) = delete;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Icons without a pixmap (no icon on the action, a separator) stay out
    // of the list: they take no part in expanding, showing or refreshing.
    virtual void AddIcon(BaseIcon* icon);
    virtual void SetIconsVisible(bool visible);
    virtual void SetHeadVisible(bool visible);
    virtual void SetIconsActive(bool active);
    // Shows or hides the non-head icons at once and gives the panel its
    // rectangle for the state; the movements are SetExpanded's.
    virtual void ApplyExpanded(bool expanded);
    virtual void SetExpanded(bool /*expanded*/) {}
    virtual void SetVertical(bool vertical) { this->vertical = vertical; }
    virtual void SetPanelRect(const QRectF& rect);
    virtual void SetKind(int kind) { this->kind = kind; }
    // A head icon takes head, every other icon all.
    virtual void SetIconsInteractive(bool all, bool head);
    // The pointer entered (in) or left the panel.
    virtual void OnHoverChanged(bool in);
    virtual void SetExpandOnHover(bool expand) { expandOnHover = expand; }
    virtual int GetX() const;
    virtual int GetY() const;
    virtual int GetHeight() const;
    virtual int GetWidth() const;
    // The first icon bound to the action, or null.
    virtual BaseIcon* FindIcon(const QAction* action) const;
    // The first icon's size, with every further icon's length along the
    // axis added when expanded; the gap between popped-out icons is not
    // part of it.
    virtual QRectF ComputePanelRect(bool expanded) const;
    // The last head icon in list order, or null.
    virtual BaseIcon* GetHeadIcon() const;
    virtual int GetKind() const { return kind; }
    virtual QList<BaseIcon*> GetIcons() const { return icons; }
    virtual bool IsVertical() const { return vertical; }
    virtual bool IsOpen() const { return open; }
    virtual bool IsExpandOnHover() const { return expandOnHover; }
    virtual bool IsKindAvailable(int kind) const;
    virtual bool IsKindActive(int kind) const;
    // Moves the panel by the offset; the base stays put.
    virtual void SetPosition(const QPointF& /*offset*/) {}
    virtual void AnimateFrame(bool /*expanded*/) {}
    // Repaints the scene's items, then every icon takes the current size
    // and reloads its pixmap.
    virtual void RefreshIcons();

    // The scene the panel was made for.
    QGraphicsScene* GetScene() const { return ownerScene; }

protected:
    // Hover on the panel or on any of its icons, for the panel kinds.
    void HandleHover(bool in);
    // Sends the non-head icons out along the row (rowGap pixels apart) or
    // down the column through moveOut, or back to the head through moveIn;
    // false, stopping there, while the head is hidden (the panel is put
    // away).
    bool MoveIcons(bool expanded, int rowGap, const std::function<void(BaseIcon&, const QPointF&)>& moveOut,
                   const std::function<void(BaseIcon&)>& moveIn);

    QList<BaseIcon*> icons;
    bool vertical = false;
    QRectF panelRect;
    int kind = 0;
    bool open = false;
    bool expandOnHover = true;
    QGraphicsScene* ownerScene = nullptr;
};

} // namespace Quilvane
