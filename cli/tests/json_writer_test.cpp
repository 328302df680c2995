#include "json_writer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrino::cli {
namespace {

// The layout the command line's results have always had: two spaces a level, one member a line.
TEST(JsonWriterTest, WritesMembersInOrderOneALine) {
    JsonWriter json;
    json.Text("solved", "payment");
    json.Number("pv", 100000);
    json.StartObject("analysis");
    json.Boolean("whole_cents", true);
    json.Number("total_paid", 0.1);
    json.EndObject();
    const double rates[] = {5.5, -0.25};
    json.Numbers("rates", rates);
    EXPECT_EQ(json.Finish(),
              "{\n"
              "  \"solved\": \"payment\",\n"
              "  \"pv\": 100000,\n"
              "  \"analysis\": {\n"
              "    \"whole_cents\": true,\n"
              "    \"total_paid\": 0.1\n"
              "  },\n"
              "  \"rates\": [5.5, -0.25]\n"
              "}\n");
}

// Any text reads back as it was written.
TEST(JsonWriterTest, EscapesTexts) {
    const std::string texts[] = {"a \"quoted\" word", "back\\slash", "two\nlines\r\n",
                                 std::string("tab\tbell\x07nul\0end", 16), "caf\xc3\xa9"};
    for (const std::string& text : texts) {
        JsonWriter json;
        json.Text(text, text);
        QJsonParseError error{};
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.Finish()), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << text;
        const QString expected = QString::fromStdString(text);
        EXPECT_EQ(object.value(expected).toString(), expected) << text;
    }
}

}  // namespace
}  // namespace tavrino::cli
