#include "csv_reader.h"

#include <csv.h>

#include <new>

#include "command_numbers.h"

namespace tavrino::cli {

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;

}  // namespace

std::vector<CsvRow> CsvRows(std::string_view text) {
    struct Parsed {
        CsvRow row;
        std::vector<CsvRow> rows;
    } parsed;
    const auto onField = [](void* field, std::size_t size, void* into) {
        CsvRow& row = static_cast<Parsed*>(into)->row;
        if (size == 0) {
            row.emplace_back();  // libcsv may hand an empty field no text at all
        } else {
            row.emplace_back(static_cast<const char*>(field), size);
        }
    };
    const auto onRowEnd = [](int, void* into) {
        auto* self = static_cast<Parsed*>(into);
        self->rows.push_back(std::move(self->row));
        self->row.clear();
    };
    csv_parser parser{};
    if (csv_init(&parser, 0) != 0) {
        throw std::bad_alloc();
    }
    const bool parsedAll =
        csv_parse(&parser, text.data(), text.size(), onField, onRowEnd, &parsed) == text.size();
    const std::string error = parsedAll ? std::string() : csv_strerror(csv_error(&parser));
    csv_fini(&parser, onField, onRowEnd, &parsed);
    csv_free(&parser);
    if (!parsedAll) {
        throw InputError(error);
    }
    return std::move(parsed.rows);
}

std::string CsvRecords::Next(std::size_t count) {
    std::size_t records = 0;
    std::size_t end = 0;  // just past the last whole record found
    while (records < count) {
        if (scanned_ == pending_.size()) {
            if (ended_) {
                break;
            }
            char piece[kPieceBytes];
            const qint64 read = in_.read(piece, kPieceBytes);
            if (read < 0) {
                throw InputError(in_.errorString().toStdString());
            }
            ended_ = read == 0;
            pending_.append(piece, static_cast<std::size_t>(read));
            continue;
        }
        // A doubled quote inside quotes toggles twice, so counting quotes is enough.
        const char c = pending_[scanned_++];
        if (c == '"') {
            quoted_ = !quoted_;
        } else if (c == '\n' && !quoted_) {
            ++records;
            end = scanned_;
        }
    }
    if (records < count && ended_) {
        end = pending_.size();  // the last record, without a line break
    }
    std::string taken = pending_.substr(0, end);
    pending_.erase(0, end);
    scanned_ -= end;
    return taken;
}

}  // namespace tavrino::cli
