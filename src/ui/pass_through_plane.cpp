#include "ui/pass_through_plane.h"

#include "engine/core/game_object.h"

void PassThroughPlane::Start() { planeHit = eng::Plane({0, 0, 1}, transform().position()); }
