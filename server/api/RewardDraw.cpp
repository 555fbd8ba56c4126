/*
 * Picks an amount at random in proportion to its weight, and converts the weight list to and from
 * text. Parsed weights meet the constructor's demand for a total above zero and fit its 32-bit
 * sum. Drawing changes no state, so one object can serve many draws.
 */
#include "api/RewardDraw.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace fairo::server {

// These add up to 1000, so a weight reads as tenths of a percent: 20 comes up in 30% of draws, 350
// in 0.5%.
std::vector<RewardWeight> RewardDraw::DefaultWeights() {
    return {{20, 300}, {25, 200}, {30, 150}, {35, 100}, {50, 100},
            {70, 60},  {80, 40},  {150, 30}, {250, 15}, {350, 5}};
}

std::optional<std::vector<RewardWeight>> RewardDraw::ParseWeights(std::string_view text) {
    std::vector<RewardWeight> weights;
    std::uint64_t total = 0;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // The rest becomes empty after the last item, which ends the loop; a single trailing comma
        // is therefore accepted, while an empty item in the middle fails for lack of "=".
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        RewardWeight entry;
        const std::string_view amount = item.substr(0, equals);
        const std::string_view weight = item.substr(equals + 1);
        const auto a = std::from_chars(amount.data(), amount.data() + amount.size(), entry.amount);
        const auto w = std::from_chars(weight.data(), weight.data() + weight.size(), entry.weight);
        // Both numbers must use up their whole text, so "20=300x" or a space around a number is
        // refused.
        if (a.ec != std::errc{} || a.ptr != amount.data() + amount.size() || w.ec != std::errc{} ||
            w.ptr != weight.data() + weight.size() ||
            std::find(std::begin(kDenominations), std::end(kDenominations), entry.amount) ==
                std::end(kDenominations) ||
            std::any_of(weights.begin(), weights.end(),
                        [&](const RewardWeight& other) { return other.amount == entry.amount; })) {
            return std::nullopt;
        }
        total += entry.weight;
        weights.push_back(entry);
    }
    // Summed in 64 bits so that a total too large for totalWeight_ is noticed instead of wrapping.
    if (total == 0 || total > UINT32_MAX) {
        return std::nullopt;
    }
    return weights;
}

std::string RewardDraw::FormatWeights(const std::vector<RewardWeight>& weights) {
    std::string text;
    for (const RewardWeight& entry : weights) {
        text += (text.empty() ? "" : ",") + std::to_string(entry.amount) + "=" +
                std::to_string(entry.weight);
    }
    return text;
}

RewardDraw::RewardDraw(std::vector<RewardWeight> weights) : weights_(std::move(weights)) {
    for (const RewardWeight& entry : weights_) {
        totalWeight_ += entry.weight;
    }
    if (totalWeight_ == 0) {
        throw std::invalid_argument("voucher weights add up to nothing");
    }
}

std::int64_t RewardDraw::Draw() const {
    // pick lies between 0 and totalWeight_ - 1. With the default weights, 520 passes 20 (leaving
    // 220) and 25 (leaving 20), and 20 is below 150, so 30 is drawn.
    std::uint32_t pick = randombytes_uniform(totalWeight_);
    for (const RewardWeight& entry : weights_) {
        if (pick < entry.weight) {
            return entry.amount;
        }
        pick -= entry.weight;
    }
    return weights_.back().amount;
}

}  // namespace fairo::server
