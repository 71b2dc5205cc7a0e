/*
 * Takes its bound names from the binding crowd members share.
 */
#include "ambient/nimbus_flock.hpp"

#include "ambient/crowd_names.hpp"

ENGINE_NAMES(NimbusFlock) { bindCrowdMemberNames(bind); }
