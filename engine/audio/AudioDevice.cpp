/*
 * Moves voices on by the frame's unscaled time, without output.
 */
#include "audio/AudioDevice.h"

#include "audio/Mixer.h"

namespace nitro {

void NullAudioDevice::frame(Mixer& mixer, float unscaledSeconds) { mixer.advance(unscaledSeconds); }

}  // namespace nitro
