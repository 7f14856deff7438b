/*
 * Reads a voice's settings from a row's notes and turns words into samples by running a separate
 * speech program. voiceOf decides whether a row speaks at all and checks its numbers; speak then
 * passes variant, pitch and speed to the child as arguments and collects raw 16-bit samples from
 * its standard output through a pipe. The `formants` setting is checked here but not applied: that
 * is left to whoever receives the samples.
 */
#include "speech.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <regex>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "synth.h"

namespace {

// The first "key = value" wins, and a missing key gives an empty string. The key goes into the
// pattern unescaped, so it must be plain letters.
std::string noteValue(const std::string& notes, const std::string& key) {
    const std::regex re("\\b" + key + R"(\s*=\s*([A-Za-z0-9]+))");
    std::smatch m;
    return std::regex_search(notes, m, re) ? std::string(m[1]) : std::string();
}

int number(const Row& row, const std::string& key, int fallback, int lo, int hi) {
    const std::string text = noteValue(row.notes, key);
    if (text.empty()) return fallback;
    const bool digits = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    // At most four digits reach stoi, so it cannot overflow. Other text becomes -1, below every
    // `lo` that voiceOf passes, and so fails the range check.
    const int value = digits && text.size() < 5 ? std::stoi(text) : -1;
    if (value < lo || value > hi)
        throw std::runtime_error("manifest line " + std::to_string(row.line) + ": " + key + "=" + text + " is not in " +
                                 std::to_string(lo) + ".." + std::to_string(hi));
    return value;
}

// Started by exec, never by a bare fork: a forked copy of a process that runs threads may
// find a lock held forever by a thread it did not inherit (the sanitizers' allocator does).
std::string sayInAChild(const Voice& voice, const std::string& words) {
    int ends[2];
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile; a stray
    // copy of the write end would hold back the end of file. The dup2 copy on the child's standard
    // output does not carry the flag.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for eSpeak NG");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const std::string pitch = std::to_string(voice.pitch), speed = std::to_string(voice.speed);
    char* const argv[] = {const_cast<char*>(STORK_SAY_PROGRAM), const_cast<char*>(voice.variant.c_str()),
                          const_cast<char*>(pitch.c_str()), const_cast<char*>(speed.c_str()),
                          const_cast<char*>(words.c_str()), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, STORK_SAY_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read below would wait for an end of file that
    // cannot come.
    close(ends[1]);
    std::string pcm;
    char chunk[8192];
    // Reads to the end before waiting for the child: one with more output than the pipe holds
    // would block in write while the parent blocked in waitpid.
    for (ssize_t got; spawned == 0 && (got = read(ends[0], chunk, sizeof chunk)) != 0;) {
        if (got > 0)
            pcm.append(chunk, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("eSpeak NG could not say \"" + words + "\" in voice " + voice.variant + " (status " +
                                 std::to_string(spawned != 0 ? spawned : status) + ")");
    return pcm;
}

}  // namespace

std::optional<Voice> voiceOf(const Row& row) {
    Voice voice;
    voice.variant = noteValue(row.notes, "voice");
    if (voice.variant.empty()) return std::nullopt;
    if (quotedText(row.notes).empty())
        throw std::runtime_error("manifest line " + std::to_string(row.line) + ": a voice needs the words it says in quotes");
    voice.pitch = number(row, "pitch", voice.pitch, 0, 99);
    voice.speed = number(row, "speed", voice.speed, 80, 450);
    voice.formants = number(row, "formants", voice.formants, 80, 150);
    return voice;
}

std::vector<float> speak(const Voice& voice, const std::string& words) {
    const std::string pcm = sayInAChild(voice, words);
    std::vector<float> samples(pcm.size() / sizeof(short));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        short s;
        // Copied rather than cast, because a string's bytes need not be aligned for a short.
        std::memcpy(&s, pcm.data() + i * sizeof(short), sizeof s);
        samples[i] = static_cast<float>(s) / 32768.0f;
    }
    auto heard = [](float v) { return std::abs(v) > 0.01f; };
    const auto first = std::find_if(samples.begin(), samples.end(), heard);
    // base() lies one past the last audible sample, so the range includes it. When nothing is
    // audible, first is the end and last the beginning, and the result is empty.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), heard).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}
