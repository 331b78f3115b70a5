// The client itself, as the shipped program starts it.
#include "app/system_manager.h"
#include "platform/display/stage.h"
#include "support/driver/scene.h"

namespace qb {
namespace {

const driver::Scene APPLICATION(driver::Scene::APPLICATION, [] { Stage::instance().add<SystemManager>(); });

} // namespace
} // namespace qb
