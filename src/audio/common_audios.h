#pragma once
// The answer sounds of the activities: all effects and the voice fall silent, then exactly one kind of praise
// (or encouragement) plays, an effect or a spoken prompt, drawn with even odds from the seeded random source.
class CommonAudios {
public:
    CommonAudios() = delete;

    static void PlayCorrectAudio();
    static void PlayIncorrectAudio();
};
