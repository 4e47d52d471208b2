#include "traced_audio_engine.h"

namespace runner {

using engine::AudioCall;
using engine::AudioOperation;

namespace {

AudioCall callOf(AudioOperation operation, const std::string& path = {}, bool loop = false) {
  AudioCall call;
  call.operation = operation;
  call.path = path;
  call.loop = loop;
  return call;
}

}  // namespace

TracedAudioEngine::TracedAudioEngine(std::unique_ptr<engine::AudioEngine> inner, Observer observer)
    : inner_(std::move(inner)), observer_(std::move(observer)) {}

void TracedAudioEngine::tell(const AudioCall& call) const {
  if (observer_) observer_(call);
}

void TracedAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  tell(callOf(AudioOperation::PlayMusic, path, loop));
  inner_->playBackgroundMusic(path, loop);
}

void TracedAudioEngine::stopBackgroundMusic() {
  tell(callOf(AudioOperation::StopMusic));
  inner_->stopBackgroundMusic();
}

void TracedAudioEngine::pauseBackgroundMusic() {
  tell(callOf(AudioOperation::PauseMusic));
  inner_->pauseBackgroundMusic();
}

void TracedAudioEngine::resumeBackgroundMusic() {
  tell(callOf(AudioOperation::ResumeMusic));
  inner_->resumeBackgroundMusic();
}

bool TracedAudioEngine::isBackgroundMusicPlaying() const { return inner_->isBackgroundMusicPlaying(); }

void TracedAudioEngine::stopAllEffects() {
  tell(callOf(AudioOperation::StopAllEffects));
  inner_->stopAllEffects();
}

// Nothing is heard, so nothing is traced.
void TracedAudioEngine::releaseEffects(const std::function<bool(const std::string& fullPath)>& kept) {
  inner_->releaseEffects(kept);
}

void TracedAudioEngine::trimEffects(const std::function<bool(const std::string& fullPath)>& kept,
                                    std::size_t bytes) {
  inner_->trimEffects(kept, bytes);
}

engine::EffectId TracedAudioEngine::startEffect(const std::string& path, bool loop, float pitch, float pan,
                                                float gain) {
  AudioCall call = callOf(AudioOperation::PlayEffect, path, loop);
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  tell(call);
  return inner_->playEffect(path, loop, pitch, pan, gain);
}

}  // namespace runner
