/*
 * Runs a throwaway PostgreSQL server for tests, with its data, socket, logs and tool output in one
 * temporary folder. The constructor creates the cluster, starts it on a free loopback port and
 * migrates a template database once; each CreateDatabase call then copies that template and
 * returns the copy's address. The destructor stops the server and deletes the folder. Each
 * PostgreSQL program is run through RunTool, which throws with the logged output on failure.
 */
#include "PostgresServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "db/PostgresDatabase.h"
#include "db/Schema.h"
#include "support/FileText.h"
#include "support/FreeLoopbackPort.h"

namespace fairo::server::test {

namespace {

const std::filesystem::path kBin = "/usr/lib/postgresql/15/bin";
constexpr const char* kUser = "nobody";
constexpr const char* kTemplate = "fairo_template";

}  // namespace

PostgresServer::PostgresServer(bool durable) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fairo-pg-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern holds the real
    // path afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    folder_ = pattern;
    // PostgreSQL refuses to run as root. The folder goes to the same user that RunTool switches
    // to, so the two have to agree.
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam(kUser);
        if (user == nullptr || ::chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error(std::string("cannot give the folder to ") + kUser);
        }
    }
    RunTool("initdb", {"--pgdata", (folder_ / "data").string(), "--username", "fairo", "--auth",
                       "trust", "--encoding", "UTF8", "--no-locale", "--no-sync"});
    // A free port can be taken by another program of a parallel test run before PostgreSQL
    // binds it: then it tries another.
    for (int attempt = 1;; ++attempt) {
        port_ = fairo::testing::FreeLoopbackPort();
        std::string options = "-p " + std::to_string(port_) + " -k " + folder_.string() +
                              " -c listen_addresses=127.0.0.1 -c max_connections=200";
        // Without these a crash could lose data, which a throwaway cluster can afford in return
        // for speed.
        if (!durable) {
            options += " -c fsync=off -c full_page_writes=off";
        }
        try {
            RunTool("pg_ctl",
                    {"--pgdata", (folder_ / "data").string(), "--log",
                     (folder_ / "server.log").string(), "--wait", "--options", options, "start"});
            break;
        } catch (const std::runtime_error& error) {
            // Only a taken port is retried, up to five attempts in all. The text is found because
            // RunTool puts server.log into its error.
            if (attempt == 5 || std::string_view(error.what()).find("Address already in use") ==
                                    std::string_view::npos) {
                throw;
            }
            // Otherwise the old message would still be in the log and make an unrelated later
            // failure look like a taken port.
            std::filesystem::remove(folder_ / "server.log");
        }
    }
    started_ = true;
    PostgresDatabase admin(Url("postgres"));
    admin.Execute(std::string("CREATE DATABASE ") + kTemplate);
    PostgresDatabase schema(Url(kTemplate));
    Schema::Migrate(schema);
}

PostgresServer::~PostgresServer() {
    if (started_) {
        try {
            // Immediate mode skips the orderly shutdown, as the data is deleted next. Errors are
            // only printed, because a destructor must not throw.
            RunTool("pg_ctl", {"--pgdata", (folder_ / "data").string(), "--mode", "immediate",
                               "--wait", "stop"});
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string PostgresServer::CreateDatabase() {
    const std::string name = "event_" + std::to_string(++databases_);
    PostgresDatabase admin(Url("postgres"));
    // PostgreSQL copies a template only while nobody else is connected to it, so no connection to
    // it may be kept open. Names count up: event_1, event_2.
    admin.Execute("CREATE DATABASE " + name + " TEMPLATE " + kTemplate);
    return Url(name);
}

std::string PostgresServer::Url(const std::string& database) const {
    return "postgresql://fairo@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

void PostgresServer::RunTool(const std::string& tool,
                             const std::vector<std::string>& arguments) const {
    std::vector<std::string> command;
    if (::geteuid() == 0) {
        command = {"runuser", "-u", kUser, "--"};
    }
    command.push_back((kBin / tool).string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::filesystem::path output = folder_ / (tool + ".out");
    // Made before the fork: the child of a process with threads may only exec.
    std::vector<char*> argv;
    // The pointers lead into the strings of command, which must stay unchanged until the exec.
    for (std::string& part : command) {
        argv.push_back(part.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child only execs: its output goes to a file of the folder, read on failure.
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        if (::chdir(folder_.c_str()) != 0) {
            ::_exit(126);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, a death by signal and a non-zero exit code all count as failure, including
    // the child's own 126 and 127.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(tool + " failed: " + fairo::testing::FileText(output) +
                                 fairo::testing::FileText(folder_ / "server.log"));
    }
}

}  // namespace fairo::server::test
