#pragma once

// Driving the started program's 3D window as a user does, for the tests
// that drape a garment through the window: the mouse on the view's widget,
// the simulation run from the window until the cloth rests, and the pictures
// that show where the cloth lies.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View3DWidget.h"
#include "support/widgets/ViewMouse.h"

namespace QuilvanixTest {

// Runs the simulation from the window's Simulate button until no cloth
// position moves more than restingMotion (mm) over restingFrames frames, or
// for longest frames at most, and stops it again; false when the button did
// not start it. Frames are counted as the cloth positions change, so that a
// loaded machine, drawing fewer frames a second, waits as long in simulated
// time; a cloth that stops changing for five seconds counts as resting. The
// motion of the last restingFrames frames goes to lastMotion.
inline bool SimulateUntilResting(QAction& simulate, const std::function<std::vector<Quilvane::vec3>()>& positions,
                                 float restingMotion, int restingFrames, int longest, float* lastMotion = nullptr)
{
    simulate.setChecked(false);
    simulate.trigger();
    if (!simulate.isChecked())
        return false;
    std::vector<Quilvane::vec3> previous = positions();
    std::vector<Quilvane::vec3> windowStart = previous;
    int frames = 0;
    int framesInWindow = 0;
    float motion = std::numeric_limits<float>::max();
    QElapsedTimer unchanged;
    unchanged.start();
    while (frames < longest) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::vector<Quilvane::vec3> now = positions();
        const auto same = [](const Quilvane::vec3& a, const Quilvane::vec3& b) {
            return a.x == b.x && a.y == b.y && a.z == b.z;
        };
        if (now.size() == previous.size() && std::equal(now.begin(), now.end(), previous.begin(), same)) {
            if (unchanged.elapsed() > 5000) {
                motion = 0.0f;
                break;
            }
            continue;
        }
        unchanged.restart();
        previous = now;
        ++frames;
        if (++framesInWindow < restingFrames)
            continue;
        motion = 0.0f;
        for (size_t v = 0; v < std::min(now.size(), windowStart.size()); ++v)
            motion = std::max(motion, Quilvane::Vec3Length(now[v] - windowStart[v]));
        windowStart = std::move(now);
        framesInWindow = 0;
        if (frames >= 4 * restingFrames && motion <= restingMotion)
            break;
    }
    simulate.trigger();
    if (lastMotion != nullptr)
        *lastMotion = motion;
    return true;
}

// The 3D view's picture with the cloth, without it, and without the avatar
// too.
struct DrapePictures {
    QImage dressed;
    QImage bare;
    QImage empty;
};

inline DrapePictures TakeDrapePictures(Quilvane::Quilvanix& window, const std::vector<Quilvane::Pattern*>& cloth,
                                       Quilvane::AvatarRoot& avatar)
{
    const auto picture = [&window] {
        window.Repaint3DWidget();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return window.Get3DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    };
    const auto showCloth = [&cloth](bool shown) {
        for (Quilvane::Pattern* p : cloth)
            if (Quilvane::MatShape* rendered = p->GetRenderMesh())
                rendered->SetVisible(shown);
    };
    DrapePictures pictures;
    pictures.dressed = picture();
    showCloth(false);
    pictures.bare = picture();
    avatar.SetVisible(false);
    pictures.empty = picture();
    avatar.SetVisible(true);
    showCloth(true);
    return pictures;
}

// Over the torso: the middle third of the avatar's picture box, both ways,
// holds the waist the panels hang from. Cloth hidden behind the body, or
// fallen to the floor, changes only a few pixels there. The share of the
// box's pixels the cloth changes comes back; -1 when the avatar does not
// show or the pictures differ in size.
inline double ClothShareOverTorso(const DrapePictures& pictures)
{
    const QImage& dressed = pictures.dressed;
    const QImage& bare = pictures.bare;
    const QImage& empty = pictures.empty;
    if (dressed.size() != bare.size() || bare.size() != empty.size())
        return -1.0;
    QRect body;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            if (bare.pixel(x, y) != empty.pixel(x, y))
                body |= QRect(x, y, 1, 1);
    if (body.isEmpty())
        return -1.0;
    const QRect torso(body.left() + body.width() / 3, body.top() + body.height() / 3, body.width() / 3,
                      body.height() / 3);
    int clothOverTorso = 0;
    for (int y = torso.top(); y <= torso.bottom(); ++y)
        for (int x = torso.left(); x <= torso.right(); ++x)
            if (dressed.pixel(x, y) != bare.pixel(x, y))
                ++clothOverTorso;
    return double(clothOverTorso) / double(torso.width() * torso.height());
}

} // namespace QuilvanixTest
