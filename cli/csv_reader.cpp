#include "csv_reader.h"

#include <array>
#include <cstring>

#include "command_numbers.h"

namespace tavrino::cli {

namespace {

constexpr std::size_t kReadBytes = 64 * 1024;
// The text of the records handed out at once, so that a piece of long records stays small too.
constexpr std::size_t kPieceBytes = 64 * 1024;
// A loan takes a hundred bytes or so; a record this long is a quote left open or no loan file.
constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The bytes that end the plain text of an unquoted field.
constexpr std::array<bool, 256> kFieldStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {',', '"', '\r', '\n'}) {
        stops[c] = true;
    }
    return stops;
}();

}  // namespace

std::string_view CsvRecords::Record::operator[](std::size_t field) const {
    const std::size_t index = firstField_ + field;
    const std::uint32_t begin = index == 0 ? 0 : records_.fieldEnds_[index - 1];
    return std::string_view(records_.text_).substr(begin, records_.fieldEnds_[index] - begin);
}

std::string CsvRecords::Record::FaultText() const {
    const std::string field = "field " + std::to_string(faultField_ + 1);
    switch (fault_) {
        case CsvFault::None:
            break;
        case CsvFault::StrayQuote:
            return field + " holds a quote but does not begin with one";
        case CsvFault::TextAfterQuote:
            return field + " goes on after its closing quote";
        case CsvFault::UnclosedQuote:
            return field + " opens a quote that is not closed";
        case CsvFault::TooLong:
            return "the line is longer than " + std::to_string(kMaxRecordBytes) + " bytes";
    }
    return {};
}

CsvRecords::Record::Record(const CsvRecords& records, std::size_t index)
    : records_(records),
      firstField_(records.records_[index].firstField),
      fields_(records.records_[index].fields),
      faultField_(records.records_[index].faultField),
      fault_(records.records_[index].fault) {}

void CsvRecords::Clear() {
    text_.clear();
    fieldEnds_.clear();
    records_.clear();
}

// Parses records at the start of a text into CsvRecords, a record at a time.
class CsvRecordParser {
public:
    enum class Outcome { Record, NoRecord, Incomplete };
    struct Result {
        Outcome outcome;
        std::size_t consumed;    // the record's bytes and the blank lines before it
        std::size_t firstBreak;  // where a quoted field first holds a line break, from the
                                 // record's first byte; npos: nowhere
    };

    explicit CsvRecordParser(CsvRecords& into) : into_(into) {}

    // The record at the start of `text`, or NoRecord when there are only blanks and line breaks
    // and `final` says that nothing follows; Incomplete, adding nothing, when more text may
    // change it. A malformed record that runs over several lines ends with its first.
    Result Parse(std::string_view text, bool final) {
        std::size_t skipped = 0;
        while (skipped < text.size() && (IsBlank(text[skipped]) || IsLineEnd(text[skipped]))) {
            ++skipped;
        }
        text.remove_prefix(skipped);
        if (text.empty()) {
            return {final ? Outcome::NoRecord : Outcome::Incomplete, skipped, npos};
        }
        Result result = ParseRecord(text, final);
        if (result.outcome == Outcome::Record && into_.records_.back().fault != CsvFault::None &&
            result.firstBreak != npos) {
            RollBack();
            result.consumed = FirstLine(text, result.firstBreak);
        }
        result.consumed += skipped;
        return result;
    }

    // Adds the record of the first line of `text`, which breaks at `lineBreak` inside a quoted
    // field, as malformed; returns the bytes it takes, its line break included.
    std::size_t FirstLine(std::string_view text, std::size_t lineBreak) {
        ParseRecord(text.substr(0, lineBreak), true);
        return lineBreak + 1;
    }

    // A record for a line too long to read, with no fields.
    void AddTooLong() {
        Begin();
        into_.records_.back().fault = CsvFault::TooLong;
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    void Begin() {
        into_.records_.push_back(
            {static_cast<std::uint32_t>(into_.fieldEnds_.size()), 0, 0, CsvFault::None});
        textMark_ = into_.text_.size();
    }

    void EndField() {
        into_.fieldEnds_.push_back(static_cast<std::uint32_t>(into_.text_.size()));
        ++into_.records_.back().fields;
    }

    void Fault(CsvFault fault) {
        CsvRecords::Entry& record = into_.records_.back();
        if (record.fault == CsvFault::None) {
            record.fault = fault;
            record.faultField = record.fields;
        }
    }

    void RollBack() {
        into_.fieldEnds_.resize(into_.records_.back().firstField);
        into_.records_.pop_back();
        into_.text_.resize(textMark_);
    }

    Result Incomplete(std::size_t firstBreak) {
        RollBack();
        return {Outcome::Incomplete, 0, firstBreak};
    }

    Result Parsed(std::size_t consumed, std::size_t firstBreak) const {
        return {Outcome::Record, consumed, firstBreak};
    }

    // The record at the start of `text`, which begins with neither a blank nor a line break.
    Result ParseRecord(std::string_view text, bool final) {
        Begin();
        std::string& out = into_.text_;
        const std::size_t n = text.size();
        std::size_t firstBreak = npos;
        std::size_t i = 0;
        for (;;) {  // a field each round
            while (i < n && IsBlank(text[i])) {
                ++i;
            }
            if (i == n) {
                if (!final) {
                    return Incomplete(firstBreak);
                }
                EndField();
                return Parsed(n, firstBreak);
            }
            if (text[i] == '"') {
                ++i;
                for (;;) {  // up to each quote inside
                    const auto* quote =
                        static_cast<const char*>(std::memchr(text.data() + i, '"', n - i));
                    const std::size_t end =
                        quote ? static_cast<std::size_t>(quote - text.data()) : n;
                    if (firstBreak == npos) {
                        if (const std::size_t at = text.substr(i, end - i).find_first_of("\r\n");
                            at != npos) {
                            firstBreak = i + at;
                        }
                    }
                    if (end + 1 >= n && !final) {
                        return Incomplete(firstBreak);
                    }
                    out.append(text.substr(i, end - i));
                    if (!quote) {
                        Fault(CsvFault::UnclosedQuote);
                        EndField();
                        return Parsed(n, firstBreak);
                    }
                    i = end + 1;
                    if (i < n && text[i] == '"') {
                        out += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                while (i < n && IsBlank(text[i])) {
                    ++i;
                }
                if (i < n && text[i] != ',' && !IsLineEnd(text[i])) {
                    Fault(CsvFault::TextAfterQuote);  // and the rest is read as unquoted text
                }
            }
            std::size_t j = i;
            for (;;) {
                while (j < n && !kFieldStops[static_cast<unsigned char>(text[j])]) {
                    ++j;
                }
                if (j < n && text[j] == '"') {
                    Fault(CsvFault::StrayQuote);
                    ++j;
                    continue;
                }
                break;
            }
            if (j == n && !final) {
                return Incomplete(firstBreak);
            }
            std::size_t end = j;
            while (end > i && IsBlank(text[end - 1])) {
                --end;
            }
            out.append(text.substr(i, end - i));
            EndField();
            if (j == n) {
                return Parsed(n, firstBreak);
            }
            if (IsLineEnd(text[j])) {
                return Parsed(j + 1, firstBreak);
            }
            i = j + 1;
        }
    }

    CsvRecords& into_;
    std::size_t textMark_ = 0;  // where the record being parsed begins in the text
};

void CsvReader::Read(CsvRecords& records, std::size_t count) {
    records.Clear();
    CsvRecordParser parser(records);
    while (records.Size() < count && records.TextSize() < kPieceBytes) {
        if (skippingLine_) {
            SkipLine();
        }
        const std::string_view text = std::string_view(pending_).substr(start_);
        const CsvRecordParser::Result parsed = parser.Parse(text, ended_);
        start_ += parsed.consumed;
        if (parsed.outcome == CsvRecordParser::Outcome::NoRecord) {
            return;
        }
        if (parsed.outcome == CsvRecordParser::Outcome::Record) {
            continue;
        }
        if (pending_.size() - start_ < kMaxRecordBytes) {
            Fill();
        } else if (parsed.firstBreak != std::string_view::npos) {
            start_ +=
                parser.FirstLine(std::string_view(pending_).substr(start_), parsed.firstBreak);
        } else {
            parser.AddTooLong();
            start_ = pending_.size();
            skippingLine_ = true;
        }
    }
}

bool CsvReader::Fill() {
    pending_.erase(0, start_);
    start_ = 0;
    const std::size_t held = pending_.size();
    pending_.resize(held + kReadBytes);
    const qint64 read = in_.read(pending_.data() + held, kReadBytes);
    if (read < 0) {
        throw InputError(in_.errorString().toStdString());
    }
    pending_.resize(held + static_cast<std::size_t>(read));
    ended_ = read == 0;
    return !ended_;
}

void CsvReader::SkipLine() {
    for (;;) {
        const std::size_t lineEnd = pending_.find_first_of("\r\n", start_);
        if (lineEnd != std::string::npos) {
            start_ = lineEnd + 1;
            break;
        }
        start_ = pending_.size();
        if (!Fill()) {
            break;
        }
    }
    skippingLine_ = false;
}

}  // namespace tavrino::cli
