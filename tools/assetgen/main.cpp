// assetgen MANIFEST OUTDIR: writes every file the manifest lists into OUTDIR, a contact sheet
// of the pictures beside it (OUTDIR/../asset-contact-sheet.png) and OUTDIR.stamp, the list of
// files written, which is also what the build watches. Files that an earlier run wrote and the
// manifest no longer lists are removed; nothing else in OUTDIR is touched.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>

#include "manifest.h"
#include "output.h"
#include "products.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

// Points into the vector of rows, which must outlive the jobs and not be resized meanwhile. One
// worker at a time fills products and error, and main reads them after the join.
struct Job {
    const Row* row = nullptr;
    bool writesTexture = false;
    std::vector<Product> products;
    std::string error;
};

// Takes two passes because a particle row may stand before the picture or sheet that draws its
// texture. The first gathers all those paths, the second hands out what is left.
std::vector<Job> planJobs(const std::vector<Row>& rows) {
    std::set<std::string> drawnElsewhere;
    for (const Row& row : rows) {
        if (row.family == Family::Picture) drawnElsewhere.insert(row.path);
        if (row.family == Family::Sheet) drawnElsewhere.insert(row.texture);
    }
    std::vector<Job> jobs;
    for (const Row& row : rows) {
        Job job;
        job.row = &row;
        // A particle texture is written by the picture row or sheet that makes it, if there is
        // one, else by the first particle file that names it: never by two jobs at once.
        if (row.family == Family::Particle && !row.texture.empty())
            job.writesTexture = drawnElsewhere.insert(row.texture).second;
        // If two particle files name the same texture and no other row draws it, insert succeeds
        // for the first only, so just that job has writesTexture set.
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// Makes the products of one row and writes them. The first error is kept and stops further writes
// for this job, but not for the others.
void runJob(Job& job, const fs::path& outdir) {
    const Row& row = *job.row;
    // An exception that left a worker thread would end the whole program, so it becomes the job's
    // error text.
    try {
        switch (row.family) {
            case Family::Picture:
                job.products.push_back(makePicture(row));
                break;
            case Family::Sheet:
                job.products = makeSheet(row);
                break;
            case Family::Particle:
                job.products = makeParticle(row, job.writesTexture);
                break;
            case Family::Sound:
                job.products.push_back(makeSound(row));
                break;
        }
    } catch (const std::exception& e) {
        job.error = e.what();
    }
    for (Product& p : job.products) {
        if (p.bytes.empty() && job.error.empty()) job.error = "could not encode '" + p.path + "': " + SDL_GetError();
        std::string why;
        if (job.error.empty() && !writeIfChanged(outdir / p.path, p.bytes, why)) job.error = why;
        // Gives the memory back at once, since the products live on until main has drawn the
        // contact sheet and needs only their paths and thumbnails.
        p.bytes.clear();
        p.bytes.shrink_to_fit();
    }
}

void runAll(std::vector<Job>& jobs, const fs::path& outdir, unsigned threads) {
    // Large pictures first, so that no big one is left for the end.
    std::vector<Job*> order;
    for (Job& j : jobs) order.push_back(&j);
    // Sounds and particle files have no width or height, so their area is 0 and they come last, in
    // manifest order.
    std::stable_sort(order.begin(), order.end(), [](const Job* a, const Job* b) {
        return a->row->width * a->row->height > b->row->width * b->row->height;
    });
    // Each fetch of next yields a different index, so no job runs twice and the workers need no
    // lock.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < order.size();) runJob(*order[i], outdir);
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so the pool holds threads - 1 and is empty for -j 1.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

// A file that cannot be opened gives an empty list, so a first run without a stamp removes
// nothing.
std::vector<std::string> readList(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Must run before the stamp is rewritten, because the old stamp is the only record of earlier
// files. Lines that would lead out of outdir are skipped, and a failed removal does not stop the
// run.
void removeStale(const fs::path& outdir, const fs::path& stamp, const std::set<std::string>& written) {
    for (const std::string& old : readList(stamp))
        if (!written.count(old) && isSafeRelativePath(old)) {
            std::error_code ec;
            fs::remove(outdir / old, ec);
        }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes every picture, sprite sheet, particle file and sound that the manifest lists"};
    std::string manifestFile, outdirName;
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("manifest", manifestFile, "the asset manifest")->required();
    app.add_option("outdir", outdirName, "the folder to write the asset tree into")->required();
    app.add_option("-j,--jobs", threads, "worker threads")->check(CLI::Range(1u, 256u));
    CLI11_PARSE(app, argc, argv);

    std::vector<Row> rows;
    try {
        rows = readManifest(manifestFile);
    } catch (const ManifestError& e) {
        // The text already ends in a newline, as each error in it does.
        std::cerr << e.what();
        return 1;
    }
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) == 0 ||
        !openLabelFont(STORK_LABEL_FONT)) {
        std::cerr << "assetgen: cannot start SDL, SDL_image or the label font " << STORK_LABEL_FONT << ": "
                  << SDL_GetError() << "\n";
        return 1;
    }

    // The empty part adds a trailing separator, so that parent_path strips only that. "out" and
    // "out/" both give a base ending in "out", with out.stamp beside the folder rather than inside
    // it.
    const fs::path outdir = fs::absolute(outdirName).lexically_normal() / "";
    const fs::path base = outdir.parent_path();
    const fs::path stamp = base.string() + ".stamp";
    std::vector<Job> jobs = planJobs(rows);
    runAll(jobs, outdir, threads);

    int failures = 0;
    std::set<std::string> written;
    std::vector<const Product*> pictures;
    // Jobs are still in manifest order, so messages come out in the same order whichever thread
    // finished first.
    for (const Job& job : jobs) {
        if (!job.error.empty()) {
            std::cerr << manifestFile << ":" << job.row->line << ": " << job.error << "\n";
            ++failures;
        }
        for (const Product& p : job.products) {
            written.insert(p.path);
            if (p.thumbnail) pictures.push_back(&p);
        }
    }
    std::sort(pictures.begin(), pictures.end(), [](const Product* a, const Product* b) { return a->path < b->path; });
    std::string why;
    if (!writeIfChanged(base.parent_path() / "asset-contact-sheet.png", contactSheet(pictures), why)) {
        std::cerr << "assetgen: " << why << "\n";
        ++failures;
    }
    closeLabelFont();
    IMG_Quit();
    SDL_Quit();
    // Leaving here keeps the old stamp and the stale files, so the next good run still knows what
    // to remove.
    if (failures) return 1;

    removeStale(outdir, stamp, written);
    // Rewritten on every successful run, even with the same list, so its file time moves on for
    // the build.
    std::ofstream list(stamp, std::ios::trunc);
    for (const auto& path : written) list << path << "\n";
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end.
    list.close();
    if (!list) {
        std::cerr << "assetgen: cannot write " << stamp << "\n";
        return 1;
    }
    std::cout << "assetgen: " << written.size() << " files in " << outdir.string() << "\n";
    return 0;
}
