/*
 * Lets a reader pull a remote file through a bounded buffer that a transfer thread fills. Read and
 * Size open a range when they need one and wait on changed_; the libcurl callbacks check the
 * reply's headers, append bytes and wake the reader. One mutex guards the state both sides share.
 * Each transfer carries the generation it was started with: raising generation_ disowns it, so its
 * callbacks give up and it reports no result. An error or an interruption is final, as nothing
 * here clears either.
 */
#include "engine/net/HttpRangeStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/net/Url.h"

namespace engine {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The whole text has to be one number: 1000 is taken, while 12a, an empty text, the * of an
// unknown length and a value beyond 64 bits give nothing.
std::optional<std::int64_t> Number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Only the line is lowered, so the name must be given in lower case. The value loses the line's
// CRLF along with other outer spaces but keeps an ETag's quotes, which If-Range needs.
bool HeaderIs(std::string_view line, std::string_view name, std::string_view& value) {
    if (line.size() <= name.size() || line[name.size()] != ':')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i])
            return false;
    value = Trimmed(line.substr(name.size() + 1));
    return true;
}

}  // namespace

// One ranged GET as its thread sees it: the reply's headers as they come.
struct HttpRangeStream::Transfer {
    HttpRangeStream* stream = nullptr;
    std::uint64_t generation = 0;
    std::int64_t from = 0;
    long status = 0;
    std::string etag{};
    std::optional<std::int64_t> rangeStart{};
    std::optional<std::int64_t> total{};
    std::optional<std::int64_t> contentLength{};
};

HttpRangeStream::HttpRangeStream(std::string url, Settings settings)
    : url_(std::move(url)), settings_(std::move(settings)) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (const std::string refusal = AddressRefusal(url_); !refusal.empty())
        error_ = refusal;
}

// Setting interrupted_ and raising the generation frees a transfer thread that is blocked on a
// full buffer; without that the join would never return.
HttpRangeStream::~HttpRangeStream() {
    std::unique_lock lock(mutex_);
    interrupted_ = true;
    EndTransfer(lock);
}

void HttpRangeStream::Interrupt() {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
    if (activeMulti_)
        curl_multi_wakeup(activeMulti_);
    changed_.notify_all();
}

std::string HttpRangeStream::Error() const {
    std::lock_guard lock(mutex_);
    return interrupted_ && error_.empty() ? "The read was interrupted" : error_;
}

// Disowns the current transfer and waits for its thread. The lock is released for the join because
// the callbacks take it too, and holding it would deadlock; it is held again on return. A thread
// that has already finished is joined as well, since assigning to a joinable std::thread ends the
// program.
void HttpRangeStream::EndTransfer(std::unique_lock<std::mutex>& lock) {
    if (!transfer_.joinable())
        return;
    ++generation_;
    if (activeMulti_)
        curl_multi_wakeup(activeMulti_);
    changed_.notify_all();
    lock.unlock();
    transfer_.join();
    lock.lock();
    transferring_ = false;
}

void HttpRangeStream::OpenRange(std::unique_lock<std::mutex>& lock) {
    EndTransfer(lock);
    // Continues after what is buffered: with position_ at 1,000 and 500 bytes waiting, the range
    // starts at 1,500.
    fetchedTo_ = position_ + static_cast<std::int64_t>(buffer_.size());
    transferring_ = true;
    headersSeen_ = madeProgress_ = ended_ = false;
    ++ranges_;
    transfer_ = std::thread(
        [this, from = fetchedTo_, generation = generation_] { RunTransfer(from, generation); });
}

// A transfer that has ended is not repeated here, so Size on a file of unknown length returns
// empty instead of asking again.
void HttpRangeStream::AwaitHeaders(std::unique_lock<std::mutex>& lock) {
    if (!transferring_ && !ended_ && error_.empty() && !interrupted_)
        OpenRange(lock);
    changed_.wait(
        lock, [&] { return headersSeen_ || !transferring_ || !error_.empty() || interrupted_; });
}

std::optional<std::int64_t> HttpRangeStream::Size() {
    std::unique_lock lock(mutex_);
    if (!size_)
        AwaitHeaders(lock);
    return size_;
}

// Blocks only while the buffer is empty, and may return fewer bytes than asked for. The result is
// 0 at the end of the file and -1 after an error or interruption, even if bytes are still
// buffered.
long HttpRangeStream::Read(std::uint8_t* data, std::size_t size) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (interrupted_ || !error_.empty())
            return -1;
        if (!buffer_.empty()) {
            const std::size_t count = std::min(size, buffer_.size());
            std::copy_n(buffer_.begin(), count, data);
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count));
            position_ += static_cast<std::int64_t>(count);
            // There is room again, so a transfer stalled in OnBytes can go on.
            changed_.notify_all();
            return static_cast<long>(count);
        }
        if (size_ && position_ >= *size_)
            return 0;
        if (!transferring_) {
            // The last transfer ended: at the file's end when its length is unknown, else go on
            // with the next range, unless that transfer brought nothing at all.
            if (ended_ && !size_)
                return 0;
            // Keeps a server that answers with nothing from being asked again without end. With a
            // length of 1,000, a transfer that brought bytes 0 to 399 leads to a range from 400
            // instead.
            if (ended_ && !madeProgress_) {
                error_ = "The server sent no more of the file";
                return -1;
            }
            OpenRange(lock);
        }
        changed_.wait(lock);
    }
}

bool HttpRangeStream::Seek(std::int64_t position) {
    std::unique_lock lock(mutex_);
    if (position < 0)
        return false;
    const auto buffered = static_cast<std::int64_t>(buffer_.size());
    // The upper end counts as inside: with position_ at 1,000 and 500 bytes buffered, a seek to
    // 1,500 empties the buffer and keeps a running transfer, whose next byte that is, while 1,501
    // needs a new range.
    if (position >= position_ && position <= position_ + buffered) {
        // Within what has come already: skip to it.
        buffer_.erase(buffer_.begin(), buffer_.begin() + (position - position_));
        position_ = position;
        changed_.notify_all();
        return true;
    }
    // The old transfer must be gone before the buffer is cleared, or its late bytes would be taken
    // for those at the new position. Opening the range is left to the next Read, and clearing
    // ended_ keeps that Read from judging by the old transfer.
    EndTransfer(lock);
    buffer_.clear();
    position_ = fetchedTo_ = position;
    ended_ = false;
    return true;
}

void HttpRangeStream::RunTransfer(std::int64_t from, std::uint64_t generation) {
    Transfer transfer{.stream = this, .generation = generation, .from = from};
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
    std::string etag;
    {
        std::lock_guard lock(mutex_);
        etag = etag_;
        // Checking the generation and publishing the handle under one lock leaves no gap: an
        // abandonment either shows here or finds a handle to wake.
        activeMulti_ = generation == generation_ && !interrupted_ ? multi : nullptr;
        if (!activeMulti_) {
            curl_multi_cleanup(multi);
            curl_easy_cleanup(easy);
            return;
        }
    }
    if (!etag.empty())
        headers = curl_slist_append(headers, ("If-Range: " + etag).c_str());
    const std::string range = std::to_string(from) + "-";
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings_.limits.connect.count()));
    // Idle: fewer than one byte a second over the whole idle limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl takes whole seconds, and 0 would switch the check off: 30,000 ms gives 30, and 400
    // ms gives 1.
    curl_easy_setopt(
        easy, CURLOPT_LOW_SPEED_TIME,
        static_cast<long>(std::max<long long>(
            1, std::chrono::duration_cast<std::chrono::seconds>(settings_.limits.idle).count())));
    curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(
        easy, CURLOPT_HEADERFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* context) {
            auto& t = *static_cast<Transfer*>(context);
            return t.stream->OnHeader(t, std::string_view(data, size * count)) ? size * count : 0;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* context) {
            auto& t = *static_cast<Transfer*>(context);
            return t.stream->OnBytes(t, reinterpret_cast<const std::uint8_t*>(data), size * count)
                       ? size * count
                       : 0;
        });
    curl_multi_add_handle(multi, easy);

    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        bool done = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        if (done || running == 0)
            break;
        {
            std::lock_guard lock(mutex_);
            if (generation != generation_ || interrupted_)
                break;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    {
        std::lock_guard lock(mutex_);
        // Cleared under the lock before the handle is destroyed, so that Interrupt and EndTransfer
        // cannot wake a freed one.
        activeMulti_ = nullptr;
        if (generation == generation_) {
            transferring_ = false;
            ended_ = true;
            // A transfer that failed before any byte came is a failure; one that dropped part
            // way is followed by the next range.
            if (result != CURLE_OK && !madeProgress_ && error_.empty() && !interrupted_)
                error_ = errorText[0] ? errorText : curl_easy_strerror(result);
            changed_.notify_all();
        }
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
}

bool HttpRangeStream::OnHeader(Transfer& t, std::string_view line) {
    std::string_view value;
    if (line.starts_with("HTTP/")) {
        // A new reply (after an interim one): what came before does not count.
        const std::size_t space = line.find(' ');
        t.status = space == std::string_view::npos
                       ? 0
                       : Number(Trimmed(line.substr(space + 1, 3))).value_or(0);
        t.etag.clear();
        t.rangeStart.reset();
        t.total.reset();
        t.contentLength.reset();
    } else if (HeaderIs(line, "etag", value)) {
        t.etag = value;
    } else if (HeaderIs(line, "content-length", value)) {
        t.contentLength = Number(value);
    } else if (HeaderIs(line, "content-range", value)) {
        // "bytes 100-199/1000"
        const std::size_t dash = value.find('-');
        const std::size_t slash = value.find('/');
        if (value.starts_with("bytes ") && dash != std::string_view::npos &&
            slash != std::string_view::npos) {
            // In the example the dash is at 9 and the slash at 13, which gives start 100 and total
            // 1,000. An unknown total, written as *, stays empty, and Accept refuses such a 206.
            t.rangeStart = Number(value.substr(6, dash - 6));
            t.total = Number(value.substr(slash + 1));
        }
    } else if (Trimmed(line).empty() && t.status >= 200) {
        // The blank line ends the headers. An interim reply such as 100 is passed over, as the
        // final one is still to come.
        return Accept(t);
    }
    return true;
}

bool HttpRangeStream::Accept(const Transfer& t) {
    std::lock_guard lock(mutex_);
    if (t.generation != generation_ || interrupted_)
        return false;
    headersSeen_ = true;
    changed_.notify_all();
    // The reason is stored before the returned false makes libcurl fail with a write error, so
    // RunTransfer finds error_ set and keeps this wording.
    auto refuse = [&](std::string why) {
        error_ = std::move(why);
        return false;
    };
    if (t.status >= 400)
        return refuse("HTTP error " + std::to_string(t.status));
    if (!etag_.empty() && !t.etag.empty() && t.etag != etag_)
        return refuse("The file changed on the server while it was read");
    if (t.status == 206) {
        // An empty start is unequal to any number, so a 206 without a usable Content-Range fails
        // here too.
        if (t.rangeStart != t.from || !t.total)
            return refuse("The server sent another range than the one asked for");
        if (size_ && *size_ != *t.total)
            return refuse("The file changed on the server while it was read");
        size_ = t.total;
    } else if (t.status == 200) {
        // The whole file: fine from the start, but past it the file has changed (If-Range) or
        // the server does not serve ranges.
        if (t.from > 0)
            return refuse(etag_.empty() ? "The server does not serve ranges"
                                        : "The file changed on the server while it was read");
        if (t.contentLength)
            size_ = t.contentLength;
    } else {
        return refuse("HTTP status " + std::to_string(t.status));
    }
    // The first ETag accepted stands for the file from then on: later replies are compared with it
    // and later ranges send it.
    if (etag_.empty())
        etag_ = t.etag;
    return true;
}

bool HttpRangeStream::OnBytes(const Transfer& t, const std::uint8_t* data, std::size_t size) {
    std::unique_lock lock(mutex_);
    // A full buffer stalls the transfer until the reader takes some.
    changed_.wait(lock, [&] {
        return buffer_.size() < settings_.bufferBytes || t.generation != generation_ ||
               interrupted_;
    });
    if (t.generation != generation_ || interrupted_ || !error_.empty())
        return false;
    // A chunk is taken whole, so the buffer can pass its limit by less than one chunk: with
    // 524,288 bytes allowed and 520,000 held, 16,384 more make 536,384.
    buffer_.insert(buffer_.end(), data, data + size);
    fetchedTo_ += static_cast<std::int64_t>(size);
    received_ += static_cast<std::int64_t>(size);
    madeProgress_ = true;
    changed_.notify_all();
    return true;
}

}  // namespace engine
