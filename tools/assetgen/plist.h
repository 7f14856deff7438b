// Property lists as the packers and particle editors write them (XML, Apple's DTD).
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

class PlistDict {
public:
    PlistDict& text(const std::string& key, const std::string& value);
    PlistDict& integer(const std::string& key, long value);
    PlistDict& real(const std::string& key, double value);
    PlistDict& boolean(const std::string& key, bool value);
    PlistDict& dict(const std::string& key, PlistDict value);

    struct Integer {
        long value;
    };
    struct Real {
        double value;
    };
    using Value = std::variant<std::string, Integer, Real, bool, std::shared_ptr<PlistDict>>;
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Value>> entries_;  // in the order written
};

std::string writePlist(const PlistDict& root);
// "{a,b}" and "{{x,y},{w,h}}", with numbers in their shortest exact form.
std::string pointText(double a, double b);
std::string rectText(double x, double y, double w, double h);
