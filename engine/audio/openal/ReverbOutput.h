#pragma once
// The reverb heard through OpenAL Soft's EFX: one auxiliary effect slot that every voice sends to, whose
// reverb takes the blend of the zones' presets the listener stands in and whose level is their share
// (none: dry). Without the EFX extension it logs one line and does nothing.

#include "engine/audio/ReverbZone.h"

namespace engine {

class ReverbOutput {
public:
    ReverbOutput();
    ReverbOutput(const ReverbOutput&) = delete;
    ReverbOutput& operator=(const ReverbOutput&) = delete;
    ~ReverbOutput();

    bool available() const { return slot_ != 0; }
    // Makes `source` (an OpenAL source) send to the reverb.
    void Connect(unsigned source) const;
    // Sets the reverb to `mix`; a mix equal to the last one costs nothing.
    void Apply(const ReverbMix& mix);

private:
    unsigned effect_ = 0;
    unsigned slot_ = 0;
    ReverbMix applied_;
};

}  // namespace engine
