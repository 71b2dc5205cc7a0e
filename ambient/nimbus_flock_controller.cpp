/*
 * Takes its bound names from the binding crowd leaders share.
 */
#include "ambient/nimbus_flock_controller.hpp"

#include "ambient/crowd_names.hpp"

ENGINE_NAMES(NimbusFlockController) { bindCrowdLeaderNames(bind); }
