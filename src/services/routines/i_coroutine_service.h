#pragma once
// A runner of timed routines for code that has no scene object of its own (the static advert services).
// ICoroutineObjService is the kind that owns its own scene object.
#include "platform/engine/routine.h"

namespace qmk::coroutines {

class ICoroutineService {
public:
    virtual ~ICoroutineService() = default;
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(engine::RoutineHandle routine) = 0;
    virtual void StopAllRoutines() = 0;
};

class ICoroutineObjService : public ICoroutineService {};

}  // namespace qmk::coroutines
