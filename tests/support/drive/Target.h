#pragma once

#include "tests/support/drive/Scsi.h"

#include <functional>
#include <limits>
#include <mutex>
#include <optional>

namespace support {

/// A command that reached a target, and how it ended.
struct LoggedCommand
{
    Bytes cdb;
    Direction direction = Direction::None;
    std::size_t length = 0;
    Bytes data; ///< what was sent to the target
    std::optional<Sense> failure;

    std::uint8_t opcode() const { return cdb.front(); }
};

/// Anything that can sit on the simulated bus. Every target keeps a log and can be told to fail.
class Target
{
public:
    static constexpr int kAlways = std::numeric_limits<int>::max();
    using Matcher = std::function<bool(const Command&)>;

    virtual ~Target() = default;

    /// [any thread] Runs one command and yields its sense if it failed.
    std::optional<Sense> execute(const Command& command);

    /// Lets `skip` matching commands pass, then fails `times` of them without their having any effect.
    void fail(std::uint8_t opcode, Sense sense, int times = kAlways, int skip = 0);
    void failWhen(Matcher matches, Sense sense, int times = kAlways, int skip = 0);
    void clearFaults();

    std::vector<LoggedCommand> log() const;
    std::vector<LoggedCommand> log(std::uint8_t opcode) const;
    /// The operation codes of the log, in order.
    Bytes opcodes() const;
    void clearLog();

    /// For benchmarks and fuzzers, whose memory must not grow.
    void stopLogging();

protected:
    /// The log keeps no more than `dataLimit` bytes of each command's data.
    explicit Target(std::size_t dataLimit = std::numeric_limits<std::size_t>::max()) : loggedDataLimit(dataLimit) {}

    /// Throws a `Refusal` to fail.
    virtual void serve(const Command& command) = 0;

private:
    struct Fault
    {
        Matcher matches;
        Sense sense;
        int times;
        int skip;
    };

    void raiseFaults(const Command& command);

    mutable std::mutex mutex;
    std::vector<Fault> faults;
    std::vector<LoggedCommand> commands;
    std::size_t loggedDataLimit;
    bool isLogging = true;
};

} // namespace support
