/*
 * Plays each chosen moment of a table in a game session of its own and judges the composed frame
 * against that moment's holds. check first reads the table, parses the holds of all moments and
 * looks up the requested names, so a mistake there ends the check before a game starts. judge then
 * sorts what the holds find into plain findings, which fail, and findings under a pending mark,
 * which only warn. Verdict carries either set on to status and report, which both put an error
 * first.
 */
#include "Check.h"

#include <filesystem>
#include <memory>

#include "Moments.h"
#include "engine/storage/ImageFile.h"

namespace composition {
namespace {

// Points into check's table, which must outlive the rows and not grow while they exist. The holds
// keep the order of moment->holds, since judge pairs the two by index.
struct Row {
    const moments::Moment* moment;
    std::vector<std::unique_ptr<Hold>> holds;
};

bool wanted(const Options& options, const std::string& name) {
    if (options.only.empty()) return true;
    for (const std::string& one : options.only)
        if (one == name) return true;
    return false;
}

// The mark's entry in the moment's list, made on first use.
std::vector<Finding>& pendingFindings(JudgedMoment& judged, const std::string& why) {
    // Holds with the same reason share one mark. The reference returned is good only until the
    // next new mark, which may move the vector's elements.
    for (PendingMark& mark : judged.pending)
        if (mark.why == why) return mark.findings;
    return judged.pending.emplace_back(PendingMark{why, {}}).findings;
}

JudgedMoment judge(const Options& options, const Hotspots& hotspots, const Row& row) {
    const moments::Moment& moment = *row.moment;
    JudgedMoment judged{moment.name, moment.caption, {}, {}};
    scenario::Session session({{options.assets}, {}, {}, true});
    const scenario::Outcome reached = moments::reach(session, moment);
    // An unreached moment fails with a single route finding. Its pending list stays empty, so
    // report doesn't call an unjudged mark outdated.
    if (reached.status != scenario::Outcome::Status::Ok) {
        judged.findings.push_back({"route", moment.screen, reached.message});
        return judged;
    }
    Frame frame(session, hotspots);
    if (!options.out.empty()) {
        std::filesystem::create_directories(options.out);
        engine::savePng(frame.whole(), (std::filesystem::path(options.out) / (moment.name + ".png")).string());
    }
    for (size_t i = 0; i < row.holds.size(); ++i) {
        const std::string& pending = moment.holds[i].pending;
        // The mark is made even if its hold finds nothing; a mark left without findings is how
        // report knows it can go.
        std::vector<Finding>& into = pending.empty() ? judged.findings : pendingFindings(judged, pending);
        for (Finding& finding : row.holds[i]->judge(frame)) into.push_back(std::move(finding));
    }
    return judged;
}

}  // namespace

Options defaultOptions() { return {STORK_ASSET_DIR, STORK_ASSET_MANIFEST, STORK_MOMENTS_TABLE, {}, {}}; }

Verdict check(const Options& options) {
    Verdict verdict;
    std::vector<moments::Moment> table;
    if (!moments::readMoments(options.table, table, verdict.error)) return verdict;
    std::vector<Row> rows;
    // Holds are parsed for unwanted moments too, so a bad line is reported whichever moments were
    // asked for.
    for (const moments::Moment& moment : table) {
        Row row{&moment, {}};
        for (const moments::Hold& line : moment.holds) {
            std::string why;
            std::unique_ptr<Hold> hold = readHold(line.words, why);
            if (!hold) {
                verdict.error = options.table + ":" + std::to_string(line.line) + ": " + line.text() + ": " + why;
                return verdict;
            }
            row.holds.push_back(std::move(hold));
        }
        if (wanted(options, moment.name)) rows.push_back(std::move(row));
    }
    // A misspelt name would otherwise select nothing and pass with status 0.
    for (const std::string& name : options.only) {
        bool known = false;
        for (const moments::Moment& moment : table) known = known || moment.name == name;
        if (!known) return verdict.error = "no moment named " + name + " in " + options.table, verdict;
    }
    try {
        const Hotspots hotspots(options.manifest);
        for (const Row& row : rows) verdict.moments.push_back(judge(options, hotspots, row));
    } catch (const ManifestError& e) {
        verdict.error = e.what();
    }
    return verdict;
}

int Verdict::status() const {
    if (!error.empty()) return 2;
    for (const JudgedMoment& moment : moments)
        if (!moment.findings.empty()) return 1;
    return 0;
}

std::string Verdict::report() const {
    if (!error.empty()) return "composition check: " + error + "\n";
    std::string out;
    int failed = 0, warned = 0, stale = 0;
    auto line = [&](const char* head, const JudgedMoment& moment, const Finding& f) {
        out += head + moment.name + ": " + f.kind + ": " + f.node + ": " + f.detail + "\n";
    };
    for (const JudgedMoment& moment : moments) {
        for (const Finding& f : moment.findings) line("FAIL ", moment, f);
        bool warns = false;
        // Marks are judged one by one: with one that still finds something and one that doesn't,
        // the moment adds 1 to both warned and stale.
        for (const PendingMark& mark : moment.pending) {
            for (const Finding& f : mark.findings) line("WARNING (pending) ", moment, f);
            if (mark.findings.empty()) {
                out += "NOTE " + moment.name + " holds now: its pending mark can go (" + mark.why + ")\n";
                ++stale;
            } else {
                out += "WARNING (pending) " + moment.name + " is marked pending: " + mark.why + "\n";
                warns = true;
            }
        }
        // Counts moments, not findings: three findings print three FAIL lines but add 1.
        failed += !moment.findings.empty();
        warned += warns;
    }
    out += "composition check: " + std::to_string(moments.size()) + " moments, " + std::to_string(failed) +
           " failing, " + std::to_string(warned) + " pending with known defects, " + std::to_string(stale) +
           " pending marks no longer needed\n";
    return out;
}

}  // namespace composition
