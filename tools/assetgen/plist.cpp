/*
 * Builds property lists in memory and writes them as XML. The PlistDict setters append typed
 * entries and return the dict so calls can be chained; writePlist adds the declaration and
 * doctype, then writeDict walks the entries and calls itself for nested dicts. Entries come out in
 * the order they were added. pointText and rectText format coordinates as strings with the same
 * number rule as real entries.
 */
#include "plist.h"

#include <charconv>
#include <sstream>

#include <pugixml.hpp>

namespace {

std::string number(double v) {
    if (v == 0) return "0";  // never "-0"
    // Every value here is a float; its shortest form reads "0.72", not "0.7200000286102295".
    char buf[32];
    // to_chars ignores the locale, so the decimal mark is a point everywhere. It writes no
    // terminator, hence the string built from both ends.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return ec == std::errc() ? std::string(buf, end) : "0";
}

void writeDict(pugi::xml_node parent, const PlistDict& d) {
    pugi::xml_node node = parent.append_child("dict");
    // Entries are not checked for duplicates: a key added twice is written twice.
    for (const auto& [key, value] : d.entries()) {
        node.append_child("key").text().set(key.c_str());
        if (auto s = std::get_if<std::string>(&value)) {
            pugi::xml_node e = node.append_child("string");
            // Skipping the text leaves an empty string element with no text node.
            if (!s->empty()) e.text().set(s->c_str());
        } else if (auto i = std::get_if<PlistDict::Integer>(&value)) {
            node.append_child("integer").text().set(std::to_string(i->value).c_str());
        } else if (auto r = std::get_if<PlistDict::Real>(&value)) {
            node.append_child("real").text().set(number(r->value).c_str());
        } else if (auto b = std::get_if<bool>(&value)) {
            // A property list has no boolean element with content; the element's name is the
            // value.
            node.append_child(*b ? "true" : "false");
        } else {
            writeDict(node, *std::get<std::shared_ptr<PlistDict>>(value));
        }
    }
}

}  // namespace

PlistDict& PlistDict::text(const std::string& key, const std::string& value) {
    entries_.emplace_back(key, value);
    return *this;
}
PlistDict& PlistDict::integer(const std::string& key, long value) {
    // Integer and Real wrap the numbers so that each keeps its own alternative, which writeDict
    // reads to pick the element.
    entries_.emplace_back(key, Integer{value});
    return *this;
}
PlistDict& PlistDict::real(const std::string& key, double value) {
    entries_.emplace_back(key, Real{value});
    return *this;
}
PlistDict& PlistDict::boolean(const std::string& key, bool value) {
    entries_.emplace_back(key, value);
    return *this;
}
PlistDict& PlistDict::dict(const std::string& key, PlistDict value) {
    // The nested dict is taken by value, so later changes to the caller's own do not show here.
    // Copies of the outer dict share it through the pointer.
    entries_.emplace_back(key, std::make_shared<PlistDict>(std::move(value)));
    return *this;
}

std::string writePlist(const PlistDict& root) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeDict(plist, root);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string pointText(double a, double b) { return "{" + number(a) + "," + number(b) + "}"; }

// rectText(1, 2, 3, 4) gives "{{1,2},{3,4}}", origin first and then size.
std::string rectText(double x, double y, double w, double h) { return "{" + pointText(x, y) + "," + pointText(w, h) + "}"; }
