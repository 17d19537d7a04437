/*
 * Keeps the enabled graphics in a shared list in creation order and sorts a copy of it into
 * drawing order on request. OnEnable and OnDisable maintain the list; DrawsBefore compares canvas
 * orders first, then climbs both hierarchies to where they part. Order and alpha are worked out
 * from the current hierarchy on each call, so reparenting needs no notice here.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

// Position of a root object among the scene's objects, which are kept in creation order.
std::size_t RootOrder(const Transform& root) {
    const auto& objects = root.gameObject().scene().objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == &root.gameObject()) return i;
    }
    return objects.size();
}

}  // namespace

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

float Graphic::effectiveAlpha() const {
    // Alphas multiply along the way up: a colour alpha of 0.5 under groups of 0.5 and 2 gives
    // 0.25, as the 2 counts as 1.
    float alpha = color.a;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const auto* group = t->gameObject().GetComponent<CanvasGroup>()) alpha *= Clamp01(group->alpha);
    }
    return alpha;
}

const std::vector<Graphic*>& Graphic::allGraphics() {
    return EnabledInCreationOrder<Graphic>::list();
}

void Graphic::GatherInDrawOrder(std::vector<Graphic*>& out) {
    out.assign(allGraphics().begin(), allGraphics().end());
    std::sort(out.begin(), out.end(), [](const Graphic* a, const Graphic* b) { return DrawsBefore(*a, *b); });
}

void Graphic::OnEnable() {
    EnabledInCreationOrder<Graphic>::Add(*this);
}

void Graphic::OnDisable() {
    EnabledInCreationOrder<Graphic>::Remove(*this);
}

bool DrawsBefore(const Graphic& a, const Graphic& b) {
    if (const int orderA = SortingOrderOf(a), orderB = SortingOrderOf(b); orderA != orderB) return orderA < orderB;
    const Transform* ta = &a.transform();
    const Transform* tb = &b.transform();
    // Graphics sharing one object have no hierarchy order between them, so the older one draws
    // first.
    if (ta == tb) return a.creationIndex() < b.creationIndex();
    // Both sides are brought to equal depth first, so that the later climb in step reaches the
    // common parent at the same time.
    int depthA = Depth(ta), depthB = Depth(tb);
    // An ancestor draws before its descendants.
    for (; depthA > depthB; --depthA) {
        ta = ta->parent();
        if (ta == tb) return false;
    }
    for (; depthB > depthA; --depthB) {
        tb = tb->parent();
        if (tb == ta) return true;
    }
    // Climb to the children of the nearest common ancestor (or to two roots) and compare their order.
    while (ta->parent() != tb->parent()) {
        ta = ta->parent();
        tb = tb->parent();
    }
    if (ta->parent()) return ta->GetSiblingIndex() < tb->GetSiblingIndex();
    return RootOrder(*ta) < RootOrder(*tb);
}

}  // namespace engine
