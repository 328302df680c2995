#include "xirr.h"

#include "rate_roots.h"

namespace tavrino {

std::vector<double> XirrOf(std::vector<DatedFlow> flows) {
    const std::vector<DatedFlow> net = NetFlowsByDate(std::move(flows));
    std::vector<RateTerm> terms;
    terms.reserve(net.size());
    for (const DatedFlow& flow : net) {
        terms.push_back({.unit = (flow.date - net.front().date).count(), .amount = flow.amount});
    }
    RateEquation equation(std::move(terms), 365, FractionRule::kCompound);
    std::vector<double> rates = RatesOf(equation);
    for (double& rate : rates) {
        rate *= 100;
    }
    return rates;
}

}  // namespace tavrino
