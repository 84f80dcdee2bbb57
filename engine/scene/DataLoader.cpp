// The only translation unit that includes the JSON library (it is slow to compile).
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scene/DataNode.h"

namespace nitro {

namespace {

// ordered_json keeps members in file order.
using Json = nlohmann::ordered_json;

DataNode convert(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return DataNode::makeNull();
        case Json::value_t::boolean:
            return DataNode::makeBool(j.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return DataNode::makeNumber(j.get<double>());
        case Json::value_t::string:
            return DataNode::makeString(j.get<std::string>());
        case Json::value_t::array: {
            DataNode n = DataNode::makeArray();
            for (auto& item : j) n.push(convert(item));
            return n;
        }
        case Json::value_t::object: {
            DataNode n = DataNode::makeObject();
            for (auto it = j.begin(); it != j.end(); ++it) n.set(it.key(), convert(it.value()));
            return n;
        }
        default:
            return DataNode::makeNull();
    }
}

// Line and column of a byte offset, for syntax errors.
std::string position(std::string_view text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

std::shared_ptr<const DataDocument> parseDataText(std::string_view text, const std::string& name) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto pos = what.find("syntax error");
        std::string detail = pos == std::string::npos ? what : what.substr(pos);
        throw DataError(
            name, "", "invalid JSON at " + position(text, e.byte ? e.byte - 1 : 0) + ": " + detail);
    }
    auto doc = std::make_shared<DataDocument>();
    doc->file = name;
    doc->root = convert(j);
    doc->root.finish(std::make_shared<const std::string>(name), "");
    return doc;
}

std::shared_ptr<const DataDocument> loadDataFile(const std::string& fullPath,
                                                 const std::string& name) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw DataError(name, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseDataText(ss.str(), name);
}

}  // namespace nitro
