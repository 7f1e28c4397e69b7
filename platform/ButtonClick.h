#pragma once
#include "platform/MusicControl.h"

// Every press of a screen button sounds the same click.
inline void playButtonClick() {
    if (MusicControl* music = MusicControl::getInst()) music->playSound(soundType::buttonClick);
}
