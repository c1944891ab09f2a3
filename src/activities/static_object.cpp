#include "activities/static_object.h"

#include "activities/activity_events.h"
#include "audio/other_audio_sources.h"

void StaticObject::OnInteract() {
    if (anim) anim->SetEnabled(true);
    // A tap while it runs gives it its full time again.
    Cancel(SWITCH_OFF_KEY);
    Schedule(SWITCH_OFF_KEY, ANIMATION_TIME, [this] {
        if (anim) anim->SetEnabled(false);
    });
    activities::SendSelected();
    if (OtherAudioSources* pool = OtherAudioSources::Instance(); pool && clip) pool->PlayAudio(clip, false);
}

void StaticObject::OnDestroy() { Cancel(SWITCH_OFF_KEY); }
