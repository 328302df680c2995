#include "csv_reader.h"

#include <new>

#include "command_numbers.h"

namespace tavrino::app {

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;

}  // namespace

CsvReader::CsvReader(QIODevice& in) : in_(in) {
    if (csv_init(&parser_, 0) != 0) {
        throw std::bad_alloc();
    }
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

std::vector<CsvRow> CsvReader::Next(std::size_t count) {
    while (parsed_.size() < count && ParseMore()) {
    }
    const std::size_t taken = std::min(count, parsed_.size());
    std::vector<CsvRow> rows(std::make_move_iterator(parsed_.begin()),
                             std::make_move_iterator(parsed_.begin() + taken));
    parsed_.erase(parsed_.begin(), parsed_.begin() + taken);
    return rows;
}

bool CsvReader::ParseMore() {
    if (ended_) {
        return false;
    }
    char piece[kPieceBytes];
    const qint64 read = in_.read(piece, kPieceBytes);
    if (read < 0) {
        throw InputError(in_.errorString().toStdString());
    }
    if (read == 0) {
        ended_ = true;
        csv_fini(&parser_, OnField, OnRowEnd, this);
        return false;
    }
    const auto size = static_cast<std::size_t>(read);
    if (csv_parse(&parser_, piece, size, OnField, OnRowEnd, this) != size) {
        throw InputError(csv_strerror(csv_error(&parser_)));
    }
    return true;
}

void CsvReader::OnField(void* text, std::size_t size, void* reader) {
    CsvRow& row = static_cast<CsvReader*>(reader)->row_;
    if (size == 0) {
        row.emplace_back();
    } else {
        row.emplace_back(static_cast<const char*>(text), size);
    }
}

void CsvReader::OnRowEnd(int, void* reader) {
    auto* self = static_cast<CsvReader*>(reader);
    self->parsed_.push_back(std::move(self->row_));
    self->row_.clear();
}

}  // namespace tavrino::app
