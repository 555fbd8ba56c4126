/*
 * Fills the leaderboard screen from three server requests that are sent together at the start and
 * may be answered in any order. OnMyScores writes the participant's counters and labels and stores
 * the scores on the device, OnTopScorers fills the table rows, and OnRewardData shows the voucher
 * dollars. Rank and RewardsText have more than one writer, so what they show depends on which
 * reply came last. The back key and the quit screen's buttons go through the same methods.
 */
#include "leaderboard/LeaderBoardHandeler.h"

#include <string_view>

#include "account/AccountStore.h"
#include "account/EventEndpoints.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/Games.h"
#include "account/ServerScores.h"
#include "account/WebService.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "leaderboard/ScoreTableHandler.h"
#include "leaderboard/ShortestDecimal.h"

namespace fairo {

namespace {

// Where each game's server score goes on this screen: its counter and its label. The store
// keys are written by StoreServerScores.
struct GameScore {
    Games game;
    int LeaderBoardHandeler::*counter;
    engine::Weak<engine::Label> LeaderBoardHandeler::*label;
};

using L = LeaderBoardHandeler;
// OnMyScores looks up a score by its game, not by its place here, so the rows may stand in any
// order.
constexpr GameScore kGameScores[] = {
    {Games::Trivia, &L::TriviaScores, &L::TriviaScoreText},
    {Games::VeduRodo, &L::VeduRodoScores, &L::HeroScoreText},
    {Games::VideoBooth, &L::VideoBoothScores, &L::VideoScoreText},
    {Games::Scribble, &L::ScribbleScores, &L::ScribbleScoreText},
    {Games::Zador, &L::ZadOrScores, &L::ZadOrScoreText},
    {Games::LuckyDraw, &L::LuckyDrawScores, &L::LuckyDrawScoreText},
};
// A game added to Games without a row here stops the build, provided kGameCount grows with it.
static_assert(std::size(kGameScores) == kGameCount);

constexpr std::string_view kVouchersWon = "Vouchers Won - $ ";

}  // namespace

void LeaderBoardHandeler::OnStart() {
    AccountStore store(GetRuntime());
    SetText(userName, store.GetString(FairoConstants::UserName));
    // Gives the line a value to show until the rewards reply arrives.
    ShowVouchersWon(0);

    // All three go out together; each reply writes its own labels when it comes.
    EventEndpoints::MyScores(store.GetString(FairoConstants::UserId))
        .Send(Object(), [this](const EventReply& reply) { OnMyScores(reply); });
    EventEndpoints::TopScorers().Send(Object(),
                                      [this](const EventReply& reply) { OnTopScorers(reply); });
    WebService::GetRewardData([this](std::optional<engine::JsonNode> reply,
                                     std::optional<std::string> error) {
        OnRewardData(reply, error);
    }).Start(Object());
}

void LeaderBoardHandeler::OnUpdate() {
    // On the quit screen a fresh press of the back key means "no".
    backKey_.Dispatch(
        GetRuntime().GetInput(), engine::IsShown(QuitScreen), [this] { QuitNo(); },
        [this] { OpenQuitScreen(); });
}

void LeaderBoardHandeler::OnMyScores(const EventReply& reply) {
    const std::optional<ServerScores> server = ReadServerScores(reply);
    if (!server)
        return;
    // The game's enum value is the index into scores, and the member pointers pick this board's
    // counter and label: Games::VeduRodo ends up in VeduRodoScores and HeroScoreText.
    for (const GameScore& g : kGameScores) {
        this->*g.counter = server->scores[static_cast<std::size_t>(g.game)];
        SetText(this->*g.label, std::to_string(this->*g.counter));
    }
    userRank = server->rank;
    AccountStore store(GetRuntime());
    StoreServerScores(store, *server);
    SetText(TotalScoreText, std::to_string(server->Total()));
    // A rank of 0 or less leaves the label as it is; 7 shows as "#7".
    if (userRank > 0)
        SetText(Rank, "#" + std::to_string(userRank));
}

void LeaderBoardHandeler::OnTopScorers(const EventReply& reply) {
    if (!reply.Succeeded())
        return;
    const engine::JsonNode data = (*reply.body)["data"];
    // Anything but an array counts as no entries, so the loop below clears the rows.
    const std::size_t count = data.IsArray() ? data.Size() : 0;
    const std::string me = AccountStore(GetRuntime()).GetString(FairoConstants::UserName);
    SetText(Rank, "# -");
    engine::SceneObject* container = Container.Get();
    if (!container)
        return;
    // Counts only children that have a handler, so other objects in the container use up no entry.
    // With 3 entries and 10 rows, rows 0 to 2 are filled and 3 to 9 cleared; entries beyond the
    // last row are not shown.
    std::size_t row = 0;
    for (engine::SceneObject* child : container->Children()) {
        ScoreTableHandler* handler = child->GetComponent<ScoreTableHandler>();
        if (!handler)
            continue;
        if (row < count) {
            const std::string name = data[row]["name"].AsString();
            handler->Show(name, data[row]["total_scores"].AsString());
            // Without a stored name (a guest) no row is the participant's.
            if (!me.empty() && name == me) {
                SetText(Rank, "#" + std::to_string(row + 1));
                SetText(RewardsText, "Reward - 1");
            }
        } else {
            handler->Show({}, {});
        }
        ++row;
    }
}

void LeaderBoardHandeler::OnRewardData(const std::optional<engine::JsonNode>& reply,
                                       const std::optional<std::string>& error) {
    // An error or a missing reply gives 0, so the line is written in either case.
    const double amount = !error && reply ? (*reply)["data"]["total_amount"].AsDouble() : 0;
    ShowVouchersWon(amount);
}

void LeaderBoardHandeler::ShowVouchersWon(double amount) {
    // The string_view prefix is made a string first so that + can join it; 12.5 gives "Vouchers
    // Won - $ 12.5".
    SetText(RewardsText, std::string(kVouchersWon) + ShortestDecimal(amount));
}

void LeaderBoardHandeler::OpenQuitScreen() {
    if (engine::SceneObject* quit = QuitScreen.Get())
        quit->SetActive(true);
}

void LeaderBoardHandeler::QuitYes() {
    if (engine::SceneObject* quit = QuitScreen.Get())
        quit->SetActive(false);
    GetRuntime().LoadScene(FairoScenes::Home);
}

void LeaderBoardHandeler::QuitNo() {
    if (engine::SceneObject* quit = QuitScreen.Get())
        quit->SetActive(false);
}

}  // namespace fairo
