#pragma once
// A plain runner of timed routines on an object "CoroutineRunner" that goes with the scene (not kept across
// loads): GetGenericInstance() is the shared one, made on first use (and again after a scene load took it);
// GetNewInstance() makes a new one each call.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

class ICoroutineService {
public:
    virtual ~ICoroutineService() = default;
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(engine::RoutineHandle routine) = 0;
};

class CoroutineService final : public engine::Component, public ICoroutineService {
public:
    static constexpr const char* RUNNER_NAME = "CoroutineRunner";

    static ICoroutineService* GetGenericInstance();
    static ICoroutineService* GetNewInstance();

    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return engine::Component::StartRoutine(std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle routine) override { engine::Component::StopRoutine(routine); }

private:
    static CoroutineService* Make();
    static inline engine::Ref<CoroutineService> generic_;
};
