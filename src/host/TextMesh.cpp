/*
 * Places a text mesh's bounds at its transform's position, without measuring the text.
 */
#include "host/TextMesh.h"

#include "host/Transform.h"

namespace host {

Bounds TextMesh::bounds() const { return {transform().position(), {}}; }

}  // namespace host
