#include "xirr.h"

#include "rate_roots.h"

namespace tavrino {

std::vector<double> XirrOf(std::vector<DatedFlow> flows) {
    const std::vector<DatedFlow> net = NetFlowsByDate(std::move(flows));
    RateEquation equation = RateEquation::OfTerms(
        [&net](const auto& take) {
            for (const DatedFlow& flow : net) {
                take(RateTerm{.unit = (flow.date - net.front().date).count(),
                              .amount = flow.amount});
            }
        },
        net.size(), 365, FractionRule::kCompound);
    std::vector<double> rates = RatesOf(equation);
    for (double& rate : rates) {
        rate *= 100;
    }
    return rates;
}

}  // namespace tavrino
