#include "tests/support/drive/Target.h"

#include <algorithm>
#include <iterator>

namespace support {

std::optional<Sense> Target::execute(const Command& command)
{
    const std::scoped_lock lock(mutex);
    std::optional<Sense> failure;
    try {
        raiseFaults(command);
        serve(command);
    } catch (const Refusal& refusal) {
        failure = refusal.sense;
    }

    if (isLogging) {
        const std::size_t sent = command.direction == Direction::Out ? command.data.size() : 0;
        const ByteView kept = command.data.first(std::min(sent, loggedDataLimit));
        commands.push_back({Bytes(command.cdb.begin(), command.cdb.end()), command.direction, command.data.size(),
                            Bytes(kept.begin(), kept.end()), failure});
    }
    return failure;
}

void Target::raiseFaults(const Command& command)
{
    for (Fault& fault : faults) {
        if (fault.times == 0 || !fault.matches(command))
            continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        --fault.times;
        throw Refusal{fault.sense};
    }
}

void Target::fail(std::uint8_t opcode, Sense sense, int times, int skip)
{
    failWhen([opcode](const Command& command) { return command.opcode() == opcode; }, sense, times, skip);
}

void Target::failWhen(Matcher matches, Sense sense, int times, int skip)
{
    const std::scoped_lock lock(mutex);
    faults.push_back({std::move(matches), sense, times, skip});
}

void Target::clearFaults()
{
    const std::scoped_lock lock(mutex);
    faults.clear();
}

std::vector<LoggedCommand> Target::log() const
{
    const std::scoped_lock lock(mutex);
    return commands;
}

std::vector<LoggedCommand> Target::log(std::uint8_t opcode) const
{
    const std::scoped_lock lock(mutex);
    std::vector<LoggedCommand> matching;
    std::ranges::copy_if(commands, std::back_inserter(matching),
                         [opcode](const LoggedCommand& command) { return command.opcode() == opcode; });
    return matching;
}

Bytes Target::opcodes() const
{
    const std::scoped_lock lock(mutex);
    Bytes codes;
    std::ranges::transform(commands, std::back_inserter(codes), &LoggedCommand::opcode);
    return codes;
}

void Target::clearLog()
{
    const std::scoped_lock lock(mutex);
    commands.clear();
}

void Target::stopLogging()
{
    const std::scoped_lock lock(mutex);
    isLogging = false;
}

} // namespace support
