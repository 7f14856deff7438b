// Sound effects decoded on a worker before their first play: decoding a clip
// and converting it to the device's format takes 1.5 to 6 ms, frames' worth,
// and screens start sounds from taps and timers alike. The files are decoded
// in the order given; a play finds its chunk ready, waits only for the one
// being decoded, or decodes a file not reached yet itself.
//
// Nothing here logs: a file that fails is simply not held, and the caller
// decodes it again (decodeHere) and tells why on its own thread (SDL's errors
// are per thread). Every method is called from one thread (the main one), with
// the mixer's device open until this is destroyed.
//
// SDL's decoding is not safe on two threads at once: it picks its converters
// at the first conversion of a run, unlocked. So they are picked before the
// worker starts, and the caller's own decodes wait for the worker's.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SoundDecodes {
public:
    explicit SoundDecodes(std::vector<std::string> paths);
    // Waits for the file being decoded; the chunks not taken are freed.
    ~SoundDecodes();
    SoundDecodes(const SoundDecodes&) = delete;
    SoundDecodes& operator=(const SoundDecodes&) = delete;

    // The chunk of path, the caller's from now on, after waiting for it if it is
    // being decoded; null if it was not decoded ahead (not listed, not reached
    // yet, which then leaves the queue, or failed).
    Mix_Chunk* take(const std::string& path);
    // Decodes path on this thread, after the worker's decode under way.
    Mix_Chunk* decodeHere(const std::string& path);
    // Waits until the worker has decoded every file listed.
    void waitIdle();

private:
    void run();

    std::mutex mutex_;
    std::mutex decoding_;  // held by whoever is decoding
    std::condition_variable done_;
    std::deque<std::string> queue_;  // not yet started
    std::string current_;            // being decoded
    std::unordered_map<std::string, Mix_Chunk*> ready_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
