#include "json_writer.h"

#include <cstdio>
#include <utility>

#include "number_text.h"

namespace tavrino::cli {

namespace {

void AppendQuoted(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[7];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    json += '"';
}

}  // namespace

JsonWriter::JsonWriter() : json_("{") {}

void JsonWriter::Indent() {
    json_.append(static_cast<std::size_t>(2 * depth_), ' ');
}

void JsonWriter::Member(std::string_view name) {
    json_ += first_ ? "\n" : ",\n";
    first_ = false;
    Indent();
    AppendQuoted(json_, name);
    json_ += ": ";
}

void JsonWriter::Text(std::string_view name, std::string_view value) {
    Member(name);
    AppendQuoted(json_, value);
}

void JsonWriter::Number(std::string_view name, double value) {
    Member(name);
    AppendShortestText(json_, value);
}

void JsonWriter::Numbers(std::string_view name, std::span<const double> values) {
    Member(name);
    json_ += '[';
    for (std::size_t k = 0; k < values.size(); ++k) {
        json_ += k == 0 ? "" : ", ";
        AppendShortestText(json_, values[k]);
    }
    json_ += ']';
}

void JsonWriter::Boolean(std::string_view name, bool value) {
    Member(name);
    json_ += value ? "true" : "false";
}

void JsonWriter::StartObject(std::string_view name) {
    Member(name);
    json_ += '{';
    ++depth_;
    first_ = true;
}

void JsonWriter::EndObject() {
    --depth_;
    json_ += '\n';
    Indent();
    json_ += '}';
    first_ = false;
}

std::string JsonWriter::Finish() {
    json_ += "\n}\n";
    return std::move(json_);
}

}  // namespace tavrino::cli
