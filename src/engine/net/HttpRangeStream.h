// The bytes of a file at an http(s) address, read as a media decoder reads: in order, with
// jumps. One open-ended ranged GET at a time runs on a transfer thread of its own and fills a
// bounded buffer; the transfer stalls while the buffer is full, so only a little more than the
// reader has used is fetched. A jump outside what is buffered cancels the transfer in flight and
// opens a new range there. The file's length comes from Content-Range; every range after the
// first carries If-Range with the first reply's ETag, so a file replaced on the server fails
// the read rather than mixing two files. A transfer that ends early (the server sends a range at
// most so large, or the connection dropped) is followed by the next range from where it ended.
//
// No header is sent but the range ones: an address alone grants access, and the event server's
// token must never travel to whatever host an address names. TLS verification as every request
// of the app (a CA file may be named); a connection must open within the connect limit and
// bytes must keep coming within the idle limit (HttpLimits), but a stream has no total time
// limit. A transfer stalled longer than that by a full buffer (a paused video) is dropped, and
// reading on opens the next range.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/ByteSource.h"
#include "engine/net/HttpLimits.h"

namespace engine {

class HttpRangeStream : public ByteSource {
  public:
    struct Settings {
        std::filesystem::path caFile{};
        std::size_t bufferBytes = 512u << 10;
        // Its connect and idle limits; a stream has no total one.
        HttpLimits limits{.total = std::nullopt};
    };

    HttpRangeStream(std::string url, Settings settings);
    HttpRangeStream(const HttpRangeStream&) = delete;
    HttpRangeStream& operator=(const HttpRangeStream&) = delete;
    ~HttpRangeStream() override;

    long Read(std::uint8_t* data, std::size_t size) override;
    bool Seek(std::int64_t position) override;
    std::optional<std::int64_t> Size() override;
    void Interrupt() override;
    std::string Error() const override;

    // Bytes that have come over the network so far, and how many ranges were asked for.
    std::int64_t BytesReceived() const { return received_.load(); }
    int RangesRequested() const { return ranges_.load(); }

  private:
    struct Transfer;

    // Opens a range at position_, after ending the transfer in flight.
    void OpenRange(std::unique_lock<std::mutex>& lock);
    void EndTransfer(std::unique_lock<std::mutex>& lock);
    void RunTransfer(std::int64_t from, std::uint64_t generation);
    // The transfer thread's callbacks: false ends the transfer.
    bool OnHeader(Transfer& transfer, std::string_view line);
    bool Accept(const Transfer& transfer);
    bool OnBytes(const Transfer& transfer, const std::uint8_t* data, std::size_t size);
    // Waits for the first reply's headers when the length is not known yet.
    void AwaitHeaders(std::unique_lock<std::mutex>& lock);

    const std::string url_;
    const Settings settings_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::uint8_t> buffer_;  // the bytes from position_ on
    std::int64_t position_ = 0;        // of the reader
    std::int64_t fetchedTo_ = 0;       // the transfer's next byte
    std::optional<std::int64_t> size_;
    std::string etag_;
    std::string error_;
    bool interrupted_ = false;
    bool transferring_ = false;
    bool headersSeen_ = false;      // of the current transfer
    bool madeProgress_ = false;     // the current transfer brought bytes
    bool ended_ = false;            // the last transfer has finished
    std::uint64_t generation_ = 0;  // raised whenever a transfer is abandoned
    std::thread transfer_;
    void* activeMulti_ = nullptr;  // the transfer's libcurl multi handle, to wake it
    std::atomic<std::int64_t> received_ = 0;
    std::atomic<int> ranges_ = 0;
};

}  // namespace engine
