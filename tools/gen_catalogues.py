#!/usr/bin/env python3
"""Writes the lists that tie names to packaged files, from tools/words.txt and tools/voice_prompts.txt:

- content/game/TracingGameAssets/filelocations: the content list, "key:audio path:picture path" a line,
  every letter in both cases (its "A is for apple" clip and its word's picture), then 1 to 20 in order (the
  number's name and its ten-frame picture). No line is empty and the file has no final line feed: the
  reader splits at every line feed and each piece must hold three fields.
- content/audio/catalogue.json: the audio index, sections "Talker", "OtherAudioSources" and
  "BackGroundMusic", each voice, effect and music field by its name mapped to a clip path (a list of paths for
  a list field). `numbers` is indexed by the number itself, so index 0 holds zero.
- content/audio/captions.json: the written text of every prompt of voice_prompts.txt by the clip's asset name
  (the last part of its path), e.g. "great_job": "Great job!"; the praise popup shows it as its caption.

Paths are resource paths: relative to content/, without extension. Every file named must exist (run the
generators first); a missing one stops the script. Python 3 standard library only.

    python3 tools/gen_catalogues.py
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CONTENT = os.path.join(ROOT, "content")
CONTENT_LIST = "game/TracingGameAssets/filelocations"
NUMBER_PICTURES = "game/TracingGameAssets/numbers"
CATALOGUE = "audio/catalogue.json"
CAPTIONS = "audio/captions.json"
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]

# The voice's list fields, in their declared order; moreCoolApps is one clip, not a list.
TALKER_LISTS = ["onAppOpened", "onMainSceneOpened_Solo", "onCategoryOpened_Solo", "onParentalControlsOpen",
                "onUpdateAvailable", "onNoInternetConnection", "onRateUsShown", "onVideoDownload",
                "onExitingApp", "onCorrectAnswer", "onWrongAnswer", "onWinPopup"]
TALKER_SINGLE = "moreCoolApps"
# Pause after each clip of a voice sequence: enough to hear the end of one clip before the next.
DELAY_BETWEEN_CLIPS = 0.25

OTHER_AUDIO_SOURCES = {
    "button": "audio/sfx/click",
    "close": "audio/sfx/close",
    "plop": "audio/sfx/pop",
    "swoosh": "audio/sfx/swoosh",
    "swoosh2": "audio/sfx/swoosh2",
    "magical": "audio/sfx/magical",
    "win": "audio/sfx/win",
    "correctAnswer": "audio/sfx/correct",
    "wrongAnswer": ["audio/sfx/wrong1", "audio/sfx/wrong2", "audio/sfx/wrong3"],
    "coin": "audio/sfx/coin",
    "cheer": "audio/sfx/cheer",
    "reward": "audio/sfx/reward",
    "BalloonPop": "audio/sfx/balloon_pop",
    "pencil": "audio/sfx/pencil",
}
BACKGROUND_MUSIC = {"backgroundMusic": "audio/music/theme"}


def need(path, ext):
    if not os.path.isfile(os.path.join(CONTENT, path + ext)):
        sys.exit(f"missing {path}{ext} under content/: run the generators first")
    return path


def words():
    out = []
    with open(os.path.join(HERE, "words.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if parts and not parts[0].startswith("#"):
                out.append(parts[0])
    if len(out) != len(LETTERS):
        sys.exit(f"words.txt has {len(out)} words, want one per letter")
    return out


def prompts(captions):
    lists = {name: [] for name in TALKER_LISTS + [TALKER_SINGLE]}
    with open(os.path.join(HERE, "voice_prompts.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = [p.strip() for p in line.split("|")]
            if len(fields) not in (3, 4) or fields[0] not in lists or not fields[2]:
                sys.exit(f"voice_prompts.txt:{number}: want 'LIST | FILE | TEXT [| SPOKEN]' with a known list")
            # The asset name ends up as a name in the app: keep it plain, and one per clip.
            name = fields[1].rsplit("/", 1)[-1]
            if not re.fullmatch(r"[a-z0-9_/]+", fields[1]) or name in captions:
                sys.exit(f"voice_prompts.txt:{number}: '{fields[1]}' must be unique and of a-z, 0-9, '_' only")
            captions[name] = fields[2]
            lists[fields[0]].append(need("audio/voice/" + fields[1], ".wav"))
    if len(lists[TALKER_SINGLE]) != 1:
        sys.exit(f"voice_prompts.txt: {TALKER_SINGLE} takes exactly one clip")
    return lists


def content_list(word_list):
    lines = []
    for letter, word in zip(LETTERS, word_list):
        clip = need(f"audio/voice/letter_words/{letter}-{word}", ".wav")
        picture = need(f"pictures/words/{word}", ".png")
        for key in (letter, letter.lower()):
            lines.append(f"{key}:{clip}:{picture}")
    for n in range(1, 21):
        lines.append(f"{n}:{need(f'audio/voice/numbers/{n}', '.wav')}:{need(f'{NUMBER_PICTURES}/{n}', '.png')}")
    return "\n".join(lines)


def write(rel, text):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    print(f"content/{rel}")


def as_json(data):
    return json.dumps(data, indent=2, ensure_ascii=False) + "\n"


def main():
    write(CONTENT_LIST, content_list(words()))

    captions = {}
    lists = prompts(captions)
    talker = {"delaybetweenClips": DELAY_BETWEEN_CLIPS}
    talker.update({name: lists[name] for name in TALKER_LISTS})
    talker["alphabets"] = [need(f"audio/voice/letters/{c}", ".wav") for c in LETTERS]
    talker["numbers"] = [need(f"audio/voice/numbers/{n}", ".wav") for n in range(0, 21)]
    talker[TALKER_SINGLE] = lists[TALKER_SINGLE][0]

    for paths in OTHER_AUDIO_SOURCES.values():
        for path in paths if isinstance(paths, list) else [paths]:
            need(path, ".wav")
    music = {k: need(v, ".wav") for k, v in BACKGROUND_MUSIC.items()}
    write(CATALOGUE, as_json({"Talker": talker, "OtherAudioSources": OTHER_AUDIO_SOURCES,
                              "BackGroundMusic": music}))
    write(CAPTIONS, as_json(captions))

if __name__ == "__main__":
    main()
