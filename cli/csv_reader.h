#pragma once

#include <QIODevice>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino::cli {

// What makes a record malformed.
enum class CsvFault : std::uint8_t {
    None,
    StrayQuote,      // a quote inside a field that does not begin with one
    TextAfterQuote,  // more than blanks between a field's closing quote and the next comma
    UnclosedQuote,   // a quote that opens a field and is not closed
    TooLong,         // a line longer than any loan needs, dropped unread
};

// Records of CSV with their fields' texts, as CsvReader reads them; kept to be filled again, so
// that reading allocates nothing once the room for a piece has grown.
class CsvRecords {
public:
    class Record {
    public:
        std::size_t Size() const { return fields_; }
        std::string_view operator[](std::size_t field) const;
        CsvFault Fault() const { return fault_; }
        // Why the record is malformed, naming the field counted from 1; empty when it is not.
        std::string FaultText() const;

    private:
        friend class CsvRecords;
        Record(const CsvRecords& records, std::size_t index);

        const CsvRecords& records_;
        std::uint32_t firstField_;
        std::uint32_t fields_;
        std::uint32_t faultField_;
        CsvFault fault_;
    };

    std::size_t Size() const { return records_.size(); }
    Record operator[](std::size_t record) const { return {*this, record}; }
    // The bytes the fields take, a measure of the room the records hold.
    std::size_t TextSize() const { return text_.size(); }
    void Clear();

private:
    friend class CsvRecordParser;

    struct Entry {
        std::uint32_t firstField;
        std::uint32_t fields;
        std::uint32_t faultField;
        CsvFault fault;
    };

    std::string text_;                      // the fields' texts back to back
    std::vector<std::uint32_t> fieldEnds_;  // where each field's text ends in text_
    std::vector<Entry> records_;
};

// Records of CSV read from a device as RFC 4180 has them: a quoted field may hold commas,
// doubled quotes and line breaks; records end in CR, LF or CRLF; blanks around a field and empty
// lines are dropped. A malformed record (see CsvFault) is read as a record of its own with the
// fault, ending at the end of its first line, and reading goes on. Memory stays flat whatever the
// input: a record held whole is at most a mebibyte long.
class CsvReader {
public:
    explicit CsvReader(QIODevice& in) : in_(in) {}

    // Replaces `records` with the next `count` records, or fewer when their text fills a piece or
    // the input ends; none once it is over. Fails with InputError, saying why, when the input
    // cannot be read.
    void Read(CsvRecords& records, std::size_t count);

private:
    // Reads more of the input after what is pending; false at its end.
    bool Fill();
    // Drops the rest of the current line, reading as far as it goes.
    void SkipLine();

    QIODevice& in_;
    std::string pending_;    // read and not yet parsed, from start_
    std::size_t start_ = 0;  // where the next record begins in pending_
    bool ended_ = false;
    bool skippingLine_ = false;
};

}  // namespace tavrino::cli
