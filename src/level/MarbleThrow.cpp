/*
 * Finds the running marble activity by casting across from its component; a component that is no
 * MarbleThrow throws std::bad_cast.
 */
#include "level/MarbleThrow.h"

namespace zuvy {

MarbleThrow& MarbleThrow::active() { return dynamic_cast<MarbleThrow&>(*current); }

}  // namespace zuvy
