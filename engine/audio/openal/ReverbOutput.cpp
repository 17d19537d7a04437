/*
 * Turns a weighted mix of room presets into one EAX reverb held in a single OpenAL effect slot.
 * The constructor fills a file-wide table of EFX functions and creates the effect and the slot; a
 * non-zero slot is the sign, tested by the other methods, that this table may be used. Connect
 * points a source at the slot, and Apply later changes what that slot does, so sources need no new
 * connection when the room changes. The OpenAL context has to be current from construction to
 * destruction.
 */
#include "engine/audio/openal/ReverbOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>

#include "engine/scene/DebugLog.h"

namespace engine {
namespace {

// The EFX entry points, looked up once from the driver (they are not exported for linking).
struct Efx {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALEFFECTFV effectfv = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;

    // Needs a current context, because both the extension test and the lookups depend on it. One
    // missing entry point makes the whole load fail, so after true every pointer in the table can
    // be called without a check.
    bool Load() {
        ALCcontext* context = alcGetCurrentContext();
        ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
        if (!device || !alcIsExtensionPresent(device, "ALC_EXT_EFX")) return false;
        genEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
        deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
        effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
        effectf = reinterpret_cast<LPALEFFECTF>(alGetProcAddress("alEffectf"));
        effectfv = reinterpret_cast<LPALEFFECTFV>(alGetProcAddress("alEffectfv"));
        genSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
        deleteSlots =
            reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
        sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
        slotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(alGetProcAddress("alAuxiliaryEffectSlotf"));
        return genEffects && deleteEffects && effecti && effectf && effectfv && genSlots && deleteSlots &&
               sloti && slotf;
    }
};

// Shared by all ReverbOutput objects and null until a constructor loads it. SetReverb calls
// through it unchecked, so it may run only after Load returned true.
Efx efx;

// The EAX reverb of each preset, in ReverbPreset order.
const std::array<EFXEAXREVERBPROPERTIES, kReverbPresetCount> kPresets = {{
    EFX_REVERB_PRESET_CASTLE_SMALLROOM,
    EFX_REVERB_PRESET_CASTLE_HALL,
    EFX_REVERB_PRESET_STONEROOM,
    EFX_REVERB_PRESET_STONECORRIDOR,
}};

// The presets weighted by `mix` (each share over the wet total): one reverb between the rooms.
EFXEAXREVERBPROPERTIES Blend(const ReverbMix& mix) {
    // Zeroed first, since the loop adds each preset's part to these fields.
    EFXEAXREVERBPROPERTIES out{};
    // The total is a divisor and must be above zero; Apply calls Blend only then. Shares of 0.2
    // and 0.6 with a total of 0.8 become weights of 0.25 and 0.75, so the result is an average
    // whatever the total is.
    const float wet = mix.wet();
    int strongest = 0;
    for (int i = 0; i < kReverbPresetCount; ++i) {
        // The strict comparison keeps the lower index when two presets weigh the same.
        if (mix.weights[i] > mix.weights[strongest]) strongest = i;
        const float w = mix.weights[i] / wet;
        const EFXEAXREVERBPROPERTIES& p = kPresets[i];
        out.flDensity += w * p.flDensity;
        out.flDiffusion += w * p.flDiffusion;
        out.flGain += w * p.flGain;
        out.flGainHF += w * p.flGainHF;
        out.flGainLF += w * p.flGainLF;
        out.flDecayTime += w * p.flDecayTime;
        out.flDecayHFRatio += w * p.flDecayHFRatio;
        out.flDecayLFRatio += w * p.flDecayLFRatio;
        out.flReflectionsGain += w * p.flReflectionsGain;
        out.flReflectionsDelay += w * p.flReflectionsDelay;
        out.flLateReverbGain += w * p.flLateReverbGain;
        out.flLateReverbDelay += w * p.flLateReverbDelay;
        out.flEchoTime += w * p.flEchoTime;
        out.flEchoDepth += w * p.flEchoDepth;
        out.flModulationTime += w * p.flModulationTime;
        out.flModulationDepth += w * p.flModulationDepth;
        out.flAirAbsorptionGainHF += w * p.flAirAbsorptionGainHF;
        out.flHFReference += w * p.flHFReference;
        out.flLFReference += w * p.flLFReference;
        out.flRoomRolloffFactor += w * p.flRoomRolloffFactor;
    }
    // A switch cannot be averaged, so it comes from the preset with the largest share.
    out.iDecayHFLimit = kPresets[strongest].iDecayHFLimit;
    return out;
}

// Writes the fields that Blend fills into the effect object. A field blended there has to be
// written here too, or it never reaches OpenAL.
void SetReverb(unsigned effect, const EFXEAXREVERBPROPERTIES& p) {
    efx.effectf(effect, AL_EAXREVERB_DENSITY, p.flDensity);
    efx.effectf(effect, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
    efx.effectf(effect, AL_EAXREVERB_GAIN, p.flGain);
    efx.effectf(effect, AL_EAXREVERB_GAINHF, p.flGainHF);
    efx.effectf(effect, AL_EAXREVERB_GAINLF, p.flGainLF);
    efx.effectf(effect, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
    efx.effectf(effect, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    efx.effectf(effect, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
    efx.effectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    efx.effectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    efx.effectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    efx.effectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    efx.effectf(effect, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
    efx.effectf(effect, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
    efx.effectf(effect, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
    efx.effectf(effect, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
    efx.effectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    efx.effectf(effect, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
    efx.effectf(effect, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
    efx.effectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    efx.effecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
}

}  // namespace

ReverbOutput::ReverbOutput() {
    if (!efx.Load()) {
        DebugLog("Audio: no EFX reverb on this device; rooms sound dry");
        return;
    }
    alGetError();  // only the errors of the set-up below count
    efx.genEffects(1, &effect_);
    efx.effecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    efx.genSlots(1, &slot_);
    // One check is enough for the calls above, because OpenAL keeps the first error until it is
    // read.
    if (alGetError() != AL_NO_ERROR) {
        DebugLog("Audio: the EFX reverb could not be set up; rooms sound dry");
        // Either id can still be zero when its creation failed, so each is tested before it is
        // deleted.
        if (slot_) efx.deleteSlots(1, &slot_);
        if (effect_) efx.deleteEffects(1, &effect_);
        // Zero ids make available() false, which turns Connect, Apply and the destructor into
        // no-ops.
        slot_ = effect_ = 0;
        return;
    }
    // The slot starts silent and stays so until Apply raises its gain.
    efx.slotf(slot_, AL_EFFECTSLOT_GAIN, 0.0f);
}

ReverbOutput::~ReverbOutput() {
    if (!available()) return;
    // OpenAL refuses to delete a slot that a source still sends to, so connected sources must be
    // deleted or disconnected before this runs.
    efx.sloti(slot_, AL_EFFECTSLOT_EFFECT, AL_EFFECTSLOT_NULL);
    efx.deleteSlots(1, &slot_);
    efx.deleteEffects(1, &effect_);
}

void ReverbOutput::Connect(unsigned source) const {
    // Uses the source's send 0 without a filter, so the reverb gets the source's full frequency
    // range.
    if (available()) alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot_), 0, AL_FILTER_NULL);
}

void ReverbOutput::Apply(const ReverbMix& mix) {
    if (!available() || mix == applied_) return;
    applied_ = mix;
    // Overlapping zones can add up to more than 1, while a slot's gain ends at 1. Shares of 0.8
    // and 0.6 give a gain of 1, and Blend still divides by the full 1.4.
    const float wet = std::min(mix.wet(), 1.0f);
    // A dry mix would make Blend divide by zero. The slot then keeps its old reverb and is only
    // turned down to zero below.
    if (wet > 0.0f) {
        SetReverb(effect_, Blend(mix));
        // The slot copies the effect when it is attached: attach again after each change.
        efx.sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
    }
    efx.slotf(slot_, AL_EFFECTSLOT_GAIN, wet);
}

}  // namespace engine
