#include "analysis_inputs_form.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <variant>

#include "amount_delegate.h"
#include "analysis_text.h"
#include "entry_error.h"
#include "entry_table.h"
#include "input_text.h"
#include "iso_date.h"
#include "loan_error.h"
#include "refused_entry.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// The dates a date field takes unless told otherwise.
const QDate kEarliestFirstDate(1752, 9, 14);
const QDate kLatestFirstDate(9999, 12, 31);

std::string RowName(const char* what, int row) {
    return std::string(what) + " in row " + std::to_string(row + 1);
}

// What `read` reads from the field or cell, or an EntryError that says where it was typed.
template <class Read>
auto ReadAt(const QWidget& field, int row, int column, Read read) {
    try {
        return read();
    } catch (const LoanError& error) {
        throw EntryError(error.what(), field, row, column);
    }
}

// The rows of the table that hold an entry, in order.
std::vector<int> EntryRows(const EntryTable& table) {
    std::vector<int> rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        if (!table.RowIsEmpty(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<OneOffEntry> ReadOneOffs(const EntryTable& table) {
    std::vector<OneOffEntry> oneOffs;
    for (const int row : EntryRows(table)) {
        const std::string name = RowName("the one-off payment", row);
        const QString when = table.Text(row, 0);
        if (when.isEmpty()) {
            throw EntryError("The period or date of " + name + " is missing.", table, row, 0);
        }
        const double amount = ReadAt(
            table, row, 1, [&] { return ReadAmount(table.Text(row, 1), "The amount of " + name); });
        if (const auto date = ReadDate(when)) {
            oneOffs.push_back({.when = *date, .amount = amount});
        } else {
            oneOffs.push_back(
                {.when = ReadAt(table, row, 0,
                                [&] { return ReadPeriod(when, "The period or date of " + name); }),
                 .amount = amount});
        }
    }
    return oneOffs;
}

std::vector<RateChange> ReadRateChanges(const EntryTable& table) {
    std::vector<RateChange> changes;
    for (const int row : EntryRows(table)) {
        const std::string name = RowName("the rate change", row);
        changes.push_back(
            {.fromPeriod =
                 ReadAt(table, row, 0,
                        [&] { return ReadPeriod(table.Text(row, 0), "The period of " + name); }),
             .annualRate = ReadAt(table, row, 1, [&] {
                 return ReadRate(table.Text(row, 1), "The new rate of " + name);
             })});
    }
    return changes;
}

}  // namespace

AnalysisInputsForm::AnalysisInputsForm(QWidget* parent) : QWidget(parent) {
    firstDate_ = new QDateEdit(this);
    firstDate_->setObjectName("firstDate");
    firstDate_->setCalendarPopup(true);
    firstDate_->setDisplayFormat(DateFormat());
    firstDate_->setDateRange(kEarliestFirstDate, kLatestFirstDate);
    const QDate today = QDate::currentDate();
    firstDate_->setDate(ToQDate(std::chrono::sys_days{FirstOfNextMonth(FromQDate(today))}));
    extra_ = AddNumberField("");
    extra_->setObjectName("extra");
    extraFrom_ = AddNumberField("1");
    extraFrom_->setObjectName("extraFrom");
    wholeCents_ = new QCheckBox("Whole ce&nts, as a bank does", this);
    wholeCents_->setObjectName("wholeCents");
    wholeCents_->setChecked(true);
    wholeCents_->setToolTip(
        "Round the payment and each period's interest to cents, and end on the future balance "
        "exactly");
    oneOffs_ = new EntryTable("&One-off extra payments:", {"Period or date", "Amount"},
                              "A&dd Payment", "Remo&ve Payment", this);
    oneOffs_->setObjectName("oneOffs");
    oneOffs_->Table().setItemDelegateForColumn(1, new AmountDelegate(oneOffs_));
    rateChanges_ = new EntryTable("Rate c&hanges:", {"From period", "New rate (%)"},
                                  "Add Ra&te Change", "Remove Rate Chan&ge", this);
    rateChanges_->setObjectName("rateChanges");
    costs_ = MakeCostsGroup();

    auto* fields = new QFormLayout;
    fields->addRow("&First payment:", firstDate_);
    fields->addRow("E&xtra every period:", extra_);
    fields->addRow("fro&m period:", extraFrom_);
    fields->addRow(wholeCents_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addWidget(oneOffs_);
    layout->addWidget(rateChanges_);
    layout->addWidget(costs_);

    connect(firstDate_, &QDateEdit::dateChanged, this, &AnalysisInputsForm::changed);
    connect(wholeCents_, &QCheckBox::toggled, this, &AnalysisInputsForm::changed);
    connect(oneOffs_, &EntryTable::changed, this, &AnalysisInputsForm::changed);
    connect(rateChanges_, &EntryTable::changed, this, &AnalysisInputsForm::changed);
    connect(costs_, &QGroupBox::toggled, this, &AnalysisInputsForm::changed);
    // Every change that is worked out is an edit as well.
    connect(this, &AnalysisInputsForm::changed, this, &AnalysisInputsForm::edited);
}

QLineEdit* AnalysisInputsForm::AddNumberField(const QString& text) {
    auto* field = new QLineEdit(text, this);
    field->setAlignment(Qt::AlignRight);
    connect(field, &QLineEdit::textChanged, this, &AnalysisInputsForm::edited);
    // Leaving a field, or Enter, takes what was typed; leaving it untouched changes nothing.
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (field->isModified()) {
            field->setModified(false);
            emit changed();
        }
    });
    return field;
}

QGroupBox* AnalysisInputsForm::MakeCostsGroup() {
    auto* group = new QGroupBox("Costs", this);
    group->setObjectName("costs");
    group->setCheckable(true);
    group->setChecked(false);
    group->setToolTip(
        "What the loan costs as an offer states it: the amount financed, the APR "
        "(US) and the APRC (EU)");
    loanDate_ = AddNumberField("");
    loanDate_->setObjectName("loanDate");
    loanDate_->setPlaceholderText("a regular first period");
    loanDate_->setToolTip("The day the money is paid out");
    points_ = AddNumberField("");
    points_->setObjectName("points");
    feesAtSigning_ = AddNumberField("");
    feesAtSigning_->setObjectName("feesAtSigning");
    feesFinanced_ = AddNumberField("");
    feesFinanced_->setObjectName("feesFinanced");
    auto* fields = new QFormLayout(group);
    fields->addRow("Loan d&ate:", loanDate_);
    fields->addRow("&Points (%):", points_);
    fields->addRow("Fees at signing:", feesAtSigning_);
    fields->addRow("Fees added to the &loan:", feesFinanced_);
    return group;
}

std::optional<LoanCosts> AnalysisInputsForm::Costs() const {
    if (!costs_->isChecked()) {
        return std::nullopt;
    }
    LoanCosts costs{
        .points = ReadAmount(points_->text(), "The points"),
        .feesAtSigning = ReadAmount(feesAtSigning_->text(), "The fees at signing"),
        .feesFinanced = ReadAmount(feesFinanced_->text(), "The fees added to the loan")};
    const QString date = loanDate_->text().trimmed();
    if (!date.isEmpty()) {
        const std::optional<std::chrono::year_month_day> read = ReadDate(date);
        if (!read) {
            throw LoanError("The loan date \"" + date.toStdString() + "\" is not a date.");
        }
        costs.loanDate = std::chrono::sys_days{*read};
    }
    return costs;
}

void AnalysisInputsForm::SetCosts(const std::optional<LoanCosts>& costs) {
    costs_->setChecked(costs.has_value());
    const LoanCosts shown = costs.value_or(LoanCosts{});
    loanDate_->setText(shown.loanDate ? DateText(*shown.loanDate) : QString());
    const auto amount = [](double value) {
        return value == 0 ? QString() : print::TypedNumberText(value);
    };
    points_->setText(amount(shown.points));
    feesAtSigning_->setText(amount(shown.feesAtSigning));
    feesFinanced_->setText(amount(shown.feesFinanced));
}

AnalysisInputs AnalysisInputsForm::Inputs(std::int16_t periodsPerYear) const {
    return InputsOf(Entries(), periodsPerYear);
}

AnalysisEntries AnalysisInputsForm::Entries() const {
    AnalysisEntries entries;
    entries.firstPaymentDate = FromQDate(firstDate_->date());
    entries.extraPayment =
        ReadAt(*extra_, -1, -1, [&] { return ReadAmount(extra_->text(), "The extra payment"); });
    if (!extraFrom_->text().trimmed().isEmpty()) {
        entries.extraFromPeriod = ReadAt(*extraFrom_, -1, -1, [&] {
            return ReadPeriod(extraFrom_->text(), "The first period of the extra payment");
        });
    }
    entries.oneOffExtras = ReadOneOffs(*oneOffs_);
    entries.rateChanges = ReadRateChanges(*rateChanges_);
    entries.wholeCents = wholeCents_->isChecked();
    entries.costs = Costs();
    return entries;
}

AnalysisInputs AnalysisInputsForm::CheckedInputs(const LoanState& loan) const {
    AnalysisInputs inputs = Inputs(loan.PeriodsPerYear);
    const std::optional<RefusedEntry> refused = FirstRefusedEntry(loan, inputs);
    if (!refused) {
        return inputs;
    }
    const auto row = [&](const EntryTable& table) { return EntryRows(table).at(refused->index); };
    switch (refused->input) {
        case RefusedEntry::Input::ExtraPayment:
            throw EntryError(refused->reason, *extra_);
        case RefusedEntry::Input::ExtraFromPeriod:
            throw EntryError(refused->reason, *extraFrom_);
        case RefusedEntry::Input::OneOff:
            throw EntryError(refused->reason, *oneOffs_, row(*oneOffs_), refused->column);
        case RefusedEntry::Input::RateChange:
            throw EntryError(refused->reason, *rateChanges_, row(*rateChanges_), refused->column);
    }
    return inputs;
}

void AnalysisInputsForm::MarkBadEntry(const EntryError& error) {
    ClearMarks();
    const QString reason = QString::fromStdString(error.what());
    for (EntryTable* table : {oneOffs_, rateChanges_}) {
        if (&error.Field() == table) {
            table->MarkCell(error.Row(), error.Column(), reason);
        }
    }
    for (QLineEdit* field : {extra_, extraFrom_}) {
        if (&error.Field() == field) {
            auto* mark = field->addAction(
                field->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, field),
                QLineEdit::TrailingPosition);
            mark->setObjectName("badEntry");
            mark->setToolTip(reason);
            field->setToolTip(reason);
        }
    }
}

void AnalysisInputsForm::ClearMarks() {
    oneOffs_->ClearMark();
    rateChanges_->ClearMark();
    for (QLineEdit* field : {extra_, extraFrom_}) {
        delete field->findChild<QAction*>("badEntry");
        field->setToolTip({});
    }
}

void AnalysisInputsForm::CheckEntries(const AnalysisEntries& entries) {
    const QDate firstDate = ToQDate(std::chrono::sys_days{entries.firstPaymentDate});
    if (firstDate < kEarliestFirstDate || firstDate > kLatestFirstDate) {
        const auto iso = [](QDate date) { return IsoDate(std::chrono::sys_days{FromQDate(date)}); };
        throw LoanError("the first payment date " + iso(firstDate) +
                        " lies outside the dates the Loan Analysis takes, " +
                        iso(kEarliestFirstDate) + " to " + iso(kLatestFirstDate));
    }
}

void AnalysisInputsForm::SetEntries(const AnalysisEntries& entries) {
    CheckEntries(entries);
    QSignalBlocker blocker(this);
    firstDate_->setDate(ToQDate(std::chrono::sys_days{entries.firstPaymentDate}));
    extra_->setText(entries.extraPayment == 0 ? QString()
                                              : print::TypedNumberText(entries.extraPayment));
    extraFrom_->setText(print::TypedNumberText(static_cast<double>(entries.extraFromPeriod)));
    QList<QStringList> oneOffs;
    for (const OneOffEntry& entry : entries.oneOffExtras) {
        const auto* date = std::get_if<std::chrono::year_month_day>(&entry.when);
        oneOffs.append(
            {date ? DateText(std::chrono::sys_days{*date})
                  : print::TypedNumberText(static_cast<double>(std::get<std::int64_t>(entry.when))),
             print::TypedNumberText(entry.amount)});
    }
    oneOffs_->SetRows(oneOffs);
    QList<QStringList> rateChanges;
    for (const RateChange& change : entries.rateChanges) {
        rateChanges.append({print::TypedNumberText(static_cast<double>(change.fromPeriod)),
                            print::TypedNumberText(change.annualRate)});
    }
    rateChanges_->SetRows(rateChanges);
    wholeCents_->setChecked(entries.wholeCents);
    SetCosts(entries.costs);
    blocker.unblock();
    emit edited();
}

}  // namespace tavrino::ui
