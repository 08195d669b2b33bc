/*
 * Puts objects with one-shot components on the rider, out of reach, or behind the left screen
 * edge, runs three frames and checks which were hidden, destroyed or left alone.
 */
#include <gtest/gtest.h>

#include "host/physics/CircleCollider2D.h"
#include "items/BonusCollider.h"
#include "items/InGameObject.h"
#include "items/ItemScene.h"

namespace {

using itemtest::ItemScene;

// A plain scene object with a trigger and the component, `dx` right of the rider.
template <class T>
host::GameObject& Place(ItemScene& s, const char* name, float dx) {
    host::GameObject& o = s.run.world.world.CreateGameObject(name);
    o.transform().SetPosition(s.Rider() + host::Vector3{dx, 0.f, 0.f});
    o.AddComponent<host::CircleCollider2D>().SetIsTrigger(true);
    o.AddComponent<T>();
    return o;
}

TEST(OneShots, TouchedByTheRiderTheyGoAndASceneObjectAlsoGoesBehindTheScreen) {
    ItemScene s;
    host::World& w = s.run.world.world;
    host::GameObject& bonus = Place<BonusCollider>(s, "Bonus", 0.f);
    Place<InGameObject>(s, "Touched", 0.f);
    Place<InGameObject>(s, "Far", 6.f);
    // Six units above the rider as well as past the left edge, so that a touch cannot be what
    // removes it. "Far" is just as distant but on screen, and has to survive.
    Place<InGameObject>(s, "Behind", 6.f).transform().SetPosition({s.Left() - 1.f, s.Rider().y + 6.f, 0.f});
    s.Frames(3);
    EXPECT_FALSE(bonus.activeSelf()) << "hidden, not destroyed";
    EXPECT_EQ(w.FindObject("Touched"), nullptr) << "destroyed";
    EXPECT_NE(w.FindObject("Far"), nullptr) << "out of reach and on screen";
    EXPECT_EQ(w.FindObject("Behind"), nullptr) << "behind the screen";
}

}  // namespace
