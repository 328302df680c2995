#include "print_line.h"

namespace tavrino::print {

PrintLine::PrintLine(int zoneWidth) : zoneWidth_(zoneWidth) {}

int PrintLine::WriteItem(std::string_view item) {
    const int start = column_;
    if (item.empty()) {
        return start;
    }
    text_.append(static_cast<std::size_t>(column_ - textWidth_), ' ');
    text_.append(item);
    column_ += Width(item);
    textWidth_ = column_;
    return start;
}

void PrintLine::ZoneAdvance() {
    column_ = (column_ / zoneWidth_ + 1) * zoneWidth_;
}

void PrintLine::Clear() {
    column_ = 0;
    textWidth_ = 0;
    text_.clear();
}

int PrintLine::Width(std::string_view utf8) {
    int width = 0;
    for (const char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

}  // namespace tavrino::print
