// The event days as organisers see them: the first of the five days, the voucher
// denominations with their weights, and today's place among the days. Both are kept with the
// data, where every instance reads them.
#include "api/ApiCall.h"
#include "api/RewardDraw.h"
#include "organiser/OrganiserApi.h"
#include "store/EventSchedule.h"
#include "store/Vouchers.h"

namespace fairo::server {

namespace {

// The length in bytes up to which a weights text is parsed; 401 is refused unread.
constexpr std::size_t kLongestWeights = 400;

}  // namespace

void OrganiserApi::EventDays(const CallPtr& call) {
    // One With call fetches both settings; parsing and formatting happen after it.
    const auto [start, stored] = reads_.With([](Database& db) {
        return std::pair{EventSchedule::Start(db), Vouchers::StoredWeights(db)};
    });
    // Falls back to the default weights both when nothing is stored and when the stored text does
    // not parse.
    const auto parsed = stored ? RewardDraw::ParseWeights(*stored) : std::nullopt;
    const std::vector<RewardWeight>& weights = parsed ? *parsed : defaultWeights_;

    nlohmann::json denominations = nlohmann::json::array();
    // Walks the fixed denominations and not the stored pairs, so the page gets each of them in
    // this order, with weight 0 where no pair exists.
    for (const std::int64_t amount : RewardDraw::kDenominations) {
        const auto entry = std::find_if(weights.begin(), weights.end(), [&](const auto& weight) {
            return weight.amount == amount;
        });
        denominations.push_back(
            {{"amount", amount}, {"weight", entry == weights.end() ? 0 : entry->weight}});
    }
    // Without a first day, start and day stay null and days stays empty, which leaves the page one
    // shape to read.
    nlohmann::json data = {{"weights", denominations},
                           {"today", EventSchedule::FormatDate(EventSchedule::LocalDate(clock_()))},
                           {"start", nullptr},
                           {"day", nullptr},
                           {"days", nlohmann::json::array()}};
    if (start) {
        data["start"] = EventSchedule::FormatDate(*start);
        data["day"] = EventSchedule::Day(*start, clock_());
        for (int day = 0; day < EventSchedule::kDays; ++day) {
            // sys_days counts real days, so months roll over: a start of 2027-02-27 gives
            // 2027-03-01 for index 2, listed as day 3.
            const std::chrono::year_month_day date{std::chrono::sys_days{*start} +
                                                   std::chrono::days{day}};
            data["days"].push_back({{"day", day + 1}, {"date", EventSchedule::FormatDate(date)}});
        }
    }
    call->Ok({{"data", data}});
}

void OrganiserApi::SetEventStart(const CallPtr& call) {
    // A missing field is treated like empty text and meets the same date check.
    const std::string text = call->fields.Get("start").value_or("");
    const auto start = EventSchedule::ParseDate(text);
    if (!start) {
        return call->Refuse(400,
                            "The first day was not changed: write it as a date, "
                            "YYYY-MM-DD, such as 2027-03-01");
    }
    // The first callback stores the date and writes the audit entry on the same database handle;
    // the second answers the organiser. Both capture by value, so neither relies on this
    // function's locals when it runs.
    participants_.Write(
        call,
        [this, call, start = *start](Database& db) {
            EventSchedule::SetStart(db, start);
            Audit(db, call, "event start changed", EventSchedule::FormatDate(start));
        },
        [start = *start](const CallPtr& done) {
            done->Ok({{"data", {{"start", EventSchedule::FormatDate(start)}}}});
        });
}

void OrganiserApi::SetRewardWeights(const CallPtr& call) {
    const std::string text = call->fields.Get("weights").value_or("");
    const auto weights =
        text.size() <= kLongestWeights ? RewardDraw::ParseWeights(text) : std::nullopt;
    if (!weights) {
        return call->Refuse(400,
                            "The voucher weights were not changed: give each denomination "
                            "(20 25 30 35 50 70 80 150 250 350) once, with a whole "
                            "number from 0, and at least one above 0");
    }
    // The text FormatWeights gives is what gets stored, audited and returned, so the three agree
    // whatever spelling was sent. EventDays reads it back with ParseWeights.
    const std::string stored = RewardDraw::FormatWeights(*weights);
    participants_.Write(
        call,
        [this, call, stored](Database& db) {
            Vouchers::StoreWeights(db, stored);
            Audit(db, call, "voucher weights changed", stored);
        },
        [stored](const CallPtr& done) {
            done->Ok({{"data", {{"weights", stored}}}});
        });
}

}  // namespace fairo::server
