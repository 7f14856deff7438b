/*
 * Turns the manifest text into checked rows. parseManifest splits each line at its tabs, and
 * checkRow picks the family from the kind, reads size and colour and then pulls settings out of
 * the notes. The check functions return a problem as text, with "" for none, and parseManifest
 * puts the name and line number before it. It collects the problems of the whole text and throws
 * them together, so callers get either all rows or an exception. The path helpers at the end also
 * serve the code that writes and removes files.
 */
#include "manifest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

// The lists of allowed words serve both to check a value and, through joined, to spell out the
// choices in the error message.
const std::vector<std::string> kPictureKinds = {
    "scene", "body", "head", "face", "baby", "garment", "hair", "accessory", "tool", "button",
    "icon", "bubble", "food", "panel", "label", "drop", "line", "hand", "effect", "misc"};
const std::vector<std::string> kTimbres = {
    "click", "sparkle", "slurp", "heartbeat", "pump", "cry", "laugh", "voice", "chime",
    "whoosh", "buzz", "beep", "zap", "pop", "music-loop", "effect-loop"};
const std::vector<std::string> kAnims = {"shrink", "open", "stitch", "cycle"};
const std::vector<std::string> kHotspotRoles = {"tip", "nozzle", "needle", "mask", "mouth", "soles", "liquid", "eyes"};

bool contains(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Keeps empty fields, so "a", two tabs and "b" give three fields and the positions of later ones
// do not shift.
std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        auto tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Succeeds only if the whole text is a number: "12px", " 12" and "+12" are all refused. The output
// may already be changed when it returns false, so callers must not use it then.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "64x32x2" fails on its second half. The limit of 4096 also keeps width
// * height at 16,777,216 or less, which fits the int that runAll sorts by.
bool parseSize(std::string_view text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string_view::npos && parseNumber(text.substr(0, x), w) &&
           parseNumber(text.substr(x + 1), h) && w >= 1 && h >= 1 && w <= 4096 && h <= 4096;
}

// Takes "0.3s" but not "0.3" or a lone "s". The range is 0.01 to 60 seconds, both ends included.
bool parseSeconds(std::string_view text, float& s) {
    return text.size() > 1 && text.back() == 's' && parseNumber(text.substr(0, text.size() - 1), s) && s >= 0.01f &&
           s <= 60.0f;
}

// A texture path from the notes: quoted, or running up to ".png".
std::string noteTexture(const std::string& notes) {
    static const std::regex quoted(R"(texture\s*=\s*\"([^\"]+)\")", std::regex::icase);
    // The shortest match wins, so a bare path may contain spaces and ends at the first ".png":
    // "texture = fire ball.png" gives "fire ball.png".
    static const std::regex bare(R"(texture\s*=\s*(.+?\.png)\b)", std::regex::icase);
    std::smatch m;
    if (std::regex_search(notes, m, quoted) || std::regex_search(notes, m, bare)) return m[1];
    return "";
}

// Reads "key = word" or "key: word" in any case and returns the word in lower case, ready to
// compare with the lists above. The key goes into the pattern unescaped, so it must be free of
// regex characters.
std::string noteWord(const std::string& notes, const std::string& key) {
    const std::regex re(key + R"(\s*[=:]\s*([A-Za-z0-9_-]+))", std::regex::icase);
    std::smatch m;
    if (!std::regex_search(notes, m, re)) return "";
    std::string word = m[1];
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word;
}

// For frames="apple - %d.png":1-4 the groups are the pattern without its quotes, 1 and 4.
std::string checkSheet(Row& row) {
    static const std::regex frames(R"(frames\s*=\s*\"?(.+?)\"?:(\d+)-(\d+))", std::regex::icase);
    std::smatch m;
    if (!std::regex_search(row.notes, m, frames)) return "a sheet needs frames=PATTERN:FIRST-LAST in its notes";
    row.framePattern = m[1];
    row.firstFrame = std::stoi(m[2]);
    row.lastFrame = std::stoi(m[3]);
    // frameNames cuts the pattern at the first "%d" without checking that there is one, so a
    // pattern lacking it must be refused here.
    auto percent = row.framePattern.find("%d");
    if (percent == std::string::npos || row.framePattern.find('%', percent + 1) != std::string::npos)
        return "frame pattern '" + row.framePattern + "' needs exactly one %d";
    // Both ends count, so 0-255 is the longest range from 0, with 256 frames.
    if (row.firstFrame > row.lastFrame || row.lastFrame - row.firstFrame > 255)
        return "frame range " + std::to_string(row.firstFrame) + "-" + std::to_string(row.lastFrame) + " is empty or too long";
    row.texture = noteTexture(row.notes);
    // Six characters are the length of ".plist", which checkRow has already made sure of:
    // "fruit/apple.plist" gets "fruit/apple.png".
    if (row.texture.empty()) row.texture = row.path.substr(0, row.path.size() - 6) + ".png";
    row.anim = noteWord(row.notes, "anim");
    if (row.anim.empty()) row.anim = "cycle";
    if (!contains(kAnims, row.anim)) return "unknown anim '" + row.anim + "' (expected " + joined(kAnims) + ")";
    return "";
}

// An empty texture in an accepted row means that it is embedded. Unlike a sheet, a particle file
// gets no default name, so the notes must say one or the other.
std::string checkParticle(Row& row) {
    row.texture = noteTexture(row.notes);
    std::string lower = row.notes;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (row.texture.empty() && lower.find("embedded") == std::string::npos)
        return "a particle file needs texture=PNG or 'embedded' in its notes";
    return "";
}

// Returns a view into the same text, which has to stay alive as long as the result is used.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "X,Y" or "X,Y,W,H" in the picture's pixels, for the item `name`; "" when it is sound.
std::string parseRect(std::string_view text, const std::string& name, bool pointToo, const Row& row, PictureRect& out) {
    std::vector<float> numbers;
    // Runs at least once, so an empty value fails as a bad number instead of giving an empty list.
    for (std::string_view rest = text;;) {
        const auto comma = rest.find(',');
        float v = 0;
        // from_chars also reads "inf" and "nan", and nan would slip through the comparison with 0,
        // hence isfinite.
        if (!parseNumber(trimmed(rest.substr(0, comma)), v) || !std::isfinite(v) || v < 0)
            return name + " needs numbers of at least 0: '" + std::string(text) + "'";
        numbers.push_back(v);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    if ((numbers.size() != 2 || !pointToo) && numbers.size() != 4)
        return name + (pointToo ? " needs X,Y or X,Y,W,H" : " needs X,Y,W,H") + ", found " +
               std::to_string(numbers.size()) + " numbers";
    // With two numbers w and h keep their default of 0, which is what marks a point.
    out.x = numbers[0], out.y = numbers[1];
    if (numbers.size() == 4) {
        out.w = numbers[2], out.h = numbers[3];
        if (out.w <= 0 || out.h <= 0) return name + " is an empty rectangle";
    }
    // The far edge itself is allowed: x + w = 64 passes in a picture 64 wide. The size must have
    // been read before this check means anything.
    if (out.x + out.w > static_cast<float>(row.width) || out.y + out.h > static_cast<float>(row.height))
        return name + " lies outside the " + std::to_string(row.width) + "x" + std::to_string(row.height) + " picture";
    return "";
}

// The "hotspot.ROLE=..." and "paint=..." items of the notes.
std::string checkAreas(Row& row) {
    // This is a view into row.notes, so the loop must leave that string alone; it adds only to
    // hotspots and paintArea.
    std::string_view notes = row.notes;
    while (!notes.empty()) {
        const auto semicolon = notes.find(';');
        const std::string_view item = trimmed(notes.substr(0, semicolon));
        notes = semicolon == std::string_view::npos ? std::string_view() : notes.substr(semicolon + 1);
        const bool isHotspot = item.substr(0, 8) == "hotspot.", isPaint = item.substr(0, 6) == "paint=";
        // Other items are free text or settings read elsewhere, so they pass without complaint.
        if (!isHotspot && !isPaint) continue;
        if (row.family != Family::Picture && row.family != Family::Sheet)
            return "a " + row.kind + " has no pixels for '" + std::string(item) + "'";
        const auto eq = item.find('=');
        // Only a hotspot can fail here, because the prefix "paint=" already contains the sign.
        if (eq == std::string_view::npos) return "hotspot '" + std::string(item) + "' needs =X,Y or =X,Y,W,H";
        const std::string_view value = item.substr(eq + 1);
        if (isPaint) {
            if (row.paintArea) return "paint is given twice";
            PictureRect area;
            if (std::string problem = parseRect(value, "paint", false, row, area); !problem.empty()) return problem;
            row.paintArea = area;
            continue;
        }
        Hotspot spot;
        // The prefix is 8 characters long and has no "=", so eq is at least 8. In
        // "hotspot.tip=12,40" it is 11, which leaves the three letters of "tip".
        spot.role = std::string(trimmed(item.substr(8, eq - 8)));
        if (!contains(kHotspotRoles, spot.role))
            return "unknown hotspot role '" + spot.role + "' (expected " + joined(kHotspotRoles) + ")";
        if (std::string problem = parseRect(value, "hotspot." + spot.role, true, row, spot); !problem.empty()) return problem;
        // Has to come before push_back, or the spot would find itself and be reported as a
        // duplicate.
        if (hotspot(row, spot.role)) return "hotspot." + spot.role + " is given twice";
        row.hotspots.push_back(spot);
    }
    return "";
}

// Expects four or five fields, which parseManifest guarantees; only the notes may be absent. The
// order matters: the kind sets the family, the family decides how the size is read, and the areas
// are checked against both.
std::string checkRow(Row& row, const std::vector<std::string>& f) {
    row.path = f[0];
    row.kind = f[2];
    row.notes = f.size() > 4 ? f[4] : "";
    if (row.path.empty()) return "empty path";
    if (!isSafeRelativePath(row.path)) return "path '" + row.path + "' leaves the output folder";
    if (row.path.find('%') != std::string::npos) return "path '" + row.path + "' is a pattern; write one row per file";
    const std::string ext = lowerExtension(row.path);
    if (contains(kPictureKinds, row.kind)) {
        row.family = Family::Picture;
        if (ext != "png" && ext != "jpg" && ext != "jpeg") return "a picture must be .png or .jpg: '" + row.path + "'";
    } else if (row.kind == "sheet" || row.kind == "particle") {
        row.family = row.kind == "sheet" ? Family::Sheet : Family::Particle;
        if (ext != "plist") return "a " + row.kind + " must be .plist: '" + row.path + "'";
    } else if (row.kind == "sound") {
        row.family = Family::Sound;
        if (ext != "wav" && ext != "mp3") return "a sound must be .wav or .mp3: '" + row.path + "'";
    } else {
        return "unknown kind '" + row.kind + "' (expected " + joined(kPictureKinds) + ", sheet, particle, sound)";
    }
    const std::string& size = f[1];
    // Each family fills only its own fields: seconds for sounds, width and height for pictures and
    // sheets, and neither for particles, whose size must be "-".
    if (row.family == Family::Sound      ? !parseSeconds(size, row.seconds)
        : row.family == Family::Particle ? size != "-"
                                         : !parseSize(size, row.width, row.height))
        return "bad size '" + size + "' for a " + row.kind +
               (row.family == Family::Sound ? " (seconds, like 0.3s)" : row.family == Family::Particle ? " (-)"
                                                                                                       : " (WxH)");
    if (f[3] != "-") {
        row.colour = parseColour(f[3]);
        if (!row.colour) return "unknown colour '" + f[3] + "' (a CSS name, #RRGGBB or -)";
    }
    if (std::string problem = checkAreas(row); !problem.empty()) return problem;
    if (row.family == Family::Sheet) return checkSheet(row);
    if (row.family == Family::Particle) return checkParticle(row);
    if (row.family == Family::Sound) {
        row.timbre = noteWord(row.notes, "timbre");
        // A missing timbre arrives as "", which is not in the list either, so this one test covers
        // both cases.
        if (!contains(kTimbres, row.timbre))
            return "sound needs timbre=NAME in its notes (one of " + joined(kTimbres) + ")";
    }
    return "";
}

// Pictures, sounds and embedded particles have no texture and pass at once.
std::string checkTexture(const Row& row) {
    if (row.texture.empty()) return "";
    if (!isSafeRelativePath(row.texture)) return "texture '" + row.texture + "' leaves the output folder";
    if (lowerExtension(row.texture) != "png") return "texture '" + row.texture + "' must be a .png";
    auto slash = row.path.rfind('/');
    // The slash stays on, so that for "fx/fire.plist" the texture "fx/img/a.png" passes while
    // "fxtra/a.png" does not. A path without a folder gives "", which every texture begins with.
    std::string folder = slash == std::string::npos ? "" : row.path.substr(0, slash + 1);
    if (row.texture.compare(0, folder.size(), folder) != 0)
        return "texture '" + row.texture + "' must sit in the folder of '" + row.path + "' or below it";
    return "";
}

}  // namespace

std::string lowerExtension(std::string_view path) {
    auto dot = path.rfind('.');
    // A dot in a folder name does not count: "a.b/c" has no extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return "";
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Looks at the text alone and never at the disk. Backslashes and a colon in second place are
// refused because Windows reads them as separators and drive letters.
bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.size() > 1 && path[1] == ':') return false;
    // A line break in a path would also split it in the stamp, which holds one path per line.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return false;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash, so "a/" is refused like
    // "a//b".
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        auto part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::vector<std::string> quotedTexts(std::string_view notes) {
    auto word = [&](std::size_t i) { return i < notes.size() && std::isalnum(static_cast<unsigned char>(notes[i])); };
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const char q = notes[i];
        // A quote right after a letter or digit is taken as an apostrophe and opens nothing.
        if ((q != '"' && q != '\'') || (i > 0 && word(i - 1))) continue;
        // Starts two places on, so a text has at least one character. A closing quote must not be
        // followed by a letter or digit, so 'don't go' yields "don't go".
        for (std::size_t j = i + 2; j < notes.size(); ++j)
            if (notes[j] == q && !word(j + 1)) {
                texts.emplace_back(notes.substr(i + 1, j - i - 1));
                // Continues after the closing quote, which would otherwise be tried as an opening
                // one.
                i = j;
                break;
            }
    }
    return texts;
}

std::string quotedText(std::string_view notes) {
    auto texts = quotedTexts(notes);
    return texts.empty() ? "" : texts.front();
}

// Returns a copy. In a parsed row there is at most one match, since checkAreas refuses a role
// given twice.
std::optional<Hotspot> hotspot(const Row& row, std::string_view role) {
    for (const Hotspot& h : row.hotspots)
        if (h.role == role) return h;
    return std::nullopt;
}

// Needs a row that checkSheet accepted. The pattern "apple - %d.png" with 1 to 3 gives "apple -
// 1.png" up to "apple - 3.png"; at + 2 steps over the "%d".
std::vector<std::string> frameNames(const Row& sheet) {
    std::vector<std::string> names;
    auto at = sheet.framePattern.find("%d");
    for (int i = sheet.firstFrame; i <= sheet.lastFrame; ++i)
        names.push_back(sheet.framePattern.substr(0, at) + std::to_string(i) + sheet.framePattern.substr(at + 2));
    return names;
}

std::vector<Row> parseManifest(std::string_view text, const std::string& name) {
    std::vector<Row> rows;
    std::vector<std::string> errors;
    std::map<std::string, int> writers;  // output path -> line that writes it
    // emplace leaves an existing entry as it is, so each repeat is reported against the line that
    // claimed the path first.
    auto claim = [&](const std::string& path, int line) {
        auto [it, fresh] = writers.emplace(path, line);
        if (!fresh) errors.push_back(name + ":" + std::to_string(line) + ": '" + path + "' is already written by line " +
                                     std::to_string(it->second));
    };
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines as well, so the number matches what an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A "#" starts a comment only as the first character of the line; later ones belong to
        // their field, as in the colour #RRGGBB.
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t") == std::string::npos) continue;
        auto fields = splitTabs(line);
        Row row;
        row.line = number;
        std::string problem = fields.size() < 4 || fields.size() > 5
                                  ? "expected 5 TAB-separated fields (path, size, kind, colour, notes), found " +
                                        std::to_string(fields.size())
                                  : checkRow(row, fields);
        // The texture is filled in by checkRow, so it is checked only once that has passed.
        if (problem.empty()) problem = checkTexture(row);
        if (!problem.empty()) {
            errors.push_back(name + ":" + std::to_string(number) + ": " + problem);
            // A bad row claims no paths, so it cannot cause further errors about duplicates.
            continue;
        }
        claim(row.path, number);
        // A sheet row writes two files and claims both. Particle textures are not claimed, because
        // several rows may share one and planJobs picks the row that writes it.
        if (row.family == Family::Sheet) claim(row.texture, number);
        rows.push_back(row);
    }
    // Rows with a duplicate path have been added above, but they never reach the caller, since any
    // error ends in the exception.
    if (!errors.empty()) {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        throw ManifestError(all);
    }
    return rows;
}

// The file is read in binary, so Windows line ends can arrive unchanged; parseManifest strips the
// "\r". An empty file gives no rows and no error.
std::vector<Row> readManifest(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ManifestError(file + ": cannot open the manifest\n");
    std::ostringstream text;
    text << in.rdbuf();
    return parseManifest(text.str(), file);
}
