#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

std::string LoadClipAsset(AudioClipPtr& clip, const AssetFile& file) {
    std::string problem;
    clip = AudioClip::Load(file.path, file.relative, problem);
    return problem;
}

std::string ClipAssetPath(const AudioClipPtr& clip) {
    return clip ? clip->name() : std::string();
}

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Asset(
            "clip", [](const AudioSource& s) { return ClipAssetPath(s.clip); },
            [](AudioSource& s, const AssetFile& file) { return LoadClipAsset(s.clip, file); })
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Property("time", &AudioSource::time, &AudioSource::SetTime)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .ReadOnly("isPaused", &AudioSource::isPaused)
        .ReadOnly("oneShotsStarted", &AudioSource::oneShotsStarted)
        .Operation("Play", &AudioSource::Play)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("Stop", &AudioSource::Stop);

    registry.Add<AudioListener>("AudioListener")
        .Static("volume", &AudioListener::volume)
        .Static("pause", &AudioListener::pause);
}

}  // namespace engine
