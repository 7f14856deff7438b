// Picture files decoded on a worker thread before anyone asks for them, so
// that whoever shows them next finds their pixels ready. The caller says
// which files it will want, most wanted first; the worker finds them in the
// search paths and decodes them in that order while the pictures it holds
// stay within a budget of bytes.
//
// Nothing here logs: a file that fails is simply not held, and whoever asks
// for it decodes it again and tells the failure on its own thread. Every
// method is called from one thread (the main one); the worker is started by
// the first want.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/ImageFile.h"

namespace engine {

class DecodeAhead {
public:
    explicit DecodeAhead(size_t budgetBytes) : budget_(budgetBytes) {}
    // The picture being decoded is finished and dropped.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Asset names or absolute paths, most wanted first, looked up on the
    // worker (a look-up costs a file-system call, and lists run to a hundred
    // names); replaces the last list. What is held
    // for a file no longer wanted is dropped (freed on the worker), and so is
    // the picture of one being decoded when it is done. heldElsewhere: bytes of pictures the
    // caller keeps for the same purpose (those it took included), on the
    // budget too; a taken one listed again is decoded again. inMemory: the
    // bytes of listed pictures the caller has in memory already (shown now),
    // counted at their turn if they fit rather than decoded again.
    void want(const std::vector<std::string>& names, size_t heldElsewhere = 0,
              std::map<std::string, size_t> inMemory = {});
    // The pixels of name if they were decoded ahead, after waiting for them if
    // they are being decoded now; nothing if they were not (a file not
    // wanted, one not started yet, which then leaves the queue, or one that
    // failed): the caller decodes it itself.
    std::optional<Image> take(const std::string& name);
    struct Decoded {
        std::string name, path;             // as wanted, and the file found for it
        Image pixels;                       // none for a picture in memory
        size_t bytes = pixels.rgba.size();  // on the budget
        bool fits = true;                   // false: a picture in memory whose turn came past the budget
    };
    // The next picture decoded, in the order wanted, without waiting (or a
    // picture in memory whose turn came, without pixels). Its bytes stay on
    // the budget until the next want: it is still held, by whoever took it.
    std::optional<Decoded> takeReady();
    // Pixels taken and done with (uploaded, or not wanted after all): freed on
    // the worker, as megabytes handed back to the system cost a frame its share.
    void giveBack(Image pixels);
    // Bytes on the budget now.
    size_t spent() const;
    // Waits until the worker has nothing it may start.
    void waitIdle();

private:
    void run();
    bool countInMemory(const std::string& name);
    void answerInMemoryPastBudget();
    bool canStart() const { return !queue_.empty() && (spent_ < budget_ || inMemoryQueued()); }
    bool inMemoryQueued() const;
    bool isWanted(const std::string& name) const;

    const size_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable work_, done_;
    std::vector<std::string> wanted_;
    std::vector<std::string> searchPaths_;    // the main thread's, as at the last want
    std::map<std::string, size_t> inMemory_;  // counted at their turn, not decoded
    std::deque<std::string> queue_;           // wanted, not yet started
    std::string current_;                     // being decoded
    std::deque<Decoded> ready_;               // decoded, in order
    std::vector<Image> dropped_;              // no longer wanted, for the worker to free
    size_t spent_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
