#pragma once
// The settings view's music and sound switches, kept under "Music" and "Sound" (0 on, 1 off) for the
// levels' audio to read.
#include "platform/core/Behaviour.h"
#include "platform/ui/Toggle.h"

class MenuSettings : public platform::Behaviour {
  public:
    platform::Ref<platform::Toggle> musicToggle, soundToggle;

    void Start() override;
    void SetMusic(bool on);
    void SetSound(bool on);
};
