// The only translation unit that includes the JSON library (it is slow to compile).
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/FileBytes.h"
#include "scene/DataNode.h"
#include "scene/DataPrefetch.h"

namespace nitro {

namespace {

using Json = nlohmann::json;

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

// Builds the data tree straight from the parser's events, with an explicit stack: nothing
// recurses with the depth of the text, and a file nested deeper than anything a scene needs
// is refused before it is built. Members keep file order; a key given twice keeps its first
// place and its last value.
class TreeBuilder final : public nlohmann::json_sax<Json> {
  public:
    static constexpr size_t kMaxDepth = 100;

    TreeBuilder(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    DataNode take() { return std::move(root_); }
    std::optional<DataError> error;

    bool null() override { return value(DataNode::makeNull()); }
    bool boolean(bool v) override { return value(DataNode::makeBool(v)); }
    bool number_integer(number_integer_t v) override {
        return value(DataNode::makeNumber(static_cast<double>(v)));
    }
    bool number_unsigned(number_unsigned_t v) override {
        return value(DataNode::makeNumber(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override {
        return value(DataNode::makeNumber(v));
    }
    bool string(string_t& v) override { return value(DataNode::makeString(std::move(v))); }
    bool binary(binary_t&) override { return value(DataNode::makeNull()); }
    bool start_object(std::size_t) override { return open(DataNode::makeObject()); }
    bool key(string_t& k) override {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(DataNode::makeArray()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        if (what.rfind("parse error", 0) == 0)
            if (auto p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
        error.emplace(name_, "",
                      "invalid JSON at " + position(text_, at ? at - 1 : 0) + ": " + what);
        return false;
    }

  private:
    struct Open {
        DataNode node;
        std::string key;                                // of the member being read, in an object
        std::unordered_map<std::string, size_t> index;  // member places, once there are many
    };

    bool open(DataNode node) {
        if (stack_.size() >= kMaxDepth) {
            std::string path;
            for (auto& o : stack_)
                path += "/" + (o.node.isArray() ? std::to_string(o.node.size()) : o.key);
            error.emplace(name_, path,
                          "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return false;
        }
        stack_.push_back({std::move(node), {}, {}});
        return true;
    }
    bool close() {
        DataNode done = std::move(stack_.back().node);
        stack_.pop_back();
        return value(std::move(done));
    }
    bool value(DataNode v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Open& top = stack_.back();
        if (top.node.isArray()) {
            top.node.push(std::move(v));
            return true;
        }
        if (size_t* at = place(top)) {
            top.node.replace(*at, std::move(v));
        } else {
            if (!top.index.empty()) top.index.emplace(top.key, top.node.size());
            top.node.set(std::move(top.key), std::move(v));
        }
        return true;
    }
    // Where the current key already stands in its object, if it does. Objects are searched
    // in place while small and through an index once large, so no file costs quadratic time.
    size_t* place(Open& o) {
        constexpr size_t kIndexFrom = 16;
        if (o.index.empty() && o.node.size() >= kIndexFrom)
            for (size_t i = 0; i < o.node.size(); ++i)
                o.index.emplace(o.node.members()[i].first, i);
        if (!o.index.empty()) {
            auto it = o.index.find(o.key);
            return it == o.index.end() ? nullptr : &it->second;
        }
        for (size_t i = 0; i < o.node.size(); ++i)
            if (o.node.members()[i].first == o.key) {
                scratch_ = i;
                return &scratch_;
            }
        return nullptr;
    }

    std::string_view text_;
    const std::string& name_;
    std::vector<Open> stack_;
    DataNode root_;
    size_t scratch_ = 0;
};

}  // namespace

std::shared_ptr<const DataDocument> parseDataText(std::string_view text, const std::string& name) {
    TreeBuilder builder(text, name);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true,
                             true);
    } catch (const Json::exception& e) {
        throw DataError(name, "", std::string("invalid JSON: ") + e.what());
    }
    if (builder.error) throw *builder.error;
    if (!ok) throw DataError(name, "", "invalid JSON");
    auto doc = std::make_shared<DataDocument>();
    doc->file = name;
    doc->root = builder.take();
    doc->root.finish(std::make_shared<const std::string>(name), "");
    return doc;
}

std::shared_ptr<const DataDocument> readDataFile(const std::string& fullPath,
                                                 const std::string& name) {
    std::optional<std::string> bytes = readFileBytes(fullPath);
    if (!bytes) throw DataError(name, "", "cannot open the file");
    return parseDataText(*bytes, name);
}

std::shared_ptr<const DataDocument> loadDataFile(const std::string& fullPath,
                                                 const std::string& name) {
    if (auto doc = DataPrefetch::take(fullPath, name)) return doc;
    auto doc = readDataFile(fullPath, name);
    DataPrefetch::scan(*doc);
    return doc;
}

}  // namespace nitro
