// Draws a voucher amount from the dollar denominations, each with its weight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fairo::server {

struct RewardWeight {
    std::int64_t amount = 0;
    std::uint32_t weight = 0;
};

class RewardDraw {
  public:
    // The denominations vouchers come in, in dollars.
    static constexpr std::int64_t kDenominations[] = {20, 25, 30, 35, 50, 70, 80, 150, 250, 350};

    // Small vouchers often, large ones rarely.
    static std::vector<RewardWeight> DefaultWeights();
    // "20=300,25=200,...": denominations from the list above with their weights; none when the
    // text is malformed, names another amount or one twice, or weighs nothing at all.
    static std::optional<std::vector<RewardWeight>> ParseWeights(std::string_view text);
    // The text ParseWeights reads.
    static std::string FormatWeights(const std::vector<RewardWeight>& weights);

    explicit RewardDraw(std::vector<RewardWeight> weights);
    std::int64_t Draw() const;

  private:
    std::vector<RewardWeight> weights_;
    std::uint32_t totalWeight_ = 0;
};

}  // namespace fairo::server
