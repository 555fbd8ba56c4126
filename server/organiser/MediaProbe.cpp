/*
 * Judges an uploaded file by running an external probe program on it in a child process with tight
 * limits. MarkupRefusal looks at the first bytes by itself; ProbeMedia has Run fork the child,
 * which BecomeProbe turns into the probe, then reads the JSON collected from a pipe. A file that
 * is not accepted yields a message, while a probe that cannot be started throws, so the two stay
 * apart.
 */
#include "organiser/MediaProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace fairo::server {

namespace {

constexpr int kLargestSide = 8192;
// The child's exit status when it could not become the probe.
constexpr int kNotRun = 127;
constexpr const char* kNotMedia = "The file is not an MP4 video or a PNG or JPEG picture";

// When Run returns, finished also implies that the probe exited with status 0.
struct ProbeRun {
    bool finished = false;  // false: killed at the time limit or cut off at the output limit
    int status = 0;
    std::string output;
};

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeProbe(const ProbeLimits& limits, int output,
                              const std::vector<char*>& arguments) {
    // dup2 copies lose the close-on-exec mark, so the pipe's end survives as standard output
    // although the pipe was made with O_CLOEXEC.
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(nothing, STDERR_FILENO) < 0) {
        _exit(kNotRun);
    }
    // Rounded up to whole seconds plus one, so 2.5 s gives 4. The parent enforces the time limit
    // by the clock; this one caps processor time.
    const auto seconds =
        static_cast<rlim_t>(std::chrono::ceil<std::chrono::seconds>(limits.time).count() + 1);
    const rlimit cpu{seconds, seconds};
    const rlimit memory{limits.memoryBytes, limits.memoryBytes};
    const rlimit none{0, 0};
    const rlimit files{32, 32};
    // A file size of 0 bars writing to regular files but not to the pipe.
    if (setrlimit(RLIMIT_CPU, &cpu) != 0 || setrlimit(RLIMIT_AS, &memory) != 0 ||
        setrlimit(RLIMIT_FSIZE, &none) != 0 || setrlimit(RLIMIT_CORE, &none) != 0 ||
        setrlimit(RLIMIT_NOFILE, &files) != 0) {
        _exit(kNotRun);
    }
    // Closes the server's inherited sockets and files before the probe starts.
    close_range(3, ~0U, 0);
    char* const environment[] = {nullptr};
    // Nothing of the server's environment is passed on, and execve does not search PATH.
    execve(arguments.front(), arguments.data(), environment);
    // Reached when execve failed. _exit skips the exit handlers and stream buffers copied from the
    // server.
    _exit(kNotRun);
}

ProbeRun Run(const ProbeLimits& limits, std::vector<std::string> arguments) {
    // Built before the fork, because allocating memory in the child of a threaded process can
    // deadlock.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the media probe");
    }
    const pid_t child = fork();
    if (child == 0) {
        BecomeProbe(limits, ends[1], pointers);
    }
    // The parent's copy of the write end must go, or reading would never see the end of the
    // output.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        throw std::runtime_error("the media probe could not be started");
    }

    ProbeRun run;
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watch{ends[0], POLLIN, 0};
        // The test for zero or less matters: a negative timeout would make poll wait without
        // limit.
        if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) == 0) {
            break;
        }
        char chunk[8192];
        const ssize_t got = read(ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        open = got > 0;
        if (open) {
            run.output.append(chunk, static_cast<std::size_t>(got));
            // Stops once the limit is passed: with a limit of 10000, full chunks go on at 8192 and
            // end at 16384, leaving finished false.
            open = run.output.size() <= limits.outputBytes;
        } else {
            run.finished = got == 0;
        }
    }
    close(ends[0]);
    if (!run.finished) {
        // Killed before the wait below, which would otherwise last as long as the probe does.
        kill(child, SIGKILL);
    }
    while (waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
    }
    const bool exited = WIFEXITED(run.status);
    // This status points to the server's setup, not to the file, so it throws.
    if (exited && WEXITSTATUS(run.status) == kNotRun) {
        throw std::runtime_error("the media probe " + arguments.front() + " could not be run");
    }
    run.finished = run.finished && exited && WEXITSTATUS(run.status) == 0;
    return run;
}

// One fitting stream is enough. A missing width or height counts as 0 and fails; 8192 passes, 8193
// does not. Without a codec name, any video codec will do.
bool HasVideo(const nlohmann::json& streams, const char* codec = nullptr) {
    return std::any_of(streams.begin(), streams.end(), [&](const nlohmann::json& stream) {
        const int width = stream.value("width", 0);
        const int height = stream.value("height", 0);
        return stream.value("codec_type", "") == "video" &&
               (codec == nullptr || stream.value("codec_name", "") == codec) && width > 0 &&
               height > 0 && width <= kLargestSide && height <= kLargestSide;
    });
}

}  // namespace

// An empty result means no objection. A byte order mark and white space are skipped first, so "
// <svg" is refused as well.
std::string MarkupRefusal(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF")) {
        head.remove_prefix(3);
    }
    const auto text = std::find_if_not(head.begin(), head.end(),
                                       [](unsigned char c) { return std::isspace(c) != 0; });
    if (text != head.end() && *text == '<') {
        return "SVG, HTML and other markup are not accepted: upload an MP4 video or a PNG or "
               "JPEG picture";
    }
    return "";
}

std::variant<ProbedMedia, std::string> ProbeMedia(const std::filesystem::path& file,
                                                  const ProbeLimits& limits) {
    // The absolute path behind "file:" keeps a name from being read as an option or another
    // protocol, and the whitelist limits the probe to local files.
    const ProbeRun run =
        Run(limits, {limits.program.string(), "-v", "error", "-hide_banner", "-protocol_whitelist",
                     "file", "-print_format", "json", "-show_entries",
                     "format=format_name,duration:stream=codec_type,codec_name,"
                     "width,height",
                     "file:" + std::filesystem::absolute(file).string()});
    if (!run.finished) {
        return std::string(kNotMedia);
    }
    // With exceptions off, bad JSON gives a discarded value, which is not an object.
    const auto probed = nlohmann::json::parse(run.output, nullptr, false);
    if (!probed.is_object() || !probed["format"].is_object() || !probed["streams"].is_array()) {
        return std::string(kNotMedia);
    }
    const std::string format = probed["format"].value("format_name", "");
    const nlohmann::json& streams = probed["streams"];
    if (format == "png_pipe" && HasVideo(streams, "png")) {
        return ProbedMedia{MediaKind::Picture, ".png"};
    }
    if (format == "jpeg_pipe" && HasVideo(streams, "mjpeg")) {
        return ProbedMedia{MediaKind::Picture, ".jpg"};
    }
    const std::string duration = probed["format"].value("duration", "0");
    // The probe may name several formats in one list, such as "mov,mp4,m4a", hence a search and
    // not a comparison. strtod gives 0 for text that is no number, so a missing or unreadable
    // duration is refused.
    if (format.find("mp4") != std::string::npos && HasVideo(streams) &&
        std::strtod(duration.c_str(), nullptr) > 0) {
        return ProbedMedia{MediaKind::Video, ".mp4"};
    }
    return std::string(kNotMedia);
}

}  // namespace fairo::server
