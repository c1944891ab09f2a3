#pragma once
// A runner of timed routines on a hidden scene object kept across scene loads. GetInstance(name) makes a new
// runner each call; GenericInsance() is the shared one ("GENERIC"), made on first request and again when its
// object is gone (a new engine). Destroying the runner's object ends all its routines. Main thread only.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "services/routines/i_coroutine_service.h"

namespace qmk::coroutines {

class EngineCoroutine final : public engine::Component, public ICoroutineObjService {
public:
    static constexpr const char* GENERIC = "GENERIC";

    static ICoroutineObjService* GetInstance(const std::string& name);
    static EngineCoroutine* GenericInsance();
    static EngineCoroutine* GetGenericInstance() { return GenericInsance(); }

    void Destroy();

    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return engine::Component::StartRoutine(std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle routine) override { engine::Component::StopRoutine(routine); }
    void StopAllRoutines() override { engine::Component::StopAllRoutines(); }

private:
    static EngineCoroutine* Make(const std::string& name);
    static inline engine::Ref<EngineCoroutine> genericInsance;
};

}  // namespace qmk::coroutines
