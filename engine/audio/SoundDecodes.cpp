#include "engine/audio/SoundDecodes.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

// Any conversion through floats with a change of rate makes SDL pick its
// converters and build its resampler, here on the calling thread.
void pickConverters() {
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
}

}  // namespace

SoundDecodes::SoundDecodes(std::vector<std::string> paths) : queue_(paths.begin(), paths.end()) {
    pickConverters();
    thread_ = std::thread([this] {
        run();
        // SDL keeps its error text per thread, and frees it only for threads it made.
        SDL_TLSCleanup();
    });
}

SoundDecodes::~SoundDecodes() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
    for (auto& [path, chunk] : ready_) Mix_FreeChunk(chunk);
}

Mix_Chunk* SoundDecodes::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return current_ != path; });
    if (auto queued = std::find(queue_.begin(), queue_.end(), path); queued != queue_.end()) queue_.erase(queued);
    auto found = ready_.find(path);
    if (found == ready_.end()) return nullptr;
    Mix_Chunk* chunk = found->second;
    ready_.erase(found);
    return chunk;
}

Mix_Chunk* SoundDecodes::decodeHere(const std::string& path) {
    std::lock_guard lock(decoding_);
    return Mix_LoadWAV(path.c_str());
}

void SoundDecodes::waitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return current_.empty() && queue_.empty(); });
}

void SoundDecodes::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !queue_.empty()) {
        current_ = queue_.front();
        queue_.pop_front();
        const std::string path = current_;
        lock.unlock();
        Mix_Chunk* chunk = decodeHere(path);
        lock.lock();
        if (chunk && !ready_.emplace(path, chunk).second) Mix_FreeChunk(chunk);  // listed twice
        current_.clear();
        done_.notify_all();
    }
}

}  // namespace engine
