#include "cups_destination.h"

#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <cstring>
#include <string>
#include <vector>

#include "printer_facility.h"

namespace tavrino::print {

namespace {

// How long to wait for the scheduler to take a connection.
constexpr int kConnectMilliseconds = 30000;
// The piece of the document sent in one write.
constexpr qint64 kChunkBytes = 64 * 1024;

// IPP's successful statuses, as the CUPS tools read them.
bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

std::string LastCupsError() {
    const char* message = cupsLastErrorString();
    return message != nullptr ? message : ippErrorString(cupsLastError());
}

[[noreturn]] void Fail(const std::string& what) {
    throw PrintError(what + ": " + LastCupsError());
}

// A name the scheduler shows for the job and its document; none rather than an empty one.
const char* NameOrNone(const QByteArray& name) {
    return name.isEmpty() ? nullptr : name.constData();
}

struct CloseHttp {
    void operator()(http_t* http) const { httpClose(http); }
};

// The paper the user or the printer chose. cupsGetDestMediaDefault alone would take US Letter
// over the printer's own default whenever the user has no media option.
std::optional<cups_size_t> DefaultPaper(cups_dest_t* dest, cups_dinfo_t* info) {
    const char* name = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    if (name == nullptr) {
        ipp_attribute_t* printerDefault =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA);
        name = printerDefault != nullptr ? ippGetString(printerDefault, 0, nullptr) : nullptr;
    }
    cups_size_t size{};
    if (name != nullptr && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name,
                                                  CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        return size;
    }
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        return size;
    }
    return std::nullopt;
}

}  // namespace

CupsDestination::CupsDestination(Dest dest, Info info, std::optional<cups_size_t> paper)
    : dest_(std::move(dest)), info_(std::move(info)), paper_(paper) {}

CupsDestination CupsDestination::Default() {
    Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest) {
        Fail("no printer available");
    }
    // Known before anything is written, so that a long report is not laid out for nothing.
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting != nullptr && std::strcmp(accepting, "false") == 0) {
        throw PrintError(std::string("the printer ") + dest->name + " rejects jobs");
    }
    Info info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info) {
        Fail(std::string("the scheduler cannot describe the printer ") + dest->name);
    }
    const std::optional<cups_size_t> paper = DefaultPaper(dest.get(), info.get());
    return CupsDestination(std::move(dest), std::move(info), paper);
}

std::optional<QPageLayout> CupsDestination::PageLayout() const {
    if (!paper_) {
        return std::nullopt;
    }
    // cups_size_t measures in hundredths of millimetres.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    const QPageSize size(QSizeF(mm(paper_->width), mm(paper_->length)), QPageSize::Millimeter,
                         QString::fromUtf8(paper_->media), QPageSize::FuzzyMatch);
    return QPageLayout(
        size, QPageLayout::Portrait,
        QMarginsF(mm(paper_->left), mm(paper_->top), mm(paper_->right), mm(paper_->bottom)),
        QPageLayout::Millimeter);
}

void CupsDestination::Submit(QIODevice& pdf, const QByteArray& title) const {
    // A connection of its own to the scheduler that described the destination: its HTTP status
    // tells whether the scheduler answered at the end, which cupsFinishDestDocument does not
    // when the scheduler goes away before answering.
    const std::unique_ptr<http_t, CloseHttp> scheduler(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                     kConnectMilliseconds, nullptr));
    if (!scheduler) {
        Fail("cannot reach the print scheduler");
    }

    // The job asks for the paper the document was laid out for.
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (paper_) {
        optionCount = cupsAddOption(CUPS_MEDIA, paper_->media, optionCount, &options);
    }
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(scheduler.get(), dest_.get(), info_.get(), &job,
                                                   NameOrNone(title), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (!Succeeded(created) || job <= 0) {
        Fail(std::string("the printer ") + dest_->name + " did not take the job");
    }

    if (!SendDocument(scheduler.get(), job, pdf, title)) {
        const std::string why = LastCupsError();
        // The job must not wait for the rest of a document that will never come.
        cupsCancelDestJob(scheduler.get(), dest_.get(), job);
        throw PrintError("the document did not reach the printer whole: " + why);
    }
}

bool CupsDestination::SendDocument(http_t* scheduler, int job, QIODevice& pdf,
                                   const QByteArray& title) const {
    if (cupsStartDestDocument(scheduler, dest_.get(), info_.get(), job, NameOrNone(title),
                              CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
        return false;
    }
    bool whole = pdf.seek(0);
    std::vector<char> chunk(kChunkBytes);
    while (whole) {
        const qint64 read = pdf.read(chunk.data(), kChunkBytes);
        if (read <= 0) {
            whole = read == 0;
            break;
        }
        whole = cupsWriteRequestData(scheduler, chunk.data(), static_cast<size_t>(read)) ==
                HTTP_STATUS_CONTINUE;
    }
    // Also after a failed write: the answer tells why.
    const ipp_status_t finished = cupsFinishDestDocument(scheduler, dest_.get(), info_.get());
    return whole && Succeeded(finished) && httpGetStatus(scheduler) == HTTP_STATUS_OK;
}

}  // namespace tavrino::print
