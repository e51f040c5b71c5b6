// Starting a component's sequence needs the sequence's own type, which is
// this layer's: the object layer declares it and hands it on through the
// component's context.
#include "platform/core/Component.h"
#include "platform/core/ObjectContext.h"
#include "platform/time/Sequence.h"

namespace zuvy {

void Component::startSequence(Sequence sequence) { context().startSequence(id(), std::move(sequence)); }

}  // namespace zuvy
