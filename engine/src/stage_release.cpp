#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "skeleton/skeleton_cache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// Files and folders ('/' at the end) that preload lists name, by asset path.
class NamedFiles {
 public:
  void add(const std::string& path) {
    if (!path.empty() && path.back() == '/') {
      folders_.push_back(path);
    } else {
      files_.insert(path);
    }
  }
  bool names(const std::string& path) const {
    if (files_.contains(path)) return true;
    for (const std::string& folder : folders_) {
      // Only the files directly in the folder, as the preloader takes them.
      if (path.starts_with(folder) && path.find('/', folder.size()) == std::string::npos) return true;
    }
    return false;
  }

 private:
  std::unordered_set<std::string> files_;
  std::vector<std::string> folders_;
};

}  // namespace

void Stage::preload(const PreloadList& list) {
  pendingLists_.push_back(list);
  preloader_.add(list);
}

void Stage::preloadShared(const PreloadList& list) {
  sharedLists_.push_back(list);
  preloader_.add(list);
}

void Stage::handOver() {
  leftLists_ = std::move(sceneLists_);
  sceneLists_ = std::move(pendingLists_);
  pendingLists_.clear();
}

void Stage::releaseUnneeded() {
  releaseDue_ = false;
  releaseAllBut({&sharedLists_, &leftLists_, &sceneLists_, &pendingLists_});
}

void Stage::releaseUnshown() { releaseAllBut({&sharedLists_}); }

void Stage::releaseAllBut(std::initializer_list<const std::vector<PreloadList>*> keptLists) {
  NamedFiles pictures;
  NamedFiles effects;
  NamedFiles skeletons;
  for (const std::vector<PreloadList>* lists : keptLists) {
    for (const PreloadList& list : *lists) {
      for (const std::string& path : list.pictures) pictures.add(path);
      for (const std::string& path : list.effects) effects.add(path);
      for (const SkeletonFiles& files : list.skeletons) skeletons.add(files.json);
    }
  }
  // Skeletons first: they hold their pages.
  skeletons_->release([&](const std::string& json) { return skeletons.names(json); });
  textures_.release([&](const std::string& path) { return pictures.names(path); });
  if (AudioEngine* audio = installedAudioEngine()) {
    audio->releaseEffects([&](const std::string& path) { return effects.names(path); });
  }
#if defined(__GLIBC__)
  // The C library keeps freed pages of its heap resident; what a left scene held goes back now.
  malloc_trim(0);
#endif
}

}  // namespace engine
