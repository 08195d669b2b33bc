/*
 * Gives text a point-sized box at its object's world position.
 */
#include "host/render/TextMesh.h"

#include "host/object/Transform.h"

namespace host {

Bounds TextMesh::bounds() const { return {transform().position(), {}}; }

}  // namespace host
