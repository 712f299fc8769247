#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

// Where a value sits in a content file, for messages: the file and a path of fields
// ("stages[0].levels[2].image"). Every content loader reads its numbers through these
// helpers, so every refusal names the file and the field the same way.
class ContentField {
 public:
  ContentField(const std::string& file, std::string path) : m_file(file), m_path(std::move(path)) {}

  [[nodiscard]] ContentField operator/(const std::string& field) const;
  [[nodiscard]] ContentField at(size_t index) const;
  // Throws ContentError: "<file>: field "<path>" <what>".
  [[noreturn]] void fail(const std::string& what) const;
  [[nodiscard]] const std::string& file() const { return m_file; }
  [[nodiscard]] const std::string& path() const { return m_path; }

  // obj[name], or nullptr when absent.
  [[nodiscard]] static const nlohmann::json* member(const nlohmann::json& obj, const char* name);
  // A whole number in lo..hi, def when absent; a number too large for 64 bits is refused
  // as written, not wrapped.
  [[nodiscard]] int readInt(const nlohmann::json& obj, const char* name, int def, int lo,
                            int hi) const;
  // The file's text, read through SafeFileReader (at most SafeFileReader::kDocumentBytes);
  // ContentError naming it when it cannot be read.
  [[nodiscard]] static std::string readFile(const std::string& path);
  // The document in text, which must be an object, nested at most JsonGuard::kMaxDepth deep;
  // ContentError naming the file otherwise, quoting at most a short excerpt.
  [[nodiscard]] static nlohmann::json parseDocument(const std::string& text,
                                                    const std::string& file);

 private:
  const std::string& m_file;
  std::string m_path;
};
