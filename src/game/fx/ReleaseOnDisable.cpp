#include "game/fx/ReleaseOnDisable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void ReleaseOnDisable::OnDisable() {
  // Destruction is deferred to the end of the frame, so whoever deactivated the object may
  // still read it until then.
  if (started_ && gameObject().IsAlive()) rt::Destroy(gameObject());
}
