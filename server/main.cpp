// fairo-server: serves the event API, or adds an account ("fairo-server user add ...").
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "DemoMedia.h"
#include "EventServer.h"
#include "db/Database.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/DemoSeed.h"
#include "store/EventSchedule.h"
#include "store/Vouchers.h"

namespace {

using namespace fairo::server;

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, the result is relative,
// so it depends on the folder the program is started in.
std::filesystem::path DefaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return std::filesystem::path(data) / "fairo-server";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share/fairo-server";
    }
    return "fairo-server-data";
}

// The password is read from a file so it never appears on a command line; the file's final
// line break is not part of it.
std::string ReadPasswordFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string password((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // CRLF is tested first because such a text ends in LF too. One line break goes at most:
    // "abc\r\n" gives "abc", "abc\n\n" gives "abc\n".
    if (password.ends_with("\r\n")) {
        password.resize(password.size() - 2);
    } else if (password.ends_with('\n')) {
        password.pop_back();
    }
    // Tested after the trimming, so a file with nothing but a line break is refused too.
    if (password.empty()) {
        throw std::runtime_error(file.string() + " holds no password");
    }
    return password;
}

// Returns the process's exit status: 1 when the address is taken, 0 once the account is stored.
// Other failures leave as exceptions, which main reports.
int AddUser(const std::filesystem::path& dataDir, const std::string& database,
            const std::string& email, const std::string& name,
            const std::filesystem::path& passwordFile, Role role) {
    const DataDirectory data(dataDir, database);
    const auto opened = data.Source().Open();
    // The reference points into what opened holds, so opened has to live as long as db is used.
    Database& db = *opened;
    // Looked up before the password file is read, so a taken address ends the command without
    // hashing anything.
    if (Accounts::FindByEmail(db, email)) {
        std::cerr << "fairo-server: an account with the address " << email << " exists\n";
        return 1;
    }
    // The default cost applies here, as the subcommand has no ServerConfig; the demo accounts in
    // Serve are hashed at config.api.passwordCost.
    const PasswordHasher passwords{PasswordCost{}};
    const auto id =
        Accounts::Add(db, email, name, passwords.Hash(ReadPasswordFile(passwordFile)), role);
    std::cerr << "fairo-server: added " << (role == Role::Organiser ? "organiser " : "")
              << "account " << id << " for " << email << "\n";
    return 0;
}

// The event's first day and voucher weights, when given, are stored with the data, where every
// instance reads them and the organisers' page changes them.
int Serve(ServerConfig config, bool seedDemo, std::optional<std::chrono::year_month_day> eventStart,
          std::optional<std::vector<RewardWeight>> rewardWeights) {
    // Taken by sigwait below, so no thread is interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the signal mask of the thread that creates them, so this has to run before
    // EventServer is built. sigwait also needs the signals blocked beforehand. One that arrives
    // during start-up stays pending and is taken once the server is up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    {
        // This block's folder and database handles are for the preparation alone and are gone
        // before EventServer is constructed.
        const DataDirectory data(config.dataDir, config.database);
        const auto opened = data.Source().Open();
        Database& db = *opened;
        // Without the option, the stored first day stays as it is; the weights below follow the
        // same rule.
        if (eventStart) {
            EventSchedule::SetStart(db, *eventStart);
        }
        if (rewardWeights) {
            Vouchers::StoreWeights(db, RewardDraw::FormatWeights(*rewardWeights));
        }
        // Runs after the two settings above, so a first day given on the same command line is
        // already stored when the seeding looks at the database.
        if (seedDemo) {
            DemoSeed::Seed(db, PasswordHasher(config.api.passwordCost),
                           EventSchedule::LocalDate(std::chrono::system_clock::now()));
            CopyDemoMedia(data.Folder() / "media");
        }
    }

    // Copied because config is moved from on the next line, which leaves its strings unspecified.
    const std::string address = config.listenAddress;
    EventServer server(std::move(config));
    const auto scheme = server.CertificateFile() ? "https" : "http";
    std::cerr << "fairo-server: serving " << scheme << "://" << address << ":" << server.Port()
              << "/admin/\n";
    // The port alone on standard output, for scripts and tests that asked for port 0.
    std::cout << server.Port() << std::endl;

    int signal = 0;
    // The main thread sleeps here until SIGINT or SIGTERM arrives; requests are served by other
    // threads meanwhile.
    sigwait(&stopSignals, &signal);
    std::cerr << "fairo-server: stopping\n";
    server.Stop();
    return 0;
}

}  // namespace

// Options are bound to local variables, parsed, then checked before Serve or AddUser opens the
// database. The exit status is 2 for a malformed first day or weights, and 1 for an exception or
// an address already taken; CLI11 picks its own for errors it finds in the arguments.
int main(int argc, char** argv) {
    CLI::App app{"The Fairo event server"};
    // No subcommand means serving.
    app.require_subcommand(0, 1);

    ServerConfig config;
    // Set before the options are added, because capture_default_str copies the value of that
    // moment into the help text.
    config.dataDir = DefaultDataDir();
    std::string certFile;
    std::string keyFile;
    std::string eventStartText;
    std::string rewardWeights;
    bool seedDemo = false;
    app.add_option("--data-dir", config.dataDir, "Folder of the database, keys and outbox")
        ->capture_default_str();
    app.add_option("--database", config.database,
                   "postgresql://... to keep the event data in PostgreSQL (shared by several "
                   "instances); without it, SQLite in the data folder");
    app.add_option("--redis", config.redis,
                   "redis://HOST:PORT to share rooms and chat with the other instances that "
                   "use it");
    app.add_option("--listen", config.listenAddress, "Address to listen on")->capture_default_str();
    app.add_option("--port", config.port, "Port to listen on; 0 picks a free one")
        ->capture_default_str();
    auto* cert = app.add_option("--cert", certFile, "TLS certificate chain (PEM)");
    auto* key = app.add_option("--key", keyFile, "TLS private key (PEM)");
    // Each option demands the other, so a certificate without its key is refused during parsing,
    // and testing certFile alone is enough further down.
    cert->needs(key);
    key->needs(cert);
    app.add_flag("--insecure-http", config.insecureHttp,
                 "Serve plain HTTP (loopback addresses only)");
    app.add_flag("--seed-demo", seedDemo,
                 "Add the demo accounts, videos and a five-day schedule from today where missing");
    app.add_option("--event-start", eventStartText, "First day of the event, YYYY-MM-DD");
    app.add_option("--reward-weights", rewardWeights,
                   "Voucher weights, e.g. 20=300,25=200,...,350=5");
    app.add_option("--max-connections", config.maxConnections, "Open connections at most")
        ->capture_default_str();
    app.add_option("--max-connections-per-address", config.maxConnectionsPerAddress,
                   "Open connections at most from one client address")
        ->capture_default_str();
    app.add_option("--trusted-proxy", config.trustedProxies,
                   "A proxy whose X-Forwarded-For names the client (repeatable)");
    app.add_option("--score-ceiling", config.api.scoreCeiling, "Highest score one game may submit")
        ->check(CLI::Range(std::int64_t{1}, kHighestScoreCeiling))
        ->capture_default_str();

    // "user" alone is an error: it needs a subcommand of its own.
    auto* user = app.add_subcommand("user", "Manage accounts")->require_subcommand(1);
    auto* add = user->add_subcommand("add", "Add an account");
    // The subcommand has its own --data-dir and --database, written after "user add". AddUser gets
    // these variables, not the ones in config.
    std::filesystem::path userDataDir = DefaultDataDir();
    std::string userDatabase;
    std::string email;
    std::string name;
    std::filesystem::path passwordFile;
    bool organiser = false;
    add->add_option("--data-dir", userDataDir, "Folder of the database")->capture_default_str();
    add->add_option("--database", userDatabase, "postgresql://... where the event data is");
    add->add_option("--email", email, "Sign-in address")->required();
    add->add_option("--name", name, "Display name")->required();
    // ExistingFile checks that the file is there, not that it can be read; ReadPasswordFile
    // reports the latter.
    add->add_option("--password-file", passwordFile, "File holding the password")
        ->required()
        ->check(CLI::ExistingFile);
    add->add_flag(
        "--organiser", organiser,
        "An organiser's account: it opens the organisers' page at /organiser/, not the app");

    // The macro returns from main on a parse error and also for --help, so the code below runs
    // with accepted arguments.
    CLI11_PARSE(app, argc, argv);

    try {
        if (add->parsed()) {
            return AddUser(userDataDir, userDatabase, email, name, passwordFile,
                           organiser ? Role::Organiser : Role::Participant);
        }
        // An empty optional tells Serve to leave the stored date alone, so text that does not
        // parse must end the program here and not pass as "not given".
        std::optional<std::chrono::year_month_day> eventStart;
        if (!eventStartText.empty()) {
            eventStart = EventSchedule::ParseDate(eventStartText);
            if (!eventStart) {
                std::cerr << "fairo-server: --event-start wants a date as YYYY-MM-DD\n";
                return 2;
            }
        }
        std::optional<std::vector<RewardWeight>> weights;
        if (!rewardWeights.empty()) {
            // Parsed here for checking; Serve turns the pairs back into text with FormatWeights,
            // so what is stored has that function's form, not the spelling typed.
            weights = RewardDraw::ParseWeights(rewardWeights);
            if (!weights) {
                std::cerr << "fairo-server: --reward-weights wants AMOUNT=WEIGHT pairs of the "
                             "denominations 20 25 30 35 50 70 80 150 250 350\n";
                return 2;
            }
        }
        if (!certFile.empty()) {
            config.certificate = CertificateFiles{certFile, keyFile};
        }
        return Serve(std::move(config), seedDemo, eventStart, std::move(weights));
    } catch (const std::exception& error) {
        std::cerr << "fairo-server: " << error.what() << "\n";
        return 1;
    }
}
