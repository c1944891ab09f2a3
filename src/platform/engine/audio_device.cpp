#include "platform/engine/audio_device.h"

#include "platform/engine/engine.h"

namespace engine {
namespace {

// Held by the engine, so each engine (each test) has its own output and it dies with the engine.
struct AudioDeviceSlot final : EngineService {
    std::shared_ptr<AudioDevice> device;
};

}  // namespace

void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    Engine::Current().Service<AudioDeviceSlot>().device = std::move(device);
}

std::shared_ptr<AudioDevice> AudioDevice::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto* slot = e->FindService<AudioDeviceSlot>();
    return slot ? slot->device : nullptr;
}

}  // namespace engine
