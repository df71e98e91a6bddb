/*
 * Registers the listener with the audio system while it is enabled and removes it when disabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

namespace rl {

void AudioListener::OnEnable() { runtime().system<AudioSystem>().addListener(*this); }
void AudioListener::OnDisable() { runtime().system<AudioSystem>().removeListener(*this); }

}  // namespace rl
