// Audio of one runtime: the clips known by name and the backend that plays them. It starts with
// the headless backend, which plays nothing and records what would have played; the window's
// shell puts its mixer in its place before any scene plays.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "engine/media/AudioBackend.h"
#include "engine/media/AudioClip.h"

namespace engine {

class Runtime;

class AudioService : public Service {
  public:
    explicit AudioService(Runtime& runtime);

    // Makes the WAV resource of this name ("vedurodo/coin": assets/vedurodo/coin.wav) a clip
    // of the same name (a content folder's own file first); false, with a log line, when it is
    // missing or cannot be read.
    bool AddClip(const std::string& name);
    const AudioClip* FindClip(const std::string& name) const;

    AudioBackend& Backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

  private:
    Runtime& runtime_;
    std::map<std::string, AudioClip> clips_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
