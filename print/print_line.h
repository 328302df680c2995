#pragma once

#include <string>
#include <string_view>

namespace tavrino::print {

// The width of a print zone, in characters, in every document the reports write.
inline constexpr int kZoneWidth = 14;

// One printed line laid out in character columns, counted from the left margin (column 0).
// Items are written at the current column, which then moves past them; a zone advance moves the
// column to the first zone start strictly beyond it. Two items written one after the other are
// joined: the second begins where the first ended. The text fills the gaps with blanks and keeps
// every character of every item, trailing blanks included.
class PrintLine {
public:
    explicit PrintLine(int zoneWidth);

    // Writes the item at the current column and returns that column. An empty item writes
    // nothing and leaves the column where it is.
    int WriteItem(std::string_view item);
    void ZoneAdvance();

    int Column() const { return column_; }
    const std::string& Text() const { return text_; }

    // Back to the margin of an empty line.
    void Clear();

    // Characters (not bytes) of a UTF-8 text: the regional separators may lie beyond ASCII.
    static int Width(std::string_view utf8);

private:
    int zoneWidth_;
    int column_ = 0;
    int textWidth_ = 0;
    std::string text_;
};

}  // namespace tavrino::print
