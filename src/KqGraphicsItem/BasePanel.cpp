/*
 * Keeps the icon list of an overlay panel and the state its subclasses share: the rectangle, the
 * open flag, the direction and the kind. A hover enters through HandleHover and goes to
 * OnHoverChanged, which sets which icons react and then calls SetExpanded. That does nothing here;
 * the subclasses implement it as MoveIcons to start the movements, then ApplyExpanded to settle
 * visibility, rectangle and frame. Availability is asked of the Library at each hover, so the
 * panel stores no copy of it.
 */
#include "KqGraphicsItem/BasePanel.h"

#include <QGraphicsScene>

#include "KqGraphicsItem/BaseIcon.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

constexpr int kAvatarKind = 1;
constexpr int kAlwaysKind = 2;

} // namespace

// The scene is only remembered here; the constructor does not add the panel to it.
BasePanel::BasePanel(QGraphicsScene* scene, int kind) : QGraphicsObject(nullptr), kind(kind), ownerScene(scene) {}

BasePanel::~BasePanel() = default;

QRectF BasePanel::boundingRect() const
{
    return QRectF();
}

void BasePanel::paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {}

void BasePanel::AddIcon(BaseIcon* icon)
{
    if (icon == nullptr)
        return;
    // The pixmap is tested once, at this point, so it must be loaded before the call; an icon that
    // gets one later does not join the list.
    if (!icon->GetPixmap().isNull())
        icons.append(icon);
    else
        // Drawn as nothing, it would still take the pointer and clicks where
        // it stands, under a hidden head too.
        icon->SetIconVisible(false);
}

void BasePanel::SetIconsVisible(bool visible)
{
    for (BaseIcon* icon : icons)
        icon->SetIconVisible(visible);
    open = visible;
}

void BasePanel::SetHeadVisible(bool visible)
{
    for (BaseIcon* icon : icons)
        if (icon->IsHead())
            icon->SetIconVisible(visible);
}

void BasePanel::SetIconsActive(bool active)
{
    for (BaseIcon* icon : icons)
        icon->SetIconActive(active);
}

bool BasePanel::MoveIcons(bool expanded, int rowGap, const std::function<void(BaseIcon&, const QPointF&)>& moveOut,
                          const std::function<void(BaseIcon&)>& moveIn)
{
    // Running offsets from the head, which stands at the origin and adds nothing itself. With
    // icons 28 wide and a gap of 4, a row puts the others at x = 32, 64, 96; a column of 28 high
    // icons ignores the gap and uses y = 28, 56, 84.
    double x = 0;
    double y = 0;
    for (BaseIcon* icon : icons) {
        if (icon->IsHead()) {
            if (!icon->isVisible())
                return false;
            continue;
        }
        if (expanded) {
            const QRectF bounds = icon->boundingRect();
            if (vertical)
                y += bounds.height();
            else
                x += rowGap + bounds.width();
            moveOut(*icon, QPointF(x, y));
        } else {
            moveIn(*icon);
        }
    }
    return true;
}

void BasePanel::ApplyExpanded(bool expanded)
{
    for (BaseIcon* icon : icons)
        if (!icon->IsHead())
            icon->SetIconVisible(expanded);
    // The rectangle must be set before AnimateFrame runs, because the group panel places its end
    // pieces by the new panelRect.
    SetPanelRect(ComputePanelRect(expanded));
    AnimateFrame(expanded);
    open = expanded;
    update();
}

void BasePanel::SetPanelRect(const QRectF& rect)
{
    // Qt must hear of the change while boundingRect still returns the old value, since
    // CheckIconPanel returns panelRect there; otherwise the scene's index goes stale.
    prepareGeometryChange();
    panelRect = rect;
}

void BasePanel::SetIconsInteractive(bool all, bool head)
{
    // A head icon reacts when either flag is set, the others only when all is set.
    for (BaseIcon* icon : icons)
        icon->SetInteractive(icon->IsHead() ? head || all : all);
}

void BasePanel::OnHoverChanged(bool in)
{
    const bool available = IsKindAvailable(kind);
    const bool active = IsKindActive(kind);
    SetIconsInteractive(available, active);
    // An inactive kind gets no SetExpanded call on entering or leaving, so the panel keeps its
    // present state.
    if (active)
        SetExpanded(in);
}

void BasePanel::HandleHover(bool in)
{
    if (expandOnHover)
        OnHoverChanged(in);
}

int BasePanel::GetX() const
{
    // The cast cuts towards zero: 12.7 gives 12 and -3.7 gives -3.
    return static_cast<int>(pos().x());
}

int BasePanel::GetY() const
{
    return static_cast<int>(pos().y());
}

int BasePanel::GetHeight() const
{
    return static_cast<int>(boundingRect().height());
}

int BasePanel::GetWidth() const
{
    return static_cast<int>(boundingRect().width());
}

BaseIcon* BasePanel::FindIcon(const QAction* action) const
{
    for (BaseIcon* icon : icons)
        if (icon->GetAction() == action)
            return icon;
    return nullptr;
}

QRectF BasePanel::ComputePanelRect(bool expanded) const
{
    if (icons.isEmpty())
        return QRectF();
    // The first icon in the list sets the size across the axis, whether or not it is the head.
    // Three icons of 28 by 28 in a row give 84 by 28 expanded and 28 by 28 collapsed.
    const QRectF first = icons.front()->boundingRect();
    double width = first.width();
    double height = first.height();
    if (expanded)
        for (qsizetype i = 1; i < icons.size(); ++i) {
            const QRectF bounds = icons[i]->boundingRect();
            if (vertical)
                height += bounds.height();
            else
                width += bounds.width();
        }
    return QRectF(0, 0, static_cast<int>(width), static_cast<int>(height));
}

BaseIcon* BasePanel::GetHeadIcon() const
{
    BaseIcon* head = nullptr;
    for (BaseIcon* icon : icons)
        if (icon->IsHead())
            head = icon;
    return head;
}

bool BasePanel::IsKindAvailable(int panelKind) const
{
    const Library* library = Library::GetInstance();
    if (panelKind == kAvatarKind) {
        const AvatarManagerBase* avatar = library->GetAvatar();
        return avatar != nullptr && avatar->HasAvatarRoots();
    }
    if (panelKind == kAlwaysKind)
        return true;
    // The garment kind needs a cloth controller and also stops reacting while a select or pin tool
    // is in use.
    return library->GetClothController() != nullptr && !library->IsSelectOrPinTool();
}

bool BasePanel::IsKindActive(int panelKind) const
{
    return IsKindAvailable(panelKind);
}

void BasePanel::RefreshIcons()
{
    // update only schedules a repaint, so the pixmaps reloaded below are in place by the time the
    // scene paints.
    if (ownerScene != nullptr)
        for (QGraphicsItem* item : ownerScene->items())
            item->update();
    for (BaseIcon* icon : icons)
        icon->RefreshPixmap();
}

} // namespace Quilvane
