// The figures behind the organisers' charts: points earned in each game on each event day, and
// sign-ins in each hour of one day (today unless the query names another).
#include "api/ApiCall.h"
#include "organiser/OrganiserApi.h"
#include "store/EventSchedule.h"
#include "store/Figures.h"
#include "store/Scores.h"

namespace fairo::server {

void OrganiserApi::Charts(const CallPtr& call) {
    const auto asked = call->fields.Get("date");
    const auto date = asked ? EventSchedule::ParseDate(*asked)
                            : std::optional(EventSchedule::LocalDate(clock_()));
    if (!date) {
        return call->Refuse(400, "date must be written as YYYY-MM-DD");
    }
    const auto [start, points, signIns] = reads_.With([&](Database& db) {
        const auto first = EventSchedule::Start(db);
        return std::tuple{first, first ? Figures::Points(db, *first) : PointsByGameAndDay{},
                          Figures::SignInsPerHour(db, *date)};
    });
    nlohmann::json games = nlohmann::json::array();
    for (std::size_t game = 0; game < kGameNames.size(); ++game) {
        games.push_back({{"game", kGameNames[game]}, {"days", points[game]}});
    }
    call->Ok({{"data",
               {{"start", start ? nlohmann::json(EventSchedule::FormatDate(*start)) : nullptr},
                {"points", games},
                {"sign_ins", {{"date", EventSchedule::FormatDate(*date)}, {"hours", signIns}}}}}});
}

}  // namespace fairo::server
