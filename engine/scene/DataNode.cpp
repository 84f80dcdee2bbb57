/*
 * Makes and searches the nodes of a parsed JSON tree and words the errors that point into it. The
 * factories leave a node without a location, so finish() has to run on the root once the tree is
 * complete; until then file() has no string to refer to.
 */
#include "scene/DataNode.h"

namespace nitro {

// For example "a.json", "/x/0" and "bad" give "a.json: /x/0: bad"; with an empty path, the root,
// it is "a.json: bad".
static std::string formatDataError(const std::string& file, const std::string& path,
                                   const std::string& message) {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    s += ": " + message;
    return s;
}

// The base class is initialised first, so the text is formatted before the strings are moved into
// the members.
DataError::DataError(std::string file, std::string path, std::string message)
    : std::runtime_error(formatDataError(file, path, message)),
      file_(std::move(file)),
      path_(std::move(path)),
      message_(std::move(message)) {}

// A linear search; the pointer leads into members_, so adding a member may invalidate it.
const DataNode* DataNode::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

std::string DataNode::kindName() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "?";
}

DataNode DataNode::makeNull() { return {}; }
DataNode DataNode::makeBool(bool v) {
    DataNode n;
    n.kind_ = Kind::Bool;
    n.bool_ = v;
    return n;
}
DataNode DataNode::makeNumber(double v) {
    DataNode n;
    n.kind_ = Kind::Number;
    n.number_ = v;
    return n;
}
DataNode DataNode::makeString(std::string v) {
    DataNode n;
    n.kind_ = Kind::String;
    n.string_ = std::move(v);
    return n;
}
DataNode DataNode::makeArray() {
    DataNode n;
    n.kind_ = Kind::Array;
    return n;
}
DataNode DataNode::makeObject() {
    DataNode n;
    n.kind_ = Kind::Object;
    return n;
}

// Works character by character, so the "~" it writes is not escaped again: "a/b~c" becomes
// "a~1b~0c".
static std::string escapePointer(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Children extend path_, since the parameter has been moved from. All nodes share one file name
// string.
void DataNode::finish(const std::shared_ptr<const std::string>& file, std::string path) {
    file_ = file;
    path_ = std::move(path);
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].finish(file, path_ + "/" + std::to_string(i));
    for (auto& [k, v] : members_) v.finish(file, path_ + "/" + escapePointer(k));
}

}  // namespace nitro
