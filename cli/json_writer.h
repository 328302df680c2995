#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavrino::cli {

// A JSON object written member by member in the order given, one member a line, indented by two
// spaces a level, texts escaped, numbers in the shortest text that reads back the same double.
class JsonWriter {
public:
    JsonWriter();

    void Text(std::string_view name, std::string_view value);
    void Number(std::string_view name, double value);
    void Numbers(std::string_view name, std::span<const double> values);
    void Boolean(std::string_view name, bool value);
    // Members that follow go into the object `name` until EndObject.
    void StartObject(std::string_view name);
    void EndObject();

    // The whole object, ended by a line break.
    std::string Finish();

private:
    void Member(std::string_view name);
    void Indent();

    std::string json_;
    int depth_ = 1;
    bool first_ = true;
};

}  // namespace tavrino::cli
