#include "tests/support/drive/ScriptedTarget.h"

#include <algorithm>

namespace support {

ScriptedTarget::ScriptedTarget(std::string_view vendor, std::string_view product, std::string_view revision,
                               std::uint8_t deviceType)
{
    reply({op::kInquiry}, inquiryData(deviceType, vendor, product, revision));
}

void ScriptedTarget::reply(Bytes cdbStart, Bytes data)
{
    replyInTurn(std::move(cdbStart), {std::move(data)});
}

void ScriptedTarget::replyInTurn(Bytes cdbStart, std::vector<Bytes> replies)
{
    handle(std::move(cdbStart), [pending = std::move(replies)](const Command& command) mutable {
        command.answer(pending.at(0));
        if (pending.size() > 1)
            pending.erase(pending.begin());
    });
}

void ScriptedTarget::handle(Bytes cdbStart, Handler handler)
{
    rules.insert(rules.begin(), {std::move(cdbStart), std::move(handler)});
}

void ScriptedTarget::otherwise(Handler handler)
{
    fallback = std::move(handler);
}

void ScriptedTarget::serve(const Command& command)
{
    if (command.direction == Direction::In)
        std::ranges::fill(command.data, std::uint8_t{0});

    const auto rule = std::ranges::find_if(rules, [&command](const Rule& candidate) {
        return std::ranges::mismatch(candidate.cdbStart, command.cdb).in1 == candidate.cdbStart.end();
    });
    if (rule != rules.end())
        rule->handler(command);
    else if (fallback)
        fallback(command);
}

} // namespace support
