/*
 * Each handler looks the pool up at the moment of the call, so the component keeps no reference
 * that could outlive it.
 */
#include "audio/play_sound.h"

#include "audio/other_audio_sources.h"

void PlaySound::PlayClickSound() {
    if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlayButtonClick();
}

void PlaySound::PlaySwooshSound() {
    if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlaySwooshClick();
}

void PlaySound::PlaySwoosh2Sound() {
    if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlaySwoosh2Click();
}
