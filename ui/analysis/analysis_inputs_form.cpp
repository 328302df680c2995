#include "analysis_inputs_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "analysis_text.h"
#include "entry_table.h"
#include "input_text.h"
#include "loan_error.h"
#include "payment_calendar.h"

namespace tavrino::ui {

namespace {

std::string RowName(const char* what, int row) {
    return std::string(what) + " in row " + std::to_string(row + 1);
}

std::vector<OneOffExtra> ReadOneOffs(const EntryTable& table, const PaymentCalendar& calendar) {
    std::vector<OneOffExtra> oneOffs;
    for (int row = 0; row < table.RowCount(); ++row) {
        if (table.RowIsEmpty(row)) {
            continue;
        }
        const std::string name = RowName("the one-off payment", row);
        const QString when = table.Text(row, 0);
        if (when.isEmpty()) {
            throw LoanError("The period or date of " + name + " is missing.");
        }
        const auto date = ReadDate(when);
        const std::int64_t period =
            date ? calendar.FirstPeriodOnOrAfter(std::chrono::sys_days{*date})
                 : ReadPeriod(when, "The period or date of " + name);
        oneOffs.push_back(
            {.period = period, .amount = ReadAmount(table.Text(row, 1), "The amount of " + name)});
    }
    return oneOffs;
}

std::vector<RateChange> ReadRateChanges(const EntryTable& table) {
    std::vector<RateChange> changes;
    for (int row = 0; row < table.RowCount(); ++row) {
        if (table.RowIsEmpty(row)) {
            continue;
        }
        const std::string name = RowName("the rate change", row);
        changes.push_back({.fromPeriod = ReadPeriod(table.Text(row, 0), "The period of " + name),
                           .annualRate = ReadRate(table.Text(row, 1), "The new rate of " + name)});
    }
    return changes;
}

}  // namespace

AnalysisInputsForm::AnalysisInputsForm(QWidget* parent) : QWidget(parent) {
    firstDate_ = new QDateEdit(this);
    firstDate_->setObjectName("firstDate");
    firstDate_->setCalendarPopup(true);
    firstDate_->setDisplayFormat(DateFormat());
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
                              "A&dd payment", "Remo&ve payment", this);
    oneOffs_->setObjectName("oneOffs");
    rateChanges_ = new EntryTable("Rate c&hanges:", {"From period", "New rate (%)"},
                                  "Add ra&te change", "Remove rate chan&ge", this);
    rateChanges_->setObjectName("rateChanges");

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

    connect(firstDate_, &QDateEdit::dateChanged, this, &AnalysisInputsForm::changed);
    connect(wholeCents_, &QCheckBox::toggled, this, &AnalysisInputsForm::changed);
    connect(oneOffs_, &EntryTable::changed, this, &AnalysisInputsForm::changed);
    connect(rateChanges_, &EntryTable::changed, this, &AnalysisInputsForm::changed);
}

QLineEdit* AnalysisInputsForm::AddNumberField(const QString& text) {
    auto* field = new QLineEdit(text, this);
    field->setAlignment(Qt::AlignRight);
    // Leaving a field, or Enter, takes what was typed; leaving it untouched changes nothing.
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (field->isModified()) {
            field->setModified(false);
            emit changed();
        }
    });
    return field;
}

AnalysisInputs AnalysisInputsForm::Inputs(std::int16_t periodsPerYear) const {
    AnalysisInputs inputs;
    inputs.firstPaymentDate = FromQDate(firstDate_->date());
    inputs.extraPayment = ReadAmount(extra_->text(), "The extra payment");
    if (!extraFrom_->text().trimmed().isEmpty()) {
        inputs.extraFromPeriod =
            ReadPeriod(extraFrom_->text(), "The first period of the extra payment");
    }
    const PaymentCalendar calendar(inputs.firstPaymentDate, periodsPerYear);
    inputs.oneOffExtras = ReadOneOffs(*oneOffs_, calendar);
    inputs.rateChanges = ReadRateChanges(*rateChanges_);
    inputs.wholeCents = wholeCents_->isChecked();
    return inputs;
}

}  // namespace tavrino::ui
