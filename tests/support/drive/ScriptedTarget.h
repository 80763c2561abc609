#pragma once

#include "tests/support/drive/Target.h"

namespace support {

/// A target that knows nothing but its script: for drives that follow no standard, odd replies and fuzzing.
///
/// A rule applies to every command whose CDB begins with the rule's bytes; the rule given last wins. A command without
/// a rule succeeds and reads zeros. The log keeps all data sent.
class ScriptedTarget : public Target
{
public:
    /// May answer through the command or throw a `Refusal`.
    using Handler = std::function<void(const Command&)>;

    explicit ScriptedTarget(std::string_view vendor = "SCRIPTED", std::string_view product = "Target",
                            std::string_view revision = "1.00", std::uint8_t deviceType = 5);

    void reply(Bytes cdbStart, Bytes data);
    /// One reply per command; the last one repeats.
    void replyInTurn(Bytes cdbStart, std::vector<Bytes> replies);
    /// An empty `cdbStart` takes every command, INQUIRY included.
    void handle(Bytes cdbStart, Handler handler);
    /// Replaces what happens to commands without a rule.
    void otherwise(Handler handler);

private:
    struct Rule
    {
        Bytes cdbStart;
        Handler handler;
    };

    void serve(const Command& command) override;

    std::vector<Rule> rules;
    Handler fallback;
};

} // namespace support
