/*
 * Turns XML property list text into a Value by passing it through a size limit, the XML parser and
 * a recursive walk over the elements. A file is resolved and read first, then takes the same path
 * as text. The first thing found wrong in the walk leaves its reason and byte offset in the
 * converter, and the callers return false up to the entry point, which logs it and gives back a
 * null Value. Loading by path also keeps a memo of failures, so a file known to fail comes back
 * null before it is read or logged again.
 */
#include "engine/storage/Plist.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/storage/Compression.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// Keeps "<string> </string>" a space while dropping the indentation between
// elements.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Empty text counts as blank. The loop has to stop at the terminator itself, because strchr would
// find a NUL in the set as well.
bool isBlank(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    // For "  12 " first is 2 and the last match is 3, so 3 - 2 + 1 = 2 characters remain. Text of
    // spaces alone has to return early: substr would throw on npos. The result is a view into the
    // caller's text, not a copy.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text as the number, the way std::from_chars reads it.
template <class Number>
bool readsWhole(std::string_view text, Number& out) {
    // from_chars stops without an error at the first character it cannot use: "12px" reads as 12
    // with end at the p. Comparing end with the end of the text is what refuses it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

#if !defined(__cpp_lib_to_chars)
// The web's standard library reads no floating point with from_chars: strtod,
// refusing what from_chars would (leading space, hexadecimal, out of range).
bool readsWhole(std::string_view text, double& out) {
    // front needs at least one character, so parseNumber turns empty text away before calling.
    // This overload is preferred to the template for a double, and has to be declared above
    // parseNumber to be found there.
    if (std::isspace(static_cast<unsigned char>(text.front())) || text.find_first_of("xX") != std::string_view::npos)
        return false;
    // strtod needs a terminating NUL, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno when the number is out of range but never resets it, so an older error
    // would look like a failure here.
    errno = 0;
    out = std::strtod(copy.c_str(), &end);
    return errno == 0 && end == copy.c_str() + copy.size();
}
#endif

template <class Number>
bool parseNumber(std::string_view text, Number& out) {
    text = trimmed(text);
    // from_chars takes no leading '+'; property lists may write one.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+5" reads as 5, but "+-5" must not pass as -5 once its plus is gone.
        if (!text.empty() && text.front() == '-') return false;
    }
    // A lone "+" is empty by now and is refused here together with blank text.
    if (text.empty()) return false;
    return readsWhole(text, out);
}

// Walks the tree by mutual recursion: convert passes containers to convertArray and convertDict,
// which call it for their children one level deeper. error and offset mean something only after
// convert has returned false.
class Converter {
public:
    std::string error;
    ptrdiff_t offset = 0;

    bool convert(pugi::xml_node node, int depth, Value& out) {
        const std::string_view name = node.name();
        if (name == "dict" || name == "array") {
            // Only containers are held to the limit, which also bounds the recursion: with the
            // root at 1, a container at depth 64 is accepted and one at 65 fails, while a scalar
            // inside the 64th still converts.
            if (depth > PlistReader::kMaxDepth)
                return fail(node, "nested deeper than " + std::to_string(PlistReader::kMaxDepth));
            return name == "dict" ? convertDict(node, depth, out) : convertArray(node, depth, out);
        }
        std::string text;
        if (!textOf(node, text)) return false;
        // A date stays the text it was written as; its form is not checked.
        if (name == "string" || name == "date") {
            out = Value(std::move(text));
        } else if (name == "integer") {
            int64_t number;
            if (!parseNumber(text, number)) return fail(node, "bad or out-of-range integer");
            out = Value(number);
        } else if (name == "real") {
            double number;
            // from_chars accepts "inf" and "nan" as numbers, so finiteness needs a test of its
            // own.
            if (!parseNumber(text, number) || !std::isfinite(number))
                return fail(node, "bad or out-of-range real");
            out = Value(number);
        } else if (name == "true" || name == "false") {
            if (!isBlank(text.c_str()))
                return fail(node, "text inside <" + std::string(name) + ">");
            out = Value(name == "true");
        } else if (name == "data") {
            auto bytes = base64Decode(text);
            if (!bytes) return fail(node, "bad base64 in <data>");
            out = Value(std::move(*bytes));
        } else {
            // A <key> inside an array ends here too, since only convertDict gives it a meaning.
            return fail(node, "unknown element <" + std::string(name) + ">");
        }
        return true;
    }

    // Returns false in every case, so that a caller can record the reason and leave in one
    // statement.
    bool fail(pugi::xml_node node, std::string why) {
        error = std::move(why);
        offset = node.offset_debug();
        return false;
    }

private:
    // A scalar's text; elements inside a scalar make the file unsound.
    bool textOf(pugi::xml_node node, std::string& out) {
        // The parse options drop comments, and a comment splits the text around it into separate
        // nodes. Appending them makes "ab" of a string whose a and b have a comment between them.
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
                return fail(child, "element inside <" + std::string(node.name()) + ">");
            out += child.value();
        }
        return true;
    }

    // The element children of a container, failing on stray text between them.
    template <class Visit>
    bool forEachElement(pugi::xml_node node, Visit visit) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                // The visitor has already recorded why it failed; calling fail again would
                // overwrite the reason and offset of the real culprit.
                if (!visit(child)) return false;
            } else if (!isBlank(child.value())) {
                return fail(child, "text outside a value in <" + std::string(node.name()) + ">");
            }
        }
        return true;
    }

    bool convertArray(pugi::xml_node node, int depth, Value& out) {
        ValueArray items;
        const bool ok = forEachElement(node, [&](pugi::xml_node child) {
            // The child is converted straight into the new last slot. The reference holds during
            // the recursion because nested arrays fill vectors of their own.
            items.emplace_back();
            return convert(child, depth + 1, items.back());
        });
        if (ok) out = Value(std::move(items));
        return ok;
    }

    bool convertDict(pugi::xml_node node, int depth, Value& out) {
        ValueMap entries;
        // Empty while a key is due, set while its value is due. So
        // <key>a</key><integer>1</integer><key>b</key> passes the loop with b still pending, and
        // the check after it fails the dict.
        pugi::xml_node pendingKey;
        bool ok = forEachElement(node, [&](pugi::xml_node child) {
            const bool isKey = std::string_view(child.name()) == "key";
            if (!pendingKey) {
                if (!isKey) return fail(child, "value without a key in <dict>");
                pendingKey = child;
                return true;
            }
            if (isKey) return fail(pendingKey, "key without a value");
            std::string key;
            if (!textOf(pendingKey, key)) return false;
            pendingKey = {};
            // A repeated key gets the same slot again, so the later value wins.
            return convert(child, depth + 1, entries[key]);
        });
        if (ok && pendingKey) ok = fail(pendingKey, "key without a value");
        if (ok) out = Value(std::move(entries));
        return ok;
    }
};

Value reject(const std::string& name, const std::string& why) {
    log("plist %s rejected: %s", name.c_str(), why.c_str());
    return {};
}

std::string atOffset(ptrdiff_t offset) { return " (at byte " + std::to_string(offset) + ")"; }

// The one element child of node; false when there are none, several, or text
// beside it.
bool singleElement(pugi::xml_node node, pugi::xml_node& element) {
    int count = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            element = child;
            ++count;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!isBlank(child.value())) return false;
        }
    }
    // element holds the last one found even when there were several, so it may be used only after
    // true.
    return count == 1;
}

}  // namespace

Value PlistReader::parsePlistString(std::string_view text, const std::string& name) {
    // Checked before parsing, since the tree takes many times the memory of the text.
    if (text.size() > kMaxFileBytes) return reject(name, "larger than the limit");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), kParseOptions);
    if (!parsed)
        return reject(name, std::string("not well-formed XML: ") + parsed.description() +
                                atOffset(parsed.offset));

    pugi::xml_node plist;
    if (!singleElement(document, plist) || std::string_view(plist.name()) != "plist")
        return reject(name, "the document is not one <plist> element");
    pugi::xml_node root;
    if (!singleElement(plist, root)) return reject(name, "<plist> does not hold exactly one value");
    const std::string_view rootName = root.name();
    // convert could turn a lone scalar into a Value, but a list whose root is one is refused here.
    if (rootName != "dict" && rootName != "array")
        return reject(name, "the root is <" + std::string(rootName) + ">, not a dict or an array");

    Converter converter;
    Value value;
    if (!converter.convert(root, 1, value))
        return reject(name, converter.error + atOffset(converter.offset));
    return value;
}

namespace {

Value readPlistFile(const std::string& path, const std::string& resolved) {
    std::error_code error;
    // The size is asked for before reading, so a file over the limit is never loaded. With an
    // error_code, file_size reports a failure instead of throwing.
    const auto size = resolved.empty() ? 0 : std::filesystem::file_size(resolved, error);
    if (resolved.empty() || error) return reject(path, "file not found or unreadable");
    if (size > PlistReader::kMaxFileBytes) return reject(path, "larger than the limit");
    const std::string text = FileUtils::getInstance().getStringFromFile(resolved);
    // A failed or short read shows as a different length. An empty file passes with 0 on both
    // sides and is refused when parsed.
    if (text.size() != size) return reject(path, "file could not be read");
    return PlistReader::parsePlistString(text, path);
}

}  // namespace

Value PlistReader::parsePlistFile(const std::string& path) {
    // Told once a run until the file changes: screens read their sheets and
    // effects again on every visit.
    FailureMemo& failures = loadFailures();
    const std::string resolved = FileUtils::getInstance().resolvePath(path);
    // A name that resolves to nothing is remembered as it was asked for, so a missing file is
    // logged once too.
    const std::string& known = resolved.empty() ? path : resolved;
    if (failures.knownToFail(known)) return {};
    Value value = readPlistFile(path, resolved);
    // Null marks a failure, since a list that was accepted has a dict or an array at its root.
    if (value.isNull())
        failures.noteFailure(known);
    else
        failures.forget(known);
    return value;
}

}  // namespace engine
