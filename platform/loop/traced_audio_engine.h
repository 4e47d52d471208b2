#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/audio.h"
#include "engine/recording_audio_engine.h"

namespace runner {

// Plays through another audio engine and tells an observer about every call, as the recording engine
// would describe it; the window runner uses it to trace real sound.
class TracedAudioEngine final : public engine::AudioEngine {
 public:
  using Observer = std::function<void(const engine::AudioCall&)>;
  TracedAudioEngine(std::unique_ptr<engine::AudioEngine> inner, Observer observer);

  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void stopAllEffects() override;
  void releaseEffects(const std::function<bool(const std::string& fullPath)>& kept) override;
  void trimEffects(const std::function<bool(const std::string& fullPath)>& kept, std::size_t bytes) override;
  bool holdsEffect(const std::string& path) const override { return inner_->holdsEffect(path); }

 protected:
  engine::EffectId startEffect(const std::string& path, bool loop, float pitch, float pan,
                               float gain) override;

 private:
  void tell(const engine::AudioCall& call) const;

  std::unique_ptr<engine::AudioEngine> inner_;
  Observer observer_;
};

}  // namespace runner
