// The vouchers participants claimed: a total for each event day, and every voucher as a CSV
// file for a spreadsheet.
#include <ctime>

#include "api/ApiCall.h"
#include "organiser/CsvWriting.h"
#include "organiser/OrganiserApi.h"
#include "store/EventSchedule.h"
#include "store/Vouchers.h"

namespace fairo::server {

namespace {

// "YYYY-MM-DD HH:MM" by the server's local clock, as a spreadsheet reads a time.
std::string LocalTime(std::int64_t seconds) {
    const auto at = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fills the caller's own struct; std::localtime would share one buffer between threads. The
    // text has 16 characters for a four-digit year, so it fits the 32 bytes with its closing null.
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Day 1 is the start date itself, hence day - 1. Adding in sys_days carries over month ends: with
// a start on the 30th of a 31-day month, day 4 is the 2nd of the next. Without a start date the
// text is empty.
std::string DayDate(const std::optional<std::chrono::year_month_day>& start, int day) {
    if (!start) {
        return "";
    }
    return EventSchedule::FormatDate(
        std::chrono::year_month_day{std::chrono::sys_days{*start} + std::chrono::days{day - 1}});
}

}  // namespace

void OrganiserApi::VouchersClaimed(const CallPtr& call) {
    const auto [start, perDay] = reads_.With([](Database& db) {
        return std::pair{EventSchedule::Start(db), Vouchers::PerDay(db)};
    });
    nlohmann::json days = nlohmann::json::array();
    std::int64_t count = 0;
    std::int64_t amount = 0;
    // Every event day gets a row, with zeros when nothing was claimed. The overall totals add up
    // just these rows, so an entry for a day outside the schedule would count in neither.
    for (int day = 1; day <= EventSchedule::kDays; ++day) {
        const auto claimed =
            std::find_if(perDay.begin(), perDay.end(),
                         [&](const DayVouchers& entry) { return entry.day == day; });
        const DayVouchers totals = claimed == perDay.end() ? DayVouchers{day, 0, 0} : *claimed;
        days.push_back({{"day", day},
                        {"date", DayDate(start, day)},
                        {"count", totals.count},
                        {"amount", totals.amount}});
        count += totals.count;
        amount += totals.amount;
    }
    call->Ok({{"data", {{"days", days}, {"count", count}, {"amount", amount}}}});
}

// Goes through the write path although it only reads vouchers, because the export itself is
// recorded in the audit.
void OrganiserApi::ExportVouchers(const CallPtr& call) {
    auto csv = std::make_shared<std::string>();
    participants_.Write(
        call,
        [this, call, csv](Database& db) {
            const auto start = EventSchedule::Start(db);
            const auto vouchers = Vouchers::All(db);
            *csv = CsvLine({"email", "name", "day", "date", "amount", "claimed at"});
            for (const ClaimedVoucher& voucher : vouchers) {
                *csv += CsvLine({voucher.email, voucher.name, std::to_string(voucher.day),
                                 DayDate(start, voucher.day), std::to_string(voucher.amount),
                                 LocalTime(voucher.claimedAt)});
            }
            // Who took the participants' addresses away, and when.
            Audit(db, call, "vouchers exported", std::to_string(vouchers.size()) + " vouchers");
        },
        [csv](const CallPtr& done) {
            // Moves the text out, so csv is empty or unspecified afterwards and must not be read
            // again.
            HttpResponse response{200, std::move(*csv), "text/csv; charset=utf-8"};
            response.headers.emplace_back("Content-Disposition",
                                          "attachment; filename=\"vouchers.csv\"");
            // Keeps browsers and proxies from storing a file that holds participants' names and
            // addresses.
            response.headers.emplace_back("Cache-Control", "no-store");
            done->Send(std::move(response));
        });
}

}  // namespace fairo::server
