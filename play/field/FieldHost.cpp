#include "play/field/FieldHost.h"

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSystem.h"

namespace {

// The scene's controller, kept from the first lookup that finds it until it is destroyed;
// then the next call looks again. It takes no part in the frame's phases.
class HostSlot : public SceneSystem {
 public:
  explicit HostSlot(Scene& scene) : m_scene(scene) {}

  FieldHost* get() {
    if (!m_host) {
      if (SceneObject* o = m_scene.find(FieldHost::kObjectName, true))
        m_host = o->getComponent<FieldHost>();
    }
    return m_host.get();
  }

 private:
  Scene& m_scene;
  Ref<FieldHost> m_host;
};

}  // namespace

FieldHost* FieldHost::in(Scene& scene) {
  return scene.system<HostSlot>().get();
}
