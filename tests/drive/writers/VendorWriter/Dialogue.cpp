#include "tests/drive/writers/VendorWriter/Dialogue.h"

#include "tests/support/drive/library/RecorderRig.h"

#include <gtest/gtest.h>

#include <sstream>

namespace support {

Dialogue::Dialogue(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        line = line.substr(0, line.find("//"));
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line[start] == '|')
            lines.back() += line.substr(start + 1);
        else if (start != std::string::npos)
            lines.push_back(line);
    }
    for (const std::string& line : lines)
        add(line);
}

Dialogue::~Dialogue()
{
    if (!hasDiverged && !pending.empty())
        ADD_FAILURE() << "Command " << served + 1 << " never came: " << describe(pending.front());
}

void Dialogue::add(const std::string& line)
{
    const std::size_t times = line.find(" x ");
    std::istringstream words(times == std::string::npos ? line : line.substr(times + 3));

    Exchange exchange;
    std::size_t at = 0;
    for (std::string word; words >> word;) {
        if (word == "<" || word == ">") {
            exchange.direction = word == "<" ? Direction::In : Direction::Out;
            words >> word;
            exchange.length = std::stoul(word);
            if (word.back() == ':')
                exchange.data = Bytes(exchange.length);
        } else if (word == "!") {
            exchange.refusal = sense::kWriteError;
            if (words >> word)
                exchange.refusal->asc = fromHex(word).at(0);
        } else if (word.front() == '@') {
            at = std::stoul(word.substr(1));
        } else if (exchange.data) {
            exchange.data->at(at++) = fromHex(word).at(0);
        } else {
            append(exchange.cdb, fromHex(word));
        }
    }
    pending.insert(pending.end(), times == std::string::npos ? 1 : std::stoul(line), exchange);
}

std::string Dialogue::describe(const Exchange& exchange)
{
    std::string text = toHex(exchange.cdb);
    if (exchange.direction != Direction::None)
        text += (exchange.direction == Direction::In ? " < " : " > ") + std::to_string(exchange.length);
    if (exchange.direction == Direction::Out && exchange.data)
        text += ": " + toHex(*exchange.data);
    return text;
}

void Dialogue::serve(const Command& command)
{
    require(!hasDiverged, sense::kCommandSequenceError);

    Exchange sent{{command.cdb.begin(), command.cdb.end()}, command.direction, command.data.size()};
    if (!pending.empty() && pending.front().data)
        sent.data = Bytes(command.data.begin(), command.data.end());
    const std::string expected = pending.empty() ? "nothing more" : describe(pending.front());
    ++served;
    if (describe(sent) != expected) {
        ADD_FAILURE() << "Command " << served << "\n  was " << describe(sent) << "\n  not " << expected;
        hasDiverged = true;
        throw Refusal{sense::kCommandSequenceError};
    }

    const Exchange exchange = pending.front();
    pending.pop_front();
    if (exchange.refusal)
        throw Refusal{*exchange.refusal};
    if (exchange.direction == Direction::In && exchange.data)
        command.answer(*exchange.data);
}

} // namespace support
