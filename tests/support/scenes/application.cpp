// The client itself.
#include "app/system_manager.h"
#include "platform/display/stage.h"
#include "support/driver/scene.h"

namespace qb::driver {
namespace {

const Scene APPLICATION(Scene::APPLICATION, [] { Stage::instance().add<SystemManager>(); });

} // namespace
} // namespace qb::driver
