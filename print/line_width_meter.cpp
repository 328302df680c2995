#include "line_width_meter.h"

#include <algorithm>
#include <exception>

#include "print_line.h"

namespace tavrino::print {

namespace {

// A facility that prints nothing and keeps the widest line.
class LineWidthMeter final : public PrinterFacility {
public:
    void ReserveWidth(int) override {}
    void WriteItem(std::string_view text) override {
        line_.WriteItem(text);
        widest_ = std::max(widest_, line_.Column());
    }
    void ZoneAdvance() override { line_.ZoneAdvance(); }
    void EndLine() override { line_.Clear(); }
    void EndDocument() override {}

    int Widest() const { return widest_; }

private:
    PrintLine line_{kZoneWidth};
    int widest_ = 0;
};

// A facility that prints nothing and counts the lines.
class LineCounter final : public PrinterFacility {
public:
    void ReserveWidth(int) override {}
    void WriteItem(std::string_view) override {}
    void ZoneAdvance() override {}
    void EndLine() override { ++lines_; }
    void EndDocument() override {}

    std::int64_t Lines() const { return lines_; }

private:
    std::int64_t lines_ = 0;
};

}  // namespace

int WidestLine(const std::function<void(PrinterFacility&)>& write) {
    LineWidthMeter meter;
    try {
        write(meter);
    } catch (const std::exception&) {
        // Measured as far as the document will go.
    }
    return meter.Widest();
}

std::int64_t CountLines(const std::function<void(PrinterFacility&)>& write) {
    LineCounter counter;
    try {
        write(counter);
    } catch (const std::exception&) {
        // Counted as far as the document will go.
    }
    return counter.Lines();
}

}  // namespace tavrino::print
