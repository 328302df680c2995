#include "cash_flows.h"

#include <algorithm>
#include <cmath>

#include "loan_error.h"

namespace tavrino {

std::vector<DatedFlow> NetFlowsByDate(std::vector<DatedFlow> flows) {
    const auto byDate = [](const DatedFlow& a, const DatedFlow& b) { return a.date < b.date; };
    // Flows usually come in order already; checking costs far less than sorting.
    if (!std::is_sorted(flows.begin(), flows.end(), byDate)) {
        std::stable_sort(flows.begin(), flows.end(), byDate);
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < flows.size();) {
        DatedFlow net{flows[k].date, 0};
        for (; k < flows.size() && flows[k].date == net.date; ++k) {
            if (!std::isfinite(flows[k].amount)) {
                throw LoanError("An amount of the cash flows is not a number.");
            }
            net.amount += flows[k].amount;
        }
        if (!std::isfinite(net.amount)) {
            throw LoanError("The cash flows of one day add up beyond the range of numbers.");
        }
        if (net.amount != 0) {
            flows[kept++] = net;
        }
    }
    flows.resize(kept);
    return flows;
}

}  // namespace tavrino
