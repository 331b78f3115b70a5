#pragma once

#include "features/workplace/module_pages.h"

/// Where the features plug into a session: their pages, and their share of each step of the workplace's life.
namespace qb::session_features {

ModulePages modulePages();

/// The data store has just been filled; nothing is connected yet.
void takeUserData();
/// The columns and the tabs exist, but no page yet.
void prepare();
/// The pages exist, and the saved place is selected.
void start();
/// Before the columns and the tabs close. This and `stop` also run for a workplace that was never built.
void interrupt();
/// After they have closed, while the connections and the data store are still there.
void stop();

} // namespace qb::session_features
