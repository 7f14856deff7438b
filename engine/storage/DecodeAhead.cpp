#include "engine/storage/DecodeAhead.h"

#include <algorithm>

#include <SDL_thread.h>

#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

size_t bytesOf(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

}  // namespace

DecodeAhead::~DecodeAhead() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

bool DecodeAhead::isWanted(const std::string& name) const {
    return std::find(wanted_.begin(), wanted_.end(), name) != wanted_.end();
}

void DecodeAhead::want(const std::vector<std::string>& names, size_t heldElsewhere,
                       std::map<std::string, size_t> inMemory) {
    {
        std::lock_guard lock(mutex_);
        wanted_ = names;
        inMemory_ = std::move(inMemory);
        searchPaths_ = FileUtils::getInstance().getSearchPaths();
        // Freeing megabytes of pixels is the worker's business, not the caller's frame.
        for (auto it = ready_.begin(); it != ready_.end();) {
            // An answer for a picture in memory is the last list's: the new one asks again.
            if (it->pixels.rgba.empty()) {
                it = ready_.erase(it);
                continue;
            }
            if (isWanted(it->name)) {
                ++it;
                continue;
            }
            dropped_.push_back(std::move(it->pixels));
            it = ready_.erase(it);
        }
        // What was taken is the caller's now, told in heldElsewhere.
        spent_ = heldElsewhere;
        for (const Decoded& ready : ready_) spent_ += ready.bytes;
        queue_.clear();
        for (const std::string& name : names) {
            const bool held = std::any_of(ready_.begin(), ready_.end(), [&](const Decoded& r) { return r.name == name; });
            if (!held && name != current_ && std::find(queue_.begin(), queue_.end(), name) == queue_.end())
                queue_.push_back(name);
        }
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] {
            run();
            // SDL keeps its error text per thread, and frees it only for threads it made.
            SDL_TLSCleanup();
        });
    work_.notify_one();
}

std::optional<Image> DecodeAhead::take(const std::string& name) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return current_ != name; });
    if (auto it = std::find(queue_.begin(), queue_.end(), name); it != queue_.end()) queue_.erase(it);
    auto it = std::find_if(ready_.begin(), ready_.end(), [&](const Decoded& r) { return r.name == name; });
    if (it == ready_.end()) return std::nullopt;
    // The screen that asked holds it now, not this budget.
    Image image = std::move(it->pixels);
    spent_ -= it->bytes;
    ready_.erase(it);
    work_.notify_one();
    if (image.rgba.empty()) return std::nullopt;  // one in memory: never decoded here
    return image;
}

std::optional<DecodeAhead::Decoded> DecodeAhead::takeReady() {
    std::lock_guard lock(mutex_);
    if (ready_.empty()) return std::nullopt;
    Decoded next = std::move(ready_.front());
    ready_.pop_front();
    return next;
}

void DecodeAhead::giveBack(Image pixels) {
    if (!thread_.joinable()) return;  // never decoded anything: freed here
    {
        std::lock_guard lock(mutex_);
        dropped_.push_back(std::move(pixels));
    }
    work_.notify_one();
}

size_t DecodeAhead::spent() const {
    std::lock_guard lock(mutex_);
    return spent_;
}

void DecodeAhead::waitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return current_.empty() && !canStart(); });
}

bool DecodeAhead::inMemoryQueued() const {
    return std::any_of(queue_.begin(), queue_.end(), [this](const std::string& name) { return inMemory_.count(name); });
}

// Called locked: a picture in memory takes its turn on the budget, told
// whether it fitted, without a decode.
bool DecodeAhead::countInMemory(const std::string& name) {
    const auto found = inMemory_.find(name);
    if (found == inMemory_.end()) return false;
    const bool fits = spent_ + found->second <= budget_;
    if (fits) spent_ += found->second;
    ready_.push_back({name, {}, {}, fits ? found->second : 0, fits});
    queue_.pop_front();
    done_.notify_all();
    return true;
}

// Called locked, the budget full: the pictures in memory still queued are
// told at once, as none would fit.
void DecodeAhead::answerInMemoryPastBudget() {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (!inMemory_.count(*it)) {
            ++it;
            continue;
        }
        ready_.push_back({*it, {}, {}, 0, false});
        it = queue_.erase(it);
    }
    done_.notify_all();
}

void DecodeAhead::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || canStart() || !dropped_.empty(); });
        if (stopping_) return;
        if (!dropped_.empty()) {
            std::vector<Image> freeing = std::move(dropped_);
            dropped_.clear();
            lock.unlock();
            freeing.clear();
            lock.lock();
            continue;
        }
        if (countInMemory(queue_.front())) continue;
        if (spent_ >= budget_) {
            answerInMemoryPastBudget();
            continue;
        }
        current_ = queue_.front();
        queue_.pop_front();
        const std::string name = current_;
        const size_t room = budget_ - spent_;
        const std::vector<std::string> searchPaths = searchPaths_;
        lock.unlock();

        std::optional<Image> image;
        // A missing file, or one already told broken, is left to the main thread, which tells it.
        const std::string path = FileUtils::resolveQuietly(searchPaths, name);
        if (!path.empty() && !loadFailures().knownToFail(path)) {
            const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
            const std::optional<ImageHeader> header = readImageHeader(bytes);
            // One that would not fit is left to whoever shows it.
            if (header && bytesOf(header->width, header->height) <= room) {
                std::string failure;
                image = decodeImage(bytes, kLargestPictureSide, failure);
            }
        }

        lock.lock();
        if (image && isWanted(name)) {
            spent_ += image->rgba.size();
            ready_.push_back({name, path, std::move(*image)});
        }
        current_.clear();
        done_.notify_all();
    }
}

}  // namespace engine
