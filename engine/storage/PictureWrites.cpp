#include "engine/storage/PictureWrites.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Job {
    std::shared_ptr<const Image> image;
    std::string path;
};

struct Finished {
    std::string path;
    std::shared_ptr<const Image> image;
    PngWrite outcome;
};

// One worker, started with the first write; at exit it finishes the queue first.
class Writer {
public:
    ~Writer() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_one();
        thread_.join();
    }

    void add(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++unfinished_;
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        work_.notify_one();
    }

    std::vector<Finished> finished(bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) idle_.wait(lock, [this] { return unfinished_ == 0; });
        return std::exchange(finished_, {});
    }

    // Freed here: unmapping a photo's megabytes cost the frame that let go of it half a millisecond.
    void giveBack(std::vector<std::shared_ptr<const Image>> pictures) {
        {
            std::lock_guard lock(mutex_);
            for (auto& picture : pictures) dropped_.push_back(std::move(picture));
        }
        work_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return stopping_ || !jobs_.empty() || !dropped_.empty(); });
            if (!dropped_.empty()) {
                std::vector<std::shared_ptr<const Image>> freeing = std::exchange(dropped_, {});
                lock.unlock();
                freeing.clear();
                lock.lock();
                continue;
            }
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            PngWrite outcome = writePng(*job.image, job.path);
            lock.lock();
            finished_.push_back({std::move(job.path), std::move(job.image), std::move(outcome)});
            --unfinished_;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    std::vector<std::shared_ptr<const Image>> dropped_;
    size_t unfinished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Writer& writer() {
    static Writer instance;
    return instance;
}

bool waitedFor = false;

// Held here until written; after that only for as long as something shows it.
struct Kept {
    std::shared_ptr<const Image> writing;
    std::weak_ptr<const Image> shown;
};

// Touched on the main thread only.
std::map<std::string, Kept>& saved() {
    static std::map<std::string, Kept> pictures;
    return pictures;
}

}  // namespace

void setPictureWritesWaited(bool waited) { waitedFor = waited; }
bool pictureWritesWaited() { return waitedFor; }

void savePngInBackground(Image image, const std::string& path) {
    if (waitedFor) {
        // Here and now, on this thread: the same outcome, with no worker to
        // wait for (nor one lost across a fork).
        finishPictureWrites(true);
        reportPngWrite(path, writePng(image, path));
        return;
    }
    auto picture = std::make_shared<const Image>(std::move(image));
    saved()[path] = Kept{picture, picture};
    writer().add({std::move(picture), path});
}

std::shared_ptr<const Image> savedPicture(const std::string& path) {
    auto it = saved().find(path);
    if (it == saved().end()) return nullptr;
    return it->second.writing ? it->second.writing : it->second.shown.lock();
}

void finishPictureWrites(bool wait) {
    std::vector<std::shared_ptr<const Image>> unshown;
    // The last holder's reference goes to the writer, to be freed there.
    const auto letGo = [&](std::shared_ptr<const Image> picture) {
        if (picture.use_count() == 1) unshown.push_back(std::move(picture));
    };
    for (Finished& write : writer().finished(wait)) {
        auto it = saved().find(write.path);
        const bool current = it != saved().end() && it->second.writing == write.image;
        const bool written = reportPngWrite(write.path, write.outcome);
        letGo(std::move(write.image));
        // A picture that could not be saved is not shown as if it had been.
        if (!written && it != saved().end()) {
            letGo(std::move(it->second.writing));
            saved().erase(it);
        } else if (current && it->second.writing.use_count() == 1) {
            letGo(std::move(it->second.writing));  // shown nowhere: the file has it
            saved().erase(it);
        } else if (current) {
            it->second.writing.reset();  // the file has it now, and whoever shows it
        }
    }
    if (!unshown.empty()) writer().giveBack(std::move(unshown));
}

void forgetSavedPictures() {
    finishPictureWrites(true);
    saved().clear();
}

}  // namespace engine
