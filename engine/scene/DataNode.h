#pragma once
// Parsed scene and template data: a small JSON tree that knows where each node came from, so
// every data error can name the file and the JSON path at fault.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nitro {

// A data error: file, JSON path (RFC 6901 pointer, "" for the root) and what is wrong.
class DataError : public std::runtime_error {
  public:
    DataError(std::string file, std::string path, std::string message);
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

  private:
    std::string file_, path_, message_;
};

class DataNode {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    const std::string& asString() const { return string_; }

    // Array items, or object members' values in file order.
    size_t size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }
    const DataNode& operator[](size_t i) const { return items_[i]; }
    const std::vector<DataNode>& items() const { return items_; }
    const std::vector<std::pair<std::string, DataNode>>& members() const { return members_; }
    // Member by key, or null if absent (or this is not an object).
    const DataNode* find(std::string_view key) const;

    // JSON pointer of this node inside its file, e.g. "/objects/3/components/0/speed".
    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }
    std::string kindName() const;

    // Building (used by the parser and by tests).
    static DataNode makeNull();
    static DataNode makeBool(bool v);
    static DataNode makeNumber(double v);
    static DataNode makeString(std::string v);
    static DataNode makeArray();
    static DataNode makeObject();
    void push(DataNode item) { items_.push_back(std::move(item)); }
    void set(std::string key, DataNode value) {
        members_.emplace_back(std::move(key), std::move(value));
    }
    void replace(size_t member, DataNode value) { members_[member].second = std::move(value); }
    // Assigns paths below this node and the file name to the whole tree.
    void finish(const std::shared_ptr<const std::string>& file, std::string path);

  private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<DataNode> items_;
    std::vector<std::pair<std::string, DataNode>> members_;
    std::string path_;
    std::shared_ptr<const std::string> file_;
};

// A parsed data file; nodes stay valid as long as the document lives.
struct DataDocument {
    std::string file;  // as named in messages (relative to the asset folder where possible)
    DataNode root;
};

// Parses a JSON file (or takes it from a read-ahead, scene/DataPrefetch.h). Throws DataError
// (with the line and column of a syntax error).
std::shared_ptr<const DataDocument> loadDataFile(const std::string& fullPath,
                                                 const std::string& displayName);
// The same, always reading the file itself.
std::shared_ptr<const DataDocument> readDataFile(const std::string& fullPath,
                                                 const std::string& displayName);
// Parses JSON text (tests, inline data). Throws DataError.
std::shared_ptr<const DataDocument> parseDataText(std::string_view text,
                                                  const std::string& displayName);

}  // namespace nitro
