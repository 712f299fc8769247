/*
 * Reads content files and turns each problem it detects into a ContentError that names the file. A
 * loader gets the text from readFile, passes it to parseDocument, then walks the object with / and
 * at, which return longer paths and leave the original as it was. A ContentField refers to the
 * caller's file name without copying it, so that string must outlive the field and those derived
 * from it.
 */
#include "record/ContentField.h"

#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonGuard.h"
#include "platform/core/SafeFileReader.h"
#include "record/GameContent.h"

using nlohmann::json;

ContentField ContentField::operator/(const std::string& field) const {
  // The root has an empty path, so its fields get no leading dot: "stages" first, then
  // "stages[0].image".
  return {m_file, m_path.empty() ? field : m_path + "." + field};
}

ContentField ContentField::at(size_t index) const {
  return {m_file, fmt::format("{}[{}]", m_path, index)};
}

void ContentField::fail(const std::string& what) const {
  throw ContentError(fmt::format("{}: field \"{}\" {}", m_file, m_path, what));
}

const json* ContentField::member(const json& obj, const char* name) {
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

int ContentField::readInt(const json& obj, const char* name, int def, int lo, int hi) const {
  const json* v = member(obj, name);
  // The default is returned without a range check. A field present as null is not absent and fails
  // the next test, as does 3.0, which JSON parsing stores as a float.
  if (!v) return def;
  if (!v->is_number_integer()) (*this / name).fail("must be a whole number");
  // Must come before the signed read: a value above the 64-bit signed maximum would turn negative
  // there, and the message would show the wrong number.
  if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(hi)) {
    (*this / name).fail(fmt::format("is {}, expected {} to {}", v->get<uint64_t>(), lo, hi));
  }
  const int64_t i = v->get<int64_t>();
  if (i < lo || i > hi) (*this / name).fail(fmt::format("is {}, expected {} to {}", i, lo, hi));
  return static_cast<int>(i);
}

std::string ContentField::readFile(const std::string& path) {
  std::optional<std::string> text;
  try {
    text = SafeFileReader::readText(path, SafeFileReader::kDocumentBytes);
  } catch (const SafeFileReader::Error& e) {
    // Rethrown as ContentError so that callers have one type to catch.
    throw ContentError(e.what());
  }
  if (!text) throw ContentError(path + ": cannot be opened: there is no such file");
  return std::move(*text);
}

json ContentField::parseDocument(const std::string& text, const std::string& file) {
  // Runs before the parser, so text that is too large or too deeply nested is refused without
  // being parsed.
  if (const auto why = JsonGuard::refusal(text, SafeFileReader::kDocumentBytes))
    throw ContentError(fmt::format("{}: not valid JSON: {}", file, *why));
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {  // also numbers too large to hold, such as 1e400
    throw ContentError(
        fmt::format("{}: not valid JSON: {}", file, JsonGuard::excerpt(e.what(), 200)));
  }
  if (!doc.is_object()) throw ContentError(file + ": the document must be an object");
  return doc;
}
