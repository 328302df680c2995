#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "iso_date.h"
#include "number_text.h"
#include "report_writer.h"

namespace tavrino::print {

// How a report writes a date.
using DateWriter = std::function<std::string(std::chrono::sys_days)>;

// What the reports of one command share: numbers in `format`, the publisher's site name in each
// title, and dates as `date` writes them.
struct ReportStyle {
    NumberFormat format;
    std::string publisherName;
    DateWriter date = IsoDate;
};

// A report ready to be written: what writes its lines, and how many lines that is, for the
// progress of a long one. The writer refers to the figures it was made from, which outlive it.
struct Report {
    ReportWriter write;
    std::int64_t lines = 0;
};

// The first report's lines and then the second's, on the same pages.
Report Joined(Report first, Report second);

}  // namespace tavrino::print
