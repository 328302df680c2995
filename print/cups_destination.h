#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QPageLayout>
#include <memory>
#include <optional>

class QIODevice;

namespace tavrino::print {

// A destination of the CUPS scheduler, described once when a document opens: the paper the
// document is laid out for, and the job that hands the document over. Every failure is a
// PrintError that tells what the scheduler said.
class CupsDestination {
public:
    // The user's default destination: LPDEST or PRINTER, the user's lpoptions, then the
    // scheduler's default. Fails when there is none (no printer available), when it rejects jobs,
    // or when the scheduler cannot describe it.
    static CupsDestination Default();

    // The destination's default paper, upright, with the printer's unprintable borders as margins:
    // the user's media option first, as lp has it, then the printer's own default. Empty when the
    // printer names no paper at all.
    std::optional<QPageLayout> PageLayout() const;

    // Sends the PDF document `pdf`, from its start, as a job of its own named `title`. Returns
    // once the scheduler has accepted the whole document as a job: a job that is held, or queued
    // on a stopped printer, has been accepted. Fails otherwise, and then cancels a job created
    // for a document that did not arrive whole.
    void Submit(QIODevice& pdf, const QByteArray& title) const;

private:
    struct FreeDest {
        void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
    };
    struct FreeInfo {
        void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
    };
    using Dest = std::unique_ptr<cups_dest_t, FreeDest>;
    using Info = std::unique_ptr<cups_dinfo_t, FreeInfo>;

    CupsDestination(Dest dest, Info info, std::optional<cups_size_t> paper);
    // Writes the document into the created job; false unless the scheduler took it whole.
    bool SendDocument(http_t* scheduler, int job, QIODevice& pdf, const QByteArray& title) const;

    Dest dest_;
    Info info_;
    std::optional<cups_size_t> paper_;
};

}  // namespace tavrino::print
