/*
 * Puts the object at target plus offset; without target or following, nothing moves.
 */
#include "tutorial/FollowTarget.h"

#include "host/object/GameObject.h"
#include "host/object/Transform.h"

void FollowTarget::Follow() {
    if (!following || !target) return;
    transform().SetPosition(target->position() + offset);
}
