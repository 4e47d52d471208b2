#pragma once

// Faults planted on purpose in a test build (TUMBLE_PLANTED_FAULTS), so that the monkey can be seen to
// catch them. The game itself is built without them. A build with them plays normally until the
// environment arms one: TUMBLE_PLANTED_FAULT=leak keeps one node of every bath alive after the bath is
// gone; TUMBLE_PLANTED_FAULT=deaf-button leaves the bath's buttons looking ready while they hear no touch.
#ifdef TUMBLE_PLANTED_FAULTS

namespace engine {
class Layer;
}

namespace planted {

void bathBuilt(engine::Layer& bath);

}  // namespace planted

#endif
